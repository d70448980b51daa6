/*
 * Checks reportcheck::checkReport against small reports written as semicolon rows. groupsOf turns
 * each «group;event;mark;athlete;born;result;points;place;date» string into a result in the list
 * chosen by its first field. linesOf flattens the check's findings into «kind group row» strings,
 * so a whole expected outcome is one QStringList. rules covers which findings appear and in what
 * order, and totals covers the counted and listed point sums. The remaining slots check the
 * per-row counted flags, the places a finding names and the message texts. The division text and a
 * gender number are passed to the check unchanged, and gender 0 is cast to Gender like the others.
 */
#include "rules/reportcheck.h"

#include "report/groupresultfile.h" // resultFromRecord

#include <QTest>

using namespace reportcheck;

namespace {

// One stored row from «group;event;mark;athlete;born;result;points;place;date»;
// fields left off at the end are empty.
ResultRecord recordOf(const QStringList &fields)
{
    ResultRecord record;
    // Field 0, the group, is not stored in the record; groupsOf reads it to pick the list instead.
    record.eventNumber = fields.value(1).toInt();
    record.mark = fields.value(2);
    record.athlete = fields.value(3);
    record.birthYear = fields.value(4);
    record.resultText = fields.value(5);
    record.pointsText = fields.value(6);
    record.place = fields.value(7);
    record.date = fields.value(8);
    return record;
}

GroupRows groupsOf(const QStringList &rows)
{
    GroupRows groups;
    for (const QString &line : rows) {
        const QStringList fields = line.split(u';');
        // The first field picks the list, counted from 1. Rows are appended in the order given, so
        // the n-th row of a group here is row n in the findings: the third row of group 1 shows as
        // «same-event 1 3».
        const int group = fields.value(0).toInt();
        groups[std::size_t(group - 1)].append(resultFromRecord(recordOf(fields)));
    }
    return groups;
}

// «kind group row» for every line, in the order the check gives them.
QStringList linesOf(const ReportCheck &check)
{
    QStringList lines;
    // A finding that names no row has group and row 0, so unknown-division prints as
    // «unknown-division 0 0».
    for (const FindingLine &line : check.lines())
        lines.append(u"%1 %2 %3"_qs.arg(kindName(line.kind).toString())
                         .arg(line.place.group)
                         .arg(line.place.row));
    return lines;
}

// The division text for men's second division, trailing blanks included, passed to the check as
// written.
const QString kMen2 = u"2. divisjon  "_qs;

} // namespace

class TestReportCheck : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void totals_data();
    void totals();
    void countedRowsAreTheBestOfEachGroup();
    void findingsNameTheirRows();
    void messages();
};

