#pragma once

// `pontarel-cli standings [--year YYYY] [--previous FILE] [--district NAME]
//  [--next FILE] [--html FILE] [--pdf FILE] PATH...`: the series committee's
// tables from the reports received (see rules/standings.h and
// output/receivedreports.h). Each PATH is a report text file, a report
// directory, or a folder of such files and directories one level down.
//
// Standard output (UTF-8, LF), for each table with a team, men before women,
// divisions 1 to 4 then the unknown one:
//
//     TABLE<TAB>gender<TAB>division
//     place<TAB>club<TAB>counted<TAB>listed<TAB>findings<TAB>marks<TAB>next<TAB>source
//
// then every finding, in table order:
//
//     FINDING<TAB>club<TAB>division-and-gender<TAB>KIND<TAB>group<TAB>row<TAB>message
//
// Gender «Menn» or «Kvinner», division 1..4 or «?»; marks comma-joined in the
// order up, down, tie-at-line, prize, prize-optional, no-report; next empty
// for the unknown table and in the district series. Lines that could not be
// read and inputs skipped go to standard error as «PATH:LINE: reason» or
// «PATH: reason».
//
// --next FILE writes next season's division list (rules/divisionlist.h),
// which --previous reads a year later; --html FILE one self-contained page;
// --pdf FILE the tables on A4 through the program's printing. --district
// leaves out every report of another district and gives the district
// series; it takes neither --previous nor --next (the district series moves
// no one).
//
// Exit status: 0 when nothing was found or skipped, 1 with findings, skipped
// inputs or unread lines (the tables are still printed) or a file that could
// not be written, 2 for wrong arguments or when no report of the season's
// year could be read.

#include "common/printlayout.h"

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace standingscommand {

constexpr int kExitClean = 0;
constexpr int kExitFindings = 1;
constexpr int kExitUsage = 2;

QString helpText();

// Writes the pieces as a PDF file on A4; returns why it failed, or nothing.
using PdfWriter =
    std::function<QString(const QString &path, const QString &title, const PrintPieces &pieces)>;

// `args` are the arguments after "standings". Without a PDF writer, --pdf is
// refused as an argument the program cannot serve.
int run(const QStringList &args, QIODevice &output, QIODevice &errors, const PdfWriter &pdf = {});

} // namespace standingscommand
