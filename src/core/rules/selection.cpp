#include "rules/selection.h"

#include "scoring/eventcatalogue.h"

#include <glpk.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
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
//
// Several teams. Giving the first team every athlete it can use is not
// enough: with one place a group, Ola (100 m 900) and Per (100 m 900, 60 m
// 900), Per alone reaches the first team's best (1800, LØP 1 and VALGFRIE)
// and leaves Ola's 900 for the second team; taking Ola and Per's 100 m for
// the first team reaches 1800 too but leaves the second team nothing. Which
// athlete goes to which team is a choice among exponentially many, and the
// counting rules make it no flow problem, so it is solved as an integer
// program with GLPK's branch and cut (exact: an integer optimum, gap 0, and
// with integer points the optimum is an integer). Variables, after step 1's
// reduction to the best result per athlete and key:
//   x[r,t,g] = 1 when result r counts for team t in group g (g allowed for r)
//   y[a,t]   = 1 when athlete a counts for team t
// with sum_t y[a,t] <= 1, sum_g x[r,t,g] <= y[a(r),t], and per team and
// group sum_r x[r,t,g] <= k_t. Team s is maximised with the teams before it
// held to their optimum (sum of their points >= their optimum), one solve per
// team. The split found is then handed to selectTeam team by team; for a
// fixed split the teams are independent, so selectTeam reaches each optimum.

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
    explicit Options(Gender gender)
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

// The group lists know two genders: women and men (any other value).
const Options &optionsFor(Gender gender)
{
    static const Options women(Gender::Women);
    static const Options men(Gender::Men);
    return gender == Gender::Women ? women : men;
}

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

