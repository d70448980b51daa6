#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "editor/editorwindow.h"
#include "entry/entrywindow.h"
#include "output/checkpanel.h"
#include "output/totalreportview.h"
#include "platform/controls.h"
#include "platform/pdftools.h"
#include "platform/printerdouble.h"
#include "platform/stringgrid.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "reportfixtures.h"
#include "support/doubles.h"
#include "support/prompters.h"
#include "support/tempworkdir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

namespace {

using namespace reportfixtures;

// The result entry window as far as the view needs it: group selection over
// report «3»'s group files, the activation reset and the unsaved notes.
class EntryStandIn : public ui::Form, public TotalReportHost
{
public:
    explicit EntryStandIn(ProgramWindows &windows)
    {
        setObjectName(u"skrivresform"_qs);
        setClientSize(844, 614);
        Panel6 = new TotalReportView(this, windows, *this);
    }

    ResultList selectGroupForReport(int selected) override
    {
        selections << selected;
        list.clear();
        unsaved = false;
        loadGroup(u"3", selected, list, m_totals);
        return list;
    }
    int activeGroup() const override { return group; }
    Report readReport() override
    {
        ++reads;
        const Report report = Report::load(QString(), u"3"_qs).report;
        m_totals = report.totals();
        return report;
    }
    bool unsavedChanges() const override { return unsaved; }
    bool askUnsavedNotes() override
    {
        ui::boxes().confirm(u"Resultnoteringer er ikke lagret !"_qs);
        // Saved: nothing is unsaved any more.
        unsaved = !saveSucceeds;
        return saveSucceeds;
    }
    void closeEntryWindow() override { ++closings; }
    ReportHeader reportHeader() const override { return reportHeaderFromRecord(orsta()); }

    void resetEntryWindow() override
    {
        ++resets;
        Panel6->Button1Click();
        group = 0;
        list.clear();
    }

    TotalReportView *Panel6 = nullptr;
    ResultList list;
    bool saveSucceeds = true;
    QList<int> selections;
    int reads = 0;
    int resets = 0;
    int closings = 0;
    // The group selected and the unsaved notes, as a test sets them.
    int group = 0;
    bool unsaved = false;

protected:
    void FormActivate() override { resetEntryWindow(); }

private:
    ReportTotals m_totals;
};

QString cell(const ui::StringGrid *grid, int col, int row)
{
    return grid->cell(col, row);
}

// Report «3» open, «Veteran 2  Menn» in RAPPORT.VSR (3 count), where the
// check reads its division as `pontarel-cli check` does.
bool openReportThree(ReportRegistry &reports)
{
    reports.setOpenReport({u"3"_qs, Gender::Men, 0, QString()});
    const ReportListFile list;
    ReportRecord other;
    other.divisionAndGender = u"1. divisjon  Kvinner"_qs;
    for (int number = 1; number <= 2; ++number) {
        other.reportNumber = number;
        if (!list.write(other).ok)
            return false;
    }
    return list.write(orsta()).ok;
}

// Ola's 100 m in LØP 1 and again in VALGFRIE, four results in LØP 1, and a
// HOPP result of 0 points.
//
// Listing: 1 LØP 1, 2 Ola, 3 Kari, 4 Per, 5 Nils, 6 SUM; 8 LØP 2; 10 HOPP
// (shown empty); 12 KAST; 14 VALGFRIE, 15 Ola, 16 SUM.
bool writeCheckSample(ReportRegistry &reports)
{
    if (!openReportThree(reports))
        return false;
    const ResultRecord ola = result(2, u"Ola"_qs, u"812"_qs);
    QByteArray lop1 = encodeResultRecord(ola);
    lop1 += encodeResultRecord(result(1, u"Kari"_qs, u"600"_qs));
    lop1 += encodeResultRecord(result(3, u"Per"_qs, u"700"_qs));
    lop1 += encodeResultRecord(result(4, u"Nils"_qs, u"650"_qs));
    return writeBytes(groupFileName(u"3", 1), lop1) &&
           writeBytes(groupFileName(u"3", 3), encodeResultRecord(result(26, u"Eva"_qs, u"0"_qs))) &&
           writeBytes(groupFileName(u"3", 5), encodeResultRecord(ola));
}

} // namespace

