#pragma once

// The total report view: a panel of the result entry window that covers its
// entry controls and lists the whole active report, group by group with sums,
// and the three totals. From it the report is written to RAPPORT.TXT and
// opened in the editor, or printed.
//
// The panel builds nothing itself: the entry window reads the open report
// whole (a core Report), the report composes its listing and the check, and
// the panel shows the outcome. The entry window creates it once, as its
// child, and is its TotalReportHost:
//
//     class Tskrivresform : public ui::Form, public TotalReportHost { ... };
//     Panel6 = new TotalReportView(this, windows, *this);
//
//     SpeedButton12 (" Totalrapport")  -> Panel6->buildTotalReport()
//     the activation reset, first step -> hides Panel6 (its own Button1Click)
//     the active report line           -> Panel6->showReportLine(line) (Label7)
//
// The host must be a ui::Form: the editor is opened with its openModal(), so
// that the host's activation reset runs when the editor closes (and closes
// this view).

#include "report/report.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class CheckPanel;
class WindowSet;
namespace ui {
class StringGrid;
}
class QLabel;
class QPushButton;

// What the view needs of the result entry window. Every member is needed: a
// host that leaves one out does not build.
class TotalReportHost
{
public:
    virtual ~TotalReportHost() = default;

    // The open report read whole (ResultEntry::readReport): its file
    // problems told, its totals made the running totals.
    virtual Report readReport() = 0;
    // Selects group 1..5 as the group buttons do (the group shown before the
    // build, again) and returns the result list as it then stands.
    virtual ResultList selectGroupForReport(int group) = 0;
    // The group selected, 0 for none.
    virtual int activeGroup() const = 0;
    // The entry window's activation reset (no group selected).
    virtual void resetEntryWindow() = 0;
    // Notes not yet saved, and the question about them (Yes saves); the
    // question gives false when that save failed, and the build then stops
    // with the notes kept and the view unchanged.
    virtual bool unsavedChanges() const = 0;
    virtual bool askUnsavedNotes() = 0;
    // Closes the entry window as its own "AVSLUTT" does.
    virtual void closeEntryWindow() = 0;
    // The open report's header data for RAPPORT.TXT and the printed report.
    virtual ReportHeader reportHeader() const = 0;

protected:
    TotalReportHost() = default;
    TotalReportHost(const TotalReportHost &) = default;
    TotalReportHost &operator=(const TotalReportHost &) = default;
};

class TotalReportView : public QFrame
{
    Q_OBJECT

public:
    // A hidden panel at 24, 24 of `entryWindow`, 792 × 574.
    TotalReportView(QWidget *entryWindow, WindowSet &windows, TotalReportHost &host);

    // " Totalrapport": asks about unsaved notes, lists all five groups with
    // their sums and the totals, selects the group selected before again (or
    // resets the entry window) and shows the view over the entry controls.
    void buildTotalReport();
    // "SKRIV  RESULTATER" and "X": hides the view behind the entry controls,
    // window caption "SKRIV  RAPPORT". Also the first step of the entry
    // window's activation reset.
    void Button1Click();
    // The active report line at the top left of the view.
    void showReportLine(const QString &line);

    // What the view last built: the grid's rows, lastReportRow and the totals.
    const TotalReport &report() const { return report_; }
    int lastReportRow() const { return report_.lastReportRow; }

    // SpeedButton13 prints what the view holds: the printed report, after its
    // confirmation. Replaceable, for tests; empty: the button does nothing.
    std::function<void(const TotalReport &, const ReportHeader &)> printReport;

    ui::StringGrid *StringGrid1 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    // The declaration lines, kept for the printed report; never shown.
    std::array<QLabel *, 4> declarationLabels{};
    QFrame *Panel8 = nullptr;
    QPushButton *SpeedButton13 = nullptr;
    QPushButton *SpeedButton23 = nullptr;
    QPushButton *SpeedButton18 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *Button2 = nullptr;
    // The check against the statutes: the counted total and «Kontroll».
    CheckPanel *checkPanel = nullptr;

    // The handlers of the view's buttons.
    void SpeedButton13Click(); // print
    void SpeedButton23Click(); // RAPPORT.TXT, then the editor
    void SpeedButton18Click(); // the editor

private:
    void buildControls();
    void wireHandlers();
    void showReport();
    void setWindowCaption(const QString &caption);

    WindowSet &windows_;
    TotalReportHost &host_;
    TotalReport report_;
    // The control that had the keyboard when the view was shown over it.
    QPointer<QWidget> focusBefore_;
};
