#pragma once

// The reports a series committee received, gathered from the paths it names:
//
//   - a report text file (any name): RAPPORT.TXT as the program writes it,
//     read back (reporttextreader.h);
//   - a report directory (a folder holding RAPPORT.VSR): every report of its
//     list, its five group files read as `pontarel-cli check` reads them
//     (every record, rows numbered as in the file);
//   - a folder whose entries one level down are such files and directories,
//     in name order; other files there are ignored without a word.
//
// A file given directly that is no report, a path that does not exist, and a
// report whose division-and-gender names no gender are named and skipped. A
// line of a text file that cannot be placed is named with its line number.
//
// Sources are the paths as given or as found in a folder given; a report of a
// report directory is its RAPPORT.VSR's path followed by «#N» for report N.

#include "rules/standings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace receivedreports {

struct Problem
{
    QString source;
    int line = 0; // 0 for the whole input
    QString reason;

    // «PATH:LINE: reason» or «PATH: reason».
    QString text() const;
};

struct Received
{
    QList<standings::ReceivedReport> reports;
    // Inputs skipped and lines that could not be read, in the order met.
    QList<Problem> problems;
};

Received gather(const QStringList &paths);

// Reads one report text file's bytes; false when they are no report.
bool readTextReport(const QString &source, const QByteArray &bytes, Received &into);

} // namespace receivedreports
