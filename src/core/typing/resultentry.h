#pragma once

// The result entry without its window: the active group, its result list of
// four rows, the row the next note writes, the unsaved-changes state, the
// entry state behind the fields, and the athlete and place lists with the
// report totals. The window reads its fields into EntryFields, calls one
// operation here with an EntryPrompter that shows boxes, writes the fields
// back, shows list() in its grid and moves the focus where it is told.
//
// A result's road: selectGroup(2) loads the group's file; deltakerEnter checks
// the event number, faarExit shows class and mark, resultatExit cleans the
// result and scores it, datoExit cleans the date; note() checks the entry once
// more, writes it into currentRow(), sorts the list by points and marks it
// unsaved; save() writes the group's file.
//
// The save button is enabled exactly while unsavedChanges() holds.

#include "common/reportlock.h"
#include "report/groupresultfile.h"
#include "report/openreport.h"
#include "report/report.h"
#include "report/reporttotals.h"
#include "report/resultlist.h"
#include "typing/entrymessages.h"
#include "typing/fieldrules.h"
#include "typing/lookup.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Shows the entry's boxes; the window implements it over the platform's boxes.
class EntryPrompter
{
public:
    virtual ~EntryPrompter() = default;
    // An information box with OK; returns when it is closed.
    virtual void inform(const EntryMessage &message) = 0;
    // A question with Yes and No, or Yes, No and Cancel; true only for Yes.
    virtual bool confirm(const EntryMessage &question) = 0;
};

enum class NoteStatus {
    Noted,    // written, sorted; the fields are cleared, "Noter resultat" is disabled
    Refused,  // a check failed and told why; "Noter resultat" stays enabled
    Declined, // the change of a row holding points was not confirmed
};

struct NoteOutcome
{
    NoteStatus status = NoteStatus::Refused;
    EntryFocus focus = EntryFocus::Unchanged;
    // The row written, before the list was sorted; 0 when nothing was written.
    int writtenRow = 0;
};

enum class DeleteStatus {
    NothingToDelete, // the current row is empty
    Declined,
    Deleted,
};

struct DeleteOutcome
{
    DeleteStatus status = DeleteStatus::NothingToDelete;
    // Whether the save before the deletion stored the list (it is told to the
    // user when it fails; the deletion goes on either way).
    bool savedBefore = false;
};

class ResultEntry
{
public:
    ResultEntry() = default;

    // The report the entry works on: its number names the group files, its
    // gender and year score every result. A copy, taken when the window
    // opens: nothing another window does changes it meanwhile.
    void setReport(const OpenReport &report);
    const OpenReport &report() const { return m_report; }

    // Group 1..5, or 0 while none is selected.
    int activeGroup() const { return m_activeGroup; }
    // The row 1..4 the next note writes; the grid selects it.
    int currentRow() const { return m_currentRow; }
    bool unsavedChanges() const { return m_unsavedChanges; }
    bool highPointsWarned() const { return m_highPointsWarned; }
    std::uint8_t currentEventNumber() const { return m_currentEventNumber; }
    int currentAgeClass() const { return m_currentAgeClass; }
    bool birthYearValid() const { return m_birthYearValid; }
    const ResultList &list() const { return m_list; }
    // The totals and the athlete and place lists; the total report resets them.
    ReportTotals &totals() { return m_totals; }
    const ReportTotals &totals() const { return m_totals; }

    // The window's activation reset: no group, an empty list, row 1, nothing
    // unsaved, no high-points warning, the fields cleared. The totals and the
    // two lists stay.
    void reset(EntryFields &fields);

    // The group buttons: with unsaved changes asks the unsaved-notes question
    // first (Yes saves the group still active), then empties the list and the
    // warning, makes `group` (1..5) active and loads its file. The fields stay.
    // A file that could not be created or read is told to the user. The
    // result tells how the loading went. None when nothing happened: the
    // save after Yes failed (the list stays, still unsaved, so the notes are
    // not lost by the reload), or `group` is not 1..5.
    std::optional<GroupLoad> selectGroup(int group, EntryPrompter &prompter);

    // The open report read whole for the total report, through Report: only
    // read, a missing group file is an empty group; each group file that
    // could not be read is told as selecting its group tells it. The totals
    // and the two lists become the report's. The active group and the list
    // stay as they are; the window selects the group again or resets.
    Report readReport(EntryPrompter &prompter);

    // The unsaved-notes question, asked only while there are unsaved changes;
    // Yes saves. Before closing the window and before the total report. False
    // when the save failed (and was told): the caller should keep the list.
    bool askToSaveUnsaved(EntryPrompter &prompter);

    // The save button: writes the list to the active group's file. On success
    // the unsaved state ends; a failure is told to the user and leaves the
    // list unsaved (the file keeps its previous contents). Without a group
    // there is nothing to save.
    //
    // The folder may be shared, so the file is written only when it is still
    // what selectGroup read. When another program changed it, the user is
    // asked (No, taking it in, is the default): Yes writes over it (the file
    // as it was is kept as a backup, and the user is told its name); No takes
    // in the file as it is now, and the results noted since the last save are
    // set aside (setAside()) to be noted again; save() is then false.
    //
    // While this copy may not write the report (holding()), nothing is
    // written and the user is told why. Results noted and not saved are
    // offered a file of their own beside the report (unsavedresults.h): Yes
    // keeps them there, names the file, and takes in the group as its file
    // holds it (tookIn()), and save() is true, as the list may now go; No
    // leaves them in the window, unsaved, and save() is false.
    bool save(EntryPrompter &prompter);

