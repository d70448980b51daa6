#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/startup.h"
#include "app/statutesprinting.h"
#include "platform/controls.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (const QString problem = missingDisplayMessage(); !problem.isEmpty()) {
        std::fputs(problem.toLocal8Bit().constData(), stderr);
        return 2;
    }

    QApplication application(argc, argv);
    application.setApplicationName(u"PONTAREL"_qs);
    ui::installFontSubstitutes();

    ProgramWindows windows;
    windows.createWindows();
    statutesprint::installStatutesPrint(windows);
    windows.mainWindow()->showAndActivate();
    return application.exec();
}