void TestReportCheck::rules_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("division");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    // Distinct events per athlete, points above 0 and no group over the three that 2. divisjon
    // counts for men: no finding at all.
    QTest::newRow("clean report") << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                                                 u"1;3;;Ola;1960;25.10;790;Bergen;12.06"_qs,
                                                 u"4;30;(7.26);Per;1950;12.01;700;Oslo;01.07"_qs,
                                                 u"5;31;(2);Ola;1960;40.00;650;Oslo;01.07"_qs}
                                  << kMen2 << 2 << none;

    // One result per athlete and event.
    QTest::newRow("same event, two marks, two groups")
        << QStringList{u"4;30;(7.26);Per;1950;12.01;700;Oslo;01.07"_qs,
                       u"5;30;(6);Per;1950;13.50;760;Bergen;02.08"_qs}
        << kMen2 << 2 << QStringList{u"same-event 4 1"_qs, u"same-event 5 1"_qs};
    // Both rows with the same athlete and event are named, rows 1 and 3, while the other athlete's
    // row between them stays out.
    QTest::newRow("same event, one group")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"1;1;;Kari;1970;8.10;700;Oslo;01.07"_qs,
                       u"1;2;;Ola;1960;12.50;790;Oslo;01.07"_qs}
        << kMen2 << 2 << QStringList{u"same-event 1 1"_qs, u"same-event 1 3"_qs};
    // The same athlete in a different event in another group is allowed.
    QTest::newRow("same athlete, other event")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"5;3;;Ola;1960;25.10;790;Bergen;12.06"_qs}
        << kMen2 << 2 << none;
    // Names are compared after trimming, so a trailing or a leading blank still gives one athlete.
    QTest::newRow("blanks around the name are one athlete")
        << QStringList{u"1;2;;Ola ;1960;12.34;812;Bergen;12.06"_qs,
                       u"5;2;; Ola;1960;12.50;790;Oslo;01.07"_qs}
        << kMen2 << 2 << QStringList{u"same-event 1 1"_qs, u"same-event 5 1"_qs};
    // Names are also matched regardless of letter case, and «SURNAME, FIRST» is matched with
    // «First Surname».
    QTest::newRow("letter case and surname first are one athlete")
        << QStringList{u"1;2;;Ola Nordmann;1960;12.34;812;Bergen;12.06"_qs,
                       u"5;2;;NORDMANN, OLA;1960;12.50;790;Oslo;01.07"_qs}
        << kMen2 << 2 << QStringList{u"same-event 1 1"_qs, u"same-event 5 1"_qs};
    // Empty names never match each other, even with the same event in two groups.
    QTest::newRow("rows without a name name no athlete")
        << QStringList{u"1;2;;;1960;12.34;812;Bergen;12.06"_qs,
                       u"5;2;;;1961;12.34;812;Bergen;12.06"_qs}
        << kMen2 << 2 << none;

    // Another birth year is another athlete, and probably a typing error.
    QTest::newRow("same name, other birth year, same event")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"5;2;;Ola;1961;12.50;790;Oslo;01.07"_qs}
        << kMen2 << 2 << QStringList{u"birth-year-mismatch 1 1"_qs, u"birth-year-mismatch 5 1"_qs};
    // An empty birth year against 1960 also counts as a mismatch. Every row of that athlete is
    // named, three here, not only the odd one, and the events 2, 12 and 26 differ, so there is no
    // same-event finding.
    QTest::newRow("same name, empty birth year")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"2;12;;Ola;;2.10.00;700;Oslo;01.07"_qs,
                       u"3;26;;Ola;1960;5.10;760;Oslo;01.07"_qs}
        << kMen2 << 2
        << QStringList{u"birth-year-mismatch 1 1"_qs, u"birth-year-mismatch 2 1"_qs,
                       u"birth-year-mismatch 3 1"_qs};

    // One group per result.
    QTest::newRow("same result in its own group and VALGFRIE")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"5;31;(2);Per;1950;40.00;650;Oslo;01.07"_qs,
                       u"5;2;;Ola;1960;12.34;812;Bergen;12.06"_qs}
        << kMen2 << 2
        << QStringList{u"same-event 1 1"_qs, u"same-result 1 1"_qs, u"same-event 5 2"_qs,
                       u"same-result 5 2"_qs};
    // An identical row twice in one group gives only same-event. Same-result needs the two rows to
    // stand in different groups, as in the row above.
    QTest::newRow("same result twice in one group")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs}
        << kMen2 << 2 << QStringList{u"same-event 1 1"_qs, u"same-event 1 2"_qs};
    // A different date makes the results different, so only same-event remains.
    QTest::newRow("same result, other date")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"5;2;;Ola;1960;12.34;812;Bergen;13.06"_qs}
        << kMen2 << 2 << QStringList{u"same-event 1 1"_qs, u"same-event 5 1"_qs};

    // Counted results per group.
    const QStringList fourInLop1 = {u"1;1;;A;1960;8.10;800"_qs, u"1;2;;B;1960;12.34;700"_qs,
                                    u"1;3;;C;1960;25.10;600"_qs, u"1;4;;D;1960;60.00;500"_qs};
    // Men's 2. divisjon counts three per group. Over-count gives the group and, in the row slot,
    // how many results the group holds: 4 against 3 counted.
    QTest::newRow("men 2. divisjon, four in a group")
        << fourInLop1 << kMen2 << 2 << QStringList{u"over-count 1 4"_qs};
    // Men's 1. divisjon counts all four, so there is no finding.
    QTest::newRow("men 1. divisjon, four in a group")
        << fourInLop1 << u"1. divisjon  "_qs << 2 << none;
    // The short form «4. div» reads as division 4, which counts two for men, so three results are
    // one too many.
    QTest::newRow("men 4. divisjon, three in a group")
        << fourInLop1.first(3) << u"4. div"_qs << 2 << QStringList{u"over-count 1 3"_qs};
    // Women's 1. divisjon counts three, so three in a group pass.
    QTest::newRow("women 1. divisjon, three in a group")
        << fourInLop1.first(3) << u"1. divisjon  "_qs << 1 << none;
    // Women's 2. divisjon counts fewer than three, so the third result is over the count.
    QTest::newRow("women 2. divisjon, three in a group")
        << fourInLop1.first(3) << u"2. divisjon  "_qs << 1 << QStringList{u"over-count 1 3"_qs};
    // Women's 3. divisjon counts at least two.
    QTest::newRow("women 3. divisjon, two in a group")
        << fourInLop1.first(2) << u"3. divisjon  "_qs << 1 << none;
    // A text with no readable division gives one unknown-division finding with no place. The check
    // then counts four, so four in a group is not an over-count.
    QTest::newRow("no division: four count")
        << fourInLop1 << u"Elite  "_qs << 2 << QStringList{u"unknown-division 0 0"_qs};
    // Number 10 is not accepted as a division, so it is unknown just like a text with no number.
    QTest::newRow("10. div is no division")
        << fourInLop1.first(1) << u"10. div  "_qs << 1 << QStringList{u"unknown-division 0 0"_qs};
    // With no rows and no division text the unknown-division finding is still given.
    QTest::newRow("empty division")
        << QStringList() << QString() << 2 << QStringList{u"unknown-division 0 0"_qs};
    // The unknown division comes first, and its default of four still flags a fifth result.
    QTest::newRow("five in a group, no division")
        << (fourInLop1 + QStringList{u"1;5;;E;1960;9.00;400"_qs}) << QString() << 2
        << QStringList{u"unknown-division 0 0"_qs, u"over-count 1 5"_qs};

    // The group's event list for the gender.
    QTest::newRow("Kule in LØP 1") << QStringList{u"1;30;(7.26);Per;1950;12.01;700"_qs} << kMen2
                                   << 2 << QStringList{u"wrong-group 1 1"_qs};
    // Group 5, VALGFRIE, takes event 30, which group 1 refuses in the row above.
    QTest::newRow("Kule in VALGFRIE")
        << QStringList{u"5;30;(7.26);Per;1950;12.01;700"_qs} << kMen2 << 2 << none;
    // Event 8 stands in group 1's list for men.
    QTest::newRow("men's 110m HK in LØP 1")
        << QStringList{u"1;8;(106);Per;1950;17.01;700"_qs} << kMen2 << 2 << none;
    // The lists follow the gender argument, not the division text: for women event 8 is accepted
    // in group 1 and refused in group 5.
    QTest::newRow("women's 110m HK: LØP 1 lists it, VALGFRIE not")
        << QStringList{u"1;8;(84);Kari;1950;17.01;700"_qs, u"5;8;(84);Eva;1950;17.01;700"_qs}
        << kMen2 << 1 << QStringList{u"wrong-group 5 1"_qs};
    // For women event 18 is not in group 2's list.
    QTest::newRow("women's 3000m H in LØP 2") << QStringList{u"2;18;;Kari;1950;12.00.00;700"_qs}
                                              << kMen2 << 1 << QStringList{u"wrong-group 2 1"_qs};
    // Event numbers 0 and 35 are outside the catalogue, so they are flagged wrong-group in
    // whatever group they stand.
    QTest::newRow("event number outside the catalogue")
        << QStringList{u"3;0;;Per;1950;1.50;700"_qs, u"3;35;(x);Per;1950;1.50;700"_qs} << kMen2 << 2
        << QStringList{u"wrong-group 3 1"_qs, u"wrong-group 3 2"_qs};
    // Gender 0 gives the men's lists, so event 8 passes in group 1 as it does for men.
    QTest::newRow("no gender reads as men")
        << QStringList{u"1;8;(106);Per;1950;17.01;700"_qs} << kMen2 << 0 << none;

    // Points that read as 0.
    QTest::newRow("zero, empty, capped and 1 point")
        << QStringList{u"1;1;;A;1960;8.10;0"_qs, u"1;2;;B;1960;12.34;"_qs,
                       u"1;3;;C;1960;20.10;>200"_qs, u"5;4;;D;1960;60.00;1"_qs,
                       u"5;5;;E;1960;9.00; 7"_qs}
        << u"1. divisjon"_qs << 2
        << QStringList{u"no-points 1 1"_qs, u"no-points 1 2"_qs, u"no-points 1 3"_qs};

    // A row with several findings lists them in the kinds' order.
    QTest::newRow("every kind on one row")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                       u"1;30;;Ola;1960;12.34;0;Bergen;12.06"_qs,
                       u"1;30;;Ola;1961;12.34;0;Bergen;12.06"_qs,
                       u"5;30;;Ola;1960;12.34;0;Bergen;12.06"_qs}
        << u"4. divisjon"_qs << 2
        << QStringList{
               u"birth-year-mismatch 1 1"_qs, u"same-event 1 2"_qs,  u"same-result 1 2"_qs,
               u"wrong-group 1 2"_qs,         u"no-points 1 2"_qs,   u"birth-year-mismatch 1 2"_qs,
               u"over-count 1 3"_qs, // not a row: the three noted there
               u"wrong-group 1 3"_qs,         u"no-points 1 3"_qs,   u"birth-year-mismatch 1 3"_qs,
               u"same-event 5 1"_qs,          u"same-result 5 1"_qs, u"no-points 5 1"_qs,
               u"birth-year-mismatch 5 1"_qs};
}

