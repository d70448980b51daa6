#pragma once

// The printed report: the report as RAPPORT.TXT holds it, set on the printer
// in bold Arial and Courier New, with the listing's size chosen so that its
// widest line fits across the page and the last result of each group
// underlined. It prints what the total report view holds; page breaks are the
// device's own, the layout counts no lines.
//
//     const auto pieces = reportprint::reportLayout(header, report,
//         [&](const PrintFont &font) { return printer.pageMetrics(font).charactersPerLine; });
//     ui::play(printer, pieces);
//
// The blanks in front of a text are output before the font changes, so they
// keep the font that was current before it (an underlined result line has
// its eight leading blanks plain).

#include "common/printlayout.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"

#include <functional>

namespace reportprint {

// The fonts of the printout, all bold.
PrintFont titleFont();           // Arial 12: the title line
PrintFont headerFont();          // Courier New 12: the header lines and the totals
PrintFont groupFont();           // Arial 10: a group's title
PrintFont closingFont();         // Courier New 10: declaration, date and signature
PrintFont listingFont(int size); // Courier New `size`: the listing

// Characters per line on the printer for a font.
using CharactersPerLine = std::function<int(const PrintFont &)>;

// W: the length of the widest listing line, the eight-blank indent included.
int widestListingLine(const ColumnWidths &widths);

// The listing size S for a widest line of `widest` characters: 10 when the
// line fits at 11 or at 10 points, else the largest size below 10 at which it
// fits (never below 1 point, where the search gives up). `font` is the font
// the search leaves on the printer: Courier New 11 when the line fits at 11
// (although S is then 10), else Courier New S.
struct ListingSize
{
    int size = 10;
    PrintFont font;
};
ListingSize chooseListingSize(int widest, const CharactersPerLine &charactersPerLine);

// The smallest listing size tried.
inline constexpr int kSmallestListingSize = 1;

// The whole printout of `report` with the header data `header`.
PrintPieces reportLayout(const ReportHeader &header, const TotalReport &report,
                         const CharactersPerLine &charactersPerLine);

} // namespace reportprint
