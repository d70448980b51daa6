#include "reporting/totalreport.h"

#include "scoring/eventcatalogue.h"

const ResultRow &TotalReport::row(int number) const
{
    static const ResultRow empty;
    if (number < 1 || number > rows.size())
        return empty;
    return rows[number - 1];
}

TotalReport composeTotalReport(const std::array<ResultList, kGroupCount> &groups,
                               const ReportTotals &totals)
{
    // At most a heading, four results and a sum per group and a separator
    // between two groups: 34 rows, and the grid has one more after them.
    constexpr int kMaxListingRows = kGroupCount * (1 + ResultList::kRowCount + 1) + kGroupCount - 1;
    QList<ResultRow> rows(kMaxListingRows + 1);
    const auto at = [&rows](int number) -> ResultRow & {
        return rows[number - 1];
    };

    int r = 1;
    for (int group = 1; group <= kGroupCount; ++group) {
        at(r)[ResultRow::EventLabel] = groupListTitle(group).toString();
        const std::uint16_t sum = totals.pointsOfGroup(group);
        if (sum != 0) {
            for (const ResultRow &result : groups[group - 1].rows) {
                if (result[ResultRow::Points].isEmpty())
                    continue;
                at(++r) = result;
            }
            ++r;
            at(r)[ResultRow::EventLabel] = kSumText.toString();
            at(r)[ResultRow::Points] = QString::number(sum);
        } else {
            at(r)[ResultRow::Athlete] = kNoResultsText.toString();
        }
        if (group < kGroupCount)
            r += 2;
    }

    TotalReport report;
    report.lastReportRow = r;
    report.gridRowCount = r < TotalReport::kMinGridRows ? TotalReport::kMinGridRows : r + 2;
    rows.resize(report.gridRowCount - 1);
    report.rows = std::move(rows);
    report.totalPointsText = QString::number(totals.totalPoints);
    report.notingCountText = QString::number(totals.notingCount);
    report.athleteCountText = QString::number(totals.athleteCount());
    return report;
}

TotalReport totalReportOf(const Report &report)
{
    std::array<ResultList, kGroupCount> lists;
    for (int g = 1; g <= kGroupCount; ++g)
        lists[std::size_t(g - 1)] = report.resultList(g);
    return composeTotalReport(lists, report.totals());
}
