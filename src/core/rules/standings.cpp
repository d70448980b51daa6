/*
 * Builds a season's standings from received reports. computeSeason keeps the reports of the chosen
 * district, picks the season year, and drops reports of other years and repeated teams. It then
 * matches each report against last season's list to fix its division, scores and checks each one
 * with scoreTeam, and adds the cross-team «two-teams» findings. Finally it ranks each gender and
 * division table with rankTable, which sets places, prize marks and up/down zones. The listed
 * division must be known before scoring, because it sets how many results count.
 */
#include "rules/standings.h"

#include "common/textutil.h"
#include "rules/seriesrules.h"
#include "scoring/points.h"
#include "scoring/resultparsing.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>

namespace standings {

namespace {

// Teams that go up and down per division.
constexpr int kMovingMen = 5;
constexpr int kMovingWomen = 3;

QString teamKey(const ReportRecord &header)
{
    // The club is case-folded but the division text is only trimmed, so two reports whose division
    // texts differ only in letter case are different teams; the newline keeps the two halves
    // apart.
    return header.clubName.trimmed().toCaseFolded() + u'\n' + header.divisionAndGender.trimmed();
}

bool sameClub(QStringView a, QStringView b)
{
    // Clubs compare ignoring letter case and outer blanks.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

Gender genderOf(const ReportRecord &header)
{
    // Any decoded gender other than Women is treated as men.
    return decodeDivisionAndGender(header.divisionAndGender).gender == Gender::Women ? Gender::Women
                                                                                     : Gender::Men;
}

QString athleteText(const seriesrules::Athlete &athlete)
{
    // The birth year is shown only when it has non-blank text, as in «Ola Nordmann (1990)».
    if (athlete.birthYear.trimmed().isEmpty())
        return athlete.name;
    return u"%1 (%2)"_qs.arg(athlete.name, athlete.birthYear.trimmed());
}

// «a», «a og b», «a, b og c».
QString joined(const QStringList &items)
{
    // An empty list gives an empty string through value(0); three items give «a, b» plus « og c».
    if (items.size() <= 1)
        return items.value(0);
    return items.first(items.size() - 1).join(u", "_qs) + u" og "_qs + items.last();
}

QString teamName(const Team &team)
{
    return u"%1 (%2)"_qs.arg(team.club.trimmed(), team.divisionAndGender.trimmed());
}

struct Scored
{
    // The team is filled later by scoreTeam; report points into the caller's list of reports,
    // which must outlive this.
    Team team;
    int ownDivision = 0;
    const ReceivedReport *report = nullptr;
};

// Scores, checks and totals one report; its table division is decided later.
Team scoreTeam(const ReceivedReport &report, int year, int checkDivision, const Options &options)
{
    Team team;
    team.club = report.header.clubName;
    team.divisionAndGender = report.header.divisionAndGender;
    team.source = report.source;
    team.gender = genderOf(report.header);

    QList<TeamFinding> differ;
    for (int g = 1; g <= kGroupCount; ++g) {
        const QList<Result> &rows = report.groups[std::size_t(g - 1)];
        QList<Result> &scored = team.rows[std::size_t(g - 1)];
        for (qsizetype r = 0; r < rows.size(); ++r) {
            Result row = rows[r];
            const ListedPoints written = row.points.listed();
            // The written points count toward team.listed whatever the check later finds.
            team.listed += written.counts;
            const ListedPoints computed =
                computedPoints(options.score ? options.score(row, year, team.gender)
                                             : scoreRow(row, year, team.gender));
            // Over the cap, the row holds the listed form, which counts 0 and
            // is the check's finding «no-points».
            const QString computedText =
                computed.overCap ? kOverCapText.toString() : QString::number(computed.counts);
            // A finding is made only when the written and computed listed forms differ. The row
            // then always keeps the computed points, so the check below sees computed values only.
            if (written != computed) {
                const QString text = row.points.text().trimmed();
                differ.append({u"points-differ"_qs, g, int(r + 1),
                               u"skrevet %1, beregnet %2"_qs.arg(
                                   text.isEmpty() ? u"ingenting"_qs : text, computedText)});
            }
            row.points = ResultPoints(computedText);
            scored.append(row);
        }
    }

    // A nonzero checkDivision, taken from last season's list, replaces the report's own division
    // text, so the list decides how many results count.
    const QString divisionText =
        checkDivision > 0 ? QString::number(checkDivision) : report.header.divisionAndGender;
    const reportcheck::ReportCheck check =
        reportcheck::checkReport(team.rows, divisionText, team.gender);
    for (const reportcheck::FindingLine &line : check.lines()) {
        team.findings.append({reportcheck::kindName(line.kind).toString(), line.place.group,
                              line.place.row, line.message});
    }
    // Findings go in this order: the check's own, then points-differ, then unread lines;
    // computeSeason may append division-changed after them.
    team.findings += differ;
    for (const ReceivedReport::UnreadLine &line : report.unread) {
        team.findings.append(
            {u"unread-line"_qs, line.group, 0,
             u"Linje %1 i rapportfila kunne ikke leses og er ikke med i tabellene: «%2» (%3)."_qs
                 .arg(QString::number(line.line), line.text, line.reason)});
    }
    team.counted = check.countedTotal;
    team.countedRows = check.counted;
    // countedPoints gathers the points of the counted rows, sorted highest first below;
    // comparePoints uses them as tie-breakers.
    for (int g = 0; g < kGroupCount; ++g) {
        for (qsizetype r = 0; r < team.rows[g].size(); ++r) {
            if (check.counted[g][r])
                team.countedPoints.append(team.rows[g][r].points.counts());
        }
    }
    std::sort(team.countedPoints.begin(), team.countedPoints.end(), std::greater<>());
    return team;
}

// «two-teams»: athletes counted for more than one team of a gender.
void findTwoTeams(QList<Team *> &teams)
{
    struct Counted
    {
        int team;
        int group;
        int row;
    };
    QHash<seriesrules::Athlete, QList<Counted>> byAthlete;
    // order keeps athletes in the order first seen (team, group, row), so the output does not
    // depend on QHash iteration order.
    QList<seriesrules::Athlete> order;
    for (int t = 0; t < teams.size(); ++t) {
        const Team &team = *teams[t];
        for (int g = 0; g < kGroupCount; ++g) {
            for (qsizetype r = 0; r < team.rows[g].size(); ++r) {
                // Only counted rows tie an athlete to a team; value(r) gives false when
                // countedRows is shorter than the group.
                if (!team.countedRows[g].value(r))
                    continue;
                const Result &row = team.rows[g][r];
                const seriesrules::Athlete athlete =
                    seriesrules::athleteOf(row.athlete, row.birthYear);
                // Rows with a blank name are skipped, so blank names never pair up.
                if (athlete.name.isEmpty())
                    continue;
                auto &list = byAthlete[athlete];
                if (list.isEmpty())
                    order.append(athlete);
                list.append({t, g + 1, int(r + 1)});
            }
        }
    }
    QList<QList<TeamFinding>> found(teams.size());
    for (const seriesrules::Athlete &athlete : order) {
        const QList<Counted> &results = byAthlete[athlete];
        QList<int> inTeams;
        for (const Counted &c : results) {
            if (!inTeams.contains(c.team))
                inTeams.append(c.team);
        }
        // An athlete counted in only one team, even with several results, gives no finding.
        if (inTeams.size() < 2)
            continue;
        // Each counted result of such an athlete gets its own finding naming every other team:
        // counted in A and B, A's rows name B and B's rows name A.
        for (const Counted &c : results) {
            QStringList others;
            for (const int t : inTeams) {
                if (t != c.team)
                    others.append(teamName(*teams[t]));
            }
            found[c.team].append(
                {u"two-teams"_qs, c.group, c.row,
                 u"%1 teller også for %2; en utøver kan bare telle for ett lag i sesongen."_qs.arg(
                     athleteText(athlete), joined(others))});
        }
    }
    for (int t = 0; t < teams.size(); ++t) {
        // The stable sort by (group, row) keeps several findings on one row in athlete order.
        std::stable_sort(found[t].begin(), found[t].end(),
                         [](const TeamFinding &a, const TeamFinding &b) {
                             return a.group != b.group ? a.group < b.group : a.row < b.row;
                         });
        teams[t]->findings += found[t];
    }
}

// Whether a ranks above b by points alone; equal teams share a place.
int comparePoints(const Team &a, const Team &b)
{
    // Returns -1 when a ranks higher, 1 when b does, 0 when equal. The higher counted total wins;
    // on a tie the sorted counted points are compared in turn, a missing entry counting 0. For
    // totals of 100, [60, 40] ranks above [70, 30]? No: 70 beats 60, so [70, 30] ranks first.
    if (a.counted != b.counted)
        return a.counted > b.counted ? -1 : 1;
    const qsizetype n = std::max(a.countedPoints.size(), b.countedPoints.size());
    for (qsizetype i = 0; i < n; ++i) {
        const std::int32_t pa = a.countedPoints.value(i);
        const std::int32_t pb = b.countedPoints.value(i);
        if (pa != pb)
            return pa > pb ? -1 : 1;
    }
    return 0;
}

// Marks the teams at positions [from, to) with `mark`, except that a place
// shared with a team outside [from, to) makes every team on it «tie-at-line».
void moveZone(QList<Team> &teams, qsizetype from, qsizetype to, unsigned mark)
{
    if (from >= to)
        return;
    // A place straddles when the team just before from, or the team at to, shares it with the
    // zone's edge team.
    QList<int> straddling;
    if (from > 0 && teams[from - 1].place == teams[from].place)
        straddling.append(teams[from].place);
    if (to < teams.size() && teams[to - 1].place == teams[to].place)
        straddling.append(teams[to - 1].place);
    for (Team &team : teams) {
        // A team already marked Up or Down keeps that mark and gets no TieAtLine; this matters for
        // the down zone, which is marked after the up zone.
        if (straddling.contains(team.place) && !(team.marks & (Up | Down)))
            team.marks |= TieAtLine;
    }
    // Straddling teams inside the zone get no move mark. For an up zone [0, 5) where the 5th and
    // 6th teams share place 5, both get TieAtLine and only the first four get Up.
    for (qsizetype i = from; i < to; ++i) {
        if (!straddling.contains(teams[i].place))
            teams[i].marks |= mark;
    }
}

void rankTable(Table &table, bool district)
{
    QList<Team> &teams = table.teams;
    // Teams without a report sort last, and reporting teams sort by comparePoints. Teams equal on
    // points, and all teams without a report, sort by club in Norwegian order.
    std::stable_sort(teams.begin(), teams.end(), [](const Team &a, const Team &b) {
        const bool aNone = a.marks & NoReport;
        const bool bNone = b.marks & NoReport;
        if (aNone != bNone)
            return bNone;
        if (!aNone) {
            if (const int c = comparePoints(a, b))
                return c < 0;
        }
        return norwegianLess(a.club.trimmed(), b.club.trimmed());
    });
    qsizetype reporting = 0;
    for (qsizetype i = 0; i < teams.size(); ++i) {
        Team &team = teams[i];
        if (team.marks & NoReport) {
            // Teams without a report sort last, so each of them gets the place after all reporting
            // teams, reporting + 1.
            team.place = int(reporting + 1);
            continue;
        }
        ++reporting;
        // A team equal on points to the one before shares its place, and the next team skips a
        // place: 1, 2, 2, 4.
        team.place =
            i > 0 && comparePoints(teams[i - 1], team) == 0 ? teams[i - 1].place : int(i + 1);
    }

    const int division = table.division;
    // An unknown division (0) gets places only, with no prizes or moves.
    if (division == 0)
        return;
    for (Team &team : teams) {
        if (team.marks & NoReport)
            continue;
        // Every team on place 1, tied ones included, gets Prize. Places 2 and 3 get PrizeOptional
        // only in 1. divisjon outside district tables.
        if (team.place == 1)
            team.marks |= Prize;
        else if (!district && division == 1 && team.place <= 3)
            team.marks |= PrizeOptional;
    }
    if (district)
        return;

    // m teams move: 5 for men, 3 for women. Division 1 has no up zone and division 4 no down zone.
    const qsizetype m = table.gender == Gender::Women ? kMovingWomen : kMovingMen;
    qsizetype upEnd = 0;
    if (division >= 2) {
        // The up line is capped at the reporting count, so teams without a report, which sort
        // last, are never moved up.
        const qsizetype line = std::min(m, reporting);
        moveZone(teams, 0, line, Up);
        upEnd = line;
        // The teams sharing a place across the line are decided by it too.
        while (upEnd < teams.size() && upEnd > 0 && teams[upEnd].place == teams[upEnd - 1].place &&
               !(teams[upEnd].marks & NoReport))
            ++upEnd;
    }
    if (division <= 3) {
        // The down zone is the last m teams, teams without a report included, but it never starts
        // inside the up zone or its tied teams. With 6 men's teams in 2. divisjon, up is [0, 5)
        // and down is [max(1, 5), 6), the last team only.
        const qsizetype from = std::max(teams.size() - m, upEnd);
        moveZone(teams, from, teams.size(), Down);
    }
    for (Team &team : teams) {
        // nextDivision follows the marks: Up moves to division - 1 and Down to division + 1;
        // TieAtLine and unmarked teams stay.
        team.nextDivision = division;
        if (team.marks & Up)
            team.nextDivision = division - 1;
        else if (team.marks & Down)
            team.nextDivision = division + 1;
    }
}

QChar sortChar(QChar c)
{
    // After lowercasing, æ/ä, then ø/ö, then å sort just after z, in that order.
    switch (c.unicode()) {
    case u'æ':
    case u'ä':
        return QChar(u'z' + 1);
    case u'ø':
    case u'ö':
        return QChar(u'z' + 2);
    case u'å':
        return QChar(u'z' + 3);
    default:
        return c;
    }
}

} // namespace

ReceivedReport receivedFrom(const QString &source, const Report &report)
{
    ReceivedReport received;
    received.source = source;
    received.header = report.record();
    for (int g = 1; g <= kGroupCount; ++g)
        received.groups[std::size_t(g - 1)] = report.group(g).rows;
    return received;
}

QString markNames(unsigned marks)
{
    static const std::pair<Mark, QStringView> names[] = {
        {Up, u"up"},
        {Down, u"down"},
        {TieAtLine, u"tie-at-line"},
        {Prize, u"prize"},
        {PrizeOptional, u"prize-optional"},
        {NoReport, u"no-report"},
    };
    QStringList out;
    for (const auto &[mark, name] : names) {
        if (marks & mark)
            out.append(name.toString());
    }
    return out.join(u',');
}

bool norwegianLess(QStringView a, QStringView b)
{
    const QString la = a.toString().toLower();
    const QString lb = b.toString().toLower();
    const qsizetype n = std::min(la.size(), lb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ca = sortChar(la[i]);
        const QChar cb = sortChar(lb[i]);
        if (ca != cb)
            return ca < cb;
    }
    // When one string is a prefix of the other, the shorter sorts first.
    return la.size() < lb.size();
}

std::int32_t scoreRow(const Result &row, int year, Gender gender)
{
    const QString cleaned = cleanNumberText(row.result);
    // A result whose cleaned text is empty or does not start with a digit scores 0 without calling
    // computePoints.
    if (cleaned.isEmpty() || !cleaned.front().isDigit())
        return 0;
    const ScoringBasis basis{gender, year};
    return computePoints(basis, row.event, cleaned, row.birthYear).points;
}

int reportYear(const ReceivedReport &report)
{
    return textutil::readWholeNumber(report.header.year);
}

Season computeSeason(const QList<ReceivedReport> &all, const Options &options)
{
    Season season;
    QList<const ReceivedReport *> reports;
    for (const ReceivedReport &report : all) {
        // With a district set, only reports whose district matches it, ignoring case and outer
        // blanks, are used.
        if (!options.district || report.header.district.trimmed().compare(
                                     options.district->trimmed(), Qt::CaseInsensitive) == 0)
            reports.append(&report);
    }

    season.year = options.year;
    // Year 0 means the season is chosen as the most common report year. Because the map runs
    // upward and >= is used, a tie goes to the later year: two reports of one year and two of a
    // later year pick the later one.
    if (season.year == 0) {
        std::map<int, int> counts;
        for (const ReceivedReport *report : reports)
            ++counts[reportYear(*report)];
        int best = 0;
        for (const auto &[year, count] : counts) {
            if (count >= best) {
                best = count;
                season.year = year;
            }
        }
    }

    QList<Scored> scored;
    QHash<QString, QString> seen;
    for (const ReceivedReport *report : reports) {
        const int year = reportYear(*report);
        // Reports of another year are recorded as skipped, with the reason, and are not scored.
        if (year != season.year) {
            season.skipped.append(
                {report->source, u"rapporten gjelder %1, ikke sesongen %2"_qs.arg(
                                     report->header.year.trimmed(), QString::number(season.year))});
            continue;
        }
        const QString key = teamKey(report->header);
        // A repeated team key is skipped and names the source of the first report, so input order
        // decides which report is used.
        if (const auto first = seen.constFind(key); first != seen.constEnd()) {
            season.skipped.append(
                {report->source, u"samme lag som %1 (%2, %3); brukes ikke"_qs.arg(
                                     *first, report->header.clubName.trimmed(),
                                     report->header.divisionAndGender.trimmed())});
            continue;
        }
        seen.insert(key, report->source);
        Scored s;
        s.report = report;
        s.ownDivision = seriesrules::readDivision(report->header.divisionAndGender);
        scored.append(s);
    }

    season.reportsUsed = int(scored.size());

    // Matching with last season's list, before scoring, since the list's
    // division decides how many results count.
    QList<int> listedDivision(scored.size(), -1);
    QList<bool> listUsed;
    if (options.previous) {
        const QList<ListedTeam> &list = *options.previous;
        listUsed.fill(false, list.size());
        for (qsizetype s = 0; s < scored.size(); ++s) {
            const ReportRecord &header = scored[s].report->header;
            const Gender gender = genderOf(header);
            QList<qsizetype> candidates;
            for (qsizetype l = 0; l < list.size(); ++l) {
                // listUsed lets a list entry be claimed by one report only.
                if (!listUsed[l] && list[l].gender == gender &&
                    sameClub(list[l].club, header.clubName))
                    candidates.append(l);
            }
            qsizetype match = -1;
            // When only one entry has the same club and gender, it matches whatever its division.
            // With several, an exact division text wins; failing that, the first whose division
            // number equals the report's own wins.
            if (candidates.size() == 1) {
                match = candidates.first();
            } else {
                for (const qsizetype l : candidates) {
                    if (list[l].divisionAndGender.trimmed() == header.divisionAndGender.trimmed()) {
                        match = l;
                        break;
                    }
                }
                for (qsizetype i = 0; match < 0 && i < candidates.size(); ++i) {
                    if (list[candidates[i]].division == scored[s].ownDivision)
                        match = candidates[i];
                }
            }
            if (match >= 0) {
                listUsed[match] = true;
                listedDivision[s] = list[match].division;
            }
        }
    }

    for (qsizetype s = 0; s < scored.size(); ++s) {
        const int listed = listedDivision[s];
        // checkDivision is nonzero only when the list names a division different from the report's
        // own; that division is then checked, and a division-changed finding is added.
        const int checkDivision = listed > 0 && listed != scored[s].ownDivision ? listed : 0;
        scored[s].team = scoreTeam(*scored[s].report, season.year, checkDivision, options);
        if (listed > 0 && listed != scored[s].ownDivision) {
            scored[s].team.findings.append(
                {u"division-changed"_qs, 0, 0,
                 u"Rapporten er for «%1», men laget står i %2. divisjon etter fjorårets "
                 u"tabeller."_qs.arg(scored[s].report->header.divisionAndGender.trimmed(),
                                     QString::number(listed))});
        }
    }

    // Cross-team findings go before division-changed, so those are moved
    // after them.
    for (const Gender gender : {Gender::Men, Gender::Women}) {
        QList<Team *> teams;
        for (Scored &s : scored) {
            if (s.team.gender == gender)
                teams.append(&s.team);
        }
        // division-changed, appended last by the loop above, is taken off, findTwoTeams appends
        // its findings, and it is put back so it stays last.
        QList<TeamFinding> changed(teams.size());
        for (qsizetype t = 0; t < teams.size(); ++t) {
            auto &findings = teams[t]->findings;
            if (!findings.isEmpty() && findings.back().kind == u"division-changed") {
                changed[t] = findings.takeLast();
            }
        }
        findTwoTeams(teams);
        for (qsizetype t = 0; t < teams.size(); ++t) {
            if (!changed[t].kind.isEmpty())
                teams[t]->findings.append(changed[t]);
        }
    }

    // The tables.
    std::map<std::pair<int, int>, Table> tables; // (gender order, division order)
    const auto tableOf = [&tables](Gender gender, int division) -> Table & {
        const int g = gender == Gender::Men ? 0 : 1;
        // Division 0 is keyed as 5, so unknown-division tables come after divisions 1..4 in the
        // map, with men before women.
        const int d = division == 0 ? 5 : division;
        Table &table = tables[{g, d}];
        table.gender = gender;
        table.division = division;
        return table;
    };
    for (qsizetype s = 0; s < scored.size(); ++s) {
        // A team goes to its listed division's table when it has one, else to its own division's;
        // division 0 makes a separate table.
        const int division = listedDivision[s] > 0 ? listedDivision[s] : scored[s].ownDivision;
        tableOf(scored[s].team.gender, division).teams.append(scored[s].team);
    }
    if (options.previous) {
        const QList<ListedTeam> &list = *options.previous;
        for (qsizetype l = 0; l < list.size(); ++l) {
            // Listed teams that sent no report appear in their division's table marked NoReport;
            // entries whose division is outside 1..4 are dropped.
            if (listUsed[l] || list[l].division < 1 || list[l].division > 4)
                continue;
            Team team;
            team.club = list[l].club;
            team.divisionAndGender = list[l].divisionAndGender;
            team.gender = list[l].gender;
            team.marks = NoReport;
            tableOf(team.gender, list[l].division).teams.append(team);
        }
    }
    const bool district = options.district.has_value();
    for (auto &[key, table] : tables) {
        rankTable(table, district);
        // District tables and unknown-division tables carry no next division.
        if (district || table.division == 0) {
            for (Team &team : table.teams)
                team.nextDivision = 0;
        }
        season.tables.append(std::move(table));
    }
    return season;
}

} // namespace standings
