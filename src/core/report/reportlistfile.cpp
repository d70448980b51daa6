/*
 * Converts report records to and from their fixed 256-byte form, and reads and rewrites the report
 * list file that holds them. Encoding and decoding walk one offset table, so both place each text
 * field at the same bytes, with the number at offset 0. readAll caps how much it reads and passes
 * the bytes to decodeAll, which gives each record a list row. write copies the old file around the
 * one new record through a QSaveFile, so the file is replaced whole or left as it was.
 * listedReport uses readAll to pick the first record for a row.
 */
#include "report/reportlistfile.h"

#include "common/reportcontext.h"
#include "common/textutil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// One text field of the record: the ReportRecord member it fills, the offset of its length byte
// and its maximum number of characters.
struct ReportTextField
{
    QString ReportRecord::*member;
    qsizetype offset;
    int maxLength;
};

constexpr qsizetype kNumberOffset = 0;

// Field order and offsets of the record; each field is its length byte plus
// its maximum, laid end to end from offset 4 up to the two unused last bytes.
const ReportTextField kReportTextFields[] = {
    {&ReportRecord::clubName, 4, ReportRecord::clubNameMax},
    {&ReportRecord::divisionAndGender, 40, ReportRecord::divisionAndGenderMax},
    {&ReportRecord::reportDate, 61, ReportRecord::reportDateMax},
    {&ReportRecord::contactPerson, 77, ReportRecord::contactPersonMax},
    {&ReportRecord::address, 113, ReportRecord::addressMax},
    {&ReportRecord::phone, 164, ReportRecord::phoneMax},
    {&ReportRecord::email, 177, ReportRecord::emailMax},
    {&ReportRecord::district, 213, ReportRecord::districtMax},
    {&ReportRecord::year, 249, ReportRecord::yearMax},
};
// The year field starts at 249 and takes 5 bytes; with the two unused bytes that lands exactly on
// 256, so a maximum changed without moving the offsets fails to compile.
static_assert(249 + recordfile::fieldSize(ReportRecord::yearMax) + 2 == kReportRecordSize);

// The first sentence of every failure message of write.
const QString kNotStored = u"Rapporten ble ikke lagret."_qs;

// Copies `count` bytes from `in` to `out` in pieces; false with the reason when
// either side fails.
bool copyBytes(QFile &in, QSaveFile &out, qint64 count, QString &reason)
{
    // Copies at most 64 KiB at a time, so a large file is never held in memory whole.
    constexpr qint64 kPiece = 64 * 1024;
    while (count > 0) {
        const QByteArray piece = in.read(std::min(count, kPiece));
        // An empty read before count reaches 0 means an error or an early end of the file;
        // stopping here keeps the loop from running forever.
        if (piece.isEmpty()) {
            reason = in.errorString();
            return false;
        }
        if (!recordfile::writeWhole(out, piece, reason))
            return false;
        // A read may return fewer bytes than asked for; the loop goes on until all `count` bytes
        // are written.
        count -= piece.size();
    }
    return true;
}

} // namespace

QByteArray encodeReportRecord(const ReportRecord &record)
{
    // Starting from all zeros leaves the two unused last bytes and the slack after each short text
    // at 0.
    QByteArray bytes(kReportRecordSize, '\0');
    recordfile::writeInt32(bytes, kNumberOffset, record.reportNumber);
    for (const ReportTextField &field : kReportTextFields)
        recordfile::writeText(bytes, field.offset, field.maxLength, record.*field.member);
    return bytes;
}

ReportRecord decodeReportRecord(QByteArrayView bytes)
{
    // Bytes past the first 256 are ignored; a shorter view is passed on as it is.
    bytes = bytes.first(std::min(bytes.size(), kReportRecordSize));
    ReportRecord record;
    record.reportNumber = recordfile::readInt32(bytes, kNumberOffset);
    for (const ReportTextField &field : kReportTextFields)
        record.*field.member = recordfile::readText(bytes, field.offset, field.maxLength);
    return record;
}

QString composeDivisionAndGender(QStringView division, Gender gender)
{
    QString stored = textutil::trimSpaces(division);
    // For example, "Veteran 2" for women gives "Veteran 2  Kvinner": 9 plus 9 characters, 18 in
    // all.
    stored.append(gender == Gender::Women ? kWomenWord : kMenWord);
    return stored;
}

bool divisionFits(QStringView division, Gender gender)
{
    // For example, "Veteran 2" for men is 9 + 6 = 15 characters and fits; a 12-character division
    // for women is 12 + 9 = 21 and does not.
    return composeDivisionAndGender(division, gender).size() <= ReportRecord::divisionAndGenderMax;
}

