// Takes the screenshots of the main window and the about box for the README
// (run by scripts/screenshots.sh):
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/app/pontarel-screenshots docs/screenshots
//
// Not a test: it only renders the windows as the program shows them.

#include "support/screenshots.h"
#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <optional>

using screenshots::save;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::prepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: pontarel-screenshots OUTPUT-DIRECTORY\n");
        return 2;
    }
    const std::optional<QDir> out = screenshots::outputDirectory(argv[1]);
    if (!out)
        return 1;
    const QDir &dir = *out;
    // The status bar shows the report directory.
    const screenshots::FixedReportDirectory reports;
    if (!reports.isValid())
        return 1;

    ProgramWindows windows;
    windows.quitProgram = [] {
    };
    windows.createWindows();
    Thovedprogram *main = windows.mainWindow();
    main->showAndActivate();
    bool ok = save(main, dir, u"mainwindow.png"_qs);

    windows.reports().setActiveReportLine(u"  IL Veteran   2. divisjon   MENN   2023   "_qs);
    ok = save(main, dir, u"mainwindow-report.png"_qs) && ok;
    windows.reports().closeActiveReport();

    main->SpeedButton15->click();
    ok = save(main, dir, u"mainwindow-help.png"_qs) && ok;
    main->SpeedButton1->click();
    ok = save(main, dir, u"mainwindow-statutes.png"_qs) && ok;
    main->SpeedButton2->click();

    TAboutBox *about = windows.aboutBox();
    about->showAndActivate();
    ok = save(about, dir, u"aboutbox.png"_qs) && ok;
    return ok ? 0 : 1;
}
