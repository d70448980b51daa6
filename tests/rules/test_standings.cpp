/*
 * Tests the season computation that turns received club reports into ranked division tables.
 * Helpers build ReceivedReport values from short typed rows and run computeSeason with either the
 * scoring engine or a score function that returns the written points. Other helpers flatten tables
 * and findings into strings so one QCOMPARE checks a whole table. The tests cover recomputed
 * points and their findings, per-group caps, athletes counted for two teams, tie-breaks and shared
 * places, movement between divisions, last season's list, district filtering and the choice of
 * season year.
 */
#include "common/textutil.h"
#include "rules/standings.h"
#include "scoring/eventcatalogue.h"

#include <QTest>

using namespace standings;

namespace {

// One typed result row. group is 1-based and picks the report's group. When event is empty, group
// also picks the label from kLabels. result defaults to a time the engine can read.
struct Typed
{
    int group;
    QString athlete;
    QString birthYear;
    QString points;
    QString event = {};
    QString result = u"10.00"_qs;
};

// One default event label per group, indexed by group minus one, so five entries.
const QString kLabels[] = {u"100 m"_qs, u"1500 m"_qs, u"Lengde"_qs, u"Kule(7.26)"_qs, u"60 m"_qs};

// The source name is the club plus ".txt", which the skipped-report checks compare against. A
// group outside 1 to 5 would index past both kLabels and the report's groups array.
ReceivedReport report(const QString &club, const QString &division, const QList<Typed> &results,
                      const QString &year = u"2023"_qs, const QString &district = QString())
{
    ReceivedReport r;
    r.source = club + u".txt"_qs;
    r.header.clubName = club;
    r.header.divisionAndGender = division;
    r.header.year = year;
    r.header.district = district;
    for (const Typed &result : results) {
        Result row;
        row.event = result.event.isEmpty() ? kLabels[result.group - 1] : result.event;
        // findEvent gives 0 for a label not in the catalogue, so a row may carry event number 0.
        row.eventNumber = findEvent(row.event);
        row.athlete = result.athlete;
        row.birthYear = result.birthYear;
        row.result = result.result;
        row.points = ResultPoints(result.points);
        r.groups[std::size_t(result.group - 1)].append(row);
    }
    return r;
}

// One result in LØP 1 worth `points`, by an athlete of the team's own.
ReceivedReport team(const QString &club, const QString &division, int points)
{
    return report(club, division, {{1, club + u" løper"_qs, u"1960"_qs, QString::number(points)}});
}

// The written points stand: the tables' rules are tested on points a test
// can choose.
Options written()
{
    Options options;
    // Scores each row by reading its written points as a whole number and ignores event and
    // gender, so a test can choose the expected sums freely.
    options.score = [](const Result &row, int, Gender) {
        return textutil::readWholeNumber(row.points.text());
    };
    return options;
}

// «place:marks:next» per team of the one table.
QStringList summary(const Table &table)
{
    // Marks are joined by markNames. For example, a winner that goes up with a prize into division
    // 1 reads "1:up,prize:1". No marks leave the middle empty, as in "6::4".
    QStringList out;
    for (const Team &t : table.teams)
        out << u"%1:%2:%3"_qs.arg(t.place).arg(markNames(t.marks)).arg(t.nextDivision);
    return out;
}

QStringList findingsOf(const Team &team)
{
    QStringList out;
    // Each finding becomes "kind group row", with row 1-based within its group. A row of 0 marks a
    // finding that is not tied to one result row.
    for (const TeamFinding &f : team.findings)
        out << u"%1 %2 %3"_qs.arg(f.kind).arg(f.group).arg(f.row);
    return out;
}

const Team &teamNamed(const Season &season, const QString &club, Gender gender = Gender::Men)
{
    for (const Table &table : season.tables) {
        for (const Team &team : table.teams) {
            if (team.club == club && team.gender == gender)
                return team;
        }
    }
    // A team that is not found yields one shared default Team, so the test's comparisons fail on
    // empty values instead of reading a dangling reference.
    static const Team none;
    return none;
}

} // namespace

