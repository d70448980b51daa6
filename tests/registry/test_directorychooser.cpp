/*
 * Qt Test cases for the directory-choosing window Tvelgkatalog, driven by real mouse and key
 * events. Each test gets a fresh Program in init, which also points the window's directory list at
 * the test's current directory, and drops it in cleanup. After acting on the window, a test checks
 * the message boxes recorded in program->boxes, the forms recorded in program->runner.opened, the
 * process's current directory and the report context. The helper enter double-clicks a list entry
 * and succeeds only if that moved the current directory there, so tests can walk down into
 * directories one step at a time.
 */
#include "app/mainwindow.h"
#include "platform/directorylist.h"
#include "platform/stringgrid.h"
#include "registry/directorychooser.h"
#include "registry/registrywindow.h"
#include "report/reportlistfile.h"
#include "support/files.h"
#include "support/input.h"
#include "support/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Expected message box positions: the "Katalogen finnes allerede!" message goes to kExistsPlace,
// and every other refused name goes to kNamePlace (see the choice in newDirectoryNames).
const QPoint kNamePlace(420, 326);
const QPoint kExistsPlace(420, 330);
// Shared expected text for any name holding a character outside the allowed set, whatever that
// character is.
const QString kBadName = u"Ugyldig filnavn !  Bruk kun bokstaver eller tall"_qs;

// Finds the list item whose PathRole data names the same directory as path. The wanted side is
// made absolute and both sides use native separators, so a path built with '/' still matches.
// Returns nullptr when no entry matches, which makes enter fail.
QListWidgetItem *entryFor(ui::DirectoryList *list, const QString &path)
{
    const QString wanted = QDir::toNativeSeparators(QDir(path).absolutePath());
    for (int i = 0; i < list->count(); ++i) {
        if (QDir::toNativeSeparators(list->item(i)->data(ui::DirectoryList::PathRole).toString()) ==
            wanted)
            return list->item(i);
    }
    return nullptr;
}

} // namespace

class TestDirectoryChooser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndActivation();
    void newDirectoryNames_data();
    void newDirectoryNames();
    void creatingDirectory();
    void creationRefusedBySystem();
    void cancelReturns();
    void confirmOpensRegistry();
    void enterInListConfirms();
    void closeBoxDoesNeither();

private:
    // True only if activation succeeded and focus landed on the directory list, so every test that
    // begins with QVERIFY(show()) also checks the initial focus.
    bool show();
    // Double-clicks the list's entry for `path`.
    bool enter(const QString &path);

    // Created fresh in init and reset in cleanup, so no test sees files, boxes or directory
    // changes left by another.
    std::unique_ptr<Program> program;
    // Taken from program->windows in init and cleared in cleanup before program is reset.
    Tvelgkatalog *w = nullptr;
    // The directory that is current right after Program is made; all expected paths in the tests
    // are built from it.
    QString start;
};

void TestDirectoryChooser::init()
{
    program = std::make_unique<Program>();
    QVERIFY(program->dir.isValid());
    start = QDir::currentPath();
    w = program->windows.directoryChooser();
    QVERIFY(w);
    // The list was made before the test moved into its directory.
    QVERIFY(w->DirectoryListBox1->setDirectory(start));
}

void TestDirectoryChooser::cleanup()
{
    w = nullptr;
    program.reset();
}

bool TestDirectoryChooser::show()
{
    w->showAndActivate();
    return activate(w) && QApplication::focusWidget() == w->DirectoryListBox1;
}

