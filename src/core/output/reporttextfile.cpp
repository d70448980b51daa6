/*
 * Builds the plain-text result report. It has a title with the year, eight labelled header values,
 * the listing in columns as wide as their widest cell, three labelled totals, the declaration and
 * signature lines. Each line is encoded as Windows-1252 and ended with CRLF, then written through
 * sharedfile::writeRecorded, which may hand back the name of a backup it kept.
 * reportHeaderFromRecord turns a registry record into that header.
 */
#include "output/reporttextfile.h"

#include "common/sharedfile.h"
#include "common/textutil.h"
#include "common/windows1252.h"

#include <QDir>

#include <algorithm>
#include <cstdint>

namespace {

// Labels are padded to 18 characters and followed by ":  ", so every value starts at the 22nd
// character.
constexpr int kLabelWidth = 18;
// Totals are right-aligned in six characters, for example "  1234".
constexpr int kTotalWidth = 6;
constexpr int kGap = 3;
const QString kGapText(kGap, u' ');
const QString kLabelEnd = u":  "_qs;

// The padding helpers take 8-bit widths. Texts in the listing come from
// fixed-size record fields, so real widths are far below that; a width past it
// is held at 255, which keeps a damaged row's line defined.
std::uint8_t byteWidth(int width)
{
    // Example: 300 becomes 255, and −4 becomes 0.
    return static_cast<std::uint8_t>(std::clamp(width, 0, 255));
}

QString padRight(QStringView text, int width)
{
    return textutil::padRight(text, byteWidth(width));
}

QString padLeft(QStringView text, int width)
{
    return textutil::padLeft(text, byteWidth(width));
}

QString labelled(QStringView label, QStringView value)
{
    return padRight(label, kLabelWidth) + kLabelEnd + value.toString();
}

QString listingLine(const ResultRow &row, const ColumnWidths &m)
{
    if (row[ResultRow::EventLabel] == kSumText) {
        // The sum row puts its label across the widths of columns 0, 2, 3 and 4 plus five gaps,
        // then the points right-aligned in column 5's width.
        return padRight(kSumText, m[0] + m[2] + m[3] + m[4] + 5 * kGap) +
               padLeft(row[ResultRow::Points], m[5]);
    }
    QString line;
    for (int column = 0; column < int(m.size()); ++column) {
        const QString &cell = row.cells[column];
        // Result and points are right-aligned, then followed by the gap. With width 4, "12" gives
        // "  12   ". Other cells are left-aligned to width plus gap.
        if (column == ResultRow::Result || column == ResultRow::Points)
            line += padLeft(cell, m[column]) + kGapText;
        else
            line += padRight(cell, m[column] + kGap);
    }
    return line;
}

} // namespace

ReportHeader reportHeaderFromRecord(const ReportRecord &record)
{
    ReportHeader header;
    // The same headings and column order as the registry list; ReportHeader::kYearColumn indexes
    // into the values.
    header.headings = {
        u" Nr"_qs,      u" Klubbnavn"_qs, u" Divisjon"_qs, u" Pr. dato"_qs, u" Kontaktperson"_qs,
        u" Adresse"_qs, u" Telefon"_qs,   u" E-post"_qs,   u" Krets"_qs,    u" År"_qs};
    header.values = {QString::number(record.reportNumber),
                     record.clubName,
                     record.divisionAndGender,
                     record.reportDate,
                     record.contactPerson,
                     record.address,
                     record.phone,
                     record.email,
                     record.district,
                     record.year};
    return header;
}

ColumnWidths columnWidths(const QList<ResultRow> &listing)
{
    // Zero-initialised, so an empty listing gives all widths 0.
    ColumnWidths widths{};
    for (const ResultRow &row : listing) {
        for (int column = 0; column < int(widths.size()); ++column)
            widths[column] = std::max(widths[column], int(row.cells[column].size()));
    }
    return widths;
}

QStringList reportTextLines(const ReportHeader &header, const TotalReport &report)
{
    QStringList lines;
    lines << QString();
    lines << u"RESULTATRAPPORT VETERANSERIEN  "_qs + header.values[ReportHeader::kYearColumn];
    lines << QString();
    // Columns 1 to 8 run from club name to district; the number and the year get no label line.
    // The heading's leading space is trimmed, so " Klubbnavn" becomes "Klubbnavn".
    for (int column = 1; column <= 8; ++column)
        lines << labelled(textutil::trimSpaces(header.headings[column]), header.values[column]);
    lines << QString();

    const QList<ResultRow> listing = report.listing();
    const ColumnWidths widths = columnWidths(listing);
    for (const ResultRow &row : listing)
        lines << listingLine(row, widths);

    lines << QString();
    lines << labelled(u"TOTALSUM", padLeft(report.totalPointsText, kTotalWidth));
    lines << labelled(u"Antall noteringer", padLeft(report.notingCountText, kTotalWidth));
    lines << labelled(u"Antall utøvere", padLeft(report.athleteCountText, kTotalWidth));
    lines << QString();
    for (QStringView line : declarationLines)
        lines << line.toString();
    lines << QString() << QString() << QString();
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
        // Every line, the last included, ends in CRLF.
        bytes += "\r\n";
    }
    return bytes;
}

FileResult writeReportTextFile(const ReportHeader &header, const TotalReport &report,
                               const QString &fileName, QString *backup)
{
    const sharedfile::RecordedWrite written = sharedfile::writeRecorded(
        fileName, encodeReportText(header, report), u"Rapporten ble ikke skrevet til tekstfil."_qs);
    // The caller may pass null when it does not need the backup name.
    if (backup)
        *backup = written.backup;
    return written.result;
}

QString reportTextBackupNote(const QString &backup)
{
    // "\r" breaks the message's lines; the path is shown with the platform's separators.
    return u"Tekstfilen var endret etter at programmet skrev den (for hånd i editoren\r"
           u"eller av et annet program). Den er tatt vare på som\r"_qs +
           QDir::toNativeSeparators(backup);
}
