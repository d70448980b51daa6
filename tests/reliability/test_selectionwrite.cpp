// A selection written over a club's three reports is all or nothing.
//
// The command line (`pontarel-cli select --write`, a real process) is killed
// at random moments during its run, a few hundred times; after each kill the
// reports as a set, once the next start has dealt with what the kill left,
// hold either what they held before or what an uninterrupted run writes, the
// backups still hold what they held, and the next run writes the
// uninterrupted run's bytes. A write made to fail part-way (a folder in
// place of a file the write needs, a full disk) leaves every report as it
// was and says which file stopped it. The core's commit is also stopped and
// failed at each of its steps in turn, in this process.

#include "common/filetransaction.h"
#include "reliabilitytesting.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "rules/seasonplan.h"
#include "support/records.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <random>

using namespace reliability;

namespace {

constexpr int kKills = 300;

const QStringList kNumbers = {u"1"_qs, u"2"_qs, u"5"_qs};

using FileSet = QMap<QString, QByteArray>; // group file -> bytes; missing files absent

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PONTAREL_CLI), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

const QStringList kWrite = {u"select"_qs, u"--dir"_qs,    u"."_qs,
                            u"1,2,5"_qs,  u"pool.txt"_qs, u"--write"_qs};

ResultRecord stored(int event, const QString &athlete, const QString &result, const QString &points)
{
    return resultRecord(event, athlete, u"1970"_qs, result, points, u"Oslo"_qs, u"01.06"_qs);
}

// A club with five men's teams, three chosen for (reports 1, 2 and 5), some results stored
// in reports 1 and 5, and a pool of the season's results for twelve
// athletes: enough for every team to get results.
bool writeClub()
{
    const ReportListFile list(u"RAPPORT.VSR"_qs);
    for (const int number : {1, 2, 3, 4, 5}) {
        if (!list.write(reportRecord(number, u"IL Tyrving"_qs, u"2. div  Menn"_qs,
                                     {.year = u"2023"_qs}))
                 .ok)
            return false;
    }
    if (!writeBytes(groupFileName(u"1", 1),
                    encodeResultRecord(stored(2, u"Stein Lagret"_qs, u"12.50"_qs, u"780"_qs))) ||
        !writeBytes(groupFileName(u"5", 4),
                    encodeResultRecord(stored(31, u"Knut Kaster"_qs, u"13.45"_qs, u"700"_qs)) +
                        encodeResultRecord(stored(31, u"Kai Kaster"_qs, u"12.45"_qs, u"650"_qs))))
        return false;
    QByteArray pool = "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\r\n";
    for (int a = 0; a < 12; ++a) {
        const QByteArray name =
            "Utøver " + QByteArray::number(a + 1) + ";" + QByteArray::number(1960 + a) + ";";
        pool += name + "100 m;" + QByteArray::number(1200 + 7 * a) + ";Bislett;08.06\r\n";
        pool += name + "200 m;" + QByteArray::number(2450 + 13 * a) + ";Bislett;09.06\r\n";
        pool += name + "1500 m;4" + QByteArray::number(10 + a) + "0;Moss;10.06\r\n";
        pool += name + "Lengde;" + QByteArray::number(600 - 9 * a) + ";Moss;10.06\r\n";
        pool += name + "Høyde;1," + QByteArray::number(80 - 2 * a) + ";Moss;11.06\r\n";
        pool += name + "Kule;" + QByteArray::number(14 - a / 2) + "," +
                QByteArray::number(10 + a * 3) + ";Moss;12.06\r\n";
    }
    return writeBytes(u"pool.txt"_qs, pool);
}

void emptyFolder()
{
    QDir dir;
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (!dir.remove(name))
            QDir(name).removeRecursively();
    }
}

FileSet groupFiles()
{
    FileSet set;
    for (const QString &number : kNumbers) {
        for (int group = 1; group <= 5; ++group) {
            const QString name = groupFileName(number, group);
            if (QFileInfo::exists(name))
                set.insert(name, fileBytes(name));
        }
    }
    return set;
}

