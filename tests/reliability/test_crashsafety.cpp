// A save cut short by the end of the process: a child saves a group file and
// the report list over and over, switching between two contents, and is
// killed at a random moment while it does. After each kill every file must
// hold one of the two contents whole, never a mix or a cut, and whatever the
// killed saves left behind must not disturb the next load or save, which
// clears it away.

#include "reliabilitytesting.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>
#include <optional>
#include <random>

using namespace reliability;

namespace {

constexpr int kKills = 200;
// Kills fall at a random moment within this long after the child starts, or
// within three of its save rounds when those are slower (a slow disk, a
// sanitizer build), so that they hit every part of a save, the renaming
// included, and not only the first write.
constexpr qint64 kMaxDelayMicroseconds = 5000;
// The test stops killing early rather than run much past this.
constexpr qint64 kTimeBudgetMs = 15000;

const QString kGroupFile = u"RAPP71.VSR"_qs;

// Shared between the parent and the child it kills.
struct Progress
{
    std::atomic<qint64> started{0};
    std::atomic<qint64> finished{0};
    std::atomic<int> running{0};
};
static_assert(std::atomic<qint64>::is_always_lock_free);

ResultRecord result(const QString &athlete, const QString &points)
{
    return resultRecord(2, athlete, u"1950"_qs, u"12.34"_qs, points, u"Bislett"_qs, u"08.06"_qs);
}

struct GroupContents
{
    ResultList list;
    QByteArray bytes;
};

GroupContents groupContents(const QList<ResultRecord> &records)
{
    GroupContents contents;
    for (qsizetype i = 0; i < records.size(); ++i) {
        contents.list.row(int(i) + 1) = resultFromRecord(records[i]);
        contents.bytes += encodeResultRecord(records[i]);
    }
    return contents;
}

ReportRecord report(int number, const QString &club, const QString &address)
{
    return reportRecord(number, club, u"2. div  Menn"_qs,
                        {.reportDate = u"01.10.2023"_qs,
                         .contactPerson = u"Kari"_qs,
                         .address = address,
                         .year = u"2023"_qs});
}

QStringList strayFiles()
{
    QStringList entries =
        QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    entries.removeAll(kGroupFile);
    entries.removeAll(u"RAPPORT.VSR"_qs);
    return entries;
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedSavesLeaveWholeFiles();
    void aSaveRemovesOnlyItsOwnLeftovers();
};

void TestCrashSafety::killedSavesLeaveWholeFiles()
{
    TempWorkDir dir;
    QVERIFY(dir.isValid());

    // One result, or four: the file changes its size with its contents.
    const GroupContents groupA = groupContents({result(u"Alfa"_qs, u"700"_qs)});
    const GroupContents groupB =
        groupContents({result(u"Bravo 1"_qs, u"900"_qs), result(u"Bravo 2"_qs, u"800"_qs),
                       result(u"Bravo 3"_qs, u"700"_qs), result(u"Bravo 4"_qs, u"600"_qs)});
    // Report 2 of three changes between two versions.
    const ReportRecord first = report(1, u"Lag 1"_qs, u"Gate 1"_qs);
    const ReportRecord third = report(3, u"Lag 3"_qs, u"Gate 3"_qs);
    const ReportRecord reportA = report(2, u"Alfa"_qs, u"Kort gate"_qs);
    const ReportRecord reportB =
        report(2, u"Bravo Bravo Bravo"_qs, u"En mye lengre adresse, 1234 Sted"_qs);
    const QByteArray listA =
        encodeReportRecord(first) + encodeReportRecord(reportA) + encodeReportRecord(third);
    const QByteArray listB =
        encodeReportRecord(first) + encodeReportRecord(reportB) + encodeReportRecord(third);

    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, listA));
    QElapsedTimer round;
    round.start();
    for (const bool b : {true, false}) {
        QVERIFY(saveGroup(u"7", 1, b ? groupB.list : groupA.list));
        QVERIFY(ReportListFile().write(b ? reportB : reportA));
    }
    const qint64 roundMicroseconds = round.nsecsElapsed() / 2000;
    const qint64 window = std::max(kMaxDelayMicroseconds, 3 * roundMicroseconds);

    void *shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    QVERIFY(shared != MAP_FAILED);
    auto *progress = new (shared) Progress;
    const auto unmap = qScopeGuard([shared] { ::munmap(shared, sizeof(Progress)); });

    const unsigned seed = std::random_device{}();
    qInfo("random seed %u", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> delay(0, window);

    QElapsedTimer timer;
    timer.start();
    int kills = 0;
    int killsInsideASave = 0;
    int filesChecked = 0;
    // Files whose contents the killed child had changed: the new version
    // came through whole.
    int filesChanged = 0;
    QByteArray groupBefore = groupA.bytes;
    QByteArray listBefore = listA;
    int mostStrayFiles = 0;
    while (kills < kKills && timer.elapsed() < kTimeBudgetMs) {
        progress->running = 0;
        const qint64 openBefore = progress->started - progress->finished;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            progress->running = 1;
            for (qint64 i = 0;; ++i) {
                const bool b = i % 2 == 0;
                ++progress->started;
                if (!saveGroup(u"7", 1, b ? groupB.list : groupA.list))
                    ::_exit(2);
                ++progress->finished;
                ++progress->started;
                if (!ReportListFile().write(b ? reportB : reportA))
                    ::_exit(3);
                ++progress->finished;
            }
        }
        // The moment counts from the child's start, not from the fork.
        int status = 0;
        bool endedEarly = false;
        while (progress->running == 0 && !endedEarly) {
            ::usleep(20);
            endedEarly = ::waitpid(child, &status, WNOHANG) == child;
        }
        QVERIFY2(!endedEarly, "the child ended before it began to save");
        ::usleep(useconds_t(delay(random)));
        ::kill(child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                 qPrintable(u"the child's save failed (exit %1)"_qs.arg(WEXITSTATUS(status))));
        ++kills;
        // A save begun and not finished: the kill cut it short.
        if (progress->started - progress->finished > openBefore)
            ++killsInsideASave;

        const QByteArray group = fileBytes(kGroupFile);
        QVERIFY2(
            group == groupA.bytes || group == groupB.bytes,
            qPrintable(u"group file of %1 bytes after kill %2"_qs.arg(group.size()).arg(kills)));
        const QByteArray list = fileBytes(u"RAPPORT.VSR"_qs);
        QVERIFY2(
            list == listA || list == listB,
            qPrintable(u"report list of %1 bytes after kill %2"_qs.arg(list.size()).arg(kills)));
        filesChecked += 2;
        filesChanged += int(group != groupBefore) + int(list != listBefore);
        groupBefore = group;
        listBefore = list;

        // And as the program reads them, among whatever the kill left.
        ResultList shown;
        ReportTotals totals;
        const GroupLoad load = loadGroup(u"7", 1, shown, totals);
        QVERIFY(load.status.ok);
        QCOMPARE(shown, group == groupA.bytes ? groupA.list : groupB.list);
        QList<ReportRecord> reports;
        QCOMPARE(
            ReportListFile().readAll([&](const ReportRecord &record, int) { reports << record; }),
            3);
        QVERIFY(reports[1] == (list == listA ? reportA : reportB));
        mostStrayFiles = std::max(mostStrayFiles, int(strayFiles().size()));
    }

    // What killed saves left beside the files is not taken for them: the
    // next saves and loads go as if it were not there, and clear it away.
    const QStringList strays = strayFiles();
    for (const QString &stray : strays) {
        QVERIFY2(stray.startsWith(kGroupFile + u'.') || stray.startsWith(u"RAPPORT.VSR."_qs),
                 qPrintable(stray));
    }
    QVERIFY(saveGroup(u"7", 1, groupB.list));
    QVERIFY(ReportListFile().write(reportB));
    QCOMPARE(fileBytes(kGroupFile), groupB.bytes);
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs), listB);
    ResultList shown;
    ReportTotals totals;
    QCOMPARE(loadGroup(u"7", 1, shown, totals).recordsRead, 4);
    QCOMPARE(strayFiles(), QStringList());

    qInfo("a save round takes %lld us; kills within %lld us", roundMicroseconds, window);
    qInfo("%d kills in %lld ms, %d of them inside a save; %lld saves completed; %d files "
          "checked, %d of them changed; at most %d, at the end %lld files left beside them",
          kills, timer.elapsed(), killsInsideASave, progress->finished.load(), filesChecked,
          filesChanged, mostStrayFiles, strays.size());
    QVERIFY2(kills >= kKills / 4, "too few kills in the time given");
    // The child saves all the time, so nearly every kill lands in a save.
    QVERIFY(killsInsideASave >= kills / 2);
}

