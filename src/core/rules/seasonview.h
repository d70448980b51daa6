#pragma once

// What the season window shows of a SeasonPlan, as texts: one line per
// result (the stored ones first, then every line of the pool, refused ones
// with their own texts and every reason, rows above 1500 points with the
// warning and whether they are included), which team and group the selection gives it, and per
// team the new total against the current one; and the question asked
// before the group files are replaced. The window only puts these in its
// controls.

#include "rules/seasonplan.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace seasonview {

struct Line
{
    QString source; // the pool's line number, or «g/r» (report «N:g/r» with several)
    QString event;
    QString athlete;
    QString birthYear;
    QString result;
    QString points;
    QString place;
    QString date;
    QString team;     // the report number it counts for; empty when not chosen
    QString group;    // the group's title («LØP 1») when chosen
    QString note;     // why a row was refused (every reason), or the high-points warning
    int poolLine = 0; // the pool's line; 0 for a stored result
    bool refused = false;
    bool chosen = false;
    // Scored above 1500 points: takes part only when included.
    bool highPoints = false;
    bool included = false;
};

QList<Line> lines(const seasonplan::SeasonPlan &plan);

// «Rapport 1: ny sum 3157 (nå 780)», one per team.
QStringList totals(const seasonplan::SeasonPlan &plan);

// The rows the selection took as one athlete though their names are written
// differently («Nordmann, Ola» and «Ola Nordmann», one birth year; see
// seriesrules::normalName), one sentence per athlete: «Linje 3 «Nordmann,
// Ola» og rad 1/2 «Ola Nordmann» (1960) er tatt som én utøver.» Each spelling
// is named by the first row that has it: the pool's line, or the stored row
// as in Line.
QStringList sameAthletes(const seasonplan::SeasonPlan &plan);

// The confirmation before writing: the files of each report that are
// replaced, the backups, and the question.
QStringList confirmation(const seasonplan::SeasonPlan &plan);

} // namespace seasonview
