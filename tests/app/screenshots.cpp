// Takes the screenshots of the main window and the about box for the README
// (run by scripts/screenshots.sh):
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/app/pontarel-screenshots docs/screenshots
//
// Not a test: it only renders the windows as the program shows them.

#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "platform/controls.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget *window, const QDir &dir, const QString &name)
{
    QApplication::processEvents();
    QTest::qWait(200);
    const QString path = dir.filePath(name);
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(u"PONTAREL"_qs);
    ui::installFontSubstitutes();
    if (argc != 2) {
        std::fprintf(stderr, "usage: pontarel-screenshots OUTPUT-DIRECTORY\n");
        return 2;
    }
    QDir dir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!dir.mkpath(u"."_qs))
        return 1;

    // The report directory the status bar shows: the same path on every run,
    // so that the pictures change only when the windows do.
    QDir scratch(QDir::temp().filePath(u"pontarel-screenshots"_qs));
    scratch.removeRecursively();
    const QString reports = scratch.filePath(u"Veteranserien"_qs);
    if (!QDir().mkpath(reports) || !QDir::setCurrent(reports))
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
    QDir::setCurrent(QDir::tempPath());
    scratch.removeRecursively();
    return ok ? 0 : 1;
}
