/*
 * Drives the main window through a ProgramWindows whose other windows are built by StandIn forms,
 * with recording boxes, pointer and modal runner whose logs the tests read back. The Program
 * struct wires this up: quitProgram counts quits, each creator records its build order and
 * remembers its form, and start shows and activates the main window. WorkingDirectory moves the
 * process into a temporary directory for one test and moves it back afterwards. The tests then
 * check runner.opened, boxes.shown, pointer.moves, quits and the main window's activationCount
 * against what each key, click or directory change should cause.
 */
#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "app/menukeys.h"
#include "app/programwindows.h"
#include "common/builtintexts.h"
#include "platform/controls.h"
#include "support/doubles.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Takes the place of a window that another subsystem builds; the registry's
// stand-in has the directory label that shows the registry model's directory.
class StandIn : public ui::Form
{
public:
    // The object name is what the tests find in runner.opened and in the build order. With
    // withDirectoryLabel, Label7 gets the registry's current directory name at once and then
    // follows directoryNameChanged.
    StandIn(const QString &name, ProgramWindows &windows, bool withDirectoryLabel = false)
    {
        setObjectName(name);
        if (withDirectoryLabel) {
            // Like the registry window: built late, it shows the directory
            // chosen before.
            Label7 = ui::makeLabel(this, "Label7", 688, 8, windows.reports().directoryName());
            // Giving this as the connection's context ends the connection when the form is
            // destroyed, so the lambda never writes to a deleted label.
            connect(&windows.reports(), &ReportRegistry::directoryNameChanged, this,
                    [this](const QString &directory) { ui::setLabelText(Label7, directory); });
        }
    }
    // Null unless the form was built with the directory label; the tests reach it through
    // Program::registryWindow().
    QLabel *Label7 = nullptr;
};

// The program with stand-ins for the windows of the other subsystems and
// doubles for boxes, pointer and modal runs.
struct Program
{
    RecordingBoxes boxes;
    RecordingPointer pointer;
    RecordingModalRunner runner;
    ProgramWindows windows;
    // Counts calls to quitProgram; the ending tests expect 0 until an exit is confirmed and
    // exactly 1 after it.
    int quits = 0;
    // Set from mainWindow() right after createWindows. The StandIn pointers below stay null until
    // their window is first asked for, because their creators run only then.
    Thovedprogram *main = nullptr;
    StandIn *registry = nullptr;
    StandIn *chooser = nullptr;
    StandIn *entry = nullptr;

    // With creationOrder given, each creator appends its form's name when it runs; the list must
    // outlive the Program.
    explicit Program(QStringList *creationOrder = nullptr)
    {
        windows.quitProgram = [this] {
            ++quits;
        };
        // Each call returns a creator that copies name, remembered and label, so every window
        // keeps its own values after this lambda returns.
        const auto standIn = [creationOrder](const QString &name, StandIn **remembered,
                                             bool label = false) {
            return [=](ProgramWindows &w) {
                // Built after the main window, or the order shows it.
                if (creationOrder)
                    *creationOrder << (w.mainWindow() ? name : u"early "_qs + name);
                auto form = std::make_unique<StandIn>(name, w, label);
                // The editor passes null here, so its form is built but not kept in Program.
                if (remembered)
                    *remembered = form.get();
                return form;
            };
        };
        ProgramWindows::Creators creators;
        creators.registryWindow = standIn(u"stevneform"_qs, &registry, true);
        creators.directoryChooser = standIn(u"velgkatalog"_qs, &chooser);
        creators.entryWindow = standIn(u"skrivresform"_qs, &entry);
        creators.editor = standIn(u"Editor"_qs, nullptr);
        windows.createWindows(creators);
        main = windows.mainWindow();
    }

    // After this the activation count is 1, which the ending and about box tests count from.
    void start() { main->showAndActivate(); }

