#pragma once

// What loading group files gathers beyond the one group on screen: the
// running totals the total report shows, and the athlete and place lists the
// name and place lookup searches. They outlive a group and a report; only the
// total report empties them.
//
// Each list holds a text once: a text is added only when no entry is exactly
// equal to it, letter case included; the empty text is never added. A list
// holds at most 65535 entries, the range of its 16-bit count, so a damaged
// file can't make it grow without bound.

#include "scoring/eventcatalogue.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct AthleteEntry
{
    QString name;
    QString birthYear;
    // Filled for names added when a result is noted; empty for loaded ones.
    QString place;

    bool operator==(const AthleteEntry &) const = default;
};

class AthleteList
{
public:
    static constexpr qsizetype kMaxEntries = 65535;

    bool contains(const QString &name) const { return m_names.contains(name); }
    // Appends unless the name is empty, already listed or the list is full;
    // true when it appended.
    bool add(const QString &name, const QString &birthYear, const QString &place = QString());
    qsizetype size() const { return m_entries.size(); }
    const QList<AthleteEntry> &entries() const { return m_entries; }
    void clear();

private:
    QList<AthleteEntry> m_entries;
    QSet<QString> m_names;
};

class PlaceList
{
public:
    static constexpr qsizetype kMaxEntries = 65535;

    bool contains(const QString &place) const { return m_places.contains(place); }
    bool add(const QString &place);
    qsizetype size() const { return m_entries.size(); }
    const QStringList &entries() const { return m_entries; }
    void clear();

private:
    QStringList m_entries;
    QSet<QString> m_places;
};

struct ReportTotals
{
    // Sums wrap like the 32- and 16-bit counters they are.
    std::int32_t totalPoints = 0;
    // groupPoints[0] is group 1.
    std::array<std::uint16_t, kGroupCount> groupPoints{};
    std::uint16_t notingCount = 0;
    AthleteList athletes;
    PlaceList places;

    // The lengths of the two lists.
    std::uint16_t athleteCount() const { return static_cast<std::uint16_t>(athletes.size()); }
    std::uint16_t placeCount() const { return static_cast<std::uint16_t>(places.size()); }

    // Points of group 1..5; 0 for any other number.
    std::uint16_t pointsOfGroup(int group) const;

    // One loaded result of group 1..5 with `points`: adds to totalPoints, to
    // the group's sum and to notingCount. Another group number counts only
    // in totalPoints and notingCount.
    void addResult(int group, std::int32_t points);

    // Everything back to 0 and both lists emptied.
    void reset();
};
