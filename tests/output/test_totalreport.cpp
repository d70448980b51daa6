#include "report/groupresultfile.h"
#include "report/report.h"
#include "reporting/totalreport.h"
#include "support/files.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QTest>

#include <optional>

namespace {

// Report number used for every group file name and for the report load in build.
const QString kReport = u"3"_qs;

// Year, time, place and date are fixed, so tests vary only the event number, athlete and points
// text.
ResultRecord result(std::int32_t event, const QString &athlete, const QString &points)
{
    return resultRecord(event, athlete, u"1960"_qs, u"13.45"_qs, points, u"Bergen"_qs, u"12.06"_qs);
}

// False when the group file cannot be written, which the callers turn into a failed QVERIFY.
bool writeGroup(int group, const QList<ResultRecord> &records)
{
    return writeBytes(groupFileName(kReport, group), resultFileBytes(records));
}

// The entry window's part of the build: its result list and running totals,
// the group selection that loads a group file into them, and the build,
// which reads the stored report whole and takes its totals.
struct EntryWindowDouble
{
    ResultList list;
    ReportTotals totals;

    // The list is cleared but the totals are not, so selecting a group that is already counted
    // adds it again (see buildingTwiceGivesTheSameReport).
    ResultList select(int group)
    {
        list.clear();
        loadGroup(kReport, group, list, totals);
        return list;
    }

    TotalReport build()
    {
        const Report report = Report::load(QString(), kReport).report;
        // Overwrites whatever earlier selections left in totals, so a build does not depend on
        // them.
        totals = report.totals();
        return totalReportOf(report);
    }
};

using Rows = QList<int>;

} // namespace

class TestTotalReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void groupsWithoutPointsListNothingButCount();
    void athletesCountOnceByExactName();
    void buildStartsFromTheStoredReport();
    void buildingTwiceGivesTheSameReport();
    void rowsOutsideTheGridAreEmpty();

private:
    // Optional so init can create a fresh working directory per test and cleanup can end its
    // lifetime.
    std::optional<TempWorkDir> m_dir;
};