class TestStandings : public QObject
{
    Q_OBJECT

private slots:
    void rescoresWithTheEngine();
    void checksEachTeamOnRecomputedPoints();
    void overTheCapCountsNothing_data();
    void overTheCapCountsNothing();
    void unreadLinesAreFindings();
    void twoTeamsCountsOnlyCountedResults();
    void tieBreaksAndSharedPlaces();
    void norwegianOrder_data();
    void norwegianOrder();
    void movement_data();
    void movement();
    void tablesInOrderWithUnknownDivision();
    void previousList();
    void district();
    void seasonYearAndDuplicates();
};

void TestStandings::rescoresWithTheEngine()
{
    // A man born 1971 runs 100 m in 12.34 in 2023: 827 points.
    const QList<ReceivedReport> reports{
        report(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs,
               {{1, u"Per"_qs, u"1971"_qs, u"812"_qs, {}, u"12.34"_qs},
                {5, u"Pål"_qs, u"1971"_qs, u"827"_qs, u"100 m"_qs, u"12,34"_qs},
                {2, u"Espen"_qs, u"1971"_qs, u"0"_qs, {}, u"ukjent"_qs}})};
    // Empty options use the scoring engine, so written points are only checked against it and
    // never counted.
    const Season season = computeSeason(reports, {});
    QCOMPARE(season.year, 2023);
    const Team &t = teamNamed(season, u"Ørsta IL"_qs);
    // Both readable rows count the engine's 827, because "12,34" reads like "12.34". listed sums
    // the written points instead: 812 + 827, plus the unreadable row's written 0.
    QCOMPARE(t.counted, 827 + 827);
    QCOMPARE(t.listed, 812 + 827);
    QCOMPARE(t.countedPoints, (QList<std::int32_t>{827, 827, 0}));
    const QList<TeamFinding> differ{
        {u"points-differ"_qs, 1, 1, u"skrevet 812, beregnet 827"_qs},
    };
    QList<TeamFinding> found;
    for (const TeamFinding &f : t.findings) {
        // Only points-differ findings are compared in full. Their message gives the written
        // points, then the computed ones.
        if (f.kind == u"points-differ")
            found << f;
    }
    QCOMPARE(found, differ);
    // The result that gives nothing is a check finding on the recomputed 0.
    QVERIFY(findingsOf(t).contains(u"no-points 2 1"_qs));
}

void TestStandings::checksEachTeamOnRecomputedPoints()
{
    // 4th division men count 2 a group; the same athlete twice in 100 m.
    const QList<ReceivedReport> reports{report(u"Lag"_qs, u"4. divisjon  Menn"_qs,
                                               {{1, u"Ola"_qs, u"1960"_qs, u"700"_qs},
                                                {1, u"Ola"_qs, u"1960"_qs, u"650"_qs},
                                                {1, u"Kari"_qs, u"1961"_qs, u"600"_qs}})};
    const Season season = computeSeason(reports, written());
    const Team &t = teamNamed(season, u"Lag"_qs);
    // Both results of the repeated athlete still count, 700 + 650 = 1350, and they fill the fourth
    // division's cap of 2. The third row's 600 lies past the cap, so it appears only in listed,
    // 1950.
    QCOMPARE(t.counted, 1350);
    QCOMPARE(t.listed, 1950);
    // Both repeated rows are flagged, not only the second. The row past the cap gets over-count.
    QCOMPARE(findingsOf(t),
             (QStringList{u"same-event 1 1"_qs, u"same-event 1 2"_qs, u"over-count 1 3"_qs}));
}

void TestStandings::overTheCapCountsNothing_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<int>("listed");
    // The stored «>200» and the shown « >2000» are one reading; a hand-typed
    // 2000 is a number that differs from it.
    QTest::newRow("stored form") << u">200"_qs << QStringList{u"no-points 1 1"_qs} << 827;
    QTest::newRow("shown form") << u" >2000"_qs << QStringList{u"no-points 1 1"_qs} << 827;
    // A typed 2000 is read as a number, is added to listed (2000 + 827 = 2827) and differs from
    // the computed value. The two cap forms add nothing to listed.
    QTest::newRow("typed as a number")
        << u"2000"_qs << QStringList{u"no-points 1 1"_qs, u"points-differ 1 1"_qs} << 2827;
}

