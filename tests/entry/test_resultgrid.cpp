/*
 * Checks resultgrid::cells, which turns a Result or a ListingLine into one fixed row of ten cells,
 * and resultgrid::headings. For a Result, cell 1 stays empty, and the event number and mark are
 * moved to the last two cells. A listing line's texts fill the cells from the start, and any cell
 * it leaves unset stays empty.
 */
#include "grids/resultgrid.h"

#include "reportfixtures.h"

#include <QTest>

// What the result grids show of the core's results and listing lines: the
// same ten cells the windows always had, built in one place.
class TestResultGrid : public QObject
{
    Q_OBJECT

private slots:
    void cellsOfAResult();
    void cellsOfListingLines_data();
    void cellsOfListingLines();
};

void TestResultGrid::cellsOfAResult()
{
    // The event number, given first in the Result, lands in cell 8 and the mark in cell 9; the
    // points text is shown as stored, capped text included.
    const Result kule{30,          u"Kule(7.26)"_qs,          u"7.26"_qs,    u"Ola"_qs,  u"1950"_qs,
                      u"12.34"_qs, ResultPoints(u">2000"_qs), u"Bislett"_qs, u"08.06"_qs};
    QCOMPARE(resultgrid::cells(kule),
             (resultgrid::Cells{u"Kule(7.26)"_qs, QString(), u"Ola"_qs, u"1950"_qs, u"12.34"_qs,
                                u">2000"_qs, u"Bislett"_qs, u"08.06"_qs, u"30"_qs, u"7.26"_qs}));
    // An empty row of the list shows nothing, not an event number 0.
    QCOMPARE(resultgrid::cells(Result()), resultgrid::Cells());
    // The headings stand over the seven shown columns only.
    const resultgrid::Cells &headings = resultgrid::headings();
    QCOMPARE(headings[0], u" Øvelse"_qs);
    QCOMPARE(headings[5], u" Poeng"_qs);
    // Indices 1, 8 and 9 are the hidden cells, so their headings are empty.
    QVERIFY(headings[1].isEmpty() && headings[8].isEmpty() && headings[9].isEmpty());
}

void TestResultGrid::cellsOfListingLines_data()
{
    QTest::addColumn<ListingLine>("line");
    QTest::addColumn<resultgrid::Cells>("cells");
    using reportfixtures::listingLine;
    // A heading line sets only its first text, so only the first cell is filled.
    QTest::newRow("heading") << listingLine({u"HOPP"_qs}) << resultgrid::Cells{u"HOPP"_qs};
    QTest::newRow("heading, nothing listed")
        << listingLine({u"KAST"_qs, {}, u"Ingen resultater"_qs})
        << resultgrid::Cells{u"KAST"_qs, {}, u"Ingen resultater"_qs};
    QTest::newRow("sum") << listingLine({u"SUM"_qs, {}, {}, {}, {}, u"1350"_qs})
                         << resultgrid::Cells{u"SUM"_qs, {}, {}, {}, {}, u"1350"_qs};
    QTest::newRow("blank") << ListingLine() << resultgrid::Cells();
    // A result line's ninth text lands in cell 8, and cell 9 stays empty, unlike a Result, whose
    // mark fills it.
    QTest::newRow("result, hidden cells kept")
        << listingLine({u"100 m"_qs,
                        {},
                        u"Kari"_qs,
                        u"1955"_qs,
                        u"14.20"_qs,
                        u"825"_qs,
                        u"Oslo"_qs,
                        u"01.06"_qs,
                        u"2"_qs})
        << resultgrid::Cells{u"100 m"_qs, {},         u"Kari"_qs,  u"1955"_qs, u"14.20"_qs,
                             u"825"_qs,   u"Oslo"_qs, u"01.06"_qs, u"2"_qs,    {}};
}

void TestResultGrid::cellsOfListingLines()
{
    QFETCH(ListingLine, line);
    QFETCH(resultgrid::Cells, cells);
    QCOMPARE(resultgrid::cells(line), cells);
}

QTEST_GUILESS_MAIN(TestResultGrid)
#include "test_resultgrid.moc"