void TestTotalReport::init()
{
    // Group files are written by plain name, so they land in this directory and start out absent.
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestTotalReport::cleanup()
{
    m_dir.reset();
}

void TestTotalReport::layout_data()
{
    QTest::addColumn<Rows>("resultsPerGroup");
    QTest::addColumn<Rows>("headingRows");
    QTest::addColumn<Rows>("sumRows");
    QTest::addColumn<int>("lastReportRow");
    QTest::addColumn<int>("gridRowCount");

    // An empty group takes two rows (heading, blank), giving headings 1, 3, 5, 7, 9; a group with
    // n results takes n + 3 rows: heading, n results, SUM, blank.
    QTest::newRow("no results") << Rows{0, 0, 0, 0, 0} << Rows{1, 3, 5, 7, 9} << Rows{} << 9 << 18;
    QTest::newRow("one in LØP 1") << Rows{1, 0, 0, 0, 0} << Rows{1, 5, 7, 9, 11} << Rows{3} << 11
                                  << 18;
    // Headings 7 apart (1 + 4 + 1 + 1), each SUM at heading + 5, the last at 34, and a grid of 36
    // rows.
    QTest::newRow("four everywhere")
        << Rows{4, 4, 4, 4, 4} << Rows{1, 8, 15, 22, 29} << Rows{6, 13, 20, 27, 34} << 34 << 36;
    QTest::newRow("only VALGFRIE")
        << Rows{0, 0, 0, 0, 2} << Rows{1, 3, 5, 7, 9} << Rows{12} << 12 << 18;
    // Boundary pair: a listing ending at row 17 still fits the 18-row minimum grid, while ending
    // at 18 grows it to 20.
    QTest::newRow("ends at 17: minimum grid")
        << Rows{4, 2, 0, 0, 0} << Rows{1, 8, 13, 15, 17} << Rows{6, 11} << 17 << 18;
    QTest::newRow("ends at 18: grows")
        << Rows{4, 3, 0, 0, 0} << Rows{1, 8, 14, 16, 18} << Rows{6, 12} << 18 << 20;
}

void TestTotalReport::layout()
{
    QFETCH(Rows, resultsPerGroup);
    QFETCH(Rows, headingRows);
    QFETCH(Rows, sumRows);
    QFETCH(int, lastReportRow);
    QFETCH(int, gridRowCount);

    // Points differ per result so a copied row can be told from another.
    int expectedTotal = 0;
    for (int g = 1; g <= kGroupCount; ++g) {
        QList<ResultRecord> records;
        for (int i = 0; i < resultsPerGroup[g - 1]; ++i) {
            // Example: group 2, second result (i = 1) gives 100·2 + 10·1 + 1 = 211.
            const int points = 100 * g + 10 * i + 1;
            expectedTotal += points;
            records << result(2, u"Utøver %1-%2"_qs.arg(g).arg(i), QString::number(points));
        }
        QVERIFY(writeGroup(g, records));
    }

    EntryWindowDouble window;
    const TotalReport report = window.build();

    QCOMPARE(report.lastReportRow, lastReportRow);
    QCOMPARE(report.gridRowCount, gridRowCount);
    // Row 0 is the grid's column-heading row, so the report holds one line fewer than the grid has
    // rows.
    QCOMPARE(report.rows.size(), gridRowCount - 1);
    // The listing stops at the last used row and leaves out the empty rest of the grid.
    QCOMPARE(report.listing().size(), lastReportRow);

    int sumIndex = 0;
    for (int g = 1; g <= kGroupCount; ++g) {
        const ListingLine &heading = report.row(headingRows[g - 1]);
        QCOMPARE(heading.kind, ListingLine::Kind::Heading);
        QCOMPARE(heading.columns()[0], groupListTitle(g).toString());
        const int count = resultsPerGroup[g - 1];
        // Column 2 of a heading holds the no-results text only when the group lists no result.
        QCOMPARE(heading.columns()[2], count ? QString() : kNoResultsText.toString());

        int sum = 0;
        for (int i = 0; i < count; ++i) {
            const Result &row = report.row(headingRows[g - 1] + 1 + i).result;
            const int points = 100 * g + 10 * i + 1;
            sum += points;
            QCOMPARE(row.event, u"100 m"_qs);
            QCOMPARE(row.athlete, u"Utøver %1-%2"_qs.arg(g).arg(i));
            QCOMPARE(row.points.text(), QString::number(points));
            QCOMPARE(row.eventNumber, 2);
        }
        if (count) {
            const int sumRow = sumRows[sumIndex++];
            // sumRows names only groups with results, hence its own index; the SUM row comes right
            // after the group's last result.
            QCOMPARE(sumRow, headingRows[g - 1] + count + 1);
            QCOMPARE(report.row(sumRow).columns()[0], u"SUM"_qs);
            QCOMPARE(report.row(sumRow).columns()[5], QString::number(sum));
        }
        // The row after a group is an empty separator (after the last one,
        // the unused rest of the grid).
        const int after = count ? headingRows[g - 1] + count + 2 : headingRows[g - 1] + 1;
        QCOMPARE(report.row(after), ListingLine());
    }
    for (int number = lastReportRow + 1; number < gridRowCount; ++number)
        QCOMPARE(report.row(number), ListingLine());

    int notings = 0;
    for (int n : resultsPerGroup)
        notings += n;
    QCOMPARE(report.totalPointsText, QString::number(expectedTotal));
    // Every athlete name here is distinct, so the notings and athletes both equal the number of
    // results.
    QCOMPARE(report.notingCountText, QString::number(notings));
    QCOMPARE(report.athleteCountText, QString::number(notings));
}

void TestTotalReport::groupsWithoutPointsListNothingButCount()
{
    // HOPP: every result at 0 points, so the group counts as empty.
    QVERIFY(writeGroup(3, {result(23, u"Null"_qs, u"0"_qs), result(25, u"Ingen"_qs, u""_qs)}));
    // KAST: a result without points is left out between two that list.
    QVERIFY(writeGroup(4, {result(30, u"Kari"_qs, u"700"_qs), result(31, u"Tom"_qs, QString()),
                           result(32, u"Per"_qs, u">200"_qs), result(33, u"Liv"_qs, u"650"_qs)}));

    EntryWindowDouble window;
    const TotalReport report = window.build();

    // LØP 1 1, LØP 2 3, HOPP 5, KAST 7..11 (two listed, the ">200" one too,
    // since its points cell is not empty), VALGFRIE 13.
    QCOMPARE(report.row(5).columns()[0], u"HOPP"_qs);
    // Neither HOPP result is listed, so the heading carries the no-results text and row 6 is the
    // separator.
    QCOMPARE(report.row(5).columns()[2], kNoResultsText.toString());
    QCOMPARE(report.row(6), ListingLine());
    QCOMPARE(report.row(7).columns()[0], u"KAST"_qs);
    QCOMPARE(report.row(7).columns()[2], QString());
    QCOMPARE(report.row(8).columns()[2], u"Kari"_qs);
    QCOMPARE(report.row(9).columns()[2], u"Per"_qs);
    QCOMPARE(report.row(10).columns()[2], u"Liv"_qs);
    QCOMPARE(report.row(11).columns()[0], u"SUM"_qs);
    // 700 + 650: the ">200" row is listed but adds nothing, and Tom's empty points are neither
    // listed nor summed.
    QCOMPARE(report.row(11).columns()[5], u"1350"_qs);
    QCOMPARE(report.row(13).columns()[0], u"VALGFRIE"_qs);
    QCOMPARE(report.lastReportRow, 13);

    QCOMPARE(report.totalPointsText, u"1350"_qs);
    // All six records count as notings, and their six distinct names count as athletes, the
    // unlisted ones too.
    QCOMPARE(report.notingCountText, u"6"_qs);
    QCOMPARE(report.athleteCountText, u"6"_qs);
}

void TestTotalReport::athletesCountOnceByExactName()
{
    QVERIFY(writeGroup(1, {result(2, u"Ola Nordmann"_qs, u"500"_qs)}));
    QVERIFY(writeGroup(
        2, {result(13, u"Ola Nordmann"_qs, u"400"_qs), result(14, u"ola Nordmann"_qs, u"300"_qs)}));
    QVERIFY(
        writeGroup(5, {result(30, u"Ola Nordmann"_qs, u"200"_qs), result(31, QString(), u"5"_qs)}));

    EntryWindowDouble window;
    const TotalReport report = window.build();
    // The nameless record is a noting too.
    QCOMPARE(report.notingCountText, u"5"_qs);
    // «Ola Nordmann» once, «ola Nordmann» once, the empty name never.
    QCOMPARE(report.athleteCountText, u"2"_qs);
    // 500 + 400 + 300 + 200 + 5: the nameless result still adds its points.
    QCOMPARE(report.totalPointsText, u"1405"_qs);
}

void TestTotalReport::buildStartsFromTheStoredReport()
{
    QVERIFY(writeGroup(2, {result(13, u"Ola"_qs, u"400"_qs)}));

    EntryWindowDouble window;
    // Left over from loads before the build: none of it may show.
    window.totals.addResult(2, 999);
    window.totals.athletes.add(u"Gammel"_qs, u"1940"_qs);
    window.totals.places.add(u"Oslo"_qs);
    window.select(2);

    const TotalReport report = window.build();
    QCOMPARE(report.row(5).columns()[5], u"400"_qs); // LØP 2's sum
    QCOMPARE(report.totalPointsText, u"400"_qs);
    QCOMPARE(report.notingCountText, u"1"_qs);
    QCOMPARE(report.athleteCountText, u"1"_qs);
    QVERIFY(!window.totals.athletes.contains(u"Gammel"_qs));
    QVERIFY(!window.totals.places.contains(u"Oslo"_qs));
    // One place is left, Bergen, which every stored result carries; the build replaced the seeded
    // totals.
    QCOMPARE(int(window.totals.placeCount()), 1);
    // Reading creates no group file.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{groupFileName(kReport, 2)});
}

void TestTotalReport::buildingTwiceGivesTheSameReport()
{
    QVERIFY(writeGroup(1, {result(2, u"Ola"_qs, u"812"_qs), result(3, u"Kari"_qs, u"640"_qs)}));
    QVERIFY(writeGroup(4, {result(30, u"Ola"_qs, u"900"_qs)}));

    EntryWindowDouble window;
    const TotalReport first = window.build();
    // The window selects LØP 1 again, which counts it a second time ...
    window.select(1);
    // The build set 812 + 640 + 900 = 2352, and select adds LØP 1's 812 + 640 on top.
    QCOMPARE(window.totals.totalPoints, 812 + 640 + 900 + 812 + 640);
    // ... and the next build starts from the stored report again.
    const TotalReport second = window.build();
    QCOMPARE(second, first);
    // The stored report alone, without the repeated selection.
    QCOMPARE(second.totalPointsText, u"2352"_qs);
    QCOMPARE(second.athleteCountText, u"2"_qs);
}

void TestTotalReport::rowsOutsideTheGridAreEmpty()
{
    // A default report has no grid, so every row reads as an empty line.
    const TotalReport never;
    QCOMPARE(never.lastReportRow, 0);
    QVERIFY(never.listing().isEmpty());
    QCOMPARE(never.row(0), ListingLine());
    QCOMPARE(never.row(1), ListingLine());

    EntryWindowDouble window;
    const TotalReport report = window.build();
    // Numbers below 1 and from gridRowCount on fall outside the listing and give an empty line
    // rather than failing.
    QCOMPARE(report.row(-1), ListingLine());
    QCOMPARE(report.row(0), ListingLine());
    QCOMPARE(report.row(report.gridRowCount), ListingLine());
}

QTEST_GUILESS_MAIN(TestTotalReport)
#include "test_totalreport.moc"
