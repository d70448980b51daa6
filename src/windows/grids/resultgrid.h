#pragma once

// The result grids of the entry window and the total report show a result in
// ten columns; this is the one place that knows which. The core holds typed
// results and listing lines; the grids only show them.
//
//   0 the event with its mark   5 the points as written
//   1 a narrow empty column     6 the place
//   2 the athlete               7 the date
//   3 the birth year            8 the event number (hidden)
//   4 the result                9 the mark as typed (hidden)

#include "report/result.h"
#include "reporting/totalreport.h"

#include <QString>

#include <array>

namespace resultgrid {

inline constexpr int kColumnCount = 10;

using Cells = std::array<QString, kColumnCount>;

// The heading row: " Øvelse", " Utøver", " F.å", " Resultat", " Poeng",
// " Sted", " Dato", none over the empty and the two hidden columns.
const Cells &headings();

// A result's cells; all empty for no result at all.
Cells cells(const Result &result);

// A listing line's cells: a result's as above, a heading's title and
// «Ingen resultater», «SUM» and the sum, nothing for a blank line.
Cells cells(const ListingLine &line);

} // namespace resultgrid
