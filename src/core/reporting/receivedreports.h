#pragma once

// The reports a series committee received, gathered from the paths it names:
//
//   - a report text file (any name): RAPPORT.TXT as the program writes it,
//     read back (reporttextreader.h);
//   - a report directory (a folder holding RAPPORT.VSR): every report of its
//     list, its five group files read as `pontarel-cli check` reads them
//     (every record, rows numbered as in the file);
//   - a folder of received reports, laid out as the committee keeps them: one
//     folder with every club's file whatever its name and letter case
//     («RAPPORT (1).TXT», «rapport.txt», «Rapport IL Sprint.TXT»), or a
//     folder per club holding its RAPPORT.TXT or its report directory, or
//     both mixed. Every file in it and its folders, to eight levels down, is
//     tried, in name order; a report directory is read as a whole.
//
// Nothing is left out without a word: a file that is no report (or is far
// too large to be one), a folder with nothing in it, a path that does not
// exist, and a report whose division-and-gender names no gender are named
// and skipped. Lines of a text file that cannot be placed go with the report
// read from it (ReceivedReport::unread), so that they stand among its team's
// findings; those of a report that takes no part are named here.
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
