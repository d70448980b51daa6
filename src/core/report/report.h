#pragma once

// One report: the header RAPPORT.VSR keeps for it, the results of its five
// groups, their totals, and the context it is read in (the number as typed,
// the year, the gender and the division its header gives). It is the one
// place a report folder's files are read and a group's file written; every
// face builds what it shows from it (the total report, RAPPORT.TXT, the
// printed report, the check, the season plan, the command line).
//
//     const ReportLoad load = Report::load(u"."_qs, u"03"_qs);
//     // reads RAPPORT.VSR row 3 and RAPP031.VSR .. RAPP035.VSR, writes nothing
//     if (load.problem == ReportLoad::Problem::None)
//         writeReportTextFile(reportHeader(load.report), totalReportOf(load.report));
//
// A reader of another source (a report text file) builds the same object
// from a header and five lists of rows, each row with the line it came from.
//
// The folder may be shared (another copy of the program, a synced cloud
// folder, the command line), so a report keeps what each group file held
// when it was read, and every write of a group file goes through that check:
// a file another program changed since is not written over unasked.
//
//     Report report(QString(), u"3"_qs);
//     report.loadGroup(4, list, totals);            // the entry window's group
//     ... the user notes a result ...
//     GuardedWrite w = report.saveGroup(4, list);   // Changed: someone else wrote it
//     if (w.status == WriteStatus::Changed && userSaysOverwrite)
//         w = report.saveGroup(4, list, true);       // the file as it was kept as a backup
//
// The number is kept as typed: «03» and «3» are one row of RAPPORT.VSR (the
// number read as a whole number) but name different group files
// (RAPP031.VSR, RAPP31.VSR).

#include "common/gender.h"
#include "common/recordfile.h"
#include "common/sharedfile.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "report/reporttotals.h"
#include "report/resultlist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The stored results of one group.
struct ReportGroup
{
    // Every result in stored order: all the records of the group's file (at
    // most kMaxGroupRecords), not only the four the result list shows.
    QList<Result> rows;
    // Where each row came from, one per row: its record number in the group
    // file (1..), or the line of the text file it was read from.
    QList<int> sources;

    bool operator==(const ReportGroup &) const = default;
};

using ReportGroups = std::array<ReportGroup, kGroupCount>;

struct ReportLoad;
struct ReportReplacement;
struct TogetherWrite;

class Report
{
public:
    // A report without a header or results, of report `number` in `directory`
    // (the working directory when empty): what the entry window loads its
    // group through. Nothing is read yet: each group file counts as missing
    // until loadGroup reads it, so a save over a file that exists is Changed.
    explicit Report(QString directory = QString(), QString number = QString());
    // A report read from elsewhere: its header and its five groups (groups[0]
    // is LØP 1); `listed` says whether the header is a real one.
    Report(QString directory, QString number, ReportRecord header, ReportGroups groups,
           bool listed = true);

    // Reads report `number` (digits, as typed) of `directory` (the working
    // directory when empty): its header from RAPPORT.VSR, in the row the
    // registry lists it, and its five group files. Only reads: a missing
    // group file is an empty group and is not created. Keeps what each group
    // file held as it was read (readAs), for the writes to check.
    static ReportLoad load(const QString &directory, const QString &number);

    // Loads group 1..5 for the entry window (loadGroup of groupresultfile.h):
    // creates the file empty when missing, fills rows 1..4 of `list`, adds
    // every record to `totals`, says the row the next note writes and how the
    // reading went. The group then holds every record read, and readAs(group)
    // the file as it was read. Another group number touches nothing and fails.
    GroupLoad loadGroup(int group, ResultList &list, ReportTotals &totals);

    const QString &directory() const { return m_directory; }
    const QString &number() const { return m_number; }
    // The list row of RAPPORT.VSR the number names; -1 for a number too long
    // to be one.
    int listRow() const;

    // Whether RAPPORT.VSR lists the report; when not, the header is empty.
    bool isListed() const { return m_listed; }
    const ReportRecord &record() const { return m_record; }
    // The year as a whole number (0 when it holds none), the gender (None
    // when not listed) and the division without its blanks, as the header
    // stores them.
    std::int32_t year() const;
    Gender gender() const;
    QString division() const;
    const QString &divisionAndGender() const { return m_record.divisionAndGender; }

