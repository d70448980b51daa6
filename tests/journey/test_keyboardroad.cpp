// The road of one result by the keyboard alone, as a secretary who cannot use
// the mouse (or a screen reader user) goes it: the report folder, the report,
// a group, the result, the note, the save, the total report, the check, the
// text file with the editor, and the printout as PDF. Not one click: every
// step is a key sent to the control that has the focus.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "editor/editorwindow.h"
#include "entry/entrywindow.h"
#include "entry/seasonwindow.h"
#include "output/checkpanel.h"
#include "output/standingswindow.h"
#include "output/totalreportview.h"
#include "platform/controls.h"
#include "platform/directorylist.h"
#include "platform/pdftools.h"
#include "platform/printerdouble.h"
#include "registry/directorychooser.h"
#include "registry/registrywindow.h"
#include "report/groupresultfile.h"
#include "support/doubles.h"
#include "support/files.h"
#include "support/input.h"
#include "support/modalscript.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString kDirectory = u"Veteraner"_qs;

struct Program
{
    RecordingBoxes boxes;
    RecordingPointer pointer;
    RecordingPrinters printers; // no printer: the report goes to a PDF
    ModalScript modal;
    ProgramWindows windows;

    Program()
    {
        windows.quitProgram = [] {
        };
        windows.createWindows();
    }
};

} // namespace

class TestKeyboardRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutes(); }
    void init();
    void cleanup();
    void oneResultByKeysAlone();
    void escClosesEveryHelpPanel();
    void escClosesTheWindowsWithoutHelp();

private:
    void chooseFolder(Tvelgkatalog &chooser);
    void makeReport(Tstevneform &registry);
    void typeResult(Tskrivresform &entry);
    void finishText(TEditor &editor);
    void noBoxesShown();

    std::optional<TempWorkDir> root_;
    std::unique_ptr<Program> program_;
};

void TestKeyboardRoad::init()
{
    root_.emplace();
    QVERIFY(root_->isValid());
    program_ = std::make_unique<Program>();
}

void TestKeyboardRoad::cleanup()
{
    program_.reset();
    root_.reset();
}

void TestKeyboardRoad::noBoxesShown()
{
    QVERIFY2(program_->boxes.shown.isEmpty(), qPrintable(program_->boxes.texts().join(u" | "_qs)));
}

void TestKeyboardRoad::oneResultByKeysAlone()
{
    Program &p = *program_;
    Thovedprogram *main = p.windows.mainWindow();
    main->showAndActivate();
    QVERIFY(activate(main));

    p.modal.expect(u"velgkatalog"_qs,
                   [this](ui::Form &f) { chooseFolder(static_cast<Tvelgkatalog &>(f)); });
    p.modal.expect(u"stevneform"_qs,
                   [this](ui::Form &f) { makeReport(static_cast<Tstevneform &>(f)); });
    p.modal.expect(u"skrivresform"_qs,
                   [this](ui::Form &f) { typeResult(static_cast<Tskrivresform &>(f)); });
    p.modal.expect(u"Editor"_qs, [this](ui::Form &f) { finishText(static_cast<TEditor &>(f)); });
    key(Qt::Key_1);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(p.modal.done());
    QCOMPARE(p.modal.opened(),
             (QStringList{u"velgkatalog"_qs, u"stevneform"_qs, u"skrivresform"_qs, u"Editor"_qs}));
    QCOMPARE(main->Label12->text(), u"  Ørsta IL   2. div   MENN   2025   "_qs);
}

// The folder: Tab to the name field, a new folder by ENTER, back to the list,
// into the new folder by the space bar, and ENTER for "OK".
void TestKeyboardRoad::chooseFolder(Tvelgkatalog &chooser)
{
    const QString root = QDir::currentPath();
    QCOMPARE(focused(), chooser.DirectoryListBox1);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), chooser.dirny);
    type(kDirectory);
    key(Qt::Key_Return);
    noBoxesShown();
    QVERIFY(QFileInfo(kDirectory).isDir());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), chooser.DirectoryListBox1);
    key(Qt::Key_End); // the new folder, the only one below the current
    key(Qt::Key_Space);
    QCOMPARE(QDir::currentPath(), root + u'/' + kDirectory);
    key(Qt::Key_Return);
}

