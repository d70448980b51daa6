/*
 * Draws a stream of text onto a paged device at a moving position. write() only buffers text;
 * output() splits the buffer at form feed, newline, tab and carriage return, and draws each plain
 * run with drawRun. newLine() and beginPage() move the position and may start a page. Once
 * newPage_ fails, nothing more is painted, but positions, page numbers and onDraw calls continue,
 * so layouts stay consistent. play() replays a list of PrintPieces through these calls.
 */
#include "platform/textprinter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr int kLineGap = 2;      // device units between the lines of text
constexpr int kTabStopChars = 8; // average character widths between tab stops

} // namespace

QFont toQFont(const PrintFont &font)
{
    QFont qfont(font.family);
    // Point sizes below 1 become 1.
    qfont.setPointSize(std::max(1, font.pointSize));
    qfont.setBold(font.bold);
    // Underline is drawn by the device itself, so that blanks get it too.
    qfont.setUnderline(false);
    qfont.setKerning(false);
    return qfont;
}

// The lambda holds the device by reference, so the device must outlive the printer.
TextPrinter::TextPrinter(QPainter &painter, QPagedPaintDevice &device)
    : TextPrinter(painter, QSize(device.width(), device.height()),
                  [&device] { return device.newPage(); })
{}

TextPrinter::TextPrinter(QPainter &painter, QSize pageSize, std::function<bool()> newPage)
    : painter_(painter), pageSize_(pageSize), newPage_(std::move(newPage))
{
    setFont({u"Arial"_qs, 10, false, false});
}

void TextPrinter::setFont(const PrintFont &font)
{
    font_ = font;
    qfont_ = toQFont(font);
}

void TextPrinter::write(QStringView text)
{
    buffer_.append(text);
}

void TextPrinter::output()
{
    QString run;
    // The buffer is taken and emptied first. run collects characters up to the next control
    // character.
    const QString text = std::exchange(buffer_, QString());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\f':
            drawRun(std::exchange(run, QString()));
            beginPage();
            break;
        case u'\n':
            drawRun(std::exchange(run, QString()));
            newLine();
            break;
        case u'\r':
            break;
        case u'\t': {
            drawRun(std::exchange(run, QString()));
            const int stop = std::max(1, averageCharWidth() * kTabStopChars);
            // Moves to the next multiple of the stop. For example, an average width of 20 gives a
            // stop of 160: x_ 170 goes to 320, and x_ 160, already on a stop, also goes to 320.
            x_ = (x_ / stop + 1) * stop;
            break;
        }
        default:
            run += c;
        }
    }
    // The last run is drawn without a line break, so the position stays at its end.
    drawRun(run);
}

void TextPrinter::endLine()
{
    output();
    newLine();
}

QSize TextPrinter::textExtent(const QString &text) const
{
    const QFontMetrics metrics(qfont_, painter_.device());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

int TextPrinter::averageCharWidth() const
{
    return QFontMetrics(qfont_, painter_.device()).averageCharWidth();
}

PageMetrics TextPrinter::pageMetrics() const
{
    const QSize probe = textExtent(pageMetricsProbe());
    // Measures with the current font, so the result changes after each setFont.
    return ::pageMetrics(pageHeight(), pageWidth(), probe.height(), averageCharWidth());
}

PageMetrics TextPrinter::pageMetrics(const PrintFont &font) const
{
    const QFontMetrics metrics(toQFont(font), painter_.device());
    return ::pageMetrics(pageHeight(), pageWidth(), metrics.height(), metrics.averageCharWidth());
}

void TextPrinter::drawRun(const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(qfont_, painter_.device());
    const int width = metrics.horizontalAdvance(text);
    // When ok_ is false, nothing is painted but the position still advances and onDraw still
    // fires.
    if (ok_) {
        painter_.setFont(qfont_);
        painter_.setPen(Qt::black);
        // drawText takes the baseline, so adding the ascent puts the run's top at y_.
        painter_.drawText(QPoint(x_, y_ + metrics.ascent()), text);
        if (font_.underline) {
            const int thickness = std::max(1, metrics.lineWidth());
            // The underline is a filled rectangle as wide as the run, so blanks are underlined
            // too.
            const int top = y_ + metrics.ascent() + metrics.underlinePos();
            painter_.fillRect(QRect(x_, top, width, thickness), Qt::black);
        }
    }
    if (onDraw)
        onDraw({page_, x_, y_, text, font_});
    x_ += width;
    lineHeight_ = std::max(lineHeight_, metrics.height());
}

void TextPrinter::newLine()
{
    // For example, a tallest run of 50 gives a step of 52. A line with nothing drawn steps by the
    // font height alone.
    const int step =
        lineHeight_ > 0 ? lineHeight_ + kLineGap : QFontMetrics(qfont_, painter_.device()).height();
    x_ = 0;
    y_ += step;
    lineHeight_ = 0;
    // For example, page height 1000 and step 52: y_ 900 exceeds 896, so a page begins.
    if (y_ > pageHeight() - 2 * step)
        beginPage();
}

void TextPrinter::beginPage()
{
    // Once a page has failed, newPage_ is not called again.
    if (ok_ && !newPage_())
        ok_ = false;
    // The page count advances even after a failure, so pageNumber() matches the layout.
    ++page_;
    x_ = 0;
    y_ = 0;
    lineHeight_ = 0;
}

void play(TextPrinter &printer, const PrintPieces &pieces)
{
    for (const PrintPiece &piece : pieces) {
        switch (piece.kind) {
        case PrintPiece::Kind::Font:
            printer.setFont(piece.font);
            break;
        case PrintPiece::Kind::Text:
            printer.write(piece.text);
            break;
        case PrintPiece::Kind::Output:
            printer.output();
            break;
        case PrintPiece::Kind::LineEnd:
            printer.endLine();
            break;
        case PrintPiece::Kind::FormFeed:
            printer.write(u"\f");
            break;
        }
    }
    // Draws any text still buffered after the last piece.
    printer.output();
}

} // namespace ui
