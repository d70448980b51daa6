/*
 * Holds what the program checks and reads before its windows exist. missingDisplayMessage tells
 * whether a display can be reached, readStartArguments turns the command line into StartOptions,
 * and startUsage and versionLine give the texts to print. The functions keep no state, so their
 * order does not matter.
 */
#include "startup/startup.h"

#include <QCoreApplication>
#include <QtGlobal>

QString missingDisplayMessage()
{
#ifdef Q_OS_WIN
    // Windows always has its desktop to show windows on.
    return QString();
#endif
    // Any one of the three variables set and non-empty is enough; a chosen QT_QPA_PLATFORM counts
    // whatever platform it names.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QString();
    // The Norwegian text comes first, then the English, and both give the same xvfb-run commands
    // with the same screen size.
    return u"PONTAREL trenger en skjerm å vise vinduene på, men fant ingen "
           u"(DISPLAY og WAYLAND_DISPLAY er ikke satt).\n"
           u"Start programmet fra et skrivebord: menyvalget «PONTAREL Veteranserierapport», "
           u"eller pontarel i et terminalvindu der.\n"
           u"Uten skrivebord går det på en virtuell skjerm (Debian-pakken xvfb):\n"
           u"    xvfb-run -a -s \"-screen 0 1280x1024x24\" pontarel --default-directory\n"
           u"Fra kildekoden: xvfb-run -a -s \"-screen 0 1280x1024x24\" scripts/run.sh\n"
           u"\n"
           u"PONTAREL needs a display for its windows and found none "
           u"(DISPLAY and WAYLAND_DISPLAY are not set).\n"
           u"Start it from a desktop session: the menu entry "
           u"\"PONTAREL Veteranserierapport\", or pontarel in a terminal there.\n"
           u"Without a desktop it runs on a virtual display (Debian package xvfb):\n"
           u"    xvfb-run -a -s \"-screen 0 1280x1024x24\" pontarel --default-directory\n"
           u"From the source tree: xvfb-run -a -s \"-screen 0 1280x1024x24\" scripts/run.sh\n"_qs;
}

StartOptions readStartArguments(const QStringList &arguments)
{
    StartOptions options;
    // Flags may come in any order and may repeat; a repeated flag just stays true.
    for (const QString &argument : arguments) {
        if (argument == u"--default-directory"_qs) {
            options.defaultDirectory = true;
        } else if (argument == u"--brukerveiledning"_qs) {
            options.userGuide = true;
        } else if (argument == u"--help"_qs || argument == u"-h"_qs) {
            options.help = true;
        } else if (argument == u"--version"_qs) {
            options.version = true;
        } else {
            // The first unknown argument ends the reading: flags before it stay set, later ones
            // are not read, and problem names only that argument.
            options.problem = u"pontarel: ukjent argument «%1»"_qs.arg(argument);
            break;
        }
    }
    return options;
}

QString startUsage()
{
    // The --default-directory line names Documents\Pontarel on Windows and ~/Pontarel elsewhere,
    // the same places reportDirectoryHome and defaultReportDirectory give.
    return u"Bruk: pontarel [--default-directory | --brukerveiledning]\n"
           u"Uten valg starter PONTAREL i arbeidskatalogen, som er rapportkatalogen.\n"
#ifdef Q_OS_WIN
           u"  --default-directory  start i rapportkatalogen Dokumenter\\Pontarel (lages om den "
           u"mangler)\n"
#else
           u"  --default-directory  start i rapportkatalogen ~/Pontarel (lages om den mangler)\n"
#endif
           u"  --brukerveiledning   åpne brukerveiledningen i nettleseren\n"
           u"  --help               vis denne teksten\n"
           u"  --version            vis programmets versjon\n"_qs;
}

QString versionLine()
{
    // The name and version are read from QCoreApplication at call time, so they are whatever was
    // set there before; the line break is part of the result.
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
           u'\n';
}
