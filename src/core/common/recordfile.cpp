/*
 * Provides the byte-level helpers for record files and the saves that replace a file whole. The
 * readers clamp every offset and length to the bytes they are given. The writers assert their
 * bounds instead. replaceFile() chains writeWhole() and commitWhole() through a QSaveFile, and a
 * successful commit also clears temporaries left by earlier saves that were cut short.
 */
#include "common/recordfile.h"

#include "common/windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

FileResult FileResult::failure(const QString &message, const QString &reason)
{
    FileResult result;
    result.ok = false;
    result.message = message;
    result.reason = reason;
    return result;
}

namespace recordfile {

std::int32_t readInt32(QByteArrayView record, qsizetype offset)
{
    // Bytes before the start or past the end of the record stay 0. A 2-byte record 01 02 read at
    // offset 0 gives 01 02 00 00, which is 513.
    unsigned char bytes[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < 4; ++i) {
        if (offset + i >= 0 && offset + i < record.size())
            bytes[i] = static_cast<unsigned char>(record[offset + i]);
    }
    return qFromLittleEndian<std::int32_t>(bytes);
}

void writeInt32(QByteArray &record, qsizetype offset, std::int32_t value)
{
    // These bounds are checked only by Q_ASSERT, so a release build does not check them; the
    // caller must keep the four bytes inside the record.
    Q_ASSERT(offset >= 0 && offset + 4 <= record.size());
    qToLittleEndian<std::int32_t>(value, record.data() + offset);
}

QString readText(QByteArrayView record, qsizetype offset, int maxLength)
{
    if (offset < 0 || offset >= record.size())
        return {};
    const qsizetype stored = static_cast<unsigned char>(record[offset]);
    const qsizetype available = record.size() - offset - 1;
    // With a 5-byte record, offset 1, a stored length of 10 and maxLength 20, only 3 bytes remain
    // after the length byte, so 3 are decoded.
    const qsizetype length = std::min({stored, qsizetype(maxLength), available});
    return windows1252::decode(record.sliced(offset + 1, length));
}

void writeText(QByteArray &record, qsizetype offset, int maxLength, QStringView text)
{
    Q_ASSERT(maxLength >= 0 && maxLength <= 255);
    Q_ASSERT(offset >= 0 && offset + fieldSize(maxLength) <= record.size());
    const QByteArray bytes =
        windows1252::encode(text.first(std::min(text.size(), qsizetype(maxLength))));
    // The length byte is the size of the encoded bytes. Old bytes after them stay in the field,
    // and readText never reaches them.
    record[offset] = static_cast<char>(bytes.size());
    std::copy(bytes.cbegin(), bytes.cend(), record.begin() + offset + 1);
}

bool writeWhole(QSaveFile &file, QByteArrayView bytes, QString &reason)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        // A write of 0 bytes counts as a failure too, so the loop cannot spin without making
        // progress.
        if (written <= 0) {
            reason = file.errorString();
            return false;
        }
        bytes = bytes.sliced(written);
    }
    return true;
}

bool commitWhole(QSaveFile &file, QString &reason)
{
    if (!file.flush()) {
        reason = file.errorString();
        // Cancelling here makes sure the target is not replaced by a file whose buffered bytes
        // were never written.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    removeLeftoverTemporaries(file.fileName());
    return true;
}

int removeLeftoverTemporaries(const QString &fileName)
{
    const QFileInfo target(fileName);
    QDir dir = target.absoluteDir();
    // The name is escaped and anchored at both ends, so a file whose name only contains the
    // target's name, or that has a longer suffix, never matches.
    const QRegularExpression temporary(u"\\A"_qs + QRegularExpression::escape(target.fileName()) +
                                       u"\\.[A-Za-z0-9]{6}\\z"_qs);
    int removed = 0;
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QString &name : names) {
        // A file that cannot be removed is skipped and not counted.
        if (temporary.match(name).hasMatch() && dir.remove(name))
            ++removed;
    }
    return removed;
}

FileResult saveFailure(const QString &what, const QString &fileName, const QString &reason)
{
    return FileResult::failure(
        what + u"\nFilen "_qs + fileName + u" kunne ikke skrives:\n"_qs + reason, reason);
}

FileResult replaceFile(const QString &fileName, QByteArrayView contents, const QString &what)
{
    QSaveFile file(fileName);
    const auto fail = [&](const QString &reason) {
        return saveFailure(what, fileName, reason);
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    QString reason;
    if (!writeWhole(file, contents, reason)) {
        // commitWhole cancels on its own when the flush fails, so only this write failure needs
        // the explicit cancel.
        file.cancelWriting();
        return fail(reason);
    }
    if (!commitWhole(file, reason))
        return fail(reason);
    return FileResult::success();
}

} // namespace recordfile
