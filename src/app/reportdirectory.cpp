#include "app/reportdirectory.h"

#include <QDir>

QString currentReportDirectory()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}