// What a commit leaves beside the files while it works.
QStringList commitLeftovers()
{
    return QDir().entryList({u".~utvalg*"_qs}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Every backup holds what its file held before the first write: never
// anything the write made, and nothing lost.
QString backupProblem(const FileSet &before)
{
    for (const QString &name : QDir().entryList({u"*.bak"_qs}, QDir::Files)) {
        const QString of = name.left(name.indexOf(u".VSR"_qs) + 4);
        if (!before.contains(of) || fileBytes(name) != before.value(of))
            return u"backup %1 does not hold %2 as it was"_qs.arg(name, of);
    }
    return {};
}

// The totals per team from the command's output: «TOTAL\t5\t415».
QMap<QString, qint64> totals(const QByteArray &out)
{
    QMap<QString, qint64> found;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3 && fields[0] == "TOTAL")
            found.insert(QString::fromUtf8(fields[1]), fields[2].toLongLong());
    }
    return found;
}

// The journal a stopped commit of this process left, made to look as if a
// process that no longer runs had left it.
bool disownJournal()
{
    const QString name = filetransaction::kJournalName.toString();
    QByteArray journal = fileBytes(name);
    const qsizetype at = journal.indexOf("\nprosess\t");
    if (at < 0)
        return false;
    const qsizetype end = journal.indexOf('\n', at + 1);
    journal.replace(at, end - at, "\nprosess\t1073741823"); // no process has this id
    return writeBytes(name, journal);
}

// The selection of the folder's reports as the command makes it, written
// through the core in this process.
seasonplan::SeasonPlan::WriteOutcome writeInProcess()
{
    seasonplan::SeasonPlan plan;
    if (!plan.loadReports(u"."_qs, kNumbers, 0))
        return {false, {}, plan.error()};
    plan.setPool(seasonpool::readSeasonPool(fileBytes(u"pool.txt"_qs), plan.gender(), plan.year()));
    plan.select();
    return plan.write();
}

// A fresh folder made the working directory for one test function. A kill
// is a process's end, not a power cut: what a write flushed to the disk
// counts as much as what it left in memory. So the folder is in memory where
// there is such a place (/dev/shm), where flushing costs nothing and
// hundreds of runs fit in the time; elsewhere it is an ordinary temporary
// folder.
class WorkFolder
{
public:
    WorkFolder() : m_previous(QDir::currentPath())
    {
        if (QFileInfo(u"/dev/shm"_qs).isWritable())
            m_dir = std::make_unique<QTemporaryDir>(u"/dev/shm/pontarel-utvalg-XXXXXX"_qs);
        if (!m_dir || !m_dir->isValid())
            m_dir = std::make_unique<QTemporaryDir>();
        m_entered = m_dir->isValid() && QDir::setCurrent(m_dir->path());
    }
    ~WorkFolder() { QDir::setCurrent(m_previous); }
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    bool isValid() const { return m_entered; }
    bool inMemory() const { return m_dir->path().startsWith(u"/dev/shm/"_qs); }

private:
    QString m_previous;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_entered = false;
};

} // namespace

class TestSelectionWrite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void killedWritesLeaveTheReportsWholeAsASet_data();
    void killedWritesLeaveTheReportsWholeAsASet();
    void aFolderInTheWayStopsTheWriteBeforeAnythingChanges_data();
    void aFolderInTheWayStopsTheWriteBeforeAnythingChanges();
    void aFullDiskLeavesEveryReportAsItWas();
    void aFailureAtAnyStepLeavesEveryReportAsItWas();
    void aStopAtAnyStepIsCompletedOrLeftAsBefore();
    void anInterruptedWriteWithoutItsNewFileIsRolledBack();
    void aCommitUnderWayIsLeftAlone();

private:
    std::unique_ptr<WorkFolder> m_dir;
    FileSet m_before;
    FileSet m_after;
    QByteArray m_afterOut;
};

