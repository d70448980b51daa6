#pragma once

// Every Norwegian text the result entry shows in a box: the field messages, the
// refusals of a note, the three questions and the three "?" help messages. The
// window shows what these give it; it never spells a message itself.
//
// Each message says which it is (its id); the window decides where its box
// stands. Its lines are shown one under the other; text() joins them with
// "\n".

#include <QString>
#include <QStringList>
#include <QStringView>

enum class EntryMessageId {
    // Field entry.
    M1WrongEvent,      // event number 1..34 that the event list does not hold
    M2NoEventNumber,   // event number field empty or without leading digits
    M3NoEventName,     // result field entered without an event name
    M4BirthYear,       // birth year wrong on leaving its field
    M5NoTableOnYear,   // no table, found on leaving the birth-year field
    M6NoTableOnResult, // no table, found on leaving the result field
    M7HighPoints,      // more than 1500 points
    M8ResultFormat,    // note: result holds another character
    M9NoteBirthYear,   // note: birth year wrong
    M10Date,           // note: date wrong
    // Refusals of a note before the field checks.
    NoGroup,
    NoteWrongEvent,
    NoResult,
    // Questions.
    ConfirmChange,
    ConfirmDelete,
    UnsavedNotes,
    // The "?" buttons.
    HelpAthleteSearch,
    HelpPlaceSearch,
    HelpResultFormat,
    // A group file that could not be read or written.
    FileProblem,
    // A group file that another program changed since it was read: write
    // over it, or take it in.
    FileChanged,
    // What became of a save in a shared folder: the backup kept, the results
    // set aside, a report open only to look at, a report taken over.
    SharedFolder,
};

// SafeNo: Yes and No, with No the default (its Yes writes over something).
enum class EntryButtons { Ok, YesNo, YesNoCancel, SafeNo };

struct EntryMessage
{
    EntryMessageId id;
    QStringList lines;
    EntryButtons buttons = EntryButtons::Ok;

    QString text() const { return lines.join(u'\n'); }
    bool operator==(const EntryMessage &) const = default;
};

namespace entrymessages {

// The message with this id. M5 and M6 carry the class label as the window
// shows it; the questions and FileProblem have their own functions below and
// give their fixed parts here.
EntryMessage message(EntryMessageId id);

// M5 or M6: «  Det finnes ikke tabell for klasse» followed directly by the
// class label (« MV85-89 »).
EntryMessage noTable(EntryMessageId id, QStringView classLabel);

// "Bekreft at du vil endre registrering nr. 3   " / "" / "[ Kule(7.26)  :  Ola ]",
// Yes, No and Cancel.
EntryMessage confirmChange(int row, QStringView eventLabel, QStringView athlete);

// As confirmChange with "slette" for "endre".
EntryMessage confirmDelete(int row, QStringView eventLabel, QStringView athlete);

// "Resultnoteringer er ikke lagret !" / "Skal resultatnoteringene lagres ?",
// Yes and No.
EntryMessage unsavedNotes();

// A file that could not be read or written: the lines of the
// message the file operation composed (its lines separated by "\n"), which
// end with the system's reason.
EntryMessage fileProblem(QStringView text);

// The question of sharedfile::changedQuestion, Yes and No with No the
// default; its lines broken at "\r" or "\n".
EntryMessage fileChanged(QStringView question);

// A note about the shared folder, lines broken at "\r" or "\n".
EntryMessage sharedFolder(QStringView text);

// The note after a changed file was taken in: the results that were noted but
// not saved, one line each («Kule  Ola Nordmann  12.34»); the first of them
// stands in the fields, to be noted again.
EntryMessage setAside(const QStringList &results);

// The offer of a copy that may not write its report: `refusal` says why
// (reportlock::refusedNote), then the results not saved, one line each. Yes,
// the default, keeps them in a file beside the report (it writes only a new
// file); No leaves them in the window.
EntryMessage keepUnsaved(QStringView refusal, const QStringList &results);

// Where they were kept, and how to note them again.
EntryMessage keptUnsaved(QStringView fileName);

// The group file `fileName` changed under a window with nothing unsaved, and
// the window shows it as it is now: who changed it (empty: another program),
// the results it no longer shows and those it shows now, one line each.
EntryMessage tookIn(QStringView fileName, QStringView changedBy, const QStringList &gone,
                    const QStringList &came);

} // namespace entrymessages
