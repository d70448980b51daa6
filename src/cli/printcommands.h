#pragma once

// The print commands of pontarel-cli, which write a printout as a PDF file
// through the same device and layouts as the program's print buttons:
//
//     pontarel-cli print-statutes --pdf FILE
//
// They need a QGuiApplication (fonts, the PDF writer); main() makes one on
// the offscreen platform when no platform is set, so they run without a
// display. The other commands stay free of it.

#include <QString>
#include <QStringList>

class QIODevice;

namespace printcommands {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1; // the PDF could not be written
constexpr int kExitUsage = 2;  // bad arguments

// Whether `command` (the first argument) is one of the print commands.
bool isPrintCommand(const QString &command);

QString helpText();

// `command` and the arguments after it. Returns the exit status.
int run(const QString &command, const QStringList &args, QIODevice &output, QIODevice &errors);

} // namespace printcommands
