#pragma once

// `pontarel-cli report [--dir DIR] NUMBER [--out FILE]`: writes the report text
// file of report NUMBER as the entry window writes it, from the same stored
// data:
//
// - NUMBER is the report number exactly as the group files are named: «03»
//   reads RAPP031.VSR .. RAPP035.VSR, «3» reads RAPP31.VSR ..; digits only.
// - The total report is built from the five group files in DIR (the working
//   directory when not given). They are only read: a missing one is an empty
//   group and is not created.
// - The header comes from the report in DIR's RAPPORT.VSR listed in row NUMBER,
//   as the registry window lists it. No such report: a message on standard
//   error and exit status 2, nothing written.
// - The file goes to FILE, by default RAPPORT.TXT in DIR, replaced whole.

#include "report/report.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace reportcommand {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a group file could not be read, or the file not written
constexpr int kExitMissing = 2; // bad arguments, or no such report in RAPPORT.VSR

QString helpText();

struct ReportArguments
{
    QString directory = u"."_qs;
    QString number; // digits, as the group files are named
    QString file;   // the value of the file option; empty when not given
};

// Reads «[--dir DIR] NUMBER» and the file option `fileOption` («--out» for
// report, «--pdf» for print-report; none when empty, for check), each option
// once, also as «--dir=DIR». False with a Norwegian message in `error`.
bool parseReportArguments(const QStringList &args, const QString &command,
                          const QString &fileOption, ReportArguments &parsed, QString &error);

// The stored report as read, its header's texts and its total report.
// `status` is kExitOk, or kExitMissing (no such report) or kExitFailed (a
// group file unreadable) with `error` set.
struct StoredReport
{
    int status = kExitOk;
    QString error;
    Report stored;
    ReportHeader header;
    TotalReport report;
};
StoredReport readStoredReport(const ReportArguments &arguments);

// `args` are the arguments after "report".
int run(const QStringList &args, QIODevice &output, QIODevice &errors);

} // namespace reportcommand
