#pragma once

// The print commands of pontarel-cli, which print on the default printer, or
// write a PDF file, through the same device, layouts and print job as the
// program's print buttons (without their question):
//
//     pontarel-cli print-statutes [--pdf FILE]
//     pontarel-cli print-report [--dir DIR] NUMBER [--pdf FILE]
//
// They need a QGuiApplication (fonts, the PDF writer) and make one on the
// offscreen platform when no platform is set, so they run without a display.
// The other commands stay free of it.

#include "cli/program.h"

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace printcommands {

constexpr int kExitOk = 0;
// Not printed (no default printer, a queue that refuses the job, a spooler
// that does not answer), or the PDF could not be written.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2; // bad arguments

// The two print commands, to be added to the program (see cli/program.h).
// Each makes its QGuiApplication from `argc` and `argv`, which must outlive
// the run.
QList<cli::Command> commands(int &argc, char **argv);

QString helpText();

// `command` and the arguments after it. Returns the exit status.
int run(const QString &command, const QStringList &args, QIODevice &output, QIODevice &errors);

} // namespace printcommands
