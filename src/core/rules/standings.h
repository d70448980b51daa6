#pragma once

// The series committee's side: every team's received report scored again,
// checked by the statutes, compared across teams, and placed in the season's
// tables with promotion, relegation and prizes.
//
// Per report:
//   - every result is scored again for the report's year and gender as the
//     entry window scores a typed result; the tables use these points, and
//     written points that differ are a finding «points-differ»;
//   - the statutes check (reportcheck.h) runs on the recomputed points and
//     gives the counted total; the listed total sums the written points. A
//     result over the cap counts 0, as in the check, and is a finding;
//   - a line of the report's file that could not be read is a finding
//     «unread-line», so that a team whose result was lost never shows none.
// Across the reports of one gender:
//   - an athlete (name trimmed, birth year) counted for two or more teams is
//     a finding «two-teams» on each of those counted results.
// Tables, one per gender and division 1..4 and one for reports whose division
// cannot be read:
//   - ranked by counted total; a tie goes to the best counted single result,
//     then the second best and so on; teams still equal share the place
//     (1, 2, 2, 4) and stand in Norwegian alphabetical order of the club;
//   - in divisions 2..4 the best m go up, in divisions 1..3 the lowest m go
//     down (m = 5 for men, 3 for women), never a team both: in a small
//     division going up is decided first. A shared place across a line marks
//     every team on it «tie-at-line», and none of them moves;
//   - the winner of each division gets a prize, places 2 and 3 of division 1
//     a prize the committee may give.
// With last season's list, a report stands in the division the list gives
// its team («division-changed» when its own differs), and a team of the list
// without a report stands last in its table, goes down first and gets no
// prize. The district series (2.3) has the same tables with prizes only.
//
// Example, men's 2nd division with seven teams at 900, 800, 800, 700, 700,
// 600 and 500 counted points: places 1, 2, 2, 4, 4, 6, 7; the two on place 4
// straddle the line after the fifth team, so places 1-2 go up, the two on
// place 4 are «tie-at-line», and the last two go down.

#include "common/gender.h"
#include "report/report.h"
#include "report/reportlistfile.h"
#include "report/resultlist.h"
#include "rules/reportcheck.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace standings {

// A report as received: where it came from, its header, and its results per
// group as read (row 1 first), with the points as written.
struct ReceivedReport
{
    // A line of the report's file that could not be placed: group 0 before
    // the first group.
    struct UnreadLine
    {
        int line = 0;
        int group = 0;
        QString text;
        QString reason;
    };

    QString source;
    ReportRecord header;
    reportcheck::GroupRows groups;
    // Each is a finding «unread-line» of the report's team: a result may be
    // missing from its total.
    QList<UnreadLine> unread;
};

// A received report from the one report object, whichever way it was read.
ReceivedReport receivedFrom(const QString &source, const Report &report);

// A team of last season's division list.
struct ListedTeam
{
    Gender gender = Gender::Men;
    int division = 0;
    QString club;
    QString divisionAndGender;
};

enum Mark : unsigned {
    Up = 1,
    Down = 2,
    TieAtLine = 4,
    Prize = 8,
    PrizeOptional = 16,
    NoReport = 32,
};

// "up,down,tie-at-line,...": the marks in this order, comma-joined.
QString markNames(unsigned marks);

struct TeamFinding
{
    // "same-event", ..., "points-differ", "unread-line", "two-teams",
    // "division-changed"
    QString kind;
    int group = 0;
    int row = 0;
    QString message;

    bool operator==(const TeamFinding &) const = default;
};

struct Team
{
    QString club;
    QString divisionAndGender;
    QString source; // empty for a team without a report
    Gender gender = Gender::Men;
    int place = 0;
    std::int64_t counted = 0;
    std::int64_t listed = 0;
    // The counted results' recomputed points, best first: the tie-break.
    QList<std::int32_t> countedPoints;
    QList<TeamFinding> findings;
    unsigned marks = 0;
    // Next season's division; 0 when there is none (the table of unknown
    // division, the district series).
    int nextDivision = 0;
    // The recomputed rows, per group, and which of them count.
    reportcheck::GroupRows rows;
    std::array<QList<bool>, kGroupCount> countedRows;

    bool operator==(const Team &) const = default;
};

struct Table
{
    Gender gender = Gender::Men;
    int division = 0; // 1..4, 0 for the table of unknown division
    QList<Team> teams;
};

// An input that takes no part, and why (Norwegian).
struct Skipped
{
    QString source;
    QString reason;
};

struct Options
{
    // 0: the year most reports carry, the latest of equally many.
    int year = 0;
    // Only reports of this district (letter case and outer blanks ignored).
    std::optional<QString> district;
    const QList<ListedTeam> *previous = nullptr;
    // How a result is scored; scoreRow when empty.
    std::function<std::int32_t(const Result &row, int year, Gender gender)> score;
};

struct Season
{
    int year = 0;
    // Men before women, divisions 1..4, then the unknown one; only tables
    // that have a team.
    QList<Table> tables;
    // Reports of other years and the same team received again, in the
    // order of the reports.
    QList<Skipped> skipped;
    // Reports that took part (of the season's year, each team once).
    int reportsUsed = 0;
};

// A report's year as a whole number, from its header.
int reportYear(const ReceivedReport &report);

Season computeSeason(const QList<ReceivedReport> &reports, const Options &options);

// Points as the entry window scores a result typed into a report of `year`
// and `gender` (never Gender::None): 0 when the result text gives none.
std::int32_t scoreRow(const Result &row, int year, Gender gender);

// Letter case ignored, æ, ø and å after z.
bool norwegianLess(QStringView a, QStringView b);

} // namespace standings
