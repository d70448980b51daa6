// A club secretary's whole road through the program's real windows, made by
// ProgramWindows as the program makes them, driven by the keyboard wherever
// the windows take it: choosing and creating a report directory, creating a
// men's and a women's report, typing results in every group (a manual time, a
// clock time, a jump in centimetres, a throw with its implement, points at the
// cap, names and places found by the lookup), noting, saving, changing and
// deleting them, the total report, RAPPORT.TXT byte for byte, its edit in the
// editor, the printout as PDF; then a later start of the program that finds
// everything again.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "common/windows1252.h"
#include "editor/editorwindow.h"
#include "entry/entrywindow.h"
#include "output/totalreportview.h"
#include "platform/controls.h"
#include "platform/directorylist.h"
#include "platform/pdftools.h"
#include "platform/printerdouble.h"
#include "platform/stringgrid.h"
#include "registry/directorychooser.h"
#include "registry/registrywindow.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/doubles.h"
#include "support/files.h"
#include "support/input.h"
#include "support/modalscript.h"
#include "support/tempworkdir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kDirectory = u"Veteraner Øst"_qs;
const QString kEdit = u"Kontrollert av styret."_qs;

QByteArray expectedReport()
{
    return fileBytes(qEnvironmentVariable("PONTAREL_FIXTURES") + u"/journey/RAPPORT.TXT"_qs);
}

// The report with the line the secretary typed into its last, empty line.
QByteArray editedReport()
{
    return expectedReport().chopped(2) + windows1252::encode(kEdit) + "\r\n";
}

// Double-clicks the directory list's entry for `path`: the only way into a
// directory.
bool enterDirectory(ui::DirectoryList *list, const QString &path)
{
    const QString wanted = QDir(path).absolutePath();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (QDir(item->data(ui::DirectoryList::PathRole).toString()).absolutePath() != wanted)
            continue;
        const QPoint centre = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        return QDir::currentPath() == wanted;
    }
    return false;
}

// Rows first..last of a grid, columns 0..7, each row's cells joined by "|".
QStringList gridRows(const ui::StringGrid *grid, int first, int last)
{
    QStringList rows;
    for (int row = first; row <= last; ++row) {
        QStringList cells;
        for (int col = 0; col < 8; ++col)
            cells << grid->cell(col, row);
        rows << cells.join(u'|');
    }
    return rows;
}

// One run of the program: its windows, made as start-up makes them, and the
// doubles for boxes, pointer, printers and modal runs.
struct Program
{
    RecordingBoxes boxes;
    RecordingPointer pointer;
    RecordingPrinters printers; // no printer: prints go to a PDF
    ModalScript modal;
    ProgramWindows windows;
    int quits = 0;

    Program()
    {
        windows.quitProgram = [this] {
            ++quits;
        };
        windows.createWindows();
    }

    Thovedprogram *main() const { return windows.mainWindow(); }
    Tvelgkatalog *chooser() { return windows.directoryChooser(); }
    Tstevneform *registry() { return windows.registryWindow(); }
    Tskrivresform *entry() { return windows.entryWindow(); }
    TEditor *editor() { return windows.editor(); }
};

// What the first season left behind, compared after the later start.
struct Season
{
    QList<QStringList> groups; // rows 1..4 of each group's result list
    QStringList totalReport;   // the total report's rows
    QString totals[3];
};

} // namespace

class TestJourney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutes(); }
    void init();
    void cleanup();

    void secretarysRoad();

private:
    // The first season, window by window.
    void chooseNewDirectory(Tvelgkatalog &chooser);
    void createReports(Tstevneform &registry);
    void fillReport(Tstevneform &registry, const QString &club, const QString &division,
                    QRadioButton *gender);
    void enterResults(Tskrivresform &entry);
    void editReport(TEditor &editor);

    // The later start, window by window.
    void openAgain(Tvelgkatalog &chooser);
    void findReportAgain(Tstevneform &registry);
    void checkResultsAgain(Tskrivresform &entry);

    // Types one result from the event number to ENTER on "Noter resultat".
    void noteResult(Tskrivresform &entry, const QString &event, const QString &athlete,
                    const QString &birthYear, const QString &result, const QString &place,
                    const QString &date);
    QStringList resultRows(Tskrivresform &entry) const;

    std::optional<TempWorkDir> root_;
    std::unique_ptr<Program> program_;
    Season season_;
};

