/*
 * Holds one report: its RAPPORT.VSR header, the stored rows of its five groups, and, per group,
 * how the reading went and the file's fingerprint as last read or written. load and loadGroup fill
 * that state through groupresultfile. saveGroup and saveTogether write through sharedfile checks
 * against m_read. After a successful write, they replace m_read and the group's rows with what was
 * written, so each later write is checked against this report's own last write, not against the
 * first read.
 */
#include "report/report.h"

#include "common/filetransaction.h"
#include "common/textutil.h"
#include "report/groupresultfile.h"
#include "scoring/eventcatalogue.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

// At most nine digits always fit in an int (999999999), so a longer number is refused as -1 rather
// than read by toInt; «03» and «3» both give row 3.
int reportListRow(const QString &number)
{
    return number.size() > 9 ? -1 : number.toInt();
}

Report::Report(QString directory, QString number)
    : m_directory(std::move(directory)), m_number(std::move(number))
{}

Report::Report(QString directory, QString number, ReportRecord header, ReportGroups groups,
               bool listed)
    : m_directory(std::move(directory)), m_number(std::move(number)), m_record(std::move(header)),
      m_listed(listed), m_groups(std::move(groups))
{}

// Nothing here writes: group files are read by readStoredGroup, which neither creates missing
// files nor changes existing ones.
ReportLoad Report::load(const QString &directory, const QString &number)
{
    ReportLoad load;
    Report &report = load.report;
    report.m_directory = directory;
    report.m_number = number;

    const QString listFile = QDir(directory).filePath(kReportListFileName.toString());
    if (std::optional<ReportRecord> record =
            listedReport(ReportListFile(listFile), report.listRow())) {
        report.m_record = std::move(*record);
        report.m_listed = true;
    }
    // Every group is read even when the header is missing or an earlier group failed; its sources
    // number the records 1, 2, … in file order.
    for (int g = 1; g <= kGroupCount; ++g) {
        StoredGroup stored = readStoredGroup(directory, number, g);
        ReportGroup &group = report.m_groups[std::size_t(g - 1)];
        group.rows = std::move(stored.rows);
        for (qsizetype i = 0; i < group.rows.size(); ++i)
            group.sources.append(int(i + 1));
        // Only the first failing group's status reaches the load result; m_statuses keeps each
        // group's own.
        if (!stored.status.ok && load.groupStatus.ok)
            load.groupStatus = stored.status;
        report.m_statuses[std::size_t(g - 1)] = stored.status;
        report.m_read[std::size_t(g - 1)] = stored.fingerprint;
    }

    // NotListed takes precedence over Unreadable, though groupStatus still carries the group
    // failure.
    if (!report.m_listed) {
        load.problem = ReportLoad::Problem::NotListed;
        load.error =
            u"rapport %1 finnes ikke i %2"_qs.arg(number, QDir::toNativeSeparators(listFile));
    } else if (!load.groupStatus.ok) {
        load.problem = ReportLoad::Problem::Unreadable;
        load.error = load.groupStatus.message;
    }
    return load;
}

// The stored pointer collects every record read, not only the four rows the list shows.
GroupLoad Report::loadGroup(int group, ResultList &list, ReportTotals &totals)
{
    QList<Result> rows;
    GroupLoad load = ::loadGroup(m_directory, m_number, group, list, totals, &rows);
    // For a group outside 1..5, ::loadGroup has already failed without touching anything, and the
    // indexing below would be out of range.
    if (!isGroupNumber(group))
        return load;
    ReportGroup &stored = m_groups[std::size_t(group - 1)];
    // The group is reset first, so sources from an earlier read cannot outlive its rows.
    stored = ReportGroup();
    stored.rows = std::move(rows);
    for (qsizetype i = 0; i < stored.rows.size(); ++i)
        stored.sources.append(int(i + 1));
    m_statuses[std::size_t(group - 1)] = load.status;
    m_read[std::size_t(group - 1)] = load.fingerprint;
    return load;
}

int Report::listRow() const
{
    return reportListRow(m_number);
}

std::int32_t Report::year() const
{
    return textutil::readWholeNumber(textutil::trimSpaces(m_record.year));
}

// An unlisted report's header is empty, so its gender is None rather than whatever decoding an
// empty field gives.
Gender Report::gender() const
{
    return m_listed ? decodeDivisionAndGender(m_record.divisionAndGender).gender : Gender::None;
}

QString Report::division() const
{
    return textutil::trimSpaces(decodeDivisionAndGender(m_record.divisionAndGender).division);
}

const ReportGroup &Report::group(int group) const
{
    // A function-local static, so the reference returned for a bad group number stays valid after
    // the call.
    static const ReportGroup none;
    return isGroupNumber(group) ? m_groups[std::size_t(group - 1)] : none;
}

std::array<QList<Result>, kGroupCount> Report::groupRows() const
{
    std::array<QList<Result>, kGroupCount> rows;
    for (int g = 1; g <= kGroupCount; ++g)
        rows[std::size_t(g - 1)] = group(g).rows;
    return rows;
}

ResultList Report::resultList(int group) const
{
    ResultList list;
    const QList<Result> &rows = this->group(group).rows;
    // A group with fewer than four rows leaves the remaining list rows as a fresh ResultList has
    // them.
    for (int r = 1; r <= ResultList::kRowCount && r <= rows.size(); ++r)
        list.row(r) = rows[r - 1];
    return list;
}

