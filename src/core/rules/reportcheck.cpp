/*
 * Checks one report's five groups against the series rules and gathers findings. checkReport reads
 * the division, marks the best rows of each group as counted and adds up the totals. It then runs
 * four checks over every row, each noted as a NotedRow. Grouping collects rows that share a key in
 * first-seen order, so findings come out the same on every run. Findings are sorted by first place
 * and kind, and ReportCheck::lines splits them into one line per place.
 */
#include "rules/reportcheck.h"

#include "common/textutil.h"
#include "rules/seriesrules.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace reportcheck {

namespace {

struct NotedRow
{
    // Group 1..5 and the 1-based row within that group, as placeText shows them.
    int group = 0;
    int row = 0;
    // Points into the GroupRows given to checkReport and is set for every noted row; place()
    // dereferences it.
    const Result *stored = nullptr;

    FindingPlace place() const { return {group, row, stored->athlete, stored->event}; }
};

// Rows sharing one key, kept in the order the key was first seen so that the
// findings never depend on hashing.
template <typename Key> class Grouping
{
public:
    void add(const Key &key, const NotedRow &row)
    {
        // A new key gets the next slot in members_, so members() lists the sets in the order their
        // keys first appeared.
        auto found = index_.constFind(key);
        if (found == index_.constEnd()) {
            found = index_.insert(key, members_.size());
            members_.append(QList<NotedRow>());
        }
        members_[*found].append(row);
    }
    const QList<QList<NotedRow>> &members() const { return members_; }

private:
    QHash<Key, qsizetype> index_;
    QList<QList<NotedRow>> members_;
};

// Rows count as one result only when the athlete, the event key and the result, place and date
// texts are all equal as stored, untrimmed.
struct ResultKey
{
    seriesrules::Athlete athlete;
    QString event;
    QString result;
    QString place;
    QString date;

    bool operator==(const ResultKey &) const = default;
};

size_t qHash(const ResultKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.athlete, key.event, key.result, key.place, key.date);
}

struct EventKey
{
    seriesrules::Athlete athlete;
    QString event;

    bool operator==(const EventKey &) const = default;
};

size_t qHash(const EventKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.athlete, key.event);
}

QString groupTitle(int group)
{
    return groupListTitle(group).toString();
}

QString genderWord(Gender gender)
{
    return gender == Gender::Women ? u"kvinner"_qs : u"menn"_qs;
}

// «a», «a og b», «a, b og c».
QString joined(const QStringList &items)
{
    // An empty list gives an empty string through value(0).
    if (items.size() <= 1)
        return items.value(0);
    return items.first(items.size() - 1).join(u", "_qs) + u" og "_qs + items.last();
}

QString athleteText(const seriesrules::Athlete &athlete)
{
    if (athlete.birthYear.trimmed().isEmpty())
        return athlete.name;
    return u"%1 (%2)"_qs.arg(athlete.name, athlete.birthYear.trimmed());
}

seriesrules::Athlete athleteOf(const Result &row)
{
    return seriesrules::athleteOf(row.athlete, row.birthYear);
}

int eventNumberOf(const Result &row)
{
    return row.eventNumber;
}

// The event as a sentence names it: its catalogue name, else what its label
// says, else its stored number.
QString eventText(const Result &row)
{
    const QStringView name = eventName(eventNumberOf(row));
    if (!name.isEmpty())
        return name.toString();
    const QString key = seriesrules::eventKey(row.event);
    if (!key.isEmpty())
        return key;
    return u"ukjent øvelse (nr. %1)"_qs.arg(QString::number(row.eventNumber));
}

QString resultText(const Result &row)
{
    QStringList parts;
    // Only nonblank fields are kept, so a row with just a result gives that text alone, with no
    // stray spaces.
    for (const QString *field : {&row.result, &row.place, &row.date}) {
        const QString text = field->trimmed();
        if (!text.isEmpty())
            parts.append(text);
    }
    return parts.join(u' ');
}

QString placeText(const NotedRow &row)
{
    return u"%1 rad %2"_qs.arg(groupTitle(row.group)).arg(row.row);
}

Finding findingOf(FindingKind kind, const QList<NotedRow> &rows, QString message)
{
    // The finding gets one place per row, in the rows' order.
    Finding finding{kind, {}, std::move(message)};
    for (const NotedRow &row : rows)
        finding.places.append(row.place());
    return finding;
}

void checkSameEvent(const QList<NotedRow> &rows, QList<Finding> &findings)
{
    Grouping<EventKey> byEvent;
    for (const NotedRow &row : rows) {
        const seriesrules::Athlete athlete = athleteOf(*row.stored);
        const QString event = seriesrules::eventKey(row.stored->event);
        // Rows without a name or without a readable event key are left out of this check.
        if (!athlete.name.isEmpty() && !event.isEmpty())
            byEvent.add({athlete, event}, row);
    }
    for (const QList<NotedRow> &same : byEvent.members()) {
        // Only a key seen on two or more rows is a finding. The message names every one of those
        // rows, such as «LØP 1 rad 2 og HOPP rad 3».
        if (same.size() < 2)
            continue;
        QStringList places;
        for (const NotedRow &row : same)
            places.append(placeText(row));
        // The shared key is rebuilt from the first row for the message.
        const EventKey key{athleteOf(*same.first().stored),
                           seriesrules::eventKey(same.first().stored->event)};
        findings.append(findingOf(
            FindingKind::SameEvent, same,
            u"%1 er ført %2 ganger i %3 (%4); en utøver kan bare telle med ett resultat i hver "
            u"øvelse."_qs.arg(athleteText(key.athlete), QString::number(same.size()), key.event,
                              joined(places))));
    }
}

