#include "reporting/checklisting.h"

#include "report/groupresultfile.h"

#include <QTest>

using namespace reportcheck;

namespace {

Result row(int event, const QString &athlete, const QString &points)
{
    ResultRecord record;
    record.eventNumber = event;
    record.athlete = athlete;
    record.birthYear = u"1960"_qs;
    record.resultText = u"10.00"_qs;
    record.pointsText = points;
    return resultFromRecord(record);
}

// The stored rows and the total report the entry window builds from them:
// rows 1..4 of each group in its result list, every row in the totals.
struct Built
{
    GroupRows groups;
    TotalReport report;
};

Built build(const GroupRows &groups)
{
    std::array<ResultList, kGroupCount> lists;
    ReportTotals totals;
    for (int g = 1; g <= kGroupCount; ++g) {
        const QList<Result> &rows = groups[std::size_t(g - 1)];
        for (qsizetype i = 0; i < rows.size(); ++i) {
            totals.addResult(g, rows[i].points.counts());
            if (i < ResultList::kRowCount)
                lists[std::size_t(g - 1)].row(int(i + 1)) = rows[i];
        }
    }
    return {groups, composeTotalReport(lists, totals)};
}

// LØP 1: 812, no points, 700. HOPP: 0 points only. VALGFRIE: five results
// (a damaged file), 100 to 500 points.
//
// Listing: 1 «LØP 1», 2 and 3 its rows 1 and 3, 4 SUM; 6 «LØP 2»; 8 «HOPP»
// (no results shown); 10 «KAST»; 12 «VALGFRIE», 13..16 its rows 1..4, 17 SUM.
Built example()
{
    GroupRows groups;
    groups[0] = {row(2, u"Ola"_qs, u"812"_qs), row(1, u"Kari"_qs, QString()),
                 row(3, u"Per"_qs, u"700"_qs)};
    groups[2] = {row(26, u"Eva"_qs, u"0"_qs)};
    for (int i = 1; i <= 5; ++i)
        groups[4].append(row(30 + i - 1, u"Utøver %1"_qs.arg(i), QString::number(i * 100)));
    return build(groups);
}

} // namespace

class TestCheckListing : public QObject
{
    Q_OBJECT

private slots:
    void listingRows_data();
    void listingRows();
    void itemsAndMarks();
    void cleanReport();
};

void TestCheckListing::listingRows_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("listingRow");
    QTest::newRow("first result") << 1 << 1 << 2;
    QTest::newRow("no points: not listed, its heading") << 1 << 2 << 1;
    QTest::newRow("after a row left out") << 1 << 3 << 3;
    QTest::newRow("group without results") << 2 << 1 << 6;
    QTest::newRow("group whose sum is 0") << 3 << 1 << 8;
    QTest::newRow("VALGFRIE row 4") << 5 << 4 << 16;
    QTest::newRow("past the fourth") << 5 << 5 << 12;
    QTest::newRow("no such group") << 6 << 1 << 0;
}

void TestCheckListing::listingRows()
{
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(int, listingRow);
    const Built built = example();
    QCOMPARE(built.report.lastReportRow, 17);
    const QList<Result> rows = built.groups[std::size_t(std::clamp(group, 1, 5) - 1)];
    QCOMPARE(listingRowOf(built.report, rows, group, row), listingRow);
}

void TestCheckListing::itemsAndMarks()
{
    const Built built = example();
    // «4. div» counts 2 a group: 812 and 700 in LØP 1, 500 and 400 in VALGFRIE.
    const ReportCheck check = checkReport(built.groups, u"4. div  Menn"_qs, Gender::Men);
    const CheckListing listing = checkListing(check, built.groups, built.report);

    QCOMPARE(listing.countedText, u"2412"_qs);
    QCOMPARE(listing.summary, u"4 funn"_qs);
    QCOMPARE(listing.items.size(), 4);
    // LØP 1 row 2 without points (not listed: its heading), LØP 1 over-count
    // (its heading), HOPP's 0 points (a group the listing shows empty),
    // VALGFRIE over-count.
    QList<int> rows;
    for (const CheckListing::Item &item : listing.items)
        rows.append(item.listingRow);
    QCOMPARE(rows, (QList<int>{1, 1, 8, 12}));
    QVERIFY(listing.items[0].text.startsWith(u"LØP 1 rad 2: Kari (1960) i 60 m"_qs));
    QCOMPARE(listing.items[1].text, check.findings[1].message);
    QVERIFY(listing.items[1].text.startsWith(u"LØP 1 har 3 resultater"_qs));
    QVERIFY(listing.items[2].text.startsWith(u"HOPP rad 1: Eva"_qs));
    QVERIFY(listing.items[3].text.startsWith(u"VALGFRIE har 5 resultater"_qs));

    // The rows themselves; a row the listing leaves out marks its heading.
    QCOMPARE(listing.findingRows, (QList<int>{1, 8}));
    // Not counted: VALGFRIE's 100, 200, 300 (rows 13..15; 4 and 5 stand at 16
    // and past the listing). LØP 1's row 2 is not listed.
    QCOMPARE(listing.uncountedRows, (QList<int>{13, 14, 15}));
}

void TestCheckListing::cleanReport()
{
    GroupRows groups;
    groups[0] = {row(2, u"Ola"_qs, u"812"_qs)};
    const Built built = build(groups);
    const CheckListing listing = checkListing(
        checkReport(built.groups, u"1. div"_qs, Gender::Women), built.groups, built.report);
    QCOMPARE(listing.countedText, u"812"_qs);
    QCOMPARE(listing.summary, u"Ingen funn"_qs);
    QVERIFY(listing.items.isEmpty());
    QVERIFY(listing.findingRows.isEmpty());
    QVERIFY(listing.uncountedRows.isEmpty());
}

QTEST_GUILESS_MAIN(TestCheckListing)
#include "test_checklisting.moc"
