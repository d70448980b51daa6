#pragma once

// Where the user guide (HTML, built from docs/brukerveiledning.md) lies
// relative to the program, and what the program says when it cannot show it.
// `pontarel --brukerveiledning`, the menu entry «PONTAREL brukerveiledning»,
// opens it in the browser.
//
//     const QString guide = userguide::find(QCoreApplication::applicationDirPath());
//     if (guide.isEmpty()) ... userguide::missingMessage(programDirectory)

#include <QString>
#include <QStringList>

namespace userguide {

// The places the guide's index.html may lie, in the order they are tried:
// the folder «brukerveiledning» beside the program (the Windows installer's
// place, and the build tree's), then share/pontarel/brukerveiledning beside
// the program's bin folder (where the Debian package and `cmake --install`
// put it).
QStringList candidates(const QString &programDirectory);

// The first of the candidates that is a file; empty when none is.
QString find(const QString &programDirectory);

// The message when the guide is not there: where it was looked for, and
// what to do.
QString missingMessage(const QString &programDirectory);

// The message when the desktop could not open the guide that is there.
QString notOpenedMessage(const QString &guide);

} // namespace userguide
