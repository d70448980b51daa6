/*
 * Drives the check command of the separately built pontarel-cli through runCli, against report and
 * group files each test writes into a fresh TempWorkDir that init makes and cleanup drops for
 * every test function and data row. Each finding is read back as a tab-separated line of kind,
 * group, row and message, followed by the counted and listed point totals. The exit status is 0
 * with no findings; 1 with findings, an unreadable group file or a number whose files are absent;
 * and 2 for a report missing from RAPPORT.VSR or for bad arguments. Several tests also compare the
 * directory's file list before and after the run, so the check must not add or remove files.
 */
#include "clirun.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "reportfixtures.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

using namespace reportfixtures;

// Writes RECORDS into DIR as the file groupFileName gives for report NUMBER and GROUP; true when
// writeBytes succeeds.
bool writeGroup(const QDir &dir, const QString &number, int group,
                const QList<ResultRecord> &records)
{
    return writeBytes(dir.filePath(groupFileName(number, group)), resultFileBytes(records));
}

// Report 1 of DIR's RAPPORT.VSR with the division and gender as stored.
bool writeReport(const QDir &dir, const QString &divisionAndGender)
{
    // Only the report number, club, division-and-gender and year are set; the other fields keep
    // ReportRecord's defaults.
    ReportRecord record;
    record.reportNumber = 1;
    record.clubName = u"Ørsta IL"_qs;
    record.divisionAndGender = divisionAndGender;
    record.year = u"2023"_qs;
    // The file is RAPPORT.VSR inside DIR, so passing QDir() writes it in the current directory.
    return ReportListFile(dir.filePath(u"RAPPORT.VSR"_qs)).write(record).ok;
}

// In the expected messages the first argument 2 shows up as the event «100 m» (1 as «60 m»); its
// 812 points add to every total this record is part of.
const ResultRecord kOla = resultRecord(2, u"Ola Nordmann"_qs, u"1960"_qs, u"12.34"_qs, u"812"_qs,
                                       u"Bergen"_qs, u"12.06"_qs);

// Standard output split at newlines, with the empty piece after the final newline dropped, so
// output ending in a newline yields no empty last line.
QList<QByteArray> outputLines(const ProcessRun &run)
{
    QList<QByteArray> lines = run.out.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestCheckCommand : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls init and cleanup around every test function and every data row, so each row starts
    // in an empty directory and leaves nothing for the next.
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void findingsAndTotals();
    void cleanReportListedIsTotalsum();
    void damagedFiles();
    void unreadableGroupFile();
    void missingReport();
    void numberNamingNoFiles_data();
    void numberNamingNoFiles();
    void badArguments_data();
    void badArguments();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

// Run from elsewhere with --dir: the exact lines, in order, and nothing
// written or created in the directory.
void TestCheckCommand::findingsAndTotals()
{
    // A relative folder with a blank and a non-ASCII letter in its name; the command is pointed at
    // it by --dir instead of running inside it.
    QVERIFY(QDir().mkdir(u"Lag Ø"_qs));
    const QDir dir(u"Lag Ø"_qs);
    QVERIFY(writeReport(dir, u"2. divisjon  Menn"_qs));
    // Group 1 holds Ola (event 2, row 1) and Kari with a points text of «0» (event 1, row 2).
    QVERIFY(writeGroup(dir, u"1"_qs, 1,
                       {kOla, resultRecord(1, u"Kari Li"_qs, u"1970"_qs, u"8.50"_qs, u"0"_qs,
                                           u"Oslo"_qs, u"01.07"_qs)}));
    ResultRecord kule =
        resultRecord(30, u"Per"_qs, u"1950"_qs, u"12.01"_qs, u"700"_qs, u"Oslo"_qs, u"01.07"_qs);
    // A record in group 4 with a mark set; it draws no finding line, yet its 700 points count in
    // both totals.
    kule.mark = u"(7.26)"_qs;
    QVERIFY(writeGroup(dir, u"1"_qs, 4, {kule}));
    // The same Ola record again in group 5, which the messages call VALGFRIE, so the duplicate is
    // reported from both groups.
    QVERIFY(writeGroup(dir, u"1"_qs, 5, {kOla}));
    const QStringList before = dir.entryList(QDir::Files, QDir::Name);

    const ProcessRun run = runCli({u"check"_qs, u"--dir"_qs, dir.path(), u"1"_qs});
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    // Status 1 because there are findings; standard error stays empty, so findings are output and
    // not errors.
    QCOMPARE(run.exitCode, 1);
    const QString sameEvent =
        u"Ola Nordmann (1960) er ført 2 ganger i 100 m (LØP 1 rad 1 og VALGFRIE rad 1); en "
        u"utøver kan bare telle med ett resultat i hver øvelse."_qs;
    const QString sameResult =
        u"Samme resultat av Ola Nordmann (1960) i 100 m, 12.34 Bergen 12.06, er ført i LØP 1 og "
        u"VALGFRIE; et resultat kan bare føres i én gruppe."_qs;
    const QString noPoints = u"Kari Li (1970) i 60 m, 8.50 Oslo 01.07, gir 0 poeng (poengfeltet "
                             u"«0») og teller ikke; trolig en skrivefeil eller feil klasse."_qs;
    // Group 1's findings come first, in the order same-event, same-result, no-points, then group
    // 5's; both totals are 812 + 0 + 700 + 812 = 2324, counting Ola's result in both groups.
    const QString expected = u"same-event\t1\t1\t"_qs + sameEvent +
                             u"\n"
                             u"same-result\t1\t1\t"_qs +
                             sameResult +
                             u"\n"
                             u"no-points\t1\t2\t"_qs +
                             noPoints +
                             u"\n"
                             u"same-event\t5\t1\t"_qs +
                             sameEvent +
                             u"\n"
                             u"same-result\t5\t1\t"_qs +
                             sameResult +
                             u"\n"
                             u"counted\t2324\n"
                             u"listed\t2324\n"_qs;
    QCOMPARE(QString::fromUtf8(run.out), expected);
    // No file may have been added to or removed from the directory.
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name), before);
}

