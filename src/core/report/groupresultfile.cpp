#include "report/groupresultfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

struct TextField
{
    QString ResultRecord::*member;
    qsizetype offset;
    int maxLength;
};

constexpr qsizetype kEventNumberOffset = 0;

const TextField kTextFields[] = {
    {&ResultRecord::athlete, 4, ResultRecord::athleteMax},
    {&ResultRecord::birthYear, 35, ResultRecord::birthYearMax},
    {&ResultRecord::resultText, 40, ResultRecord::resultTextMax},
    {&ResultRecord::pointsText, 51, ResultRecord::pointsTextMax},
    {&ResultRecord::place, 56, ResultRecord::placeMax},
    {&ResultRecord::date, 82, ResultRecord::dateMax},
    {&ResultRecord::mark, 88, ResultRecord::markMax},
};
static_assert(88 + recordfile::fieldSize(ResultRecord::markMax) + 3 == kResultRecordSize);

FileResult badGroup(int group)
{
    return FileResult::failure(u"Ukjent øvelse-gruppe "_qs + QString::number(group) + u'.',
                               QString());
}

// `failed` says what went wrong with the file: «kunne ikke åpnes», ...
FileResult readFailure(const QString &fileName, const QString &failed, const QString &reason)
{
    return FileResult::failure(u"Resultatene kunne ikke leses.\nFilen "_qs + fileName + u' ' +
                                   failed + u":\n"_qs + reason,
                               reason);
}

} // namespace

QByteArray encodeResultRecord(const ResultRecord &record)
{
    QByteArray bytes(kResultRecordSize, '\0');
    recordfile::writeInt32(bytes, kEventNumberOffset, record.eventNumber);
    for (const TextField &field : kTextFields)
        recordfile::writeText(bytes, field.offset, field.maxLength, record.*field.member);
    return bytes;
}

ResultRecord decodeResultRecord(QByteArrayView bytes)
{
    bytes = bytes.first(std::min(bytes.size(), kResultRecordSize));
    ResultRecord record;
    record.eventNumber = recordfile::readInt32(bytes, kEventNumberOffset);
    for (const TextField &field : kTextFields)
        record.*field.member = recordfile::readText(bytes, field.offset, field.maxLength);
    return record;
}

Result resultFromRecord(const ResultRecord &record)
{
    Result result;
    result.eventNumber = record.eventNumber;
    result.event = eventLabel(eventName(record.eventNumber), record.mark);
    result.mark = record.mark;
    result.athlete = record.athlete;
    result.birthYear = record.birthYear;
    result.result = record.resultText;
    result.points = ResultPoints(record.pointsText);
    result.place = record.place;
    result.date = record.date;
    return result;
}

ResultRecord recordFromResult(const Result &result)
{
    ResultRecord record;
    record.eventNumber = result.eventNumber;
    record.athlete = result.athlete;
    record.birthYear = result.birthYear;
    record.resultText = result.result;
    record.pointsText = result.points.text();
    record.place = result.place;
    record.date = result.date;
    record.mark = result.mark;
    return record;
}

QString groupFileName(QStringView reportNumber, int group)
{
    QString name = u"RAPP"_qs;
    name.append(reportNumber);
    return name + QString::number(group) + u".VSR"_qs;
}

int addGroupRecords(QByteArrayView bytes, int group, int recordsRead, ResultList &list,
                    ReportTotals &totals)
{
    for (qsizetype at = 0; at + kResultRecordSize <= bytes.size() && recordsRead < kMaxGroupRecords;
         at += kResultRecordSize) {
        const ResultRecord record = decodeResultRecord(bytes.sliced(at, kResultRecordSize));
        ++recordsRead;
        totals.addResult(group, ResultPoints(record.pointsText).counts());
        totals.athletes.add(record.athlete, record.birthYear);
        totals.places.add(record.place);
        if (recordsRead <= ResultList::kRowCount)
            list.row(recordsRead) = resultFromRecord(record);
    }
    return recordsRead;
}

namespace {

enum class MissingFile { Create, ReadAsEmpty };

// The one reading of a group file, for the entry window (which creates a
// missing file) and for readers that must leave the directory as it is.
GroupLoad loadGroupFile(const QString &fileName, int group, MissingFile missing, ResultList &list,
                        ReportTotals &totals, QList<Result> *stored = nullptr)
{
    GroupLoad load;
    if (!isGroupNumber(group)) {
        load.status = badGroup(group);
        return load;
    }
    list.clear();

    QFile file(fileName);
    if (!QFileInfo::exists(fileName)) {
        if (missing == MissingFile::ReadAsEmpty) {
            load.currentRow = list.firstFreeRow();
            return load;
        }
        // A group seen for the first time gets its empty file at once.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo::exists(fileName)) {
            load.status = readFailure(fileName, u"kunne ikke opprettes"_qs, file.errorString());
        }
        file.close();
    }
    if (load.status.ok && file.open(QIODevice::ReadOnly)) {
        // The fingerprint is of the bytes read, so the save checks the file
        // against exactly what the list shows; a damaged file larger than
        // what is read is told apart by the rest of it by size and time.
        const QFileInfo info(fileName);
        load.fingerprint.exists = true;
        load.fingerprint.modified = info.lastModified();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Read in blocks of whole records; a block that comes back short is
        // the end of the file, its tail not a record.
        constexpr qint64 kBlockBytes = 512 * kResultRecordSize;
        while (load.recordsRead < kMaxGroupRecords) {
            const QByteArray bytes = file.read(kBlockBytes);
            hash.addData(bytes);
            load.fingerprint.hashed += bytes.size();
            const int before = load.recordsRead;
            load.recordsRead = addGroupRecords(bytes, group, load.recordsRead, list, totals);
            for (int i = 0; stored && i < load.recordsRead - before; ++i)
                stored->append(resultFromRecord(decodeResultRecord(
                    QByteArrayView(bytes).sliced(i * kResultRecordSize, kResultRecordSize))));
            if (bytes.size() != kBlockBytes)
                break;
        }
        load.fingerprint.size = file.size();
        load.fingerprint.hash = hash.result();
        if (file.error() != QFileDevice::NoError) {
            load.status = readFailure(fileName, u"kunne ikke leses"_qs, file.errorString());
            load.fingerprint.hash.clear(); // matches nothing: the save asks first
        }
    } else if (load.status.ok) {
        load.status = readFailure(fileName, u"kunne ikke åpnes"_qs, file.errorString());
    }
    load.currentRow = list.firstFreeRow();
    return load;
}

