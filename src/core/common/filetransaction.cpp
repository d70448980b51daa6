#include "common/filetransaction.h"

#include "common/recordfile.h"
#include "common/reportlock.h"
#include "common/sharedfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>

#include <string>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace filetransaction {

namespace {

constexpr QByteArrayView kMagic = "PONTAREL-UTVALG 1";
constexpr QByteArrayView kEnd = "slutt";
const QString kPrefix = u".~utvalg."_qs;

int g_failAt = 0;
int g_stopBefore = 0;
int g_lastSteps = 0;

QString pathIn(const QString &directory, const QString &name)
{
    return directory.isEmpty() ? name : QDir(directory).filePath(name);
}

QString stagedName(const QString &name)
{
    return kPrefix + name + u".ny"_qs;
}

QString keptName(const QString &name)
{
    return kPrefix + name + u".gml"_qs;
}

QString journalTemporaryName()
{
    return kJournalName.toString() + u".ny"_qs;
}

QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString shown(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// The bytes of `fileName`, or nothing when it does not exist or cannot be
// read (`error` then says why, empty for a file that is not there).
std::optional<QByteArray> readAll(const QString &fileName, QString *error = nullptr)
{
    QFile file(fileName);
    if (!QFileInfo::exists(fileName))
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool syncHandle(QFile &file)
{
#ifdef Q_OS_WIN
    const intptr_t handle = _get_osfhandle(file.handle());
    return handle != -1 && ::FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

QString systemReason()
{
#ifdef Q_OS_WIN
    wchar_t *text = nullptr;
    const DWORD code = ::GetLastError();
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString reason = text ? QString::fromWCharArray(text).trimmed() : QString::number(code);
    ::LocalFree(text);
    return reason;
#else
    return QString::fromLocal8Bit(std::strerror(errno));
#endif
}

// The directory's entries made lasting, so that a rename survives a power
// cut. Windows writes them through with the rename itself.
void syncDirectory(const QString &directory)
{
#ifdef Q_OS_WIN
    Q_UNUSED(directory);
#else
    const QByteArray path = QFile::encodeName(directory.isEmpty() ? u"."_qs : directory);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// Writes `bytes` to `fileName` whole and flushes them to the disk; false with
// the system's reason.
bool writeDurably(const QString &fileName, QByteArrayView bytes, QString &reason)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return false;
    }
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0) {
            reason = file.errorString();
            file.close();
            QFile::remove(fileName);
            return false;
        }
        bytes = bytes.sliced(written);
    }
    if (!file.flush() || !syncHandle(file)) {
        reason = file.errorString().isEmpty() ? u"filen kunne ikke skrives til disken"_qs
                                              : file.errorString();
        file.close();
        QFile::remove(fileName);
        return false;
    }
    file.close();
    return true;
}

// Renames `from` over `to`, replacing it in one step.
bool replaceWith(const QString &from, const QString &to, QString &reason)
{
#ifdef Q_OS_WIN
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    if (::MoveFileExW(source.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
        return true;
#else
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
#endif
    reason = systemReason();
    return false;
}

bool runningHere(const QString &machine, qint64 pid)
{
    if (pid <= 0 || machine.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return false;
    return reportlock::processRunning(pid);
}

struct JournalEntry
{
    QString name;
    QByteArray newHash;
    QByteArray oldHash; // empty: the file did not exist
};

struct Journal
{
    QString machine;
    qint64 pid = 0;
    QList<JournalEntry> entries;
};

QByteArray encodeJournal(const Journal &journal)
{
    QByteArray bytes = kMagic.toByteArray() + '\n';
    bytes += "maskin\t" + journal.machine.toUtf8() + '\n';
    bytes += "prosess\t" + QByteArray::number(journal.pid) + '\n';
    for (const JournalEntry &entry : journal.entries) {
        bytes += "fil\t" + entry.name.toUtf8() + '\t' + entry.newHash + '\t' +
                 (entry.oldHash.isEmpty() ? QByteArray("-") : entry.oldHash) + '\n';
    }
    return bytes + kEnd.toByteArray() + '\n';
}

std::optional<Journal> decodeJournal(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2 || lines.front() != kMagic || !bytes.endsWith(kEnd.toByteArray() + '\n'))
        return std::nullopt;
    Journal journal;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields[0] == "maskin" && fields.size() == 2) {
            journal.machine = QString::fromUtf8(fields[1]);
        } else if (fields[0] == "prosess" && fields.size() == 2) {
            journal.pid = fields[1].toLongLong();
        } else if (fields[0] == "fil") {
            if (fields.size() != 4)
                return std::nullopt;
            const QString name = QString::fromUtf8(fields[1]);
            // Only a plain name in the folder: a damaged journal never names
            // a file elsewhere.
            if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u".."_qs ||
                name == u"."_qs)
                return std::nullopt;
            journal.entries.append(
                JournalEntry{name, fields[2], fields[3] == "-" ? QByteArray() : fields[3]});
        }
    }
    return journal;
}

