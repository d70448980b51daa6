// Takes the screenshots of the result entry window for the README:
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/entry/pontarel-entry-screenshots
//     docs/screenshots
//
// Not a test: it types a few results into group KAST of a report in a
// temporary directory, as a user would, and renders the window.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "entry/entrywindow.h"
#include "platform/controls.h"
#include "platform/messageboxes.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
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

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setApplicationName(u"PONTAREL"_qs);
    ui::installFontSubstitutes();
    if (argc != 2) {
        std::fprintf(stderr, "usage: pontarel-entry-screenshots OUTPUT-DIRECTORY\n");
        return 2;
    }
    QDir dir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!dir.mkpath(u"."_qs))
        return 1;
    QTemporaryDir reportDirectory;
    if (!reportDirectory.isValid() || !QDir::setCurrent(reportDirectory.path()))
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
    windows.mainWindow()->showActiveReport(u"  IL Veteran   2. divisjon   MENN   2023   "_qs);

    entry->showAndActivate();
    entry->activateWindow();
    if (!QTest::qWaitForWindowActive(entry))
        std::fprintf(stderr, "the window did not become active\n");
    entry->SpeedButton8->click();
    note(*entry, u"30"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"1112"_qs, u"Bislett"_qs, u"0806"_qs);
    note(*entry, u"31"_qs, u"Per Hansen"_qs, u"1961"_qs, u"3805"_qs, u"Lillehammer"_qs, u"1507"_qs);
    note(*entry, u"32"_qs, u"Knut Berg"_qs, u"1971"_qs, u"4410"_qs, u"Bislett"_qs, u"2108"_qs);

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
    bool ok = save(entry, dir, u"entrywindow.png"_qs);

    entry->deltaker->setFocus();
    entry->deltaker->selectAll();
    type(u"e"_qs);
    key(Qt::Key_Return);
    ok = save(entry, dir, u"entrywindow-lookup.png"_qs) && ok;
    entry->SpeedButton21->click();

    entry->SpeedButton2->click();
    ok = save(entry, dir, u"entrywindow-help.png"_qs) && ok;
    return ok ? 0 : 1;
}