class TestTotalReportView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridShowsTheBuiltReport();
    void failedSaveOfNotesStopsTheBuild();
    void reselectsTheGroupShownBefore_data();
    void reselectsTheGroupShownBefore();
    void fourResultsInEveryGroup();
    void closingTheView();
    void printButtonPrintsTheReport();
    void textFileButtonWritesTheFileAndOpensTheEditor();
    void failedTextFileOpensNoEditor();
    void headerComesFromTheRegistryList();
    void entryWindowHostsTheView();
    void checkPanelListsAndMarksTheFindings();
    void checkMovesNothingTheViewPlaces();
    void checkOfACleanAndAnUnreadableReport();

private:
    std::optional<TempWorkDir> m_dir;
    std::unique_ptr<RecordingBoxes> m_boxes;
    std::unique_ptr<RecordingModalRunner> m_runner;
    std::unique_ptr<ProgramWindows> m_windows;
    EntryStandIn *m_entry = nullptr;
};

void TestTotalReportView::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<RecordingBoxes>();
    m_runner = std::make_unique<RecordingModalRunner>();
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->context().editorStartMode = EditorStartMode::Report;
    auto entry = std::make_unique<EntryStandIn>(*m_windows);
    m_entry = entry.get();
    m_windows->installForm(ProgramWindow::Entry, std::move(entry));
    m_windows->install(ProgramWindow::Editor, std::make_unique<TEditor>(*m_windows));
    m_entry->showAndActivate();
}

void TestTotalReportView::cleanup()
{
    m_windows.reset();
    m_runner.reset();
    m_boxes.reset();
    m_dir.reset();
}

void TestTotalReportView::gridShowsTheBuiltReport()
{
    QVERIFY(writeBytes(groupFileName(u"3", 1),
                       encodeResultRecord(result(2, u"Ola Nordmann"_qs, u"812"_qs))));
    TotalReportView *view = m_entry->Panel6;
    QVERIFY(!view->isVisible());
    m_entry->unsaved = true;
    m_boxes->answers = {ui::Answer::Yes}; // save the notes first

    view->buildTotalReport();

    // The unsaved notes are asked about first, once.
    QCOMPARE(m_boxes->texts(), QStringList{u"Resultnoteringer er ikke lagret !"_qs});
    ui::StringGrid *grid = view->StringGrid1;
    QCOMPARE(grid->rows(), 18);
    QCOMPARE(view->lastReportRow(), 11);
    QCOMPARE(cell(grid, 0, 1), u"LØP 1"_qs);
    QCOMPARE(cell(grid, 2, 1), QString());
    QCOMPARE(cell(grid, 0, 2), u"100 m"_qs);
    QCOMPARE(cell(grid, 2, 2), u"Ola Nordmann"_qs);
    QCOMPARE(cell(grid, 5, 2), u"812"_qs);
    QCOMPARE(cell(grid, 8, 2), u"2"_qs);
    QCOMPARE(cell(grid, 0, 3), u"SUM"_qs);
    QCOMPARE(cell(grid, 5, 3), u"812"_qs);
    QCOMPARE(cell(grid, 0, 4), QString());
    const QStringList captions = {u"LØP 2"_qs, u"HOPP"_qs, u"KAST"_qs, u"VALGFRIE"_qs};
    for (int g = 0; g < captions.size(); ++g) {
        QCOMPARE(cell(grid, 0, 5 + 2 * g), captions[g]);
        QCOMPARE(cell(grid, 2, 5 + 2 * g), u"Ingen resultater"_qs);
    }
    QCOMPARE(view->Label13->text(), u"812"_qs);
    QCOMPARE(view->Label14->text(), u"1"_qs);
    QCOMPARE(view->Label15->text(), u"1"_qs);
    QCOMPARE(m_entry->windowTitle(), u"TOTALRAPPORT"_qs);
    QVERIFY(view->isVisible());
    // The caption is the window's title only; no label in the view repeats it.
    for (const QLabel *label : view->findChildren<QLabel *>())
        QVERIFY2(label->text() != u"TOTALRAPPORT"_qs, qPrintable(label->objectName()));

    // The grid's look: headings, hidden columns, widths, row height.
    QCOMPARE(grid->cell(0, 0), u" Øvelse"_qs);
    QCOMPARE(grid->cell(7, 0), u" Dato"_qs);
    const int widths[] = {127, 1, 187, 59, 83, 53, 175, 50};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(grid->colWidth(c), widths[c]);
    QVERIFY(grid->colWidth(8) == 0 && grid->colWidth(9) == 0);
    QCOMPARE(grid->cell(8, 2), u"2"_qs); // hidden, but the row's data are there
    QCOMPARE(grid->rowHeight(1), 21);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);

    // Building again gives the same view.
    m_entry->selections.clear();
    const TotalReport first = view->report();
    view->buildTotalReport();
    QCOMPARE(view->report(), first);
    QCOMPARE(view->Label13->text(), u"812"_qs);
}