// Removes the hidden files commits leave beside their targets (staged new
// files and kept copies) and a journal that never got its name; not the
// journal itself.
void removeLeftovers(const QString &directory)
{
    QDir dir(directory.isEmpty() ? u"."_qs : directory);
    const QStringList names = dir.entryList({kPrefix + u"*"_qs, journalTemporaryName()},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name == journalTemporaryName() ||
            (name.startsWith(kPrefix) && (name.endsWith(u".ny"_qs) || name.endsWith(u".gml"_qs))))
            dir.remove(name);
    }
}

// Counts the steps of a commit and makes the tests' faults happen.
class Steps
{
public:
    explicit Steps(int total) { g_lastSteps = total; }
    // False when the commit must stop dead here (a test's kill).
    bool mayGo() const { return g_stopBefore == 0 || m_done + 1 < g_stopBefore; }
    // True when this step is to fail.
    bool failsNow()
    {
        ++m_done;
        return g_failAt != 0 && m_done == g_failAt;
    }

private:
    int m_done = 0;
};

QString madeUpReason()
{
    return u"Det er ikke mer plass på disken (prøvefeil)"_qs;
}

Commit failure(const QString &fileName, const QString &reason, const QString &state)
{
    Commit commit;
    commit.ok = false;
    commit.file = fileName;
    commit.reason = reason;
    commit.error = u"filen %1 kunne ikke skrives: %2; %3"_qs.arg(shown(fileName), reason, state);
    return commit;
}

Commit stoppedDead()
{
    Commit commit;
    commit.ok = false;
    commit.error = u"lagringen ble avbrutt (prøve)"_qs;
    return commit;
}

} // namespace