// The name a group file is read by: bare in the working directory.
QString readName(const QString &directory, QStringView reportNumber, int group)
{
    const QString bare = groupFileName(reportNumber, group);
    return directory.isEmpty() ? bare : directory + u'/' + bare;
}

} // namespace

GroupLoad loadGroup(const QString &directory, QStringView reportNumber, int group, ResultList &list,
                    ReportTotals &totals, QList<Result> *stored)
{
    return loadGroupFile(readName(directory, reportNumber, group), group, MissingFile::Create, list,
                         totals, stored);
}

GroupLoad loadGroup(QStringView reportNumber, int group, ResultList &list, ReportTotals &totals)
{
    return loadGroup(QString(), reportNumber, group, list, totals);
}

GroupLoad readGroup(const QString &directory, QStringView reportNumber, int group, ResultList &list,
                    ReportTotals &totals)
{
    return loadGroupFile(readName(directory, reportNumber, group), group, MissingFile::ReadAsEmpty,
                         list, totals);
}

StoredGroup readStoredGroup(const QString &directory, QStringView reportNumber, int group)
{
    StoredGroup stored;
    if (!isGroupNumber(group)) {
        stored.status = badGroup(group);
        return stored;
    }
    const QString fileName = readName(directory, reportNumber, group);
    const QFileInfo info(fileName);
    if (!info.exists())
        return stored;
    // The time is taken before the bytes are read, so that for a file too
    // large to be hashed whole a write landing meanwhile shows as a change.
    sharedfile::Fingerprint &read = stored.fingerprint;
    read.exists = true;
    read.modified = info.lastModified();
    read.size = info.size();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        stored.status = readFailure(fileName, u"kunne ikke åpnes"_qs, file.errorString());
        read.error = file.errorString();
        return stored;
    }
    // Never more than the records that are read, so a huge file costs nothing.
    const QByteArray bytes = file.read(qint64(kMaxGroupRecords) * kResultRecordSize);
    if (file.error() != QFileDevice::NoError) {
        stored.status = readFailure(fileName, u"kunne ikke leses"_qs, file.errorString());
        read.error = file.errorString(); // no hash: matches nothing, a write asks first
    } else {
        // Of the bytes read, so a write checks the file against exactly what
        // the report holds; a damaged file larger than what is read is told
        // apart by the rest of it by size and time.
        read.size = file.size();
        read.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        read.hashed = bytes.size();
    }
    for (qsizetype at = 0; at + kResultRecordSize <= bytes.size(); at += kResultRecordSize)
        stored.rows.append(
            resultFromRecord(decodeResultRecord(bytes.sliced(at, kResultRecordSize))));
    return stored;
}

QByteArray encodeGroup(const ResultList &list)
{
    QByteArray contents;
    for (const Result &row : list.rows) {
        if (!row.isEmpty())
            contents += encodeResultRecord(recordFromResult(row));
    }
    return contents;
}

FileResult saveGroup(const QString &directory, QStringView reportNumber, int group,
                     const ResultList &list)
{
    if (!isGroupNumber(group))
        return badGroup(group);
    const QString bare = groupFileName(reportNumber, group);
    return recordfile::replaceFile(directory.isEmpty() ? bare : QDir(directory).filePath(bare),
                                   encodeGroup(list), u"Resultatene ble ikke lagret."_qs);
}

FileResult saveGroup(QStringView reportNumber, int group, const ResultList &list)
{
    return saveGroup(QString(), reportNumber, group, list);
}

sharedfile::GuardedWrite saveGroupChecked(const QString &directory, QStringView reportNumber,
                                          int group, const ResultList &list,
                                          const sharedfile::Fingerprint &read, bool overwrite)
{
    if (!isGroupNumber(group)) {
        sharedfile::GuardedWrite refused;
        refused.status = sharedfile::WriteStatus::Failed;
        refused.result = badGroup(group);
        return refused;
    }
    const QString bare = groupFileName(reportNumber, group);
    const QString fileName = directory.isEmpty() ? bare : QDir(directory).filePath(bare);
    const QString what = u"Resultatene ble ikke lagret."_qs;
    if (overwrite)
        return sharedfile::writeOver(fileName, encodeGroup(list), what);
    return sharedfile::writeIfUnchanged(fileName, encodeGroup(list), read, what);
}
