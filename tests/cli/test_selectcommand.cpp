/*
 * Runs the program's select subcommand, which picks results from a season pool file with a header
 * line into the groups of one or more reports. Tests check its output, errors, exit code and the
 * files it leaves. Each test starts from writeClub's reports and the stored 100 m in report 1's
 * group 1. Without --write only the team is printed. With --write the group files are replaced,
 * with .bak copies, unless rows were refused, another program holds the report, or the number
 * names no existing files. The last test drives SeasonPlan directly.
 */
#include "clirun.h"
#include "common/reportlock.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "reportfixtures.h"
#include "rules/seasonplan.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

using namespace reportfixtures;

ReportRecord report(std::int32_t number, const QString &divisionAndGender)
{
    // All reports share club and year; only the number and the division-and-gender text differ.
    // That lets reports 1 and 2 be selected together and keeps report 3 apart.
    return reportRecord(number, u"IL Tyrving"_qs, divisionAndGender, {.year = u"2023"_qs});
}

// Reports 1 and 2 for men (2. and 3. division), report 3 for women, in the
// working directory; report 1 has a stored 100 m in LØP 1.
bool writeClub()
{
    const ReportListFile list(u"RAPPORT.VSR"_qs);
    for (const ReportRecord &record : {report(1, u"2. div  Menn"_qs), report(2, u"3. div  Menn"_qs),
                                       report(3, u"1. div  Kvinner"_qs)}) {
        if (!list.write(record).ok)
            return false;
    }
    ResultRecord stored;
    stored.eventNumber = 2;
    stored.athlete = u"Ola Nordmann"_qs;
    stored.birthYear = u"1971"_qs;
    stored.resultText = u"12.50"_qs;
    stored.pointsText = u"780"_qs;
    stored.place = u"Oslo"_qs;
    stored.date = u"01.06"_qs;
    // The stored result goes into report 1's group 1 file, RAPP11.VSR, as raw record bytes. Later
    // tests see whether select keeps it, backs it up or lets it compete.
    return writeBytes(groupFileName(u"1", 1), encodeResultRecord(stored));
}

const QByteArray kPool = "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\r\n"
                         "Ola Nordmann;1971;100 m;1234;Bislett;08.06\r\n"
                         "Per Hansen;1965;100 m;1290;Moss;10.06\r\n"
                         "Ola Nordmann;1971;200 m;2510;Bislett;08.06\r\n"
                         "Per Hansen;1965;Kule;11,50;Moss;10.06\r\n"
                         "Per Hansen;1965;Lengde;5,10;Moss;10.06\r\n";

const QByteArray kOneTeam = "1\t200 m\tOla Nordmann\t1971\t25.10\t853\tBislett\t08.06\t4\n"
                            "3\tLengde\tPer Hansen\t1965\t5.10\t732\tMoss\t10.06\t6\n"
                            "4\tKule(6)\tPer Hansen\t1965\t11.50\t745\tMoss\t10.06\t5\n"
                            "5\t100 m\tOla Nordmann\t1971\t12.34\t827\tBislett\t08.06\t2\n"
                            "TOTAL\t3157\n";

QStringList directoryListing()
{
    return QDir().entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestSelectCommand : public QObject
{
    Q_OBJECT

private slots:
    // A failed QVERIFY here fails the test before its body runs.
    void init()
    {
        m_dir = std::make_unique<TempWorkDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(writeClub());
    }
    void cleanup() { m_dir.reset(); }

    void oneTeam();
    void storedResultsTakePart();
    void oneAthleteWrittenTwoWays();
    void severalTeams();
    void refusedRows();
    void usageErrors_data();
    void usageErrors();
    void writeKeepsBackups();
    void highPointsNeedIncluding();
    void numberNamingNoFilesWritesNothing();
    void writeWaitsForTheProgramThatHasTheReport();
    void writeLeavesNoOwnerFileAndTakesOverADeadOne();
    void writeRefusesAGroupChangedSinceItWasRead();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestSelectCommand::oneTeam()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    const QStringList before = directoryListing();
    const ProcessRun run =
        runCli({u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs, u"1"_qs});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, kOneTeam);
    // Without --write nothing is written, not even an empty group file.
    QCOMPARE(directoryListing(), before);
}

