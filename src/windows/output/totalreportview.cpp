/*
 * Builds and drives the total report panel of the result entry window. The constructor lays out
 * the grid, the totals, the hidden declaration labels and the button bar, wires the buttons and
 * leaves the panel hidden. buildTotalReport reads the whole report from the host, keeps its
 * TotalReport in report_, fills the grid and totals through showReport, gives the check to the
 * check panel and raises the panel over the entry controls. Button1Click hides it again and gives
 * the keyboard back to the control saved in focusBefore_. Printing and RAPPORT.TXT use report_, so
 * they show the last build.
 */
#include "output/totalreportview.h"

#include <QApplication>

#include "grids/resultgrid.h"
#include "output/checkpanel.h"
#include "output/reportprintjob.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/formkit.h"
#include "platform/messageboxes.h"
#include "platform/pictures.h"
#include "platform/stringgrid.h"
#include "report/resultlist.h"
#include "windowset/windowset.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace ui::colours;

const QString kReportCaption = u"TOTALRAPPORT"_qs;
// The caption the host window gets back when the view hides.
const QString kEntryCaption = u"SKRIV  RAPPORT"_qs;

// Columns 1, 8 and 9 are hidden; their cells keep the row's data.
constexpr std::array<int, resultgrid::kColumnCount> kColumnWidths = {127, 1,   187, 59, 83,
                                                                     53,  175, 50,  0,  0};
// Used for both the data rows and the heading row.
constexpr int kRowHeight = 21;

} // namespace

TotalReportView::TotalReportView(QWidget *entryWindow, WindowSet &windows, TotalReportHost &host)
    : QFrame(entryWindow), windows_(windows), host_(host)
{
    setObjectName(u"Panel6"_qs);
    ui::place(this, 24, 24, 792, 574);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    ui::paint(this, silver, Qt::black, ui::Reach::Buttons);
    buildControls();
    // The controls must exist before they are connected, because wireHandlers uses every button
    // pointer.
    wireHandlers();
    // Public, so a test can replace this default after construction.
    printReport = [](const TotalReport &report, const ReportHeader &header) {
        reportprint::printReport(report, header);
    };
    // In this file only buildTotalReport shows the panel.
    hide();
}

