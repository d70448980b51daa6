/*
 * Finds the HTML user guide from the program's directory and words the Norwegian messages for when
 * it is missing or cannot be opened. find and missingMessage both walk candidates, so the places
 * tried and the places reported are the same list.
 */
#include "startup/userguide.h"

#include <QDir>
#include <QFileInfo>

namespace userguide {

QStringList candidates(const QString &programDirectory)
{
    const QDir program(programDirectory);
    // cleanPath folds away the «..»: for /usr/bin the second place is
    // /usr/share/pontarel/brukerveiledning/index.html.
    return {
        QDir::cleanPath(program.filePath(u"brukerveiledning/index.html"_qs)),
        QDir::cleanPath(program.filePath(u"../share/pontarel/brukerveiledning/index.html"_qs)),
    };
}

QString find(const QString &programDirectory)
{
    for (const QString &candidate : candidates(programDirectory)) {
        // isFile turns down both a missing path and a directory with that name.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QString missingMessage(const QString &programDirectory)
{
    QString places;
    for (const QString &candidate : candidates(programDirectory))
        places += u"\n    "_qs + QDir::toNativeSeparators(candidate);
    return u"Fant ikke brukerveiledningen. Den skulle ligge i en av disse:"_qs + places +
           u"\nInstaller PONTAREL på nytt for å få den tilbake."_qs;
}

QString notOpenedMessage(const QString &guide)
{
    return u"Brukerveiledningen kunne ikke åpnes i nettleseren. Åpne filen selv:\n    "_qs +
           QDir::toNativeSeparators(guide);
}

} // namespace userguide