void TestTotalReportView::failedSaveOfNotesStopsTheBuild()
{
    m_entry->group = 3;
    m_entry->unsaved = true;
    m_entry->saveSucceeds = false;
    m_boxes->answers = {ui::Answer::Yes}; // save the notes first; the save fails

    m_entry->Panel6->buildTotalReport();

    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(m_entry->selections.isEmpty());
    QCOMPARE(m_entry->reads, 0);
    QCOMPARE(m_entry->activeGroup(), 3);
    QVERIFY(m_entry->unsavedChanges());
    QVERIFY(!m_entry->Panel6->isVisible());
}

void TestTotalReportView::reselectsTheGroupShownBefore_data()
{
    QTest::addColumn<int>("before");
    QTest::newRow("LØP 2 selected") << 2;
    QTest::newRow("no group") << 0;
}

void TestTotalReportView::reselectsTheGroupShownBefore()
{
    QFETCH(int, before);
    m_entry->group = before;
    const int resets = m_entry->resets;

    m_entry->Panel6->buildTotalReport();

    // The report is read whole, not group by group through the window; the
    // window then shows the group it showed before.
    QCOMPARE(m_entry->reads, 1);
    QCOMPARE(m_entry->selections, before ? QList<int>{before} : QList<int>{});
    QCOMPARE(m_entry->activeGroup(), before);
    QCOMPARE(m_entry->resets, resets + (before ? 0 : 1));
    // The reset closes the view; the build shows it after that.
    QVERIFY(m_entry->Panel6->isVisible());
    QCOMPARE(m_entry->Panel6->Label13->text(), u"0"_qs);
}

void TestTotalReportView::fourResultsInEveryGroup()
{
    QVERIFY(writeFourResultsInEveryGroup(u"3"));
    TotalReportView *view = m_entry->Panel6;
    view->buildTotalReport();

    QCOMPARE(view->lastReportRow(), 34);
    QCOMPARE(view->StringGrid1->rows(), 36);
    for (int heading : {1, 8, 15, 22, 29})
        QVERIFY(!cell(view->StringGrid1, 0, heading).isEmpty());
    for (int sum : {6, 13, 20, 27, 34}) {
        QCOMPARE(cell(view->StringGrid1, 0, sum), u"SUM"_qs);
        QCOMPARE(cell(view->StringGrid1, 5, sum), u"394"_qs);
    }
    QCOMPARE(view->Label13->text(), u"1970"_qs);
    QCOMPARE(view->Label14->text(), u"20"_qs);
    QCOMPARE(view->Label15->text(), u"4"_qs);

    // Its text file, byte for byte as pontarel-cli report writes it.
    m_runner->whileOpen = nullptr;
    view->SpeedButton23->click();
    const QByteArray expected = expectedOutput(u"rapport_full.txt"_qs);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), expected);
}

// " Print rapport " prints what the view holds, after its question; without
// a printer into RAPPORT.PDF.
void TestTotalReportView::printButtonPrintsTheReport()
{
    QVERIFY(writeBytes(groupFileName(u"3", 1),
                       encodeResultRecord(result(2, u"Ola Nordmann"_qs, u"812"_qs))));
    TotalReportView *view = m_entry->Panel6;
    view->buildTotalReport();
    // Changed on disk since: the print does not rebuild the report.
    QVERIFY(QFile::remove(groupFileName(u"3", 1)));
    RecordingPrinters printers;
    m_boxes->answers = {ui::Answer::Yes};

    view->SpeedButton13->click();

    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(m_boxes->shown[0].text, u"Bekreft printutskrift av resultatrapporten ?"_qs);
    const PdfText pdf = pdfText(u"RAPPORT.PDF"_qs);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const QString text = withoutBlanks(pdf.pages.front()).join(u'\n');
    QVERIFY(text.contains(u"Klubbnavn:ØrstaIL"_qs));
    QVERIFY(text.contains(u"100mOlaNordmann196013.45812Bergen12.06"_qs));
    QVERIFY(view->isVisible());
}