    // Asked before every save, and by lookOnly(): whether this copy may write
    // the open report (the registry's owner file says). Without a check the
    // report is this copy's.
    void setHoldingCheck(std::function<ReportHolding()> check)
    {
        m_holdingCheck = std::move(check);
    }
    ReportHolding holding() const { return m_holdingCheck ? m_holdingCheck() : ReportHolding{}; }
    // The report is open only to look at, or another copy took it over.
    bool lookOnly() const { return !holding().mayWrite(); }

    // Whether the last save took in a changed file instead of writing.
    bool tookIn() const { return m_tookIn; }
    // The results a save set aside when it took in a changed file, first the
    // one that was noted last.
    const QList<Result> &setAside() const { return m_setAside; }
    // Puts the first set-aside result into `fields` as a press on its row
    // would (without choosing a row: the next note writes the first free
    // one) and drops it from setAside(). False when none is set aside.
    bool restoreSetAside(EntryFields &fields, EntryPrompter &prompter);

    // Whether the active group's file is no longer what was read (another
    // program wrote it). A window refreshes with reloadGroup() when this
    // holds and nothing is unsaved.
    bool groupFileChanged() const;
    // Reads the active group's file again; the list shows it as it is now,
    // and the user is told what went from the list and what came (who changed
    // it, when an owner file names another copy). Only without unsaved
    // changes; false otherwise or without a group.
    bool reloadGroup(EntryPrompter &prompter);

    // Field handlers, each run on its own focus event. They update `fields`
    // and the entry state, show their message and say where the focus goes.
    EntryFocus deltakerEnter(EntryFields &fields, EntryPrompter &prompter);
    void deltakerExit(EntryFields &fields);
    EntryFocus faarExit(EntryFields &fields, EntryPrompter &prompter);
    EntryFocus resultatEnter(EntryFields &fields, EntryPrompter &prompter);
    EntryFocus resultatExit(EntryFields &fields, EntryPrompter &prompter);
    void datoExit(EntryFields &fields);

    // ENTER in the athlete field: the first match fills the athlete and birth
    // year, and the birth year is checked as on leaving its field. The window
    // shows the choice panel when lookup.showsChoices() and moves the focus to
    // lookup.focus().
    Lookup searchAthlete(EntryFields &fields, EntryPrompter &prompter);
    // ENTER in the place field: the first match fills the place.
    Lookup searchPlace(EntryFields &fields);
    // A double click or ENTER on row r of the choice list of `lookup`.
    EntryFocus takeAlternative(const Lookup &lookup, int row, EntryFields &fields,
                               EntryPrompter &prompter);

    // "Noter resultat".
    NoteOutcome note(EntryFields &fields, EntryPrompter &prompter);

    // A press on row 1..4 of the list (any other number, as a press on the
    // heading, chooses the current row again): the row becomes the current
    // row and its result fills the fields; the event and birth year are checked
    // as their fields would. The focus goes to the event number.
    EntryFocus chooseRow(int row, EntryFields &fields, EntryPrompter &prompter);

    // The delete button: after Yes, saves the list with the row still in it,
    // then empties the row, sorts, and leaves the list unsaved, so the file
    // keeps the deleted result until the next save.
    DeleteOutcome deleteCurrentRow(EntryFields &fields, EntryPrompter &prompter);

private:
    void setCurrentRow(int row);
    GroupLoad loadActiveGroup(EntryPrompter &prompter);
    void takeIn(EntryPrompter &prompter);
    bool refuseSave(const ReportHolding &holding, EntryPrompter &prompter);
    QList<Result> unsavedRows() const;
    void fillFields(const Result &row, EntryFields &fields, EntryPrompter &prompter);
    void applyRefusal(const std::optional<EntryRefusal> &refusal, EntryPrompter &prompter,
                      EntryFocus &focus);

    OpenReport m_report;
    ResultList m_list;
    ReportTotals m_totals;
    int m_activeGroup = 0;
    int m_currentRow = 1;
    bool m_unsavedChanges = false;
    bool m_highPointsWarned = false;
    // What was scored when the high-points warning was last shown: event,
    // birth year and cleaned result. A note keeps the warned points only
    // while the fields still hold exactly these.
    struct WarnedScore
    {
        QString eventName;
        QString birthYear;
        QString result;
        bool operator==(const WarnedScore &) const = default;
    };
    std::optional<WarnedScore> m_warnedScore;
    std::uint8_t m_currentEventNumber = 0;
    int m_currentAgeClass = 0;
    bool m_birthYearValid = false;
    // The open report's group files in the working directory: the active
    // group is loaded and saved through it, which keeps the file as it was
    // read for the save to check.
    Report m_files;
    QList<Result> m_setAside;
    // The rows as they were last read or saved, to tell what a take-in drops.
    ResultList m_saved;
    bool m_tookIn = false; // the last save took in a changed file
    std::function<ReportHolding()> m_holdingCheck;
    // The outcome of the last table test that reached the age factor.
    bool m_tableExists = false;
};