// The stored 100 m (Ola, 780) competes with the pool's results: with two a
// group Per's 100 m and 60 m take LØP 1 and the stored one, named «1/1»,
// goes to VALGFRIE.
void TestSelectCommand::storedResultsTakePart()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, "utøver\tfødselsår\tøvelse\tresultat\tsted\tdato\n"
                                       "Per Hansen\t1965\t100 m\t1290\tMoss\t10.06\n"
                                       "Per Hansen\t1965\t60 m\t800\tMoss\t10.06\n"));
    // Both the directory and the pool are given as absolute paths, and --per-group uses the =
    // form.
    const ProcessRun run = runCli({u"select"_qs, u"--dir"_qs, m_dir->path(), u"1"_qs,
                                   m_dir->path() + u"/pool.txt"_qs, u"--per-group=2"_qs});
    QCOMPARE(run.exitCode, 0);
    // The stored row's last column is «1/1» instead of a pool line, and the total is 804 + 802 +
    // 780 = 2386.
    QCOMPARE(run.out, QByteArray("1\t100 m\tPer Hansen\t1965\t12.90\t804\tMoss\t10.06\t2\n"
                                 "1\t60 m\tPer Hansen\t1965\t8.00\t802\tMoss\t10.06\t3\n"
                                 "5\t100 m\tOla Nordmann\t1971\t12.50\t780\tOslo\t01.06\t1/1\n"
                                 "TOTAL\t2386\n"));
}

// «Hansen, Per», «Per Hansen» and «per hansen», born 1965, are one athlete:
// one Kule counts, and the command names the rows it took as one.
void TestSelectCommand::oneAthleteWrittenTwoWays()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, "utøver\tfødselsår\tøvelse\tresultat\tsted\tdato\n"
                                       "Hansen, Per\t1965\tKule\t11,50\tMoss\t10.06\n"
                                       "Per Hansen\t1965\tKule\t11,80\tMoss\t12.06\n"
                                       "per hansen\t1965\tLengde\t5,10\tMoss\t10.06\n"
                                       "Per Hansen\t1966\tKule\t11,00\tMoss\t10.06\n"));
    const ProcessRun run =
        runCli({u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs, u"1"_qs});
    QCOMPARE(run.exitCode, 0);
    // The notice names each pool line with its spelling as written, then the shared birth year.
    QCOMPARE(run.err, QByteArray("merk: Linje 2 «Hansen, Per», linje 3 «Per Hansen» og linje 4 "
                                 "«per hansen» (1965) er tatt som én utøver.\n"));
    // One Kule of the athlete born 1965 (the better), and the one born 1966
    // is another athlete who may count beside him in VALGFRIE. (LØP 1 holds
    // the stored 100 m.)
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[1].startsWith(u"3\tLengde\tper hansen\t1965\t"_qs));
    // Of the two Kule rows for 1965, 11,80 beats 11,50, so only 11.80 is listed for him.
    QVERIFY(lines[2].startsWith(u"4\tKule(6)\tPer Hansen\t1965\t11.80\t"_qs));
    QVERIFY(lines[3].startsWith(u"5\tKule(6)\tPer Hansen\t1966\t11.00\t"_qs));
    QVERIFY(lines[4].startsWith(u"TOTAL\t"_qs));
}

// Ola (200 m, 100 m) and Per (Lengde, Kule, 100 m): with one a group the
// first team needs them both. Knut's discus, stored in report 1's KAST,
// would not fit the first team and goes to the second, named with the
// report it is stored in.
void TestSelectCommand::severalTeams()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    ResultRecord knut = result(31, u"Knut"_qs, u"700"_qs);
    // Knut's record goes into report 1's group 4, RAPP14.VSR, as a second stored result beside the
    // 100 m.
    QVERIFY(writeBytes(groupFileName(u"1", 4), encodeResultRecord(knut)));
    const ProcessRun run =
        runCli({u"select"_qs, u"1,2"_qs, u"pool.txt"_qs, u"--per-group"_qs, u"1"_qs});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QByteArray expected;
    // With several reports, each row is prefixed by its team number and TOTAL carries the team
    // number before the sum. Team 1 is otherwise kOneTeam unchanged.
    for (const QByteArray &line : kOneTeam.split('\n')) {
        if (line.startsWith("TOTAL"))
            expected += "TOTAL\t1\t3157\n";
        else if (!line.isEmpty())
            expected += "1\t" + line + "\n";
    }
    // Knut's discus is team 2's only row. Its source «1:4/1» puts the report number before the
    // group-and-row form.
    expected += "2\t4\tDiskos\tKnut\t1960\t13.45\t700\tBergen\t12.06\t1:4/1\n"
                "TOTAL\t2\t700\n";
    QCOMPARE(run.out, expected);
}

