/*
 * Looks the guide up, then hands it to the desktop; a missing guide and a refused open each return
 * their own message, and success returns an empty string.
 */
#include "app/guidelauncher.h"

#include "startup/userguide.h"

#include <QDesktopServices>
#include <QUrl>

QString openUserGuide(const QString &programDirectory)
{
    const QString guide = userguide::find(programDirectory);
    if (guide.isEmpty())
        return userguide::missingMessage(programDirectory);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        return userguide::notOpenedMessage(guide);
    return QString();
}
