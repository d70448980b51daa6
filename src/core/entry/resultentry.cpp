/*
 * Drives result entry for one group of the active report. It holds the group's result list, the
 * totals that athlete and place searches use, the current row and whether the list has unsaved
 * changes. The Enter and Exit handlers check and complete the on-screen fields through the scoring
 * helpers, report refusals through the prompter and return where focus should go. note() checks
 * the fields, scores again when needed, writes them into the current row, sorts the list by points
 * and moves to the first free row; deleteCurrentRow() empties a row the same way. While no group
 * is active (group 0), note() refuses and save() does nothing, so selectGroup() must come first.
 */
#include "entry/resultentry.h"

#include "common/textutil.h"
#include "scoring/eventcatalogue.h"
#include "scoring/resultparsing.h"

#include <utility>

// The context is held by reference and must outlive this object; its activeReportNumber and gender
// are read on every load, save and check.
ResultEntry::ResultEntry(ReportContext &context) : m_context(context) {}

// A row outside 1..kRowCount is ignored and the current row stays as it was.
void ResultEntry::setCurrentRow(int row)
{
    if (row >= 1 && row <= ResultList::kRowCount)
        m_currentRow = row;
}

// Does nothing without a refusal. Otherwise the message is shown, and focus moves only when the
// refusal names a target other than Unchanged.
void ResultEntry::applyRefusal(const std::optional<EntryRefusal> &refusal, EntryPrompter &prompter,
                               EntryFocus &focus)
{
    if (!refusal)
        return;
    prompter.inform(refusal->message);
    if (refusal->focus != EntryFocus::Unchanged)
        focus = refusal->focus;
}

// Sets the active group to 0, so save() has nothing to do until a group is chosen again; m_totals
// is left as it is.
void ResultEntry::reset(EntryFields &fields)
{
    m_unsavedChanges = false;
    m_activeGroup = 0;
    m_list.clear();
    m_highPointsWarned = false;
    m_warnedScore.reset();
    m_currentRow = 1;
    fields = clearedEntryFields();
}

// Gives nullopt for a group outside 1..kGroupCount, or when the user chose to save and the save
// failed; the previous group and list then stay loaded. When the user declines to save, the
// unsaved notes are dropped. A load whose status failed is still returned and its rows kept.
std::optional<GroupLoad> ResultEntry::selectGroup(int group, EntryPrompter &prompter)
{
    if (group < 1 || group > kGroupCount || !askToSaveUnsaved(prompter))
        return std::nullopt;
    m_list.clear();
    m_highPointsWarned = false;
    m_warnedScore.reset();
    m_activeGroup = group;
    GroupLoad load = loadGroup(m_context.activeReportNumber, group, m_list, m_totals);
    setCurrentRow(load.currentRow);
    m_unsavedChanges = false;
    // A file that could not be shown must not be replaced unnoticed by the
    // next save, so the user hears of it.
    if (!load.status)
        prompter.inform(entrymessages::fileProblem(load.status.message));
    return load;
}

// Reads the whole report, reports each group file that failed and replaces the totals used by
// searches; the current list is not touched.
Report ResultEntry::readReport(EntryPrompter &prompter)
{
    ReportLoad load = Report::load(QString(), m_context.activeReportNumber);
    for (const FileResult &status : load.report.groupStatuses()) {
        if (!status)
            prompter.inform(entrymessages::fileProblem(status.message));
    }
    m_totals = load.report.totals();
    return std::move(load.report);
}

// Gives false only when the user agreed to save and the save failed; declining the question gives
// true.
bool ResultEntry::askToSaveUnsaved(EntryPrompter &prompter)
{
    if (m_unsavedChanges && prompter.confirm(entrymessages::unsavedNotes()))
        return save(prompter);
    return true;
}

// With no active group there is nothing to write, which counts as success. A failed save leaves
// m_unsavedChanges set, so the next question about unsaved notes still comes.
bool ResultEntry::save(EntryPrompter &prompter)
{
    if (m_activeGroup == 0)
        return true;
    const FileResult result =
        Report(QString(), m_context.activeReportNumber).saveGroup(m_activeGroup, m_list);
    if (!result) {
        prompter.inform(entrymessages::fileProblem(result.message));
        return false;
    }
    m_unsavedChanges = false;
    return true;
}

EntryFocus ResultEntry::deltakerEnter(EntryFields &fields, EntryPrompter &prompter)
{
    // The current event number is stored for faarExit, which reads it when the birth year field is
    // left.
    const EventCheck check = checkEvent(fields.oevnr, m_activeGroup, m_context.gender);
    m_currentEventNumber = check.currentEventNumber;
    if (check.eventName)
        fields.ovtekst = *check.eventName;
    EntryFocus focus = EntryFocus::Unchanged;
    applyRefusal(check.refusal, prompter, focus);
    return focus;
}

void ResultEntry::deltakerExit(EntryFields &fields)
{
    fields.deltaker = textutil::trimSpaces(fields.deltaker);
}