ReportTotals Report::totals() const
{
    ReportTotals totals;
    for (int g = 1; g <= kGroupCount; ++g) {
        // Recomputed from the held rows each call, so after a save the totals follow the rows
        // written, including records past the fourth.
        for (const Result &row : group(g).rows) {
            totals.addResult(g, row.points.counts());
            totals.athletes.add(row.athlete, row.birthYear);
            totals.places.add(row.place);
        }
    }
    return totals;
}

QString Report::groupFilePath(int group) const
{
    // Named exactly as saveGroupChecked names it, so changedSinceRead checks the file a save would
    // write.
    const QString bare = groupFileName(m_number, group);
    return m_directory.isEmpty() ? bare : QDir(m_directory).filePath(bare);
}

const sharedfile::Fingerprint &Report::readAs(int group) const
{
    static const sharedfile::Fingerprint missing;
    return isGroupNumber(group) ? m_read[std::size_t(group - 1)] : missing;
}

bool Report::changedSinceRead(int group) const
{
    return isGroupNumber(group) && !sharedfile::stillAsRead(groupFilePath(group), readAs(group));
}

sharedfile::GuardedWrite Report::saveGroup(int group, const ResultList &list, bool overwrite)
{
    sharedfile::GuardedWrite saved =
        ::saveGroupChecked(m_directory, m_number, group, list, readAs(group), overwrite);
    // On Changed or failure, m_read is kept, so a repeated attempt is still checked against the
    // file as first read.
    if (saved.written() && isGroupNumber(group)) {
        m_read[std::size_t(group - 1)] = saved.now;
        holdSaved(group, list);
    }
    return saved;
}

TogetherWrite Report::saveTogether(const QList<ReportReplacement> &replacements, bool overChanges)
{
    TogetherWrite outcome;
    if (replacements.isEmpty())
        return outcome;
    // One folder, so that one commit covers every file.
    const QString directory = replacements.front().report->directory();
    for (const ReportReplacement &replacement : replacements) {
        // Compared as QDir, so two spellings of one folder count as the same folder.
        if (QDir(replacement.report->directory()) != QDir(directory)) {
            outcome.ok = false;
            outcome.error = u"rapportene ligger ikke i samme mappe; ingenting er skrevet"_qs;
            return outcome;
        }
    }
    const QDir dir(directory);
    const auto fileName = [&dir](const Report &report, int group) {
        return dir.filePath(groupFileName(report.number(), group));
    };
    for (const ReportReplacement &replacement : replacements) {
        // With overChanges the inner loop does not run, so no file is checked.
        for (int group = 1; group <= kGroupCount && !overChanges; ++group) {
            const QString name = fileName(*replacement.report, group);
            if (!sharedfile::stillAsRead(name, replacement.report->readAs(group))) {
                outcome.ok = false;
                outcome.error =
                    u"gruppefilen %1 er endret etter at den ble lest; ingenting er skrevet"_qs.arg(
                        QDir::toNativeSeparators(name));
                return outcome;
            }
        }
    }
    for (const ReportReplacement &replacement : replacements) {
        for (int group = 1; group <= kGroupCount; ++group) {
            const QString name = fileName(*replacement.report, group);
            // A missing file also has size 0, so neither empty nor missing files get a backup.
            if (QFileInfo(name).size() == 0)
                continue;
            QString backup;
            QString reason;
            if (!sharedfile::keepBackup(name, backup, reason)) {
                outcome.ok = false;
                outcome.error =
                    u"reservekopien %1 kunne ikke lages: %2; ingenting er skrevet"_qs.arg(
                        QDir::toNativeSeparators(backup), reason);
                return outcome;
            }
            outcome.backups.append(backup);
        }
    }
    // Every report's group files together: all of them or none (an
    // interrupted write is completed or rolled back at the next start).
    QList<filetransaction::FileChange> changes;
    // Every group of every report is written, an empty list giving an empty file; names are bare,
    // relative to the one directory committed in.
    for (const ReportReplacement &replacement : replacements) {
        for (int group = 1; group <= kGroupCount; ++group)
            changes.append({groupFileName(replacement.report->number(), group),
                            encodeGroup(replacement.lists[std::size_t(group - 1)])});
    }
    const filetransaction::Commit committed = filetransaction::commitAll(directory, changes);
    if (!committed.ok) {
        outcome.ok = false;
        outcome.error = committed.error;
        return outcome;
    }
    // change walks changes in the same report-then-group order they were appended, pairing each
    // file with its contents.
    qsizetype change = 0;
    for (const ReportReplacement &replacement : replacements) {
        Report &report = *replacement.report;
        for (int group = 1; group <= kGroupCount; ++group) {
            sharedfile::Fingerprint written =
                sharedfile::fingerprintOfBytes(changes[change++].contents);
            // The fingerprint is taken from the bytes written; the time is read back from disk,
            // since the write sets it.
            written.modified = QFileInfo(fileName(report, group)).lastModified();
            report.m_read[std::size_t(group - 1)] = written;
            report.holdSaved(group, replacement.lists[std::size_t(group - 1)]);
        }
    }
    return outcome;
}

// Callers pass only group 1..5; the index is not checked here.
void Report::holdSaved(int group, const ResultList &list)
{
    ReportGroup &stored = m_groups[std::size_t(group - 1)];
    stored = ReportGroup();
    for (const Result &row : list.rows) {
        if (!row.isEmpty()) {
            // The row as the file now gives it back.
            stored.rows.append(
                resultFromRecord(decodeResultRecord(encodeResultRecord(recordFromResult(row)))));
            // Empty rows are skipped, so sources number the written records 1, 2, … without gaps.
            stored.sources.append(int(stored.rows.size()));
        }
    }
}
