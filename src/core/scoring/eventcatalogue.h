#pragma once

// The fixed vocabulary of scoring: the 34 events, their kinds, the five entry
// groups with their event lists per gender, the 15 age classes and the
// implement weights and hurdle heights shown beside an event.
//
// Event numbers are 1..34 and index every per-event table; the name is the
// event's only identity in texts, compared exactly (case and blanks count).

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

#include "common/gender.h"

constexpr int kEventCount = 34;
constexpr int kGroupCount = 5;
// Whether `group` names one of the five groups (1 is LØP 1).
constexpr bool isGroupNumber(int group)
{
    return group >= 1 && group <= kGroupCount;
}
constexpr int kAgeClassCount = 15;

enum class EventKind { Time, Jump, Throw };

// Name of event 1..34, an empty view for any other number.
QStringView eventName(int event);

// Decided by number range: 1..22 Time, 23..29 Jump, 30..34 Throw.
EventKind eventKind(int event);
inline bool isTimeEvent(int event)
{
    return event >= 1 && event <= 22;
}
inline bool isJumpEvent(int event)
{
    return event >= 23 && event <= 29;
}
inline bool isThrowEvent(int event)
{
    return event >= 30 && event <= 34;
}

// The part of the text before its first "(" (all of it without one), compared
// exactly with the names 1..34; 0 when none is equal. Not trimmed: «Kule (7.26)»
// compares «Kule » and finds nothing.
int findEvent(QStringView eventText);

// Age class 0..14 from the report year and the birth-year field's text.
// Age = report year - birth year (whole-number reading of the text); 35 and
// over gives (age - 30) div 5, at most 14; an empty text gives class 0.
int ageClassOf(std::int32_t reportYear, QStringView birthYearText);

// " Senior " for class 0; otherwise " KV" (women) or " MV" (any other
// gender) followed by the class's label: « KV50-54 », « MV100- ».
QString classLabel(int ageClass, Gender gender);

// "Hekkehøyde:" for hurdles 5..11, "Vekt:" for throws 30..34, else empty.
QStringView markCaption(int event);

// The weight or height text for event, gender and class;
// empty when there is none or an argument is out of range.
QStringView markText(int event, Gender gender, int ageClass);

// One row of a group's event list: number as decimal text and name; both
// empty for a blank row.
struct EventListRow
{
    QString number;
    QString name;
    bool operator==(const EventListRow &) const = default;
};

// The rows of group 1..5's event list for the gender (any gender but women
// gets the men's lists), first element is row 1. Any other group gives
// the full list of group 5, as the entry window shows before a group is chosen.
QList<EventListRow> groupEventList(int group, Gender gender);

// Whether the event is in the group's list for the gender.
bool groupAcceptsEvent(int group, Gender gender, int event);

// Button caption ("LØP 2 + K.GANG") and list title ("LØP 2") of group 1..5.
QStringView groupButtonCaption(int group);
QStringView groupListTitle(int group);
