#pragma once

// Who has a report open. While a copy of the program has a report open it
// keeps an owner file beside the report's files, as office suites keep a lock
// file beside a document: who (user), on which machine, since when, and its
// process. A second copy, or the command line, reads it and tells the user.
//
// The owner file of report «1» is «.~lock.RAPP1#» in the report folder: it
// begins with a full stop (hidden, and on Windows it also gets the hidden
// attribute), so it is never taken for a report file, a backup or a note
// file, and its characters are allowed on Windows and Linux file systems.
//
//     ReportLock lock(directory, u"1"_qs);
//     LockAttempt a = lock.acquire();        // free, or left by a dead process
//     if (a.status == LockStatus::HeldByOther)
//         ... tell describeOwner(a.holder); lock.takeOver() on request
//     ...
//     lock.release();                         // also on destruction
//
// The file is made whole under a temporary name and then renamed into place
// without replacing anything, so two copies that start at once cannot both
// take it, and nobody reads a half-written owner. An owner file moved aside
// and found not to be ours is put back the same way, never over a file that
// another copy made meanwhile; what a copy that died while writing or moving
// its owner file left beside it («.~lock.RAPP1#.ny.…», «….tatt.…») is
// removed by the next claim. A lock whose holder ran on
// this machine and whose process no longer runs is stale and is taken over
// (acquire says so in `tookOverStale`). A holder on another machine is never
// taken for gone: only the user can decide that (takeOver).

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct ReportOwner
{
    QString user;
    QString machine;
    qint64 pid = 0;
    QDateTime since;
    // Tells two holdings apart, also two of one process.
    QString token;

    bool operator==(const ReportOwner &) const = default;
};

namespace reportlock {

// «.~lock.RAPP1#» for report «1» (the number exactly as typed, as the group
// files are named).
QString ownerFileName(QStringView reportNumber);

// This process as an owner: the login name, the machine's host name, the
// process id, now, and a new token.
ReportOwner thisProcess();

// The owner file's text and its reading; a file that does not read as one
// gives nothing.
QByteArray encodeOwner(const ReportOwner &owner);
std::optional<ReportOwner> decodeOwner(const QByteArray &bytes);

// Whether `pid` is a running process on this machine.
bool processRunning(qint64 pid);

// Whether `owner` held the lock on this machine from a process that no longer
// runs.
bool isStale(const ReportOwner &owner);

// Puts an owner file that was moved aside (to `aside`) back as `fileName`,
// in one step that never replaces a file: when a copy made a new owner file
// meanwhile, that newer claim stands and `aside` is removed. True when put
// back.
bool putBack(const QString &aside, const QString &fileName);

// «kari på maskinen KONTOR-2 siden 17.12.2026 kl. 11.02»
QString describeOwner(const ReportOwner &owner);

// The program's texts about an owner ("\r" breaks a line): the question when
// another copy has report `number` open (answered "Åpne for å se" or "Ta
// over"), the confirmation of a take-over, the note that a lock left by a
// copy that no longer runs was taken over, and the note to a copy whose
// report was taken over.
QString heldQuestion(QStringView number, const ReportOwner &holder);
QString takeOverQuestion(QStringView number, const ReportOwner &holder);
QString staleNote(QStringView number, const ReportOwner &holder);
QString takenOverNote(QStringView number, const std::optional<ReportOwner> &newHolder);

} // namespace reportlock

// Whether this copy may write the open report's files, asked before every
// write of them: a copy that opened the report only to look, or whose report
// another copy took over, writes none of them (group files, RAPPORT.VSR's row,
// RAPPORT.TXT) until the user takes it (back) through the registry.
struct ReportHolding
{
    enum class State {
        Mine,      // claimed here, or no owner file could be made
        LookOnly,  // another copy had it when it was opened here
        TakenOver, // claimed here, and since taken over by another copy
    };
    State state = State::Mine;
    // Who the owner file names when it is not this copy; nothing when it
    // names this copy, or there is none.
    std::optional<ReportOwner> holder;

    bool mayWrite() const { return state == State::Mine; }
};

namespace reportlock {

// Why nothing of report `number` was written here: opened only to look, or
// taken over, with the holder named when known, and then `nothingDone`.
// Empty for a report that is this copy's.
QString refusedNote(QStringView number, const ReportHolding &holding,
                    QStringView nothingDone = u"Ingenting er lagret.");

} // namespace reportlock

enum class LockStatus {
    Taken,       // this process holds the report now
    HeldByOther, // a live holder has it; nothing changed
    Failed,      // the owner file could not be made (error says why)
};

struct LockAttempt
{
    LockStatus status = LockStatus::Failed;
    // Who has the report (HeldByOther), or whose stale lock was taken over.
    ReportOwner holder;
    bool tookOverStale = false;
    QString error;
};

class ReportLock
{
public:
    ReportLock() = default;
    // The lock of report `reportNumber` in `directory` (empty: the working
    // directory).
    ReportLock(const QString &directory, const QString &reportNumber);
    ~ReportLock();
    ReportLock(const ReportLock &) = delete;
    ReportLock &operator=(const ReportLock &) = delete;

    const QString &fileName() const { return m_fileName; }
    bool isSet() const { return !m_fileName.isEmpty(); }

    // Takes the report when nobody has it or its holder is gone (stale).
    LockAttempt acquire();
    // Takes the report whoever has it: the holder finds out at its next save.
    LockAttempt takeOver();
    // Whether the owner file still names this holding. False when never
    // taken, released, or taken over by someone else.
    bool held() const;
    // Who the owner file names now; nothing when there is none.
    std::optional<ReportOwner> currentOwner() const;
    // Removes the owner file if it still names this holding.
    void release();

    const std::optional<ReportOwner> &holding() const { return m_holding; }

private:
    LockAttempt create(bool replace);

    QString m_fileName;
    std::optional<ReportOwner> m_holding;
};

// ---- Before a write over several reports ----

namespace reportlock {

struct ReportAttempt
{
    QString number;
    LockAttempt attempt;
};

// The owner files a write over several reports took, and how each report
// went, for the face to tell.
struct ReportLocks
{
    // Released when this goes.
    std::vector<std::unique_ptr<ReportLock>> held;
    // Every report tried, in order: Taken (perhaps from a holder that no
    // longer runs), HeldByOther (a live copy has it) or Failed (no owner file
    // could be made there: the write's change check still guards its files).
    QList<ReportAttempt> attempts;
    // A live copy has a report and the write must not go on: the last attempt
    // names it, and no later report was tried.
    bool refused = false;
};

// Takes the owner file of each report `numbers` names in `directory`, in
// order, while a selection is written over them, so that a copy of the
// program that has one open cannot save its group over the selection. The
// report `alreadyHeld` (the one this program has open: its owner file is
// ours) is skipped. A report a live copy has stops the taking (refused),
// unless `writeBeside`: then it is tried, noted and passed, and the write
// goes on beside its holder. Both the command line and the season window
// take their locks through this; they only tell what it found.
ReportLocks lockReports(const QString &directory, const QStringList &numbers, bool writeBeside,
                        const QString &alreadyHeld = QString());

} // namespace reportlock