    // Group 1..5; an empty group for any other number.
    const ReportGroup &group(int group) const;
    const ReportGroups &groups() const { return m_groups; }
    // What reading each group's file gave (the first is LØP 1's): a group
    // whose file could not be read holds what was read before the failure.
    const std::array<FileResult, kGroupCount> &groupStatuses() const { return m_statuses; }
    // The rows of the five groups (groups[0] is LØP 1), as the check reads them.
    std::array<QList<Result>, kGroupCount> groupRows() const;
    // The rows of group 1..5 as the entry window lists them: the first four
    // stored results in rows 1..4.
    ResultList resultList(int group) const;
    // Every result of the five groups counted: the points, the group sums,
    // the noting count and the athletes and places, in group order.
    ReportTotals totals() const;

    // The path of group 1..5's file as the writes name it: bare in the
    // working directory.
    QString groupFilePath(int group) const;
    // The file of group 1..5 as this report last read or wrote it; a missing
    // file's (exists false) for a group never read, or another number.
    const sharedfile::Fingerprint &readAs(int group) const;
    // Whether group 1..5's file is no longer what this report read or wrote
    // (another program wrote it); false for another number.
    bool changedSinceRead(int group) const;

    // Replaces the file of group 1..5 with the results of `list` (the rows
    // that are not empty), in order, through the crash-safe writer, when the file is
    // still as this report read or last wrote it (readAs); otherwise writes
    // nothing and answers Changed, with the file as it is now. With
    // `overwrite` it writes over whatever the file holds, keeping it first as
    // a backup. On failure the old file stays whole and the result carries the
    // Norwegian message with the system's reason. On success the group holds
    // the rows written and readAs the file written, so the next save is
    // checked against it.
    sharedfile::GuardedWrite saveGroup(int group, const ResultList &list, bool overwrite = false);

    // Replaces every group file of several reports of one folder together,
    // all of them or none: when a file is not as its report read it (unless
    // `overChanges`) nothing is written and the error names it; then every
    // group file that holds anything is kept as a backup beside itself
    // (sharedfile::keepBackup; when one fails nothing is written); then all
    // the files are replaced by filetransaction::commitAll, so a write that
    // fails or is interrupted part-way leaves every report as it was (an
    // interrupted one is completed or rolled back by filetransaction::recover
    // at the next start). On success each report holds its new groups and
    // their files as written. The reports are those of `replacements`, each
    // read by load; reports of different folders are refused.
    static TogetherWrite saveTogether(const QList<ReportReplacement> &replacements,
                                      bool overChanges = false);

private:
    void holdSaved(int group, const ResultList &list);

    QString m_directory;
    QString m_number;
    ReportRecord m_record;
    bool m_listed = false;
    ReportGroups m_groups;
    std::array<FileResult, kGroupCount> m_statuses;
    std::array<sharedfile::Fingerprint, kGroupCount> m_read;
};

// The new rows of one report's five groups, for Report::saveTogether.
struct ReportReplacement
{
    Report *report = nullptr;
    std::array<ResultList, kGroupCount> lists; // lists[0] is LØP 1's
};

struct TogetherWrite
{
    bool ok = true;
    QStringList backups; // the backups made, as paths
    // Norwegian: the file that stopped the write, why, and that nothing was
    // written.
    QString error;
};

struct ReportLoad
{
    enum class Problem {
        None,
        NotListed,  // RAPPORT.VSR has no such report; the groups are read all the same
        Unreadable, // a group file could not be read; its group holds what was read
    };
    Report report;
    Problem problem = Problem::None;
    // «rapport 03 finnes ikke i ./RAPPORT.VSR», or the first group file's
    // failure; empty when there is no problem.
    QString error;
    // The first group file that could not be read (also when the report is
    // not listed); report.groupStatuses() has each group's.
    FileResult groupStatus;
};

// The list row of RAPPORT.VSR a report number as typed names: the digits read
// as a whole number, -1 for more than nine of them.
int reportListRow(const QString &number);
