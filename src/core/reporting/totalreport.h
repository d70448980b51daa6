#pragma once

// The total report: the five groups of the active report listed one below the
// other in the fixed order LØP 1, LØP 2, HOPP, KAST, VALGFRIE, each with its
// sum, and the three report totals. It is the only source of the report text
// file and the printed report; neither reads a group file itself.
//
// Every listing row is a ResultRow (ten cells, the grid's columns) of one of
// four kinds:
//
//   group heading  cell 0 the group's list title («LØP 2», not the button's
//                  «LØP 2 + K.GANG»), cell 2 "Ingen resultater" when the
//                  group's point sum is 0
//   result         the result list's row as it stands, all ten cells
//   group sum      cell 0 "SUM", cell 5 the group's points in decimal
//   separator      all cells empty, one between two groups
//
// A group whose point sum is 0 lists none of its results, even when it has
// some (all with 0 or no points); they still count in the totals.
//
// Example, one result in LØP 1 and nothing else:
//
//   row 1 «LØP 1», row 2 the result, row 3 «SUM» «812», row 4 empty,
//   row 5 «LØP 2» «Ingen resultater», ..., row 11 «VALGFRIE» «Ingen resultater»;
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

struct TotalReport
{
    // The grid has at least this many rows, its heading row included.
    static constexpr int kMinGridRows = 18;

    // Grid rows from row 1 (rows.first() is row 1); row 0, the headings, is
    // the result list's heading row and not held here. rows.size() is
    // gridRowCount − 1; the rows after lastReportRow are empty.
    QList<ResultRow> rows;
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

    // Row 1..gridRowCount − 1; an empty row for any other number.
    const ResultRow &row(int number) const;

    // Rows 1..lastReportRow, the part the text file and the printout use.
    QList<ResultRow> listing() const { return rows.mid(0, lastReportRow); }

    bool operator==(const TotalReport &) const = default;
};

// The report from the result lists of groups 1..5 (groups[0] is LØP 1), each
// as it stood right after that group was loaded, and the totals after all
// five were loaded (since a reset). Rows 1..4 of a list are copied when their
// points cell is not empty; the group's sum is totals.pointsOfGroup(g).
TotalReport composeTotalReport(const std::array<ResultList, kGroupCount> &groups,
                               const ReportTotals &totals);
// `report`'s five groups listed with their sums and the totals.
TotalReport totalReportOf(const Report &report);
