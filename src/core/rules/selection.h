#pragma once

// The best legal report from a season's results: which results count, and in
// which group, so that the total is as high as the series' rules allow.
//
// The rules (all from seriesrules): a result stands in its event's own group
// (1..4) or in VALGFRIE (5) when VALGFRIE's list holds the event; a group
// holds at most `perGroup` results; an athlete counts at most one result in
// each event (its name without the mark); a result of 0 points never counts.
// With several teams of one club, an athlete counts for one team only.
//
// Candidates are given in tie order: stored results in (group, row) order,
// then the pool's lines in line order; a candidate is named by its index.
// Within a group the chosen results stand by points, highest first, then in
// that order, so the same input always gives the same selection.
//
// Example: men, 2 a group. Ola has 100 m 900 and 800 m 850, Per 100 m 880
// and 60 m 870. LØP 1 takes the two 100 m; Per's 60 m has no room left there
// and goes to VALGFRIE; Ola's 800 m stands in LØP 2. Total 3500.

#include "rules/seriesrules.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace selection {

struct Candidate
{
    std::int32_t points = 0;
    int event = 0;    // 1..34; any other number never counts
    QString eventKey; // seriesrules::eventKey of the stored label
    seriesrules::Athlete athlete;
};

struct Placement
{
    int candidate = 0; // index into the candidates
    int group = 0;     // 1..5
    bool operator==(const Placement &) const = default;
};

struct TeamSelection
{
    // Groups 1..5 in order; within a group by points, highest first, then in
    // candidate order.
    QList<Placement> placements;
    std::int64_t total = 0;
};

// The best selection for one team from `candidates` (all of them, or only
// the indices in `allowed` when given).
TeamSelection selectTeam(const QList<Candidate> &candidates, Gender gender, int perGroup,
                         const QList<int> *allowed = nullptr);

// The split between several teams of one club (`perGroup` holds each team's
// count, highest priority first): the first team's total as high as it can
// be, then, among all splits of the athletes that reach it, the second's,
// and so on. Each team's selection is then made by selectTeam on the
// athletes the split gives it, so its order is the one-team order.
QList<TeamSelection> selectTeams(const QList<Candidate> &candidates, Gender gender,
                                 const QList<int> &perGroup);

} // namespace selection
