#pragma once

// The report directory is the process's working directory: every data file is
// opened by its bare name, so whatever directory is current is where reports
// are read and written. These helpers give it the form the windows show.

#include <QString>
#include <QStringView>

// The working directory as a full path with the platform's separators.
QString currentReportDirectory();

// The text after the last path separator, as the registry window's directory
// label shows it: «/home/ola/Lag A» -> «Lag A»; the root «/» -> «»; a text
// without a separator is returned whole.
QString lastPathComponent(QStringView path);
