/*
 * Gives each result-entry message the top-left screen corner its box is shown at, or no place for
 * the messages whose box is centred; ids without a case of their own fall through to no place.
 */
#include "entry/messageplaces.h"

#include <QPoint>

ui::BoxPlace entryMessagePlace(EntryMessageId id)
{
    using Id = EntryMessageId;
    switch (id) {
    case Id::M2NoEventNumber:
        return QPoint(450, 190);
    case Id::M4BirthYear:
        return QPoint(450, 258);
    case Id::M5NoTableOnYear:
    // Both messages concern the event field and share one place.
    case Id::NoteWrongEvent:
        return QPoint(450, 200);
    case Id::M7HighPoints:
        return QPoint(450, 282);
    case Id::M8ResultFormat:
        return QPoint(450, 285);
    case Id::M9NoteBirthYear:
        return QPoint(450, 230);
    case Id::M10Date:
        return QPoint(450, 350);
    case Id::NoResult:
        return QPoint(450, 300);
    case Id::ConfirmChange:
        return QPoint(450, 360);
    case Id::ConfirmDelete:
        // The only message here placed further left than x 440.
        return QPoint(300, 260);
    case Id::HelpAthleteSearch:
        return QPoint(440, 220);
    case Id::HelpPlaceSearch:
        return QPoint(440, 316);
    case Id::HelpResultFormat:
        return QPoint(440, 284);
    case Id::M1WrongEvent:
    case Id::M3NoEventName:
    case Id::M6NoTableOnResult:
    case Id::NoGroup:
    case Id::UnsavedNotes:
    case Id::FileProblem:
    case Id::FileChanged:
    case Id::SharedFolder:
        break;
    }
    // Every id in the last case group, and any id the switch does not name, ends up here and gets
    // no place.
    return std::nullopt;
}