// The report: its fields by ENTER, the gender by the arrow keys and the space
// bar, then Alt+L saves and Alt+Å opens it.
void TestKeyboardRoad::makeReport(Tstevneform &registry)
{
    QCOMPARE(focused(), registry.klubbnavn);
    const QString texts[] = {u"Ørsta IL"_qs,      u"2. div"_qs,     u"31.12.2025"_qs,
                             u"Kari Nordmann"_qs, u"Storgata 1"_qs, u"70012345"_qs,
                             u"kari@orsta.no"_qs, u"Sunnmøre"_qs,   u"2025"_qs};
    for (const QString &text : texts) {
        type(text);
        if (focused() != registry.ar)
            key(Qt::Key_Return);
    }
    QCOMPARE(registry.ar->text(), u"2025"_qs);
    key(Qt::Key_Tab);
    if (focused() != registry.Menn)
        key(Qt::Key_Down);
    QCOMPARE(focused(), registry.Menn);
    key(Qt::Key_Space);
    QVERIFY(registry.Menn->isChecked());

    key(Qt::Key_L, Qt::AltModifier);
    noBoxesShown();
    QCOMPARE(registry.arrangementsliste->cell(2, 1), u"2. div  Menn"_qs);
    key(Qt::Key_Aring, Qt::AltModifier);
    QVERIFY(!registry.isVisible());
    QCOMPARE(program_->windows.reports().openReport().number, u"1"_qs);
}

void TestKeyboardRoad::typeResult(Tskrivresform &entry)
{
    Program &p = *program_;
    QCOMPARE(focused(), entry.oevnr);

    // The group, the result field by field, the note by ENTER.
    key(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(entry.Label1->text(), u"LØP 1"_qs);
    QCOMPARE(focused(), entry.oevnr);
    type(u"2"_qs);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.deltaker);
    type(u"Ola Nordmann"_qs);
    key(Qt::Key_Down);
    type(u"1960"_qs);
    key(Qt::Key_Return);
    type(u"12,8"_qs);
    key(Qt::Key_Return);
    type(u"Bislett"_qs);
    key(Qt::Key_Down);
    type(u"0806"_qs);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.Lagre);
    key(Qt::Key_Return);
    QCOMPARE(entry.resultatliste->cell(2, 1), u"Ola Nordmann"_qs);
    noBoxesShown();

    // «LAGRE».
    QVERIFY(entry.Lagreknapp->isEnabled());
    key(Qt::Key_L, Qt::AltModifier);
    QVERIFY(!entry.Lagreknapp->isEnabled());
    QCOMPARE(QFile(groupFileName(u"1", 1)).size(), kResultRecordSize);

    // The result list, which only a click reached: Alt+V, the arrow keys and
    // ENTER bring a noted result back into the fields for a correction.
    key(Qt::Key_V, Qt::AltModifier);
    QCOMPARE(focused(), entry.resultatliste);
    key(Qt::Key_Up);
    QCOMPARE(entry.resultatliste->row(), 1);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.oevnr);
    QCOMPARE(entry.deltaker->text(), u"Ola Nordmann"_qs);
    QCOMPARE(entry.resultat->text(), u"12.8"_qs);
    QVERIFY(!entry.Lagreknapp->isEnabled());
    noBoxesShown();

    // The window's help, and Esc.
    key(Qt::Key_F1);
    QVERIFY(entry.Panel3->isVisible());
    key(Qt::Key_Escape);
    QVERIFY(!entry.Panel3->isVisible());

    // «Totalrapport», the check and its closing.
    key(Qt::Key_T, Qt::AltModifier);
    TotalReportView *view = entry.Panel6;
    QVERIFY(view->isVisible());
    QCOMPARE(view->Label14->text(), u"1"_qs);
    key(Qt::Key_K, Qt::AltModifier);
    // The caption's own letter clicks the way a press looks: a moment later.
    QTRY_VERIFY(view->checkPanel->isVisible());
    key(Qt::Key_Escape);
    QVERIFY(!view->checkPanel->isVisible());
    QVERIFY(view->isVisible());

    // «RAPPORT.TXT»: the file, and the editor on it.
    key(Qt::Key_R, Qt::AltModifier);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(activate(&entry));
    QVERIFY(!view->isVisible());

    // The printout: no printer, so RAPPORT.PDF, after the question.
    key(Qt::Key_T, Qt::AltModifier);
    QVERIFY(view->isVisible());
    p.boxes.answers = {ui::Answer::Yes};
    key(Qt::Key_P, Qt::AltModifier);
    QCOMPARE(p.boxes.shown.size(), 2);
    QCOMPARE(p.boxes.shown[0].text, u"Bekreft printutskrift av resultatrapporten ?"_qs);
    QVERIFY(p.boxes.shown[1].text.contains(u"RAPPORT.PDF"_qs));
    const PdfText pdf = pdfText(u"RAPPORT.PDF"_qs);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    QVERIFY(withoutBlanks(pdf.pages.front()).join(u'\n').contains(u"100mOlaNordmann196012.8"_qs));

    // «AVSLUTT».
    key(Qt::Key_A, Qt::AltModifier);
    QVERIFY(!entry.isVisible());
}