Commit commitAll(const QString &directory, const QList<FileChange> &changes)
{
    const QString nothing = u"ingenting er endret"_qs;
    const QString journalName = pathIn(directory, kJournalName.toString());
    if (QFileInfo::exists(journalName)) {
        Commit busy;
        busy.ok = false;
        busy.file = journalName;
        busy.reason = u"en annen lagring av utvalget er underveis i mappen"_qs;
        busy.error = u"en annen lagring av utvalget er underveis i mappen (%1 finnes); %2"_qs.arg(
            shown(journalName), nothing);
        return busy;
    }
    removeLeftovers(directory);

    // What each target holds now, to keep.
    QList<std::optional<QByteArray>> olds;
    int existing = 0;
    for (const FileChange &change : changes) {
        QString error;
        const QString target = pathIn(directory, change.name);
        olds.append(readAll(target, &error));
        if (!error.isEmpty())
            return failure(target, error, nothing);
        existing += olds.back().has_value() ? 1 : 0;
    }
    Steps steps(int(changes.size()) * 2 + existing + 1);
    const auto cleanUp = [&] {
        for (const FileChange &change : changes) {
            QFile::remove(pathIn(directory, stagedName(change.name)));
            QFile::remove(pathIn(directory, keptName(change.name)));
        }
        QFile::remove(pathIn(directory, journalTemporaryName()));
    };

    // Every new file and every copy of an old one, on the disk beside its
    // target.
    Journal journal;
    journal.machine = QSysInfo::machineHostName();
    journal.pid = QCoreApplication::applicationPid();
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const FileChange &change = changes[i];
        const QString target = pathIn(directory, change.name);
        QString reason;
        if (olds[i]) {
            if (!steps.mayGo())
                return stoppedDead();
            const QString kept = pathIn(directory, keptName(change.name));
            if (steps.failsNow() || !writeDurably(kept, *olds[i], reason)) {
                cleanUp();
                return failure(target,
                               (reason.isEmpty() ? madeUpReason() : reason) +
                                   u" (kopien av den gamle, %1)"_qs.arg(keptName(change.name)),
                               nothing);
            }
        }
        if (!steps.mayGo())
            return stoppedDead();
        const QString staged = pathIn(directory, stagedName(change.name));
        if (steps.failsNow() || !writeDurably(staged, change.contents, reason)) {
            cleanUp();
            // A full disk or a read-only folder shows when the new file is
            // written beside the target: named as the target, which the user
            // knows, with the name it was written under.
            return failure(target,
                           (reason.isEmpty() ? madeUpReason() : reason) +
                               u" (under navnet %1)"_qs.arg(stagedName(change.name)),
                           nothing);
        }
        journal.entries.append(JournalEntry{change.name, hashOf(change.contents),
                                            olds[i] ? hashOf(*olds[i]) : QByteArray()});
    }

    // The journal, whole under its name, or not at all.
    if (!steps.mayGo())
        return stoppedDead();
    {
        const QString temporary = pathIn(directory, journalTemporaryName());
        QString reason;
        if (steps.failsNow() || !writeDurably(temporary, encodeJournal(journal), reason)) {
            cleanUp();
            return failure(journalName, reason.isEmpty() ? madeUpReason() : reason, nothing);
        }
        sharedfile::setHidden(temporary);
        syncDirectory(directory);
        if (!replaceWith(temporary, journalName, reason)) {
            cleanUp();
            return failure(journalName, reason, nothing);
        }
        syncDirectory(directory);
    }

    // Each new file in place of its target; a failure puts back those done.
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const QString target = pathIn(directory, changes[i].name);
        QString reason;
        if (!steps.mayGo())
            return stoppedDead();
        if (steps.failsNow())
            reason = u"Filen er åpen i et annet program (prøvefeil)"_qs;
        if (!reason.isEmpty() ||
            !replaceWith(pathIn(directory, stagedName(changes[i].name)), target, reason)) {
            bool back = true;
            for (qsizetype j = 0; j < i; ++j) {
                const QString done = pathIn(directory, changes[j].name);
                QString ignored;
                if (olds[j])
                    back =
                        replaceWith(pathIn(directory, keptName(changes[j].name)), done, ignored) &&
                        back;
                else
                    back = QFile::remove(done) && back;
            }
            syncDirectory(directory);
            if (!back) {
                // The journal stays: the next start completes the set or
                // rolls it back.
                return failure(target, reason,
                               u"filene som alt var skrevet, kunne ikke settes tilbake nå; "
                               u"det gjøres neste gang rapportene åpnes"_qs);
            }
            QFile::remove(journalName);
            syncDirectory(directory);
            cleanUp();
            return failure(target, reason, nothing);
        }
    }
    syncDirectory(directory);
    QFile::remove(journalName);
    syncDirectory(directory);
    cleanUp();
    for (const FileChange &change : changes)
        recordfile::removeLeftoverTemporaries(pathIn(directory, change.name));
    return {};
}

