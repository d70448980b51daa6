// The entry fields, the result list and the lookup of the result entry
// window: each handler reads the fields, runs one operation of the entry and
// writes back what it gives, then moves the focus where it says.

#include "entry/boxprompter.h"
#include "entry/entrywindow.h"
#include "platform/controls.h"
#include "platform/stringgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Only the key code is compared, so an arrow pressed with a modifier held counts as well.
bool isDown(const ui::KeyDown &key)
{
    return key.key == Qt::Key_Down;
}

bool isUp(const ui::KeyDown &key)
{
    return key.key == Qt::Key_Up;
}

// Moves the focus for a key and keeps the key from the field.
void pass(ui::KeyDown &key, QWidget *to)
{
    // The key is swallowed before the focus moves, so the field it was pressed in does not handle
    // it as well.
    key.swallow();
    to->setFocus();
}

} // namespace

void Tskrivresform::oevnrKeyDown(ui::KeyDown &key)
{
    // ENTER and the down arrow lead from the event number to the athlete field; the up arrow is
    // left to the field.
    if (key.isEnter() || isDown(key))
        pass(key, deltaker);
}

// Entering the event text sends the focus straight on to the event number, so the text is not a
// stop for typing.
void Tskrivresform::ovtekstEnter()
{
    oevnr->setFocus();
}

void Tskrivresform::pointsEnter()
{
    oevnr->setFocus();
}

// Keys in the mark field get no handling here and reach the field as typed.
void Tskrivresform::mrkKeyDown(ui::KeyDown &) {}

void Tskrivresform::oevlisteMouseDown(Qt::MouseButton, QPoint position)
{
    const int row = oevliste->cellAt(position).y();
    // Rows below 1 take no event, so a click there changes nothing.
    if (row < 1)
        return;
    // Column 0 gives the event number and column 1 its text; the mark is emptied and the focus
    // goes on to the athlete field.
    oevnr->setText(oevliste->cell(0, row));
    ovtekst->setText(oevliste->cell(1, row));
    mrk->clear();
    deltaker->setFocus();
}

void Tskrivresform::deltakerEnter()
{
    // The fields are read whole, the entry may change any of them and ask through the prompter's
    // boxes, and all are written back before the focus moves where the entry says.
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const EntryFocus focus = entry_.deltakerEnter(fields, prompter);
    writeFields(fields);
    moveFocus(focus);
}

void Tskrivresform::deltakerExit()
{
    EntryFields fields = readFields();
    // Leaving the athlete field asks nothing, so no prompter is made and the focus stays where the
    // user put it.
    entry_.deltakerExit(fields);
    writeFields(fields);
}

void Tskrivresform::deltakerKeyDown(ui::KeyDown &key)
{
    // Down goes to the value field, ENTER runs the athlete search as its button does, and up
    // returns to the event number.
    if (isDown(key)) {
        pass(key, faar);
    } else if (key.isEnter()) {
        key.swallow();
        SpeedButton5Click();
    } else if (isUp(key)) {
        pass(key, oevnr);
    }
}

void Tskrivresform::faarExit()
{
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const EntryFocus focus = entry_.faarExit(fields, prompter);
    writeFields(fields);
    moveFocus(focus);
}

void Tskrivresform::faarKeyDown(ui::KeyDown &key)
{
    if (key.isEnter() || isDown(key))
        pass(key, resultat);
    else if (isUp(key))
        pass(key, deltaker);
}

void Tskrivresform::resultatEnter()
{
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const EntryFocus focus = entry_.resultatEnter(fields, prompter);
    writeFields(fields);
    moveFocus(focus);
}

void Tskrivresform::resultatExit()
{
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const EntryFocus focus = entry_.resultatExit(fields, prompter);
    writeFields(fields);
    moveFocus(focus);
}

void Tskrivresform::resultatKeyDown(ui::KeyDown &key)
{
    // ENTER and down go on to the place; up goes back to the value field.
    if (key.isEnter() || isDown(key))
        pass(key, sted);
    else if (isUp(key))
        pass(key, faar);
}

void Tskrivresform::stedKeyDown(ui::KeyDown &key)
{
    // ENTER here runs the place search instead of moving on; down goes to the date.
    if (isDown(key)) {
        pass(key, dato);
    } else if (key.isEnter()) {
        key.swallow();
        SpeedButton16Click();
    } else if (isUp(key)) {
        pass(key, resultat);
    }
}

void Tskrivresform::datoEnter()
{
    // A choice list left open for the athlete or the place is closed when the date is entered.
    hidePanel(Panel10);
}

void Tskrivresform::datoExit()
{
    EntryFields fields = readFields();
    entry_.datoExit(fields);
    writeFields(fields);
}

void Tskrivresform::datoKeyDown(ui::KeyDown &key)
{
    // Without an event number the date hands over to nothing.
    if (oevnr->text().isEmpty())
        return;
    // The right arrow also hands over here; the note button is enabled first because a disabled
    // button cannot take the focus.
    if (key.isEnter() || isDown(key) || key.key == Qt::Key_Right) {
        key.swallow();
        Lagre->setEnabled(true);
        Lagre->setFocus();
    } else if (isUp(key)) {
        pass(key, sted);
    }
}