void TestJourney::init()
{
    root_.emplace();
    QVERIFY(root_->isValid());
}

void TestJourney::cleanup()
{
    program_.reset();
    root_.reset();
}

void TestJourney::secretarysRoad()
{
    const QString root = QDir::currentPath();
    const QString reportDir = root + u'/' + kDirectory;

    // Start-up: the main window shows the directory it started in; no report
    // is open, so key 3 does nothing.
    program_ = std::make_unique<Program>();
    Program &p = *program_;
    QVERIFY(p.main() && p.chooser() && p.registry() && p.entry() && p.editor());
    p.main()->showAndActivate();
    QVERIFY(activate(p.main()));
    QCOMPARE(p.main()->Label4->text(), QDir::toNativeSeparators(root));
    QVERIFY(!p.main()->SpeedButton8->isEnabled());
    QTest::keyClick(p.main(), Qt::Key_3);
    QVERIFY(p.modal.opened().isEmpty());

    // Key 1: the chooser, which goes on to the registry window, which opens
    // the entry window, which opens the editor.
    p.modal.expect(u"velgkatalog"_qs,
                   [this](ui::Form &f) { chooseNewDirectory(static_cast<Tvelgkatalog &>(f)); });
    p.modal.expect(u"stevneform"_qs,
                   [this](ui::Form &f) { createReports(static_cast<Tstevneform &>(f)); });
    p.modal.expect(u"skrivresform"_qs,
                   [this](ui::Form &f) { enterResults(static_cast<Tskrivresform &>(f)); });
    p.modal.expect(u"Editor"_qs, [this](ui::Form &f) { editReport(static_cast<TEditor &>(f)); });
    QTest::keyClick(p.main(), Qt::Key_1);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(p.modal.done());
    QCOMPARE(p.modal.opened(),
             (QStringList{u"velgkatalog"_qs, u"stevneform"_qs, u"skrivresform"_qs, u"Editor"_qs}));
    QCOMPARE(p.pointer.moves, QList<QPoint>{QPoint(400, 360)});

    // Back in the main window: the men's report is the open one.
    QCOMPARE(QDir::currentPath(), reportDir);
    QCOMPARE(p.main()->Label4->text(), QDir::toNativeSeparators(reportDir));
    QVERIFY(p.main()->SpeedButton8->isEnabled());
    QCOMPARE(p.main()->Label12->text(), u"  Ørsta IL   2. div     MENN   2025   "_qs);
    QCOMPARE(p.windows.reports().openReport().number, u"1"_qs);

    // What the season left on disk.
    const QByteArray list = fileBytes(u"RAPPORT.VSR"_qs);
    QCOMPARE(list.size(), 2 * kReportRecordSize);
    const ReportRecord men = decodeReportRecord(list);
    QCOMPARE(men.clubName, u"Ørsta IL"_qs);
    QCOMPARE(men.divisionAndGender, u"2. div  Menn"_qs);
    QCOMPARE(men.contactPerson, u"Kari Nordmann"_qs);
    QCOMPARE(men.district, u"Sunnmøre"_qs);
    const ReportRecord women = decodeReportRecord(QByteArrayView(list).sliced(kReportRecordSize));
    QCOMPARE(women.reportNumber, 2);
    QCOMPARE(women.clubName, u"Ørsta IL Kvinner"_qs);
    QCOMPARE(women.divisionAndGender, u"1. div  Kvinner"_qs);
    QCOMPARE(women.year, u"2025"_qs);
    for (int g = 1; g <= 5; ++g)
        QVERIFY2(QFile::exists(groupFileName(u"1", g)), qPrintable(groupFileName(u"1", g)));
    QVERIFY(!QFile::exists(groupFileName(u"2", 1)));

    // Alt+X and Yes end the program.
    p.boxes.answers = {ui::Answer::Yes};
    const qsizetype shown = p.boxes.shown.size();
    QTest::keyClick(p.main(), Qt::Key_X, Qt::AltModifier);
    QCOMPARE(p.boxes.shown.size(), shown + 1);
    QCOMPARE(p.boxes.shown.back().text, u"Bekreft at du vil avslutte."_qs);
    QCOMPARE(p.quits, 1);
    program_.reset();

    // A later start of the program, in the directory it was first started in.
    QVERIFY(QDir::setCurrent(root));
    program_ = std::make_unique<Program>();
    Program &later = *program_;
    later.main()->showAndActivate();
    QVERIFY(activate(later.main()));
    QVERIFY(!later.main()->SpeedButton8->isEnabled());
    later.modal.expect(u"velgkatalog"_qs,
                       [this](ui::Form &f) { openAgain(static_cast<Tvelgkatalog &>(f)); });
    later.modal.expect(u"stevneform"_qs,
                       [this](ui::Form &f) { findReportAgain(static_cast<Tstevneform &>(f)); });
    later.modal.expect(u"skrivresform"_qs,
                       [this](ui::Form &f) { checkResultsAgain(static_cast<Tskrivresform &>(f)); });
    later.modal.expect(u"Editor"_qs, [this](ui::Form &f) {
        auto &editor = static_cast<TEditor &>(f);
        QCOMPARE(editor.windowTitle(), u"EDITOR - RAPPORT.TXT"_qs);
        QVERIFY(editor.memo1->toPlainText().contains(kEdit));
        QVERIFY(!editor.textChanged());
        editor.SpeedButton6->click();
        QVERIFY(!editor.isVisible());
    });
    QTest::keyClick(later.main(), Qt::Key_1, Qt::AltModifier);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(later.modal.done());
    QCOMPARE(later.main()->Label12->text(), u"  Ørsta IL   2. div     MENN   2025   "_qs);
    QVERIFY2(later.boxes.shown.isEmpty(), qPrintable(later.boxes.texts().join(u" | ")));
}