    // The registry stand-in, built when first asked for as the windows are.
    StandIn *registryWindow()
    {
        // Asking for the form makes ProgramWindows run the registry creator the first time, which
        // sets registry; the returned pointer is not needed.
        windows.form(ProgramWindow::Registry);
        return registry;
    }
};

// Each test works in a directory of its own and leaves the process's working
// directory as it found it.
class WorkingDirectory
{
public:
    // Members are initialised in declaration order, so the old path is read before the temporary
    // directory exists. dir_ is destroyed after the destructor body, so the process has already
    // left it.
    WorkingDirectory() : before_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkingDirectory() { QDir::setCurrent(before_); }
    // Canonical, so symbolic links in the temporary path are resolved before the tests take its
    // last component.
    QString path() const { return QDir::current().canonicalPath(); }
    // Creates the directory under the temporary directory, not under the current one, and returns
    // its full path. If it already exists, mkdir fails quietly and the path is still returned.
    QString make(const QString &name) const
    {
        QDir(dir_.path()).mkdir(name);
        return QDir(dir_.path()).filePath(name);
    }

private:
    QString before_;
    QTemporaryDir dir_;
};

// A report line for tests that need a report open; the centring test expects it to give a wider
// label than its short line.
const QString line = u"  IL Veteran   2. divisjon     MENN   2023   "_qs;

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutes(); }
    void startUpBuildsOnlyTheMainWindow();
    void startStateAndFocus();
    void activationShowsReportDirectory();
    void activationAfterChildCloses();
    void rootDirectoryLeavesRegistryLabelEmpty();
    void menuChoiceForKey_data();
    void menuChoiceForKey();
    void exitKey_data();
    void exitKey();
    void menuKeys_data();
    void menuKeys();
    void keysInTextsAreTheTexts();
    void writeOpensEntryOnlyWithReport();
    void activeReportLineIsCentred();
    void helpAndStatutesPanel();
    void printButtonCallsPrint();
    void endingTheProgram();
    void aboutBoxOpensAndCloses();
};

void TestMainWindow::startUpBuildsOnlyTheMainWindow()
{
    QStringList order;
    Program program(&order);
    // Start-up builds the main window; each of the others, the about box
    // too, is built the first time it is asked for, once.
    QCOMPARE(order, QStringList());
    QVERIFY(!program.windows.isBuilt(ProgramWindow::Registry));
    QVERIFY(!program.windows.isBuilt(ProgramWindow::About));
    ui::Form *entry = program.windows.form(ProgramWindow::Entry);
    QVERIFY(entry && entry == program.entry);
    // A second request returns the same form, so the entry creator ran once; otherwise the order
    // below would list skrivresform twice.
    QVERIFY(program.windows.form(ProgramWindow::Entry) == entry);
    ui::Form *chooser = program.windows.form(ProgramWindow::DirectoryChooser);
    QVERIFY(chooser && chooser == program.chooser);
    QCOMPARE(order, (QStringList{u"skrivresform"_qs, u"velgkatalog"_qs}));
    QVERIFY(program.windows.isBuilt(ProgramWindow::Entry));
    QVERIFY(!program.windows.isBuilt(ProgramWindow::Registry));
    QVERIFY(program.windows.form(ProgramWindow::Main) == program.main);
    // The about box is one object whether reached through form() or aboutBox().
    QVERIFY(program.windows.form(ProgramWindow::About) == program.windows.aboutBox());
    QVERIFY(program.registryWindow() &&
            program.windows.form(ProgramWindow::Registry) == program.registry);
    // Stand-ins have no window type of their own.
    QVERIFY(program.windows.registryWindow() == nullptr);
    // Before start() no window is visible, the main window included.
    for (auto which :
         {ProgramWindow::Main, ProgramWindow::About, ProgramWindow::Registry,
          ProgramWindow::DirectoryChooser, ProgramWindow::Entry, ProgramWindow::Editor})
        QVERIFY(!program.windows.form(which)->isVisible());

    // Without the other subsystems the program still starts; their windows
    // are simply not there.
    RecordingModalRunner runner;
    // This one gets no creators at all: form returns null for the registry, and pressing 2 in the
    // main window must open nothing.
    ProgramWindows bare;
    bare.quitProgram = [] {
    };
    bare.createWindows(ProgramWindows::Creators{});
    QVERIFY(bare.form(ProgramWindow::Registry) == nullptr);
    bare.mainWindow()->showAndActivate();
    QTest::keyClick(bare.mainWindow(), Qt::Key_2);
    QVERIFY(runner.opened.isEmpty());
}

