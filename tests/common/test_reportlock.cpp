// The owner file of an open report, between real processes: this test runs
// itself again as a second copy that holds a report (HOLD_REPORT set), so the
// holder is a live process of its own that can end or be killed.

#include "common/reportlock.h"
#include "support/files.h"
#include "support/tempworkdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <cstdio>

namespace {

// No process has this id: Linux ids stay below 2^22, Windows ids are
// multiples of four.
constexpr qint64 kGonePid = 1073741823;

// The second copy: claims report `HOLD_REPORT` in the working directory,
// prints "tatt", "opptatt" or "feil" and holds it until its input closes.
int holdReport()
{
    ReportLock lock(QString(), qEnvironmentVariable("HOLD_REPORT"));
    const LockAttempt attempt = lock.acquire();
    const char *said = attempt.status == LockStatus::Taken         ? "tatt"
                       : attempt.status == LockStatus::HeldByOther ? "opptatt"
                                                                   : "feil";
    std::printf("%s\n", said);
    std::fflush(stdout);
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin))
        ;
    return 0;
}

// A copy that dies while it writes its owner file and while it moves another
// copy's aside to take the report over: it leaves what it has written so far
// (the owner file under its temporary name, and the one moved aside), says
// "skrevet" and waits to be killed.
int dieWhileWriting()
{
    const QString owner = reportlock::ownerFileName(qEnvironmentVariable("DIE_WRITING"));
    const ReportOwner me = reportlock::thisProcess();
    QFile temporary(owner + u".ny."_qs + me.token.left(8));
    QFile aside(owner + u".tatt.0123456789ab"_qs);
    for (QFile *file : {&temporary, &aside}) {
        if (!file->open(QIODevice::WriteOnly) || file->write(reportlock::encodeOwner(me)) < 0)
            return 1;
        file->close();
    }
    std::printf("skrevet\n");
    std::fflush(stdout);
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin))
        ;
    return 0;
}

struct Holder
{
    QProcess process;

    // Starts a second copy and waits for it to say whether it got the report.
    QByteArray start(const QString &number)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOLD_REPORT"_qs, number);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), QStringList());
        if (!process.waitForStarted())
            return {};
        return said();
    }
    QByteArray said()
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(60000))
                return {};
        }
        return process.readLine().trimmed();
    }
    // Its input closed, the copy frees the report and ends.
    ~Holder()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
    }
};

ReportOwner ownerOn(const QString &machine, qint64 pid)
{
    ReportOwner owner = reportlock::thisProcess();
    owner.user = u"kari"_qs;
    owner.machine = machine;
    owner.pid = pid;
    return owner;
}

} // namespace

class TestReportLock : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void ownerFileIsNoReportFile();
    void ownerReadsBack();
    void damagedOwnerFileReadsAsNobody_data();
    void damagedOwnerFileReadsAsNobody();
    void secondCopyIsToldWhoHasTheReport();
    void reportsAreLockedOneByOne();
    void endedHolderFreesTheReport();
    void killedHoldersLockIsTakenOverWithANote();
    void holderOnAnotherMachineIsNeverTakenForGone();
    void takeOverLeavesTheOldHolderToldAndItsReleaseHarmless();
    void twoCopiesAtOnceGetOneLock();
    void severalReportsForOneWrite();
    void leftoversOfACrashedWriteAreCleaned();
    void putBackNeverReplacesANewerClaim();
    void texts();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestReportLock::ownerFileIsNoReportFile()
{
    QCOMPARE(reportlock::ownerFileName(u"1"), u".~lock.RAPP1#"_qs);
    QCOMPARE(reportlock::ownerFileName(u"03"), u".~lock.RAPP03#"_qs);
    ReportLock lock(QString(), u"1"_qs);
    QCOMPARE(lock.acquire().status, LockStatus::Taken);
    QVERIFY(QFileInfo::exists(u".~lock.RAPP1#"_qs));
    // Hidden, and no report file, note file or backup by its name.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList());
    QCOMPARE(QDir().entryList({u"RAPP*"_qs, u"*.VSR"_qs, u"*.TXT"_qs, u"*.txt"_qs, u"*.bak"_qs},
                              QDir::Files | QDir::Hidden),
             QStringList());
    // Nothing else left beside it.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{u".~lock.RAPP1#"_qs});
}

