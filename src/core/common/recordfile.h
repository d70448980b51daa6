#pragma once

// What the record files of the program have in common: little-endian 32-bit
// numbers, texts stored as a length byte followed by up to `maxLength`
// Windows-1252 bytes, and saves that replace a file whole or not at all.
//
// Reading is defensive: a length byte larger than its field is taken as the
// field's maximum, and nothing is ever read outside the bytes handed in, so a
// short or damaged record decodes to something harmless.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

class QSaveFile;

// The outcome of a file operation. `message` is the Norwegian text to show the
// user (lines separated by '\n'), ending in the system's own reason, which is
// also kept apart in `reason`. Both are empty when `ok`.
struct FileResult
{
    bool ok = true;
    QString message;
    QString reason;

    explicit operator bool() const { return ok; }
    static FileResult success() { return {}; }
    static FileResult failure(const QString &message, const QString &reason);
};

namespace recordfile {

// Bytes a text field takes in a record: its length byte and its characters.
constexpr qsizetype fieldSize(int maxLength)
{
    return 1 + maxLength;
}

// The 32-bit number at `offset`; bytes missing from `record` count as 0.
std::int32_t readInt32(QByteArrayView record, qsizetype offset);
void writeInt32(QByteArray &record, qsizetype offset, std::int32_t value);

// The text of the field at `offset`: the length byte, clamped to `maxLength`
// and to the bytes present, then that many characters.
QString readText(QByteArrayView record, qsizetype offset, int maxLength);

// Stores `text` in the field at `offset`, cut at the end to `maxLength`
// characters. The rest of the field is left as it is (zero in a new record).
void writeText(QByteArray &record, qsizetype offset, int maxLength, QStringView text);

// Replaces the file `fileName` (relative names lie in the working directory)
// with `contents` through QSaveFile. On failure the old file is untouched and
// the result carries `what` (e.g. "Rapporten ble ikke lagret.") followed by
// the file name and the system's reason.
FileResult replaceFile(const QString &fileName, QByteArrayView contents, const QString &what);

// The two halves of a save through QSaveFile, for savers that write in
// pieces; open the file with QIODevice::Unbuffered. A full disk shows first as
// a short write without a reason, so writeWhole writes again after one, which
// then fails with the system's reason. commitWhole puts the file in place of
// the old one, true only when it is there whole: QSaveFile::commit() alone
// would rename the file into place and report success even when writing out
// buffered bytes failed, replacing the old file with a cut one.
bool writeWhole(QSaveFile &file, QByteArrayView bytes, QString &reason);
bool commitWhole(QSaveFile &file, QString &reason);

// Removes what saves of `fileName` that were cut short (the process killed
// between QSaveFile's open and its commit) left beside it: files named
// `fileName` + "." + six letters or digits, Qt's temporary-name pattern, in
// the file's directory, and nothing else (no other name, no directory, no
// symbolic link). commitWhole calls it after every successful save. Returns
// how many it removed.
int removeLeftoverTemporaries(const QString &fileName);

// The failure `replaceFile` reports, for savers that write in pieces.
FileResult saveFailure(const QString &what, const QString &fileName, const QString &reason);

} // namespace recordfile