void TestMainWindow::startStateAndFocus()
{
    ProgramWindows windows;
    windows.createWindows(ProgramWindows::Creators{});

    Thovedprogram *main = windows.mainWindow();
    QCOMPARE(main->windowTitle(), u"Skriv rapport for veteranserien"_qs);
    QCOMPARE(main->size(), QSize(844, 614));
    QVERIFY(!main->SpeedButton8->isEnabled());
    QVERIFY(main->Label12->isHidden());
    QVERIFY(main->Panel9->isHidden());
    QCOMPARE(main->Label4->text(), u"?"_qs);
    QCOMPARE(main->Memo1->toPlainText(), helpText());
    QCOMPARE(main->Memo2->toPlainText(), statutesText());
    // Each block of the plain text edit is one line, so the statutes must come to exactly 140
    // lines.
    QCOMPARE(main->Memo2->document()->blockCount(), 140);

    // No button takes the keyboard focus and Tab passes over both texts.
    const auto buttons = main->findChildren<QPushButton *>();
    // findChildren searches all descendants, so a push button added anywhere inside the window
    // changes this count.
    QCOMPARE(buttons.size(), 11);
    for (QPushButton *button : buttons)
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    for (QPlainTextEdit *memo : {main->Memo1, main->Memo2}) {
        QVERIFY(memo->isReadOnly());
        // Only the Tab bit is tested, so a memo can still take the focus through setFocus, as
        // keysInTextsAreTheTexts does.
        QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
    }
}

void TestMainWindow::activationShowsReportDirectory()
{
    WorkingDirectory cwd;
    // Moves into a directory whose name has a non-ASCII letter before Program is built, so the
    // registry label must show the letter unchanged.
    QDir::setCurrent(cwd.make(u"Lag Ø"_qs));
    Program program;
    program.start();
    // Label4 and the context hold the full native path, while the registry's Label7 holds only the
    // last component, «Lag Ø».
    const QString path = QDir::toNativeSeparators(QDir::currentPath());
    QCOMPARE(program.main->Label4->text(), path);
    QCOMPARE(program.windows.context().reportDirectory, path);
    QCOMPARE(program.registryWindow()->Label7->text(), u"Lag Ø"_qs);
}

