/*
 * Records a printout as a flat list of pieces and reads it back as text, as pages and as page
 * measures. PrintLayout appends one piece per call, in call order, and never reorders or merges
 * pieces. plainText() flattens those pieces into a string, and formFeedPages() cuts that string
 * into pages and lines. pageMetricsProbe() and pageMetrics() are separate helpers for the values
 * measured on the device.
 */
#include "common/printlayout.h"

#include "common/windows1252.h"

void PrintLayout::setFont(const PrintFont &font)
{
    PrintPiece piece;
    piece.kind = PrintPiece::Kind::Font;
    piece.font = font;
    pieces_.append(std::move(piece));
}

void PrintLayout::write(QStringView text)
{
    // An empty write adds no piece at all, so writing "" leaves no empty Text piece in the list.
    if (text.isEmpty())
        return;
    PrintPiece piece;
    piece.kind = PrintPiece::Kind::Text;
    piece.text = text.toString();
    pieces_.append(std::move(piece));
}

void PrintLayout::output()
{
    // Output, LineEnd and FormFeed pieces carry an empty text and the default font, so comparing
    // pieces depends only on their kind.
    pieces_.append({PrintPiece::Kind::Output, {}, {}});
}

void PrintLayout::endLine()
{
    pieces_.append({PrintPiece::Kind::LineEnd, {}, {}});
}

void PrintLayout::formFeed()
{
    pieces_.append({PrintPiece::Kind::FormFeed, {}, {}});
}

void PrintLayout::writeLine(QStringView text)
{
    write(text);
    endLine();
}

QString plainText(const PrintPieces &pieces)
{
    QString text;
    for (const PrintPiece &piece : pieces) {
        switch (piece.kind) {
        case PrintPiece::Kind::Text:
            text += piece.text;
            break;
        case PrintPiece::Kind::LineEnd:
            text += u'\n';
            break;
        case PrintPiece::Kind::FormFeed:
            text += u'\f';
            break;
        case PrintPiece::Kind::Font:
        case PrintPiece::Kind::Output:
            break;
        }
    }
    return text;
}

QList<QStringList> formFeedPages(const PrintPieces &pieces)
{
    QList<QStringList> pages;
    const QStringList pageTexts = plainText(pieces).split(u'\f');
    for (const QString &page : pageTexts) {
        QStringList lines = page.split(u'\n');
        // Only one trailing empty line is dropped. "A\nB\n\fC" gives the pages ["A","B"] and
        // ["C"], and an empty printout gives one page holding one empty line.
        if (lines.size() > 1 && lines.back().isEmpty())
            lines.removeLast();
        pages.append(lines);
    }
    return pages;
}

QString pageMetricsProbe()
{
    QString probe;
    probe.reserve(224);
    // The loop covers 224 codes (32 to 255), which matches the reserve above.
    for (int code = 32; code <= 255; ++code)
        probe += QChar(windows1252::decodeByte(static_cast<unsigned char>(code)));
    return probe;
}

PageMetrics pageMetrics(std::int32_t pageHeight, std::int32_t pageWidth, std::int32_t textHeight,
                        std::int32_t averageCharWidth)
{
    PageMetrics metrics;
    if (pageHeight > 0 && textHeight > 0) {
        // textHeight + 2 cannot overflow: a height that large leaves 0 lines anyway.
        const std::int64_t step = std::int64_t(textHeight) + 2;
        metrics.linesPerPage = static_cast<std::int32_t>(pageHeight / step);
        // With pageHeight 1000 and textHeight 50, the step is 52, 1000 div 52 is 19, and the
        // remainder of 1000 by 50 is 0, so the result stays 19.
        if (pageHeight % textHeight != 0)
            metrics.linesPerPage -= 1;
    }
    if (pageWidth > 0 && averageCharWidth > 0)
        metrics.charactersPerLine = pageWidth / averageCharWidth;
    return metrics;
}