void TestSelectCommand::refusedRows()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool + "Knut;abcd;Kule;11,50;Moss;10.06\r\n"
                                               "Knut;1950;Kule;11,50;Moss;32.06\r\n"));
    const QByteArray storedBefore = fileBytes(groupFileName(u"1", 1));
    const QByteArray expectedErrors =
        "linje 7: Fødselsåret er ikke korrekt notert ! Angi årstallet med 4 siffer.\n"
        "linje 8: Feil datoangivelse! Dato må angis med tall 01-31. Måned med tall 01-12 Bruk "
        ". (punkt) mellom dag og måned f.eks. 05.09 eller 21.11\n";

    const ProcessRun run =
        runCli({u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs, u"1"_qs});
    // Refused rows give exit code 1 even though the team is printed in full.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, kOneTeam);
    QCOMPARE(run.err, expectedErrors);

    const QStringList before = directoryListing();
    const ProcessRun write =
        runCli({u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs, u"1"_qs, u"--write"_qs});
    QCOMPARE(write.exitCode, 1);
    QVERIFY(write.err.startsWith(expectedErrors));
    QVERIFY(write.err.contains("ingenting er skrevet"));
    QCOMPARE(directoryListing(), before);
    QCOMPARE(fileBytes(groupFileName(u"1", 1)), storedBefore);
}

void TestSelectCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    // Rows give the arguments after «select»; the test adds --write itself. Report 7 does not
    // exist, «1,1» repeats a number, and reports 1 and 3 differ in gender. The nocolumn.txt header
    // lacks the dato column.
    QTest::newRow("no pool") << QStringList{u"1"_qs} << QByteArray("en resultatfil");
    QTest::newRow("pool missing") << QStringList{u"1"_qs, u"finnes-ikke.txt"_qs}
                                  << QByteArray("finnes-ikke.txt kunne ikke leses");
    QTest::newRow("report missing")
        << QStringList{u"7"_qs, u"pool.txt"_qs} << QByteArray("rapport 7 finnes ikke");
    QTest::newRow("number not digits") << QStringList{u"1,x"_qs, u"pool.txt"_qs}
                                       << QByteArray("rapportnummeret må være sifre: «x»");
    QTest::newRow("number twice") << QStringList{u"1,1"_qs, u"pool.txt"_qs}
                                  << QByteArray("rapport 1 er gitt mer enn én gang");
    QTest::newRow("genders differ")
        << QStringList{u"1,3"_qs, u"pool.txt"_qs} << QByteArray("har ikke samme kjønn og år");
    QTest::newRow("per group 5") << QStringList{u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs, u"5"_qs}
                                 << QByteArray("--per-group må være 1, 2, 3 eller 4");
    QTest::newRow("per group without value")
        << QStringList{u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs}
        << QByteArray("--per-group mangler en verdi");
    QTest::newRow("unknown option") << QStringList{u"1"_qs, u"pool.txt"_qs, u"--fort"_qs}
                                    << QByteArray("ukjent argument til select: «--fort»");
    QTest::newRow("force without write") << QStringList{u"1"_qs, u"pool.txt"_qs, u"--force"_qs}
                                         << QByteArray("--force hører til --write");
    QTest::newRow("column missing") << QStringList{u"1"_qs, u"nocolumn.txt"_qs}
                                    << QByteArray("kolonnen «dato» mangler i første linje");
}

