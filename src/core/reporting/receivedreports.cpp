#include "reporting/receivedreports.h"

#include "report/report.h"
#include "reporting/reporttextreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace receivedreports {

namespace {

const QString kNotAReport =
    u"ingen rapport (verken en rapportfil med tittellinjen eller en rapportkatalog)"_qs;
const QString kNoReportInFolder = u"mappen har ingen rapport"_qs;

// A RAPPORT.TXT is a few kilobytes; a file many times that size is something
// else saved beside the reports (a picture, a program) and is not read in.
constexpr qint64 kLargestReportBytes = 4 * 1024 * 1024;
// Folders inside folders as deep as this, and no deeper: a link that leads
// back up would otherwise be followed for ever.
constexpr int kDeepestFolder = 8;

bool namesGender(const QString &divisionAndGender)
{
    return divisionAndGender.contains(u"Menn") || divisionAndGender.contains(u"Kvin");
}

bool isReportDirectory(const QString &path)
{
    return QFileInfo(QDir(path).filePath(kReportListFileName.toString())).isFile();
}

void readReportDirectory(const QString &path, Received &into)
{
    const QString listFile = QDir(path).filePath(kReportListFileName.toString());
    QList<std::pair<ReportRecord, int>> records;
    ReportListFile(listFile).readAll([&](const ReportRecord &record, int row) {
        records.append({record, row});
    });
    for (const auto &[record, row] : records) {
        const QString source = u"%1#%2"_qs.arg(listFile, QString::number(row));
        const ReportLoad load = Report::load(path, QString::number(row));
        if (!load.groupStatus.ok) {
            into.problems.append({source, 0, load.groupStatus.message});
            continue;
        }
        if (!namesGender(record.divisionAndGender)) {
            into.problems.append({source, 0,
                                  u"divisjon og kjønn kan ikke leses av «%1»"_qs.arg(
                                      record.divisionAndGender.trimmed())});
            continue;
        }
        into.reports.append(standings::receivedFrom(source, load.report));
    }
}

// A file of any name: a report when it has the title line. Returns whether
// it held one; a file that is no report is named.
bool readFile(const QString &path, Received &into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        into.problems.append({path, 0, u"kan ikke leses: %1"_qs.arg(file.errorString())});
        return false;
    }
    if (file.size() > kLargestReportBytes) {
        into.problems.append({path, 0,
                              u"for stor til å være en rapport (over %1 MB)"_qs.arg(
                                  kLargestReportBytes / (1024 * 1024))});
        return false;
    }
    if (readTextReport(path, file.readAll(), into))
        return true;
    into.problems.append({path, 0, kNotAReport});
    return false;
}

// A folder of received reports: its files whatever their names, and its
// folders, each a report directory or a folder of reports in turn (a club's
// own folder). Returns whether anything in it was a report.
bool readFolder(const QString &path, int depth, Received &into)
{
    if (isReportDirectory(path)) {
        readReportDirectory(path, into);
        return true;
    }
    if (depth > kDeepestFolder) {
        into.problems.append({path, 0, u"ligger for dypt i mapper inni mapper; ikke lest"_qs});
        return false;
    }
    const QDir folder(path);
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    bool found = false;
    for (const QString &entry : entries) {
        const QString inside = folder.filePath(entry);
        found = (QFileInfo(inside).isDir() ? readFolder(inside, depth + 1, into)
                                           : readFile(inside, into)) ||
                found;
    }
    // The files of a folder without a report are named one by one; an empty
    // folder is named itself.
    if (!found && entries.isEmpty())
        into.problems.append({path, 0, kNoReportInFolder});
    return found;
}

} // namespace

QString Problem::text() const
{
    if (line > 0)
        return u"%1:%2: %3"_qs.arg(source, QString::number(line), reason);
    return u"%1: %2"_qs.arg(source, reason);
}

bool readTextReport(const QString &source, const QByteArray &bytes, Received &into)
{
    const reporttext::ReadReport read = reporttext::readReportBytes(bytes);
    if (!read.isReport)
        return false;
    if (!namesGender(read.header.divisionAndGender)) {
        for (const reporttext::UnreadLine &line : read.unread)
            into.problems.append({source, line.line, line.reason});
        into.problems.append({source, 0,
                              u"divisjon og kjønn kan ikke leses av «%1»"_qs.arg(
                                  read.header.divisionAndGender.trimmed())});
        return true;
    }
    standings::ReceivedReport received =
        standings::receivedFrom(source, reporttext::toReport(read));
    for (const reporttext::UnreadLine &line : read.unread)
        received.unread.append({line.line, line.group, line.text, line.reason});
    into.reports.append(std::move(received));
    return true;
}

Received gather(const QStringList &paths)
{
    Received into;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.exists()) {
            into.problems.append({path, 0, u"finnes ikke"_qs});
        } else if (info.isDir()) {
            readFolder(path, 0, into);
        } else {
            readFile(path, into);
        }
    }
    return into;
}

} // namespace receivedreports