void TestJourney::chooseNewDirectory(Tvelgkatalog &chooser)
{
    Program &p = *program_;
    const QString root = QDir::currentPath();
    QCOMPARE(focused(), chooser.DirectoryListBox1);

    // Tab to the name field; ENTER there creates the directory, not entered.
    key(Qt::Key_Tab);
    QCOMPARE(focused(), chooser.dirny);
    type(kDirectory);
    key(Qt::Key_Return);
    QVERIFY2(p.boxes.shown.isEmpty(), qPrintable(p.boxes.texts().join(u" | ")));
    QVERIFY(QFileInfo(kDirectory).isDir());
    QCOMPARE(chooser.dirny->text(), QString());
    QCOMPARE(QDir::currentPath(), root);

    // Entering a directory takes a double click; ENTER in the list confirms.
    ui::DirectoryList *list = chooser.DirectoryListBox1;
    QVERIFY(enterDirectory(list, kDirectory));
    QCOMPARE(QDir::currentPath(), root + u'/' + kDirectory);
    QCOMPARE(focused(), list);
    key(Qt::Key_Return); // on to the registry window
    QVERIFY(!chooser.isVisible());
}

void TestJourney::fillReport(Tstevneform &registry, const QString &club, const QString &division,
                             QRadioButton *gender)
{
    // ENTER walks the fields down the form's three columns.
    const struct
    {
        QLineEdit *field;
        QString text;
    } fields[] = {
        {registry.klubbnavn, club},
        {registry.divisjon, division},
        {registry.dato, u"31.12.2025"_qs},
        {registry.kontaktperson, u"Kari Nordmann"_qs},
        {registry.adresse, u"Storgata 1, 6150 Ørsta"_qs},
        {registry.telefon, u"70012345"_qs},
        {registry.mail, u"veteran@orsta.no"_qs},
        {registry.krets, u"Sunnmøre"_qs},
        {registry.ar, u"2025"_qs},
    };
    for (const auto &f : fields) {
        QCOMPARE(focused(), f.field);
        retype(f.text);
        QCOMPARE(f.field->text(), f.text);
        if (f.field != registry.ar)
            key(Qt::Key_Return);
    }
    // Tab from the year to the gender options; the arrow keys choose.
    key(Qt::Key_Tab);
    QVERIFY(focused() == registry.Kvinner || focused() == registry.Menn);
    if (focused() != gender)
        key(gender == registry.Menn ? Qt::Key_Down : Qt::Key_Up);
    if (!gender->isChecked())
        key(Qt::Key_Space);
    QVERIFY(gender->isChecked());
    // Back to the year, whose ENTER saves.
    for (int i = 0; i < 2 && focused() != registry.ar; ++i)
        key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), registry.ar);
    QVERIFY(registry.SpeedButton2->isEnabled());
    key(Qt::Key_Return);
}