void TestSelectCommand::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    QVERIFY(writeBytes(u"nocolumn.txt"_qs, "utøver;fødselsår;øvelse;resultat;sted\n"));
    // --write is added to every row but the --force one, so each error is shown to stop a real
    // write. With --write added, the --force row would be valid.
    const ProcessRun run =
        runCli(QStringList{u"select"_qs} +
               (args.contains(u"--force"_qs) ? QStringList() : QStringList{u"--write"_qs}) + args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains(message), run.err.constData());
    // Nothing was written: no RAPP12.VSR was created and RAPP11.VSR was not backed up.
    QVERIFY(!QFile::exists(groupFileName(u"1", 2)));
    QVERIFY(!QFile::exists(groupFileName(u"1", 1) + u".bak"_qs));
}

void TestSelectCommand::writeKeepsBackups()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    const QByteArray stored = fileBytes(groupFileName(u"1", 1));
    // RAPP12.VSR exists but is empty, so the first write backs up only RAPP11.VSR.
    QVERIFY(writeBytes(groupFileName(u"1", 2), QByteArray())); // an empty file: no backup

    const QStringList args{u"select"_qs,      u"1"_qs, u"pool.txt"_qs,
                           u"--per-group"_qs, u"1"_qs, u"--write"_qs};
    const ProcessRun run = runCli(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, kOneTeam);
    QCOMPARE(
        run.err,
        u"reservekopi: %1\n"_qs.arg(QDir::toNativeSeparators(u"./RAPP11.VSR.bak"_qs)).toUtf8());
    QCOMPARE(fileBytes(u"RAPP11.VSR.bak"_qs), stored);

    // Each group file holds its selection as the entry window would load it.
    const QList<QStringList> expected = {
        {u"200 m"_qs, u"Ola Nordmann"_qs, u"25.10"_qs, u"853"_qs, u"3"_qs},
        {},
        {u"Lengde"_qs, u"Per Hansen"_qs, u"5.10"_qs, u"732"_qs, u"26"_qs},
        {u"Kule(6)"_qs, u"Per Hansen"_qs, u"11.50"_qs, u"745"_qs, u"30"_qs},
        {u"100 m"_qs, u"Ola Nordmann"_qs, u"12.34"_qs, u"827"_qs, u"2"_qs},
    };
    // Reads groups 1 to 5 back with readGroup. Group 2 must hold no record and each other group
    // exactly one, compared by event, athlete, result, points and event number.
    for (int group = 1; group <= 5; ++group) {
        ResultList list;
        ReportTotals totals;
        const GroupLoad load = readGroup(QString(), u"1", group, list, totals);
        QVERIFY(load.status.ok);
        const QStringList &want = expected[group - 1];
        QCOMPARE(load.recordsRead, want.isEmpty() ? 0 : 1);
        if (want.isEmpty())
            continue;
        const Result &row = list.row(1);
        QCOMPARE((QStringList{row.event, row.athlete, row.result, row.points.text(),
                              QString::number(row.eventNumber)}),
                 want);
    }

    // A second write keeps the first backup and makes a new one for every
    // group file that now holds a result.
    const QByteArray firstWrite = fileBytes(groupFileName(u"1", 1));
    // The second run finds a result in groups 1, 3, 4 and 5 and backs each one up. RAPP11.VSR.bak
    // already exists, so the new copy is RAPP11.VSR.1.bak and the old one keeps the stored 100 m.
    const ProcessRun again = runCli(args);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.err, QDir::toNativeSeparators(u"reservekopi: ./RAPP11.VSR.1.bak\n"
                                                 u"reservekopi: ./RAPP13.VSR.bak\n"
                                                 u"reservekopi: ./RAPP14.VSR.bak\n"
                                                 u"reservekopi: ./RAPP15.VSR.bak\n"_qs)
                            .toUtf8());
    QCOMPARE(fileBytes(u"RAPP11.VSR.bak"_qs), stored);
    QCOMPARE(fileBytes(u"RAPP11.VSR.1.bak"_qs), firstWrite);
    // The same pool and arguments give the same group 1 bytes as the first write.
    QCOMPARE(fileBytes(groupFileName(u"1", 1)), firstWrite);
}

