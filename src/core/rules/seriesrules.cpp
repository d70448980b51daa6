/*
 * Implements the series rules declared in seriesrules.h. It reads a division number from free
 * text, gives the counted results per group by division and gender, finds the group an event
 * belongs to, and builds the keys by which events and athletes are compared. Group membership is
 * delegated to groupAcceptsEvent, and eventKey relies on findEvent and eventName from the event
 * catalogue.
 */
#include "rules/seriesrules.h"

#include "scoring/eventcatalogue.h"

#include <array>

namespace seriesrules {

namespace {

// Counted results per group for divisions 1..4.
constexpr std::array<int, 4> kMenCounts = {4, 3, 3, 2};
constexpr std::array<int, 4> kWomenCounts = {3, 2, 2, 2};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

int readDivision(QStringView divisionText)
{
    qsizetype i = 0;
    while (i < divisionText.size() && !isDigit(divisionText[i]))
        ++i;
    // Only a short run can be 1..4; a long one («00000000003») is read to its
    // end without overflowing and is unknown unless its value is 1..4.
    int value = 0;
    bool any = false;
    for (; i < divisionText.size() && isDigit(divisionText[i]); ++i) {
        any = true;
        // Once value passes 4 it is frozen above 4, so the range check below rejects it: «123»
        // becomes 1, then 12, and stays 12.
        if (value <= 4)
            value = value * 10 + (divisionText[i].unicode() - u'0');
    }
    if (!any || value < 1 || value > 4)
        return 0;
    return value;
}

int countedPerGroup(int division, Gender gender)
{
    if (division < 1 || division > 4)
        return kMaxCountedPerGroup;
    // Any gender other than Women takes the men's counts; women in division 2 get kWomenCounts[1]
    // = 2.
    const auto &counts = gender == Gender::Women ? kWomenCounts : kMenCounts;
    return counts[static_cast<size_t>(division - 1)];
}

int ownGroup(int event, Gender gender)
{
    // Only groups 1..4 are searched, in order, so the lowest group whose list holds the event
    // wins; VALGFRIE is never returned.
    for (int group = 1; group < kChoiceGroup; ++group) {
        if (groupAllows(group, gender, event))
            return group;
    }
    return 0;
}

bool groupAllows(int group, Gender gender, int event)
{
    if (group < 1 || group > kGroupCount)
        return false;
    return groupAcceptsEvent(group, gender, event);
}

QString eventKey(QStringView eventLabel)
{
    const int event = findEvent(eventLabel);
    if (event != 0)
        return eventName(event).toString();
    const qsizetype bracket = eventLabel.indexOf(u'(');
    const QStringView name = bracket < 0 ? eventLabel : eventLabel.left(bracket);
    return name.trimmed().toString();
}

QString normalName(QStringView name)
{
    QString turned = name.toString();
    // Only the first comma splits: «Nordmann, Ola» becomes « Ola Nordmann», and its leading blank
    // goes with all other blanks below.
    if (const qsizetype comma = turned.indexOf(u','); comma >= 0)
        turned = turned.sliced(comma + 1) + u' ' + turned.first(comma);
    QString key;
    for (const QChar c : turned) {
        if (!c.isSpace())
            key += c;
    }
    return key.toCaseFolded();
}

Athlete athleteOf(QStringView name, QStringView birthYear)
{
    return Athlete{name.trimmed().toString(), birthYear.toString(), normalName(name)};
}

} // namespace seriesrules