void TestReportLock::ownerReadsBack()
{
    const ReportOwner me = reportlock::thisProcess();
    QCOMPARE(me.machine, QSysInfo::machineHostName());
    QCOMPARE(me.pid, QCoreApplication::applicationPid());
    QVERIFY(!me.user.isEmpty());
    QVERIFY(me.since.isValid());
    QCOMPARE(reportlock::decodeOwner(reportlock::encodeOwner(me)), std::optional(me));

    ReportOwner odd = me;
    odd.user = u"Åse\nØvrebø"_qs; // a line break in a name cannot add a line
    const std::optional<ReportOwner> read = reportlock::decodeOwner(reportlock::encodeOwner(odd));
    QVERIFY(read);
    QCOMPARE(read->user, u"Åse Øvrebø"_qs);
    QCOMPARE(read->token, me.token);
}

void TestReportLock::damagedOwnerFileReadsAsNobody_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another program's") << QByteArray("1234\nsoffice\nhost\n");
    QTest::newRow("no token") << QByteArray("PONTAREL-EIER\nbruker=kari\nmaskin=pc\n");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe PONTAREL", 12);
}

void TestReportLock::damagedOwnerFileReadsAsNobody()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!reportlock::decodeOwner(bytes));
    // Such a file still holds the report: only the user may decide it is
    // nobody's, by taking it over.
    QVERIFY(writeBytes(u".~lock.RAPP1#"_qs, bytes));
    ReportLock lock(QString(), u"1"_qs);
    const LockAttempt attempt = lock.acquire();
    QCOMPARE(attempt.status, LockStatus::HeldByOther);
    QVERIFY(reportlock::describeOwner(attempt.holder).contains(u"ukjent"_qs));
    QCOMPARE(lock.takeOver().status, LockStatus::Taken);
    QVERIFY(lock.held());
}

void TestReportLock::secondCopyIsToldWhoHasTheReport()
{
    Holder other;
    QCOMPARE(other.start(u"1"_qs), QByteArray("tatt"));

    ReportLock lock(QString(), u"1"_qs);
    const LockAttempt attempt = lock.acquire();
    QCOMPARE(attempt.status, LockStatus::HeldByOther);
    QCOMPARE(attempt.holder.pid, other.process.processId());
    QCOMPARE(attempt.holder.machine, QSysInfo::machineHostName());
    QVERIFY(!attempt.holder.user.isEmpty());
    QVERIFY(attempt.holder.since.isValid());
    QVERIFY(!lock.held());
    // Asking again changes nothing.
    QCOMPARE(lock.acquire().status, LockStatus::HeldByOther);
}

void TestReportLock::reportsAreLockedOneByOne()
{
    Holder other;
    QCOMPARE(other.start(u"1"_qs), QByteArray("tatt"));
    ReportLock two(QString(), u"2"_qs);
    QCOMPARE(two.acquire().status, LockStatus::Taken);
    // «01» names other files than «1»: its own lock.
    ReportLock zeroOne(QString(), u"01"_qs);
    QCOMPARE(zeroOne.acquire().status, LockStatus::Taken);
}

void TestReportLock::endedHolderFreesTheReport()
{
    {
        Holder other;
        QCOMPARE(other.start(u"1"_qs), QByteArray("tatt"));
        other.process.closeWriteChannel();
        QVERIFY(other.process.waitForFinished(60000));
        QCOMPARE(other.process.exitCode(), 0);
    }
    QVERIFY(!QFileInfo::exists(u".~lock.RAPP1#"_qs));
    ReportLock lock(QString(), u"1"_qs);
    const LockAttempt attempt = lock.acquire();
    QCOMPARE(attempt.status, LockStatus::Taken);
    QVERIFY(!attempt.tookOverStale);
}

void TestReportLock::killedHoldersLockIsTakenOverWithANote()
{
    qint64 pid = 0;
    {
        Holder other;
        QCOMPARE(other.start(u"1"_qs), QByteArray("tatt"));
        pid = other.process.processId();
        other.process.kill();
        QVERIFY(other.process.waitForFinished(60000));
    }
    QVERIFY(QFileInfo::exists(u".~lock.RAPP1#"_qs)); // left behind
    QVERIFY(!reportlock::processRunning(pid));

    ReportLock lock(QString(), u"1"_qs);
    const LockAttempt attempt = lock.acquire();
    QCOMPARE(attempt.status, LockStatus::Taken);
    QVERIFY(attempt.tookOverStale);
    QCOMPARE(attempt.holder.pid, pid);
    QVERIFY(lock.held());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{u".~lock.RAPP1#"_qs});

    // And a third copy now finds this live one.
    Holder third;
    QCOMPARE(third.start(u"1"_qs), QByteArray("opptatt"));
}

