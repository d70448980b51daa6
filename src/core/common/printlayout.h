#pragma once

// A printout as data: the list of pieces that a print operation writes to the
// text-printing device (platform/textprinter.h), so that which text goes in
// which font, and where a line or a page ends, can be checked without a
// printer.
//
// The device behaves like a text file on the printer: written text waits in a
// buffer and is drawn, in the font of that moment, when it is output or its
// line ends. So blanks written and output before a font change stay in the old
// font, while blanks written without output take the font of what follows:
//
//     PrintLayout layout;
//     layout.setFont({u"Arial"_qs, 12});
//     layout.write(u"        "_qs);
//     layout.output();                          // the blanks in 12 points
//     layout.setFont({u"Arial"_qs, 14, true});
//     layout.write(u"  STATUTTER FOR VETERANSERIENE"_qs);
//     layout.endLine();                         // the title in 14 points bold
//
// Page metrics are measured on the device for its current font; pageMetrics()
// below is the arithmetic over the measured values.

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

struct PrintFont
{
    QString family;
    int pointSize = 12;
    bool bold = false;
    bool underline = false;

    friend bool operator==(const PrintFont &, const PrintFont &) = default;
};

struct PrintPiece
{
    enum class Kind {
        Font,     // the font from now on; text already written but not output takes it too
        Text,     // text written to the buffer
        Output,   // the buffer drawn at the current position in the current font
        LineEnd,  // the buffer output, then the position moved to the next line
        FormFeed, // a form feed (code 12) written: at its output a new page begins
    };

    Kind kind = Kind::Text;
    QString text;   // Text only
    PrintFont font; // Font only

    friend bool operator==(const PrintPiece &, const PrintPiece &) = default;
};

using PrintPieces = QList<PrintPiece>;

// Collects the pieces of a printout in the order they are written.
class PrintLayout
{
public:
    void setFont(const PrintFont &font);
    void write(QStringView text);
    void output();
    void endLine();
    void formFeed();

    // write(text) and endLine().
    void writeLine(QStringView text);

    const PrintPieces &pieces() const { return pieces_; }
    PrintPieces takePieces() { return std::move(pieces_); }

private:
    PrintPieces pieces_;
};

// The pieces' text as a text file would hold it: a line end is "\n", a form
// feed "\f"; fonts and outputs leave no trace.
QString plainText(const PrintPieces &pieces);

// The text lines of each page that the form feeds begin: the plain text split
// at "\f" and each page's text at "\n"; an empty text after a page's last line
// end is no line. The device's own page breaks are not known here.
QList<QStringList> formFeedPages(const PrintPieces &pieces);

// Lines per page and characters per line for one font on one page, in whole
// lines and characters of that font.
struct PageMetrics
{
    std::int32_t linesPerPage = 0;
    std::int32_t charactersPerLine = 0;

    friend bool operator==(const PageMetrics &, const PageMetrics &) = default;
};

// The probe whose extent gives the text height: the 224 characters with the
// codes 32 to 255 of the Windows code page, in order.
QString pageMetricsProbe();

// From the page size and the font's measures, all in device units:
//     lines per page      = pageHeight div (textHeight + 2),
//                           less 1 when pageHeight mod textHeight is not 0
//     characters per line = pageWidth div averageCharWidth
// The remainder is taken of textHeight, not of the line step textHeight + 2:
// 6000 and 100 give 58 lines (6000 div 102, remainder 0), 6000 and 99 give
// 59 - 1 = 58. A height or width of 0 or less gives 0 for its part.
PageMetrics pageMetrics(std::int32_t pageHeight, std::int32_t pageWidth, std::int32_t textHeight,
                        std::int32_t averageCharWidth);