// The text as written, a line added and saved with Ctrl+S, the editor
// closed with Alt+X.
void TestKeyboardRoad::finishText(TEditor &editor)
{
    QVERIFY(fileBytes(u"RAPPORT.TXT"_qs).contains("Ola Nordmann"));
    QCOMPARE(editor.windowTitle(), u"EDITOR - RAPPORT.TXT"_qs);
    QCOMPARE(focused(), editor.memo1);
    key(Qt::Key_End, Qt::ControlModifier);
    type(u"Sendt."_qs);
    QVERIFY(editor.textChanged());
    key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!editor.textChanged());
    QVERIFY(fileBytes(u"RAPPORT.TXT"_qs).endsWith("Sendt.\r\n"));
    key(Qt::Key_X, Qt::AltModifier);
    QVERIFY(!editor.isVisible());
}

// F1 shows a window's help and Esc closes it, in each window that has one.
void TestKeyboardRoad::escClosesEveryHelpPanel()
{
    Program &p = *program_;
    Thovedprogram *main = p.windows.mainWindow();
    main->showAndActivate();
    QVERIFY(activate(main));
    key(Qt::Key_F1);
    QVERIFY(main->Panel9->isVisible());
    // The pages of the help turn by keys, with no click into the text.
    key(Qt::Key_PageDown);
    QVERIFY(main->Memo1->verticalScrollBar()->value() > 0);
    key(Qt::Key_PageUp);
    QCOMPARE(main->Memo1->verticalScrollBar()->value(), 0);
    key(Qt::Key_Escape);
    QVERIFY(!main->Panel9->isVisible());
    key(Qt::Key_S, Qt::AltModifier);
    QVERIFY(main->Panel9->isVisible());
    QVERIFY(main->Memo2->isVisible());
    key(Qt::Key_Escape);
    QVERIFY(!main->Panel9->isVisible());

    p.modal.expect(u"stevneform"_qs, [](ui::Form &f) {
        auto &registry = static_cast<Tstevneform &>(f);
        key(Qt::Key_F1);
        QVERIFY(registry.Panel9->isVisible());
        key(Qt::Key_Escape);
        QVERIFY(!registry.Panel9->isVisible());
        QVERIFY(registry.isVisible());
        // With no help shown, Esc is «AVBRYT».
        key(Qt::Key_Escape);
        QVERIFY(!registry.isVisible());
    });
    key(Qt::Key_2);
    QVERIFY(p.modal.done());
}

// The windows without a help panel close on Esc, as «Lukk» does.
void TestKeyboardRoad::escClosesTheWindowsWithoutHelp()
{
    Tserietabeller tables;
    tables.show();
    QVERIFY(activate(&tables));
    key(Qt::Key_Escape);
    QVERIFY(!tables.isVisible());

    Tmottattrapport received;
    received.showReport(u"1"_qs, u"RAPPORT"_qs);
    received.show();
    QVERIFY(activate(&received));
    key(Qt::Key_Escape);
    QVERIFY(!received.isVisible());

    Tsesongform season;
    season.show();
    QVERIFY(activate(&season));
    key(Qt::Key_Escape);
    QVERIFY(!season.isVisible());
}

QTEST_MAIN(TestKeyboardRoad)
#include "test_keyboardroad.moc"
