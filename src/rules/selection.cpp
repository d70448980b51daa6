#include "rules/selection.h"

#include "scoring/eventcatalogue.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <numeric>

// Why one pass in points order is exact for one team.
//
// 1. Results of one athlete in one event key have the same options: the key
//    is the event's name, so they share the event number, hence the same own
//    group and the same VALGFRIE permission. At most one of them counts, and
//    in any legal selection that holds one of them, putting the best of them
//    in its place (same group) keeps it legal and does not lower the total.
//    So only the best of each (athlete, key) needs to be considered (ties by
//    candidate order), and after that the key rule holds for every set.
//
// 2. What remains is: each result r has a set of allowed groups A(r), a
//    subset of {own(r), 5}; group g has k places. A set S can be placed iff
//    the bipartite graph "result -> place of an allowed group" has a matching
//    covering S. Sets coverable by a matching in a bipartite graph form a
//    transversal matroid (Edmonds and Fulkerson), so the family of placeable
//    sets is a matroid. For a matroid, taking elements in order of weight,
//    highest first, and keeping each one that leaves the set independent,
//    gives an independent set of maximum total weight (Rado, Edmonds). Results
//    of 0 points add nothing and are left out; the tie order among equal
//    points changes which set is taken, never its total.
//
// 3. The independence test. Per group g let a_g count the results that may
//    stand only in g, b_g those that may stand in g or 5, and c those that may
//    stand only in 5. Filling each group with its own results first and
//    sending the rest of the flexible ones to 5 is a matching whenever one
//    exists (any matching can be changed into it without losing a result), so
//    S is placeable iff a_g <= k for every g and
//        c + sum over g of max(0, a_g + b_g - k) <= k.
//    For men every event is flexible (a_g = 0, c = 0), which is the formula
//    sum max(0, n_g - k) <= k.
//
// The placement of a chosen set follows the same filling: a group takes the
// results that can stand only there, then its flexible results in tie order
// while it has room; the others go to VALGFRIE.

namespace selection {

namespace {

constexpr int kGroups = seriesrules::kChoiceGroup;

struct Option
{
    int own = 0;         // 1..4, or 0 when only VALGFRIE takes it
    bool choice = false; // VALGFRIE takes it
};

// The options of every event for one gender, looked up once: the group
// lists are built anew on every question to seriesrules.
class Options
{
public:
    explicit Options(std::uint8_t gender)
    {
        for (int event = 1; event <= kEventCount; ++event) {
            m_options[size_t(event)] = Option{seriesrules::ownGroup(event, gender),
                                              seriesrules::groupAllows(kGroups, gender, event)};
        }
    }
    Option operator()(const Candidate &candidate) const
    {
        if (candidate.event < 1 || candidate.event > kEventCount)
            return {};
        return m_options[size_t(candidate.event)];
    }

private:
    std::array<Option, kEventCount + 1> m_options{};
};

// The placeable candidates, best first: points descending, then index.
QList<int> rankedCandidates(const QList<Candidate> &candidates, const Options &optionOf,
                            const QList<int> *allowed)
{
    QList<int> ranked;
    if (allowed) {
        ranked = *allowed;
    } else {
        ranked.resize(candidates.size());
        std::iota(ranked.begin(), ranked.end(), 0);
    }
    ranked.removeIf([&](int i) {
        const Option option = optionOf(candidates[i]);
        return candidates[i].points <= 0 || (option.own == 0 && !option.choice);
    });
    std::sort(ranked.begin(), ranked.end(), [&](int x, int y) {
        if (candidates[x].points != candidates[y].points)
            return candidates[x].points > candidates[y].points;
        return x < y;
    });
    return ranked;
}

} // namespace

TeamSelection selectTeam(const QList<Candidate> &candidates, std::uint8_t gender, int perGroup,
                         const QList<int> *allowed)
{
    TeamSelection selection;
    const int k = perGroup;
    if (k <= 0)
        return selection;
    const Options optionOf(gender);

    std::array<int, kGroups> onlyOwn{};  // a_g, index g - 1 (index 4 unused)
    std::array<int, kGroups> flexible{}; // b_g
    int onlyChoice = 0;                  // c
    const auto fits = [&] {
        int overflow = onlyChoice;
        for (int g = 0; g < kGroups - 1; ++g) {
            if (onlyOwn[size_t(g)] > k)
                return false;
            overflow += std::max(0, onlyOwn[size_t(g)] + flexible[size_t(g)] - k);
        }
        return overflow <= k;
    };

    QSet<std::pair<seriesrules::Athlete, QString>> seen;
    QList<int> taken;
    for (int i : rankedCandidates(candidates, optionOf, allowed)) {
        const Candidate &candidate = candidates[i];
        // Only the best of an athlete's results in one event can matter.
        const std::pair<seriesrules::Athlete, QString> key{candidate.athlete, candidate.eventKey};
        if (seen.contains(key))
            continue;
        seen.insert(key);

        const Option option = optionOf(candidate);
        int *counter = option.own == 0 ? &onlyChoice
                       : option.choice ? &flexible[size_t(option.own - 1)]
                                       : &onlyOwn[size_t(option.own - 1)];
        ++*counter;
        if (fits()) {
            taken.append(i);
            selection.total += candidate.points;
        } else {
            --*counter;
        }
    }

    const auto byRank = [&](int x, int y) {
        if (candidates[x].points != candidates[y].points)
            return candidates[x].points > candidates[y].points;
        return x < y;
    };
    std::array<QList<int>, kGroups> groups;
    std::array<int, kGroups> room;
    room.fill(k);
    for (int i : taken) {
        const Option option = optionOf(candidates[i]);
        if (option.own != 0 && !option.choice) {
            groups[size_t(option.own - 1)].append(i);
            --room[size_t(option.own - 1)];
        }
    }
    for (int i : taken) {
        const Option option = optionOf(candidates[i]);
        if (option.own == 0) {
            groups[kGroups - 1].append(i);
        } else if (option.choice) {
            const size_t g = size_t(option.own - 1);
            if (room[g] > 0) {
                groups[g].append(i);
                --room[g];
            } else {
                groups[kGroups - 1].append(i);
            }
        }
    }
    for (int g = 0; g < kGroups; ++g) {
        std::sort(groups[size_t(g)].begin(), groups[size_t(g)].end(), byRank);
        for (int i : groups[size_t(g)])
            selection.placements.append(Placement{i, g + 1});
    }
    return selection;
}

} // namespace selection
