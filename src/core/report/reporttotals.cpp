/*
 * Keeps the lookup lists free of duplicates and within their 16-bit range, and adds loaded results
 * into counters that wrap. Each list pairs an ordered list with a set: add checks the set, then
 * updates both, and clear must empty both.
 */
#include "report/reporttotals.h"

bool AthleteList::add(const QString &name, const QString &birthYear, const QString &place)
{
    if (name.isEmpty() || m_entries.size() >= kMaxEntries || m_names.contains(name))
        return false;
    m_entries.append({name, birthYear, place});
    m_names.insert(name);
    return true;
}

void AthleteList::clear()
{
    m_entries.clear();
    m_names.clear();
}

bool PlaceList::add(const QString &place)
{
    if (place.isEmpty() || m_entries.size() >= kMaxEntries || m_places.contains(place))
        return false;
    m_entries.append(place);
    m_places.insert(place);
    return true;
}

void PlaceList::clear()
{
    m_entries.clear();
    m_places.clear();
}

std::uint16_t ReportTotals::pointsOfGroup(int group) const
{
    if (group < 1 || group > kGroupCount)
        return 0;
    return groupPoints[group - 1];
}

void ReportTotals::addResult(int group, std::int32_t points)
{
    // Unsigned arithmetic: the sums wrap instead of overflowing.
    const auto added = static_cast<std::uint32_t>(points);
    // Adding 1 to the largest int32 wraps to the smallest; negative points subtract.
    totalPoints = static_cast<std::int32_t>(static_cast<std::uint32_t>(totalPoints) + added);
    if (group >= 1 && group <= kGroupCount)
        groupPoints[group - 1] = static_cast<std::uint16_t>(groupPoints[group - 1] + added);
    ++notingCount;
}

void ReportTotals::reset()
{
    totalPoints = 0;
    groupPoints = {};
    notingCount = 0;
    athletes.clear();
    places.clear();
}
