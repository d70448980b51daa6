/*
 * Loads a club's reports, turns their stored results and an accepted pool into one candidate list,
 * picks the teams and writes each team's choice back as its report's group files. loadReports
 * fills the reports. setPool rebuilds entries, candidates and left-out rows from them and clears
 * the teams. select fills the teams, and write builds one replacement per report from groupList.
 * The calls must come in that order. Candidates are built at the same indexes as entries, so a
 * placement's candidate index and Chosen::entry both index entries().
 */
#include "rules/seasonplan.h"

#include "common/textutil.h"
#include "report/groupresultfile.h"
#include "report/report.h"
#include "rules/seriesrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace seasonplan {

// Gives a message only when four things hold: the report is listed, the typed text differs from
// the list's own number, none of the five group files of the typed number exists, and at least one
// of the listed number's files does. Example: typed «01» maps to row 1 and is listed as «1»; if no
// file of «01» exists but one of «1» does, the message asks for 1.
QString strayReportNumber(const QString &directory, const QString &number)
{
    const QDir dir(directory);
    // True as soon as any of the five group files of that number exists.
    const auto anyGroupFile = [&dir](const QString &reportNumber) {
        for (int group = 1; group <= 5; ++group) {
            if (QFileInfo::exists(dir.filePath(groupFileName(reportNumber, group))))
                return true;
        }
        return false;
    };
    const int row = reportListRow(number);
    if (!listedReport(ReportListFile(dir.filePath(kReportListFileName.toString())), row))
        return {};
    // The registry lists report N as «N», and the windows open its files so.
    const QString listed = QString::number(row);
    // The typed text is accepted as it stands when it is the listed number, when it already names
    // a file, or when the listed number names none either.
    if (listed == number || anyGroupFile(number) || !anyGroupFile(listed))
        return {};
    return u"rapport «%1» har ingen gruppefiler (%2 .. %3 finnes ikke), men rapportlista "
           u"kaller rapporten «%4», og dens filer %5 .. %6 finnes; skriv %7"_qs.arg(
               number, groupFileName(number, 1), groupFileName(number, 5), listed,
               groupFileName(listed, 1), groupFileName(listed, 5), listed);
}

// numbers is cleared first; on false it keeps the numbers read before the bad one. Empty text
// splits into one empty part and is refused, as are «1,,2» and a trailing comma.
bool parseReportNumbers(const QString &text, QStringList &numbers, QString &error)
{
    numbers.clear();
    QSet<int> rows;
    for (const QString &part : text.split(u',')) {
        const QString number = part.trimmed();
        // Starts false for an empty part, so a blank between commas is refused rather than
        // skipped.
        bool digits = !number.isEmpty();
        for (const QChar c : number)
            digits = digits && c >= u'0' && c <= u'9';
        if (!digits) {
            error = u"rapportnummeret må være sifre: «%1»"_qs.arg(number);
            return false;
        }
        // «1» and «01» name different files but the same report in RAPPORT.VSR.
        const int row = reportListRow(number);
        // Duplicates are judged by report-list row, so «1,01» is refused even though the texts
        // differ.
        if (rows.contains(row)) {
            error = u"rapport %1 er gitt mer enn én gang"_qs.arg(number);
            return false;
        }
        rows.insert(row);
        numbers.append(number);
    }
    return true;
}

bool readPoolFile(const QString &fileName, QByteArray &bytes, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"resultatfilen %1 kunne ikke leses: %2"_qs.arg(QDir::toNativeSeparators(fileName),
                                                                file.errorString());
        return false;
    }
    // Reads one byte past the limit, so a larger file is caught without reading it whole: exactly
    // 32 MB passes, one byte more is refused.
    bytes = file.read(kMaxPoolBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = u"resultatfilen %1 kunne ikke leses: %2"_qs.arg(QDir::toNativeSeparators(fileName),
                                                                file.errorString());
        return false;
    }
    if (bytes.size() > kMaxPoolBytes) {
        error = u"resultatfilen %1 er større enn %2 MB"_qs.arg(
            QDir::toNativeSeparators(fileName), QString::number(kMaxPoolBytes / (1024 * 1024)));
        return false;
    }
    return true;
}

