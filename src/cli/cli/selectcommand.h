#pragma once

// `pontarel-cli select [--dir DIR] NUMBER[,NUMBER...] POOL [--per-group N]
// [--write]`: the best legal report(s) from a season's results.
//
// POOL is a spreadsheet's text file (see rules/seasonpool.h), relative to the
// working directory; the results already stored in the reports' group files
// take part too. With one NUMBER, standard output gets one line per chosen
// result and the total:
//
//     group<TAB>event<TAB>athlete<TAB>birthYear<TAB>result<TAB>points<TAB>place<TAB>date<TAB>source
//     TOTAL<TAB>N
//
// groups 1..5 in order, each by points and then in tie order; `event` as
// stored, with its mark; `source` the pool's line number, or «g/r» for row r
// of stored group g (with several reports, «NUMBER:g/r» for a stored result
// of another report than the team's). With several NUMBERs (one club, one
// gender and year, highest priority first) every line begins with the number
// as typed and a TAB, and each team ends with TOTAL<TAB>NUMBER<TAB>N.
// Refused rows go to standard error as «linje N: reason».
//
// --write replaces each report's five group files with its selection, after
// keeping every group file that holds anything as a backup (names on standard
// error); refused when any row was refused. Without it nothing is written.

#include <QStringList>

class QIODevice;

namespace selectcommand {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1; // refused rows (the selection is still printed), or writing failed
constexpr int kExitUsage = 2;  // bad arguments, a missing report, an unusable pool file

QString helpText();

// `args` are the arguments after "select".
int run(const QStringList &args, QIODevice &output, QIODevice &errors);

} // namespace selectcommand
