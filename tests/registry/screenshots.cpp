// Takes the screenshots of the registry window and the directory chooser for
// the README (run by scripts/screenshots.sh), in a scratch report directory
// with a few reports:
//
//     xvfb-run -a -s "-screen 0 1280x1024x24"
//             build/tests/registry/pontarel-registry-screenshots docs/screenshots
//
// Not a test: it only renders the windows as the program shows them.

#include "support/screenshots.h"
#include "app/programwindows.h"
#include "platform/stringgrid.h"
#include "registry/directorychooser.h"
#include "registry/registrywindow.h"
#include "report/reportlistfile.h"
#include "support/input.h"
#include "support/records.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <optional>

using screenshots::save;

namespace {

void addReport(int number, const QString &club, const QString &division, const QString &contact)
{
    ReportListFile().write(
        reportRecord(number, club, division,
                     {u"31.12.2024"_qs, contact, u"Storgata 12, 0155 Oslo"_qs, u"22334455"_qs,
                      u"veteran@friidrett.example"_qs, u"Oslo"_qs, u"2024"_qs}));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::prepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: pontarel-registry-screenshots OUTPUT-DIRECTORY\n");
        return 2;
    }
    const std::optional<QDir> outputDirectory = screenshots::outputDirectory(argv[1]);
    if (!outputDirectory)
        return 1;
    const QDir &out = *outputDirectory;
    // The chooser shows the report directory's path and its folders.
    const screenshots::FixedReportDirectory reports;
    if (!reports.isValid() || !QDir().mkpath(u"Lag 2"_qs))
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
    clickCell(list, 1, 3);
    ok = save(registry, out, u"registrywindow.png"_qs) && ok;
    registry->SpeedButton3->click();
    ok = save(registry, out, u"registrywindow-help.png"_qs) && ok;
    registry->hide();

    Tvelgkatalog *chooser = windows.directoryChooser();
    chooser->showAndActivate();
    ok = save(chooser, out, u"directorychooser.png"_qs) && ok;
    return ok ? 0 : 1;
}
