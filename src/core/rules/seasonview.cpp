/*
 * Builds the season window's texts from one SeasonPlan, reading only the plan. lines() turns each
 * plan entry into a Line, marking the team and group the plan's teams chose it for. It then adds
 * the pool's left-out high-point rows and refused rows, and puts all pool lines after the stored
 * results in pool line order. sameAthletes() groups entries by seriesrules::athleteOf and makes a
 * sentence for each athlete written more than one way. totals() and confirmation() pair reports
 * with teams by index.
 */
#include "rules/seasonview.h"

#include "report/groupresultfile.h"
#include "scoring/eventcatalogue.h"

#include <QHash>

#include <algorithm>

namespace seasonview {

namespace {

// The shown texts of a result, as the table lists them.
Line lineOf(const Result &result)
{
    Line line;
    line.event = result.event;
    line.athlete = result.athlete;
    line.birthYear = result.birthYear;
    line.result = result.result;
    line.points = result.points.text();
    line.place = result.place;
    line.date = result.date;
    return line;
}

// A pool row is named by its line number. A stored result is named «group/row», with the report
// number in front only when the plan has several reports: group 2, row 3 of report «7» among two
// reports gives «7:2/3».
QString sourceText(const seasonplan::SeasonPlan &plan, const seasonplan::Source &source)
{
    if (!source.isStored())
        return QString::number(source.line);
    const QString place = u"%1/%2"_qs.arg(source.group).arg(source.row);
    if (plan.reports().size() == 1)
        return place;
    return plan.reports()[source.report].number + u':' + place;
}

// «a», «a og b», «a, b og c».
QString listed(const QStringList &items)
{
    // An empty list gives an empty text through value(0). Two items give «a og b»: first(1) joined
    // is «a», then « og » and the last item.
    if (items.size() <= 1)
        return items.value(0);
    return items.first(items.size() - 1).join(u", "_qs) + u" og "_qs + items.last();
}

} // namespace

QStringList sameAthletes(const seasonplan::SeasonPlan &plan)
{
    // Per athlete in the order met: the first entry of each way of writing it.
    QList<seriesrules::Athlete> order;
    QHash<seriesrules::Athlete, QList<qsizetype>> spellings;
    for (qsizetype i = 0; i < plan.entries().size(); ++i) {
        const Result &row = plan.entries()[i].row;
        const seriesrules::Athlete athlete = seriesrules::athleteOf(row.athlete, row.birthYear);
        // An entry with no athlete name takes no part in any sentence.
        if (athlete.name.isEmpty())
            continue;
        // The subscript creates the list on first meeting, so an empty list marks a new athlete
        // and `order` gets each athlete once, in the order first met.
        QList<qsizetype> &first = spellings[athlete];
        if (first.isEmpty())
            order.append(athlete);
        const bool known = std::any_of(first.begin(), first.end(), [&](qsizetype e) {
            return plan.entries()[e].row.athlete.trimmed() == athlete.name;
        });
        if (!known)
            first.append(i);
    }
    QStringList sentences;
    for (const seriesrules::Athlete &athlete : order) {
        const QList<qsizetype> &first = spellings[athlete];
        // An athlete met under only one spelling gives no sentence.
        if (first.size() < 2)
            continue;
        QStringList rows;
        for (const qsizetype e : first) {
            const seasonplan::Entry &entry = plan.entries()[e];
            rows << u"%1 %2 «%3»"_qs.arg(entry.source.isStored() ? u"rad"_qs : u"linje"_qs,
                                         sourceText(plan, entry.source),
                                         entry.row.athlete.trimmed());
        }
        QString sentence = listed(rows);
        // The list has at least two rows here, so the text is never empty and index 0 exists. Its
        // «rad» or «linje» is capitalised to start the sentence.
        sentence[0] = sentence[0].toUpper();
        sentences << u"%1 (%2) er tatt som én utøver."_qs.arg(sentence,
                                                              athlete.birthYear.trimmed());
    }
    return sentences;
}

QList<Line> lines(const seasonplan::SeasonPlan &plan)
{
    // Which team and group each entry got.
    QHash<int, std::pair<int, int>> chosen;
    // QHash::insert replaces an existing key, so an entry listed by two teams keeps the later
    // team.
    for (qsizetype t = 0; t < plan.teams().size(); ++t) {
        for (const seasonplan::Chosen &c : plan.teams()[t].chosen)
            chosen.insert(c.entry, {int(t), c.group});
    }

    QList<Line> result;
    QList<std::pair<int, Line>> poolLines; // by line number, accepted and refused
    for (qsizetype i = 0; i < plan.entries().size(); ++i) {
        const seasonplan::Entry &entry = plan.entries()[i];
        Line line = lineOf(entry.row);
        line.source = sourceText(plan, entry.source);
        if (chosen.contains(int(i))) {
            const auto [team, group] = chosen.value(int(i));
            line.chosen = true;
            // The team index is used as a report index, which relies on teams and reports being in
            // the same order.
            line.team = plan.reports()[team].number;
            line.group = groupListTitle(group).toString();
        }
        if (entry.source.isStored()) {
            result.append(line);
            continue;
        }
        line.poolLine = entry.source.line;
        // A high-points pool row that is still among the plan's entries is one the user included,
        // hence «Tatt med».
        for (const seasonpool::PoolRow &row : plan.pool().rows) {
            if (row.line == line.poolLine && row.highPoints) {
                line.highPoints = true;
                line.included = true;
                line.note = seasonpool::highPointsWarning() + u" Tatt med."_qs;
            }
        }
        poolLines.append({entry.source.line, line});
    }
    // Left-out rows are high-points rows the user did not include; they get no team or group.
    for (const seasonpool::PoolRow &row : plan.leftOut()) {
        Line line = lineOf(row.row);
        line.source = QString::number(row.line);
        line.poolLine = row.line;
        line.highPoints = true;
        line.note = seasonpool::highPointsWarning() + u" Ikke tatt med."_qs;
        poolLines.append({row.line, line});
    }
    // A refused row has no Result, so its fields come from the file's texts by Column, and a
    // missing text gives an empty field.
    for (const seasonpool::RefusedRow &refused : plan.pool().refused) {
        Line line;
        line.source = QString::number(refused.line);
        line.poolLine = refused.line;
        line.event = refused.texts.value(seasonpool::EventColumn);
        line.athlete = refused.texts.value(seasonpool::AthleteColumn);
        line.birthYear = refused.texts.value(seasonpool::BirthYearColumn);
        line.result = refused.texts.value(seasonpool::ResultColumn);
        line.place = refused.texts.value(seasonpool::PlaceColumn);
        line.date = refused.texts.value(seasonpool::DateColumn);
        line.note = refused.reason();
        line.refused = true;
        poolLines.append({refused.line, line});
    }
    // The stable sort keeps rows with the same line number in the order they were appended:
    // entries, then left-out rows, then refused rows.
    std::stable_sort(poolLines.begin(), poolLines.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    for (const auto &[number, line] : poolLines)
        result.append(line);
    return result;
}

QStringList totals(const seasonplan::SeasonPlan &plan)
{
    QStringList texts;
    // The loop stops at the shorter of reports and teams, so a team with no report, or a report
    // with no team, gets no line.
    for (qsizetype t = 0; t < plan.reports().size() && t < plan.teams().size(); ++t) {
        texts.append(u"Rapport %1: ny sum %2 (nå %3)"_qs.arg(
            plan.reports()[t].number, QString::number(plan.teams()[t].total),
            QString::number(plan.reports()[t].currentTotal)));
    }
    return texts;
}

QStringList confirmation(const seasonplan::SeasonPlan &plan)
{
    QStringList text;
    for (qsizetype t = 0; t < plan.reports().size() && t < plan.teams().size(); ++t) {
        const QString &number = plan.reports()[t].number;
        // Files 1 to 5 are named, matching the five groups written for each report.
        text.append(u"Rapport %1: %2 .. %3 erstattes med utvalget, sum %4 (nå %5)."_qs.arg(
            number, groupFileName(number, 1), groupFileName(number, 5),
            QString::number(plan.teams()[t].total),
            QString::number(plan.reports()[t].currentTotal)));
    }
    // The empty text puts a blank line between the per-report lines and the backup note.
    text.append(QString());
    text.append(u"De gamle gruppefilene beholdes som reservekopier (.bak)."_qs);
    text.append(u"Vil du skrive utvalget?"_qs);
    return text;
}

} // namespace seasonview