void TestReportLock::holderOnAnotherMachineIsNeverTakenForGone()
{
    QVERIFY(!reportlock::processRunning(kGonePid));
    QVERIFY(reportlock::processRunning(QCoreApplication::applicationPid()));
    QVERIFY(reportlock::isStale(ownerOn(QSysInfo::machineHostName(), kGonePid)));
    QVERIFY(!reportlock::isStale(ownerOn(u"kontor-pc-2"_qs, kGonePid)));

    QVERIFY(writeBytes(u".~lock.RAPP1#"_qs,
                       reportlock::encodeOwner(ownerOn(u"kontor-pc-2"_qs, kGonePid))));
    ReportLock lock(QString(), u"1"_qs);
    const LockAttempt attempt = lock.acquire();
    QCOMPARE(attempt.status, LockStatus::HeldByOther);
    QCOMPARE(attempt.holder.machine, u"kontor-pc-2"_qs);
    QCOMPARE(attempt.holder.user, u"kari"_qs);
}

void TestReportLock::takeOverLeavesTheOldHolderToldAndItsReleaseHarmless()
{
    auto first = std::make_unique<ReportLock>(QString(), u"1"_qs);
    QCOMPARE(first->acquire().status, LockStatus::Taken);
    ReportLock second(QString(), u"1"_qs);
    QCOMPARE(second.acquire().status, LockStatus::HeldByOther);
    QCOMPARE(second.takeOver().status, LockStatus::Taken);
    QVERIFY(second.held());
    QVERIFY(!first->held());
    QCOMPARE(first->currentOwner()->token, second.holding()->token);

    first.reset(); // its release must not free the report it lost
    QVERIFY(second.held());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{u".~lock.RAPP1#"_qs});
    second.release();
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestReportLock::twoCopiesAtOnceGetOneLock()
{
    for (int round = 0; round < 5; ++round) {
        Holder a;
        Holder b;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOLD_REPORT"_qs, u"1"_qs);
        a.process.setProcessEnvironment(environment);
        b.process.setProcessEnvironment(environment);
        a.process.start(QCoreApplication::applicationFilePath(), QStringList());
        b.process.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(a.process.waitForStarted() && b.process.waitForStarted());
        const QByteArrayList said{a.said(), b.said()};
        QCOMPARE(said.count("tatt"), 1);
        QCOMPARE(said.count("opptatt"), 1);
    }
}

// The locks a selection's write takes over several reports: every report in
// order, the one this program has open skipped; a report a live copy holds
// stops the taking, unless the write goes on beside its holder.
void TestReportLock::severalReportsForOneWrite()
{
    ReportOwner gone = reportlock::thisProcess();
    gone.pid = 1073741823; // no process has this id
    QFile stale(reportlock::ownerFileName(u"1"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(reportlock::encodeOwner(gone));
    stale.close();
    {
        const reportlock::ReportLocks locks =
            reportlock::lockReports(QString(), {u"1"_qs, u"2"_qs, u"5"_qs}, false, u"2"_qs);
        QVERIFY(!locks.refused);
        QCOMPARE(locks.held.size(), size_t(2));
        QCOMPARE(locks.attempts.size(), 2);
        QCOMPARE(locks.attempts[0].number, u"1"_qs);
        QVERIFY(locks.attempts[0].attempt.tookOverStale);
        QCOMPARE(locks.attempts[1].number, u"5"_qs);
        QVERIFY(locks.held[1]->held());
    }
    // Released with the locks.
    QVERIFY(!QFileInfo::exists(reportlock::ownerFileName(u"1")));
    QVERIFY(!QFileInfo::exists(reportlock::ownerFileName(u"5")));

    ReportLock other(QString(), u"2"_qs);
    QCOMPARE(other.acquire().status, LockStatus::Taken);
    {
        const reportlock::ReportLocks locks =
            reportlock::lockReports(QString(), {u"1"_qs, u"2"_qs, u"5"_qs}, false);
        QVERIFY(locks.refused);
        QCOMPARE(locks.attempts.size(), 2);
        QCOMPARE(locks.attempts.back().number, u"2"_qs);
        QCOMPARE(locks.attempts.back().attempt.status, LockStatus::HeldByOther);
        QCOMPARE(locks.attempts.back().attempt.holder, *other.holding());
        QVERIFY(!QFileInfo::exists(reportlock::ownerFileName(u"5")));
    }
    QVERIFY(!QFileInfo::exists(reportlock::ownerFileName(u"1")));
    {
        const reportlock::ReportLocks beside =
            reportlock::lockReports(QString(), {u"1"_qs, u"2"_qs, u"5"_qs}, true);
        QVERIFY(!beside.refused);
        QCOMPARE(beside.attempts.size(), 3);
        QCOMPARE(beside.held.size(), size_t(2));
        QCOMPARE(beside.attempts[1].attempt.status, LockStatus::HeldByOther);
    }
    QVERIFY(other.held());
}

void TestReportLock::leftoversOfACrashedWriteAreCleaned()
{
    // A copy that still runs may be between writing and naming its file:
    // its temporary file stays.
    const ReportOwner live = reportlock::thisProcess();
    const QString liveTemporary = u".~lock.RAPP1#.ny."_qs + live.token.left(8);
    QVERIFY(writeBytes(liveTemporary, reportlock::encodeOwner(live)));

    Holder dying;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DIE_WRITING"_qs, u"1"_qs);
    dying.process.setProcessEnvironment(environment);
    dying.process.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(dying.process.waitForStarted());
    QCOMPARE(dying.said(), QByteArray("skrevet"));
    dying.process.kill();
    QVERIFY(dying.process.waitForFinished(60000));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), 3);

    ReportLock lock(QString(), u"1"_qs);
    QCOMPARE(lock.acquire().status, LockStatus::Taken);
    QStringList expected{u".~lock.RAPP1#"_qs, liveTemporary};
    expected.sort();
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    // Another report's owner files are not this report's leftovers.
    QVERIFY(writeBytes(u".~lock.RAPP12#.ny.0123abcd"_qs, QByteArray()));
    lock.release();
    ReportLock again(QString(), u"1"_qs);
    QCOMPARE(again.takeOver().status, LockStatus::Taken);
    QVERIFY(QFile::exists(u".~lock.RAPP12#.ny.0123abcd"_qs));
}