void TestStandings::overTheCapCountsNothing()
{
    QFETCH(QString, written);
    QFETCH(QStringList, findings);
    QFETCH(int, listed);
    // 100 m in 1.60 (a typo for 11.60) scores over the cap; 12.34 gives 827.
    const QList<ReceivedReport> reports{
        report(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs,
               {{1, u"Per"_qs, u"1971"_qs, written, {}, u"1.60"_qs},
                {1, u"Pål"_qs, u"1971"_qs, u"827"_qs, {}, u"12.34"_qs}})};
    const Season season = computeSeason(reports, {});
    const Team &t = teamNamed(season, u"Ørsta IL"_qs);
    // The over-cap result counts 0 in every form, so only the 827 counts.
    QCOMPARE(t.counted, 827);
    QCOMPARE(t.listed, listed);
    QCOMPARE(t.countedPoints, (QList<std::int32_t>{827, 0}));
    QCOMPARE(findingsOf(t), findings);
    // Whatever was written, the stored row shows the single cap text afterwards.
    QCOMPARE(t.rows[0][0].points.text(), u">2000"_qs);
}

void TestStandings::unreadLinesAreFindings()
{
    ReceivedReport r =
        report(u"Lag"_qs, u"2. divisjon  Menn"_qs, {{1, u"Ola"_qs, u"1960"_qs, u"700"_qs}});
    // An unread entry carries the file line, the group (0 for a header line), the text and a
    // reason. Each one becomes a finding with row 0 and leaves the counted points unchanged.
    r.unread.append({7, 0, u"Lagleder:  Per"_qs, u"linjen passer ikke i rapportens hode"_qs});
    r.unread.append({15, 3, u"Lengde   Kari   5.10"_qs, u"linjen følger ikke kolonnene"_qs});
    const Season season = computeSeason({r}, written());
    const Team &t = teamNamed(season, u"Lag"_qs);
    QCOMPARE(findingsOf(t), (QStringList{u"unread-line 0 0"_qs, u"unread-line 3 0"_qs}));
    // The message quotes the file line number, the line's text and the reason.
    QCOMPARE(t.findings[1].message,
             u"Linje 15 i rapportfila kunne ikke leses og er ikke med i tabellene: «Lengde   "
             u"Kari   5.10» (linjen følger ikke kolonnene)."_qs);
    QCOMPARE(t.counted, 700);
}

