#pragma once

// The rules behind the entry fields of the result entry window, stated on the
// fields' texts so that the window only reads its fields, calls one of these
// and writes back what it is given.
//
// The fields are walked in the order event number, athlete, birth year, result,
// place, date and "Noter resultat". Each check runs on its own focus event:
//   entering the athlete field   -> checkEvent       (M1, M2)
//   leaving the birth-year field -> leaveBirthYear   (M4, M5)
//   entering the result field    -> enterResult      (M3)
//   leaving the result field     -> leaveResult      (M6, M7)
//   leaving the date field       -> leaveDate
// and a note runs checkResultFormat (M8), checkNoteBirthYear (M9) and
// checkDate (M10) in that order.
//
// Example: a men's report of 2023, group KAST. Event "30" gives "Kule"; birth
// year "1950" gives « MV70-74 », the caption "Vekt:" and the mark "(4)";
// result "1234" becomes «12.34» and scores.

#include "scoring/points.h"
#include "typing/entrymessages.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The texts of the entry panel, one for each of its fields. A default
// EntryFields is a cleared entry: every field empty, the class label " KLASSE "
// and the mark caption empty.
struct EntryFields
{
    QString eventNumber;
    QString eventName;
    QString mark; // implement weight or hurdle height, in parentheses
    QString athlete;
    QString birthYear;
    QString result;
    QString place;
    QString date;   // «dd.mm»
    QString points; // points as shown: two blanks and the number, or « >2000»
    QString classLabel = u" KLASSE "_qs; // Label33
    QString markCaption;                 // Label8: "Vekt:", "Hekkehøyde:" or empty

    bool operator==(const EntryFields &) const = default;
};

// Where the focus goes after a rule has run: it stays, or goes to one of the
// entry's fields, or to the list of alternatives a search offers. The window
// knows which of its controls each is.
enum class EntryFocus {
    Unchanged,
    EventNumber,
    Athlete,
    BirthYear,
    Result,
    Place,
    Date,
    Alternatives,
};

// The class label shown while no class is known, and after clearing the entry.
QString noClassLabel();

// The entry after clearing: EntryFields{}.
EntryFields clearedEntryFields();

// A message to show and where the focus goes afterwards.
struct EntryRefusal
{
    EntryMessage message;
    EntryFocus focus = EntryFocus::Unchanged;
    bool operator==(const EntryRefusal &) const = default;
};

// Entering the athlete field: the event number read as a whole number (after
// trimming) is checked against the event list of the group (0 = no group, the
// full list) for the gender.
struct EventCheck
{
    // The event number as the window keeps it: the low eight bits of the number read.
    std::uint8_t currentEventNumber = 0;
    // The plain event name for the event-name field; none leaves the field as it is.
    std::optional<QString> eventName;
    // M1 (event not in the list) or M2 (no number), focus to the event number.
    std::optional<EntryRefusal> refusal;
};
EventCheck checkEvent(QStringView eventNumber, int activeGroup, Gender gender);

// The one birth-year rule: after trimming, an empty text passes; otherwise it
// fails when it reads as the whole number 0 or has fewer than 4 characters.
bool birthYearAcceptable(QStringView birthYear);

// Leaving the birth-year field. Runs the table test (a points computation on
// "1"). `tableExists` is the entry's outcome of the last test that reached
// the age factor: a test that reaches it sets it, one that stops before it
// leaves it standing, and the refusal follows it.
struct BirthYearExit
{
    bool birthYearValid = false;
    // Only when the birth year is valid: the new class and its label.
    std::optional<int> ageClass;
    std::optional<QString> classLabel;
    // New mark caption and mark; none leaves the control as it is.
    std::optional<QString> markCaption;
    std::optional<QString> mark;
    // M4 (focus back to the birth year) or M5 (focus to the event number).
    std::optional<EntryRefusal> refusal;
};
BirthYearExit leaveBirthYear(const ScoringBasis &basis, bool &tableExists, QStringView eventName,
                             QStringView birthYear, std::uint8_t currentEventNumber);

// Entering the result field without an event name: M3, focus to the event number.
std::optional<EntryRefusal> enterResult(QStringView eventName);

// Leaving the result field: the result is cleaned and, when it starts with a
// digit, scored. Points of exactly 2000 (the cap) show as « >2000». M6 names
// the class label the window shows at that moment.
struct ResultExit
{
    QString result; // what the result field shows from now on
    QString points; // what the points field shows: empty, "  827" or " >2000"
    std::int32_t pointsValue = 0;
    bool scored = false;
    // Set when M7 was shown; the window keeps it until the list is emptied or
    // a row is chosen.
    bool highPointsWarned = false;
    // M6 (focus to the event number) or M7 (focus goes on).
    std::optional<EntryRefusal> refusal;
};
// `tableExists` as for leaveBirthYear.
ResultExit leaveResult(const ScoringBasis &basis, bool &tableExists, QStringView eventName,
                       QStringView result, QStringView birthYear, QStringView classLabelShown);

// Leaving the date field: «0806» becomes «08.06».
QString leaveDate(QStringView date);

// The note-time checks. Each gives its message and the field to correct, or
// nothing when the text passes.
// Every character must be ".", "/", a digit or ":" (M8, focus to the result).
std::optional<EntryRefusal> checkResultFormat(QStringView result);
// The birth-year rule with M9, focus to the birth year.
std::optional<EntryRefusal> checkNoteBirthYear(QStringView birthYear);
// At least five characters, the first two a day 1..31 and the last two a month
// 1..12, each read as a whole number (M10, focus to the date).
std::optional<EntryRefusal> checkDate(QStringView date);