void checkSameResult(const QList<NotedRow> &rows, QList<Finding> &findings)
{
    Grouping<ResultKey> byResult;
    for (const NotedRow &row : rows) {
        const Result &stored = *row.stored;
        const seriesrules::Athlete athlete = athleteOf(stored);
        if (athlete.name.isEmpty())
            continue;
        byResult.add({athlete, seriesrules::eventKey(stored.event), stored.result, stored.place,
                      stored.date},
                     row);
    }
    for (const QList<NotedRow> &same : byResult.members()) {
        QStringList groups;
        for (const NotedRow &row : same) {
            if (!groups.contains(groupTitle(row.group)))
                groups.append(groupTitle(row.group));
        }
        // Only copies spread over at least two groups are reported here. Copies within one group
        // share athlete and event, so checkSameEvent names them when the event key is readable.
        if (groups.size() < 2)
            continue;
        const Result &first = *same.first().stored;
        findings.append(findingOf(
            FindingKind::SameResult, same,
            u"Samme resultat av %1 i %2, %3, er ført i %4; et resultat kan bare føres i én "
            u"gruppe."_qs.arg(athleteText(athleteOf(first)), eventText(first), resultText(first),
                              joined(groups))));
    }
}

void checkBirthYears(const QList<NotedRow> &rows, QList<Finding> &findings)
{
    Grouping<QString> byName;
    for (const NotedRow &row : rows) {
        const seriesrules::Athlete athlete = athleteOf(*row.stored);
        if (!athlete.name.isEmpty())
            byName.add(athlete.key, row);
    }
    for (const QList<NotedRow> &same : byName.members()) {
        QStringList years;
        for (const NotedRow &row : same) {
            const QString year = row.stored->birthYear;
            // Years are compared as stored, untrimmed. A blank year counts as a year of its own
            // and is shown as «tomt».
            if (!years.contains(year))
                years.append(year);
        }
        if (years.size() < 2)
            continue;
        QStringList shown;
        for (const QString &year : years)
            shown.append(year.trimmed().isEmpty() ? u"tomt"_qs : u"«%1»"_qs.arg(year));
        findings.append(findingOf(
            FindingKind::BirthYearMismatch, same,
            u"%1 er ført med fødselsårene %2; er det én utøver, stemmer bare ett av dem."_qs.arg(
                athleteOf(*same.first().stored).name, joined(shown))));
    }
}

void checkRows(const QList<NotedRow> &rows, Gender gender, QList<Finding> &findings)
{
    for (const NotedRow &row : rows) {
        const Result &stored = *row.stored;
        // groupAllows decides from the row's group, the gender and the event number; a single row
        // can get both a WrongGroup and a NoPoints finding.
        if (!seriesrules::groupAllows(row.group, gender, eventNumberOf(stored))) {
            findings.append(
                findingOf(FindingKind::WrongGroup, {row},
                          u"%1 hører ikke til %2 for %3 og kan ikke føres der."_qs.arg(
                              eventText(stored), groupTitle(row.group), genderWord(gender))));
        }
        if (stored.points.counts() == 0) {
            const QString points = stored.points.text().trimmed();
            const QString field =
                points.isEmpty() ? u"poengfeltet er tomt"_qs : u"poengfeltet «%1»"_qs.arg(points);
            const QString who = stored.athlete.trimmed().isEmpty() ? u"Resultatet"_qs
                                                                   : athleteText(athleteOf(stored));
            // The result texts are framed by commas only when there are any: «NAME i EVENT, 12,3,
            // gir 0 poeng (...)», or otherwise «NAME i EVENT gir 0 poeng (...)».
            const QString what = resultText(stored);
            findings.append(findingOf(
                FindingKind::NoPoints, {row},
                u"%1 i %2%3 gir 0 poeng (%4) og teller ikke; trolig en skrivefeil eller feil "
                u"klasse."_qs.arg(who, eventText(stored),
                                  what.isEmpty() ? QString() : u", "_qs + what + u',', field)));
        }
    }
}

// Sorts by each finding's first place, then by kind; a stable sort keeps the
// order of findings that share both.
void sortFindings(QList<Finding> &findings)
{
    // places.first() needs at least one place. Every finding built in this file has one, because
    // each set of grouped rows is non-empty and the other findings are built with one place.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding &a, const Finding &b) {
        const FindingPlace &pa = a.places.first();
        const FindingPlace &pb = b.places.first();
        if (pa.group != pb.group)
            return pa.group < pb.group;
        if (pa.row != pb.row)
            return pa.row < pb.row;
        // Kinds compare by their enum order; ties keep the order in which checkReport ran the
        // checks.
        return a.kind < b.kind;
    });
}

} // namespace