// A row above 1500 points is named on standard error and left out unless
// --include-high; it is no refused row, so the status and --write stay.
void TestSelectCommand::highPointsNeedIncluding()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool + "Gammel Mann;1920;60 m;800;Moss;10.06\r\n"
                                               "Gammel Mann;1930;100 m;1300;Moss;10.06\r\n"));
    const QByteArray capped = "merk: linje 7: Poengsummen tilsier at resultatet eller øvelsen "
                              "kan være feil ! SJEKK RESULTATET eller ØVELSEN ! (>2000 poeng)";
    const QByteArray high = "merk: linje 8: Poengsummen tilsier at resultatet eller øvelsen "
                            "kan være feil ! SJEKK RESULTATET eller ØVELSEN ! (1548 poeng)";

    const ProcessRun without =
        runCli({u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs, u"1"_qs});
    QCOMPARE(without.exitCode, 0);
    // Without --include-high, each notice carries the «ikke med uten --include-high» suffix, the
    // exit code stays 0, and the team is kOneTeam.
    QCOMPARE(without.err, capped + "; ikke med uten --include-high\n" + high +
                              "; ikke med uten --include-high\n");
    QCOMPARE(without.out, kOneTeam);

    // Included, the 1548 points of 100 m take LØP 1 from Ola's 200 m, which
    // moves to VALGFRIE in place of his 100 m.
    const ProcessRun with = runCli({u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--per-group"_qs,
                                    u"1"_qs, u"--include-high"_qs, u"--write"_qs});
    QCOMPARE(with.exitCode, 0);
    // With --include-high the notices lose that suffix, and the write goes ahead with backups.
    QVERIFY2(with.err.startsWith(capped + "\n" + high + "\n"), with.err.constData());
    QVERIFY(with.err.contains("reservekopi:"));
    QVERIFY2(with.out.startsWith("1\t100 m\tGammel Mann\t1930\t13.00\t1548\tMoss\t10.06\t8\n"),
             with.out.constData());
    // The total becomes 3157 − 827 + 1548 = 3878.
    QVERIFY(with.out.endsWith("TOTAL\t" + QByteArray::number(3157 - 827 + 1548) + "\n"));
    ResultList list;
    ReportTotals totals;
    // Group 1 on disk now holds the 1548 row.
    QVERIFY(readGroup(QString(), u"1", 1, list, totals).status.ok);
    QCOMPARE(list.row(1).points.text(), u"1548"_qs);
}

// «01» names RAPP011.VSR ..; report 1's files are RAPP11.VSR ..: select
// says so and writes nothing, rather than making files no window shows.
void TestSelectCommand::numberNamingNoFilesWritesNothing()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    const QStringList before = directoryListing();
    const ProcessRun run = runCli({u"select"_qs, u"01"_qs, u"pool.txt"_qs, u"--write"_qs});
    // Exit code 1, not 2: the arguments parse, but «01» names no files while report 1's exist.
    // Standard error names both ranges.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("RAPP011.VSR") && run.err.contains("RAPP015.VSR") &&
                 run.err.contains("RAPP11.VSR") && run.err.contains("RAPP15.VSR"),
             run.err.constData());
    QCOMPARE(directoryListing(), before);
}

