/*
 * Drives the result entry window. ResultEntry keeps the open report, the active group's result
 * list, a copy of that list as last read or saved, the totals used for lookups, and the state of
 * the current entry. Each window event calls one method, which edits the EntryFields and returns
 * where the focus goes. Field events hand off to the field rules and share m_tableExists,
 * m_currentEventNumber and the high-points warning state between calls. note writes the fields
 * into the current row, sorts the list and moves to the first free row; save writes the list and
 * handles a file that another program changed or holds.
 */
#include "typing/resultentry.h"

#include "common/textutil.h"
#include "scoring/eventcatalogue.h"
#include "scoring/resultparsing.h"
#include "typing/unsavedresults.h"

#include <algorithm>
#include <utility>

void ResultEntry::setReport(const OpenReport &report)
{
    m_report = report;
    // m_files is built from the report number with an empty folder text, the same empty text that
    // readReport passes to Report::load.
    m_files = Report(QString(), report.number);
}

void ResultEntry::setCurrentRow(int row)
{
    // Rows outside 1..kRowCount are ignored and the current row stays as it was; this covers a row
    // number given by a loaded file as well.
    if (row >= 1 && row <= ResultList::kRowCount)
        m_currentRow = row;
}

void ResultEntry::applyRefusal(const std::optional<EntryRefusal> &refusal, EntryPrompter &prompter,
                               EntryFocus &focus)
{
    if (!refusal)
        return;
    // The message shows even when the focus stays. Only a refusal with a target overwrites the
    // focus the caller started with.
    prompter.inform(refusal->message);
    if (refusal->focus != EntryFocus::Unchanged)
        focus = refusal->focus;
}

void ResultEntry::reset(EntryFields &fields)
{
    // Clears the entry state and the list, but leaves m_saved, m_setAside, m_totals and
    // m_tableExists as they are.
    m_unsavedChanges = false;
    m_activeGroup = 0;
    m_list.clear();
    m_highPointsWarned = false;
    m_warnedScore.reset();
    m_currentRow = 1;
    fields = clearedEntryFields();
}

std::optional<GroupLoad> ResultEntry::selectGroup(int group, EntryPrompter &prompter)
{
    // An invalid group, or unsaved notes whose save fails, keeps the active group. Declining the
    // save question goes on and drops the notes.
    if (group < 1 || group > kGroupCount || !askToSaveUnsaved(prompter))
        return std::nullopt;
    m_activeGroup = group;
    // Rows set aside from another group are dropped, so they cannot be restored into this one.
    m_setAside.clear();
    return loadActiveGroup(prompter);
}

GroupLoad ResultEntry::loadActiveGroup(EntryPrompter &prompter)
{
    m_list.clear();
    m_highPointsWarned = false;
    m_warnedScore.reset();
    GroupLoad load = m_files.loadGroup(m_activeGroup, m_list, m_totals);
    // m_saved is the baseline that unsavedRows and reloadGroup compare against.
    m_saved = m_list;
    setCurrentRow(load.currentRow);
    m_unsavedChanges = false;
    // A file that could not be shown must not be replaced unnoticed by the
    // next save, so the user hears of it.
    if (!load.status)
        prompter.inform(entrymessages::fileProblem(load.status.message));
    return load;
}

Report ResultEntry::readReport(EntryPrompter &prompter)
{
    ReportLoad load = Report::load(QString(), m_report.number);
    // Each failed group is reported on its own, and the totals are still taken from the report.
    for (const FileResult &status : load.report.groupStatuses()) {
        if (!status)
            prompter.inform(entrymessages::fileProblem(status.message));
    }
    m_totals = load.report.totals();
    return std::move(load.report);
}

bool ResultEntry::groupFileChanged() const
{
    return m_activeGroup != 0 && m_files.changedSinceRead(m_activeGroup);
}

