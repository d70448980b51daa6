/*
 * Searches the first kLookupWindow entries of the athlete or place list for a trimmed text and
 * collects the hits in a Lookup. The Lookup's methods then tell the window the panel title, the
 * number of choice rows, what each row holds and where the focus goes. The search functions fill
 * target, searched and matches; the methods only read them.
 */
#include "typing/lookup.h"

#include "common/textutil.h"

#include <algorithm>

namespace {

// The second part of a two-part athlete search is cut to this length.
constexpr qsizetype kSecondPartMax = 20;
// The choice list always has at least this many rows, its heading included.
constexpr int kMinChoiceRows = 7;

qsizetype windowOf(qsizetype size)
{
    // A list shorter than the window is read to its end; a longer one only up to its twentieth
    // entry.
    return std::min<qsizetype>(size, kLookupWindow);
}

} // namespace

QString Lookup::panelTitle() const
{
    return target == LookupTarget::Athlete ? u"Alternative utøvere"_qs
                                           : u"Alternative stedsnavn"_qs;
}

std::optional<int> Lookup::choiceRowCount() const
{
    // A place search with no match still sets the row count, to 7.
    if (!searched || (target == LookupTarget::Athlete && matches.isEmpty()))
        return std::nullopt;
    // One row is added for the heading, so three matches give 4 rows, which is raised to 7.
    const int rows = static_cast<int>(matches.size()) + 1;
    return std::max(rows, kMinChoiceRows);
}

LookupMatch Lookup::choiceRow(int r) const
{
    // Row 0 is the heading, and rows past the matches read as an empty match.
    if (r < 1 || r > matches.size())
        return {};
    return matches.at(r - 1);
}

EntryFocus Lookup::focus() const
{
    if (!searched)
        return EntryFocus::Unchanged;
    // Two or more matches go to the choice list before the target is looked at, so a place search
    // with several hits goes there too.
    if (matches.size() >= 2)
        return EntryFocus::Alternatives;
    if (target == LookupTarget::Place)
        return EntryFocus::Date;
    return matches.isEmpty() ? EntryFocus::BirthYear : EntryFocus::Result;
}

Lookup searchAthletes(const AthleteList &athletes, QStringView sok)
{
    Lookup lookup;
    lookup.target = LookupTarget::Athlete;
    const QString t = textutil::trimSpaces(sok);
    if (t.isEmpty())
        return lookup;
    lookup.searched = true;

    QStringView first = t;
    QStringView second = t;
    // With a blank, the parts are the text before the first blank and up to 20 characters after
    // it, so «Ab Cd Ef» gives «Ab» and «Cd Ef». Without a blank, both parts are the whole text.
    if (const qsizetype blank = t.indexOf(u' '); blank >= 0) {
        first = QStringView(t).first(blank);
        second = QStringView(t).sliced(blank + 1).left(kSecondPartMax);
    }
    const QList<AthleteEntry> &entries = athletes.entries();
    for (qsizetype i = 0; i < windowOf(entries.size()); ++i) {
        const AthleteEntry &entry = entries.at(i);
        if (entry.name.contains(first) && entry.name.contains(second))
            lookup.matches.append(LookupMatch{entry.name, entry.birthYear});
    }
    return lookup;
}

Lookup searchPlaces(const PlaceList &places, QStringView sok)
{
    Lookup lookup;
    lookup.target = LookupTarget::Place;
    const QString t = textutil::trimSpaces(sok);
    if (t.isEmpty())
        return lookup;
    lookup.searched = true;

    const QStringList &entries = places.entries();
    for (qsizetype i = 0; i < windowOf(entries.size()); ++i) {
        const QString &place = entries.at(i);
        if (!place.contains(t))
            continue;
        // A place appearing twice in the list is offered once; athlete matches are not checked for
        // duplicates.
        const bool offered =
            std::any_of(lookup.matches.cbegin(), lookup.matches.cend(),
                        [&place](const LookupMatch &m) { return m.text == place; });
        if (!offered)
            lookup.matches.append(LookupMatch{place, QString()});
    }
    return lookup;
}