Recovery recover(const QString &directory)
{
    Recovery recovery;
    const QString journalName = pathIn(directory, kJournalName.toString());
    const QString folder = shown(directory.isEmpty() ? u"."_qs : directory);
    if (!QFileInfo::exists(journalName)) {
        removeLeftovers(directory);
        return recovery;
    }
    QString error;
    const std::optional<QByteArray> bytes = readAll(journalName, &error);
    const std::optional<Journal> journal = bytes ? decodeJournal(*bytes) : std::nullopt;
    if (!journal) {
        recovery.kind = Recovery::Kind::Failed;
        recovery.message =
            u"Mappen %1 har en påbegynt lagring av utvalget (%2) som ikke kan leses%3. "
            u"Ingenting er skrevet; se etter at gruppefilene er riktige, og fjern så %2."_qs.arg(
                folder, shown(journalName), error.isEmpty() ? QString() : u": "_qs + error);
        return recovery;
    }
    for (const JournalEntry &entry : journal->entries)
        recovery.files.append(entry.name);
    if (runningHere(journal->machine, journal->pid)) {
        recovery.kind = Recovery::Kind::Busy;
        recovery.message = u"En annen lagring av utvalget er underveis i mappen %1 (prosess %2). "
                           u"Vent til den er ferdig, og prøv igjen."_qs.arg(folder)
                               .arg(journal->pid);
        return recovery;
    }

    const auto hashOfFile = [&](const QString &name) -> std::optional<QByteArray> {
        const std::optional<QByteArray> contents = readAll(pathIn(directory, name));
        return contents ? std::optional<QByteArray>(hashOf(*contents)) : std::nullopt;
    };
    // Forward when every file is new already or has its new bytes waiting.
    bool forward = true;
    for (const JournalEntry &entry : journal->entries) {
        const bool done = hashOfFile(entry.name) == std::optional<QByteArray>(entry.newHash);
        const bool waiting =
            hashOfFile(stagedName(entry.name)) == std::optional<QByteArray>(entry.newHash);
        forward = forward && (done || waiting);
    }
    const QString names = recovery.files.join(u", "_qs);
    QStringList problems;
    if (forward) {
        for (const JournalEntry &entry : journal->entries) {
            const QString staged = pathIn(directory, stagedName(entry.name));
            QString reason;
            if (QFileInfo::exists(staged) &&
                !replaceWith(staged, pathIn(directory, entry.name), reason))
                problems.append(u"%1: %2"_qs.arg(entry.name, reason));
        }
    } else {
        for (const JournalEntry &entry : journal->entries) {
            const QString target = pathIn(directory, entry.name);
            const std::optional<QByteArray> now = hashOfFile(entry.name);
            QString reason;
            if (entry.oldHash.isEmpty()) {
                if (now && !QFile::remove(target))
                    problems.append(u"%1: kunne ikke fjernes"_qs.arg(entry.name));
            } else if (now != std::optional<QByteArray>(entry.oldHash)) {
                const QString kept = pathIn(directory, keptName(entry.name));
                if (hashOfFile(keptName(entry.name)) != std::optional<QByteArray>(entry.oldHash))
                    problems.append(u"%1: kopien av den gamle filen mangler"_qs.arg(entry.name));
                else if (!replaceWith(kept, target, reason))
                    problems.append(u"%1: %2"_qs.arg(entry.name, reason));
            }
        }
    }
    syncDirectory(directory);
    if (!problems.isEmpty()) {
        recovery.kind = Recovery::Kind::Failed;
        recovery.message =
            u"En lagring av utvalget i mappen %1 ble avbrutt, og den kunne ikke %2: %3. "
            u"Ingenting mer er skrevet; prøv igjen, eller se etter filene (%4)."_qs.arg(
                folder, forward ? u"fullføres"_qs : u"rulles tilbake"_qs, problems.join(u"; "_qs),
                names);
        return recovery;
    }
    QFile::remove(journalName);
    syncDirectory(directory);
    removeLeftovers(directory);
    for (const JournalEntry &entry : journal->entries)
        recordfile::removeLeftoverTemporaries(pathIn(directory, entry.name));
    if (forward) {
        recovery.kind = Recovery::Kind::Completed;
        recovery.message = u"En lagring av utvalget i mappen %1 ble avbrutt; den er nå fullført, "
                           u"og alle filene har det nye utvalget (%2)."_qs.arg(folder, names);
    } else {
        recovery.kind = Recovery::Kind::RolledBack;
        recovery.message =
            u"En lagring av utvalget i mappen %1 ble avbrutt; den er rullet tilbake, og alle "
            u"filene er som før lagringen (%2)."_qs.arg(folder, names);
    }
    return recovery;
}

namespace testing {

void failAtStep(int step)
{
    g_failAt = step;
}

void stopBeforeStep(int step)
{
    g_stopBefore = step;
}

int lastStepCount()
{
    return g_lastSteps;
}

} // namespace testing

} // namespace filetransaction