void TestMainWindow::activationAfterChildCloses()
{
    // The chooser may be left by its close box after moving the working
    // directory: the main window shows where the list left it.
    WorkingDirectory cwd;
    const QString other = cwd.make(u"Lag B"_qs);
    Program program;
    program.start();
    // At start the registry label shows the temporary directory's own name.
    QCOMPARE(program.registryWindow()->Label7->text(), QFileInfo(cwd.path()).fileName());
    // Takes the place of the chooser's modal run: it moves the working directory and returns
    // Rejected, as a close box would.
    program.runner.whileOpen = [&](ui::Form &) {
        QDir::setCurrent(other);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(program.main->SpeedButton14, Qt::LeftButton);
    QCOMPARE(program.runner.opened, QStringList{u"velgkatalog"_qs});
    // Label4 and the context follow the moved directory even though the chooser returned Rejected.
    QCOMPARE(program.main->Label4->text(), QDir::toNativeSeparators(other));
    QCOMPARE(program.windows.context().reportDirectory, QDir::toNativeSeparators(other));
    QCOMPARE(program.registryWindow()->Label7->text(), u"Lag B"_qs);
    QVERIFY(program.pointer.moves.isEmpty());
}

void TestMainWindow::rootDirectoryLeavesRegistryLabelEmpty()
{
    WorkingDirectory cwd;
    // The root has no last component, so the registry label's expected text is empty while Label4
    // shows the root itself.
    QDir::setCurrent(QDir::rootPath());
    Program program;
    program.start();
    QCOMPARE(program.main->Label4->text(), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(program.registryWindow()->Label7->text(), QString());
}

void TestMainWindow::menuChoiceForKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("choice");
    const int none = Qt::NoModifier;
    QTest::newRow("1") << int(Qt::Key_1) << none << 0u << 1;
    QTest::newRow("2") << int(Qt::Key_2) << none << 0u << 2;
    QTest::newRow("3") << int(Qt::Key_3) << none << 0u << 3;
    QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << 0u << 1;
    QTest::newRow("Ctrl+Shift+Alt+2")
        << int(Qt::Key_2) << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier) << 0u
        << 2;
    // Keypad digits give 0 with or without Alt, even when a scan code is set.
    QTest::newRow("keypad 1") << int(Qt::Key_1) << int(Qt::KeypadModifier) << 0u << 0;
    QTest::newRow("keypad 3 with Alt")
        << int(Qt::Key_3) << int(Qt::KeypadModifier | Qt::AltModifier) << 89u << 0;
    // Only 1 to 4 are choices; 5 and 0 give 0.
    QTest::newRow("4") << int(Qt::Key_4) << none << 0u << 4;
    QTest::newRow("5") << int(Qt::Key_5) << none << 0u << 0;
    QTest::newRow("0") << int(Qt::Key_0) << none << 0u << 0;
    // In the shifted rows the key is the typed punctuation. Only a nonzero scan code lets it count
    // as its digit: the same Key_Exclam with scan code 0 gives 0.
    QTest::newRow("Shift+1 types !") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 10u << 1;
    QTest::newRow("Shift+3 types #")
        << int(Qt::Key_NumberSign) << int(Qt::ShiftModifier) << 12u << 3;
    QTest::newRow("! without its keycode")
        << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 0u << 0;
    QTest::newRow("Shift+4 by its keycode")
        << int(Qt::Key_currency) << int(Qt::ShiftModifier) << 13u << 4;
    // A scan code does not turn 5 into a choice.
    QTest::newRow("keycode of 5") << int(Qt::Key_5) << none << 14u << 0;
}

void TestMainWindow::menuChoiceForKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(uint, scanCode);
    QFETCH(int, choice);
    // Qualified with :: because the slot of the same name would otherwise hide the free function
    // inside the class.
    QCOMPARE(::menuChoiceForKey(key, Qt::KeyboardModifiers(modifiers), scanCode), choice);
}

void TestMainWindow::exitKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("exits");
    // Only Alt with X and no other modifier exits; any extra modifier or another letter does not.
    QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier) << true;
    QTest::newRow("X") << int(Qt::Key_X) << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+Alt+X") << int(Qt::Key_X) << int(Qt::ShiftModifier | Qt::AltModifier)
                                 << false;
    QTest::newRow("Ctrl+Alt+X") << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::AltModifier)
                                << false;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Y") << int(Qt::Key_Y) << int(Qt::AltModifier) << false;
}

void TestMainWindow::exitKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, exits);
    QCOMPARE(isExitKey(key, Qt::KeyboardModifiers(modifiers)), exits);
}