TeamSelection selectTeam(const QList<Candidate> &candidates, Gender gender, int perGroup,
                         const QList<int> *allowed)
{
    TeamSelection selection;
    const int k = perGroup;
    if (k <= 0)
        return selection;
    const Options &optionOf = optionsFor(gender);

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

namespace {

// A result after the reduction to the best per athlete and key.
struct Reduced
{
    int candidate = 0;
    int athlete = 0; // index into the athletes
    std::int32_t points = 0;
    QList<int> groups; // the groups that may hold it
};

// Builds and solves the program for teams 0..last; returns the athlete each
// team gets (team index per athlete, -1 for none) and sets `optimum` to the
// last team's best total given the totals in `held` for the teams before it.
QList<int> solveSplit(const QList<Reduced> &results, int athletes, const QList<int> &perGroup,
                      const QList<std::int64_t> &held, int last, std::int64_t &optimum)
{
    const int teams = last + 1;
    glp_prob *program = glp_create_prob();
    glp_set_obj_dir(program, GLP_MAX);

    // Columns: y[a,t] first, then x[r,t,g].
    const int yColumns = athletes * teams;
    const auto yColumn = [&](int a, int t) {
        return 1 + a * teams + t;
    };
    QList<int> xFirst; // per result, its first x column for team 0
    int columns = yColumns;
    for (const Reduced &result : results) {
        xFirst.append(columns + 1);
        columns += int(result.groups.size()) * teams;
    }
    const auto xColumn = [&](int r, int t, int g) {
        return xFirst[r] + t * int(results[r].groups.size()) + g;
    };
    glp_add_cols(program, columns);
    for (int j = 1; j <= columns; ++j)
        glp_set_col_kind(program, j, GLP_BV);
    for (int r = 0; r < results.size(); ++r) {
        for (int g = 0; g < results[r].groups.size(); ++g)
            glp_set_obj_coef(program, xColumn(r, last, g), double(results[r].points));
    }

    // Rows, with their coefficients in one triplet list (1-based, as GLPK wants).
    QList<int> rowIndex{0};
    QList<int> columnIndex{0};
    QList<double> value{0.0};
    int rows = 0;
    const auto addRow = [&](int type, double bound) {
        ++rows;
        glp_add_rows(program, 1);
        if (type == GLP_UP)
            glp_set_row_bnds(program, rows, GLP_UP, 0.0, bound);
        else
            glp_set_row_bnds(program, rows, GLP_LO, bound, 0.0);
        return rows;
    };
    const auto put = [&](int row, int column, double coefficient) {
        rowIndex.append(row);
        columnIndex.append(column);
        value.append(coefficient);
    };

    for (int a = 0; a < athletes; ++a) {
        const int row = addRow(GLP_UP, 1.0);
        for (int t = 0; t < teams; ++t)
            put(row, yColumn(a, t), 1.0);
    }
    for (int r = 0; r < results.size(); ++r) {
        for (int t = 0; t < teams; ++t) {
            const int row = addRow(GLP_UP, 0.0);
            for (int g = 0; g < results[r].groups.size(); ++g)
                put(row, xColumn(r, t, g), 1.0);
            put(row, yColumn(results[r].athlete, t), -1.0);
        }
    }
    for (int t = 0; t < teams; ++t) {
        for (int group = 1; group <= kGroups; ++group) {
            const int row = addRow(GLP_UP, double(perGroup[t]));
            for (int r = 0; r < results.size(); ++r) {
                const int g = int(results[r].groups.indexOf(group));
                if (g >= 0)
                    put(row, xColumn(r, t, g), 1.0);
            }
        }
    }
    for (int t = 0; t < last; ++t) {
        // Integer totals: half a point below the optimum admits exactly it.
        const int row = addRow(GLP_LO, double(held[t]) - 0.5);
        for (int r = 0; r < results.size(); ++r) {
            for (int g = 0; g < results[r].groups.size(); ++g)
                put(row, xColumn(r, t, g), double(results[r].points));
        }
    }
    glp_load_matrix(program, int(rowIndex.size()) - 1, rowIndex.constData(),
                    columnIndex.constData(), value.constData());

    glp_iocp parameters;
    glp_init_iocp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.presolve = GLP_ON;
    parameters.mip_gap = 0.0;
    const int status = glp_intopt(program, &parameters);

    QList<int> teamOf(athletes, -1);
    optimum = 0;
    if (status == 0 && glp_mip_status(program) == GLP_OPT) {
        optimum = std::llround(glp_mip_obj_val(program));
        for (int a = 0; a < athletes; ++a) {
            for (int t = 0; t < teams; ++t) {
                if (glp_mip_col_val(program, yColumn(a, t)) > 0.5)
                    teamOf[a] = t;
            }
        }
    }
    glp_delete_prob(program);
    return teamOf;
}

} // namespace

QList<TeamSelection> selectTeams(const QList<Candidate> &candidates, Gender gender,
                                 const QList<int> &perGroup)
{
    QList<TeamSelection> teams;
    if (perGroup.size() <= 1) {
        if (perGroup.size() == 1)
            teams.append(selectTeam(candidates, gender, perGroup.front()));
        return teams;
    }

    const Options &optionOf = optionsFor(gender);
    QList<Reduced> results;
    QHash<seriesrules::Athlete, int> athleteIndex;
    QList<seriesrules::Athlete> athletes;
    QSet<std::pair<seriesrules::Athlete, QString>> seen;
    for (int i : rankedCandidates(candidates, optionOf, nullptr)) {
        const Candidate &candidate = candidates[i];
        const std::pair<seriesrules::Athlete, QString> key{candidate.athlete, candidate.eventKey};
        if (seen.contains(key))
            continue;
        seen.insert(key);
        if (!athleteIndex.contains(candidate.athlete)) {
            athleteIndex.insert(candidate.athlete, int(athletes.size()));
            athletes.append(candidate.athlete);
        }
        Reduced reduced{i, athleteIndex.value(candidate.athlete), candidate.points, {}};
        const Option option = optionOf(candidate);
        if (option.own != 0)
            reduced.groups.append(option.own);
        if (option.choice)
            reduced.groups.append(kGroups);
        results.append(reduced);
    }

    if (results.isEmpty()) {
        teams.resize(perGroup.size());
        return teams;
    }

    QList<std::int64_t> held;
    QList<int> teamOf(athletes.size(), -1);
    for (int last = 0; last < perGroup.size(); ++last) {
        std::int64_t optimum = 0;
        teamOf = solveSplit(results, int(athletes.size()), perGroup, held, last, optimum);
        held.append(optimum);
    }

    for (int t = 0; t < perGroup.size(); ++t) {
        QList<int> allowed;
        for (int i = 0; i < candidates.size(); ++i) {
            const int a = athleteIndex.value(candidates[i].athlete, -1);
            if (a >= 0 && teamOf[a] == t)
                allowed.append(i);
        }
        teams.append(selectTeam(candidates, gender, perGroup[t], &allowed));
    }
    return teams;
}

} // namespace selection