void TestSelectionWrite::init()
{
    m_dir = std::make_unique<WorkFolder>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeClub());
    m_before = groupFiles();
    // The uninterrupted run, on a copy of the folder: what every write must
    // end in.
    const Run run = runCli(kWrite);
    QCOMPARE(run.exitCode, 0);
    m_after = groupFiles();
    m_afterOut = run.out;
    emptyFolder();
    QVERIFY(writeClub());
    QCOMPARE(groupFiles(), m_before);
}

void TestSelectionWrite::cleanup()
{
    filetransaction::testing::failAtStep(0);
    filetransaction::testing::stopBeforeStep(0);
    m_dir.reset();
}

void TestSelectionWrite::killedWritesLeaveTheReportsWholeAsASet_data()
{
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<int>("budgetMs");
    // Many kills in memory; fewer on the disk, where flushing every file
    // makes the write long and most kills aimed at it land inside it.
    QTest::newRow("in memory") << false << 14000;
    QTest::newRow("on disk") << true << 8000;
}

void TestSelectionWrite::killedWritesLeaveTheReportsWholeAsASet()
{
    QFETCH(bool, onDisk);
    QFETCH(int, budgetMs);
    std::unique_ptr<QTemporaryDir> disk;
    const QString previous = QDir::currentPath();
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    if (onDisk) {
        disk = std::make_unique<QTemporaryDir>();
        QVERIFY(disk->isValid() && QDir::setCurrent(disk->path()));
        QVERIFY(writeClub());
    } else if (!m_dir->inMemory()) {
        QSKIP("no folder in memory here");
    }

    // Every team gets results, and the three reports all change.
    const QMap<QString, qint64> teams = totals(m_afterOut);
    QCOMPARE(teams.keys(), kNumbers);
    for (const QString &number : kNumbers)
        QVERIFY2(teams.value(number) > 0, qPrintable(QString::fromUtf8(m_afterOut)));
    QVERIFY(m_after != m_before);

    // An uninterrupted run on the written folder writes the same bytes.
    QElapsedTimer once;
    once.start();
    QCOMPARE(runCli(kWrite).exitCode, 0);
    QCOMPARE(groupFiles(), m_after);
    QCOMPARE(runCli(kWrite).exitCode, 0);
    const qint64 runMicroseconds = once.nsecsElapsed() / 2000;
    QCOMPARE(groupFiles(), m_after);
    once.restart();
    QCOMPARE(runCli(kWrite.first(kWrite.size() - 1)).exitCode, 0);
    const qint64 readMicroseconds = once.nsecsElapsed() / 1000;

    const unsigned seed = std::random_device{}();
    qInfo("random seed %u; in %s; a run takes %lld us, one that does not write %lld us", seed,
          onDisk ? "a folder on the disk" : "memory", runMicroseconds, readMicroseconds);
    std::mt19937 random(seed);
    // A few kills anywhere in a run; the others about where its write is.
    // That moment moves with the machine's load, so it is found as the runs
    // go: a kill that left the reports as before was too early, one that
    // left them written too late, and the next aims between.
    std::uniform_int_distribution<qint64> anywhere(0, runMicroseconds);
    std::uniform_int_distribution<qint64> spread(-600, 600);
    qint64 aim = (readMicroseconds + runMicroseconds) / 2;

    QElapsedTimer timer;
    timer.start();
    int kills = 0;
    int finished = 0;
    int leftBefore = 0;
    int leftAfter = 0;
    int journalsLeft = 0;
    int completed = 0;
    int rolledBack = 0;
    int rerunsByCommand = 0;
    int halfOnDisk = 0;
    int insideBeforeJournal = 0;
    while (kills + finished < kKills && timer.elapsed() < budgetMs) {
        emptyFolder();
        QVERIFY(writeClub());
        const int n = kills + finished + 1;
        QProcess process;
        process.start(QStringLiteral(PONTAREL_CLI), kWrite);
        QVERIFY(process.waitForStarted());
        process.closeWriteChannel();
        const bool aimed = n % 5 != 0;
        QThread::usleep(
            unsigned(aimed ? std::max<qint64>(0, aim + spread(random)) : anywhere(random)));
        process.kill(); // SIGKILL
        QVERIFY(process.waitForFinished(60000));
        if (process.exitStatus() == QProcess::NormalExit) {
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            ++finished;
        } else {
            ++kills;
        }
        const bool journal = QFileInfo::exists(filetransaction::kJournalName.toString());
        journalsLeft += journal ? 1 : 0;
        const FileSet onDiskNow = groupFiles();
        halfOnDisk += onDiskNow != m_before && onDiskNow != m_after ? 1 : 0;
        insideBeforeJournal += !journal && !commitLeftovers().isEmpty() ? 1 : 0;
        if (aimed && !journal)
            aim += onDiskNow == m_before ? 200 : -200;
        const QString lost = backupProblem(m_before);
        QVERIFY2(lost.isEmpty(), qPrintable(lost));

        // Every fourth time the next start is the command's own (a real
        // process, which must say what it did with the interrupted write);
        // the other times it is the core's recovery as the command and the
        // window call it, looked at on its own, then the command's reading,
        // choosing and writing, run here.
        if (n % 4 == 0) {
            const Run rerun = runCli(kWrite);
            ++rerunsByCommand;
            QVERIFY2(rerun.exitCode == 0, rerun.err.constData());
            QCOMPARE(totals(rerun.out), teams);
            if (journal) {
                QVERIFY2(rerun.err.contains("fullført") || rerun.err.contains("rullet tilbake"),
                         rerun.err.constData());
            }
        } else {
            const filetransaction::Recovery recovery = filetransaction::recover(u"."_qs);
            QVERIFY2(!recovery.stops(), qPrintable(recovery.message));
            QCOMPARE(recovery.kind == filetransaction::Recovery::Kind::None, !journal);
            completed += recovery.kind == filetransaction::Recovery::Kind::Completed ? 1 : 0;
            rolledBack += recovery.kind == filetransaction::Recovery::Kind::RolledBack ? 1 : 0;
            const FileSet now = groupFiles();
            QVERIFY2(now == m_before || now == m_after,
                     qPrintable(u"after run %1 the reports are half written"_qs.arg(n)));
            leftBefore += now == m_before ? 1 : 0;
            leftAfter += now == m_after ? 1 : 0;
            QCOMPARE(commitLeftovers(), QStringList());
            const seasonplan::SeasonPlan::WriteOutcome rerun = writeInProcess();
            QVERIFY2(rerun.ok, qPrintable(rerun.error));
        }
        QVERIFY2(groupFiles() == m_after,
                 qPrintable(u"the run after run %1 chose differently"_qs.arg(n)));
        QCOMPARE(commitLeftovers(), QStringList());
    }
    qInfo("%d kills and %d finished runs in %lld ms; kills inside the commit: %d before its "
          "journal, %d after (%d of them with the reports half written on the disk); %d reruns "
          "by the command; looked at alone: %d as before, %d as after (%d completed, %d rolled "
          "back); the kills aimed at %lld us at the end",
          kills, finished, timer.elapsed(), insideBeforeJournal, journalsLeft, halfOnDisk,
          rerunsByCommand, leftBefore, leftAfter, completed, rolledBack, aim);
    QVERIFY2(kills + finished >= 5, "too few runs in the time given");
}