void TestMainWindow::menuKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("reportOpen");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("editorStartMode");

    const int none = Qt::NoModifier;
    const QStringList nothing;
    const QStringList chooser{u"velgkatalog"_qs};
    const QStringList registry{u"stevneform"_qs};
    const QStringList entry{u"skrivresform"_qs};
    QTest::newRow("1") << int(Qt::Key_1) << none << false << chooser << 0;
    QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << false << chooser << 0;
    QTest::newRow("Shift+Ctrl+1") << int(Qt::Key_1) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                  << false << chooser << 0;
    // Keypad digits open nothing, report or not.
    QTest::newRow("keypad 1") << int(Qt::Key_1) << int(Qt::KeypadModifier) << false << nothing << 0;
    QTest::newRow("2") << int(Qt::Key_2) << none << false << registry << 1;
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << int(Qt::ControlModifier) << false << registry << 1;
    QTest::newRow("keypad 2") << int(Qt::Key_2) << int(Qt::KeypadModifier) << false << nothing << 0;
    // 3 opens the entry window only while a report line is active.
    QTest::newRow("3 without report") << int(Qt::Key_3) << none << false << nothing << 0;
    QTest::newRow("3 with report") << int(Qt::Key_3) << none << true << entry << 2;
    QTest::newRow("Alt+3 with report")
        << int(Qt::Key_3) << int(Qt::AltModifier) << true << entry << 2;
    QTest::newRow("keypad 3 with report")
        << int(Qt::Key_3) << int(Qt::KeypadModifier) << true << nothing << 0;
    // 4 opens a window that is none of Program's creators, so its name is the program's own.
    QTest::newRow("4: the series tables")
        << int(Qt::Key_4) << none << false << QStringList{u"serietabellform"_qs} << 0;
    QTest::newRow("5") << int(Qt::Key_5) << none << true << nothing << 0;
}

void TestMainWindow::menuKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, reportOpen);
    QFETCH(QStringList, opened);
    QFETCH(int, editorStartMode);

    WorkingDirectory cwd;
    Program program;
    program.start();
    if (reportOpen)
        program.windows.reports().setActiveReportLine(line);
    // Read after start and after setting the report line, so the difference counts only the
    // activations the key causes.
    const int activations = program.main->activationCount();

    QTest::keyClick(program.main, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(program.runner.opened, opened);
    QCOMPARE(int(program.windows.context().editorStartMode), editorStartMode);
    // Each window opened from here gives the main window its activation back.
    QCOMPARE(program.main->activationCount(), activations + int(opened.size()));
    // Only the registry window sends the pointer back over the menu.
    const QList<QPoint> moves =
        opened == QStringList{u"stevneform"_qs} ? QList<QPoint>{QPoint(400, 360)} : QList<QPoint>{};
    QCOMPARE(program.pointer.moves, moves);
    QVERIFY(program.boxes.shown.isEmpty());
    QCOMPARE(program.quits, 0);
}

void TestMainWindow::keysInTextsAreTheTexts()
{
    Program program;
    program.start();
    // SpeedButton15 shows the help panel, so Memo1 is visible and can take the focus.
    QTest::mouseClick(program.main->SpeedButton15, Qt::LeftButton);
    program.main->Memo1->setFocus();
    // With the focus in the read-only memo, 2 and Alt+X are swallowed: no window opens and no exit
    // box appears.
    QTest::keyClick(program.main->Memo1, Qt::Key_2);
    QTest::keyClick(program.main->Memo1, Qt::Key_X, Qt::AltModifier);
    QVERIFY(program.runner.opened.isEmpty());
    QVERIFY(program.boxes.shown.isEmpty());

    // Once the focus is back with the window, the digit acts again.
    program.main->Memo1->clearFocus();
    QTest::keyClick(program.main, Qt::Key_2);
    QCOMPARE(program.runner.opened, QStringList{u"stevneform"_qs});
}