bool TestDirectoryChooser::enter(const QString &path)
{
    w->DirectoryListBox1->reread(); // directories made by the test since
    QListWidgetItem *item = entryFor(w->DirectoryListBox1, path);
    if (!item)
        return false;
    // Centre of the item in viewport coordinates; both clicks go to the viewport, which is the
    // widget that receives the list's mouse events.
    const QPoint centre = w->DirectoryListBox1->visualItemRect(item).center();
    // A double click is a click followed by the double-click event; QTest
    // sends only the latter.
    QTest::mouseClick(w->DirectoryListBox1->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(w->DirectoryListBox1->viewport(), Qt::LeftButton, {}, centre);
    // Success is judged by the effect, not the click: the process's current directory must now be
    // path.
    return QDir::currentPath() == QDir(path).absolutePath();
}

// Both the directory remembered at activation and Label1 must show start with native separators,
// and the new-name field must accept at most 30 characters.
void TestDirectoryChooser::layoutAndActivation()
{
    QVERIFY(show());
    QCOMPARE(w->windowTitle(), u"velg katalog"_qs);
    QCOMPARE(w->Label3->text(), u"Dobbelklikk ønsket katalog.\nKlikk deretter OK"_qs);
    QCOMPARE(w->directoryAtActivation(), QDir::toNativeSeparators(start));
    QCOMPARE(w->Label1->text(), QDir::toNativeSeparators(start));
    QCOMPARE(w->dirny->maxLength(), 30);
    QCOMPARE(w->BitBtn1->text(), u" OK"_qs);
    QCOMPARE(w->BitBtn3->text(), u"AVBRYT"_qs);
}

// Each row gives a name and the message it should raise; an empty message means the directory must
// be created. The allowed set shown here is ASCII letters, digits, blank, hyphen and the Norwegian
// letters; é, ü, '.', '_' and '/' are refused.
void TestDirectoryChooser::newDirectoryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("thirty characters") << QString(30, u'a') << QString();
    QTest::newRow("blank and hyphen") << u"Lag 1 - Menn"_qs << QString();
    QTest::newRow("norwegian letters") << u"Ærlige Øvre Åsen æøå"_qs << QString();
    QTest::newRow("empty") << QString() << u"Skriv inn katalognavn !"_qs;
    QTest::newRow("existing") << u"Finnes"_qs << u"Katalogen finnes allerede!"_qs;
    QTest::newRow("full stop") << u"Lag.1"_qs << kBadName;
    QTest::newRow("underscore") << u"Lag_1"_qs << kBadName;
    QTest::newRow("e acute") << u"Idé"_qs << kBadName;
    QTest::newRow("u umlaut") << u"Müller"_qs << kBadName;
    QTest::newRow("slash") << u"a/b"_qs << kBadName;
}

void TestDirectoryChooser::newDirectoryNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Made before every row so the "existing" row meets a directory of that name; the other rows
    // are unaffected by it.
    QVERIFY(QDir().mkdir(u"Finnes"_qs));
    QVERIFY(show());
    // Snapshot of the subdirectories, including "Finnes", taken so the check at the end can prove
    // a refused name created nothing.
    const QStringList before = QDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    w->dirny->setFocus();
    w->dirny->setText(name); // QTest types ASCII and a few Latin-1 letters only
    // SpeedButton1 is the create button here; its click runs the name checks and then the
    // creation.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(program->boxes.shown.isEmpty());
        QVERIFY(QFileInfo(name).isDir());
        return;
    }
    QCOMPARE(program->boxes.texts(), QStringList{message});
    // Only the already-exists message starts with "Katalogen", so that is the one expected at
    // kExistsPlace.
    const QPoint place = message.startsWith(u"Katalogen") ? kExistsPlace : kNamePlace;
    QCOMPARE(program->boxes.shown[0].place, ui::BoxPlace(place));
    QCOMPARE(QDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    // After a refusal the typed name is kept and focus returns to the name field, so the user can
    // correct it.
    QCOMPARE(w->dirny->text(), name);
    QCOMPARE(QApplication::focusWidget(), w->dirny);
}

