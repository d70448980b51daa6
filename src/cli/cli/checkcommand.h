#pragma once

// `pontarel-cli check [--dir DIR] NUMBER`: checks report NUMBER against the
// series' statutes, reading it as `pontarel-cli report` does (the group files
// and RAPPORT.VSR in DIR, only read; a missing group file is an empty group).
// The division and gender are those stored with the report in RAPPORT.VSR.
//
// Output (UTF-8, LF): one line per finding and row concerned,
//
//     KIND<TAB>group<TAB>row<TAB>message
//
// in the order group, row, then KIND as listed: same-event, same-result,
// over-count, wrong-group, no-points, birth-year-mismatch, unknown-division.
// Group 1..5 and row 1.. as the entry window lists a stored group; over-count
// gives its group once with row = the number of results noted there, and
// unknown-division group 0, row 0. A control character in a message (a
// damaged name) is written as a blank, so a line is always one finding. Then
//
//     counted<TAB>N      the sum of the best results each group counts
//     listed<TAB>N       the sum of every noted result, the report's TOTALSUM
//
// Exit status: 0 without findings, 1 with findings or when a group file could
// not be read (a message on standard error and nothing on standard output), 2
// for bad arguments or a report that is not in RAPPORT.VSR.
//
// Example:
//
//     same-event   1   1   Ola Nordmann (1960) er ført 2 ganger i 100 m (...)
//     same-result  1   1   Samme resultat av Ola Nordmann (1960) i 100 m, ...
//     same-event   5   2   Ola Nordmann (1960) er ført 2 ganger i 100 m (...)
//     same-result  5   2   Samme resultat av Ola Nordmann (1960) i 100 m, ...
//     counted      2436
//     listed       2436

#include <QString>
#include <QStringList>

class QIODevice;

namespace checkcommand {

constexpr int kExitClean = 0;
constexpr int kExitFindings = 1; // also a group file that could not be read
constexpr int kExitUsage = 2;    // bad arguments, or no such report in RAPPORT.VSR

QString helpText();

// `args` are the arguments after "check".
int run(const QStringList &args, QIODevice &output, QIODevice &errors);

} // namespace checkcommand