// No findings: status 0 and the two totals only; listed is the TOTALSUM that
// `report` writes from the same files.
void TestCheckCommand::cleanReportListedIsTotalsum()
{
    // Writes into the current directory and runs without --dir, so the check reads the working
    // directory by default.
    QVERIFY(writeReport(QDir(), u"1. divisjon  Menn"_qs));
    // Four records in four different events (2, 1, 3, 4), each athlete appearing twice: no
    // finding, and 812 + 800 + 804 + 800 = 3216.
    QVERIFY(writeGroup(
        QDir(), u"1"_qs, 1,
        {kOla,
         resultRecord(1, u"Kari Li"_qs, u"1970"_qs, u"8.50"_qs, u"800"_qs, u"Oslo"_qs, u"01.07"_qs),
         resultRecord(3, u"Ola Nordmann"_qs, u"1960"_qs, u"25.50"_qs, u"804"_qs, u"Oslo"_qs,
                      u"01.07"_qs),
         resultRecord(4, u"Kari Li"_qs, u"1970"_qs, u"61.50"_qs, u"800"_qs, u"Oslo"_qs,
                      u"01.07"_qs)}));

    const ProcessRun run = runCli({u"check"_qs, u"1"_qs});
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("counted\t3216\nlisted\t3216\n"));

    // report writes RAPPORT.TXT from the same files; its TOTALSUM must be the same 3216 as listed.
    QCOMPARE(runCli({u"report"_qs, u"1"_qs}).exitCode, 0);
    QVERIFY(fileBytes(u"RAPPORT.TXT"_qs).contains("3216"));
}

// What only a damaged or foreign file holds: more than four records (all of
// them are checked and listed, as TOTALSUM counts them), an event outside its
// group, a name with a TAB, and a division the check cannot read.
void TestCheckCommand::damagedFiles()
{
    QVERIFY(writeReport(QDir(), u"Elite  Kvinner"_qs));
    // Six records in one group, two more than the four a group should hold; each has 100 points
    // except the last.
    QList<ResultRecord> six;
    for (int i = 1; i <= 6; ++i)
        six.append(resultRecord(i, u"Utøver %1"_qs.arg(i), u"1960"_qs, u"9.00"_qs, u"100"_qs,
                                u"Oslo"_qs, u"01.07"_qs));
    // The sixth record carries a TAB in its name and a points text of «0», so it draws both
    // over-count and no-points at row 6.
    six[5].athlete = u"Tab\tNavn"_qs;
    six[5].pointsText = u"0"_qs;
    QVERIFY(writeGroup(QDir(), u"1"_qs, 1, six));
    // Event 18 in group 2 is what draws the wrong-group finding at group 2, row 1.
    QVERIFY(writeGroup(QDir(), u"1"_qs, 2,
                       {resultRecord(18, u"Eva"_qs, u"1950"_qs, u"12.00.00"_qs, u"900"_qs,
                                     u"Oslo"_qs, u"01.07"_qs)}));

    const ProcessRun run = runCli({u"check"_qs, u"1"_qs});
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = outputLines(run);
    QStringList heads;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        // A TAB from the name, if printed as is, would give the finding a fifth field; findings
        // must have four fields and totals two.
        QVERIFY2(fields.size() == (line.startsWith("counted") || line.startsWith("listed") ? 2 : 4),
                 line.constData());
        // Keeps kind, group and row of each finding (both fields of a total), joined by blanks.
        heads.append(
            QString::fromUtf8(fields.first(std::min<qsizetype>(fields.size(), 3)).join(' ')));
    }
    // unknown-division has group and row 0 and comes before all others; listed is 5 × 100 + 0 +
    // 900 = 1400 while counted is 1300.
    QCOMPARE(heads,
             (QStringList{u"unknown-division 0 0"_qs, u"over-count 1 6"_qs, u"no-points 1 6"_qs,
                          u"wrong-group 2 1"_qs, u"counted 1300"_qs, u"listed 1400"_qs}));
    // The division is quoted as stored, both blanks kept.
    QVERIFY(lines[0].contains("«Elite  Kvinner»"));
    // lines[2] is the no-points finding, where the name's TAB shows as a blank.
    QVERIFY(lines[2].contains("Tab Navn"));
}