void TestTotalReportView::closingTheView()
{
    TotalReportView *view = m_entry->Panel6;
    for (QPushButton *button : {view->Button1, view->SpeedButton3}) {
        view->buildTotalReport();
        QVERIFY(view->isVisible());
        button->click();
        QVERIFY(!view->isVisible());
        QCOMPARE(m_entry->windowTitle(), u"SKRIV  RAPPORT"_qs);
    }
    QCOMPARE(view->Button1->text(), u"SKRIV  RESULTATER"_qs);
    QCOMPARE(view->SpeedButton3->toolTip(), u"Lukk"_qs);

    view->buildTotalReport();
    view->Button2->click();
    QCOMPARE(m_entry->closings, 1);
}

void TestTotalReportView::textFileButtonWritesTheFileAndOpensTheEditor()
{
    QVERIFY(writeBytes(groupFileName(u"3", 1),
                       encodeResultRecord(result(2, u"Ola Nordmann"_qs, u"812"_qs))));
    TotalReportView *view = m_entry->Panel6;
    view->buildTotalReport();
    const int activations = m_entry->activationCount();

    QString editorCaption;
    QString editorText;
    bool viewShownMeanwhile = false;
    m_runner->whileOpen = [&](ui::Form &editor) {
        editor.showAndActivate();
        // The entry window has not been reset while the editor is open.
        editorCaption = editor.windowTitle();
        editorText = static_cast<TEditor &>(editor).memo1->toPlainText();
        viewShownMeanwhile = view->isVisible();
        return int(QDialog::Accepted);
    };
    view->SpeedButton23->click();

    const QByteArray expected = expectedOutput(u"rapport_one_result.txt"_qs);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), expected);
    QCOMPARE(m_runner->opened, QStringList{u"Editor"_qs});
    QCOMPARE(editorCaption, u"EDITOR - RAPPORT.TXT"_qs);
    QVERIFY(viewShownMeanwhile);
    QVERIFY(editorText.contains(u"100 m         Ola Nordmann       1960   13.45   812"_qs));
    QVERIFY(m_boxes->shown.isEmpty());
    // Back in the entry window: its activation reset ran and closed the view.
    QCOMPARE(m_entry->activationCount(), activations + 1);
    QVERIFY(!view->isVisible());
    QCOMPARE(m_entry->windowTitle(), u"SKRIV  RAPPORT"_qs);

    // " Editor" opens the editor alone, without writing the file.
    QVERIFY(QFile::remove(u"RAPPORT.TXT"_qs));
    view->buildTotalReport();
    m_runner->whileOpen = nullptr;
    view->SpeedButton18->click();
    QCOMPARE(m_runner->opened.size(), 2);
    QVERIFY(!QFile::exists(u"RAPPORT.TXT"_qs));
}

void TestTotalReportView::failedTextFileOpensNoEditor()
{
    QVERIFY(QDir().mkdir(u"RAPPORT.TXT"_qs));
    TotalReportView *view = m_entry->Panel6;
    view->buildTotalReport();

    view->SpeedButton23->click();

    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(m_boxes->shown[0].text.contains(u"RAPPORT.TXT"));
    QVERIFY(m_runner->opened.isEmpty());
    QVERIFY(view->isVisible());
}

void TestTotalReportView::headerComesFromTheRegistryList()
{
    // Stored: reports 1 to 3, the active one «03».
    for (int n = 1; n <= 3; ++n) {
        ReportRecord record = orsta();
        record.reportNumber = n;
        if (n != 3)
            record.clubName = u"Klubb %1"_qs.arg(n);
        QVERIFY(ReportListFile().write(record).ok);
    }
    // The registry model as its window loads it; the entry window hands the
    // view the row that the active number «03» names.
    ProgramWindows program;
    program.createWindows();
    ReportRegistry &reports = program.reports();
    reports.load();
    program.reports().setOpenReport({u"03"_qs, Gender::None, 0, QString()});
    Tskrivresform *entry = program.entryWindow();
    QCOMPARE(entry->reportHeader(), reportHeaderFromRecord(orsta()));

    // The registry's list as it shows the report: the texts typed there since.
    RegistryFields fields;
    QCOMPARE(reports.takeRow(3, fields), RowChoice::Taken);
    fields.clubName = u"Ørsta IL Veteran"_qs;
    RecordingRegistryPrompter prompter;
    QVERIFY(reports.save(fields, prompter, 2025).saved);
    QVERIFY(prompter.shown.isEmpty());
    ReportHeader expected = reportHeaderFromRecord(orsta());
    expected.values[1] = u"Ørsta IL Veteran"_qs;
    QCOMPARE(entry->reportHeader(), expected);
    // No report of that number: no header data.
    program.reports().setOpenReport({u"7"_qs, Gender::None, 0, QString()});
    QCOMPARE(entry->reportHeader(), reportHeaderFromRecord(ReportRecord{}));
}

