/*
 * Guards writes to report-folder files that other copies or programs may change meanwhile. A
 * reader's fingerprint is compared with the file on disk before it is replaced.
 * comparableFingerprint rehashes only as far as the earlier reading went, so sameFile compares
 * like with like. writeIfUnchanged then answers Changed or Failed without writing, and writeOver
 * first keeps a numbered backup. Both return the new bytes' fingerprint, which can serve as the
 * next read. For hand-finished files, a hidden hash record beside the file lets changedByHand see
 * edits, so writeRecorded backs them up before replacing the file and rewriting the record.
 */
#include "common/sharedfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <algorithm>
#include <string>

namespace sharedfile {

namespace {

QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Files of a report folder are small; one that is not is hashed in pieces,
// never read whole into memory, and only its first `maxBytes`.
bool hashFile(QFile &file, qint64 maxBytes, QByteArray &hash, qint64 &hashed)
{
    // Reads at most 64 KiB at a time and never past maxBytes. A 100 KiB file under the default
    // limit is read as 64 KiB, then 36 KiB, and the next empty read ends the loop. With maxBytes 0
    // nothing is read, hashed is 0 and the hash is that of no bytes.
    QCryptographicHash sum(QCryptographicHash::Sha256);
    hashed = 0;
    while (hashed < maxBytes) {
        const QByteArray block = file.read(std::min<qint64>(64 * 1024, maxBytes - hashed));
        if (block.isEmpty())
            break;
        sum.addData(block);
        hashed += block.size();
    }
    // A read that stopped on an error rather than at the end is a failure, so no caller keeps a
    // hash of part of a file as if it were the whole.
    if (file.error() != QFileDevice::NoError)
        return false;
    hash = sum.result();
    return true;
}

QString shownTime(const QDateTime &time)
{
    // The C locale keeps the digits and form fixed whatever the system's language, and the time is
    // shown in local time.
    return QLocale::c().toString(time.toLocalTime(), u"dd.MM.yyyy 'kl.' HH.mm.ss"_qs);
}

} // namespace

bool Fingerprint::sameFile(const Fingerprint &other) const
{
    // When either side is missing, existence alone decides: they match only when both are missing.
    if (!exists || !other.exists)
        return exists == other.exists;
    // An empty hash marks a file that could not be read, so it never matches. The time counts only
    // when the hash covers a prefix: a 100 MiB file hashed to 64 MiB with equal prefixes but
    // another modification time counts as changed.
    return size == other.size && hashed == other.hashed && !hash.isEmpty() && hash == other.hash &&
           (hashed == size || modified == other.modified);
}

Fingerprint fingerprintOf(const QString &fileName, qint64 maxBytes)
{
    Fingerprint print;
    const QFileInfo info(fileName);
    if (!info.exists())
        return print;
    print.exists = true;
    print.modified = info.lastModified();
    QFile file(fileName);
    QByteArray hash;
    qint64 hashed = 0;
    // On success the size is that of the opened file. When opening or reading fails, the size
    // comes from the directory entry, error holds the system's reason and the hash stays empty.
    if (file.open(QIODevice::ReadOnly) && hashFile(file, maxBytes, hash, hashed)) {
        print.size = file.size();
        print.hash = hash;
        print.hashed = hashed;
    } else {
        print.size = info.size();
        print.error = file.errorString();
    }
    return print;
}

namespace {

// The fingerprint of the file now, to compare with `read`: hashed as far as
// that reading was; a size that differs needs no hash.
Fingerprint comparableFingerprint(const QString &fileName, const Fingerprint &read)
{
    const QFileInfo info(fileName);
    // A difference in existence or size decides on its own, so maxBytes 0 skips reading. When the
    // earlier reading stopped at a prefix, only that many bytes are hashed now, so both hashes
    // cover the same bytes.
    const bool sameSize =
        info.exists() == read.exists && (!read.exists || info.size() == read.size);
    qint64 maxBytes = kMaxHashedBytes;
    if (!sameSize)
        maxBytes = 0;
    else if (read.hashed < read.size)
        maxBytes = read.hashed;
    return fingerprintOf(fileName, maxBytes);
}

} // namespace

bool stillAsRead(const QString &fileName, const Fingerprint &read)
{
    // error is not looked at here: an unreadable file fails sameFile through its empty hash.
    return comparableFingerprint(fileName, read).sameFile(read);
}

Fingerprint fingerprintOfBytes(QByteArrayView bytes)
{
    Fingerprint print;
    // modified stays empty; the writes below set it from the file after replacing it.
    print.exists = true;
    print.size = bytes.size();
    print.hash = hashOf(bytes);
    print.hashed = bytes.size();
    return print;
}

QString backupName(const QString &fileName)
{
    QString name = fileName + u".bak"_qs;
    for (int n = 1; QFileInfo::exists(name); ++n)
        // Joined, not formatted: a folder named «lag%2» stays in the name.
        name = fileName + u'.' + QString::number(n) + u".bak"_qs;
    return name;
}

bool keepBackup(const QString &fileName, QString &backup, QString &reason)
{
    // QFile::copy never replaces an existing file, so a backup that another
    // program made under the same name meanwhile makes us take the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt asks for the first free name again. If a copy fails while that name is
        // still free, the failure is real and returns at once. If another program took the name
        // meanwhile, the next number is tried. After 100 such names it gives up, with backup
        // holding the last name tried.
        backup = backupName(fileName);
        QFile original(fileName);
        if (original.copy(backup))
            return true;
        reason = original.errorString();
        if (!QFileInfo::exists(backup))
            return false;
    }
    return false;
}