void TestCheckCommand::unreadableGroupFile()
{
    // A readable group 1 file sits beside the directory standing in for group 3, so the failure
    // comes from group 3 alone.
    QVERIFY(writeReport(QDir(), u"1. divisjon  Menn"_qs));
    QVERIFY(writeGroup(QDir(), u"1"_qs, 1, {kOla}));
    // A directory by a group file's name cannot be read as one.
    QVERIFY(QDir().mkdir(groupFileName(u"1", 3)));

    const ProcessRun run = runCli({u"check"_qs, u"1"_qs});
    // Status 1 as with findings, but with empty output: the file error goes to standard error and
    // no totals are printed.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains(groupFileName(u"1", 3).toUtf8()));
}

void TestCheckCommand::missingReport()
{
    // RAPPORT.VSR lists report 1 only; report 2 has a group file but no record.
    QVERIFY(writeReport(QDir(), u"1. divisjon  Menn"_qs));
    QVERIFY(writeGroup(QDir(), u"2"_qs, 1, {kOla}));
    const QStringList before = QDir().entryList(QDir::Files, QDir::Name);

    const ProcessRun run = runCli({u"check"_qs, u"2"_qs});
    // Status 2, the same as bad arguments, with nothing on standard output, the list file named on
    // standard error and no file made.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("RAPPORT.VSR"));
    QCOMPARE(QDir().entryList(QDir::Files, QDir::Name), before);
}

// «01» names RAPP011.VSR .. RAPP015.VSR, which no window uses for report 1:
// with none of them there and report 1's own files present, the check says
// so instead of calling an empty report clean.
void TestCheckCommand::numberNamingNoFiles_data()
{
    // typed is the number given on the command line, filesOf the number whose group 1 file is
    // written, status the exit code expected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filesOf"); // whose group file exists; empty: none
    QTest::addColumn<int>("status");
    // 01 and 001 both find report 1 in the list, but only report 1's own group file exists, so the
    // check fails with status 1 and names the files instead.
    QTest::newRow("01 with report 1's files") << u"01"_qs << u"1"_qs << 1;
    QTest::newRow("001 with report 1's files") << u"001"_qs << u"1"_qs << 1;
    // With files under the typed spelling itself, or with no group files under either spelling,
    // the status is 0.
    QTest::newRow("01 with its own files") << u"01"_qs << u"01"_qs << 0;
    QTest::newRow("01 and no files at all") << u"01"_qs << QString() << 0;
    QTest::newRow("1 as listed") << u"1"_qs << u"1"_qs << 0;
}

void TestCheckCommand::numberNamingNoFiles()
{
    QFETCH(QString, typed);
    QFETCH(QString, filesOf);
    QFETCH(int, status);
    // Each row lists report 1 in division 2, and the command reaches the directory through --dir.
    const QDir dir(m_dir->path());
    QVERIFY(writeReport(dir, u"2. divisjon  Menn"_qs));
    if (!filesOf.isEmpty())
        QVERIFY(writeGroup(dir, filesOf, 1, {kOla}));

    const ProcessRun run = runCli({u"check"_qs, u"--dir"_qs, m_dir->path(), typed});
    QCOMPARE(run.exitCode, status);
    // Success rows check only that standard error is empty.
    if (status == 0) {
        QCOMPARE(run.err, QByteArray());
        return;
    }
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    // The message must name the first and last group files of the typed spelling, RAPP11.VSR and
    // RAPP15.VSR, and the number «1» whose files do exist.
    QVERIFY2(err.contains(groupFileName(typed, 1)) && err.contains(groupFileName(typed, 5)) &&
                 err.contains(u"RAPP11.VSR"_qs) && err.contains(u"RAPP15.VSR"_qs) &&
                 err.contains(u"«1»"_qs),
             qPrintable(err));
}

void TestCheckCommand::badArguments_data()
{
    // Each row only holds the arguments; all expect the same outcome.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no number") << QStringList{u"check"_qs};
    QTest::newRow("not digits") << QStringList{u"check"_qs, u"1a"_qs};
    QTest::newRow("two numbers") << QStringList{u"check"_qs, u"1"_qs, u"2"_qs};
    QTest::newRow("--dir without value") << QStringList{u"check"_qs, u"1"_qs, u"--dir"_qs};
    // --out is an option of report, which check refuses.
    QTest::newRow("--out is report's") << QStringList{u"check"_qs, u"1"_qs, u"--out"_qs, u"x"_qs};
    // An argument made of «=» and a value, with no option name before it.
    QTest::newRow("an empty option name") << QStringList{u"check"_qs, u"1"_qs, u"=x"_qs};
}

void TestCheckCommand::badArguments()
{
    QFETCH(QStringList, arguments);
    // Report 1 exists, so status 2 can only come from the arguments.
    QVERIFY(writeReport(QDir(), u"1. divisjon  Menn"_qs));
    const ProcessRun run = runCli(arguments);
    // Status 2, nothing on standard output, and a pointer to the help on standard error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("pontarel-cli --help"));
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "test_checkcommand.moc"
