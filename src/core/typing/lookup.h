#pragma once

// Completing names and places from a few typed letters: ENTER in the athlete
// field searches the athlete list, ENTER in the place field the place list.
//
// Letters are compared exactly, so "ab" does not find «Ab Cd». Only the first
// 20 entries of a list are looked at. An athlete search text with a blank is
// two parts, both of which the name must contain, in either order: «Gh Ef»
// finds «Ef Gh». One match is filled in at once; several are offered in the
// choice list, with the first already filled in.
//
// Example: athletes «Ab Cd», «Ef Gh», «Ij Ab»; searching "Ab" finds «Ab Cd»
// and «Ij Ab», fills in «Ab Cd» and offers both under "Alternative utøvere".

#include "report/reporttotals.h"
#include "typing/fieldrules.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Entries looked at from the start of each list; later ones are never found.
constexpr int kLookupWindow = 20;

enum class LookupTarget { Athlete, Place };

// One row of the choice list: the name or place, and the athlete's birth year
// (empty for places).
struct LookupMatch
{
    QString text;
    QString birthYear;
    bool operator==(const LookupMatch &) const = default;
};

struct Lookup
{
    LookupTarget target = LookupTarget::Athlete;
    // False when the search text is empty after trimming: nothing happens,
    // the focus stays where it is.
    bool searched = false;
    // In list order; a place is offered once.
    QList<LookupMatch> matches;

    // Several matches are offered in the choice panel.
    bool showsChoices() const { return matches.size() >= 2; }
    // The choice panel's title.
    QString panelTitle() const;
    // Rows of the choice list, its hidden heading row included: the matches
    // and a heading, at least 7. None leaves the row count as it is (an
    // athlete search that found nothing).
    std::optional<int> choiceRowCount() const;
    // The choice-list row r (1..) as it shows: a match, or empty past the matches.
    LookupMatch choiceRow(int r) const;
    // Where the focus goes once the first match is filled in: the birth year
    // or the date when nothing matched, the result or the date after one
    // match, the choice list after several. Unchanged when not searched.
    EntryFocus focus() const;
};

// The athlete search on the text of the athlete field.
Lookup searchAthletes(const AthleteList &athletes, QStringView sok);

// The place search on the text of the place field.
Lookup searchPlaces(const PlaceList &places, QStringView sok);