// linesOf must equal the expected list in full and in order, so a missing, extra or reordered
// finding fails.
void TestReportCheck::rules()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, division);
    QFETCH(int, gender);
    QFETCH(QStringList, expected);
    const ReportCheck check = checkReport(groupsOf(rows), division, static_cast<Gender>(gender));
    QCOMPARE(linesOf(check), expected);
}

void TestReportCheck::totals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("division");
    QTest::addColumn<int>("gender");
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<qint64>("listed");

    // The points are 600, 812, 650 and 700, listed in that row order, so the listed total of the
    // group is 2762.
    const QStringList lop1 = {u"1;1;;A;1960;8.10;600"_qs, u"1;2;;B;1960;12.34;812"_qs,
                              u"1;3;;C;1960;25.10;650"_qs, u"1;4;;D;1960;60.00;700"_qs};
    QTest::newRow("empty report") << QStringList() << kMen2 << 2 << qint64(0) << qint64(0);
    // Counted takes the best three by points whatever their row order: 812 + 700 + 650 = 2162.
    // Listed sums all four, 2762.
    QTest::newRow("men 2: best three of four, wherever they stand")
        << lop1 << kMen2 << 2 << qint64(812 + 700 + 650) << qint64(2762);
    QTest::newRow("men 1: all four") << lop1 << u"1. div"_qs << 2 << qint64(2762) << qint64(2762);
    // Men's division 4 counts two: 812 + 700 = 1512.
    QTest::newRow("men 4: best two") << lop1 << u"4. div"_qs << 2 << qint64(1512) << qint64(2762);
    // Women's division 1 counts three, which gives the same 2162 as men's division 2.
    QTest::newRow("women 1: best three")
        << lop1 << u"1. div"_qs << 1 << qint64(2162) << qint64(2762);
    // A division text with no number counts four, so counted equals listed.
    QTest::newRow("unknown: four") << lop1 << u"div"_qs << 1 << qint64(2762) << qint64(2762);
    // Groups are counted apart. Group 1 gives 1512, group 5's best two of 900, 100 and 300 give
    // 1200, and group 3's single 5 counts. Listed adds 900 + 100 + 300 + 5 = 1305 to 2762.
    QTest::newRow("each group on its own")
        << (lop1 + QStringList{u"5;30;;E;1960;12.00;900"_qs, u"5;31;;F;1960;40.00;100"_qs,
                               u"5;32;;G;1960;50.00;300"_qs, u"3;26;;H;1960;5.00;5"_qs})
        << u"4. div"_qs << 2 << qint64(1512 + 1200 + 5) << qint64(2762 + 1305);
    // «>200» and an empty field read as 0 points, and «12x» gives the 12 seen in both totals.
    QTest::newRow("capped and empty points count 0")
        << QStringList{u"2;12;;A;1960;2.10.00;>200"_qs, u"2;13;;B;1960;4.10.00;"_qs,
                       u"2;14;;C;1960;9.10.00;12x"_qs}
        << u"4. div"_qs << 2 << qint64(12) << qint64(12);
    // Findings do not remove rows from the totals: the result entered twice counts twice, 812 × 2
    // = 1624.
    QTest::newRow("findings still count")
        << QStringList{u"1;2;;Ola;1960;12.34;812;Bergen"_qs, u"5;2;;Ola;1960;12.34;812;Bergen"_qs}
        << u"4. div"_qs << 2 << qint64(1624) << qint64(1624);
}

