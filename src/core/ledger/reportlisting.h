#pragma once

// The reports of a report directory as the program lists them, shared by the
// registry window and `pontarel-cli list`.
//
// Report N is the record at place N in RAPPORT.VSR, whatever number the record
// itself carries: a save of report N writes that place, so the list always
// shows the report a save would replace. For a file this program wrote the two
// agree; a record from elsewhere with a number of 0, below 0, beyond the list
// or already taken is listed at its place, never in the heading row, never
// past the end. At most kMaxReportRecords whole records are read; a short tail
// is not a record.

#include "report/reportlistfile.h"

#include <QList>
#include <QString>

#include <array>

// The list's ten columns: the report's number, then the nine texts of its
// record. The registry window, `pontarel-cli list`, RAPPORT.TXT and the
// printed report all show a report's header in this order.
inline constexpr int kReportColumnCount = 10;
using ReportTexts = std::array<QString, kReportColumnCount>;

// The list's headings: " Nr", " Klubbnavn", " Divisjon", " Pr. dato",
// " Kontaktperson", " Adresse", " Telefon", " E-post", " Krets", " År".
const ReportTexts &reportHeadings();

// A report's ten texts under those headings: its number (reportNumber), then
// clubName, divisionAndGender, reportDate, contactPerson, address, phone,
// email, district and year as stored.
ReportTexts reportTexts(const ReportRecord &record);

// The records in file order, each with reportNumber set to its place (1..).
QList<ReportRecord> readListedReports(const ReportListFile &file);

// One report as a line of text: its ten texts separated by tabs, without a
// line end.
QString reportListLine(const ReportRecord &record);
