#pragma once

// Files of a report folder that someone else may write while we hold them:
// a second copy of the program, a synced cloud folder, the command line.
//
// A reader takes the file's fingerprint when it reads it and hands it back to
// the write; the write replaces the file only when the file on disk is still
// the one that was read, and says so otherwise, so the caller can ask the
// user. A file written over on purpose is kept first as a backup beside it.
//
//     Fingerprint read = fingerprintOf(name);   // or of the bytes as they are read
//     ... the user changes what was read ...
//     GuardedWrite w = sharedfile::writeIfUnchanged(name, bytes, read, what);
//     if (w.status == WriteStatus::Changed)        // someone else wrote it
//         ask: take it in (read again), or sharedfile::writeOver(name, bytes, what)
//
// RAPPORT.TXT is finished by hand in the editor, so the program keeps the
// hash of the bytes it last wrote there beside it (writtenRecordName) and
// backs up a file that differs from them before writing a new one.

#include "common/recordfile.h"
#include "common/reportlock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

namespace sharedfile {

// What a file held when it was read. Two fingerprints of one file are the
// same file when both are missing, or both exist with the same size and the
// same bytes (SHA-256). The modification time counts only for a file too
// large to be hashed whole (a damaged one: the program's files are small),
// whose first `hashed` bytes are compared; otherwise it is kept for messages:
// a sync client that writes the same bytes again has changed nothing anyone
// could lose.
struct Fingerprint
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;
    qint64 hashed = 0; // the bytes the hash covers, from the start
    // Why a file that exists could not be read (the system's reason); such a
    // fingerprint has no hash.
    QString error;

    bool sameFile(const Fingerprint &other) const;
};

// The fingerprint of the file as it is on disk now. A file that exists but
// cannot be read gets no hash and the reason in `error`, so it never matches
// an earlier reading; the writes below then fail with that reason rather than
// call it a change.
constexpr qint64 kMaxHashedBytes = 64 * 1024 * 1024;
Fingerprint fingerprintOf(const QString &fileName, qint64 maxBytes = kMaxHashedBytes);

// Whether `fileName` on disk is still the file `read` was taken of; hashed
// only as far as that reading was, and not at all when the size differs.
bool stillAsRead(const QString &fileName, const Fingerprint &read);

// The fingerprint of `bytes`, as a file holding them would have.
Fingerprint fingerprintOfBytes(QByteArrayView bytes);

// The first free backup name of `fileName`: «RAPP14.VSR.bak», then
// «RAPP14.VSR.1.bak», «RAPP14.VSR.2.bak» ...
QString backupName(const QString &fileName);

// Copies `fileName` to the first free backup name, never over an earlier
// backup (a backup made meanwhile by another program is skipped). The
// backup's path in `backup`; false with the system's reason in `reason`.
bool keepBackup(const QString &fileName, QString &backup, QString &reason);

enum class WriteStatus {
    Written, // the file now holds the new bytes
    Changed, // the file on disk is not the one that was read: nothing written
    Failed,  // the write failed; the old file is whole (result.message says why)
};

struct GuardedWrite
{
    WriteStatus status = WriteStatus::Written;
    FileResult result;
    // The file as it is now: the bytes written, or (Changed) what is on disk.
    Fingerprint now;
    // The backup made before writing over a changed file, as a path.
    QString backup;

    bool written() const { return status == WriteStatus::Written; }
};

// Replaces `fileName` with `contents` through the crash-safe save when the
// file on disk is still `read`; otherwise writes nothing and answers Changed.
// `what` begins a failure's message («Resultatene ble ikke lagret.»).
GuardedWrite writeIfUnchanged(const QString &fileName, QByteArrayView contents,
                              const Fingerprint &read, const QString &what);

// Writes over whatever `fileName` holds now: a file that exists and is not
// empty is kept first as a backup (backupName); when that fails nothing is
// written.
GuardedWrite writeOver(const QString &fileName, QByteArrayView contents, const QString &what);

// The Norwegian question a window asks when a file changed under it: Yes
// writes over it (keeping a backup), No, the default, takes in the file as it
// is now. `changedBy` names who changed it when an owner file says who has
// the report now (reportlock.h); without it the change is another program's.
QString changedQuestion(const QString &fileName, const Fingerprint &now,
                        const std::optional<ReportOwner> &changedBy = std::nullopt);

// The Norwegian note that a file written over was kept as `backup`.
QString backupNote(const QString &fileName, const QString &backup);

// ---- RAPPORT.TXT and other files the user finishes by hand ----

// The name, beside `fileName`, of the record of the bytes the program last
// wrote there: «.RAPPORT.TXT.sha256», a hidden file (on Windows by its
// attribute). It begins with a full stop, so it is never taken for a report
// file, a note file or a backup, and never matches a save's leftover
// temporary name («RAPPORT.TXT.» and six letters or digits).
QString writtenRecordName(const QString &fileName);

// Whether `fileName` may be replaced without keeping it first: it does not
// exist, it is empty, or its bytes are those the record says the program last
// wrote. A file without a record counts as changed by hand; one that cannot
// be read is not as last written.
bool isAsLastWritten(const QString &fileName);

struct RecordedWrite
{
    FileResult result;
    // The backup of a hand-finished file, as a path; empty when none was made.
    QString backup;
};

// Writes `contents` to `fileName` as the program's own text: a file that is
// not as the program last wrote it is first kept as a backup (when that fails,
// or the file cannot be read, nothing is written), then the file is replaced
// through the crash-safe save and the record of its bytes written beside it.
RecordedWrite writeRecorded(const QString &fileName, QByteArrayView contents, const QString &what);

// Gives `fileName` the hidden attribute on Windows, or takes it off; elsewhere
// a name that begins with a full stop is hidden already, and nothing is done.
void setHidden(const QString &fileName, bool hidden = true);

} // namespace sharedfile