void TestReportLock::putBackNeverReplacesANewerClaim()
{
    const ReportOwner kari = ownerOn(u"KONTOR-2"_qs, 4242);
    const ReportOwner ola = ownerOn(u"KONTOR-3"_qs, 4343);
    QVERIFY(writeBytes(u"aside"_qs, reportlock::encodeOwner(kari)));
    QVERIFY(reportlock::putBack(u"aside"_qs, u".~lock.RAPP1#"_qs));
    QCOMPARE(ReportLock(QString(), u"1"_qs).currentOwner(), kari);
    QVERIFY(!QFile::exists(u"aside"_qs));

    // Ola claimed the report while Kari's file was aside: Ola's claim stands.
    QVERIFY(QFile::rename(u".~lock.RAPP1#"_qs, u"aside"_qs));
    QVERIFY(writeBytes(u".~lock.RAPP1#"_qs, reportlock::encodeOwner(ola)));
    QVERIFY(!reportlock::putBack(u"aside"_qs, u".~lock.RAPP1#"_qs));
    QCOMPARE(ReportLock(QString(), u"1"_qs).currentOwner(), ola);
    QVERIFY(!QFile::exists(u"aside"_qs));
}

void TestReportLock::texts()
{
    ReportOwner kari = ownerOn(u"KONTOR-2"_qs, 4242);
    kari.since = QDateTime(QDate(2026, 12, 17), QTime(11, 2), Qt::LocalTime);
    QCOMPARE(reportlock::describeOwner(kari),
             u"kari på maskinen KONTOR-2 siden 17.12.2026 kl. 11.02"_qs);
    for (const QString &text :
         {reportlock::heldQuestion(u"1", kari), reportlock::takeOverQuestion(u"1", kari),
          reportlock::staleNote(u"1", kari), reportlock::takenOverNote(u"1", kari)}) {
        QVERIFY2(text.contains(u"kari på maskinen KONTOR-2 siden 17.12.2026 kl. 11.02"_qs),
                 qPrintable(text));
        QVERIFY(text.contains(u"Rapport 1"_qs) || text.contains(u"rapport 1"_qs));
    }
    QVERIFY(reportlock::heldQuestion(u"1", kari).contains(u"Åpne for å se"_qs));
    QVERIFY(reportlock::heldQuestion(u"1", kari).contains(u"Ta over"_qs));
    // The other copy's unsaved work is said plainly: not in the report, kept
    // in a file of its own if it wants.
    QVERIFY(reportlock::takeOverQuestion(u"1", kari).contains(u"ikke lagret"_qs));
    QVERIFY(reportlock::takeOverQuestion(u"1", kari).contains(u"egen fil"_qs));
    const ReportHolding taken{ReportHolding::State::TakenOver, kari};
    QVERIFY(reportlock::refusedNote(u"1", taken)
                .startsWith(u"Rapport 1 er tatt over av kari på maskinen KONTOR-2"_qs));
    QCOMPARE(reportlock::refusedNote(u"1", ReportHolding{}), QString());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("HOLD_REPORT"))
        return holdReport();
    if (qEnvironmentVariableIsSet("DIE_WRITING"))
        return dieWhileWriting();
    TestReportLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_reportlock.moc"
