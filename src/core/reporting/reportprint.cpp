/*
 * Lays out the printed report as print pieces. ReportWriter writes the title and header, measures
 * the listing columns, and lets chooseListingSize pick the listing font. It then writes the
 * listing row by row, followed by the totals, the declaration and the places for date and
 * signature. All text goes through one PrintLayout whose current font changes between writes, so
 * the order of setFont, write and output decides which font each run of text carries.
 */
#include "reporting/reportprint.h"

#include "common/textutil.h"

namespace reportprint {

namespace {

const QString kArial = u"Arial"_qs;
const QString kCourierNew = u"Courier New"_qs;

constexpr int kIndent = 8;
constexpr int kGroupIndent = 12;

using reporttext::kGap;
using reporttext::padLeft;
using reporttext::padRight;

PrintFont underlined(PrintFont font)
{
    font.underline = true;
    return font;
}

// A run of blanks, output so that it keeps the font current now.
void blanks(PrintLayout &layout, int n)
{
    layout.write(QString(n, u' '));
    layout.output();
}

class ReportWriter
{
public:
    ReportWriter(const ReportHeader &header, const TotalReport &report,
                 const CharactersPerLine &charactersPerLine)
        : header_(header), report_(report), charactersPerLine_(charactersPerLine)
    {}

    PrintPieces write()
    {
        writeTitleAndHeader();
        widths_ = columnWidths(report_.listing());
        const ListingSize size = chooseListingSize(widestListingLine(widths_), charactersPerLine_);
        // The search sets 11 points first and then each smaller size it
        // measures; only the last one matters for what is drawn.
        layout_.setFont(listingFont(11));
        if (size.font != listingFont(11))
            layout_.setFont(size.font);
        // listing_ is the font the rows are drawn in. It is at 10 points when the line fits at 11,
        // even though the layout's current font then stays Courier New 11 until the first heading
        // sets the group font.
        listing_ = listingFont(size.size);
        layout_.endLine();
        writeListing();
        writeClosing();
        return layout_.takePieces();
    }

private:
    void writeTitleAndHeader()
    {
        layout_.setFont(titleFont());
        layout_.endLine();
        blanks(layout_, kIndent);
        layout_.writeLine(reporttext::titleLine(header_));
        layout_.endLine();
        layout_.setFont(headerFont());
        for (const QString &line : reporttext::headerLines(header_)) {
            blanks(layout_, kIndent);
            layout_.writeLine(line);
        }
    }

    // Column 0 is in the group font and column 2 in the listing font on the same line. The
    // output() between them fixes the first run in the group font before the font changes.
    void writeGroupHeading(const ListingLine &row)
    {
        const std::array<QString, 8> columns = row.columns();
        layout_.setFont(groupFont());
        blanks(layout_, kGroupIndent);
        layout_.write(padRight(columns[0], widths_[0] + kGap));
        layout_.output();
        layout_.setFont(listing_);
        layout_.writeLine(columns[2]);
    }

    void writeSum(const ListingLine &row)
    {
        blanks(layout_, kIndent);
        // The label spans the widths of columns 0 and 2 to 4 with their four gaps, the same room a
        // result line takes before its points. The SUM figure therefore stands under the results'
        // points.
        layout_.writeLine(
            padRight(kSumText, widths_[0] + widths_[2] + widths_[3] + widths_[4] + 4 * kGap) +
            padLeft(row.columns()[kPointsColumn], widths_[kPointsColumn]));
    }

    void writeResult(const ListingLine &row, bool lastOfGroup)
    {
        blanks(layout_, kIndent);
        if (lastOfGroup)
            layout_.setFont(underlined(listing_));
        const ColumnWidths &m = widths_;
        const Result &r = row.result;
        const QString line = padRight(r.event, m[0] + kGap) + padRight(r.athlete, m[2] + kGap) +
                             padRight(r.birthYear, m[3] + kGap) + padLeft(r.result, m[4]) +
                             QString(kGap, u' ') + padLeft(r.points.text(), m[5]) +
                             QString(kGap, u' ') + padRight(r.place, m[6] + kGap) +
                             textutil::trimSpaces(padRight(r.date, m[7]));
        // Only the date loses its blanks: with no date the underline of a
        // group's last result still runs to where the date would stand.
        layout_.writeLine(line);
        if (lastOfGroup)
            layout_.setFont(listing_);
    }