GuardedWrite writeIfUnchanged(const QString &fileName, QByteArrayView contents,
                              const Fingerprint &read, const QString &what)
{
    GuardedWrite write;
    const Fingerprint onDisk = comparableFingerprint(fileName, read);
    // An unreadable file is a failure with the system's reason, not a change, since nothing shows
    // that it differs.
    if (!onDisk.error.isEmpty()) {
        write.status = WriteStatus::Failed;
        write.result = recordfile::saveFailure(what, fileName, onDisk.error);
        write.now = onDisk;
        return write;
    }
    if (!onDisk.sameFile(read)) {
        write.status = WriteStatus::Changed;
        write.now = onDisk;
        return write;
    }
    // status stays Written unless replaceFile fails. Then now keeps what was on disk, which was
    // still the file that was read.
    write.result = recordfile::replaceFile(fileName, contents, what);
    if (!write.result) {
        write.status = WriteStatus::Failed;
        write.now = onDisk;
        return write;
    }
    // Hashed whole and given the file's new time, so the result can be the read of the next
    // guarded write.
    write.now = fingerprintOfBytes(contents);
    write.now.modified = QFileInfo(fileName).lastModified();
    return write;
}

GuardedWrite writeOver(const QString &fileName, QByteArrayView contents, const QString &what)
{
    GuardedWrite write;
    const QFileInfo info(fileName);
    // A missing or empty file has nothing to lose, so no backup is made and backup stays empty.
    if (info.exists() && info.size() > 0) {
        QString reason;
        if (!keepBackup(fileName, write.backup, reason)) {
            write.status = WriteStatus::Failed;
            write.result = FileResult::failure(what + u"\nReservekopien "_qs +
                                                   QDir::toNativeSeparators(write.backup) +
                                                   u" kunne ikke lages:\n"_qs + reason,
                                               reason);
            // The message has already named the path tried; clearing it keeps callers from taking
            // it for a backup that exists.
            write.backup.clear();
            write.now = fingerprintOf(fileName);
            return write;
        }
    }
    write.result = recordfile::replaceFile(fileName, contents, what);
    if (!write.result) {
        write.status = WriteStatus::Failed;
        write.now = fingerprintOf(fileName);
        return write;
    }
    write.now = fingerprintOfBytes(contents);
    write.now.modified = QFileInfo(fileName).lastModified();
    return write;
}

QString changedQuestion(const QString &fileName, const Fingerprint &now,
                        const std::optional<ReportOwner> &changedBy)
{
    const QString name = QFileInfo(fileName).fileName();
    const QString who = changedBy ? reportlock::describeOwner(*changedBy) : u"et annet program"_qs;
    // A deleted file gets the form without a time; "\r" breaks the lines of the question.
    QString changed =
        now.exists ? u"Filen %1 er endret av %2 (%3)"_qs.arg(name, who, shownTime(now.modified))
                   : u"Filen %1 er slettet av %2"_qs.arg(name, who);
    return changed + u" etter at den ble lest.\r\r"_qs +
           u"Nei (Enter): hent inn filen slik den er nå. Det du ikke har lagret, må\r"_qs +
           u"noteres på nytt.\r"_qs +
           u"Ja: skriv over den. Den som er der nå, tas vare på som reservekopi (.bak)."_qs;
}

