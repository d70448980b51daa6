#include "rules/receivedreports.h"

#include "output/reporttextreader.h"
#include "report/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace receivedreports {

namespace {

const QString kNotAReport =
    u"ingen rapport (verken en rapportfil med tittellinjen eller en rapportkatalog)"_qs;

bool namesGender(const QString &divisionAndGender)
{
    // This is a case-sensitive substring test: any text holding «Menn» or «Kvin» passes, such as
    // «2. divisjon Kvinner».
    return divisionAndGender.contains(u"Menn") || divisionAndGender.contains(u"Kvin");
}

bool isReportDirectory(const QString &path)
{
    // A folder counts as a report directory only when its list file exists there as a regular
    // file.
    return QFileInfo(QDir(path).filePath(kReportListFileName.toString())).isFile();
}

void readReportDirectory(const QString &path, Received &into)
{
    const QString listFile = QDir(path).filePath(kReportListFileName.toString());
    QList<std::pair<ReportRecord, int>> records;
    // All records are gathered first. Each is then loaded by its row number, and that number also
    // forms the source «LIST#N».
    ReportListFile(listFile).readAll([&](const ReportRecord &record, int row) {
        records.append({record, row});
    });
    for (const auto &[record, row] : records) {
        const QString source = u"%1#%2"_qs.arg(listFile, QString::number(row));
        const ReportLoad load = Report::load(path, QString::number(row));
        // A report whose group files fail to load is skipped with the loader's message.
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

// A file: a report when it has the title line. `quiet` leaves a file that is
// no report without a word, as inside a folder.
void readFile(const QString &path, bool quiet, Received &into)
{
    QFile file(path);
    // An unreadable file is reported even when quiet; quiet only silences «ingen rapport».
    if (!file.open(QIODevice::ReadOnly)) {
        into.problems.append({path, 0, u"kan ikke leses: %1"_qs.arg(file.errorString())});
        return;
    }
    if (!readTextReport(path, file.readAll(), into) && !quiet)
        into.problems.append({path, 0, kNotAReport});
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
    // Lines the reader could not place are reported even when the report is then skipped for its
    // gender.
    for (const reporttext::UnreadLine &line : read.unread)
        into.problems.append({source, line.line, line.reason});
    if (!namesGender(read.header.divisionAndGender)) {
        into.problems.append({source, 0,
                              u"divisjon og kjønn kan ikke leses av «%1»"_qs.arg(
                                  read.header.divisionAndGender.trimmed())});
        // This still returns true, because the bytes were a report; readFile must not add «ingen
        // rapport» as well.
        return true;
    }
    into.reports.append(standings::receivedFrom(source, reporttext::toReport(read)));
    return true;
}

Received gather(const QStringList &paths)
{
    Received into;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.exists()) {
            into.problems.append({path, 0, u"finnes ikke"_qs});
        } else if (info.isDir() && isReportDirectory(path)) {
            readReportDirectory(path, into);
        } else if (info.isDir()) {
            const QDir folder(path);
            const QStringList entries =
                folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &entry : entries) {
                const QString found = folder.filePath(entry);
                // Subfolders that are not report directories are passed over silently, and nothing
                // deeper than one level is read.
                if (QFileInfo(found).isDir()) {
                    if (isReportDirectory(found))
                        readReportDirectory(found, into);
                } else {
                    readFile(found, true, into);
                }
            }
        } else {
            readFile(path, false, into);
        }
    }
    return into;
}

} // namespace receivedreports