void TestDirectoryChooser::creatingDirectory()
{
    QVERIFY(show());
    w->dirny->setFocus();
    // 31 keys are typed, but the 30-character limit keeps only 30 of them.
    QTest::keyClicks(w->dirny, QString(31, u'x'));
    QCOMPARE(w->dirny->text(), QString(30, u'x'));
    w->dirny->clear();
    // ENTER in the name field creates; it does not confirm.
    QTest::keyClicks(w->dirny, u"Lag Øst"_qs);
    QTest::keyClick(w->dirny, Qt::Key_Return);
    QVERIFY(program->boxes.shown.isEmpty());
    QVERIFY(QFileInfo(u"Lag Øst"_qs).isDir());
    // On success the field is cleared and the list is reread so the new directory shows, while the
    // current directory, the window and the opened forms stay as they were.
    QVERIFY(w->dirny->text().isEmpty());
    QVERIFY(w->DirectoryListBox1->names().contains(u"Lag Øst"_qs));
    QCOMPARE(QDir::currentPath(), start);
    QVERIFY(w->isVisible());
    QVERIFY(program->runner.opened.isEmpty());
}

void TestDirectoryChooser::creationRefusedBySystem()
{
    // A plain file named "Opptatt" is not a directory, so the name passes the checks, but the
    // system refuses to make a directory over it.
    QFile file(u"Opptatt"_qs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(show());
    w->dirny->setFocus();
    QTest::keyClicks(w->dirny, u"Opptatt"_qs);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 1);
    const QStringList lines = program->boxes.shown[0].lines;
    // The message has three lines: a fixed heading, the name, and the system's reason, whose
    // wording is not fixed, so only its presence is checked.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], u"Katalogen ble ikke opprettet:"_qs);
    QCOMPARE(lines[1], u"Opptatt"_qs);
    QVERIFY(!lines[2].isEmpty());
    QVERIFY(QFileInfo(u"Opptatt"_qs).isFile());
    QCOMPARE(w->dirny->text(), u"Opptatt"_qs);
    QVERIFY(w->isVisible());
}

void TestDirectoryChooser::cancelReturns()
{
    // Two levels are made so the test can walk down twice before cancelling.
    QVERIFY(QDir().mkpath(u"Lag 1/Under"_qs));
    QVERIFY(show());
    QVERIFY(enter(start + u"/Lag 1"_qs));
    QVERIFY(enter(start + u"/Lag 1/Under"_qs));
    // An active report line is set first so the check below shows cancel leaves it alone;
    // confirming clears it (see confirmOpensRegistry).
    program->windows.reports().setActiveReportLine(u"  Lag   1. div   MENN   2023   "_qs);
    // BitBtn3 is the cancel button: it takes the current directory and the list back to where the
    // window was activated.
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    QCOMPARE(QDir::currentPath(), start);
    QCOMPARE(w->DirectoryListBox1->directory(), QDir::toNativeSeparators(start));
    QVERIFY(!w->isVisible());
    QVERIFY(program->runner.opened.isEmpty());
    QVERIFY(program->windows.mainWindow()->SpeedButton8->isEnabled());

    // The directory of the activation has gone: told, and the list stays.
    QVERIFY(w->DirectoryListBox1->setDirectory(start + u"/Lag 1/Under"_qs));
    QVERIFY(show());
    QVERIFY(enter(start + u"/Lag 1"_qs));
    QVERIFY(QDir(start).rmdir(u"Lag 1/Under"_qs));
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 1);
    QCOMPARE(program->boxes.shown[0].lines[0], u"Katalogen finnes ikke lenger:"_qs);
    // With nowhere to go back to, the current directory stays where the user walked.
    QCOMPARE(QDir::currentPath(), start + u"/Lag 1"_qs);
    QVERIFY(!w->isVisible());
}

