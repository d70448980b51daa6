#pragma once

// Checks made before the application object exists.

#include <QString>
#include <QStringList>

// A message in Norwegian and English telling how to start the program when
// there is no display to show its windows on (no DISPLAY, no WAYLAND_DISPLAY
// and no QT_QPA_PLATFORM chosen); empty when a display may be there.
QString missingDisplayMessage();

// What the program's command line asks for. --default-directory starts it in
// the default report directory (~/Pontarel, created when missing), as the
// desktop entry and scripts/run.sh do; without it the program starts in its
// working directory. --brukerveiledning opens the user guide in the browser
// instead of the windows, as the menu entry «PONTAREL brukerveiledning» does.
// Qt's own options are taken out by the application object before this
// reading.
struct StartOptions
{
    bool defaultDirectory = false;
    bool userGuide = false;
    bool help = false;
    bool version = false;
    // A Norwegian message for an argument the program does not know; the
    // program then shows startUsage() and ends with status 2.
    QString problem;
};

// Reads the arguments that follow the program's name.
StartOptions readStartArguments(const QStringList &arguments);

// The program's usage text, in Norwegian.
QString startUsage();

// What --version shows, for pontarel and pontarel-cli alike: the application's
// name and version as QCoreApplication holds them, «PONTAREL 0.1.0» and a line
// break, the same line Qt's own version option writes.
QString versionLine();