void TestJourney::createReports(Tstevneform &registry)
{
    Program &p = *program_;
    // A new directory: an empty list, report 1 next.
    QCOMPARE(registry.Label7->text(), kDirectory);
    QCOMPARE(registry.arrangementsliste->rows(), 2);
    QCOMPARE(registry.nr->text(), u"1"_qs);
    QCOMPARE(focused(), registry.klubbnavn);
    QCOMPARE(p.windows.context().editorStartMode, EditorStartMode::Notes);

    fillReport(registry, u"Ørsta IL"_qs, u"2. div"_qs, registry.Menn);
    QVERIFY2(p.boxes.shown.isEmpty(), qPrintable(p.boxes.texts().join(u" | ")));
    QCOMPARE(registry.arrangementsliste->cell(2, 1), u"2. div  Menn"_qs);
    QCOMPARE(p.windows.reports().reportCount(), 1);
    QCOMPARE(focused(), registry.klubbnavn);

    // Up to the number, 2 and ENTER: the empty row of report 2.
    key(Qt::Key_Up);
    QCOMPARE(focused(), registry.nr);
    retype(u"2"_qs);
    key(Qt::Key_Return);
    QCOMPARE(focused(), registry.klubbnavn);
    QCOMPARE(registry.klubbnavn->text(), QString());
    fillReport(registry, u"Ørsta IL Kvinner"_qs, u"1. div"_qs, registry.Kvinner);
    QVERIFY2(p.boxes.shown.isEmpty(), qPrintable(p.boxes.texts().join(u" | ")));
    QCOMPARE(registry.arrangementsliste->cell(2, 2), u"1. div  Kvinner"_qs);
    QCOMPARE(registry.arrangementsliste->rows(), 4);
    QCOMPARE(p.windows.reports().reportCount(), 2);

    // Report 1 by its number: the men's data come back, then "ÅPNE RAPPORT".
    key(Qt::Key_Up);
    retype(u"1"_qs);
    key(Qt::Key_Return);
    QCOMPARE(registry.klubbnavn->text(), u"Ørsta IL"_qs);
    QVERIFY(registry.Menn->isChecked());
    QTest::mouseClick(registry.Button3, Qt::LeftButton);
    QVERIFY(!registry.isVisible());
    QCOMPARE(p.windows.reports().openReport().number, u"1"_qs);
    QCOMPARE(p.windows.reports().openReport().year, 2025);
    QCOMPARE(p.windows.reports().openReport().gender, Gender::Men);
}

void TestJourney::noteResult(Tskrivresform &entry, const QString &event, const QString &athlete,
                             const QString &birthYear, const QString &result, const QString &place,
                             const QString &date)
{
    QCOMPARE(focused(), entry.oevnr);
    retype(event);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.deltaker);
    retype(athlete);
    key(Qt::Key_Down);
    QCOMPARE(focused(), entry.faar);
    retype(birthYear);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.resultat);
    retype(result);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.sted);
    retype(place);
    key(Qt::Key_Down);
    QCOMPARE(focused(), entry.dato);
    retype(date);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.Lagre);
    key(Qt::Key_Return);
}

