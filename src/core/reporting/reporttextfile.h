#pragma once

// RAPPORT.TXT, the report as plain text for the editor or a word processor:
// a title with the year, eight header lines, the total report's listing in
// columns, the three totals, the four declaration lines and a place for date
// and signature. Windows-1252, every line ended by CR LF, no byte-order mark.
// There is one such file per report directory; each write replaces it whole.
//
// The listing's columns line up: every column starts three blanks after the
// widest text of the column before it, results and points are right-aligned,
// and the points of a SUM line stand under the points of the results:
//
//   LØP 1
//   100 m         Ola Nordmann       1960   13.45   812   Bergen   12.06
//   SUM                                             812
//
// Nothing is ever cut: the widths are those of the longest texts.

#include "common/recordfile.h"
#include "ledger/reportlisting.h"
#include "reporting/totalreport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

inline constexpr QStringView kReportTextFileName = u"RAPPORT.TXT";

// The lines every report ends with; the entry window shows them too.
inline constexpr std::array<QStringView, 4> declarationLines = {
    u"- Resultatene er oppnådd i approberte stevner.",
    u"- Redskapene som er brukt er i samsvar med konkurransereglene.",
    u"- Resultater i korte løp, lengde og tresteg er oppnådd under tillatte vindforhold.",
    u"- Alle utøvere er startberettigede medlemmer av laget.",
};

// The report's header data as the registry window's report list shows them:
// its headings and a report's ten texts, indexed by list column (0 the
// number, which the report does not print, 1 clubName ... 9 year).
struct ReportHeader
{
    static constexpr int kYearColumn = 9;

    ReportTexts headings;
    ReportTexts values;

    bool operator==(const ReportHeader &) const = default;
};

// The report list's headings with the texts of a stored report, for a writer
// that has no list to read them from.
ReportHeader reportHeaderFromRecord(const ReportRecord &record);
// The registry list's headings with `report`'s texts.
ReportHeader reportHeader(const Report &report);

// m0..m7: the length of the longest text of each listing column 0..7 over the
// rows given (rows 1..lastReportRow), 0 for a column without text.
using ColumnWidths = std::array<int, 8>;
ColumnWidths columnWidths(const QList<ListingLine> &listing);
// The listing columns a result's result and points stand in, padded on the
// left; the others are padded on the right.
inline constexpr int kResultColumn = 4;
inline constexpr int kPointsColumn = 5;

// What the file and the printed report share, line for line: they pad with
// these, and write these lines each in its own place and font.
namespace reporttext {

// The first words of the title line; a text without it is not a report.
inline constexpr QStringView kTitle = u"RESULTATRAPPORT VETERANSERIEN";
// The label of the first of the totals, where the listing ends.
inline constexpr QStringView kTotalLabel = u"TOTALSUM";
// Blanks between two listing columns.
inline constexpr int kGap = 3;

// Blanks after (padRight) or before (padLeft) the text up to `width`; a
// longer text is returned whole. The texts come from fixed-size record
// fields, so real widths are far below 255; a width past it is held at 255,
// which keeps a damaged row's line defined.
QString padRight(QStringView text, int width);
QString padLeft(QStringView text, int width);

// kTitle, two blanks and the report's year.
QString titleLine(const ReportHeader &header);
// The eight lines of columns 1..8, each heading trimmed and padded to 18,
// then ":  " and the text: «Klubbnavn         :  Ørsta IL».
QStringList headerLines(const ReportHeader &header);
// TOTALSUM, Antall noteringer and Antall utøvere, labelled as the header
// lines are, the figures right-aligned in six places.
QStringList totalLines(const TotalReport &report);

} // namespace reporttext

// The lines of the file, without line ends.
QStringList reportTextLines(const ReportHeader &header, const TotalReport &report);

// The whole file: the lines in Windows-1252, each followed by CR LF.
QByteArray encodeReportText(const ReportHeader &header, const TotalReport &report);

// Writes the file through QSaveFile, replacing it whole or not at all. A
// failure carries the Norwegian message with the system's reason.
//
// The file is finished by hand in the editor, so a file that is not the one
// the program last wrote there (sharedfile::writeRecorded) is kept first as
// a backup, whose path goes to `backup` (left empty when none was made); when
// that backup cannot be made nothing is written.
FileResult writeReportTextFile(const ReportHeader &header, const TotalReport &report,
                               const QString &fileName = kReportTextFileName.toString(),
                               QString *backup = nullptr);

// The Norwegian note that a hand-finished text file was kept as `backup`.
QString reportTextBackupNote(const QString &backup);