void TestDirectoryChooser::confirmOpensRegistry()
{
    QVERIFY(QDir().mkdir(u"Lag Vest"_qs));
    // One report record is written into "Lag Vest" so the registry window opened by the confirm
    // finds exactly one report.
    ReportRecord record;
    record.reportNumber = 1;
    record.clubName = u"Vestlaget"_qs;
    record.divisionAndGender = u"1. div  Menn"_qs;
    QVERIFY(writeBytes(u"Lag Vest/RAPPORT.VSR"_qs, encodeReportRecord(record)));
    Thovedprogram *main = program->windows.mainWindow();
    // An old active line and an open report 5 are set so the test can see which of them confirming
    // clears and which it keeps.
    program->windows.reports().setActiveReportLine(u"  Gammel   1. div   MENN   2023   "_qs);
    program->reports().setOpenReport({u"5"_qs, Gender::Men, 2023, QString()});

    Tstevneform *registry = program->windows.registryWindow();
    int listed = -1;
    QString label;
    // Runs while the registry form is open: it shows the form and records the form's report count
    // and Label7 at that moment, then answers Accepted.
    program->runner.whileOpen = [&](ui::Form &child) {
        child.showAndActivate();
        listed = registry->reportCount();
        label = registry->Label7->text();
        return int(QDialog::Accepted);
    };

    QVERIFY(show());
    QVERIFY(enter(start + u"/Lag Vest"_qs));
    // BitBtn1 is the OK button, which confirms the directory the list stands in.
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);

    const QString path = QDir::toNativeSeparators(start + u"/Lag Vest"_qs);
    QCOMPARE(program->context().reportDirectory, path);
    QCOMPARE(main->Label4->text(), path);
    QCOMPARE(label, u"Lag Vest"_qs);
    // The main window's report line is cleared and hidden, yet the open report's number and year
    // are kept.
    QVERIFY(!main->SpeedButton8->isEnabled());
    QVERIFY(main->Label12->isHidden());
    QVERIFY(main->Label12->text().isEmpty());
    QCOMPARE(program->reports().openReport().number, u"5"_qs);
    QCOMPARE(program->reports().openReport().year, 2023);
    QCOMPARE(program->context().editorStartMode, EditorStartMode::Notes);
    QCOMPARE(program->runner.opened, QStringList{u"stevneform"_qs});
    QCOMPARE(listed, 1);
    // The pointer is moved once, to (400, 360).
    QCOMPARE(program->pointer.moves, QList<QPoint>{QPoint(400, 360)});
    QVERIFY(!w->isVisible());
    QCOMPARE(QDir::currentPath(), start + u"/Lag Vest"_qs);
}

void TestDirectoryChooser::enterInListConfirms()
{
    QVERIFY(QDir().mkdir(u"Under"_qs));
    QVERIFY(show());
    // ENTER with an entry selected confirms the list's directory; it does not
    // enter the selected one.
    w->DirectoryListBox1->setCurrentItem(entryFor(w->DirectoryListBox1, start + u"/Under"_qs));
    QTest::keyClick(w->DirectoryListBox1, Qt::Key_Return);
    QCOMPARE(program->runner.opened, QStringList{u"stevneform"_qs});
    QCOMPARE(program->context().reportDirectory, QDir::toNativeSeparators(start));
    // The selected entry "Under" is not entered, so the current directory and the report directory
    // both stay at start.
    QCOMPARE(QDir::currentPath(), start);
    QCOMPARE(program->windows.registryWindow()->Label7->text(), QDir(start).dirName());
}

// Closing by the window's close box neither returns to the activation directory, as cancel does,
// nor confirms, as OK does.
void TestDirectoryChooser::closeBoxDoesNeither()
{
    QVERIFY(QDir().mkdir(u"Under"_qs));
    program->windows.reports().setActiveReportLine(u"  Lag   1. div   MENN   2023   "_qs);
    QVERIFY(show());
    QVERIFY(enter(start + u"/Under"_qs));
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(QDir::currentPath(), start + u"/Under"_qs);
    QVERIFY(program->runner.opened.isEmpty());
    QVERIFY(program->windows.mainWindow()->SpeedButton8->isEnabled());
    QVERIFY(program->context().reportDirectory.isEmpty());
}

QTEST_MAIN(TestDirectoryChooser)
#include "test_directorychooser.moc"
