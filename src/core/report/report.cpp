#include "report/report.h"

#include "common/textutil.h"
#include "report/groupresultfile.h"
#include "scoring/eventcatalogue.h"

#include <QDir>

#include <utility>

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
    for (int g = 1; g <= kGroupCount; ++g) {
        StoredGroup stored = readStoredGroup(directory, number, g);
        ReportGroup &group = report.m_groups[std::size_t(g - 1)];
        group.rows = std::move(stored.rows);
        for (qsizetype i = 0; i < group.rows.size(); ++i)
            group.sources.append(int(i + 1));
        if (!stored.status.ok && load.groupStatus.ok)
            load.groupStatus = stored.status;
        report.m_statuses[std::size_t(g - 1)] = stored.status;
    }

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

int Report::listRow() const
{
    return reportListRow(m_number);
}

std::int32_t Report::year() const
{
    return textutil::readWholeNumber(textutil::trimSpaces(m_record.year));
}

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
    for (int r = 1; r <= ResultList::kRowCount && r <= rows.size(); ++r)
        list.row(r) = rows[r - 1];
    return list;
}

ReportTotals Report::totals() const
{
    ReportTotals totals;
    for (int g = 1; g <= kGroupCount; ++g) {
        for (const Result &row : group(g).rows) {
            totals.addResult(g, row.points.counts());
            totals.athletes.add(row.athlete, row.birthYear);
            totals.places.add(row.place);
        }
    }
    return totals;
}

FileResult Report::saveGroup(int group, const ResultList &list)
{
    if (!isGroupNumber(group))
        return ::saveGroup(m_directory, m_number, group, list);
    const FileResult saved = ::saveGroup(m_directory, m_number, group, list);
    if (saved.ok)
        holdSaved(group, list);
    return saved;
}

sharedfile::GuardedWrite Report::saveGroupChecked(int group, const ResultList &list,
                                                  const sharedfile::Fingerprint &read,
                                                  bool overwrite)
{
    sharedfile::GuardedWrite saved =
        ::saveGroupChecked(m_directory, m_number, group, list, read, overwrite);
    if (saved.written() && isGroupNumber(group))
        holdSaved(group, list);
    return saved;
}

void Report::holdSaved(int group, const ResultList &list)
{
    ReportGroup &stored = m_groups[std::size_t(group - 1)];
    stored = ReportGroup();
    for (const Result &row : list.rows) {
        if (!row.isEmpty()) {
            // The row as the file now gives it back.
            stored.rows.append(
                resultFromRecord(decodeResultRecord(encodeResultRecord(recordFromResult(row)))));
            stored.sources.append(int(stored.rows.size()));
        }
    }
}