namespace {

bool listHolds(const ResultList &list, const Result &row)
{
    // Rows are compared as whole Results, so a row that differs in any field counts as a different
    // row.
    return std::find(list.rows.cbegin(), list.rows.cend(), row) != list.rows.cend();
}

// The rows of `list` that `other` does not hold, in list order.
QList<Result> rowsNotIn(const ResultList &list, const ResultList &other)
{
    QList<Result> rows;
    for (const Result &row : list.rows) {
        if (!row.isEmpty() && !listHolds(other, row))
            rows.append(row);
    }
    return rows;
}

QString shownRow(const Result &row)
{
    return row.event + u"  "_qs + row.athlete + u"  "_qs + row.result;
}

QStringList shownRows(const QList<Result> &rows)
{
    QStringList shown;
    for (const Result &row : rows)
        shown.append(shownRow(row));
    return shown;
}

} // namespace

bool ResultEntry::reloadGroup(EntryPrompter &prompter)
{
    // A reload is refused while notes are unsaved, so it never drops typed results.
    if (m_activeGroup == 0 || m_unsavedChanges)
        return false;
    const ResultList before = m_list;
    // The holder is read before loading, so the message can name who changed the file.
    const std::optional<ReportOwner> holder = holding().holder;
    const QString changedBy = holder ? reportlock::describeOwner(*holder) : QString();
    loadActiveGroup(prompter);
    // A result the window showed does not vanish from it without a word.
    const QList<Result> gone = rowsNotIn(before, m_list);
    // Both directions are collected: a result corrected in the file shows once as gone and once as
    // came.
    const QList<Result> came = rowsNotIn(m_list, before);
    if (!gone.isEmpty() || !came.isEmpty())
        prompter.inform(entrymessages::tookIn(m_files.groupFilePath(m_activeGroup), changedBy,
                                              shownRows(gone), shownRows(came)));
    return true;
}

QList<Result> ResultEntry::unsavedRows() const
{
    // The results of the list that the list as last read or saved does not
    // hold: the last noted first, which sorting put anywhere, so in list
    // order.
    return rowsNotIn(m_list, m_saved);
}

void ResultEntry::takeIn(EntryPrompter &prompter)
{
    // The list is copied first because loadActiveGroup replaces m_list. The rows only the copy
    // holds are kept for restoreSetAside.
    const ResultList mine = m_list;
    loadActiveGroup(prompter);
    // The notes that would be lost: the file as it is now does not hold them.
    m_setAside = rowsNotIn(mine, m_list);
    // The message is shown even when nothing was set aside.
    prompter.inform(entrymessages::setAside(shownRows(m_setAside)));
}

bool ResultEntry::refuseSave(const ReportHolding &holding, EntryPrompter &prompter)
{
    const QString refusal = reportlock::refusedNote(m_report.number, holding);
    const QList<Result> unsaved = unsavedRows();
    // With no unsaved rows there is nothing to lose, so the user is only told the report is held.
    if (unsaved.isEmpty()) {
        prompter.inform(entrymessages::sharedFolder(refusal));
        return false;
    }
    QStringList lines;
    for (const Result &row : unsaved)
        lines.append(unsavedresults::line(m_activeGroup, row));
    // Declining leaves the list and its unsaved state untouched and reports the save as failed.
    if (!prompter.confirm(entrymessages::keepUnsaved(refusal, lines)))
        return false;
    const unsavedresults::Kept kept =
        unsavedresults::keep(QString(), m_report.number, m_activeGroup, unsaved, refusal,
                             reportlock::thisProcess().user, QDateTime::currentDateTime());
    if (!kept.result) {
        prompter.inform(entrymessages::fileProblem(kept.result.message));
        return false;
    }
    prompter.inform(entrymessages::keptUnsaved(kept.fileName));
    // What the window shows now is the group as its holder saved it.
    loadActiveGroup(prompter);
    m_setAside.clear();
    // Tells deleteCurrentRow that the list it asked about was replaced by the holder's version.
    m_tookIn = true;
    return true;
}

bool ResultEntry::restoreSetAside(EntryFields &fields, EntryPrompter &prompter)
{
    if (m_setAside.isEmpty())
        return false;
    // Set-aside rows come back one at a time, in list order, through fillFields, which reruns the
    // field rules on them.
    const Result row = m_setAside.takeFirst();
    fillFields(row, fields, prompter);
    return true;
}

bool ResultEntry::askToSaveUnsaved(EntryPrompter &prompter)
{
    // Nothing unsaved, or a declined question, returns true so the caller goes on.
    if (m_unsavedChanges && prompter.confirm(entrymessages::unsavedNotes()))
        return save(prompter);
    return true;
}