void TestStandings::twoTeamsCountsOnlyCountedResults()
{
    const QList<ReceivedReport> reports{
        report(u"Bergen IL"_qs, u"2. divisjon  Menn"_qs,
               {{1, u"Ola Nordmann"_qs, u"1960"_qs, u"800"_qs},
                {3, u"Kari"_qs, u"1970"_qs, u"500"_qs}}),
        // 3rd division men count 3 in LØP 1: Kari's fourth result does not.
        report(u"Oslo IL"_qs, u"3. divisjon  Menn"_qs,
               {{1, u"A"_qs, u"1950"_qs, u"900"_qs},
                {1, u"B"_qs, u"1950"_qs, u"900"_qs},
                {1, u"C"_qs, u"1950"_qs, u"900"_qs},
                {1, u"Kari"_qs, u"1970"_qs, u"100"_qs},
                {3, u"Ola Nordmann "_qs, u"1960"_qs, u"700"_qs},
                {5, u"Ola Nordmann"_qs, u"1960"_qs, u"600"_qs, u"200 m"_qs}}),
        // Another birth year is another athlete; women are another series.
        report(u"Voss IL"_qs, u"1. divisjon  Menn"_qs,
               {{1, u"Ola Nordmann"_qs, u"1961"_qs, u"800"_qs}}),
        report(u"Voss IL"_qs, u"1. divisjon  Kvinner"_qs,
               {{1, u"Ola Nordmann"_qs, u"1960"_qs, u"800"_qs}}),
        // Surname first is the same athlete.
        report(u"Stord IL"_qs, u"4. divisjon  Menn"_qs,
               {{1, u"Nordmann,  ola"_qs, u"1960"_qs, u"300"_qs}}),
    };
    const Season season = computeSeason(reports, written());
    // A counted row whose athlete also counts for another team gets a two-teams finding on that
    // row. Trailing blanks, letter case and surname-first order do not hide the match. The
    // 1970-born athlete's Oslo row is fourth in LØP 1 and over the cap, so it raises no two-teams
    // finding in either team.
    QCOMPARE(findingsOf(teamNamed(season, u"Bergen IL"_qs)), QStringList{u"two-teams 1 1"_qs});
    QCOMPARE(findingsOf(teamNamed(season, u"Stord IL"_qs)), QStringList{u"two-teams 1 1"_qs});
    QCOMPARE(findingsOf(teamNamed(season, u"Oslo IL"_qs)),
             (QStringList{u"over-count 1 4"_qs, u"two-teams 3 1"_qs, u"two-teams 5 1"_qs}));
    // The message names every other team the athlete counts for, each with its division text.
    QCOMPARE(teamNamed(season, u"Bergen IL"_qs).findings.first().message,
             u"Ola Nordmann (1960) teller også for Oslo IL (3. divisjon  Menn) og Stord IL (4. "
             u"divisjon  Menn); en utøver kan bare telle for ett lag i sesongen."_qs);
    // A different birth year, or the women's series, does not clash with the men's rows.
    QVERIFY(teamNamed(season, u"Voss IL"_qs).findings.isEmpty());
    QVERIFY(teamNamed(season, u"Voss IL"_qs, Gender::Women).findings.isEmpty());
}

void TestStandings::tieBreaksAndSharedPlaces()
{
    const auto two = [](const QString &club, int a, int b) {
        return report(club, u"1. divisjon  Menn"_qs,
                      {{1, club + u"1"_qs, u"1960"_qs, QString::number(a)},
                       {2, club + u"2"_qs, u"1960"_qs, QString::number(b)}});
    };
    // Totals are 900 for Topp, 800 for four teams and 200 for Bunn. Among the 800s, the three with
    // 500 + 300 share place 2 and Bø IL with 400 + 400 comes after them, so equal totals with
    // different row points do not share a place. Shared places skip numbers: 2, 2, 2, then 5.
    const QList<ReceivedReport> reports{two(u"Ås IL"_qs, 500, 300), two(u"Bø IL"_qs, 400, 400),
                                        two(u"zeta"_qs, 500, 300),  two(u"Aal IL"_qs, 500, 300),
                                        two(u"Topp"_qs, 900, 0),    two(u"Bunn"_qs, 100, 100)};
    const Season season = computeSeason(reports, written());
    QCOMPARE(season.tables.size(), 1);
    QStringList order;
    for (const Team &t : season.tables.first().teams)
        order << u"%1 %2"_qs.arg(t.place).arg(t.club);
    // Teams sharing a place are listed in Norwegian order of club name, ignoring case: Aal, zeta,
    // Ås.
    QCOMPARE(order, (QStringList{u"1 Topp"_qs, u"2 Aal IL"_qs, u"2 zeta"_qs, u"2 Ås IL"_qs,
                                 u"5 Bø IL"_qs, u"6 Bunn"_qs}));
}

void TestStandings::norwegianOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("z before æ") << u"Zeta"_qs << u"Ærlig"_qs;
    QTest::newRow("æ before ø") << u"Ærlig"_qs << u"Ørsta"_qs;
    QTest::newRow("ø before å") << u"Ørsta"_qs << u"Ås"_qs;
    QTest::newRow("case ignored") << u"bergen"_qs << u"Bodø"_qs;
    QTest::newRow("prefix first") << u"Os"_qs << u"Oslo"_qs;
}

void TestStandings::norwegianOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Both directions are checked, so the order must be strict and not merely allow a ≤ b.
    QVERIFY(norwegianLess(a, b));
    QVERIFY(!norwegianLess(b, a));
}