QString backupNote(const QString &fileName, const QString &backup)
{
    return u"Filen %1 slik den var før, er tatt vare på som\r%2"_qs.arg(
        QFileInfo(fileName).fileName(), QDir::toNativeSeparators(backup));
}

QString writtenRecordName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString name = u"."_qs + info.fileName() + u".sha256"_qs;
    // A bare name's path is ".", which is left off: «RAPPORT.TXT» gives «.RAPPORT.TXT.sha256», and
    // «lag/RAPPORT.TXT» gives «lag/.RAPPORT.TXT.sha256».
    return info.path() == u"."_qs ? name : info.path() + u'/' + name;
}

namespace {

// Whether `fileName` differs from the bytes the program last wrote there;
// empty `error` unless the file or its record could not be read.
bool changedByHand(const QString &fileName, QString &error)
{
    const Fingerprint now = fingerprintOf(fileName);
    // A missing or empty file has nothing to lose and is not changed. An unreadable one returns
    // false with error set, so callers must check error too.
    if (!now.exists)
        return false;
    if (!now.error.isEmpty()) {
        error = now.error;
        return false;
    }
    if (now.size == 0)
        return false;
    const QString recordName = writtenRecordName(fileName);
    // With no record, nothing shows the program wrote these bytes, so the file counts as changed
    // by hand and will be backed up.
    if (!QFileInfo::exists(recordName))
        return true;
    QFile record(recordName);
    if (!record.open(QIODevice::ReadOnly)) {
        error = record.errorString();
        return false;
    }
    // Reads the record's first 256 bytes, trimmed of the line end, as hex. A record that decodes
    // to nothing counts as changed.
    const QByteArray recorded = QByteArray::fromHex(record.read(256).trimmed());
    return recorded.isEmpty() || recorded != now.hash;
}

} // namespace

void setHidden(const QString &fileName, bool hidden)
{
#ifdef Q_OS_WIN
    const std::wstring path = QDir::toNativeSeparators(fileName).toStdWString();
    ::SetFileAttributesW(path.c_str(), hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL);
#else
    // A name that begins with a full stop is hidden already.
    Q_UNUSED(fileName);
    Q_UNUSED(hidden);
#endif
}

bool isAsLastWritten(const QString &fileName)
{
    QString error;
    // An unreadable file fails here too, so it is never replaced without a backup.
    return !changedByHand(fileName, error) && error.isEmpty();
}

RecordedWrite writeRecorded(const QString &fileName, QByteArrayView contents, const QString &what)
{
    RecordedWrite write;
    QString error;
    // Checked before anything is written: a file or record that cannot be read stops the write
    // with its reason, and nothing is changed.
    const bool byHand = changedByHand(fileName, error);
    if (!error.isEmpty()) {
        write.result = recordfile::saveFailure(what, fileName, error);
        return write;
    }
    if (byHand) {
        QString reason;
        if (!keepBackup(fileName, write.backup, reason)) {
            write.result = FileResult::failure(what + u"\nReservekopien "_qs +
                                                   QDir::toNativeSeparators(write.backup) +
                                                   u" kunne ikke lages:\n"_qs + reason,
                                               reason);
            write.backup.clear();
            return write;
        }
    }
    write.result = recordfile::replaceFile(fileName, contents, what);
    if (!write.result)
        return write;
    // Without the record the next write would keep this file as if it were
    // finished by hand: one backup too many, nothing lost, so a failure here
    // is not the write's failure.
    const QString recordName = writtenRecordName(fileName);
    // The record is replaced with its hidden attribute off and then given it back, so it ends
    // hidden whether it was new or already there.
    setHidden(recordName, false);
    // Hex text and "\r\n", which changedByHand reads back trimmed.
    recordfile::replaceFile(recordName, hashOf(contents).toHex() + "\r\n", what);
    setHidden(recordName, true);
    return write;
}

} // namespace sharedfile
