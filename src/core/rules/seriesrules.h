#pragma once

// Which noted results count in a report, as the series' statutes (built into
// the program as its statutes text) state it:
//
//   - an athlete counts with one result in each event («En utøver kan bare
//     telle med ett resultat i hver øvelse»), and for one team of the club in
//     a season;
//   - a result is noted in one group only: its event's own group (LØP 1,
//     LØP 2, HOPP or KAST) or VALGFRIE («Et resultat kan bare føres i én
//     gruppe»);
//   - only the best results of each group count, as many as the division and
//     gender allow.
//
// Data and pure functions only. The check of a report and the choice of the
// best report from a season's results are both built on these, so the two can
// never disagree about a rule.
//
// Example: a men's report «2. divisjon  Menn» counts 3 results a group;
// «Kule(4)» and «Kule(7.26)» are both the event «Kule», so one athlete can
// count with only one of them; a 100 m goes to LØP 1 or to VALGFRIE.

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>

#include "common/gender.h"

namespace seriesrules {

// VALGFRIE: any event of the gender's full list may go there instead of its
// own group.
constexpr int kChoiceGroup = 5;

// The most results a group can count in any report (men, 1. divisjon).
constexpr int kMaxCountedPerGroup = 4;

// The division of a report, 1..4, read from its division text: the first run
// of decimal digits anywhere in it («2. divisjon  Menn» → 2, «Veteran 3
// Kvinner» → 3). 0 when it holds no digits or names another number («10.
// div», «0»): the division is then unknown.
int readDivision(QStringView divisionText);

// How many results count in each group. Men (any gender but women):
// divisions 1, 2, 3, 4 count 4, 3, 3, 2; women: 3, 2, 2, 2. An unknown
// division (0 or anything outside 1..4) counts kMaxCountedPerGroup, so that
// nothing is struck for a division the program cannot read.
int countedPerGroup(int division, Gender gender);

// The group 1..4 whose event list holds `event` for the gender; 0 when none
// does (an unknown number, or women's «3000m H»; women's «110m HK» stands in
// LØP 1's list, though not in VALGFRIE's).
int ownGroup(int event, Gender gender);

// Whether a result of `event` may stand in `group` (1..5) for the gender:
// the group's event list for that gender holds it.
bool groupAllows(int group, Gender gender, int event);

// The event a stored event label names, without its implement mark, so that
// «Kule(4)» and «Kule(7.26)» are one event: the event's name when the label
// names one of the 34 events, else the label's text before its first "(",
// trimmed (a foreign or damaged label still identifies itself).
QString eventKey(QStringView eventLabel);

// A name in the form the rules compare: written surname first with a comma
// («Nordmann, Ola») it is turned («Ola Nordmann»); then letter case and
// blanks are ignored. «Nordmann,  Ola» and «ola nordmann» give the same.
QString normalName(QStringView name);

// An athlete as the rules know one: the name (trimmed of blanks, as written)
// compared in its normal form, and the birth year exactly as stored. One
// athlete written «Nordmann, Ola» in one row and «Ola Nordmann» in another,
// with one birth year, is one athlete; two rows with one name and different
// birth years are two athletes for the rules (and probably one typing error).
struct Athlete
{
    QString name;
    QString birthYear;
    QString key; // normalName(name)

    bool operator==(const Athlete &other) const
    {
        return key == other.key && birthYear == other.birthYear;
    }
};

Athlete athleteOf(QStringView name, QStringView birthYear);

inline size_t qHash(const Athlete &athlete, size_t seed = 0)
{
    return ::qHashMulti(seed, athlete.key, athlete.birthYear);
}

} // namespace seriesrules
