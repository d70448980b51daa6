#pragma once

// The text-printing device: a text document on a printer, written line by
// line as a text file is, over QPainter on any paged device (a QPrinter for
// the default printer, a QPdfWriter for files and tests).
//
// What the program relies on:
// - write() puts text into a buffer; output() draws the buffer at the current
//   position in the font of that moment, and moves the position to its end.
//   A font change affects only text output after it. Each piece is drawn with
//   its top at the line's top; underline runs under the blanks too.
// - endLine() outputs the buffer and moves the position to the left margin of
//   the next line, lower by the text height of the line's tallest piece plus 2
//   device units; a line on which nothing was drawn moves down by the current
//   font's height alone. When the next line would begin lower than two line
//   heights (the step just taken) above the bottom of the page, a new page
//   begins by itself.
// - A form feed (code 12) in the written text begins a new page when it is
//   output; the position goes to the top left of the new page. A tab moves to
//   the next stop, every eight average character widths of the current font;
//   "\n" ends the line and "\r" is ignored, as in a text file.
// - Page height and width, text extents and the average character width are
//   in device units; textExtent's height is the font's height.
//
//     QPdfWriter pdf(&file);
//     QPainter painter(&pdf);
//     ui::TextPrinter printer(painter, pdf);
//     ui::play(printer, statutesprint::statutesLayout(lines, printer.pageMetrics(font)));

#include "common/printlayout.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringView>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace ui {

// One run of text as the device drew it, for tests and diagnostics.
struct DrawnText
{
    int page = 1; // 1-based
    int x = 0;    // top-left of the run, device units from the printable area's corner
    int y = 0;
    QString text; // tabs expanded to their stops are drawn as separate runs
    PrintFont font;
};

class TextPrinter
{
public:
    // Writes on `device`, which `painter` is painting on (active).
    TextPrinter(QPainter &painter, QPagedPaintDevice &device);
    // Writes on any device of `pageSize`; `newPage` begins the next page and
    // tells whether it could (a test renders into images this way).
    TextPrinter(QPainter &painter, QSize pageSize, std::function<bool()> newPage);
    TextPrinter(const TextPrinter &) = delete;
    TextPrinter &operator=(const TextPrinter &) = delete;

    void setFont(const PrintFont &font);
    const PrintFont &font() const { return font_; }

    void write(QStringView text);
    void output();
    void endLine();

    int pageHeight() const { return pageSize_.height(); }
    int pageWidth() const { return pageSize_.width(); }
    QSize textExtent(const QString &text) const;
    int averageCharWidth() const;
    // Lines per page and characters per line for the current font.
    PageMetrics pageMetrics() const;
    // The same for `font`, without changing the current font.
    PageMetrics pageMetrics(const PrintFont &font) const;

    int pageNumber() const { return page_; }
    // The position where the next text is drawn.
    int x() const { return x_; }
    int y() const { return y_; }
    // False once the device could not begin a page.
    bool ok() const { return ok_; }

    // Called for every run drawn.
    std::function<void(const DrawnText &)> onDraw;

private:
    void drawRun(const QString &text);
    void newLine();
    void beginPage();

    QPainter &painter_;
    QSize pageSize_;
    std::function<bool()> newPage_;
    PrintFont font_;
    QFont qfont_;
    QString buffer_;
    int x_ = 0;
    int y_ = 0;
    int page_ = 1;
    int lineHeight_ = 0; // height of the tallest piece drawn on this line; 0: none
    bool ok_ = true;
};

// The QFont for a printout's font on `device`: the family as named, so Arial
// and Courier New resolve to their metric-compatible faces.
QFont toQFont(const PrintFont &font);

// Writes the pieces through the device, in order.
void play(TextPrinter &printer, const PrintPieces &pieces);

} // namespace ui
