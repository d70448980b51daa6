#pragma once

// The report directory is the process's working directory: every data file is
// opened by its bare name, so whatever directory is current is where reports
// are read and written.

#include "ledger/registryrules.h"

#include <QString>
#include <QStringView>

// The working directory as a full path with the platform's separators.
QString currentReportDirectory();

// The directory's name as the registry window's directory label shows it:
// «/home/ola/Lag A» -> «Lag A», the root -> «» (one rule, the registry's).
inline QString lastPathComponent(QStringView path)
{
    return registry::lastPathComponent(path);
}

// The report directory the program starts in when asked to (the desktop entry,
// the Start-menu entry and scripts/run.sh do): «Pontarel» in the directory
// `home`. Empty when `home` is empty, that is when it could not be found.
QString defaultReportDirectory(const QString &home);

// Where the default report directory lives: the home directory (HOME), and
// on Windows the user's Documents folder, where Windows users keep their
// files. Empty when it cannot be found.
QString reportDirectoryHome();

// Makes `path` the report directory, creating it and its parents when missing.
// Empty on success, otherwise a Norwegian message that names the directory;
// the working directory is then unchanged.
QString enterReportDirectory(const QString &path);
