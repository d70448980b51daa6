// Takes the screenshots of the registry window and the directory chooser for
// the README (run by scripts/screenshots.sh), in a scratch report directory
// with a few reports:
//
//     xvfb-run -a -s "-screen 0 1280x1024x24"
//             build/tests/registry/pontarel-registry-screenshots docs/screenshots
//
// Not a test: it only renders the windows as the program shows them.

#include "app/programwindows.h"
#include "platform/controls.h"
#include "platform/stringgrid.h"
#include "registry/directorychooser.h"
#include "registry/registrywindow.h"
#include "registry/reportlistfile.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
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

void addReport(int number, const QString &club, const QString &division, const QString &contact)
{
    ReportRecord record;
    record.reportNumber = number;
    record.clubName = club;
    record.divisionAndGender = division;
    record.reportDate = u"31.12.2024"_qs;
    record.contactPerson = contact;
    record.address = u"Storgata 12, 0155 Oslo"_qs;
    record.phone = u"22334455"_qs;
    record.email = u"veteran@friidrett.example"_qs;
    record.district = u"Oslo"_qs;
    record.year = u"2024"_qs;
    ReportListFile().write(record);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(u"PONTAREL"_qs);
    ui::installFontSubstitutes();
    if (argc != 2) {
        std::fprintf(stderr, "usage: pontarel-registry-screenshots OUTPUT-DIRECTORY\n");
        return 2;
    }
    QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!out.mkpath(u"."_qs))
        return 1;

    // The same path on every run, so that the pictures change only when the
    // windows do.
    QDir scratch(QDir::temp().filePath(u"pontarel-screenshots"_qs));
    scratch.removeRecursively();
    const QString reports = scratch.filePath(u"Veteranserien"_qs);
    if (!QDir().mkpath(reports + u"/Lag 2"_qs) || !QDir::setCurrent(reports))
        return 1;
    addReport(1, u"Friidrettsklubben Lag 1"_qs, u"1. div  Menn"_qs, u"Ola Nordmann"_qs);
    addReport(2, u"Friidrettsklubben Lag 2"_qs, u"3. div  Menn"_qs, u"Per Ås"_qs);
    addReport(3, u"Friidrettsklubben"_qs, u"2. div  Kvinner"_qs, u"Kari Ødegård"_qs);
    addReport(4, u"Bøler IF Veteran"_qs, u"4. div  Kvinner"_qs, u"Åse Ærlig"_qs);

    ProgramWindows windows;
    windows.quitProgram = [] {
    };
    windows.createWindows();
    windows.reports().setDirectoryName(u"Veteranserien"_qs);

    Tstevneform *registry = windows.registryWindow();
    registry->showAndActivate();
    bool ok = save(registry, out, u"registrywindow-new.png"_qs);
    ui::StringGrid *list = registry->arrangementsliste;
    const QPoint row3 = list->visualRect(list->model()->index(3 - list->fixedRows(), 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row3);
    ok = save(registry, out, u"registrywindow.png"_qs) && ok;
    registry->SpeedButton3->click();
    ok = save(registry, out, u"registrywindow-help.png"_qs) && ok;
    registry->hide();

    Tvelgkatalog *chooser = windows.directoryChooser();
    chooser->showAndActivate();
    ok = save(chooser, out, u"directorychooser.png"_qs) && ok;
    QDir::setCurrent(QDir::tempPath());
    scratch.removeRecursively();
    return ok ? 0 : 1;
}
