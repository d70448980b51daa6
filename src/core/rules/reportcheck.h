#pragma once

// The check of a report against the series' statutes, before it is sent: what
// the series committee would otherwise strike or correct afterwards. It only
// reads; the report, its listed total and RAPPORT.TXT stay as they are.
//
// Input: the stored rows of the five groups, each group in file order (row 1
// is the first record of its group file, as the entry window lists it), the
// report's division text and its gender (women, or else men).
//
// Findings, each with the rows it concerns and one Norwegian sentence:
//
//   same-event           one athlete (name trimmed, birth year as stored) has
//                        two or more rows of one event («Kule(4)» is «Kule»),
//                        in any groups: every such row
//   same-result          one result (athlete, event, result, place, date)
//                        noted in two or more groups: every row of it; noted
//                        twice in one group only, it is same-event alone
//   over-count           a group holds more results than count in it; one
//                        place per group: row = the number of results noted
//   wrong-group          an event its group's list (for the gender) does not
//                        hold; only damaged or foreign files hold one
//   no-points            points that read as 0 as a whole number (0, empty,
//                        the capped «>200»): the result counts nothing
//   birth-year-mismatch  one name with two or more birth years: every row of
//                        that name
//   unknown-division     no division 1..4 in the division text: 4 count in
//                        each group; one place, group 0 row 0
//
// Rows without an athlete name take no part in the three athlete rules (they
// name no athlete), rows without an event name none in same-event.
//
// The counted total is the sum over the groups of the best k rows by points
// (k by division and gender); rows with findings count all the same, since the
// committee decides what to strike. The listed total sums every row, as the
// total report's TOTALSUM does.
//
// Example, «2. divisjon  Menn» (3 count), LØP 1 holding 812, 700, 650 and 600
// points and nothing else: counted 2162, listed 2762, one finding over-count
// at group 1 row 4.

#include "report/resultlist.h"
#include "scoring/eventcatalogue.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace reportcheck {

// In the order the findings are listed for one row.
enum class FindingKind {
    SameEvent,
    SameResult,
    OverCount,
    WrongGroup,
    NoPoints,
    BirthYearMismatch,
    UnknownDivision,
};

// "same-event", "same-result", ...: the names the command line prints.
QStringView kindName(FindingKind kind);

// A row a finding concerns. Group 1..5 and row 1.. of the group; the athlete's
// name and the event as stored in the row (empty for over-count and
// unknown-division, whose row is not a result row).
struct FindingPlace
{
    int group = 0;
    int row = 0;
    QString athlete;
    QString event;

    bool operator==(const FindingPlace &) const = default;
};

struct Finding
{
    FindingKind kind = FindingKind::SameEvent;
    // In group and row order.
    QList<FindingPlace> places;
    QString message;

    bool operator==(const Finding &) const = default;
};

// One finding at one of its places: what the command line prints a line of.
struct FindingLine
{
    FindingKind kind = FindingKind::SameEvent;
    FindingPlace place;
    QString message;

    bool operator==(const FindingLine &) const = default;
};

using GroupRows = std::array<QList<Result>, kGroupCount>;

struct ReportCheck
{
    // 1..4, or 0 when the division text names none.
    int division = 0;
    int countedPerGroup = 0;
    // Findings in order of their first place (group, row), then kind.
    QList<Finding> findings;
    // Per group (index 0 is LØP 1) and row (index 0 is row 1): whether the row
    // is among the group's best and counts. Of equal points the earlier row.
    std::array<QList<bool>, kGroupCount> counted;
    std::int64_t countedTotal = 0;
    std::int64_t listedTotal = 0;

    // Each finding once per place, ordered by group, row, then kind.
    QList<FindingLine> lines() const;
};

ReportCheck checkReport(const GroupRows &groups, QStringView divisionText, Gender gender);

} // namespace reportcheck
