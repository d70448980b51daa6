#pragma once

// The results of one group as the result entry window lists them: at most
// four, in rows 1..4. The list keeps only the results; the window's grid
// shows them and never owns them.

#include "report/result.h"

#include <array>

struct ResultList
{
    static constexpr int kRowCount = 4;

    std::array<Result, kRowCount> rows;

    // Row 1..4; any other number is a programming error (std::out_of_range).
    Result &row(int number);
    const Result &row(int number) const;

    // The lowest empty row, 1 when all four are filled.
    int firstFreeRow() const;

    // Descending counted points, stable: three passes in which each of rows
    // 2, 3, 4 changes places with the row above when it counts more. Rows
    // with equal points, and empty rows and rows counting 0 below every row
    // with more, keep their order.
    void sortByPoints();

    void clear();

    bool operator==(const ResultList &) const = default;
};