QStringList TestJourney::resultRows(Tskrivresform &entry) const
{
    return gridRows(entry.resultatliste, 1, 4);
}

void TestJourney::enterResults(Tskrivresform &entry)
{
    Program &p = *program_;
    RecordingBoxes &boxes = p.boxes;
    QCOMPARE(entry.Label4->text(), u"  Ørsta IL   2. div     MENN   2025   "_qs);
    QCOMPARE(entry.Label31->text(), u" MENN "_qs);
    QCOMPARE(focused(), entry.oevnr);
    QCOMPARE(p.windows.context().editorStartMode, EditorStartMode::Report);

    // LØP 1: a manual time with a comma, an electronic time typed as digits,
    // and a time so fast that the points reach the cap and warn.
    QTest::mouseClick(entry.SpeedButton1, Qt::LeftButton);
    QCOMPARE(entry.Label1->text(), u"LØP 1"_qs);
    noteResult(entry, u"2"_qs, u"Ola Nordmann"_qs, u"1960"_qs, u"12,8"_qs, u"Bislett"_qs,
               u"0806"_qs);
    noteResult(entry, u"3"_qs, u"Per Hansen"_qs, u"1955"_qs, u"2675"_qs, u"Bergen"_qs, u"1206"_qs);
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(u" | ")));
    noteResult(entry, u"1"_qs, u"Rolf Rask"_qs, u"1950"_qs, u"500"_qs, u"Molde"_qs, u"2007"_qs);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].lines.first(), u"  Poengsummen tilsier at resultatet"_qs);
    QCOMPARE(entry.resultatliste->cell(2, 3), u"Rolf Rask"_qs);
    QCOMPARE(entry.resultatliste->cell(5, 3), u">2000"_qs);
    // Sorted by points; «>2000» counts as none.
    QCOMPARE(entry.resultatliste->cell(0, 1), u"200 m"_qs);
    QCOMPARE(entry.resultatliste->cell(4, 1), u"26.75"_qs);
    QCOMPARE(entry.resultatliste->cell(7, 1), u"12.06"_qs);
    QCOMPARE(entry.resultatliste->cell(0, 2), u"100 m"_qs);
    QCOMPARE(entry.resultatliste->cell(4, 2), u"12.8"_qs);
    QVERIFY(entry.Lagreknapp->isEnabled());
    QTest::mouseClick(entry.Lagreknapp, Qt::LeftButton);
    QCOMPARE(QFile(groupFileName(u"1", 1)).size(), 3 * kResultRecordSize);

    // A better time for Per Hansen: his row, then the walk to the result.
    clickCell(entry.resultatliste, 2, 1);
    QCOMPARE(entry.deltaker->text(), u"Per Hansen"_qs);
    QCOMPARE(focused(), entry.oevnr);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.resultat);
    retype(u"26.40"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry.Lagre);
    boxes.answers = {ui::Answer::Yes};
    key(Qt::Key_Return);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].lines.first(), u"Bekreft at du vil endre registrering nr. 1   "_qs);
    QCOMPARE(boxes.shown[1].lines.last(), u"[ 200 m  :  Per Hansen ]"_qs);
    QCOMPARE(entry.resultatliste->cell(4, 1), u"26.40"_qs);
    QVERIFY(entry.resultatliste->cell(5, 1).toInt() > 1009);

    // The capped time was a typing error: delete its row.
    clickCell(entry.resultatliste, 2, 3);
    QCOMPARE(entry.deltaker->text(), u"Rolf Rask"_qs);
    boxes.answers = {ui::Answer::Yes};
    QTest::mouseClick(entry.SpeedButton4, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 3);
    QCOMPARE(boxes.shown[2].lines.first(), u"Bekreft at du vil slette registrering nr. 3   "_qs);
    QCOMPARE(entry.resultatliste->cell(2, 3), QString());
    QTest::mouseClick(entry.Lagreknapp, Qt::LeftButton);
    QCOMPARE(QFile(groupFileName(u"1", 1)).size(), 2 * kResultRecordSize);
    const QStringList run1 = resultRows(entry);

    // LØP 2: a clock time, the athlete and the place found from a few letters.
    QTest::mouseClick(entry.SpeedButton6, Qt::LeftButton);
    QCOMPARE(entry.Label1->text(), u"LØP 2"_qs);
    QCOMPARE(focused(), entry.oevnr);
    type(u"13"_qs);
    key(Qt::Key_Return);
    QCOMPARE(entry.ovtekst->text(), u"1500 m"_qs);
    type(u"Nordm"_qs);
    key(Qt::Key_Return); // one match: filled in, on to the result
    QCOMPARE(entry.deltaker->text(), u"Ola Nordmann"_qs);
    QCOMPARE(entry.faar->text(), u"1960"_qs);
    QCOMPARE(entry.Label33->text(), u" MV65-69 "_qs);
    QCOMPARE(focused(), entry.resultat);
    type(u"5:12,34"_qs);
    key(Qt::Key_Return);
    QCOMPARE(entry.resultat->text(), u"5.12.34"_qs);
    QCOMPARE(focused(), entry.sted);
    type(u"B"_qs);
    key(Qt::Key_Return); // two places: the choice panel
    QVERIFY(entry.Panel10->isVisible());
    QCOMPARE(entry.Label29->text(), u"Alternative stedsnavn"_qs);
    QCOMPARE(focused(), entry.sokeliste);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(entry.sted->text(), u"Bergen"_qs);
    QVERIFY(!entry.Panel10->isVisible());
    QCOMPARE(focused(), entry.dato);
    type(u"0509"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QCOMPARE(entry.resultatliste->cell(2, 1), u"Ola Nordmann"_qs);
    QCOMPARE(entry.resultatliste->cell(6, 1), u"Bergen"_qs);
    QCOMPARE(entry.resultatliste->cell(7, 1), u"05.09"_qs);
    QCOMPARE(boxes.shown.size(), 3);
    const QStringList run2 = resultRows(entry);

    // HOPP without saving LØP 2 first: the question, Yes saves it.
    boxes.answers = {ui::Answer::Yes};
    QTest::mouseClick(entry.SpeedButton7, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 4);
    QCOMPARE(boxes.shown[3].lines.first(), u"Resultnoteringer er ikke lagret !"_qs);
    QCOMPARE(QFile(groupFileName(u"1", 2)).size(), kResultRecordSize);
    QCOMPARE(entry.Label1->text(), u"HOPP"_qs);
    // A long jump in centimetres.
    noteResult(entry, u"26"_qs, u"Per Hansen"_qs, u"1955"_qs, u"512"_qs, u"Molde"_qs, u"2106"_qs);
    QCOMPARE(entry.resultatliste->cell(0, 1), u"Lengde"_qs);
    QCOMPARE(entry.resultatliste->cell(4, 1), u"5.12"_qs);
    QTest::mouseClick(entry.Lagreknapp, Qt::LeftButton);
    const QStringList jumps = resultRows(entry);

    // KAST: the shot's weight for the class goes with the event.
    QTest::mouseClick(entry.SpeedButton8, Qt::LeftButton);
    type(u"30"_qs);
    key(Qt::Key_Return);
    type(u"Per Hansen"_qs);
    key(Qt::Key_Down);
    type(u"1955"_qs);
    key(Qt::Key_Return);
    QCOMPARE(entry.Label33->text(), u" MV70-74 "_qs);
    QCOMPARE(entry.Label8->text(), u"Vekt:"_qs);
    QCOMPARE(entry.mrk->text(), u"(4)"_qs);
    type(u"11,05"_qs);
    key(Qt::Key_Return);
    type(u"Molde"_qs);
    key(Qt::Key_Return); // the one place with these letters
    QCOMPARE(focused(), entry.dato);
    type(u"2106"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QCOMPARE(entry.resultatliste->cell(0, 1), u"Kule(4)"_qs);
    QTest::mouseClick(entry.Lagreknapp, Qt::LeftButton);
    const QStringList throws = resultRows(entry);

    // VALGFRIE: any event; here a second 100 m.
    QTest::mouseClick(entry.SpeedButton9, Qt::LeftButton);
    noteResult(entry, u"2"_qs, u"Per Hansen"_qs, u"1955"_qs, u"13.9"_qs, u"Bislett"_qs, u"0806"_qs);
    QTest::mouseClick(entry.Lagreknapp, Qt::LeftButton);
    const QStringList optional = resultRows(entry);
    QVERIFY2(boxes.shown.size() == 4, qPrintable(boxes.texts().join(u" | ")));
    season_.groups = {run1, run2, jumps, throws, optional};
    for (int g = 0; g < 5; ++g)
        QVERIFY2(!season_.groups[g].first().startsWith(u'|'), qPrintable(QString::number(g)));

    // The total report of all five groups.
    QTest::mouseClick(entry.SpeedButton12, Qt::LeftButton);
    TotalReportView *view = entry.Panel6;
    QVERIFY(view->isVisible());
    QCOMPARE(entry.windowTitle(), u"TOTALRAPPORT"_qs);
    QCOMPARE(view->Label14->text(), u"6"_qs);
    QCOMPARE(view->Label15->text(), u"2"_qs);
    season_.totalReport = gridRows(view->StringGrid1, 1, view->lastReportRow());
    season_.totals[0] = view->Label13->text();
    season_.totals[1] = view->Label14->text();
    season_.totals[2] = view->Label15->text();
    int sum = 0;
    for (int row = 1; row <= view->lastReportRow(); ++row) {
        if (view->StringGrid1->cell(0, row) == u"SUM")
            sum += view->StringGrid1->cell(5, row).toInt();
    }
    QCOMPARE(view->Label13->text(), QString::number(sum));

    // The text file, and the editor on it (the step after this one).
    view->SpeedButton23->click();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(activate(&entry));
    // The editor's return reset the entry window and closed the view.
    QVERIFY(!view->isVisible());
    QCOMPARE(entry.activeGroup(), 0);

    // The report printed: no printer, so RAPPORT.PDF, and the user is told.
    QTest::mouseClick(entry.SpeedButton12, Qt::LeftButton);
    const qsizetype before = boxes.shown.size();
    boxes.answers = {ui::Answer::Yes};
    view->SpeedButton13->click();
    QCOMPARE(boxes.shown.size(), before + 2);
    QCOMPARE(boxes.shown[before].text, u"Bekreft printutskrift av resultatrapporten ?"_qs);
    QVERIFY(boxes.shown[before + 1].text.contains(u"RAPPORT.PDF"_qs));
    QCOMPARE(p.printers.asked, 1);
    const PdfText pdf = pdfText(u"RAPPORT.PDF"_qs);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    const QString printed = withoutBlanks(pdf.pages.front()).join(u'\n');
    for (const QString &expected :
         {u"Klubbnavn:ØrstaIL"_qs, u"Divisjon:2.divMenn"_qs, u"Krets:Sunnmøre"_qs,
          u"100mOlaNordmann196012.8"_qs, u"1500mOlaNordmann19605.12.34"_qs,
          u"Kule(4)PerHansen195511.05"_qs, u"TOTALSUM:"_qs + season_.totals[0]})
        QVERIFY2(printed.contains(expected), qPrintable(expected + u"\n\n"_qs + printed));
    QVERIFY(!printed.contains(kEdit.simplified().remove(u' ')));

    // "AVSLUTT" on the view closes the entry window.
    view->Button2->click();
    QVERIFY(!entry.isVisible());
}

void TestJourney::editReport(TEditor &editor)
{
    // The file as written, byte for byte.
    const QByteArray expected = expectedReport();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), expected);

    QCOMPARE(editor.windowTitle(), u"EDITOR - RAPPORT.TXT"_qs);
    // The editor holds the file's lines; the last line end is no line of its own.
    QString lines = windows1252::decode(expected).replace(u"\r\n"_qs, u"\n"_qs);
    lines.chop(1);
    QCOMPARE(editor.memo1->toPlainText(), lines);
    QVERIFY(!editor.textChanged());

    // Typed into the last line, the empty one under the signature, and saved
    // with Ctrl+L.
    editor.memo1->setFocus();
    QCOMPARE(focused(), editor.memo1);
    key(Qt::Key_End, Qt::ControlModifier);
    type(kEdit);
    QVERIFY(editor.textChanged());
    key(Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!editor.textChanged());
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), editedReport());
    editor.SpeedButton6->click(); // "X": closes without a question
    QVERIFY(!editor.isVisible());
}

