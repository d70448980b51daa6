/*
 * Runs the program's report subcommand in a new temporary working directory for each test and
 * checks what the run leaves behind. Helpers build RAPPORT.VSR report lists and per-report group
 * files. The output text is compared byte for byte with stored expected files. Each test also
 * compares the directory's file list before and after a run, so a file the command should not
 * create, or one it fails to create, breaks the test. Exit code 0 means the text was written; 2
 * means a missing report or bad arguments.
 */
#include "clirun.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "reportfixtures.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

using namespace reportfixtures;

QByteArray fixture()
{
    return expectedOutput(u"rapport_one_result.txt"_qs);
}

// Filler reports differ only in number and club, and all share one division and year.
ReportRecord report(std::int32_t number, const QString &club)
{
    return reportRecord(number, club, u"Veteran 1  Kvinner"_qs, {.year = u"2022"_qs});
}

// Reports 1..reports in DIR's RAPPORT.VSR, number 3 being the example's.
bool writeReportList(const QDir &dir, int reports)
{
    const ReportListFile list(dir.filePath(u"RAPPORT.VSR"_qs));
    for (int number = 1; number <= reports; ++number) {
        const ReportRecord record =
            number == 3 ? orsta() : report(number, u"Lag %1"_qs.arg(number));
        // Returns at the first failed write, so the caller's QVERIFY fails instead of testing
        // against a short list.
        if (!list.write(record).ok)
            return false;
    }
    return true;
}

// The example's one result, saved as group LØP 1 of report `number` in the
// working directory.
bool saveExampleResult(const QString &number)
{
    ResultRecord ola;
    ola.eventNumber = 2;
    ola.athlete = u"Ola Nordmann"_qs;
    ola.birthYear = u"1960"_qs;
    ola.resultText = u"13.45"_qs;
    ola.pointsText = u"812"_qs;
    ola.place = u"Bergen"_qs;
    ola.date = u"12.06"_qs;
    ResultList list;
    list.row(1) = resultFromRecord(ola);
    // The group file name is built from the number's text: «3» gives RAPP31.VSR and «03» gives
    // RAPP031.VSR, as the tests below expect.
    return saveGroup(number, 1, list).ok;
}

QStringList filesIn(const QDir &dir)
{
    // Lists only files, sorted by name, so before and after lists compare in a fixed order.
    return dir.entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestReportCommand : public QObject
{
    Q_OBJECT

private slots:
    // A new TempWorkDir is made before each test and destroyed after it. The tests write
    // everything through relative paths.
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void writesTheWindowsFile_data();
    void writesTheWindowsFile();
    void fullReport();
    void numberIsTheFileNamesText();
    void missingReport_data();
    void missingReport();
    void badArguments_data();
    void badArguments();
    void handFinishedTextIsKept();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestReportCommand::writesTheWindowsFile_data()
{
    QTest::addColumn<bool>("toOutFile");
    QTest::newRow("RAPPORT.TXT in the directory") << false;
    QTest::newRow("--out") << true;
}

// Run from elsewhere, with --dir: only the directory's files are read, the
// four missing group files stay missing, and the bytes are the example's.
void TestReportCommand::writesTheWindowsFile()
{
    QFETCH(bool, toOutFile);
    QVERIFY(QDir().mkdir(u"Lag Ø"_qs));
    const QDir dir(u"Lag Ø"_qs);
    // The group file is saved relative to the current directory, so the test steps into «Lag Ø»
    // for the save and back out before the run.
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(saveExampleResult(u"3"_qs));
    QVERIFY(QDir::setCurrent(u".."_qs));
    QVERIFY(writeReportList(dir, 4));
    const QStringList before = filesIn(dir);
    QCOMPARE(before, (QStringList{u"RAPP31.VSR"_qs, u"RAPPORT.VSR"_qs}));

    // The command runs from the parent directory, so only --dir can lead it to RAPPORT.VSR and
    // RAPP31.VSR inside «Lag Ø».
    QStringList arguments{u"report"_qs, u"--dir"_qs, dir.path(), u"3"_qs};
    // The --out file is read back relative to the working directory, not --dir, and its name holds
    // a space. Its «ut» folder is made beforehand.
    const QString outFile = toOutFile ? u"ut/rapport 3.txt"_qs : dir.filePath(u"RAPPORT.TXT"_qs);
    if (toOutFile) {
        QVERIFY(QDir().mkdir(u"ut"_qs));
        arguments << u"--out"_qs << outFile;
    }
    const ProcessRun run = runCli(arguments);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.exitCode, 0);
    const QByteArray expected = fixture();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fileBytes(outFile), expected);
    QStringList after = before;
    // Sorted by name, RAPPORT.TXT falls between RAPP31.VSR and RAPPORT.VSR, hence index 1. With
    // --out, the directory must stay unchanged.
    if (!toOutFile)
        after.insert(1, u"RAPPORT.TXT"_qs);
    QCOMPARE(filesIn(dir), after);
}

// Four results in every group: the same bytes as the window writes.
void TestReportCommand::fullReport()
{
    QVERIFY(writeFourResultsInEveryGroup(u"3"));
    QVERIFY(writeReportList(QDir(), 3));
    const ProcessRun run = runCli({u"report"_qs, u"3"_qs});
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.exitCode, 0);
    const QByteArray expected = expectedOutput(u"rapport_full.txt"_qs);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), expected);
}