// A copy of the program has report 1 open (this test process, alive on this
// machine, holds its owner file): the command writes nothing and names the
// holder; --force writes anyway, with the backups, and leaves the holder's
// owner file as it was.
void TestSelectCommand::writeWaitsForTheProgramThatHasTheReport()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    ReportLock program(QString(), u"1"_qs);
    QCOMPARE(program.acquire().status, LockStatus::Taken);
    // The holder is copied before the runs so that its description, user and machine can be looked
    // for in the refusal.
    const ReportOwner holder = *program.holding();
    const QByteArray stored = fileBytes(groupFileName(u"1", 1));
    const QStringList before = directoryListing();

    const QStringList args{u"select"_qs,      u"1"_qs, u"pool.txt"_qs,
                           u"--per-group"_qs, u"1"_qs, u"--write"_qs};
    const ProcessRun refused = runCli(args);
    // Refused by the lock, the command still prints the team and exits 1.
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, kOneTeam);
    QVERIFY2(refused.err.contains(reportlock::describeOwner(holder).toUtf8()),
             refused.err.constData());
    QVERIFY(refused.err.contains(holder.user.toUtf8()));
    QVERIFY(refused.err.contains(holder.machine.toUtf8()));
    QVERIFY(refused.err.contains("ingenting er skrevet"));
    QCOMPARE(directoryListing(), before);
    QCOMPARE(fileBytes(groupFileName(u"1", 1)), stored);
    QVERIFY(program.held());

    // --force writes past the lock: a notice names --force, RAPP11.VSR is backed up and group 3
    // gets its row. The test's lock is still held afterwards.
    const ProcessRun forced = runCli(args + QStringList{u"--force"_qs});
    QCOMPARE(forced.exitCode, 0);
    QVERIFY(forced.err.contains("--force"));
    QVERIFY(forced.err.contains("reservekopi: "));
    QCOMPARE(fileBytes(u"RAPP11.VSR.bak"_qs), stored);
    QCOMPARE(readStoredGroup(QString(), u"1", 3).rows.size(), 1);
    QVERIFY(program.held());

    // Another report of the folder is nobody's: written as before.
    QVERIFY(writeBytes(u"pool2.txt"_qs, kPool));
    // Report 2 has no owner, so writing it succeeds while report 1 stays locked by this test.
    const ProcessRun other = runCli({u"select"_qs, u"2"_qs, u"pool2.txt"_qs, u"--write"_qs});
    QCOMPARE(other.exitCode, 0);
}

void TestSelectCommand::writeLeavesNoOwnerFileAndTakesOverADeadOne()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    // This process's owner record, with its pid replaced, is written as report 1's owner file.
    ReportOwner gone = reportlock::thisProcess();
    gone.pid = 1073741823; // no process has this id
    QVERIFY(writeBytes(reportlock::ownerFileName(u"1"), reportlock::encodeOwner(gone)));

    const ProcessRun run = runCli({u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--write"_qs});
    QCOMPARE(run.exitCode, 0);
    // The command must report the owner as no longer running and take over. Afterwards neither
    // that owner file nor any hidden «.~lock*» file may remain.
    QVERIFY2(run.err.contains("ikke kjører lenger"), run.err.constData());
    QVERIFY(!QFile::exists(reportlock::ownerFileName(u"1")));
    QCOMPARE(QDir().entryList({u".~lock*"_qs}, QDir::Files | QDir::Hidden), QStringList());
}

// The season's write checks every group file against its reading.
void TestSelectCommand::writeRefusesAGroupChangedSinceItWasRead()
{
    seasonplan::SeasonPlan plan;
    // Report 1 is loaded and selected before RAPP14.VSR changes on disk.
    QVERIFY(plan.loadReports(u"."_qs, {u"1"_qs}, 1));
    plan.setPool(seasonpool::readSeasonPool(kPool, plan.gender(), plan.year()));
    plan.select();
    // Another copy saves KAST meanwhile.
    const QByteArray theirs = encodeResultRecord(result(31, u"Knut"_qs, u"700"_qs));
    QVERIFY(writeBytes(groupFileName(u"1", 4), theirs));

    // write() finds RAPP14.VSR changed and stops before writing anything. It names that file,
    // makes no backup, leaves Knut's bytes and creates no RAPP13.VSR.
    const seasonplan::SeasonPlan::WriteOutcome refused = plan.write();
    QVERIFY(!refused.ok);
    QVERIFY(refused.error.contains(u"RAPP14.VSR"_qs));
    QVERIFY(refused.backups.isEmpty());
    QCOMPARE(fileBytes(groupFileName(u"1", 4)), theirs);
    QVERIFY(!QFile::exists(groupFileName(u"1", 3)));

    // write(true) goes ahead anyway and backs up the other copy's RAPP14.VSR first.
    const seasonplan::SeasonPlan::WriteOutcome forced = plan.write(true);
    QVERIFY(forced.ok);
    QVERIFY(forced.backups.contains(u"./RAPP14.VSR.bak"_qs));
    QCOMPARE(fileBytes(u"RAPP14.VSR.bak"_qs), theirs);
}

QTEST_GUILESS_MAIN(TestSelectCommand)
#include "test_selectcommand.moc"
