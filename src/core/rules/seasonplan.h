#pragma once

// The season's results for one or several reports of a club: the reports (as
// RAPPORT.VSR lists them), the results already stored in their group files,
// the pool read from a spreadsheet's text file, the best selection for each
// team, and the write that replaces each report's group files with it.
//
// The command line and the window both work through this:
//
//     SeasonPlan plan;
//     if (!plan.loadReports(directory, {"1", "2"}, 0)) ... plan.error()
//     plan.setPool(seasonpool::readSeasonPool(bytes, plan.gender(), plan.year()));
//     plan.select();
//     for each team: plan.team(t).chosen ...
//     plan.write();   // backups first, then all group files or none
//
// Candidates are in tie order: the stored results of the reports in the
// order given, each in (group, row) order, then the pool's rows in line order.

#include "common/recordfile.h"
#include "report/report.h"
#include "report/reportlistfile.h"
#include "report/resultlist.h"
#include "rules/seasonpool.h"
#include "rules/selection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace seasonplan {

// Where a candidate comes from: row `row` of stored group `group` of report
// `report` (an index into the reports), or line `line` of the pool.
struct Source
{
    int report = -1;
    int group = 0;
    int row = 0;
    int line = 0;
    bool isStored() const { return group != 0; }
};

struct Entry
{
    Result row;
    Source source;
};

struct Report
{
    QString number; // as typed, as the group files are named
    ReportRecord record;
    Gender gender = Gender::None;
    std::int32_t year = 0;
    int perGroup = 0; // counted results per group
    std::array<ResultList, 5> stored;
    // The report as it was read, whose group files the write checks and
    // replaces.
    ::Report source;
    std::int64_t currentTotal = 0; // the points of the stored results
};

struct Chosen
{
    int entry = 0; // index into entries()
    int group = 0; // 1..5
};

struct Team
{
    QList<Chosen> chosen; // groups 1..5 in order, each in tie order
    std::int64_t total = 0;
};

// A report number typed so that it names none of the group files, while
// the report list's own number for that report («1» for a typed «01», which
// names RAPP011.VSR .. RAPP015.VSR) names files that exist: a Norwegian
// message naming both; empty otherwise (also when the report is not listed).
QString strayReportNumber(const QString &directory, const QString &number);

// «1» or «1,2,3»: report numbers as typed (digits), highest priority first,
// blanks around each ignored. False with a Norwegian message for a number that
// is not digits or a report named twice.
bool parseReportNumbers(const QString &text, QStringList &numbers, QString &error);

// Bytes larger than this are not read as a pool.
constexpr qint64 kMaxPoolBytes = 32 * 1024 * 1024;

// The bytes of a pool file; false with a Norwegian message when it cannot be
// read or is too large.
bool readPoolFile(const QString &fileName, QByteArray &bytes, QString &error);

class SeasonPlan
{
public:
    // Reads the reports `numbers` (digits, as typed; highest priority first)
    // from `directory`'s RAPPORT.VSR and their group files. `perGroup` 1..4
    // replaces every report's own count; 0 keeps them. False with error() set
    // when a report is missing, a group file cannot be read, or the reports
    // differ in gender or year.
    bool loadReports(const QString &directory, const QStringList &numbers, int perGroup);

    Gender gender() const;
    std::int32_t year() const;
    const QList<Report> &reports() const { return m_reports; }
    const QString &error() const { return m_error; }

    // Takes the pool and builds the candidates (stored results, then pool
    // rows). A row scoring above 1500 points takes part only when its line is
    // in `includedHigh`; the others are leftOut().
    void setPool(const seasonpool::SeasonPool &pool, const QSet<int> &includedHigh = {});
    const seasonpool::SeasonPool &pool() const { return m_pool; }
    const QList<Entry> &entries() const { return m_entries; }
    // The rows above 1500 points that were not included, in line order.
    const QList<seasonpool::PoolRow> &leftOut() const { return m_leftOut; }

    // The best selection for every team (the split for several). Needs setPool.
    void select();
    const QList<Team> &teams() const { return m_teams; }

    // The group list report `team` gets for `group`: its chosen results, sorted
    // as the entry window sorts.
    ResultList groupList(int team, int group) const;

    // The group files of every report, in the folder loadReports read,
    // replaced by its selection (Report::saveTogether). A group file that
    // another program changed after loadReports read it makes the write
    // refuse, nothing written, unless `overChanges`. Then every group file
    // that holds anything is copied beside itself as a backup (its name +
    // ".bak", or + ".1.bak", ".2.bak" ... when that exists; an earlier backup
    // is never overwritten); when a backup fails nothing is written. Then the
    // group files of all the reports are replaced together, all or none
    // (filetransaction::commitAll): a write that fails part-way leaves every
    // report as it was and names the file that stopped it and why; one that
    // is interrupted is completed or rolled back by filetransaction::recover
    // at the next start, which the faces call before they read the reports.
    // After a write the files are checked against what it wrote.
    using WriteOutcome = TogetherWrite;
    WriteOutcome write(bool overChanges = false);

private:
    QList<Report> m_reports;
    QString m_error;
    seasonpool::SeasonPool m_pool;
    QList<Entry> m_entries;
    QList<seasonpool::PoolRow> m_leftOut;
    QList<selection::Candidate> m_candidates;
    QList<Team> m_teams;
};

} // namespace seasonplan