// On false, the reports loaded before the failing one stay in reports().
bool SeasonPlan::loadReports(const QString &directory, const QStringList &numbers, int perGroup)
{
    m_reports.clear();
    m_error.clear();
    for (const QString &number : numbers) {
        ReportLoad load = ::Report::load(directory, number);
        if (load.problem != ReportLoad::Problem::None) {
            m_error = load.error;
            return false;
        }
        const ::Report &stored = load.report;
        Report report;
        report.number = number;
        report.record = stored.record();
        report.gender = stored.gender();
        report.year = stored.year();
        // A positive perGroup overrides every report; otherwise the count comes from the report's
        // own division and gender.
        report.perGroup = perGroup > 0 ? perGroup
                                       : seriesrules::countedPerGroup(
                                             seriesrules::readDivision(stored.divisionAndGender()),
                                             report.gender);
        for (int group = 1; group <= 5; ++group)
            report.stored[size_t(group - 1)] = stored.resultList(group);
        report.currentTotal = stored.totals().totalPoints;
        // Moved last, because `stored` refers into load.report and every read through it must come
        // before the move.
        report.source = std::move(load.report);
        // Each report is compared with the first, so all loaded reports share one gender and year.
        if (!m_reports.isEmpty() &&
            (report.gender != m_reports.front().gender || report.year != m_reports.front().year)) {
            m_error = u"rapport %1 og rapport %2 har ikke samme kjønn og år"_qs.arg(
                m_reports.front().number, number);
            return false;
        }
        m_reports.append(std::move(report));
    }
    return true;
}

Gender SeasonPlan::gender() const
{
    // With no report loaded, gender() is Gender::None and year() is 0.
    return m_reports.isEmpty() ? Gender::None : m_reports.front().gender;
}

std::int32_t SeasonPlan::year() const
{
    return m_reports.isEmpty() ? 0 : m_reports.front().year;
}

// Everything derived from an earlier pool is discarded, including the teams, so select must run
// again.
void SeasonPlan::setPool(const seasonpool::SeasonPool &pool, const QSet<int> &includedHigh)
{
    m_pool = pool;
    m_entries.clear();
    m_leftOut.clear();
    m_candidates.clear();
    m_teams.clear();
    for (qsizetype r = 0; r < m_reports.size(); ++r) {
        for (int group = 1; group <= 5; ++group) {
            const ResultList &list = m_reports[r].stored[size_t(group - 1)];
            // Empty rows are skipped, but Source keeps the stored row number, so gaps survive in
            // the source.
            for (int row = 1; row <= ResultList::kRowCount; ++row) {
                if (!list.row(row).isEmpty())
                    m_entries.append(Entry{list.row(row), Source{int(r), group, row, 0}});
            }
        }
    }
    for (const seasonpool::PoolRow &row : pool.rows) {
        if (row.highPoints && !includedHigh.contains(row.line))
            m_leftOut.append(row);
        else
            m_entries.append(Entry{row.row, Source{-1, 0, 0, row.line}});
    }
    for (const Entry &entry : m_entries) {
        selection::Candidate candidate;
        candidate.points = entry.row.points.counts();
        candidate.event = entry.row.eventNumber;
        candidate.eventKey = seriesrules::eventKey(entry.row.event);
        candidate.athlete = seriesrules::athleteOf(entry.row.athlete, entry.row.birthYear);
        m_candidates.append(candidate);
    }
}

void SeasonPlan::select()
{
    QList<int> perGroup;
    for (const Report &report : m_reports)
        perGroup.append(report.perGroup);
    m_teams.clear();
    // perGroup holds one count per report in load order, and the teams come back in the same
    // order.
    for (const selection::TeamSelection &selected :
         selection::selectTeams(m_candidates, gender(), perGroup)) {
        Team team;
        team.total = selected.total;
        for (const selection::Placement &placement : selected.placements)
            team.chosen.append(Chosen{placement.candidate, placement.group});
        m_teams.append(team);
    }
}

ResultList SeasonPlan::groupList(int team, int group) const
{
    ResultList list;
    int row = 1;
    // An out-of-range team gives a default Team through value(), so its lists are empty; results
    // beyond kRowCount rows are dropped.
    for (const Chosen &chosen : m_teams.value(team).chosen) {
        if (chosen.group == group && row <= ResultList::kRowCount)
            list.row(row++) = m_entries[chosen.entry].row;
    }
    list.sortByPoints();
    return list;
}

SeasonPlan::WriteOutcome SeasonPlan::write(bool overChanges)
{
    QList<ReportReplacement> replacements;
    for (qsizetype t = 0; t < m_reports.size(); ++t) {
        ReportReplacement replacement;
        // Points into m_reports, so the reports must not change while saveTogether runs; team t is
        // written to report t.
        replacement.report = &m_reports[t].source;
        for (int group = 1; group <= 5; ++group)
            replacement.lists[size_t(group - 1)] = groupList(int(t), group);
        replacements.append(replacement);
    }
    return ::Report::saveTogether(replacements, overChanges);
}

} // namespace seasonplan