void Tskrivresform::LagreKeyDown(ui::KeyDown &key)
{
    // Down wraps round to the event number, closing the cycle of fields.
    if (isDown(key))
        pass(key, oevnr);
    else if (isUp(key))
        pass(key, dato);
}

void Tskrivresform::LagreClick()
{
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const NoteOutcome outcome = entry_.note(fields, prompter);
    writeFields(fields);
    // The focus leaves the note button before it is disabled, so that it
    // does not wander to whatever control comes next.
    moveFocus(outcome.focus);
    // Only a noted result redraws the list; on any other status the note button is left as it was.
    if (outcome.status == NoteStatus::Noted) {
        disableNoteButton();
        showResultList();
        selectCurrentRow();
        syncSaveButton();
    }
}

void Tskrivresform::LagreknappClick()
{
    BoxPrompter prompter;
    // The save's result is not checked: showTakenIn runs after every save.
    entry_.save(prompter);
    showTakenIn();
    syncSaveButton();
}

void Tskrivresform::SpeedButton4Click()
{
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const DeleteOutcome outcome = entry_.deleteCurrentRow(fields, prompter);
    // When the row was not deleted, the fields are not written back, but the list is still redrawn
    // through showTakenIn.
    if (outcome.status != DeleteStatus::Deleted) {
        showTakenIn();
        return;
    }
    writeFields(fields);
    showResultList();
    selectCurrentRow();
    syncSaveButton();
}

void Tskrivresform::resultatlisteMouseDown(Qt::MouseButton, QPoint)
{
    // The note button goes off before the row is chosen; datoKeyDown turns it on again.
    disableNoteButton();
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const EntryFocus focus = entry_.chooseRow(resultatliste->row(), fields, prompter);
    writeFields(fields);
    selectCurrentRow();
    moveFocus(focus);
}

void Tskrivresform::resultatlisteKeyDown(ui::KeyDown &key)
{
    // Only a plain ENTER on a row from 1 counts; the click handler ignores its arguments and reads
    // the grid's current row, so an empty position is enough.
    if (!key.isEnter() || key.modifiers != Qt::NoModifier || resultatliste->row() < 1)
        return;
    key.swallow();
    resultatlisteMouseDown(Qt::LeftButton, {});
}

void Tskrivresform::SpeedButton5Click()
{
    EntryFields fields = readFields();
    BoxPrompter prompter;
    // The lookup is kept so that a later choice from the list refers to the same matches.
    lookup_ = entry_.searchAthlete(fields, prompter);
    writeFields(fields);
    showLookup(lookup_);
    moveFocus(lookup_.focus());
}

void Tskrivresform::SpeedButton16Click()
{
    EntryFields fields = readFields();
    // The place search takes no prompter, so it asks nothing.
    lookup_ = entry_.searchPlace(fields);
    writeFields(fields);
    showLookup(lookup_);
    moveFocus(lookup_.focus());
}

void Tskrivresform::showLookup(const Lookup &lookup)
{
    // The panel is hidden first, so a lookup that shows no choices leaves it closed.
    hidePanel(Panel10);
    // Without a row count the grid keeps its old number of rows, and the loop below refills them
    // from the lookup all the same.
    if (const std::optional<int> rows = lookup.choiceRowCount())
        sokeliste->setRows(*rows);
    for (int row = 1; row < sokeliste->rows(); ++row) {
        const LookupMatch match = lookup.choiceRow(row);
        sokeliste->setCell(1, row, match.text);
        sokeliste->setCell(2, row, match.birthYear);
    }
    if (!lookup.showsChoices())
        return;
    // Beside the field searched.
    Panel10->move(Panel10->x(), lookup.target == LookupTarget::Athlete ? 136 : 198);
    ui::setLabelText(Label29, lookup.panelTitle());
    Panel10->show();
    Panel10->raise();
    // Column 0 is hidden; the selection moves with the keys only from a shown cell.
    sokeliste->setCurrentCell(0, 1);
    sokeliste->setTopRow(1);
}

void Tskrivresform::sokelisteDblClick()
{
    const int row = sokeliste->row();
    if (row < 1)
        return;
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const EntryFocus focus = entry_.takeAlternative(lookup_, row, fields, prompter);
    writeFields(fields);
    moveFocus(focus);
    // The panel is hidden after the focus has moved, so hidePanel finds the focus outside it and
    // leaves it where the entry put it.
    hidePanel(Panel10);
}

void Tskrivresform::sokelisteKeyDown(ui::KeyDown &key)
{
    if (!key.isEnter())
        return;
    key.swallow();
    // ENTER chooses the current row as a double-click does; other keys reach the grid.
    sokelisteDblClick();
}

void Tskrivresform::SpeedButton21Click()
{
    // Closing the list takes nothing into the fields and leaves the kept lookup as it is.
    hidePanel(Panel10);
}
