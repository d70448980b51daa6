/*
 * Builds the total report's listing from the five groups' result lists and totals.
 * composeTotalReport fills a fixed-size list of listing lines group by group, then trims it to the
 * grid's row count. TotalReport::row and ListingLine::columns turn those lines into cell texts.
 */
#include "reporting/totalreport.h"

#include "scoring/eventcatalogue.h"

std::array<QString, 8> ListingLine::columns() const
{
    switch (kind) {
    case Kind::Heading:
        // A heading fills only the first and third columns; brace initialisation leaves the other
        // five empty.
        return {groupListTitle(group).toString(), QString(),
                noResults ? kNoResultsText.toString() : QString()};
    case Kind::Result:
        return {result.event,         QString(),    result.athlete, result.birthYear, result.result,
                result.points.text(), result.place, result.date};
    case Kind::Sum:
        // The sum lands in the sixth column, the points column, under the results' points.
        return {kSumText.toString(), {}, {}, {}, {}, QString::number(sum)};
    case Kind::Blank:
        break;
    }
    return {};
}

const ListingLine &TotalReport::row(int number) const
{
    // It is a function-local static, so the returned reference stays valid for any out-of-range
    // number.
    static const ListingLine blank;
    if (number < 1 || number > rows.size())
        return blank;
    return rows[number - 1];
}

TotalReport composeTotalReport(const std::array<ResultList, kGroupCount> &groups,
                               const ReportTotals &totals)
{
    // At most a heading, four results and a sum per group and a blank line
    // between two groups: 34 rows, and the grid has one more after them.
    constexpr int kMaxListingRows = kGroupCount * (1 + ResultList::kRowCount + 1) + kGroupCount - 1;
    // The list holds one more slot than the longest listing. Slots that are never written stay
    // Blank, and that is how the blank line between two groups arises.
    QList<ListingLine> rows(kMaxListingRows + 1);
    const auto at = [&rows](int number) -> ListingLine & {
        return rows[number - 1];
    };

    int r = 1;
    for (int group = 1; group <= kGroupCount; ++group) {
        at(r).kind = ListingLine::Kind::Heading;
        at(r).group = group;
        const std::uint16_t sum = totals.pointsOfGroup(group);
        if (sum != 0) {
            for (const Result &result : groups[group - 1].rows) {
                if (result.points.isEmpty())
                    continue;
                ListingLine &line = at(++r);
                line.kind = ListingLine::Kind::Result;
                line.group = group;
                line.result = result;
            }
            ++r;
            at(r).kind = ListingLine::Kind::Sum;
            at(r).group = group;
            at(r).sum = sum;
        } else {
            at(r).noResults = true;
        }
        // r stands on the group's last row here; +2 steps over the blank line onto the next
        // heading. A sum on row 3 puts LØP 2's heading on row 5.
        if (group < kGroupCount)
            r += 2;
    }

    TotalReport report;
    report.lastReportRow = r;
    // r = 11 gives 18, and r = 34, the most, gives 36, so the resize to 35 never grows the list.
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