void TestStandings::movement_data()
{
    QTest::addColumn<QString>("division");
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QStringList>("expected");

    // Each expected entry reads place:marks:next division. Here the teams at places 1 to 3 go up
    // to division 1, and the two sharing fifth place straddle a line, get tie-at-line and stay in
    // division 2. The last team goes down to division 3.
    QTest::newRow("men 2nd: a shared place across the up line")
        << u"2. divisjon  Menn"_qs << QList<int>{900, 800, 700, 700, 600, 600, 500}
        << QStringList{u"1:up,prize:1"_qs,    u"2:up:1"_qs,          u"3:up:1"_qs,  u"3:up:1"_qs,
                       u"5:tie-at-line:2"_qs, u"5:tie-at-line:2"_qs, u"7:down:3"_qs};
    QTest::newRow("men 3rd: a shared place across the down line")
        << u"3. divisjon  Menn"_qs
        << QList<int>{1000, 900, 800, 700, 600, 500, 500, 400, 300, 200, 100}
        << QStringList{u"1:up,prize:2"_qs,    u"2:up:2"_qs,   u"3:up:2"_qs,
                       u"4:up:2"_qs,          u"5:up:2"_qs,   u"6:tie-at-line:3"_qs,
                       u"6:tie-at-line:3"_qs, u"8:down:4"_qs, u"9:down:4"_qs,
                       u"10:down:4"_qs,       u"11:down:4"_qs};
    QTest::newRow("women 2nd, fewer than six: up first, the rest down")
        << u"2. divisjon  Kvinner"_qs << QList<int>{400, 300, 200, 100}
        << QStringList{u"1:up,prize:1"_qs, u"2:up:1"_qs, u"3:up:1"_qs, u"4:down:3"_qs};
    // With only four teams, two go up. The two teams sharing third place both stay.
    QTest::newRow("women 3rd, a shared place across the up line of a small division")
        << u"3. divisjon  Kvinner"_qs << QList<int>{400, 300, 200, 200}
        << QStringList{u"1:up,prize:2"_qs, u"2:up:2"_qs, u"3:tie-at-line:3"_qs,
                       u"3:tie-at-line:3"_qs};
    // Division 1 has no up mark. Place 1 wins the prize and places 2 and 3 get the optional prize,
    // while from place 3 on teams go down to division 2.
    QTest::newRow("men 1st: no one up, prizes for places 1-3")
        << u"1. divisjon  Menn"_qs << QList<int>{700, 600, 500, 400, 300, 200, 100}
        << QStringList{u"1:prize:1"_qs, u"2:prize-optional:1"_qs, u"3:down,prize-optional:2"_qs,
                       u"4:down:2"_qs,  u"5:down:2"_qs,           u"6:down:2"_qs,
                       u"7:down:2"_qs};
    QTest::newRow("men 4th: no one down")
        << u"4. divisjon  Menn"_qs << QList<int>{600, 500, 400, 300, 200, 100}
        << QStringList{u"1:up,prize:3"_qs, u"2:up:3"_qs, u"3:up:3"_qs,
                       u"4:up:3"_qs,       u"5:up:3"_qs, u"6::4"_qs};
    // When two teams share first place, both win and place 2 is absent. The next team is third and
    // gets the optional prize.
    QTest::newRow("men 1st, a shared first place: both win")
        << u"1. divisjon  Menn"_qs << QList<int>{800, 800, 700, 600, 500, 400, 300, 200}
        << QStringList{u"1:prize:1"_qs, u"1:prize:1"_qs, u"3:prize-optional:1"_qs, u"4:down:2"_qs,
                       u"5:down:2"_qs,  u"6:down:2"_qs,  u"7:down:2"_qs,           u"8:down:2"_qs};
}

