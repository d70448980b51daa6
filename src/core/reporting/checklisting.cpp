/*
 * Turns a report check's findings into texts and rows of the total report, so each finding and
 * each uncounted result can point at its line. A row is found by locating the group's heading and
 * counting down past the results that have points, the same way the listing copies them.
 * checkListing builds the item texts, the sorted finding rows and the uncounted rows.
 * checkStoredReport gives up when any group file failed; otherwise it runs the check and then the
 * listing.
 */
#include "reporting/checklisting.h"

#include "report/report.h"

#include <QStringList>

#include <algorithm>

namespace {

// Searches rows 1..lastReportRow for the group's heading; 0 when the group is out of range or has
// no heading.
int headingRowOf(const TotalReport &report, int group)
{
    if (group < 1 || group > kGroupCount)
        return 0;
    for (int r = 1; r <= report.lastReportRow; ++r) {
        const ListingLine &line = report.row(r);
        if (line.kind == ListingLine::Kind::Heading && line.group == group)
            return r;
    }
    return 0;
}

QString placesText(const reportcheck::Finding &finding)
{
    QStringList places;
    for (const reportcheck::FindingPlace &place : finding.places)
        places.append(u"%1 rad %2"_qs.arg(groupListTitle(place.group).toString(),
                                          QString::number(place.row)));
    return places.join(u", "_qs);
}

} // namespace

int listingRowOf(const TotalReport &report, const QList<Result> &groupRows, int group, int row)
{
    const int heading = headingRowOf(report, group);
    // A row out of range falls back to the heading; a group without a heading gives 0.
    if (heading == 0 || row < 1 || row > ResultList::kRowCount || row > groupRows.size())
        return heading;
    // A group listed without results shows only its heading.
    if (report.row(heading).noResults)
        return heading;
    // The listing copies rows 1..4 in order, leaving out those without points.
    int listed = heading;
    // For example, when rows 1 and 3 have points and row 2 has none, row 3 maps to heading + 2,
    // and row 2 maps to the heading because it is not listed.
    for (int r = 1; r <= row; ++r) {
        if (!groupRows[r - 1].points.isEmpty())
            ++listed;
        else if (r == row)
            return heading;
    }
    return listed;
}

CheckListing checkListing(const reportcheck::ReportCheck &check,
                          const reportcheck::GroupRows &groups, const TotalReport &report)
{
    using reportcheck::FindingKind;
    CheckListing listing;
    listing.countedText = QString::number(check.countedTotal);
    listing.summary =
        check.findings.isEmpty() ? u"Ingen funn"_qs : u"%1 funn"_qs.arg(check.findings.size());

    // A group outside 1..kGroupCount gives row 0 instead of indexing past `groups`.
    const auto rowOf = [&](const reportcheck::FindingPlace &place) {
        if (place.group < 1 || place.group > kGroupCount)
            return 0;
        return listingRowOf(report, groups[std::size_t(place.group - 1)], place.group, place.row);
    };
    for (const reportcheck::Finding &finding : check.findings) {
        // These sentences say where they stand themselves.
        const bool named = finding.kind == FindingKind::SameEvent ||
                           finding.kind == FindingKind::OverCount ||
                           finding.kind == FindingKind::UnknownDivision;
        CheckListing::Item item;
        item.text = named ? finding.message : placesText(finding) + u": "_qs + finding.message;
        // Over-count names how many rows its group holds: the heading stands for it.
        item.listingRow = finding.kind == FindingKind::OverCount
                              ? headingRowOf(report, finding.places.first().group)
                              : rowOf(finding.places.first());
        listing.items.append(item);
        // Over-count and unknown-division findings mark no rows; only their item points at a row.
        if (finding.kind == FindingKind::OverCount || finding.kind == FindingKind::UnknownDivision)
            continue;
        for (const reportcheck::FindingPlace &place : finding.places) {
            // A row named by several findings is added once, and row 0 (not found) is skipped.
            if (const int r = rowOf(place); r != 0 && !listing.findingRows.contains(r))
                listing.findingRows.append(r);
        }
    }
    std::sort(listing.findingRows.begin(), listing.findingRows.end());

    for (int g = 1; g <= kGroupCount; ++g) {
        const QList<Result> &rows = groups[std::size_t(g - 1)];
        const QList<bool> &counted = check.counted[std::size_t(g - 1)];
        const int heading = headingRowOf(report, g);
        // Stops at the shorter of the rows and the counted flags.
        for (qsizetype i = 0; i < rows.size() && i < counted.size(); ++i) {
            const int r = listingRowOf(report, rows, g, int(i + 1));
            // Rows that fall back to the heading or to 0 have no line of their own, so they are
            // left out.
            if (!counted[i] && r != heading && r != 0)
                listing.uncountedRows.append(r);
        }
    }
    std::sort(listing.uncountedRows.begin(), listing.uncountedRows.end());
    return listing;
}

CheckListing checkStoredReport(const Report &report, const TotalReport &listing)
{
    for (const FileResult &status : report.groupStatuses()) {
        if (!status.ok) {
            CheckListing failed;
            // The first failed group ends the check; the listing then carries only this failure
            // text.
            failed.failure = u"Kontrollen kunne ikke gjøres. "_qs + status.message;
            return failed;
        }
    }
    const reportcheck::GroupRows groups = report.groupRows();
    // A report missing from the list has no division.
    const QString divisionText = report.isListed() ? report.divisionAndGender() : QString();
    return checkListing(reportcheck::checkReport(groups, divisionText, report.gender()), groups,
                        listing);
}