void TestTotalReportView::entryWindowHostsTheView()
{
    QVERIFY(writeBytes(groupFileName(u"3", 1),
                       encodeResultRecord(result(2, u"Ola Nordmann"_qs, u"812"_qs))));
    ProgramWindows program;
    program.createWindows();
    ReportContext &context = program.context();
    program.reports().setOpenReport({u"3"_qs, Gender::Men, 2023, QString()});
    context.editorStartMode = EditorStartMode::Report;
    program.reports().setActiveReportLine(u"  Ørsta IL   MENN   2023  "_qs);
    Tskrivresform *entry = program.entryWindow();
    QVERIFY(entry && program.editor());
    entry->showAndActivate();
    TotalReportView *view = entry->Panel6;
    QCOMPARE(view->Label7->text(), u"  Ørsta IL   MENN   2023  "_qs);

    entry->SpeedButton7->click(); // HOPP
    entry->SpeedButton12->click();
    QVERIFY(view->isVisible());
    QCOMPARE(entry->windowTitle(), u"TOTALRAPPORT"_qs);
    QCOMPARE(view->StringGrid1->cell(2, 2), u"Ola Nordmann"_qs);
    QCOMPARE(view->Label13->text(), u"812"_qs);
    QCOMPARE(entry->activeGroup(), 3);

    QString editorCaption;
    m_runner->whileOpen = [&](ui::Form &editor) {
        editor.showAndActivate();
        editorCaption = editor.windowTitle();
        return int(QDialog::Accepted);
    };
    view->SpeedButton23->click();
    QCOMPARE(editorCaption, u"EDITOR - RAPPORT.TXT"_qs);
    QVERIFY(fileBytes(u"RAPPORT.TXT"_qs).contains("Ola Nordmann"));
    // Back from the editor the entry window is reset, the view closed.
    QVERIFY(!view->isVisible());
    QCOMPARE(entry->windowTitle(), u"SKRIV  RAPPORT"_qs);
    QCOMPARE(entry->activeGroup(), 0);
}

// The check beside the listing: the counted total next to TOTALSUM, and the
// «Kontroll» panel reached by keyboard, listing the findings and marking rows.
void TestTotalReportView::checkPanelListsAndMarksTheFindings()
{
    QVERIFY(writeCheckSample(m_windows->reports()));
    TotalReportView *view = m_entry->Panel6;
    CheckPanel *check = view->checkPanel;
    view->buildTotalReport();

    QCOMPARE(view->Label13->text(), u"3574"_qs); // TOTALSUM, as listed
    QCOMPARE(check->tellendeTekst->text(), u"Tellende sum :"_qs);
    QCOMPARE(check->tellendeSum->text(), u"2974"_qs); // 812 + 700 + 650, 0, 812
    QVERIFY(check->tellendeSum->isVisible());
    QVERIFY(!check->isVisible());

    // Alt+K opens the panel with the focus in its list, on the first finding.
    QVERIFY(QTest::qWaitForWindowActive(m_entry));
    QTest::keyClick(m_entry, Qt::Key_K, Qt::AltModifier);
    // A button's shortcut clicks it the way a press looks: a moment later.
    QTRY_VERIFY(check->isVisible());
    QCOMPARE(QApplication::focusWidget(), check->funnliste);
    QCOMPARE(check->kontrollTittel->text(), u"KONTROLL MOT STATUTTENE:  4 funn"_qs);
    QCOMPARE(check->funnliste->count(), 4);
    QVERIFY(
        check->funnliste->item(0)->text().startsWith(u"Ola (1960) er ført 2 ganger i 100 m"_qs));
    QVERIFY(check->funnliste->item(3)->text().startsWith(u"HOPP rad 1: Eva (1960) i Lengde"_qs));
    QCOMPARE(view->StringGrid1->row(), 2);

    // Rows with a finding in red, a result that does not count in grey.
    const auto background = [view](int row) {
        return view->StringGrid1->item(row - 1, 2)->background();
    };
    const auto foreground = [view](int row) {
        return view->StringGrid1->item(row - 1, 2)->foreground();
    };
    for (const int row : {2, 10, 15})
        QCOMPARE(background(row).color(), QColor(0xa0, 0x00, 0x00));
    QCOMPARE(foreground(3).color(), QColor(0x90, 0x90, 0x90));
    QCOMPARE(background(4).style(), Qt::NoBrush);
    QCOMPARE(foreground(4).style(), Qt::NoBrush);

    // Moving in the list shows each finding's row: the over-count's group heading, HOPP's heading.
    QTest::keyClick(check->funnliste, Qt::Key_Down);
    QTest::keyClick(check->funnliste, Qt::Key_Down);
    QCOMPARE(view->StringGrid1->row(), 1);
    QTest::keyClick(check->funnliste, Qt::Key_Down);
    QCOMPARE(view->StringGrid1->row(), 10);

    // Esc closes it, takes the marks off and leaves the focus on the button.
    QTest::keyClick(check->funnliste, Qt::Key_Escape);
    QVERIFY(!check->isVisible());
    QCOMPARE(QApplication::focusWidget(), check->kontrollKnapp);
    QCOMPARE(background(2).style(), Qt::NoBrush);
    QVERIFY(view->isVisible());

    // The button opens and closes it too; closing the view closes it.
    QTest::keyClick(check->kontrollKnapp, Qt::Key_Space);
    QVERIFY(check->isVisible());
    view->Button1Click();
    QVERIFY(!check->isVisible());
    QCOMPARE(background(2).style(), Qt::NoBrush);
}