void TestMainWindow::writeOpensEntryOnlyWithReport()
{
    Program program;
    program.start();
    // SpeedButton8 starts disabled, so this click opens nothing.
    QTest::mouseClick(program.main->SpeedButton8, Qt::LeftButton);
    QVERIFY(program.runner.opened.isEmpty());

    program.windows.reports().setActiveReportLine(line);
    QVERIFY(program.main->SpeedButton8->isEnabled());
    QTest::mouseClick(program.main->SpeedButton8, Qt::LeftButton);
    QCOMPARE(program.runner.opened, QStringList{u"skrivresform"_qs});
    QCOMPARE(program.windows.context().editorStartMode, EditorStartMode::Report);

    // The registry opened from the menu writes editorStartMode 1; the report
    // stays open across it.
    QTest::mouseClick(program.main->SpeedButton7, Qt::LeftButton);
    QCOMPARE(program.windows.context().editorStartMode, EditorStartMode::Notes);
    QVERIFY(program.main->SpeedButton8->isEnabled());

    // A confirmed directory closes the report.
    program.main->showReportDirectory(u"/srv/lag"_qs);
    program.windows.reports().closeActiveReport();
    QCOMPARE(program.main->Label4->text(), u"/srv/lag"_qs);
    QVERIFY(!program.main->SpeedButton8->isEnabled());
    QVERIFY(program.main->Label12->isHidden());
    QCOMPARE(program.main->Label12->text(), QString());
    QTest::keyClick(program.main, Qt::Key_3);
    // Still two, skrivresform and stevneform: 3 with no report adds nothing.
    QCOMPARE(program.runner.opened.size(), 2);
}

void TestMainWindow::activeReportLineIsCentred()
{
    Program program;
    program.start();
    const int menuWidth = program.main->hovedmeny->width();
    QCOMPARE(menuWidth, 785);

    program.windows.reports().setActiveReportLine(u"  IL   1   MENN   2023   "_qs);
    QLabel *label = program.main->Label12;
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), u"  IL   1   MENN   2023   "_qs);
    const int shortWidth = label->width();
    // Integer division: for a label 120 wide, x = 785 / 2 - 120 / 2 = 392 - 60 = 332; y stays 34.
    QCOMPARE(label->x(), menuWidth / 2 - shortWidth / 2);
    QCOMPARE(label->y(), 34);

    program.windows.reports().setActiveReportLine(line);
    QVERIFY(label->width() > shortWidth);
    QCOMPARE(label->x(), menuWidth / 2 - label->width() / 2);
    QCOMPARE(label->y(), 34);
}

void TestMainWindow::helpAndStatutesPanel()
{
    Program program;
    program.start();
    Thovedprogram *main = program.main;
    // Each step clicks a button and gives the expected panel visibility, heading, front memo and
    // print button; heading and front are unused when panel is false.
    struct Step
    {
        QPushButton *button;
        bool panel;
        const char16_t *heading;
        QPlainTextEdit *front;
        bool printButton;
    };
    // The steps switch from help to statutes and back, close with SpeedButton23, reopen the
    // statutes and close with SpeedButton2, so both ways of closing are tried from an open panel.
    const Step steps[] = {
        {main->SpeedButton15, true, u"Veiledning", main->Memo1, false},
        {main->SpeedButton1, true, u"", main->Memo2, true},
        {main->SpeedButton15, true, u"Veiledning", main->Memo1, false},
        {main->SpeedButton23, false, nullptr, nullptr, false},
        {main->SpeedButton1, true, u"", main->Memo2, true},
        {main->SpeedButton2, false, nullptr, nullptr, false},
    };
    for (const Step &step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        QCOMPARE(main->Panel9->isVisible(), step.panel);
        if (!step.panel)
            continue;
        QCOMPARE(main->Label28->text(), QString::fromUtf16(step.heading));
        QVERIFY(step.front->isVisible());
        // The memo that is not in front must be hidden.
        QVERIFY(!(step.front == main->Memo1 ? main->Memo2 : main->Memo1)->isVisible());
        QCOMPARE(main->utskriftsknapp->isVisible(), step.printButton);
        // The panel lies over the menu.
        QVERIFY(main->childAt(main->Panel9->geometry().center()) != main->hovedmeny);
    }
    QVERIFY(program.runner.opened.isEmpty());
}