EntryFocus ResultEntry::faarExit(EntryFields &fields, EntryPrompter &prompter)
{
    // Uses the event number the last deltakerEnter stored. Each optional part of the exit is
    // copied only when present, so fields it leaves empty keep their earlier values.
    const BirthYearExit exit =
        leaveBirthYear(m_context, fields.ovtekst, fields.faar, m_currentEventNumber);
    m_birthYearValid = exit.birthYearValid;
    if (exit.ageClass)
        m_currentAgeClass = *exit.ageClass;
    if (exit.classLabel)
        fields.classLabel = *exit.classLabel;
    if (exit.markCaption)
        fields.markCaption = *exit.markCaption;
    if (exit.mark)
        fields.mrk = *exit.mark;
    EntryFocus focus = EntryFocus::Unchanged;
    applyRefusal(exit.refusal, prompter, focus);
    return focus;
}

EntryFocus ResultEntry::resultatEnter(EntryFields &fields, EntryPrompter &prompter)
{
    EntryFocus focus = EntryFocus::Unchanged;
    applyRefusal(enterResult(fields.ovtekst), prompter, focus);
    return focus;
}

EntryFocus ResultEntry::resultatExit(EntryFields &fields, EntryPrompter &prompter)
{
    // The result field is replaced by its normalised text. The warned score records that text,
    // which note() later compares with cleanNumberText of the field.
    const ResultExit exit =
        leaveResult(m_context, fields.ovtekst, fields.resultat, fields.faar, fields.classLabel);
    fields.resultat = exit.resultat;
    fields.points = exit.points;
    if (exit.highPointsWarned) {
        m_highPointsWarned = true;
        m_warnedScore = WarnedScore{fields.ovtekst, fields.faar, exit.resultat};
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
    fields.dato = leaveDate(fields.dato);
}

Lookup ResultEntry::searchAthlete(EntryFields &fields, EntryPrompter &prompter)
{
    // On any match the first one fills the fields and faarExit fills in class and mark. The focus
    // faarExit returns is ignored here.
    Lookup lookup = searchAthletes(m_totals.athletes, fields.deltaker);
    if (!lookup.matches.isEmpty()) {
        fields.deltaker = lookup.matches.first().text;
        fields.faar = lookup.matches.first().birthYear;
        // Its messages may show; the focus goes on as the search says.
        faarExit(fields, prompter);
    }
    return lookup;
}

Lookup ResultEntry::searchPlace(EntryFields &fields)
{
    Lookup lookup = searchPlaces(m_totals.places, fields.sted);
    if (!lookup.matches.isEmpty())
        fields.sted = lookup.matches.first().text;
    return lookup;
}

EntryFocus ResultEntry::takeAlternative(const Lookup &lookup, int row, EntryFields &fields,
                                        EntryPrompter &prompter)
{
    // A place choice moves on to the date field; an athlete choice fills the birth year, runs
    // faarExit and moves on to the result field.
    const LookupMatch chosen = lookup.choiceRow(row);
    if (lookup.target == LookupTarget::Place) {
        fields.sted = chosen.text;
        return EntryFocus::Dato;
    }
    fields.deltaker = chosen.text;
    fields.faar = chosen.birthYear;
    faarExit(fields, prompter);
    return EntryFocus::Resultat;
}

// Refusals come in a fixed order: no group, an event not in the group, an empty result, then the
// result format, the birth year and the date. The first one met shows its message and sets the
// focus.
NoteOutcome ResultEntry::note(EntryFields &fields, EntryPrompter &prompter)
{
    NoteOutcome outcome;
    const auto refuse = [&](const EntryRefusal &refusal) {
        prompter.inform(refusal.message);
        outcome.status = NoteStatus::Refused;
        outcome.focus = refusal.focus;
        return outcome;
    };

    if (m_activeGroup == 0)
        return refuse({entrymessages::message(EntryMessageId::NoGroup), EntryFocus::Oevnr});

    bool eventFound = false;
    // Every row of the group's event list is checked and the last matching name sets the event
    // number; an empty event text never matches.
    for (const EventListRow &row : groupEventList(m_activeGroup, m_context.gender)) {
        if (!fields.ovtekst.isEmpty() && row.name == fields.ovtekst) {
            fields.oevnr = row.number;
            eventFound = true;
        }
    }
    if (!eventFound)
        return refuse({entrymessages::message(EntryMessageId::NoteWrongEvent), EntryFocus::Oevnr});
    if (fields.resultat.isEmpty())
        return refuse({entrymessages::message(EntryMessageId::NoResult), EntryFocus::Resultat});
    for (const auto &check : {checkResultFormat(fields.resultat), checkNoteBirthYear(fields.faar),
                              checkDate(fields.dato)}) {
        if (check)
            return refuse(*check);
    }

    // A result already warned about keeps the points it was shown with, but
    // only while the event, birth year and result are those that were scored
    // then: a corrected result is scored again (and warned again only when
    // its own points are high too).
    EntryFocus focus = EntryFocus::Unchanged;
    // For example, after a warning for result "12.5", the event and birth year unchanged and
    // "12.5" still typed, no new scoring is done. Change the result to "12.4" and resultatExit
    // scores it again.
    const bool unchangedSinceWarning =
        m_highPointsWarned && m_warnedScore &&
        *m_warnedScore ==
            WarnedScore{fields.ovtekst, fields.faar, cleanNumberText(fields.resultat)};
    if (!unchangedSinceWarning)
        focus = resultatExit(fields, prompter);

    ResultRow &row = m_list.row(m_currentRow);
    // A row that already has points is a result already written, so overwriting it needs
    // confirmation. Declining leaves both the fields and the row as they were.
    if (!row[ResultRow::Points].isEmpty()) {
        const EntryMessage question = entrymessages::confirmChange(
            m_currentRow, row[ResultRow::EventLabel], row[ResultRow::Athlete]);
        if (!prompter.confirm(question)) {
            outcome.status = NoteStatus::Declined;
            outcome.focus = focus;
            return outcome;
        }
    }

    row[ResultRow::EventLabel] = eventLabel(fields.ovtekst, fields.mrk);
    row[ResultRow::Athlete] = fields.deltaker;
    row[ResultRow::BirthYear] = fields.faar;
    row[ResultRow::Result] = fields.resultat;
    row[ResultRow::Points] = textutil::trimSpaces(fields.points);
    row[ResultRow::Place] = fields.sted;
    row[ResultRow::Date] = fields.dato;
    row[ResultRow::EventNumber] = fields.oevnr;
    row[ResultRow::Mark] = fields.mrk;
    outcome.writtenRow = m_currentRow;

    // The totals grow at once, so later athlete and place searches find the entry before it is
    // saved.
    m_totals.places.add(fields.sted);
    m_totals.athletes.add(fields.deltaker, fields.faar, fields.sted);

    fields = clearedEntryFields();
    m_unsavedChanges = true;
    // Sorting can move the row just written, so the current row is set to the first free row
    // afterwards rather than kept.
    m_list.sortByPoints();
    m_currentRow = m_list.firstFreeRow();

    outcome.status = NoteStatus::Noted;
    outcome.focus = EntryFocus::Oevnr;
    return outcome;
}

EntryFocus ResultEntry::chooseRow(int row, EntryFields &fields, EntryPrompter &prompter)
{
    setCurrentRow(row);
    const ResultRow &chosen = m_list.row(m_currentRow);
    fields.oevnr = chosen[ResultRow::EventNumber];
    fields.ovtekst = chosen[ResultRow::EventLabel];
    fields.deltaker = chosen[ResultRow::Athlete];
    fields.faar = chosen[ResultRow::BirthYear];
    fields.resultat = chosen[ResultRow::Result];
    // Two blanks go before the stored points; note() trims them off again when the row is written.
    fields.points = u"  "_qs + chosen[ResultRow::Points];
    fields.sted = chosen[ResultRow::Place];
    fields.dato = chosen[ResultRow::Date];
    fields.mrk = chosen[ResultRow::Mark];
    // Clearing the warning makes note() score the loaded result again rather than keep its shown
    // points.
    m_highPointsWarned = false;
    m_warnedScore.reset();

    // With an event number, the event name and result state are refreshed through the Enter
    // handlers, whose messages may show. Without one, the class label and mark caption are reset.
    if (!fields.oevnr.isEmpty()) {
        deltakerEnter(fields, prompter);
        resultatEnter(fields, prompter);
    } else {
        fields.classLabel = noClassLabel();
        fields.markCaption.clear();
    }
    if (!fields.faar.isEmpty())
        faarExit(fields, prompter);
    return EntryFocus::Oevnr;
}

DeleteOutcome ResultEntry::deleteCurrentRow(EntryFields &fields, EntryPrompter &prompter)
{
    DeleteOutcome outcome;
    const ResultRow &row = m_list.row(m_currentRow);
    // An empty row gives the default outcome with no question asked.
    if (row.isEmpty())
        return outcome;
    const EntryMessage question = entrymessages::confirmDelete(
        m_currentRow, row[ResultRow::EventLabel], row[ResultRow::Athlete]);
    if (!prompter.confirm(question)) {
        outcome.status = DeleteStatus::Declined;
        return outcome;
    }

    // The list is saved as it stands, the row still in it: the file keeps the
    // deleted result until the list is saved again.
    outcome.savedBefore = save(prompter);

    fields = clearedEntryFields();
    // The row is emptied only after the save, so the file still holds it. Sorting closes the gap,
    // and the current row becomes the first free one.
    m_list.row(m_currentRow) = ResultRow{};
    m_list.sortByPoints();
    m_unsavedChanges = true;
    m_currentRow = m_list.firstFreeRow();
    outcome.status = DeleteStatus::Deleted;
    return outcome;
}