QStringView kindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::SameEvent:
        return u"same-event";
    case FindingKind::SameResult:
        return u"same-result";
    case FindingKind::OverCount:
        return u"over-count";
    case FindingKind::WrongGroup:
        return u"wrong-group";
    case FindingKind::NoPoints:
        return u"no-points";
    case FindingKind::BirthYearMismatch:
        return u"birth-year-mismatch";
    case FindingKind::UnknownDivision:
        return u"unknown-division";
    }
    // A value outside the listed kinds gives an empty view.
    return {};
}

QList<FindingLine> ReportCheck::lines() const
{
    QList<FindingLine> result;
    // A finding with several places becomes several lines with the same message, each sorted under
    // its own place.
    for (const Finding &finding : findings) {
        for (const FindingPlace &place : finding.places)
            result.append({finding.kind, place, finding.message});
    }
    std::stable_sort(result.begin(), result.end(), [](const FindingLine &a, const FindingLine &b) {
        if (a.place.group != b.place.group)
            return a.place.group < b.place.group;
        if (a.place.row != b.place.row)
            return a.place.row < b.place.row;
        return a.kind < b.kind;
    });
    return result;
}

ReportCheck checkReport(const GroupRows &groups, QStringView divisionText, Gender gender)
{
    // A report without a gender is read as men's, as the counts are.
    const Gender rulesGender = gender == Gender::Women ? Gender::Women : Gender::Men;
    ReportCheck check;
    // Division 0 means the division could not be read. countedPerGroup is still taken for it, and
    // the finding's message reports that number.
    check.division = seriesrules::readDivision(divisionText);
    check.countedPerGroup = seriesrules::countedPerGroup(check.division, rulesGender);

    if (check.division == 0) {
        const QString text = divisionText.trimmed().toString();
        const QString what = text.isEmpty() ? u"Rapporten har ingen divisjon"_qs
                                            : u"Divisjonen kunne ikke leses av «%1»"_qs.arg(text);
        check.findings.append(
            {FindingKind::UnknownDivision,
             {FindingPlace{}},
             u"%1; kontrollen regner med %2 tellende resultater i hver gruppe."_qs.arg(
                 what, QString::number(check.countedPerGroup))});
    }

    QList<NotedRow> rows;
    for (int g = 1; g <= kGroupCount; ++g) {
        const QList<Result> &groupRows = groups[std::size_t(g - 1)];
        // These are indices 0..n−1 of the group's rows, so the rows can be ordered by points
        // without being moved.
        QList<qsizetype> byPoints(groupRows.size());
        for (qsizetype i = 0; i < groupRows.size(); ++i) {
            rows.append({g, int(i + 1), &groupRows[i]});
            byPoints[i] = i;
            // listedTotal adds up every row's counted points; countedTotal adds only those of the
            // best rows.
            check.listedTotal += groupRows[i].points.counts();
        }
        // The sort is stable, so among equal points the earlier row counts first. Example: with
        // counts 500, 700, 500, 600 and 3 counted, the order is rows 2, 4, 1, 3. Rows 2, 4 and 1
        // count for 1800 points, against a listed 2300.
        std::stable_sort(byPoints.begin(), byPoints.end(), [&](qsizetype a, qsizetype b) {
            return groupRows[a].points.counts() > groupRows[b].points.counts();
        });
        QList<bool> &counted = check.counted[std::size_t(g - 1)];
        // fill also resizes the flags to the group's row count, all false.
        counted.fill(false, groupRows.size());
        // min stops the loop for a group with fewer rows than are counted.
        for (qsizetype i = 0; i < std::min<qsizetype>(check.countedPerGroup, byPoints.size());
             ++i) {
            counted[byPoints[i]] = true;
            check.countedTotal += groupRows[byPoints[i]].points.counts();
        }

        // The finding is placed at the group's last row. The «i N. divisjon for ...» part is
        // dropped when the division is unknown.
        if (groupRows.size() > check.countedPerGroup) {
            const QString where =
                check.division == 0 ? QString()
                                    : u"i %1. divisjon for %2 "_qs.arg(
                                          QString::number(check.division), genderWord(rulesGender));
            check.findings.append({FindingKind::OverCount,
                                   {FindingPlace{g, int(groupRows.size()), {}, {}}},
                                   u"%1 har %2 resultater, men %3teller bare de %4 beste."_qs.arg(
                                       groupTitle(g), QString::number(groupRows.size()), where,
                                       QString::number(check.countedPerGroup))});
        }
    }

    // The checks append in this order, and sortFindings then reorders by place and kind. This
    // order survives only between findings that share both first place and kind.
    checkSameEvent(rows, check.findings);
    checkSameResult(rows, check.findings);
    checkRows(rows, rulesGender, check.findings);
    checkBirthYears(rows, check.findings);
    sortFindings(check.findings);
    return check;
}

} // namespace reportcheck