void TestSelectionWrite::aFolderInTheWayStopsTheWriteBeforeAnythingChanges_data()
{
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<QString>("named");
    // The new file of report 2's KAST, written beside it; the journal.
    QTest::newRow("new file") << u".~utvalg.RAPP24.VSR.ny"_qs << u"RAPP24.VSR"_qs;
    QTest::newRow("kept copy") << u".~utvalg.RAPP54.VSR.gml"_qs << u"RAPP54.VSR"_qs;
    QTest::newRow("journal") << u".~utvalg-underveis.ny"_qs << u".~utvalg-underveis"_qs;
}

// Root writes wherever it likes, so the write is stopped by a folder where
// it needs a file: the command fails with status 1, names the file and why,
// and every report stays as it was; once the folder is gone the command
// writes what an uninterrupted run writes.
void TestSelectionWrite::aFolderInTheWayStopsTheWriteBeforeAnythingChanges()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, named);
    QVERIFY(QDir().mkdir(inTheWay));
    QVERIFY(writeBytes(inTheWay + u"/x"_qs, "x"));
    const Run run = runCli(kWrite);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(named.toUtf8() + " kunne ikke skrives: "), run.err.constData());
    QVERIFY2(run.err.contains("ingenting er endret"), run.err.constData());
    QCOMPARE(groupFiles(), m_before);
    QCOMPARE(commitLeftovers(), QStringList{inTheWay});
    QVERIFY(backupProblem(m_before).isEmpty());

    QVERIFY(QDir(inTheWay).removeRecursively());
    const Run again = runCli(kWrite);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(groupFiles(), m_after);
    QCOMPARE(commitLeftovers(), QStringList());
}