    void writeListing()
    {
        const int last = report_.lastReportRow;
        if (last < 1)
            return;
        writeGroupHeading(report_.row(1));
        // Row 1 is always taken as a group heading. A row that is neither a sum nor a result ends
        // the line and makes the row after it the next group's heading, which ++i then skips. Such
        // a row in the last place writes nothing more.
        for (int i = 2; i <= last; ++i) {
            const ListingLine &row = report_.row(i);
            if (row.kind == ListingLine::Kind::Sum) {
                writeSum(row);
            } else if (row.kind != ListingLine::Kind::Result) {
                layout_.endLine();
                if (i + 1 <= last)
                    writeGroupHeading(report_.row(i + 1));
                ++i;
            } else {
                // A result directly before its group's SUM is the group's last and is underlined.
                // The last listing row is never underlined, because nothing follows it.
                const bool lastOfGroup =
                    i + 1 <= last && report_.row(i + 1).kind == ListingLine::Kind::Sum;
                writeResult(row, lastOfGroup);
            }
        }
    }

    void writeClosing()
    {
        layout_.endLine();
        layout_.setFont(headerFont());
        for (const QString &line : reporttext::totalLines(report_)) {
            blanks(layout_, kIndent);
            layout_.writeLine(line);
        }
        layout_.endLine();

        layout_.setFont(closingFont());
        for (QStringView line : declarationLines) {
            blanks(layout_, kIndent);
            layout_.writeLine(line);
        }
        layout_.endLine();
        layout_.endLine();
        layout_.endLine();

        // The places for the date and the signature are underlined blanks.
        blanks(layout_, 16);
        // The output after «Dato:» fixes it in the plain font. Then come 11 underlined blanks for
        // the date, 18 plain ones, and 22 underlined ones for the signature. The next line puts
        // «formann/oppmann» 53 blanks in.
        layout_.write(u"Dato:");
        layout_.output();
        layout_.setFont(underlined(closingFont()));
        blanks(layout_, 11);
        layout_.setFont(closingFont());
        blanks(layout_, 18);
        layout_.setFont(underlined(closingFont()));
        layout_.write(QString(22, u' '));
        layout_.endLine();
        layout_.setFont(closingFont());
        blanks(layout_, 53);
        layout_.writeLine(u"formann/oppmann");
    }

    const ReportHeader &header_;
    const TotalReport &report_;
    const CharactersPerLine &charactersPerLine_;
    PrintLayout layout_;
    ColumnWidths widths_{};
    PrintFont listing_;
};

} // namespace

PrintFont titleFont()
{
    return {kArial, 12, true, false};
}

PrintFont headerFont()
{
    return {kCourierNew, 12, true, false};
}

PrintFont groupFont()
{
    return {kArial, 10, true, false};
}

PrintFont closingFont()
{
    return {kCourierNew, 10, true, false};
}

PrintFont listingFont(int size)
{
    return {kCourierNew, size, true, false};
}

int widestListingLine(const ColumnWidths &widths)
{
    int sum = 0;
    for (int width : widths)
        sum += width;
    // The 26 is the eight-blank indent plus the six three-blank gaps a result line has. The sum
    // takes all eight column widths.
    return sum + 26;
}

ListingSize chooseListingSize(int widest, const CharactersPerLine &charactersPerLine)
{
    ListingSize choice;
    choice.font = listingFont(11);
    int size = 11;
    int characters = charactersPerLine(choice.font);
    // Each pass lowers size by one, and the font is measured again only while the line does not
    // fit, so size is at most 10. For example, a widest line of 100 with 95 characters at 11 and
    // 104 at 10 gives 10 and Courier New 10. With 98 at 10, a second pass gives 9. The search
    // stops at kSmallestListingSize even when the line still does not fit.
    do {
        size -= 1;
        if (widest >= characters) {
            choice.font = listingFont(size);
            characters = charactersPerLine(choice.font);
        }
    } while (widest >= characters && size > kSmallestListingSize);
    choice.size = size;
    return choice;
}

PrintPieces reportLayout(const ReportHeader &header, const TotalReport &report,
                         const CharactersPerLine &charactersPerLine)
{
    return ReportWriter(header, report, charactersPerLine).write();
}

} // namespace reportprint
