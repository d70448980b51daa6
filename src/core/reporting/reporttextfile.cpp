/*
 * Builds RAPPORT.TXT line by line and writes it. reportTextLines assembles the title, the header
 * lines, the listing padded to widths measured over every listing row, the totals, the
 * declaration, and the date and signature lines. encodeReportText turns each line into
 * Windows-1252 ending in CR LF, and writeReportTextFile hands those bytes to
 * sharedfile::writeRecorded. The padding, title, header and total helpers in reporttext are shared
 * with the printed report.
 */
#include "reporting/reporttextfile.h"

#include "common/sharedfile.h"
#include "common/textutil.h"
#include "common/windows1252.h"

#include <QDir>

#include <algorithm>
#include <cstdint>

namespace reporttext {

namespace {

constexpr int kLabelWidth = 18;
constexpr int kTotalWidth = 6;
const QString kLabelEnd = u":  "_qs;

// textutil's padding takes 8-bit widths.
std::uint8_t byteWidth(int width)
{
    // A negative width pads nothing, and one past 255 is held at 255, so the cast never wraps.
    return static_cast<std::uint8_t>(std::clamp(width, 0, 255));
}

QString labelled(QStringView label, QStringView value)
{
    return padRight(label, kLabelWidth) + kLabelEnd + value.toString();
}

} // namespace

QString padRight(QStringView text, int width)
{
    return textutil::padRight(text, byteWidth(width));
}

QString padLeft(QStringView text, int width)
{
    return textutil::padLeft(text, byteWidth(width));
}

QString titleLine(const ReportHeader &header)
{
    return kTitle.toString() + u"  "_qs + header.values[ReportHeader::kYearColumn];
}

QStringList headerLines(const ReportHeader &header)
{
    QStringList lines;
    // Only columns 1 to 8 are written: column 0, the number, is left out, and column 9, the year,
    // goes in the title line.
    for (int column = 1; column <= 8; ++column)
        lines << labelled(textutil::trimSpaces(header.headings[column]), header.values[column]);
    return lines;
}

QStringList totalLines(const TotalReport &report)
{
    return {labelled(kTotalLabel, padLeft(report.totalPointsText, kTotalWidth)),
            labelled(u"Antall noteringer", padLeft(report.notingCountText, kTotalWidth)),
            labelled(u"Antall utøvere", padLeft(report.athleteCountText, kTotalWidth))};
}

} // namespace reporttext

namespace {

using reporttext::kGap;
using reporttext::padLeft;
using reporttext::padRight;

const QString kGapText(kGap, u' ');

QString listingLine(const ListingLine &row, const ColumnWidths &m)
{
    const std::array<QString, 8> columns = row.columns();
    if (row.kind == ListingLine::Kind::Sum) {
        return padRight(kSumText, m[0] + m[2] + m[3] + m[4] + 5 * kGap) +
               padLeft(columns[kPointsColumn], m[kPointsColumn]);
    }
    QString line;
    for (int column = 0; column < int(m.size()); ++column) {
        const QString &text = columns[std::size_t(column)];
        // Result and points are right-aligned and followed by a separate gap. Every other column,
        // the last included, is padded together with its gap on the right, so listing lines end in
        // blanks.
        if (column == kResultColumn || column == kPointsColumn)
            line += padLeft(text, m[column]) + kGapText;
        else
            line += padRight(text, m[column] + kGap);
    }
    return line;
}

} // namespace

ReportHeader reportHeaderFromRecord(const ReportRecord &record)
{
    return {reportHeadings(), reportTexts(record)};
}

ColumnWidths columnWidths(const QList<ListingLine> &listing)
{
    // Widths start at 0 and only grow, so a column that is empty on every row takes no room beyond
    // its gap.
    ColumnWidths widths{};
    for (const ListingLine &row : listing) {
        const std::array<QString, 8> columns = row.columns();
        for (int column = 0; column < int(widths.size()); ++column)
            widths[column] = std::max(widths[column], int(columns[std::size_t(column)].size()));
    }
    return widths;
}

QStringList reportTextLines(const ReportHeader &header, const TotalReport &report)
{
    QStringList lines;
    lines << QString();
    lines << reporttext::titleLine(header);
    lines << QString();
    lines << reporttext::headerLines(header);
    lines << QString();

    const QList<ListingLine> listing = report.listing();
    const ColumnWidths widths = columnWidths(listing);
    for (const ListingLine &row : listing)
        lines << listingLine(row, widths);

    lines << QString();
    lines << reporttext::totalLines(report);
    lines << QString();
    for (QStringView line : declarationLines)
        lines << line.toString();
    lines << QString() << QString() << QString();
    // The places for date and signature are dotted here, where the printout uses underlined
    // blanks.
    lines << u"       Dato...........                  ......................"_qs;
    lines << u"                                            formann/oppmann"_qs;
    lines << QString();
    return lines;
}

QByteArray encodeReportText(const ReportHeader &header, const TotalReport &report)
{
    QByteArray bytes;
    for (const QString &line : reportTextLines(header, report)) {
        bytes += windows1252::encode(line);
        // Every line ends with CR LF, the final empty one included, so the file ends with two line
        // ends after «formann/oppmann».
        bytes += "\r\n";
    }
    return bytes;
}

FileResult writeReportTextFile(const ReportHeader &header, const TotalReport &report,
                               const QString &fileName, QString *backup)
{
    const sharedfile::RecordedWrite written = sharedfile::writeRecorded(
        fileName, encodeReportText(header, report), u"Rapporten ble ikke skrevet til tekstfil."_qs);
    // The backup path is passed on only when a pointer is given; the result is returned either
    // way.
    if (backup)
        *backup = written.backup;
    return written.result;
}

QString reportTextBackupNote(const QString &backup)
{
    return u"Tekstfilen var endret etter at programmet skrev den (for hånd i editoren\r"
           u"eller av et annet program). Den er tatt vare på som\r"_qs +
           QDir::toNativeSeparators(backup);
}

ReportHeader reportHeader(const Report &report)
{
    return reportHeaderFromRecord(report.record());
}
