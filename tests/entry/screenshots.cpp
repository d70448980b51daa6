// Takes the screenshots of the result entry window for the README (run by
// scripts/screenshots.sh):
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/entry/pontarel-entry-screenshots
//     docs/screenshots [SAMPLE-REPORT-DIRECTORY]
//
// Not a test: it types results into every group of report 1, as a user would,
// saves them and renders the window, its panels and one of its message boxes.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "entry/entrywindow.h"
#include "platform/controls.h"
#include "platform/messageboxes.h"
#include "registry/reportlistfile.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
}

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

// Shows the message box that is open, then closes it: the boxes are modal and
// run their own loop, so the picture is taken from a timer.
void grabNextBox(const QDir &dir, const QString &name, bool &ok)
{
    QTimer::singleShot(300, [dir, name, &ok] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            std::fprintf(stderr, "no message box to render\n");
            ok = false;
            return;
        }
        ok = save(box, dir, name) && ok;
        box->close();
    });
}

ReportRecord sampleReport()
{
    ReportRecord record;
    record.reportNumber = 1;
    record.clubName = u"IL Veteran"_qs;
    record.divisionAndGender = u"2. divisjon  Menn"_qs;
    record.reportDate = u"31.12.2023"_qs;
    record.contactPerson = u"Kari Nordmann"_qs;
    record.address = u"Storgata 1, 6150 Ørsta"_qs;
    record.phone = u"70012345"_qs;
    record.email = u"post@veteran.example"_qs;
    record.district = u"Sunnmøre"_qs;
    record.year = u"2023"_qs;
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(u"PONTAREL"_qs);
    ui::installFontSubstitutes();
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pontarel-entry-screenshots OUTPUT-DIRECTORY "
                             "[SAMPLE-REPORT-DIRECTORY]\n");
        return 2;
    }
    QDir dir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!dir.mkpath(u"."_qs))
        return 1;
    // The report typed here is left in the sample directory when one is given
    // (RAPPORT.VSR and the group files of report 1), for the printed report.
    QTemporaryDir scratch;
    const QString reportDirectory =
        argc == 3 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]))
                  : scratch.path();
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
    ReportContext &context = windows.context();
    context.activeReportNumber = u"1"_qs;
    context.gender = Gender::Men;
    context.reportYear = 2023;
    windows.reports().setActiveReportLine(u"  IL Veteran   2. divisjon   MENN   2023   "_qs);

    entry->showAndActivate();
    entry->activateWindow();
    if (!QTest::qWaitForWindowActive(entry))
        std::fprintf(stderr, "the window did not become active\n");
    bool ok = save(entry, dir, u"entrywindow-start.png"_qs);

    // Each group with its noted and saved results.
    entry->SpeedButton1->click();
    note(*entry, u"2"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"1380"_qs, u"Bislett"_qs, u"0806"_qs);
    note(*entry, u"3"_qs, u"Per Hansen"_qs, u"1961"_qs, u"27,4"_qs, u"Lillehammer"_qs, u"1507"_qs);
    note(*entry, u"4"_qs, u"Knut Berg"_qs, u"1971"_qs, u"5950"_qs, u"Bislett"_qs, u"2108"_qs);
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-lop1.png"_qs) && ok;

    entry->SpeedButton6->click();
    note(*entry, u"13"_qs, u"Knut Berg"_qs, u"1971"_qs, u"4:52,30"_qs, u"Bislett"_qs, u"2108"_qs);
    note(*entry, u"12"_qs, u"Per Hansen"_qs, u"1961"_qs, u"2:21,05"_qs, u"Lillehammer"_qs,
         u"1507"_qs);
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-lop2.png"_qs) && ok;

    entry->SpeedButton7->click();
    note(*entry, u"26"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"412"_qs, u"Bislett"_qs, u"0806"_qs);
    note(*entry, u"23"_qs, u"Per Hansen"_qs, u"1961"_qs, u"138"_qs, u"Lillehammer"_qs, u"1507"_qs);
    note(*entry, u"28"_qs, u"Knut Berg"_qs, u"1971"_qs, u"1075"_qs, u"Bislett"_qs, u"2108"_qs);
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-hopp.png"_qs) && ok;

    entry->SpeedButton9->click();
    note(*entry, u"1"_qs, u"Knut Berg"_qs, u"1971"_qs, u"8,1"_qs, u"Bislett"_qs, u"2108"_qs);
    note(*entry, u"15"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"22:40,10"_qs, u"Bislett"_qs,
         u"0806"_qs);
    entry->Lagreknapp->click();
    ok = save(entry, dir, u"entrywindow-valgfrie.png"_qs) && ok;

    entry->SpeedButton8->click();
    note(*entry, u"30"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"1112"_qs, u"Bislett"_qs, u"0806"_qs);
    note(*entry, u"31"_qs, u"Per Hansen"_qs, u"1961"_qs, u"3805"_qs, u"Lillehammer"_qs, u"1507"_qs);
    note(*entry, u"32"_qs, u"Knut Berg"_qs, u"1971"_qs, u"4410"_qs, u"Bislett"_qs, u"2108"_qs);
    entry->Lagreknapp->click();

    // A fourth result on its way: class, mark and points shown.
    entry->oevnr->setFocus();
    type(u"33"_qs);
    key(Qt::Key_Return);
    type(u"Ola Nordmann"_qs);
    key(Qt::Key_Down);
    type(u"1950"_qs);
    key(Qt::Key_Return);
    type(u"3520"_qs);
    key(Qt::Key_Return);
    ok = save(entry, dir, u"entrywindow.png"_qs) && ok;

    entry->deltaker->setFocus();
    entry->deltaker->selectAll();
    type(u"e"_qs);
    key(Qt::Key_Return);
    ok = save(entry, dir, u"entrywindow-lookup.png"_qs) && ok;
    entry->SpeedButton21->click();

    entry->SpeedButton2->click();
    ok = save(entry, dir, u"entrywindow-help.png"_qs) && ok;
    entry->SpeedButton27->click();

    // A result that scores at the cap: the warning box, as the user sees it.
    entry->resultat->setFocus();
    entry->resultat->selectAll();
    type(u"9000"_qs);
    grabNextBox(dir, u"messagebox.png"_qs, ok);
    key(Qt::Key_Return);
    return ok ? 0 : 1;
}
