#pragma once

// Several files of one folder replaced together: all of them or none, also
// when the process is killed part-way (a power cut, a crash, the machine put
// to sleep) or a write fails (a full disk, a file another program holds open,
// a folder turned read-only).
//
//     QList<filetransaction::FileChange> changes{{u"RAPP11.VSR"_qs, bytes}, ...};
//     const filetransaction::Commit c = filetransaction::commitAll(directory, changes);
//     if (!c.ok) ... c.error (Norwegian: which file stopped it and why)
//
// The steps: every new file is written and flushed to disk beside its target
// under a hidden name («.~utvalg.RAPP11.VSR.ny»), and so is a copy of every
// target that exists («.~utvalg.RAPP11.VSR.gml»); then a small record of the
// pending set, the journal («.~utvalg-underveis»: each target with the hash
// of its new and of its old bytes, or that it did not exist), is put in place
// whole; then each new file is renamed over its target; then the journal is
// removed, and last the copies. A failure before the journal leaves every
// target as it was; a failure while renaming puts the renamed ones back from
// the copies.
//
// A process killed after the journal was in place leaves it behind; the next
// program that opens the folder's reports calls recover() first, which
// completes the set when every new file is there whole (it always is, unless
// someone removed one), and otherwise rolls the set back from the copies, and
// says which. Leftovers of a commit killed before its journal are removed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace filetransaction {

// The journal's name in the folder.
inline constexpr QStringView kJournalName = u".~utvalg-underveis";

struct FileChange
{
    QString name; // the file's name in the folder, no path
    QByteArray contents;
};

struct Commit
{
    bool ok = true;
    // Norwegian: which file stopped the commit, why, and what the folder holds
    // now («...; ingenting er endret»).
    QString error;
    QString file;   // the file that stopped it (its path as built from the folder)
    QString reason; // the system's reason
};

// Replaces the files of `changes` in `directory` (empty: the working
// directory) with their contents, all or none (see above). A journal left by
// an interrupted commit that recover() has not yet dealt with makes the
// commit refuse, nothing written.
Commit commitAll(const QString &directory, const QList<FileChange> &changes);

struct Recovery
{
    enum class Kind {
        None,       // no interrupted commit
        Completed,  // an interrupted commit was completed: the files hold the new bytes
        RolledBack, // an interrupted commit was undone: the files hold the old bytes
        Busy,       // a commit of a process that still runs is under way: nothing done
        Failed,     // the journal could not be dealt with (message says why)
    };
    Kind kind = Kind::None;
    QStringList files; // the files the commit was about, by name
    // Norwegian, for the user; empty for None.
    QString message;

    bool stops() const { return kind == Kind::Busy || kind == Kind::Failed; }
};

// Deals with what an interrupted commit left in `directory`: completes or
// rolls back the set its journal names, and removes the leftovers of one
// killed before its journal was in place.
Recovery recover(const QString &directory);

// For the tests: the commit's steps are counted (each file written beside
// its target, the journal, each rename); these make one of them go wrong.
namespace testing {
// Step `step` (from 1) of every later commit fails as a write would, with a
// made-up reason; 0 turns it off.
void failAtStep(int step);
// Every later commit stops dead before step `step` (from 1), leaving what
// a process killed there would leave, and answers a failure; 0 turns it off.
void stopBeforeStep(int step);
// The steps the last commit took (or would have taken, had it run on).
int lastStepCount();
} // namespace testing

} // namespace filetransaction
