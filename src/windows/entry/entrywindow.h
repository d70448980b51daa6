#pragma once

// The result entry window: the club types, scores, notes and saves the
// results of the open report here, group by group. The window reads its
// fields, hands them to ResultEntry (which holds the list, the group and the
// entry state) and writes back what it is given; every box goes through the
// platform's boxes.
//
// Opened modally for the registry's open report (a copy taken at each activation), from the main
// window's "SKRIV / LES  RAPPORT" and from the registry window's
// "ÅPNE   RAPPORT":
//
//     windows.openOverMainWindow(*windows.form(ProgramWindow::Entry), *this);
//
// The total report view lives in this window's Panel6 (hidden unless shown),
// a TotalReportView (output/totalreportview.h) that " Totalrapport" builds and
// the activation reset closes. The window is the view's TotalReportHost: the
// view has it read the open report whole (ResultEntry::readReport), select
// the group shown before again, ask about unsaved notes, reset and close the
// window, and takes the open report's header data from the registry model
// (windows.reports()). The activation reset hides the view first
// (Button1Click) and ends with entryReset(reportLine), which shows the report
// line in the view.
//
// The active report line is the registry model's, as the main window shows it.

#include "output/totalreportview.h"
#include "platform/form.h"
#include "typing/resultentry.h"
#include "windowset/windowset.h"

#include <QString>

#include <array>

class QCheckBox;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class StringGrid;
}

class Tskrivresform : public ui::Form, public TotalReportHost
{
    Q_OBJECT

public:
    explicit Tskrivresform(WindowSet &windows);
    ~Tskrivresform() override;

    // The activation reset: no group, an empty list, cleared fields, the
    // open report's line from the registry model, the full event list.
    void resetEntryWindow() override;
    // The group buttons' action, g = 1..5. With unsaved notes the question
    // comes first; when its save fails the group and its notes stay.
    void selectGroup(int g);
    int activeGroup() const override { return entry_.activeGroup(); }
    bool unsavedChanges() const override { return entry_.unsavedChanges(); }
    // The unsaved-notes question (asked only while there are unsaved notes);
    // Yes saves. False when that save failed, so the caller keeps the notes.
    bool angreClick();
    // Colours the group buttons: the active one red, the others grey.
    void markActiveGroup();

    const ResultList &resultList() const { return entry_.list(); }
    Report readReport() override;
    ResultEntry &entry() { return entry_; }
    // The active report line as the window shows it in Label4.
    QString activeReportLine() const;
    // Shows the active group's file again when another program changed it
    // and this window holds no unsaved notes; the folder's watcher calls it.
    void checkGroupFile();

    // Hides the total report view behind the entry controls, window caption
    // "SKRIV  RAPPORT": the first step of the activation reset. (The view
    // shows itself, caption "TOTALRAPPORT", when it is built.)
    void Button1Click();
    // "AVSLUTT": the unsaved-notes question, then the window closes.
    void Button4Click();

    // What the total report view needs besides the above.
    ResultList selectGroupForReport(int group) override;
    bool askUnsavedNotes() override { return angreClick(); }
    void closeEntryWindow() override { Button4Click(); }
    // The open report's header data, from the registry model.
    ReportHeader reportHeader() const override;

    // Controls, named as the window's form names them.
    QFrame *Manuell = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label9 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton6 = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
    QPushButton *SpeedButton9 = nullptr;

    QFrame *Panel2 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *oevnr = nullptr;
    QLineEdit *ovtekst = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *mrk = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *deltaker = nullptr;
    QPushButton *SpeedButton17 = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *faar = nullptr;
    QLabel *Label33 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *points = nullptr;
    QLabel *Label32 = nullptr;
    QLabel *Label31 = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *resultat = nullptr;
    QPushButton *SpeedButton20 = nullptr;
    QLabel *Label17 = nullptr;
    QLineEdit *sted = nullptr;
    QPushButton *SpeedButton19 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *dato = nullptr;
    QPushButton *Lagre = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QLabel *Label34 = nullptr;
    QCheckBox *Inne = nullptr;

    QFrame *Panel7 = nullptr;
    ui::StringGrid *oevliste = nullptr;

