#include "app/reportdirectory.h"

#include <QDir>

QString currentReportDirectory()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString lastPathComponent(QStringView path)
{
    // Both separators count on Windows; elsewhere a backslash is an ordinary
    // character of a directory name.
    qsizetype separator = path.lastIndexOf(QDir::separator());
    if (QDir::separator() != u'/')
        separator = std::max(separator, path.lastIndexOf(u'/'));
    return path.mid(separator + 1).toString();
}
