#include "app/guidelauncher.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "output/statutesprintjob.h"
#include "platform/controls.h"
#include "platform/messageboxes.h"
#include "platform/translation.h"
#include "startup/reportdirectory.h"
#include "startup/startup.h"

#include <QApplication>

#include <cstdio>

namespace {

void printText(const QString &text, std::FILE *stream)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(u"PONTAREL"_qs);
    QCoreApplication::setApplicationVersion(QStringLiteral(PONTAREL_VERSION));
    // The usage and the version need no display; everything else waits until
    // Qt has taken its own options out of the command line.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == u"--help"_qs) {
            printText(startUsage(), stdout);
            return 0;
        }
        if (argument == u"--version"_qs) {
            printText(versionLine(), stdout);
            return 0;
        }
    }
    if (const QString problem = missingDisplayMessage(); !problem.isEmpty()) {
        printText(problem, stderr);
        return 2;
    }

    QApplication application(argc, argv);
    ui::installFontSubstitutes();
    // Qt's own dialogs and buttons in Bokmål, as the rest of the program.
    ui::installNorwegianTranslation();

    const StartOptions options = readStartArguments(application.arguments().mid(1));
    if (!options.problem.isEmpty()) {
        printText(options.problem + u'\n' + startUsage(), stderr);
        return 2;
    }
    if (options.help) {
        printText(startUsage(), stdout);
        return 0;
    }
    if (options.version) {
        printText(versionLine(), stdout);
        return 0;
    }
    if (options.userGuide) {
        // The guide opens in the browser; the program itself has nothing to show.
        const QString problem = openUserGuide(QCoreApplication::applicationDirPath());
        if (!problem.isEmpty()) {
            printText(problem + u'\n', stderr);
            ui::boxes().information(problem);
            return 1;
        }
        return 0;
    }
    if (options.defaultDirectory) {
        const QString problem = enterReportDirectory(defaultReportDirectory(reportDirectoryHome()));
        if (!problem.isEmpty()) {
            // Started from the desktop nobody reads standard error: say it in a box too.
            printText(problem + u'\n', stderr);
            ui::boxes().information(problem);
            return 1;
        }
    }

    ProgramWindows windows;
    windows.createWindows();
    statutesprint::installStatutesPrint(windows);
    windows.mainWindow()->showAndActivate();
    return application.exec();
}
