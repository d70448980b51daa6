#pragma once

// The layout of the printed statutes: the title, then the text from its
// third line on, page by page against a budget of lines, with a page number
// at the top of every page after the first.
//
// The statutes are printed in Arial 12 (the title in 14 bold). The page
// metrics are those of Arial 12 on the printer: the budget is its lines per
// page less 4, the indentation its characters per line div 12 (an 8-bit
// count), and the page numbers stand after eight times that many blanks
// (modulo 256). With 96 characters per line every text line begins with 8
// blanks and a page number line reads «<64 blanks>- 2 -».
//
// Line 0 of the text is never printed and line 1 is the title. A line that
// holds "KONK" (the heading of the competition rules) always begins a new
// page; so does a line that finds the budget used up; at most one new page is
// begun per line.

#include "common/printlayout.h"

#include <QStringList>

#include <cstdint>

namespace statutesprint {

// The body font of the statutes and the font of their title.
PrintFont bodyFont();
PrintFont titleFont();

// The statutes print's counters while the layout is written.
struct State
{
    std::int32_t budget = 0;      // lines per page - 4
    std::uint8_t indentation = 0; // characters per line div 12
    std::int32_t lineCounter = 2; // lines of text on the current page, as counted
    std::int32_t pageNumber = 1;
};

// The counters at the start of a print with the metrics of the body font.
State startState(const PageMetrics &bodyMetrics);

// Begins a new page: the page number goes up by one; a form feed, output, and
// a line end (so the page opens with an empty line); the number line
// «- n -» after indentation x 8 blanks; two empty lines. The line counter
// becomes 5.
void startNumberedPage(State &state, PrintLayout &layout);

// The whole printout of `lines` (the statutes text split at its line breaks)
// for a printer whose body-font metrics are `bodyMetrics`.
PrintPieces statutesLayout(const QStringList &lines, const PageMetrics &bodyMetrics);

} // namespace statutesprint