void TotalReportView::buildControls()
{
    Label7 = ui::makeLabel(this, "Label7", 12, 10);
    Label7->setFont(ui::pixelFont("Arial", 16, true));
    ui::paintText(Label7, maroon);

    SpeedButton3 = ui::makeSpeedButton(this, "SpeedButton3", 758, 6, 26, 26, u"X"_qs,
                                       ui::pixelFont("Arial", 16, true));
    SpeedButton3->setToolTip(u"Lukk"_qs);
    ui::paintText(SpeedButton3, Qt::red);

    StringGrid1 = ui::make<ui::StringGrid>(this, "StringGrid1", 12, 38, 768, 382);
    StringGrid1->setCols(resultgrid::kColumnCount);
    // Row 0 is the heading row, so this is the row count before the first build.
    StringGrid1->setRows(TotalReport::kMinGridRows);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is always on, so the space the columns can use stays the same whatever the
    // row count.
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setDefaultRowHeight(kRowHeight);
    StringGrid1->setHeadingHeight(kRowHeight);
    StringGrid1->setFont(ui::pixelFont("Arial", 13, true));
    {
        QPalette palette = StringGrid1->palette();
        palette.setColor(QPalette::Base, Qt::black);
        palette.setColor(QPalette::Text, Qt::yellow);
        palette.setColor(QPalette::Window, Qt::black);
        StringGrid1->setPalette(palette);
    }
    StringGrid1->horizontalHeader()->setFont(ui::pixelFont("Arial", 13, true));
    StringGrid1->horizontalHeader()->setStyleSheet(
        u"QHeaderView { background-color: black; }"
        u"QHeaderView::section { background-color: black; color: #ff00ff;"
        u" border: 1px solid #404040; padding-left: 0px; }"_qs);
    // setCell takes the column first, then the row; the headings go in row 0.
    for (int c = 0; c < resultgrid::kColumnCount; ++c) {
        StringGrid1->setCell(c, 0, resultgrid::headings()[std::size_t(c)]);
        StringGrid1->setColWidth(c, kColumnWidths[std::size_t(c)]);
    }

    const QFont totalsFont = ui::pixelFont("Arial", 16, true);
    // The lambda holds totalsFont by reference, so it is only valid inside this function.
    const auto totalsLabel = [&](const char *name, int left, int top, const QString &text) {
        QLabel *label = ui::makeCaption(this, name, left, top, text, totalsFont);
        ui::paintText(label, maroon);
        return label;
    };
    Label16 = totalsLabel("Label16", 24, 432, u"TOTALSUM    :"_qs);
    Label18 = totalsLabel("Label18", 24, 456, u"Antall noteringer : "_qs);
    Label19 = totalsLabel("Label19", 24, 480, u"Antall utøvere      :"_qs);
    // The value column starts empty; showReport fills it and buildTotalReport clears it.
    Label13 = totalsLabel("Label13", 230, 432, QString());
    Label14 = totalsLabel("Label14", 230, 456, QString());
    Label15 = totalsLabel("Label15", 230, 480, QString());

    // The loop runs over declarationLabels, so this list must be as long as that array.
    const std::array<const char *, 4> declarationNames = {"Label21", "Label26", "Label27",
                                                          "Label28"};
    for (std::size_t i = 0; i < declarationLabels.size(); ++i) {
        declarationLabels[i] =
            ui::makeLabel(this, declarationNames[i], 24, 0, declarationLines[i].toString());
        declarationLabels[i]->hide();
    }

    Panel8 = ui::makePanel(this, "Panel8", 12, 512, 768, 50, QFrame::Raised);
    ui::paint(Panel8, grey, Qt::black, ui::Reach::Buttons);
    const QFont buttonFont = ui::pixelFont("Arial", 19, true);
    SpeedButton13 =
        ui::makeSpeedButton(Panel8, "SpeedButton13", 10, 7, 36, 36, QString(), buttonFont);
    SpeedButton13->setIcon(printerIcon());
    SpeedButton13->setIconSize(QSize(24, 24));
    SpeedButton13->setToolTip(u" Print rapport "_qs);
    SpeedButton23 =
        ui::makeSpeedButton(Panel8, "SpeedButton23", 54, 7, 36, 36, QString(), buttonFont);
    SpeedButton23->setIcon(textFileIcon());
    SpeedButton23->setIconSize(QSize(24, 24));
    SpeedButton23->setToolTip(u" Skriv rapport til tekstfil  og åpne EDITOR "_qs);
    SpeedButton18 =
        ui::makeSpeedButton(Panel8, "SpeedButton18", 100, 7, 130, 36, u" Editor"_qs, buttonFont);
    SpeedButton18->setToolTip(u"Åpne Tekst-Editor"_qs);
    Button1 = ui::makeSpeedButton(Panel8, "Button1", 262, 7, 290, 36, u"SKRIV  RESULTATER"_qs,
                                  buttonFont);
    Button2 = ui::makeSpeedButton(Panel8, "Button2", 600, 7, 155, 36, u"AVSLUTT"_qs, buttonFont);

    // Created after the grid, which it is given.
    checkPanel = new CheckPanel(this, StringGrid1);
}

void TotalReportView::wireHandlers()
{
    connect(SpeedButton13, &QPushButton::clicked, this, &TotalReportView::SpeedButton13Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &TotalReportView::SpeedButton23Click);
    connect(SpeedButton18, &QPushButton::clicked, this, &TotalReportView::SpeedButton18Click);
    connect(Button1, &QPushButton::clicked, this, &TotalReportView::Button1Click);
    // X and SKRIV RESULTATER share one handler, so both hide the view in the same way.
    connect(SpeedButton3, &QPushButton::clicked, this, &TotalReportView::Button1Click);
    // AVSLUTT closes the whole entry window through the host, not just this view.
    connect(Button2, &QPushButton::clicked, this, [this] { host_.closeEntryWindow(); });
}

void TotalReportView::setWindowCaption(const QString &caption)
{
    // window() returns the panel itself when it has no top-level parent, and then no caption is
    // set.
    if (QWidget *host = window(); host && host != this)
        host->setWindowTitle(caption);
}

void TotalReportView::showReportLine(const QString &line)
{
    ui::setLabelText(Label7, line);
}