// A full disk, as far as the command is concerned: no file it writes may
// grow past a limit that the old group files fit under and the new ones do
// not.
void TestSelectionWrite::aFullDiskLeavesEveryReportAsItWas()
{
    qint64 largestBefore = 0;
    for (const QByteArray &bytes : std::as_const(m_before))
        largestBefore = std::max(largestBefore, qint64(bytes.size()));
    qint64 largestAfter = 0;
    for (const QByteArray &bytes : std::as_const(m_after))
        largestAfter = std::max(largestAfter, qint64(bytes.size()));
    QVERIFY(largestAfter > largestBefore + 1);
    // The old files are copied (the backups, the copies the commit keeps);
    // the new ones do not fit. An owner file that does not fit is noted and
    // the write goes on, guarded by its change check.
    const qint64 limit = largestBefore + 1;
    if (limit >= largestAfter)
        QSKIP("the new group files are too small for the limit");
    Run run;
    {
        // The command inherits the limit, and SIGXFSZ ignored.
        const FileSizeLimit full{rlim_t(limit)};
        if (!full.isActive())
            QSKIP("no file size limit here");
        run = runCli(kWrite);
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(" kunne ikke skrives: "), run.err.constData());
    QVERIFY2(run.err.contains("ingenting er endret"), run.err.constData());
    QCOMPARE(groupFiles(), m_before);
    QCOMPARE(commitLeftovers(), QStringList());

    const Run again = runCli(kWrite);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(groupFiles(), m_after);
}

// The commit's every step made to fail in turn (a write, the journal, a
// rename as when another program holds the file open on Windows): every
// report stays as it was, nothing is left beside them, and the message
// names the file.
void TestSelectionWrite::aFailureAtAnyStepLeavesEveryReportAsItWas()
{
    QVERIFY(writeInProcess().ok);
    const int steps = filetransaction::testing::lastStepCount();
    QVERIFY(steps >= 31);
    for (int step = 1; step <= steps; ++step) {
        emptyFolder();
        QVERIFY(writeClub());
        filetransaction::testing::failAtStep(step);
        const seasonplan::SeasonPlan::WriteOutcome failed = writeInProcess();
        filetransaction::testing::failAtStep(0);
        QVERIFY(!failed.ok);
        QVERIFY2(failed.error.contains(u" kunne ikke skrives: "_qs) &&
                     failed.error.endsWith(u"ingenting er endret"_qs),
                 qPrintable(failed.error));
        QVERIFY2(groupFiles() == m_before,
                 qPrintable(u"step %1: %2"_qs.arg(step).arg(failed.error)));
        QCOMPARE(commitLeftovers(), QStringList());
        QVERIFY(backupProblem(m_before).isEmpty());
        QVERIFY(writeInProcess().ok);
        QCOMPARE(groupFiles(), m_after);
    }
}

