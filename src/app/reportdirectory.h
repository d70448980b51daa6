#pragma once

// The report directory is the process's working directory: every data file is
// opened by its bare name, so whatever directory is current is where reports
// are read and written.

#include "registry/registryrules.h"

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
