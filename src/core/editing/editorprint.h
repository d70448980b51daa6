#pragma once

// The layout of the editor's printout: the text, or the selected part of it,
// line by line in the font in which it is shown, with a left margin and a
// page number at the top of every page after the first.
//
// The margin box counts in characters of the reference font (the sheet's
// Courier New 12 bold), so that a margin keeps its width on paper whatever
// size the text is shown in: the indent is margin x C / Cref blanks, the
// fraction cut off, where C and Cref are the characters per line of the text
// font and of the reference font on the printer. With 96 and 80, margin 4
// gives 4 blanks and margin 30 gives 36.
//
// The first page holds up to L lines of text, L being the text font's lines
// per page less 3. Every later page opens with an empty line, the number line
// «<46 blanks>- n -» and an empty line, then up to L - 3 lines of text. A line
// wider than the page counts as one line; the device wraps or cuts it.

#include "common/printlayout.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace editorprint {

// Courier New 12 bold: the font the margin is counted in.
PrintFont referenceFont();

// margin x textMetrics' characters per line / referenceMetrics', the fraction
// cut off; 0 when the reference font fits no character on a line.
std::int32_t indentFor(int marginChars, const PageMetrics &textMetrics,
                       const PageMetrics &referenceMetrics);

// The counters while the layout is written.
struct State
{
    std::int32_t linesPerPage = 0; // L: the text font's lines per page - 3
    std::int32_t lineCounter = 0;  // lines counted on the current page
    std::int32_t pageNumber = 1;
};

// Begins a new page: the page number goes up by one; a form feed, output; an
// empty line, the number line and an empty line. The line counter becomes 4,
// the three lines written and the line about to be printed.
void startNumberedPage(State &state, PrintLayout &layout);

// The lines a text area holds: the text split at its line ends ("\r" left
// out); a line end at the very end begins no further line, and an empty text
// has no lines.
QStringList textLines(const QString &text);

// The whole printout of `lines` in `textFont`, whose metrics on the printer
// are `textMetrics`, with the reference font's metrics `referenceMetrics` and
// the editor's margin `marginChars`.
PrintPieces editorLayout(const QStringList &lines, const PrintFont &textFont, int marginChars,
                         const PageMetrics &textMetrics, const PageMetrics &referenceMetrics);

// The PDF written in place of the printout when the system has no printer:
// the editor file's name, without its directory and from its last full stop
// on, with "-TEKST.PDF" (RAPPORT.TXT gives RAPPORT-TEKST.PDF, NOTAT gives
// NOTAT-TEKST.PDF); MEMO-TEKST.PDF for a name that leaves nothing. The
// suffix keeps it apart from the report's RAPPORT.PDF and the statutes'
// STATUTTER.PDF even where capital and small letters are the same file
// (a USB stick, a Windows share).
QString pdfFileName(const QString &editorFileName);

} // namespace editorprint