// The commit stopped dead before each of its steps in turn, as a kill
// there would: the next start completes it (once its journal is in place) or
// finds nothing to do (before), and the next write gives the same bytes.
void TestSelectionWrite::aStopAtAnyStepIsCompletedOrLeftAsBefore()
{
    QVERIFY(writeInProcess().ok);
    const int steps = filetransaction::testing::lastStepCount();
    // The journal is the step after every new file and every kept copy.
    const int journalStep = steps - 15;
    for (int step = 1; step <= steps; ++step) {
        emptyFolder();
        QVERIFY(writeClub());
        filetransaction::testing::stopBeforeStep(step);
        QVERIFY(!writeInProcess().ok);
        filetransaction::testing::stopBeforeStep(0);
        const filetransaction::Recovery recovery = filetransaction::recover(u"."_qs);
        if (step <= journalStep) {
            QCOMPARE(recovery.kind, filetransaction::Recovery::Kind::None);
            QCOMPARE(groupFiles(), m_before);
        } else {
            QCOMPARE(recovery.kind, filetransaction::Recovery::Kind::Completed);
            QVERIFY2(recovery.message.contains(u"fullført"_qs), qPrintable(recovery.message));
            QCOMPARE(recovery.files.size(), 15);
            QCOMPARE(groupFiles(), m_after);
        }
        QCOMPARE(commitLeftovers(), QStringList());
        QVERIFY(backupProblem(m_before).isEmpty());
        QVERIFY(writeInProcess().ok);
        QCOMPARE(groupFiles(), m_after);
    }
}

// Should a new file be gone when the next start comes (removed by hand),
// the set is rolled back from the copies kept, files the write made
// included, and the command says so before it writes again.
void TestSelectionWrite::anInterruptedWriteWithoutItsNewFileIsRolledBack()
{
    QVERIFY(writeInProcess().ok);
    const int steps = filetransaction::testing::lastStepCount();
    emptyFolder();
    QVERIFY(writeClub());
    // Six of the fifteen renames done: report 1 and one group of report 2.
    filetransaction::testing::stopBeforeStep(steps - 15 + 7);
    QVERIFY(!writeInProcess().ok);
    filetransaction::testing::stopBeforeStep(0);
    QVERIFY(groupFiles() != m_before && groupFiles() != m_after);
    QVERIFY(QFile::remove(u".~utvalg.RAPP55.VSR.ny"_qs));
    QVERIFY(disownJournal());

    const Run run = runCli({u"select"_qs, u"1,2,5"_qs, u"pool.txt"_qs});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.err.startsWith("merk: En lagring av utvalget i mappen . ble avbrutt; den er "
                                "rullet tilbake"),
             run.err.constData());
    QCOMPARE(groupFiles(), m_before);
    QCOMPARE(commitLeftovers(), QStringList());
    QCOMPARE(totals(run.out), totals(m_afterOut));
    QCOMPARE(runCli(kWrite).exitCode, 0);
    QCOMPARE(groupFiles(), m_after);
}

// A journal whose process still runs is another write under way: neither
// completed nor rolled back, and the command writes nothing.
void TestSelectionWrite::aCommitUnderWayIsLeftAlone()
{
    QVERIFY(writeInProcess().ok);
    const int steps = filetransaction::testing::lastStepCount();
    emptyFolder();
    QVERIFY(writeClub());
    filetransaction::testing::stopBeforeStep(steps - 15 + 4);
    QVERIFY(!writeInProcess().ok); // this process, still running, wrote the journal
    filetransaction::testing::stopBeforeStep(0);
    const FileSet half = groupFiles();

    const Run run = runCli(kWrite);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("En annen lagring av utvalget er underveis"), run.err.constData());
    QCOMPARE(groupFiles(), half);

    // This process itself completes it.
    QCOMPARE(filetransaction::recover(u"."_qs).kind, filetransaction::Recovery::Kind::Completed);
    QCOMPARE(groupFiles(), m_after);
}

QTEST_GUILESS_MAIN(TestSelectionWrite)
#include "test_selectionwrite.moc"