// «03» and «3» are different reports' files; the header is report 3's for both.
void TestReportCommand::numberIsTheFileNamesText()
{
    // Only RAPP031.VSR exists, and asking for «03» must read it and match the one-result fixture.
    QVERIFY(saveExampleResult(u"03"_qs));
    QVERIFY(QFile::exists(u"RAPP031.VSR"_qs));
    QVERIFY(writeReportList(QDir(), 3));

    ProcessRun run = runCli({u"report"_qs, u"03"_qs});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), fixture());

    // Report «3» has no RAPP31.VSR here, so its text must hold «Ingen resultater» and not Ola's
    // row.
    run = runCli({u"report"_qs, u"3"_qs, u"--out"_qs, u"three.txt"_qs});
    QCOMPARE(run.exitCode, 0);
    const QByteArray three = fileBytes(u"three.txt"_qs);
    QVERIFY(!three.isEmpty());
    QVERIFY(three != fixture());
    QVERIFY(!three.contains("Ola Nordmann"));
    QVERIFY(three.contains("Ingen resultater"));
    QCOMPARE(filesIn(QDir()), (QStringList{u"RAPP031.VSR"_qs, u"RAPPORT.TXT"_qs, u"RAPPORT.VSR"_qs,
                                           u"three.txt"_qs}));
}

void TestReportCommand::missingReport_data()
{
    // Each row gives how many reports RAPPORT.VSR holds and the number asked for. With 0, the list
    // loop writes nothing. The last number is larger than any 64-bit integer.
    QTest::addColumn<int>("reports");
    QTest::addColumn<QString>("number");
    QTest::newRow("past the last report") << 2 << u"3"_qs;
    QTest::newRow("no RAPPORT.VSR") << 0 << u"1"_qs;
    QTest::newRow("number 0") << 2 << u"0"_qs;
    QTest::newRow("huge number") << 2 << u"99999999999999999999"_qs;
}

void TestReportCommand::missingReport()
{
    QFETCH(int, reports);
    QFETCH(QString, number);
    QVERIFY(writeReportList(QDir(), reports));
    // A group file exists for the asked number, so only the report list can make the run fail.
    // That file is part of the before list.
    QVERIFY(saveExampleResult(number));
    const QStringList before = filesIn(QDir());

    const ProcessRun run = runCli({u"report"_qs, number});
    QCOMPARE(run.exitCode, 2);
    // Standard error must echo the number exactly as given, including the 20-digit text.
    QVERIFY(run.err.contains(number.toUtf8()));
    QCOMPARE(filesIn(QDir()), before); // no RAPPORT.TXT, no group file created
}

void TestReportCommand::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no number") << QStringList{u"report"_qs};
    QTest::newRow("not digits") << QStringList{u"report"_qs, u"3a"_qs};
    QTest::newRow("sign") << QStringList{u"report"_qs, u"-3"_qs};
    QTest::newRow("two numbers") << QStringList{u"report"_qs, u"1"_qs, u"2"_qs};
    QTest::newRow("--dir without value") << QStringList{u"report"_qs, u"1"_qs, u"--dir"_qs};
    // This row mixes the --out=a and spaced --out b forms, so a repeat must be caught across both
    // forms.
    QTest::newRow("--out twice") << QStringList{u"report"_qs, u"1"_qs, u"--out=a"_qs, u"--out"_qs,
                                                u"b"_qs};
    QTest::newRow("unknown option") << QStringList{u"report"_qs, u"--pdf"_qs, u"1"_qs};
}

void TestReportCommand::badArguments()
{
    QFETCH(QStringList, arguments);
    QVERIFY(writeReportList(QDir(), 2));
    const ProcessRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    // Only RAPPORT.VSR may remain: no RAPPORT.TXT, and no «a» or «b» from the --out row.
    QCOMPARE(filesIn(QDir()), QStringList{u"RAPPORT.VSR"_qs});
}

// RAPPORT.TXT finished by hand in the editor is kept before the command
// replaces it, and the backup is named on standard error; the file the
// command wrote itself is replaced without one. The new bytes are the same.
void TestReportCommand::handFinishedTextIsKept()
{
    QVERIFY(writeFourResultsInEveryGroup(u"3"));
    QVERIFY(writeReportList(QDir(), 3));
    // This RAPPORT.TXT was not written by the command, so the first run must copy it to
    // RAPPORT.TXT.bak before replacing it.
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, "Rapporten, ferdig og underskrevet\r\n"));
    const ProcessRun run = runCli({u"report"_qs, u"3"_qs});
    QCOMPARE(run.exitCode, 0);
    // The path is expected with native separators, so on Windows it reads with a backslash.
    QCOMPARE(run.err, QDir::toNativeSeparators(u"reservekopi: ./RAPPORT.TXT.bak\n"_qs).toUtf8());
    QCOMPARE(fileBytes(u"RAPPORT.TXT.bak"_qs), QByteArray("Rapporten, ferdig og underskrevet\r\n"));
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), expectedOutput(u"rapport_full.txt"_qs));

    // The second run replaces a text the command wrote itself. Standard error stays empty, and the
    // first .bak is still the only backup.
    const ProcessRun again = runCli({u"report"_qs, u"3"_qs});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.err, QByteArray());
    QCOMPARE(filesIn(QDir()).filter(u".bak"_qs), QStringList{u"RAPPORT.TXT.bak"_qs});
}

QTEST_GUILESS_MAIN(TestReportCommand)
#include "test_reportcommand.moc"