bool ResultEntry::save(EntryPrompter &prompter)
{
    // Cleared first, so m_tookIn reports only what this save did.
    m_tookIn = false;
    // With no group there is nothing to write, which counts as success.
    if (m_activeGroup == 0)
        return true;
    const ReportHolding holding = this->holding();
    if (!holding.mayWrite())
        return refuseSave(holding, prompter);
    const QString fileName = m_files.groupFilePath(m_activeGroup);
    sharedfile::GuardedWrite write = m_files.saveGroup(m_activeGroup, m_list);
    // The file changed since it was read. A yes writes over it with the third argument set; a no
    // takes the file in and sets this list's own notes aside.
    if (write.status == sharedfile::WriteStatus::Changed) {
        const EntryMessage question = entrymessages::fileChanged(
            sharedfile::changedQuestion(fileName, write.now, holding.holder));
        if (!prompter.confirm(question)) {
            takeIn(prompter);
            m_tookIn = true;
            return false;
        }
        write = m_files.saveGroup(m_activeGroup, m_list, true);
        // A backup note is shown only when the forced write actually made a backup.
        if (write.written() && !write.backup.isEmpty())
            prompter.inform(
                entrymessages::sharedFolder(sharedfile::backupNote(fileName, write.backup)));
    }
    if (!write.written()) {
        prompter.inform(entrymessages::fileProblem(write.result.message));
        return false;
    }
    // Only a written list becomes the new baseline.
    m_saved = m_list;
    m_unsavedChanges = false;
    return true;
}

EntryFocus ResultEntry::deltakerEnter(EntryFields &fields, EntryPrompter &prompter)
{
    // The byte that checkEvent kept is stored for faarExit, which needs it for the mark.
    const EventCheck check = checkEvent(fields.eventNumber, m_activeGroup, m_report.gender);
    m_currentEventNumber = check.currentEventNumber;
    if (check.eventName)
        fields.eventName = *check.eventName;
    EntryFocus focus = EntryFocus::Unchanged;
    applyRefusal(check.refusal, prompter, focus);
    return focus;
}

void ResultEntry::deltakerExit(EntryFields &fields)
{
    // The trimmed name is what note stores in the row and adds to the athlete totals.
    fields.athlete = textutil::trimSpaces(fields.athlete);
}

EntryFocus ResultEntry::faarExit(EntryFields &fields, EntryPrompter &prompter)
{
    const BirthYearExit exit = leaveBirthYear(m_report.scoring(), m_tableExists, fields.eventName,
                                              fields.birthYear, m_currentEventNumber);
    // A refused birth year still updates m_birthYearValid, but the class, label and mark stay as
    // they were because leaveBirthYear left them unset.
    m_birthYearValid = exit.birthYearValid;
    if (exit.ageClass)
        m_currentAgeClass = *exit.ageClass;
    if (exit.classLabel)
        fields.classLabel = *exit.classLabel;
    if (exit.markCaption)
        fields.markCaption = *exit.markCaption;
    if (exit.mark)
        fields.mark = *exit.mark;
    EntryFocus focus = EntryFocus::Unchanged;
    applyRefusal(exit.refusal, prompter, focus);
    return focus;
}

EntryFocus ResultEntry::resultatEnter(EntryFields &fields, EntryPrompter &prompter)
{
    EntryFocus focus = EntryFocus::Unchanged;
    applyRefusal(enterResult(fields.eventName), prompter, focus);
    return focus;
}

EntryFocus ResultEntry::resultatExit(EntryFields &fields, EntryPrompter &prompter)
{
    const ResultExit exit = leaveResult(m_report.scoring(), m_tableExists, fields.eventName,
                                        fields.result, fields.birthYear, fields.classLabel);
    fields.result = exit.result;
    fields.points = exit.points;
    // The event, birth year and cleaned result are recorded so that note can tell whether the
    // fields still match what was warned about.
    if (exit.highPointsWarned) {
        m_highPointsWarned = true;
        m_warnedScore = WarnedScore{fields.eventName, fields.birthYear, exit.result};
    } else {
        // The points shown are no longer the warned ones.
        m_warnedScore.reset();
    }
    EntryFocus focus = EntryFocus::Unchanged;
    applyRefusal(exit.refusal, prompter, focus);
    return focus;
}