void TestReportCheck::totals()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, division);
    QFETCH(int, gender);
    QFETCH(qint64, counted);
    QFETCH(qint64, listed);
    const ReportCheck check = checkReport(groupsOf(rows), division, static_cast<Gender>(gender));
    QCOMPARE(check.countedTotal, counted);
    QCOMPARE(check.listedTotal, listed);
}

void TestReportCheck::countedRowsAreTheBestOfEachGroup()
{
    // 2 count; of the two rows with 700 the earlier one does.
    const ReportCheck check = checkReport(
        groupsOf({u"4;30;;A;1960;1;600"_qs, u"4;31;;B;1960;1;700"_qs, u"4;32;;C;1960;1;700"_qs,
                  u"4;33;;D;1960;1;800"_qs, u"2;12;;E;1960;1;0"_qs}),
        u"4. divisjon"_qs, Gender::Men);
    // «4. divisjon» reads as division 4, which counts two per group.
    QCOMPARE(check.division, 4);
    QCOMPARE(check.countedPerGroup, 2);
    // Group 4 (index 3) holds 600, 700, 700 and 800. The flags follow the input order and mark 800
    // and the first 700.
    QCOMPARE(check.counted[3], (QList<bool>{false, true, false, true}));
    // A lone row is flagged as counted even with 0 points, since it is among the best two of its
    // group.
    QCOMPARE(check.counted[1], (QList<bool>{true}));
    // A group with no rows has an empty flag list.
    QVERIFY(check.counted[0].isEmpty());
    // 800 + 700 from group 4 and 0 from group 2 give 1500.
    QCOMPARE(check.countedTotal, qint64(1500));
}