void TotalReportView::Button1Click()
{
    checkPanel->closeCheck();
    // Tested before hide(), because hiding moves the focus out of the view and the test could then
    // no longer tell whether it was inside.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    // lower() puts the panel under its sibling entry controls again.
    lower();
    setWindowCaption(kEntryCaption);
    // The keyboard goes back where it was before the view covered it.
    if (QWidget *before = focusBefore_.data();
        hadFocus && before && before->isVisible() && before->isEnabled())
        before->setFocus();
}

void TotalReportView::buildTotalReport()
{
    // A report listed from the files while notes whose save just failed are
    // on screen would hide them; the user first sees the failure.
    if (host_.unsavedChanges() && !host_.askUnsavedNotes())
        return;
    // The previous build's totals are gone while readReport runs and tells any file problems.
    for (QLabel *label : {Label13, Label14, Label15})
        ui::setLabelText(label, QString());

    // Read before the report is read, so that the same group can be selected again afterwards.
    const int shownBefore = host_.activeGroup();
    const Report report = host_.readReport();
    report_ = totalReportOf(report);
    showReport();
    // The check compares the report as read with the listing composed from it.
    checkPanel->showCheck(checkStoredReport(report, report_));

    // The entry window shows the group it showed before.
    if (shownBefore >= 1 && shownBefore <= kGroupCount)
        host_.selectGroupForReport(shownBefore);
    else
        host_.resetEntryWindow();

    setWindowCaption(kReportCaption);
    // Raised before it is shown, so it appears above the entry controls.
    raise();
    show();
    // The view covers the entry's controls: the keyboard must not stay in
    // a field the user cannot see.
    if (QWidget *focus = QApplication::focusWidget(); !isAncestorOf(focus)) {
        // Saved only when the focus was outside the view, so a second build while the view is open
        // keeps the first saved control; a null focus saves nothing useful and the grid still
        // takes the keyboard.
        focusBefore_ = focus;
        StringGrid1->setFocus();
    }
}

void TotalReportView::showReport()
{
    StringGrid1->clearCells();
    // gridRowCount counts the heading row; with 4, rows 1 to 3 get data.
    StringGrid1->setRows(report_.gridRowCount);
    StringGrid1->setDefaultRowHeight(kRowHeight);
    for (int r = 1; r < report_.gridRowCount; ++r) {
        // resultgrid::cells gives the text of every column, hidden ones included, so their cells
        // keep the row's data.
        const resultgrid::Cells cells = resultgrid::cells(report_.row(r));
        for (int c = 0; c < resultgrid::kColumnCount; ++c)
            StringGrid1->setCell(c, r, cells[std::size_t(c)]);
    }
    StringGrid1->scrollToTop();
    ui::setLabelText(Label13, report_.totalPointsText);
    ui::setLabelText(Label14, report_.notingCountText);
    ui::setLabelText(Label15, report_.athleteCountText);
}

void TotalReportView::SpeedButton13Click()
{
    // With printReport empty, the button does nothing.
    if (printReport)
        printReport(report_, host_.reportHeader());
}

void TotalReportView::SpeedButton23Click()
{
    // A copy that only looks at the report leaves its text file to the copy
    // that has it.
    if (const ReportHolding holding = windows_.reports().holding(); !holding.mayWrite()) {
        // The refusal is told and nothing is written; the editor is not opened.
        ui::boxes().information(reportlock::refusedNote(windows_.reports().openReport().number,
                                                        holding, u"RAPPORT.TXT er ikke skrevet."));
        return;
    }
    QString backup;
    // backup is filled when the write leaves a copy of the earlier file; if it stays empty, no
    // note is shown.
    const FileResult written =
        writeReportTextFile(host_.reportHeader(), report_, kReportTextFileName.toString(), &backup);
    if (!written) {
        // The editor would show an old file as if it were this report's.
        ui::boxes().information(written.message);
        return;
    }
    if (!backup.isEmpty())
        ui::boxes().information(reportTextBackupNote(backup));
    // The editor is opened only after a successful write, by the same path as the Editor button.
    SpeedButton18Click();
}

void TotalReportView::SpeedButton18Click()
{
    ui::Form *editor = windows_.form(ProgramWindow::Editor);
    auto *host = qobject_cast<ui::Form *>(window());
    // Without an Editor form, or when the top window is not a ui::Form, nothing opens; the check
    // is needed because openModal comes from ui::Form.
    if (editor && host)
        host->openModal(*editor);
}