void TestJourney::openAgain(Tvelgkatalog &chooser)
{
    ui::DirectoryList *list = chooser.DirectoryListBox1;
    QVERIFY(enterDirectory(list, kDirectory));
    QCOMPARE(focused(), list);
    key(Qt::Key_Return);
}

void TestJourney::findReportAgain(Tstevneform &registry)
{
    ui::StringGrid *list = registry.arrangementsliste;
    QCOMPARE(registry.Label7->text(), kDirectory);
    QCOMPARE(list->rows(), 4);
    QCOMPARE(registry.nr->text(), u"3"_qs);
    const QStringList expected[] = {
        {u"1"_qs, u"Ørsta IL"_qs, u"2. div  Menn"_qs, u"31.12.2025"_qs, u"Kari Nordmann"_qs,
         u"Storgata 1, 6150 Ørsta"_qs, u"70012345"_qs, u"veteran@orsta.no"_qs, u"Sunnmøre"_qs,
         u"2025"_qs},
        {u"2"_qs, u"Ørsta IL Kvinner"_qs, u"1. div  Kvinner"_qs, u"31.12.2025"_qs,
         u"Kari Nordmann"_qs, u"Storgata 1, 6150 Ørsta"_qs, u"70012345"_qs, u"veteran@orsta.no"_qs,
         u"Sunnmøre"_qs, u"2025"_qs},
    };
    for (int row = 1; row <= 2; ++row) {
        QStringList cells;
        for (int col = 0; col < 10; ++col)
            cells << list->cell(col, row);
        QCOMPARE(cells, expected[row - 1]);
    }
    // A double click on the men's report opens it.
    doubleClickCell(list, 1, 1);
}

void TestJourney::checkResultsAgain(Tskrivresform &entry)
{
    QPushButton *const buttons[] = {entry.SpeedButton1, entry.SpeedButton6, entry.SpeedButton7,
                                    entry.SpeedButton8, entry.SpeedButton9};
    for (int g = 0; g < 5; ++g) {
        QTest::mouseClick(buttons[g], Qt::LeftButton);
        QCOMPARE(resultRows(entry), season_.groups[g]);
    }
    QTest::mouseClick(entry.SpeedButton12, Qt::LeftButton);
    TotalReportView *view = entry.Panel6;
    QCOMPARE(gridRows(view->StringGrid1, 1, view->lastReportRow()), season_.totalReport);
    QCOMPARE(view->Label13->text(), season_.totals[0]);
    QCOMPARE(view->Label14->text(), season_.totals[1]);
    QCOMPARE(view->Label15->text(), season_.totals[2]);

    // " Editor" opens the edited file without writing it anew.
    view->SpeedButton18->click();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), editedReport());
    QVERIFY(activate(&entry));
    QTest::mouseClick(entry.Button4, Qt::LeftButton);
    QVERIFY(!entry.isVisible());
}

QTEST_MAIN(TestJourney)
#include "test_journey.moc"