void TestReportCheck::findingsNameTheirRows()
{
    const ReportCheck check = checkReport(groupsOf({u"1;2;;Ola;1960;12.34;812;Bergen;12.06"_qs,
                                                    u"5;2;;Ola;1960;12.34;812;Bergen;12.06"_qs}),
                                          u"Elite"_qs, Gender::Men);
    // «Elite» gives the unknown-division finding first, with a single default-constructed place.
    // Then same-event and same-result follow, each naming both rows.
    QCOMPARE(check.findings.size(), 3);
    QCOMPARE(check.findings[0].kind, FindingKind::UnknownDivision);
    QCOMPARE(check.findings[0].places, QList<FindingPlace>{FindingPlace{}});
    // A place holds the group, the row, the athlete and the event's name, and event 2 is named
    // «100 m».
    const QList<FindingPlace> both = {{1, 1, u"Ola"_qs, u"100 m"_qs},
                                      {5, 1, u"Ola"_qs, u"100 m"_qs}};
    QCOMPARE(check.findings[1].kind, FindingKind::SameEvent);
    QCOMPARE(check.findings[1].places, both);
    QCOMPARE(check.findings[2].kind, FindingKind::SameResult);
    QCOMPARE(check.findings[2].places, both);
}

void TestReportCheck::messages()
{
    // Texts as typed never act as placeholders of the sentence around them.
    const ReportCheck check =
        checkReport(groupsOf({u"1;2;;Ola %1;1960;12.34;812;Bergen;12.06"_qs,
                              u"5;2;;Ola %1;1960;12.34;812;Bergen;12.06"_qs,
                              u"4;30;(7.26);Per;1950;12.01;>200;Oslo;01.07"_qs,
                              u"4;31;(2);Per;1951;40.00;700;Oslo;01.07"_qs,
                              u"4;32;(800);Kari;1950;40.00;700;Oslo;01.07"_qs}),
                    u" 4. divisjon  "_qs, Gender::Men);
    // The division text has blanks around it and still reads as division 4, since the over-count
    // message below names «4. divisjon».
    QStringList messages;
    for (const Finding &finding : check.findings)
        messages.append(finding.message);
    // Expected order: same-event, same-result, no-points, birth-year-mismatch, over-count. The
    // no-points message quotes the points field as typed, and group 4 is named KAST: three results
    // against two counted.
    QCOMPARE(messages,
             (QStringList{
                 u"Ola %1 (1960) er ført 2 ganger i 100 m (LØP 1 rad 1 og VALGFRIE rad 1); en "
                 u"utøver kan bare telle med ett resultat i hver øvelse."_qs,
                 u"Samme resultat av Ola %1 (1960) i 100 m, 12.34 Bergen 12.06, er ført i LØP 1 "
                 u"og VALGFRIE; et resultat kan bare føres i én gruppe."_qs,
                 u"Per (1950) i Kule, 12.01 Oslo 01.07, gir 0 poeng (poengfeltet «>200») og "
                 u"teller ikke; trolig en skrivefeil eller feil klasse."_qs,
                 u"Per er ført med fødselsårene «1950» og «1951»; er det én utøver, stemmer bare "
                 u"ett av dem."_qs,
                 u"KAST har 3 resultater, men i 4. divisjon for menn teller bare de 2 beste."_qs,
             }));

    // With no groups at all, the message quotes the division text trimmed and states the default
    // of four counted results per group.
    const ReportCheck unknown = checkReport({}, u" Elite "_qs, Gender::Women);
    QCOMPARE(unknown.findings.value(0).message,
             u"Divisjonen kunne ikke leses av «Elite»; kontrollen regner med 4 tellende "
             u"resultater i hver gruppe."_qs);
    // A wrong-group message names the event, the group's heading and the gender.
    const ReportCheck women =
        checkReport(groupsOf({u"2;18;;Eva;1950;12.00.00;900"_qs}), u"1. div"_qs, Gender::Women);
    QCOMPARE(women.findings.value(0).message,
             u"3000m H hører ikke til LØP 2 for kvinner og kan ikke føres der."_qs);
}

QTEST_GUILESS_MAIN(TestReportCheck)
#include "test_reportcheck.moc"
