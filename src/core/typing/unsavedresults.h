#pragma once

// Results noted in a copy of the program that may not write its report (it
// was opened only to look, or another copy took it over), kept so that
// nothing typed is lost. They go to a plain text file beside the report whose
// name no part of the program reads as a report file, a note file or a
// backup, and which never replaces a file:
//
//     ikke-lagret-RAPP1-kari-20261217-231502.txt
//
// Windows-1252 with "\r\n" line ends, as the program's other text files, so
// the editor and Notepad both show it. Two lines say what it is, then one
// line per result, its fields in the order they are typed:
//
//     Resultater som ikke ble lagret i rapport 1.
//     Rapport 1 er tatt over av ola på maskinen KONTOR siden 17.12.2026 kl. 23.10.
//     LØP 1; 100 m; Kari Nordmann; 1950; 14.2; Bislett; 08.06
//
//     const unsavedresults::Kept kept = unsavedresults::keep({}, u"1", 1, rows, why,
//                                                            u"kari", now);
//     kept.fileName   // the name to tell the user

#include "common/recordfile.h"
#include "report/resultlist.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

namespace unsavedresults {

// «ikke-lagret-RAPP1-kari-20261217-231502.txt»: the report number as typed,
// the login name and the local time. A character other than a letter, a digit,
// «-» or «_» becomes «_», so the name is a plain file name on every system.
QString fileName(QStringView reportNumber, QStringView user, const QDateTime &at);

// One result as its line: group, event, athlete, birth year, result, place,
// date, separated by «; ».
QString line(int group, const Result &row);

// The file's bytes: the two heading lines (the second is `why`, its line
// breaks made spaces) and the results' lines.
QByteArray encode(QStringView reportNumber, int group, const QList<Result> &rows,
                  const QString &why);

struct Kept
{
    FileResult result;
    // The file written (its bare name when `directory` was empty).
    QString fileName;
};

// Writes the results to a new file in `directory` (empty: the working
// directory) named by fileName(); when that name is taken, «-2», «-3» ...
// go before «.txt». A file that exists is never written over; a write that
// fails leaves no file and is told with the system's reason.
Kept keep(const QString &directory, QStringView reportNumber, int group, const QList<Result> &rows,
          const QString &why, QStringView user, const QDateTime &at);

} // namespace unsavedresults
