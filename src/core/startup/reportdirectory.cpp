/*
 * Finds, creates and enters the report directory. reportDirectoryHome gives the base,
 * defaultReportDirectory adds «Pontarel» to it, and enterReportDirectory creates the path and
 * makes it current, answering with a Norwegian message or an empty string.
 */
#include "startup/reportdirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString currentReportDirectory()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString defaultReportDirectory(const QString &home)
{
    if (home.isEmpty())
        return QString();
    return QDir(home).filePath(u"Pontarel"_qs);
}

QString reportDirectoryHome()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
    return qEnvironmentVariable("HOME");
#endif
}

QString enterReportDirectory(const QString &path)
{
    // An empty path means the home could not be found, so the message names the folder that is
    // missing on this platform.
    if (path.isEmpty()) {
#ifdef Q_OS_WIN
        return u"Finner ikke mappen Dokumenter, og dermed heller ikke rapportkatalogen."_qs;
#else
        return u"Finner ikke hjemmekatalogen (HOME er ikke satt), og dermed heller ikke "
               u"rapportkatalogen."_qs;
#endif
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // A file with the directory's name gets its own message instead of the creation failure.
    if (info.exists() && !info.isDir())
        return u"Kan ikke bruke rapportkatalogen %1: det finnes en fil med det navnet."_qs.arg(
            shown);
    if (!QDir().mkpath(path))
        return u"Kan ikke opprette rapportkatalogen %1."_qs.arg(shown);
    // setCurrent comes last, so after any earlier refusal the working directory is untouched.
    if (!QDir::setCurrent(path))
        return u"Kan ikke åpne rapportkatalogen %1."_qs.arg(shown);
    return QString();
}
