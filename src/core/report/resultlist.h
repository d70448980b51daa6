#pragma once

// The rows the result entry window lists: a group holds at most four results,
// each a ResultRow of ten text cells. The list keeps only the rows; the
// window's grid shows them and never owns them.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// One noted result as the program holds and shows it.
struct ResultRow
{
    // Cell numbers, which are also the columns of the result grids.
    enum Cell {
        EventLabel = 0, // event name followed by the mark, «Kule(7.26)»
        Spacer = 1,     // always empty
        Athlete = 2,
        BirthYear = 3,
        Result = 4,
        Points = 5,
        Place = 6,
        Date = 7,
        EventNumber = 8, // decimal, hidden column
        Mark = 9,        // as shown in the entry field, hidden column
    };
    static constexpr int kCellCount = 10;

    std::array<QString, kCellCount> cells;

    // A row without an event label counts as empty.
    bool isEmpty() const { return cells[EventLabel].isEmpty(); }
    QString &operator[](Cell cell) { return cells[cell]; }
    const QString &operator[](Cell cell) const { return cells[cell]; }

    bool operator==(const ResultRow &) const = default;
};

// The headings of the result grids, the entry window's list and the total
// report, by cell: " Øvelse", " Utøver", " F.å", " Resultat", " Poeng",
// " Sted", " Dato", none for the spacer and the two hidden cells.
const std::array<QString, ResultRow::kCellCount> &resultListHeadings();

// Rows 1..4 of the active group (row 0 of the grid holds the headings).
struct ResultList
{
    static constexpr int kRowCount = 4;

    std::array<ResultRow, kRowCount> rows;

    // Row 1..4; any other number is a programming error (std::out_of_range).
    ResultRow &row(int number);
    const ResultRow &row(int number) const;

    // The lowest empty row, 1 when all four are filled.
    int firstFreeRow() const;

    // Descending points, stable: three passes in which each of rows 2, 3, 4
    // changes places, all ten cells, with the row above when it has more
    // points. Rows with equal points, and empty rows and rows of 0 points
    // below every row with more, keep their order.
    void sortByPoints();

    void clear();

    bool operator==(const ResultList &) const = default;
};

// The points a row counts: cell 5 read by readListedPoints (points.h), so an
// empty cell and the capped «>200» or « >2000» count 0.
std::int32_t rowPoints(const ResultRow &row);

// The event label of cell 0: the event text followed, when `mark` is not
// empty, by `mark` as it stands if it contains "(", else by "(" + mark + ")".
QString eventLabel(QStringView eventText, QStringView mark);