void ResultEntry::datoExit(EntryFields &fields)
{
    fields.date = leaveDate(fields.date);
}

Lookup ResultEntry::searchAthlete(EntryFields &fields, EntryPrompter &prompter)
{
    // Searches m_totals, which group loading, readReport and note keep filled.
    Lookup lookup = searchAthletes(m_totals.athletes, fields.athlete);
    if (!lookup.matches.isEmpty()) {
        fields.athlete = lookup.matches.first().text;
        fields.birthYear = lookup.matches.first().birthYear;
        // Its messages may show; the focus goes on as the search says.
        faarExit(fields, prompter);
    }
    return lookup;
}

Lookup ResultEntry::searchPlace(EntryFields &fields)
{
    Lookup lookup = searchPlaces(m_totals.places, fields.place);
    if (!lookup.matches.isEmpty())
        fields.place = lookup.matches.first().text;
    return lookup;
}

EntryFocus ResultEntry::takeAlternative(const Lookup &lookup, int row, EntryFields &fields,
                                        EntryPrompter &prompter)
{
    // A row past the matches gives an empty match, which clears the field.
    const LookupMatch chosen = lookup.choiceRow(row);
    if (lookup.target == LookupTarget::Place) {
        fields.place = chosen.text;
        return EntryFocus::Date;
    }
    fields.athlete = chosen.text;
    fields.birthYear = chosen.birthYear;
    // The birth-year rules run for the chosen athlete's year. Their refusal may show, but the
    // focus goes to the result regardless.
    faarExit(fields, prompter);
    return EntryFocus::Result;
}

NoteOutcome ResultEntry::note(EntryFields &fields, EntryPrompter &prompter)
{
    NoteOutcome outcome;
    const auto refuse = [&](const EntryRefusal &refusal) {
        prompter.inform(refusal.message);
        outcome.status = NoteStatus::Refused;
        outcome.focus = refusal.focus;
        return outcome;
    };

    // The checks run in order and the first failure stops the note: group, event, a non-empty
    // result, then format, birth year and date.
    if (m_activeGroup == 0)
        return refuse({entrymessages::message(EntryMessageId::NoGroup), EntryFocus::EventNumber});

    bool eventFound = false;
    // The event number is taken from the group's list by event name, not from the typed number; if
    // a name appears twice, the later row wins.
    for (const EventListRow &row : groupEventList(m_activeGroup, m_report.gender)) {
        if (!fields.eventName.isEmpty() && row.name == fields.eventName) {
            fields.eventNumber = row.number;
            eventFound = true;
        }
    }
    if (!eventFound)
        return refuse(
            {entrymessages::message(EntryMessageId::NoteWrongEvent), EntryFocus::EventNumber});
    if (fields.result.isEmpty())
        return refuse({entrymessages::message(EntryMessageId::NoResult), EntryFocus::Result});
    for (const auto &check : {checkResultFormat(fields.result),
                              checkNoteBirthYear(fields.birthYear), checkDate(fields.date)}) {
        if (check)
            return refuse(*check);
    }

    // A result already warned about keeps the points it was shown with, but
    // only while the event, birth year and result are those that were scored
    // then: a corrected result is scored again (and warned again only when
    // its own points are high too).
    EntryFocus focus = EntryFocus::Unchanged;
    // Example: a result warned about at 1600 points and noted unchanged keeps its points field.
    // Changing «12.34» to «12.43» rescores it and may warn again.
    const bool unchangedSinceWarning =
        m_highPointsWarned && m_warnedScore &&
        *m_warnedScore ==
            WarnedScore{fields.eventName, fields.birthYear, cleanNumberText(fields.result)};
    // Rescoring may show M6 or M7 and set the focus a Declined outcome returns, but it does not
    // stop the note.
    if (!unchangedSinceWarning)
        focus = resultatExit(fields, prompter);

    Result &row = m_list.row(m_currentRow);
    // A row that already has points holds a noted result, so overwriting it needs confirmation.
    // Declining leaves both the row and the fields as they are.
    if (!row.points.isEmpty()) {
        const EntryMessage question =
            entrymessages::confirmChange(m_currentRow, row.event, row.athlete);
        if (!prompter.confirm(question)) {
            outcome.status = NoteStatus::Declined;
            outcome.focus = focus;
            return outcome;
        }
    }

    row.event = eventLabel(fields.eventName, fields.mark);
    row.athlete = fields.athlete;
    row.birthYear = fields.birthYear;
    row.result = fields.result;
    // The leading blanks of the shown points are trimmed before storing.
    row.points = ResultPoints(textutil::trimSpaces(fields.points));
    row.place = fields.place;
    row.date = fields.date;
    row.eventNumber = textutil::readWholeNumber(fields.eventNumber);
    row.mark = fields.mark;
    outcome.writtenRow = m_currentRow;

    // The totals grow with each note, so later lookups find this place and athlete.
    m_totals.places.add(fields.place);
    m_totals.athletes.add(fields.athlete, fields.birthYear, fields.place);

    fields = clearedEntryFields();
    m_unsavedChanges = true;
    // Sorting may move the row just written, so the current row is reset to the first free row
    // afterwards.
    m_list.sortByPoints();
    m_currentRow = m_list.firstFreeRow();

    outcome.status = NoteStatus::Noted;
    outcome.focus = EntryFocus::EventNumber;
    return outcome;
}