// Leftovers of a save are removed by the next successful save of the same
// file; names that only look alike, and other files' leftovers, stay.
void TestCrashSafety::aSaveRemovesOnlyItsOwnLeftovers()
{
    TempWorkDir dir;
    QVERIFY(dir.isValid());
    const QStringList groupLeftovers = {kGroupFile + u".aB3xYz"_qs, kGroupFile + u".123456"_qs};
    const QStringList listLeftovers = {u"RAPPORT.VSR.Qw9Er7"_qs};
    const QStringList lookAlikes = {kGroupFile + u".aB3xY"_qs,
                                    kGroupFile + u".aB3xYz7"_qs,
                                    kGroupFile + u".aB-xYz"_qs,
                                    kGroupFile + u".aB3xYz.bak"_qs,
                                    u"x"_qs + kGroupFile + u".aB3xYz"_qs,
                                    u"RAPP72.VSR.aB3xYz"_qs,
                                    u"rapp71.vsr.aB3xYz"_qs,
                                    kGroupFile + u"aB3xYz"_qs,
                                    u"NOTAT.TXT"_qs};
    for (const QString &name : groupLeftovers + listLeftovers + lookAlikes)
        QVERIFY(writeBytes(name, "x"));
    // Only files: a directory or a link of that name is the user's.
    const QString folder = kGroupFile + u".Dir123"_qs;
    const QString link = kGroupFile + u".Lnk123"_qs;
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::link(u"NOTAT.TXT"_qs, link));

    const auto present = [](const QStringList &names) {
        QStringList found;
        for (const QString &name : names)
            if (QFileInfo(name).exists() || QFileInfo(name).isSymLink())
                found << name;
        return found;
    };
    QVERIFY(saveGroup(u"7", 1, groupContents({result(u"Alfa"_qs, u"700"_qs)}).list));
    QCOMPARE(present(groupLeftovers), QStringList());
    QCOMPARE(present(listLeftovers), listLeftovers);
    QCOMPARE(present(lookAlikes), lookAlikes);
    QCOMPARE(present({folder, link}), QStringList({folder, link}));

    QVERIFY(ReportListFile().write(report(1, u"Lag 1"_qs, u"Gate 1"_qs)));
    QCOMPARE(present(listLeftovers), QStringList());
    QCOMPARE(present(lookAlikes), lookAlikes);
    QCOMPARE(fileBytes(u"NOTAT.TXT"_qs), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crashsafety.moc"