void TestStandings::movement()
{
    QFETCH(QString, division);
    QFETCH(QList<int>, points);
    QFETCH(QStringList, expected);
    QList<ReceivedReport> reports;
    for (int i = 0; i < points.size(); ++i)
        reports << team(u"Lag %1"_qs.arg(QChar(u'A' + i)), division, points[i]);
    const Season season = computeSeason(reports, written());
    QCOMPARE(season.tables.size(), 1);
    QCOMPARE(summary(season.tables.first()), expected);
}

void TestStandings::tablesInOrderWithUnknownDivision()
{
    const QList<ReceivedReport> reports{
        team(u"K3"_qs, u"3. divisjon  Kvinner"_qs, 100), team(u"M?"_qs, u"Veteran  Menn"_qs, 900),
        team(u"M2"_qs, u"2. divisjon  Menn"_qs, 100), team(u"M1"_qs, u"1. divisjon  Menn"_qs, 100),
        team(u"K1"_qs, u"1. divisjon  Kvinner"_qs, 100)};
    const Season season = computeSeason(reports, written());
    QStringList tables;
    for (const Table &table : season.tables)
        tables << u"%1 %2"_qs.arg(table.gender == Gender::Men ? u"M" : u"K").arg(table.division);
    // Men's tables come before women's, and within a gender known divisions run in ascending
    // order. The division read as 0 from "Veteran  Menn" comes after the known ones.
    QCOMPARE(tables, (QStringList{u"M 1"_qs, u"M 2"_qs, u"M 0"_qs, u"K 1"_qs, u"K 3"_qs}));
    // The table of unknown division: no movement, no prize, no next division.
    QCOMPARE(summary(season.tables[2]), QStringList{u"1::0"_qs});
    QCOMPARE(findingsOf(season.tables[2].teams.first()), QStringList{u"unknown-division 0 0"_qs});
}

void TestStandings::previousList()
{
    // Each listed team carries gender, division, club and division text. One club may be listed in
    // two divisions of the same gender.
    const QList<ListedTeam> list{
        {Gender::Men, 1, u"Alpha IL"_qs, u"1. divisjon  Menn"_qs},
        {Gender::Men, 2, u"Beta IL"_qs, u"2. divisjon  Menn"_qs},
        {Gender::Men, 2, u"Gamma IL"_qs, u"2. divisjon  Menn"_qs},
        {Gender::Men, 1, u"Gamma IL"_qs, u"1. divisjon  Menn"_qs},
        {Gender::Women, 2, u"Alpha IL"_qs, u"2. divisjon  Kvinner"_qs},
    };
    // " alpha il" matches the listed Alpha IL despite case and outer blanks. It stands in the
    // listed division 1 rather than the reported 2, with a division-changed finding.
    const QList<ReceivedReport> reports{
        team(u" alpha il"_qs, u"2. divisjon  Menn"_qs, 500),
        team(u"Gamma IL"_qs, u"1. divisjon  Menn"_qs, 600),
        team(u"Delta IL"_qs, u"3. divisjon  Menn"_qs, 400),
    };
    Options options = written();
    options.previous = &list;
    const Season season = computeSeason(reports, options);

    QStringList shown;
    for (const Table &table : season.tables) {
        for (const Team &t : table.teams) {
            // The club is trimmed for display because the reported name keeps its leading blank.
            shown << u"%1%2 %3 %4:%5:%6 [%7]"_qs.arg(table.gender == Gender::Men ? u"M" : u"K")
                         .arg(table.division)
                         .arg(t.club.trimmed())
                         .arg(t.place)
                         .arg(markNames(t.marks))
                         .arg(t.nextDivision)
                         .arg(findingsOf(t).join(u','));
        }
    }
    QCOMPARE(shown, (QStringList{
                        // Two teams, five go down: both.
                        u"M1 Gamma IL 1:down,prize:2 []"_qs,
                        // Reported as 2nd division; stands in the 1st, last season's.
                        u"M1 alpha il 2:down,prize-optional:2 [division-changed 0 0]"_qs,
                        // No report: after every reporting team, shared, down first.
                        u"M2 Beta IL 1:down,no-report:3 []"_qs,
                        u"M2 Gamma IL 1:down,no-report:3 []"_qs,
                        u"M3 Delta IL 1:up,prize:2 []"_qs,
                        u"K2 Alpha IL 1:down,no-report:3 []"_qs,
                    }));
    const Team &noReport = teamNamed(season, u"Beta IL"_qs);
    QCOMPARE(noReport.counted, 0);
    // A listed team without a report has no points and no source file.
    QVERIFY(noReport.source.isEmpty());
}

