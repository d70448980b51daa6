#pragma once

// The total report: the five groups of the active report listed one below the
// other in the fixed order LØP 1, LØP 2, HOPP, KAST, VALGFRIE, each with its
// sum, and the three report totals. It is the only source of the report text
// file and the printed report; neither reads a group file itself.
//
// Every listing line is one of four kinds:
//
//   group heading  the group's list title («LØP 2», not the button's
//                  «LØP 2 + K.GANG»), with «Ingen resultater» when the
//                  group's point sum is 0
//   result         one result of the group's list, as it stands
//   group sum      «SUM» and the group's points
//   blank          one between two groups
//
// A group whose point sum is 0 lists none of its results, even when it has
// some (all with 0 or no points); they still count in the totals.
//
// Example, one result in LØP 1 and nothing else:
//
//   line 1 «LØP 1», line 2 the result, line 3 «SUM» 812, line 4 blank,
//   line 5 «LØP 2» «Ingen resultater», ..., line 11 «VALGFRIE» «Ingen resultater»;
//   lastReportRow 11, gridRowCount 18.

#include "report/report.h"
#include "report/reporttotals.h"
#include "report/resultlist.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>

inline constexpr QStringView kNoResultsText = u"Ingen resultater";
inline constexpr QStringView kSumText = u"SUM";

struct ListingLine
{
    enum class Kind { Blank, Heading, Result, Sum };

    Kind kind = Kind::Blank;
    // The group 1..5 of a heading, result or sum; 0 for a blank line.
    int group = 0;
    // A heading's group lists nothing («Ingen resultater»).
    bool noResults = false;
    // A result line's result.
    Result result;
    // A sum line's points.
    std::int32_t sum = 0;

    // The texts of the eight listing columns the report text file and the
    // printed report lay out (the event, a column always empty, the athlete,
    // the birth year, the result, the points, the place, the date): a
    // heading's title and «Ingen resultater», a result's texts as they stand,
    // «SUM» with the sum in decimal, nothing for a blank line.
    std::array<QString, 8> columns() const;

    bool operator==(const ListingLine &) const = default;
};

struct TotalReport
{
    // The grid has at least this many rows, its heading row included.
    static constexpr int kMinGridRows = 18;

    // Grid rows from row 1 (rows.first() is row 1); row 0, the headings, is
    // the result list's heading row and not held here. rows.size() is
    // gridRowCount − 1; the rows after lastReportRow are blank.
    QList<ListingLine> rows;
    // The last row the listing uses: the sum row of VALGFRIE, or its heading
    // row when VALGFRIE lists nothing. 0 before any build.
    int lastReportRow = 0;
    // Rows of the grid, heading row included: 18, or lastReportRow + 2 when
    // that is more.
    int gridRowCount = kMinGridRows;

    // The three captions under the grid, in decimal: "TOTALSUM",
    // "Antall noteringer", "Antall utøvere". Empty before any build.
    QString totalPointsText;
    QString notingCountText;
    QString athleteCountText;

    // Row 1..gridRowCount − 1; a blank line for any other number.
    const ListingLine &row(int number) const;

    // Rows 1..lastReportRow, the part the text file and the printout use.
    QList<ListingLine> listing() const { return rows.mid(0, lastReportRow); }

    bool operator==(const TotalReport &) const = default;
};

// The report from the result lists of groups 1..5 (groups[0] is LØP 1), each
// as it stood right after that group was loaded, and the totals after all
// five were loaded (since a reset). Rows 1..4 of a list are listed when they
// have points written; the group's sum is totals.pointsOfGroup(g).
TotalReport composeTotalReport(const std::array<ResultList, kGroupCount> &groups,
                               const ReportTotals &totals);
// `report`'s five groups listed with their sums and the totals.
TotalReport totalReportOf(const Report &report);