    QFrame *Panel5 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *Lagreknapp = nullptr;
    QPushButton *SpeedButton12 = nullptr;
    QPushButton *Sesongknapp = nullptr; // "Sesongresultater ...": the season window

    QFrame *Panel4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    ui::StringGrid *resultatliste = nullptr;
    std::array<QLabel *, 4> declarationLabels{}; // Label22, Label23, Label24, Label25

    TotalReportView *Panel6 = nullptr;

    QFrame *Panel3 = nullptr;
    QLabel *Label5 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *SpeedButton27 = nullptr;
    QPushButton *SpeedButton15 = nullptr;

    QFrame *Panel10 = nullptr;
    QLabel *Label29 = nullptr;
    QPushButton *SpeedButton21 = nullptr;
    ui::StringGrid *sokeliste = nullptr;
    QLabel *Label30 = nullptr;

signals:
    // Every activation reset, with the active report line it shows.
    void entryReset(const QString &reportLine);

protected:
    void FormActivate() override;

private:
    void buildControls();
    // After a save that took in a changed file: the list as the file is now,
    // the first result set aside in the fields, to be noted again.
    void showTakenIn();
    void buildEntryPanel();
    void buildLowerPart();
    void buildHelpPanel();
    void buildChoicePanel();
    void wireHandlers();
    void FormCreate();

    // Group buttons and the window's own buttons.
    void SpeedButton1Click() { selectGroup(1); }
    void SpeedButton6Click() { selectGroup(2); }
    void SpeedButton7Click() { selectGroup(3); }
    void SpeedButton8Click() { selectGroup(4); }
    void SpeedButton9Click() { selectGroup(5); }
    void SpeedButton2Click();
    void SpeedButton27Click();
    void SpeedButton17Click();
    void SpeedButton19Click();
    void SpeedButton20Click();

    // Field entry (entrywindowfields.cpp).
    void oevnrKeyDown(ui::KeyDown &key);
    void ovtekstEnter();
    void pointsEnter();
    void mrkKeyDown(ui::KeyDown &key);
    void oevlisteMouseDown(Qt::MouseButton button, QPoint position);
    void deltakerEnter();
    void deltakerExit();
    void deltakerKeyDown(ui::KeyDown &key);
    void faarExit();
    void faarKeyDown(ui::KeyDown &key);
    void resultatEnter();
    void resultatExit();
    void resultatKeyDown(ui::KeyDown &key);
    void stedKeyDown(ui::KeyDown &key);
    void datoEnter();
    void datoExit();
    void datoKeyDown(ui::KeyDown &key);
    void LagreKeyDown(ui::KeyDown &key);

    // The result list and the lookup (entrywindowfields.cpp).
    void LagreClick();
    void LagreknappClick();
    void SpeedButton4Click();
    void resultatlisteMouseDown(Qt::MouseButton button, QPoint position);
    // ENTER on a row marked with the arrow keys chooses it as a click does.
    void resultatlisteKeyDown(ui::KeyDown &key);
    void SpeedButton5Click();
    void SpeedButton16Click();
    void sokelisteDblClick();
    void sokelisteKeyDown(ui::KeyDown &key);
    void SpeedButton21Click();
    void SesongknappClick();

    // Between the fields and the entry model.
    EntryFields readFields() const;
    void writeFields(const EntryFields &fields);
    void moveFocus(EntryFocus focus);
    void showEventList(int group);
    void showResultList();
    void selectCurrentRow();
    void syncSaveButton();
    // Disables "Noter resultat"; a focus on it goes to the event number
    // first, so that it does not wander to whatever control comes next.
    void disableNoteButton();
    void showLookup(const Lookup &lookup);
    // Hides a panel; a focus inside it goes to the window itself first, so
    // that no field's enter handler runs for a move the user did not make.
    void hidePanel(QWidget *panel);
    // Typing, pasting and dropping stop at `maximum` characters; texts set by the
    // window are kept whole.
    void limitTyping(QLineEdit *edit, int maximum);

    WindowSet &windows_;
    ResultEntry entry_;
    Lookup lookup_;
    // The report folder, so that a group file another program writes shows.
    QFileSystemWatcher *folderWatcher_ = nullptr;
};
