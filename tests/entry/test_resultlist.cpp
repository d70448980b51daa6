/*
 * Checks how result rows are kept. `ResultPoints` reads a written points text into a count and an
 * over-cap flag while keeping the text as written. `ResultList::sortByPoints` reorders the rows,
 * and `firstFreeRow` picks the row for a new result. The helpers build a list from "label:points"
 * texts, filling the rows in order, and read back each row's event label so that whole orderings
 * can be compared. Each sort and free-row case is a data row feeding one shared test body.
 */
#include "report/resultlist.h"

#include <QTest>

namespace {

// A list from "label:points" texts, one per row; "" for an empty row.
ResultList listOf(const QStringList &rows)
{
    ResultList list;
    // Rows past the end of `rows` come back from `value` as empty texts and are skipped, so a
    // short list leaves its later rows empty.
    for (int r = 1; r <= ResultList::kRowCount; ++r) {
        const QString rowText = rows.value(r - 1);
        if (rowText.isEmpty())
            continue;
        // Everything after the first colon is the points text, so "c:" gives a row with an event
        // but empty points.
        const qsizetype colon = rowText.indexOf(u':');
        Result &row = list.row(r);
        row.event = rowText.left(colon);
        row.points = ResultPoints(rowText.mid(colon + 1));
        row.athlete = u"athlete "_qs + rowText.left(colon);
    }
    return list;
}

QStringList labelsOf(const ResultList &list)
{
    QStringList labels;
    // Empty rows give an empty label, so the comparison checks the position of every row, gaps
    // included.
    for (int r = 1; r <= ResultList::kRowCount; ++r)
        labels.append(list.row(r).event);
    return labels;
}

} // namespace

class TestResultList : public QObject
{
    Q_OBJECT

private slots:
    void pointsCount_data();
    void pointsCount();
    void sortByPoints_data();
    void sortByPoints();
    void sortMovesWholeRows();
    void firstFreeRow_data();
    void firstFreeRow();
};

void TestResultList::pointsCount_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("counts");
    QTest::addColumn<bool>("overCap");
    QTest::newRow("plain") << "827" << 827 << false;
    QTest::newRow("empty") << "" << 0 << false;
    // A leading ">" marks a capped value: it counts 0 but sets `overCap`, even after blanks.
    QTest::newRow("cap shown") << ">2000" << 0 << true;
    QTest::newRow("cap stored") << ">200" << 0 << true;
    QTest::newRow("cap listed") << " >2000" << 0 << true;
    QTest::newRow("leading blanks") << "  512" << 512 << false;
    // Only the leading digits count: "12x" gives 12.
    QTest::newRow("digits then text") << "12x" << 12 << false;
}

void TestResultList::pointsCount()
{
    QFETCH(QString, written);
    QFETCH(int, counts);
    QFETCH(bool, overCap);
    const ResultPoints points(written);
    QCOMPARE(points.counts(), counts);
    QCOMPARE(points.overCap(), overCap);
    // The form written stays, for the files and listings that show it.
    QCOMPARE(points.text(), written);
    QCOMPARE(points.isEmpty(), written.isEmpty());
}

void TestResultList::sortByPoints_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("noted 500, 300, 400") << QStringList{u"a:500"_qs, u"b:300"_qs, u"c:400"_qs, {}}
                                         << QStringList{u"a"_qs, u"c"_qs, u"b"_qs, {}};
    QTest::newRow("reversed") << QStringList{u"a:1"_qs, u"b:2"_qs, u"c:3"_qs, u"d:4"_qs}
                              << QStringList{u"d"_qs, u"c"_qs, u"b"_qs, u"a"_qs};
    // Equal points keep their order. With 500 before 300, b and d come first, then a and c, each
    // pair as given.
    QTest::newRow("equal points keep their order")
        << QStringList{u"a:300"_qs, u"b:500"_qs, u"c:300"_qs, u"d:500"_qs}
        << QStringList{u"b"_qs, u"d"_qs, u"a"_qs, u"c"_qs};
    QTest::newRow("new result in row 1 of a gap") << QStringList{u"new:450"_qs, {}, {}, u"d:600"_qs}
                                                  << QStringList{u"d"_qs, u"new"_qs, {}, {}};
    // Order is points descending (700, 1), then the capped row, then the row with no points.
    QTest::newRow("cap sorts below every row with points")
        << QStringList{u"cap:>2000"_qs, u"b:1"_qs, u"c:"_qs, u"d:700"_qs}
        << QStringList{u"d"_qs, u"b"_qs, u"cap"_qs, u"c"_qs};
    // Rows without positive points do not pass each other or the empty row: z at 0 stays ahead of
    // the gap and e.
    QTest::newRow("zero points and empty rows keep their order")
        << QStringList{u"z:0"_qs, {}, u"e:"_qs, u"p:5"_qs}
        << QStringList{u"p"_qs, u"z"_qs, {}, u"e"_qs};
    QTest::newRow("0-point result in the empty row 4 stays")
        << QStringList{u"a:900"_qs, {}, {}, u"n:0"_qs} << QStringList{u"a"_qs, {}, {}, u"n"_qs};
    QTest::newRow("empty list") << QStringList{{}, {}, {}, {}} << QStringList{{}, {}, {}, {}};
}

void TestResultList::sortByPoints()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    ResultList list = listOf(before);
    list.sortByPoints();
    QCOMPARE(labelsOf(list), after);
}

void TestResultList::sortMovesWholeRows()
{
    ResultList list = listOf({u"a:100"_qs, u"b:200"_qs});
    // Every field of row 2 is set to a distinct value, with 200 points against row 1's 100, so the
    // sort must carry whole rows.
    list.row(2) = {
        7,        u"b0"_qs, u"b9"_qs, u"b2"_qs, u"b3"_qs, u"b4"_qs, ResultPoints(u"200"_qs),
        u"b6"_qs, u"b7"_qs};
    const Result moved = list.row(2);
    const Result stayed = list.row(1);
    list.sortByPoints();
    QCOMPARE(list.row(1), moved);
    QCOMPARE(list.row(2), stayed);
}

void TestResultList::firstFreeRow_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("free");
    QTest::newRow("empty") << QStringList{} << 1;
    QTest::newRow("three filled") << QStringList{u"a:3"_qs, u"b:2"_qs, u"c:1"_qs} << 4;
    QTest::newRow("gap") << QStringList{u"a:3"_qs, {}, u"c:1"_qs} << 2;
    // With every row filled the free row is 1.
    QTest::newRow("full") << QStringList{u"a:4"_qs, u"b:3"_qs, u"c:2"_qs, u"d:1"_qs} << 1;
}

void TestResultList::firstFreeRow()
{
    QFETCH(QStringList, rows);
    QFETCH(int, free);
    QCOMPARE(listOf(rows).firstFreeRow(), free);
}

QTEST_GUILESS_MAIN(TestResultList)
#include "test_resultlist.moc"