void TestStandings::district()
{
    const QList<ReceivedReport> reports{
        report(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs, {{1, u"A"_qs, u"1960"_qs, u"500"_qs}},
               u"2023"_qs, u"Sunnmøre"_qs),
        report(u"Volda TI"_qs, u"2. divisjon  Menn"_qs, {{1, u"B"_qs, u"1960"_qs, u"600"_qs}},
               u"2023"_qs, u" SUNNMØRE "_qs),
        report(u"Voss IL"_qs, u"2. divisjon  Menn"_qs, {{1, u"C"_qs, u"1960"_qs, u"900"_qs}},
               u"2023"_qs, u"Hordaland"_qs),
        report(u"Hareid IL"_qs, u"Mosjon  Menn"_qs, {{1, u"D"_qs, u"1960"_qs, u"900"_qs}},
               u"2023"_qs, u"sunnmøre"_qs),
    };
    Options options = written();
    // Only reports whose district matches, ignoring case and outer blanks, are used. The Hordaland
    // report drops out without being recorded as skipped.
    options.district = u"sunnmøre"_qs;
    const Season season = computeSeason(reports, options);
    QCOMPARE(season.tables.size(), 2);
    // Under a district, the winner gets a prize but no one moves and the next division is 0. The
    // Mosjon report forms a table of unknown division with no prize.
    QCOMPARE(summary(season.tables[0]), (QStringList{u"1:prize:0"_qs, u"2::0"_qs}));
    QCOMPARE(season.tables[0].teams.first().club, u"Volda TI"_qs);
    QCOMPARE(summary(season.tables[1]), QStringList{u"1::0"_qs});
    QVERIFY(season.skipped.isEmpty());
}

void TestStandings::seasonYearAndDuplicates()
{
    QList<ReceivedReport> reports{
        report(u"Bergen IL"_qs, u"2. divisjon  Menn"_qs, {}, u"2022"_qs),
        report(u"Oslo IL"_qs, u"2. divisjon  Menn"_qs, {}, u"2023"_qs),
    };
    // One of each: the latest year.
    Season season = computeSeason(reports, written());
    QCOMPARE(season.year, 2023);
    // The report of the other year is skipped and is identified by its source name.
    QCOMPARE(season.skipped.size(), 1);
    QCOMPARE(season.skipped.first().source, u"Bergen IL.txt"_qs);

    reports << report(u" bergen IL "_qs, u"2. divisjon  Menn"_qs, {}, u"2022"_qs);
    reports << report(u"Bergen IL"_qs, u"2. divisjon  Menn"_qs, {}, u"2022"_qs);
    reports.last().source = u"again.txt"_qs;
    reports << report(u"Bergen IL"_qs, u"3. divisjon  Menn"_qs, {}, u"2022"_qs);
    season = computeSeason(reports, written());
    // With four 2022 reports against one from 2023, the season year becomes 2022 and the 2023
    // report is the one skipped.
    QCOMPARE(season.year, 2022);
    QStringList skipped;
    for (const Skipped &s : season.skipped)
        skipped << s.source;
    // The first of the same team is used; letter case and outer blanks of
    // the club do not make another team, another division does.
    QCOMPARE(skipped, (QStringList{u"Oslo IL.txt"_qs, u" bergen IL .txt"_qs, u"again.txt"_qs}));
    // The two kept Bergen reports, in the 2nd and 3rd divisions, give two tables.
    QCOMPARE(season.tables.size(), 2);

    Options options = written();
    // A fixed year that no report has leaves every report out, so there are no tables.
    options.year = 2021;
    QVERIFY(computeSeason(reports, options).tables.isEmpty());
}

QTEST_GUILESS_MAIN(TestStandings)
#include "test_standings.moc"