EntryFocus ResultEntry::chooseRow(int row, EntryFields &fields, EntryPrompter &prompter)
{
    setCurrentRow(row);
    // An out-of-range row keeps the current row, and that row is shown instead.
    fillFields(m_list.row(m_currentRow), fields, prompter);
    return EntryFocus::EventNumber;
}

void ResultEntry::fillFields(const Result &chosen, EntryFields &fields, EntryPrompter &prompter)
{
    // An empty row has no number to show, not a 0.
    fields.eventNumber = chosen == Result() ? QString() : QString::number(chosen.eventNumber);
    fields.eventName = chosen.event;
    fields.athlete = chosen.athlete;
    fields.birthYear = chosen.birthYear;
    fields.result = chosen.result;
    // The stored points are shown with two leading blanks in front.
    fields.points = u"  "_qs + chosen.points.text();
    fields.place = chosen.place;
    fields.date = chosen.date;
    fields.mark = chosen.mark;
    // A row taken from the list has no warning in this entry, so the warning state is dropped.
    m_highPointsWarned = false;
    m_warnedScore.reset();

    // With an event number, the event and result rules rerun and may show M1 to M3. Without one,
    // the class label and caption go back to their cleared state.
    if (!fields.eventNumber.isEmpty()) {
        deltakerEnter(fields, prompter);
        resultatEnter(fields, prompter);
    } else {
        fields.classLabel = noClassLabel();
        fields.markCaption.clear();
    }
    // The birth-year rules run only when a year is present; they update the class, label and mark.
    if (!fields.birthYear.isEmpty())
        faarExit(fields, prompter);
}

DeleteOutcome ResultEntry::deleteCurrentRow(EntryFields &fields, EntryPrompter &prompter)
{
    DeleteOutcome outcome;
    const Result &row = m_list.row(m_currentRow);
    // An empty row gives the default outcome: nothing is asked and nothing is deleted.
    if (row.isEmpty())
        return outcome;
    const EntryMessage question =
        entrymessages::confirmDelete(m_currentRow, row.event, row.athlete);
    if (!prompter.confirm(question)) {
        outcome.status = DeleteStatus::Declined;
        return outcome;
    }

    // The list is saved as it stands, the row still in it: the file keeps the
    // deleted result until the list is saved again.
    outcome.savedBefore = save(prompter);
    // The save took in a file another program changed: the row asked about
    // may not be there any more, so nothing is deleted.
    if (m_tookIn) {
        outcome.status = DeleteStatus::Declined;
        return outcome;
    }

    fields = clearedEntryFields();
    // The row is emptied in place; sorting and firstFreeRow then move the current row to the first
    // empty one.
    m_list.row(m_currentRow) = Result{};
    m_list.sortByPoints();
    m_unsavedChanges = true;
    m_currentRow = m_list.firstFreeRow();
    outcome.status = DeleteStatus::Deleted;
    return outcome;
}
