#pragma once

// `pontarel-cli list [--dir DIR]`: the reports of a report directory, one line
// each in file order, as the registry window lists them:
//
//     reportNumber<TAB>clubName<TAB>divisionAndGender<TAB>reportDate<TAB>
//     contactPerson<TAB>address<TAB>phone<TAB>email<TAB>district<TAB>year
//
// UTF-8, each line ending in LF, the texts as RAPPORT.VSR stores them. DIR is
// the working directory when not given. It only reads: a missing RAPPORT.VSR is
// not created but reported on standard error with exit status 2. A damaged file
// is read as the registry window reads it (see registry/reportlisting.h).

#include <QString>
#include <QStringList>

class QIODevice;

namespace reportlister {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the file is there but cannot be read, or writing failed
constexpr int kExitMissing = 2; // bad arguments, or no RAPPORT.VSR in the directory

QString helpText();

// `args` are the arguments after "list".
int run(const QStringList &args, QIODevice &output, QIODevice &errors);

} // namespace reportlister