// What the view placed stays where it was; the check's controls take free room.
void TestTotalReportView::checkMovesNothingTheViewPlaces()
{
    TotalReportView *view = m_entry->Panel6;
    view->buildTotalReport();
    CheckPanel *check = view->checkPanel;
    QCOMPARE(view->StringGrid1->geometry(), QRect(12, 38, 768, 382));
    QCOMPARE(view->Panel8->geometry(), QRect(12, 512, 768, 50));
    const QList<QWidget *> placed = {
        view->StringGrid1, view->Label7,  view->Label13, view->Label14, view->Label15,
        view->Label16,     view->Label18, view->Label19, view->Panel8,  view->SpeedButton3};
    for (QWidget *added :
         QList<QWidget *>{check->tellendeTekst, check->tellendeSum, check->kontrollKnapp}) {
        for (QWidget *old : placed)
            QVERIFY2(!added->geometry().intersects(old->geometry()),
                     qPrintable(added->objectName() + u" covers "_qs + old->objectName()));
    }
    QCOMPARE(view->Label16->pos(), QPoint(24, 432));
    QCOMPARE(view->Label13->pos(), QPoint(230, 432));
}

// A report without findings says so; one whose files cannot be read says that.
void TestTotalReportView::checkOfACleanAndAnUnreadableReport()
{
    QVERIFY(openReportThree(m_windows->reports()));
    QVERIFY(
        writeBytes(groupFileName(u"3", 1), encodeResultRecord(result(2, u"Ola"_qs, u"812"_qs))));
    TotalReportView *view = m_entry->Panel6;
    CheckPanel *check = view->checkPanel;
    view->buildTotalReport();
    QCOMPARE(check->tellendeSum->text(), u"812"_qs);
    check->kontrollKnapp->click();
    QCOMPARE(check->kontrollTittel->text(), u"KONTROLL MOT STATUTTENE:  Ingen funn"_qs);
    QCOMPARE(check->funnliste->count(), 1);

    // The build only read: the missing files are still missing. A directory
    // stands in one's place now.
    QVERIFY(!QFile::exists(groupFileName(u"3", 4)));
    QVERIFY(QDir().mkdir(groupFileName(u"3", 4)));
    view->buildTotalReport();
    QVERIFY(!check->isVisible());
    QCOMPARE(check->tellendeSum->text(), QString());
    check->kontrollKnapp->click();
    QCOMPARE(check->funnliste->count(), 1);
    QVERIFY(check->funnliste->item(0)->text().startsWith(u"Kontrollen kunne ikke gjøres."_qs));
    QVERIFY(check->funnliste->item(0)->text().contains(groupFileName(u"3", 4)));
}

QTEST_MAIN(TestTotalReportView)
#include "test_totalreportview.moc"
