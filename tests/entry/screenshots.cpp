// Takes the screenshots of the result entry window for the README (run by
// scripts/screenshots.sh):
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/entry/pontarel-entry-screenshots
//     docs/screenshots [SAMPLE-REPORT-DIRECTORY]
//
// Not a test: it types results into every group of report 1, as a user would,
// saves them and renders the window, its panels and one of its message boxes.

#include "support/screenshots.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "entry/entrywindow.h"
#include "platform/messageboxes.h"
#include "report/reportlistfile.h"
#include "support/input.h"
#include "support/records.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

using screenshots::grabNextBox;
using screenshots::save;

namespace {

// Types one whole result as a user would, so the window's own focus moves carry it. It starts from
// the event number, because type() and key() go to whichever field has the focus. ENTER leads from
// the event to the athlete, Down to the birth year, ENTER to the result, ENTER to the place, Down
// to the date and ENTER to the note button. The last ENTER on that button notes the result into
// the group's list.
void note(Tskrivresform &w, const QString &event, const QString &athlete, const QString &year,
          const QString &result, const QString &place, const QString &date)
{
    w.oevnr->setFocus();
    type(event);
    key(Qt::Key_Return);
    type(athlete);
    key(Qt::Key_Down);
    type(year);
    key(Qt::Key_Return);
    type(result);
    key(Qt::Key_Return);
    type(place);
    key(Qt::Key_Down);
    type(date);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
}

// Report 1 of the men's 2. divisjon for 2023. ReportListFile writes it, and the window is opened
// for this report number further down.
ReportRecord sampleReport()
{
    return reportRecord(1, u"IL Veteran"_qs, u"2. divisjon  Menn"_qs,
                        {.reportDate = u"31.12.2023"_qs,
                         .contactPerson = u"Kari Nordmann"_qs,
                         .address = u"Storgata 1, 6150 Ørsta"_qs,
                         .phone = u"70012345"_qs,
                         .email = u"post@veteran.example"_qs,
                         .district = u"Sunnmøre"_qs,
                         .year = u"2023"_qs});
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::prepareApplication();
    // One argument names the output directory and a second names the sample report directory. Exit
    // code 2 means wrong usage, and 1 means the setup failed.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pontarel-entry-screenshots OUTPUT-DIRECTORY "
                             "[SAMPLE-REPORT-DIRECTORY]\n");
        return 2;
    }
    const std::optional<QDir> out = screenshots::outputDirectory(argv[1]);
    if (!out)
        return 1;
    const QDir &dir = *out;
    // The report typed here is left in the sample directory when one is given
    // (RAPPORT.VSR and the group files of report 1), for the printed report.
    QTemporaryDir scratch;
    // A relative sample directory is resolved against the starting directory here, before
    // setCurrent below moves away from it.
    const QString reportDirectory =
        argc == 3 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]))
                  : scratch.path();
    // The report list and the group files are written with relative names. The report directory
    // must therefore be current before the first write.
    if (!QDir().mkpath(reportDirectory) || !QDir::setCurrent(reportDirectory))
        return 1;
    if (!ReportListFile().write(sampleReport()).ok)
        return 1;

    ProgramWindows windows;
    windows.quitProgram = [] {
    };
    windows.createWindows();
    Tskrivresform *entry = windows.entryWindow();
    if (!entry)
        return 1;
    // Report "1" with the men's events; its group files are the RAPP1…VSR files the save button
    // writes.
    windows.reports().setOpenReport({u"1"_qs, Gender::Men, 2023, QString()});
    windows.reports().setActiveReportLine(u"  IL Veteran   2. divisjon   MENN   2023   "_qs);

    entry->showAndActivate();
    entry->activateWindow();
    // A window that is not active is only reported, since the screenshots can still be taken.
    if (!QTest::qWaitForWindowActive(entry))
        std::fprintf(stderr, "the window did not become active\n");
    // Each later save comes before "&& ok", so every picture is still taken after an earlier one
    // failed.
    bool ok = save(entry, dir, u"entrywindow-start.png"_qs);

    // Each group with its noted and saved results.
    entry->SpeedButton1->click();
    // SpeedButton1 opens the LØP 1 group. Each note is placed in the list by its points, not by
    // the order of typing.
    note(*entry, u"2"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"1380"_qs, u"Bislett"_qs, u"0806"_qs);
    note(*entry, u"3"_qs, u"Per Hansen"_qs, u"1961"_qs, u"27,4"_qs, u"Lillehammer"_qs, u"1507"_qs);
    note(*entry, u"4"_qs, u"Knut Berg"_qs, u"1971"_qs, u"5950"_qs, u"Bislett"_qs, u"2108"_qs);
    // The save writes the group's file. With a sample directory given, the file stays there for
    // the printed report.
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-lop1.png"_qs) && ok;

    // SpeedButton6 is LØP 2.
    entry->SpeedButton6->click();
    note(*entry, u"13"_qs, u"Knut Berg"_qs, u"1971"_qs, u"4:52,30"_qs, u"Bislett"_qs, u"2108"_qs);
    note(*entry, u"12"_qs, u"Per Hansen"_qs, u"1961"_qs, u"2:21,05"_qs, u"Lillehammer"_qs,
         u"1507"_qs);
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-lop2.png"_qs) && ok;

    // SpeedButton7 is HOPP.
    entry->SpeedButton7->click();
    note(*entry, u"26"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"412"_qs, u"Bislett"_qs, u"0806"_qs);
    note(*entry, u"23"_qs, u"Per Hansen"_qs, u"1961"_qs, u"138"_qs, u"Lillehammer"_qs, u"1507"_qs);
    note(*entry, u"28"_qs, u"Knut Berg"_qs, u"1971"_qs, u"1075"_qs, u"Bislett"_qs, u"2108"_qs);
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-hopp.png"_qs) && ok;

    // SpeedButton9 is VALGFRIE.
    entry->SpeedButton9->click();
    note(*entry, u"1"_qs, u"Knut Berg"_qs, u"1971"_qs, u"8,1"_qs, u"Bislett"_qs, u"2108"_qs);
    note(*entry, u"15"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"22:40,10"_qs, u"Bislett"_qs,
         u"0806"_qs);
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-valgfrie.png"_qs) && ok;

    // SpeedButton8 is KAST; its results are saved but not pictured, and the next picture shows
    // this group.
    entry->SpeedButton8->click();
    note(*entry, u"30"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"1112"_qs, u"Bislett"_qs, u"0806"_qs);
    note(*entry, u"31"_qs, u"Per Hansen"_qs, u"1961"_qs, u"3805"_qs, u"Lillehammer"_qs, u"1507"_qs);
    note(*entry, u"32"_qs, u"Knut Berg"_qs, u"1971"_qs, u"4410"_qs, u"Bislett"_qs, u"2108"_qs);
    entry->Lagreknapp->click();

    // A fourth result on its way: class, mark and points shown.
    entry->oevnr->setFocus();
    // The typing stops after the result's ENTER, so the class, the mark and the points of the
    // unsaved result show in the picture.
    type(u"33"_qs);
    key(Qt::Key_Return);
    type(u"Ola Nordmann"_qs);
    key(Qt::Key_Down);
    type(u"1950"_qs);
    key(Qt::Key_Return);
    type(u"3520"_qs);
    key(Qt::Key_Return);
    ok = save(entry, dir, u"entrywindow.png"_qs) && ok;

    // The whole name is selected, so the single letter replaces it. ENTER then looks the letter up
    // among the stored athletes and shows the alternatives panel.
    entry->deltaker->setFocus();
    entry->deltaker->selectAll();
    type(u"e"_qs);
    key(Qt::Key_Return);
    ok = save(entry, dir, u"entrywindow-lookup.png"_qs) && ok;
    // SpeedButton21 closes the alternatives panel.
    entry->SpeedButton21->click();

    // SpeedButton2 opens the help panel, and SpeedButton27 closes it after the picture.
    entry->SpeedButton2->click();
    ok = save(entry, dir, u"entrywindow-help.png"_qs) && ok;
    entry->SpeedButton27->click();

    // A result that scores at the cap: the warning box, as the user sees it.
    entry->resultat->setFocus();
    entry->resultat->selectAll();
    type(u"9000"_qs);
    grabNextBox(dir, u"messagebox.png"_qs, ok);
    key(Qt::Key_Return);
    // The exit code is 0 only if every picture was written.
    return ok ? 0 : 1;
}