void TestMainWindow::printButtonCallsPrint()
{
    Program program;
    program.start();
    // The print button shows only with the statutes, so SpeedButton1 opens them first.
    QTest::mouseClick(program.main->SpeedButton1, Qt::LeftButton);
    // Until a print is installed the button does nothing, and says nothing.
    QTest::mouseClick(program.main->utskriftsknapp, Qt::LeftButton);
    QVERIFY(program.boxes.shown.isEmpty());

    int prints = 0;
    // printStatutes is looked up at click time, so installing it after the windows are built still
    // takes effect.
    program.windows.printStatutes = [&] {
        ++prints;
    };
    QTest::mouseClick(program.main->utskriftsknapp, Qt::LeftButton);
    QCOMPARE(prints, 1);
}

void TestMainWindow::endingTheProgram()
{
    {
        Program program;
        program.start();
        // The boxes answer No to the confirmation, so quitProgram is not called.
        program.boxes.answers = {ui::Answer::No};
        QTest::keyClick(program.main, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(program.boxes.texts(), QStringList{u"Bekreft at du vil avslutte."_qs});
        QCOMPARE(program.boxes.shown[0].kind, ShownBox::Kind::Confirm);
        QCOMPARE(program.boxes.shown[0].choices, ui::Choices::YesNo);
        QCOMPARE(program.boxes.shown[0].place, ui::BoxPlace());
        QCOMPARE(program.quits, 0);
        QVERIFY(program.main->isVisible());
        // A box does not count as the window coming back.
        QCOMPARE(program.main->activationCount(), 1);

        // Shift+Alt+X, Ctrl+Alt+X and plain X must raise no box, so one box stays on record.
        QTest::keyClick(program.main, Qt::Key_X, Qt::ShiftModifier | Qt::AltModifier);
        QTest::keyClick(program.main, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(program.main, Qt::Key_X);
        QCOMPARE(program.boxes.shown.size(), 1);
        QCOMPARE(program.quits, 0);

        program.boxes.answers = {ui::Answer::Yes};
        QTest::keyClick(program.main, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(program.quits, 1);
    }
    {
        Program program;
        program.start();
        // SpeedButton18 quits at once, with no confirmation box; closing the main window does the
        // same.
        QTest::mouseClick(program.main->SpeedButton18, Qt::LeftButton);
        QCOMPARE(program.quits, 1);
        QVERIFY(program.boxes.shown.isEmpty());
    }
    {
        Program program;
        program.start();
        program.main->close();
        QCOMPARE(program.quits, 1);
        QVERIFY(program.boxes.shown.isEmpty());
    }
}

void TestMainWindow::aboutBoxOpensAndCloses()
{
    Program program;
    program.start();
    TAboutBox *about = program.windows.aboutBox();
    QCOMPARE(about->windowTitle(), u"PONTAREL"_qs);
    QCOMPARE(about->size(), QSize(512, 256));
    QCOMPARE(about->ProductName->text(), u"PONTAREL"_qs);
    QVERIFY(about->Producer->text().startsWith(u"Programmet er produsert av "));

    int result = -1;
    // Shows the about box, clicks OK and returns the box's own result as the modal result.
    program.runner.whileOpen = [&](ui::Form &child) {
        child.showAndActivate();
        QTest::mouseClick(about->OKButton, Qt::LeftButton);
        result = child.result();
        return result;
    };
    QTest::mouseClick(program.main->SpeedButton16, Qt::LeftButton);
    QCOMPARE(program.runner.opened, QStringList{about->objectName()});
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!about->isVisible());
    // One activation from start and one when the about box returns.
    QCOMPARE(program.main->activationCount(), 2);
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