DivisionAndGender decodeDivisionAndGender(QStringView stored)
{
    // "Menn" is looked for first, so a text that holds both words reads as men.
    const qsizetype men = stored.indexOf(u"Menn");
    if (men >= 0)
        return {stored.first(men).toString(), Gender::Men};
    const qsizetype women = stored.indexOf(u"Kvin");
    // Any text without "Menn" is women, even one that holds neither word.
    return {women >= 0 ? stored.first(women).toString() : QString(), Gender::Women};
}

ReportListFile::ReportListFile(QString fileName) : m_fileName(std::move(fileName)) {}

FileResult ReportListFile::ensureExists() const
{
    // An existing file is left as it is, whatever it holds.
    if (QFileInfo::exists(m_fileName))
        return FileResult::success();
    QFile file(m_fileName);
    // NewOnly: never truncate a file that appeared in the meantime.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo::exists(m_fileName))
        return recordfile::saveFailure(u"Rapportlisten kunne ikke opprettes."_qs, m_fileName,
                                       file.errorString());
    return FileResult::success();
}

int ReportListFile::readAll(const Visitor &visitor) const
{
    QFile file(m_fileName);
    // A missing or unreadable file reads as an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Never more than the records that are read, so a huge file costs nothing.
    return decodeAll(file.read(qint64(kMaxReportRecords) * kReportRecordSize), visitor);
}

int ReportListFile::decodeAll(QByteArrayView contents, const Visitor &visitor)
{
    // Integer division drops a short tail: 600 bytes give 2 records. More than 255 whole records
    // are cut to 255.
    const int records = static_cast<int>(
        std::min<qsizetype>(contents.size() / kReportRecordSize, kMaxReportRecords));
    for (int read = 1; read <= records; ++read) {
        const ReportRecord record =
            decodeReportRecord(contents.sliced((read - 1) * kReportRecordSize, kReportRecordSize));
        // In a 3-record file, a record numbered 7 or 0 at position 2 goes to row 2. Two records
        // can therefore claim the same row.
        const bool numberFits = record.reportNumber >= 1 && record.reportNumber <= records;
        // With an empty visitor, only the count is returned.
        if (visitor)
            visitor(record, numberFits ? record.reportNumber : read);
    }
    return records;
}

FileResult ReportListFile::write(const ReportRecord &record) const
{
    QFile old(m_fileName);
    qint64 oldSize = 0;
    // A missing file counts as 0 bytes, so only report number 1 can be written to it, and the
    // first copy below then copies nothing.
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return recordfile::saveFailure(kNotStored, m_fileName, old.errorString());
        oldSize = old.size();
    }
    const qint64 wholeRecords = oldSize / kReportRecordSize;
    // Widened before subtracting, so the lowest int32 number cannot overflow.
    const qint64 position = qint64(record.reportNumber) - 1;
    // position equal to wholeRecords appends. With 600 old bytes, wholeRecords is 2, and number 3
    // writes at byte 512; the 88 stray bytes after 512 are not copied, so they are dropped.
    if (position < 0 || position > wholeRecords) {
        return FileResult::failure(kNotStored + u"\nRapportnummer "_qs +
                                       QString::number(record.reportNumber) +
                                       u" ligger utenfor rapportlisten."_qs,
                                   QString());
    }

    // QSaveFile writes to a temporary file and replaces the real one only on commit.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return recordfile::saveFailure(kNotStored, m_fileName, file.errorString());
    QString reason;
    const qint64 start = position * kReportRecordSize;
    const qint64 end = start + kReportRecordSize;
    // The old file is still at position 0 after open, so this copies the records before the slot.
    bool written = copyBytes(old, file, start, reason);
    if (written)
        written = recordfile::writeWhole(file, encodeReportRecord(record), reason);
    // The rest is copied only when the old file reaches past the new record: replacing record 1 of
    // a 3-record file copies bytes 256..767.
    if (written && oldSize > end) {
        written = old.seek(end) && copyBytes(old, file, oldSize - end, reason);
        // A failed seek leaves reason empty, so the old file's error is taken.
        if (!written && reason.isEmpty())
            reason = old.errorString();
    }
    if (!written) {
        // Drops the temporary file; the list stays exactly as it was.
        file.cancelWriting();
        return recordfile::saveFailure(kNotStored, m_fileName, reason);
    }
    // The old file is closed before the commit replaces it.
    old.close();
    if (!recordfile::commitWhole(file, reason))
        return recordfile::saveFailure(kNotStored, m_fileName, reason);
    return FileResult::success();
}

std::optional<ReportRecord> listedReport(const ReportListFile &file, int row)
{
    std::optional<ReportRecord> found;
    file.readAll([&](const ReportRecord &record, int listRow) {
        // `!found` keeps the first record that claims the row; the whole file is still read.
        if (listRow == row && !found)
            found = record;
    });
    return found;
}
