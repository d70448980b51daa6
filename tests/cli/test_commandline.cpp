// The program's own options and the parse cases where QCommandLineParser's
// habits differ from what pontarel-cli has always answered: each is run on the
// executable, which must answer in Norwegian with the status it always gave,
// and never leave a file behind.

#include "clirun.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

// Adjacent string literals join the program name, the build's PONTAREL_VERSION and a newline.
const QByteArray kVersionLine = QByteArrayLiteral("pontarel-cli " PONTAREL_VERSION "\n");

// The usual usage error: the message after the «pontarel-cli: » prefix, then the hint to the help;
// the print-statutes rows spell theirs out because that command names itself in the prefix.
QByteArray usageError(const char *message)
{
    return QByteArray("pontarel-cli: ") + message + "\nSe pontarel-cli --help.\n";
}

// points with gender and year already given, so each row varies only the tail.
QStringList pointsArgs(const QStringList &tail)
{
    return QStringList{u"points"_qs, u"--gender"_qs, u"menn"_qs, u"--year"_qs, u"2023"_qs} + tail;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // A new empty directory for every data row, which parseCases requires to be empty again after
    // the run.
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void parseCases_data();
    void parseCases();
    void helpNamesVersion();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestCommandLine::parseCases_data()
{
    // out and err are compared byte for byte, apart from a leading QStandardPaths warning allowed
    // on standard error.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // --version, before any command; the commands' own options stay theirs.
    QTest::newRow("--version") << QStringList{u"--version"_qs} << 0 << kVersionLine << QByteArray();
    QTest::newRow("--version before a command")
        << QStringList{u"--version"_qs, u"list"_qs} << 0 << kVersionLine << QByteArray();
    // --version with a value is no longer that option but an unknown command.
    QTest::newRow("--version given a value") << QStringList{u"--version=1"_qs} << 2 << QByteArray()
                                             << usageError("ukjent kommando «--version=1»");
    // An unknown option after --version is reported instead of the version being printed.
    QTest::newRow("--version after an unknown option")
        << QStringList{u"--version"_qs, u"--dir"_qs, u"list"_qs} << 2 << QByteArray()
        << usageError("ukjent kommando «--dir»");
    // --version counts only as the first argument; after «-», the «-» itself is the unknown
    // command.
    QTest::newRow("--version after a lone -") << QStringList{u"-"_qs, u"--version"_qs} << 2
                                              << QByteArray() << usageError("ukjent kommando «-»");
    QTest::newRow("-v is not --version")
        << QStringList{u"-v"_qs} << 2 << QByteArray() << usageError("ukjent kommando «-v»");
    // Once a command is named, --version is that command's argument and is refused in each
    // command's own wording: list says «ukjent argument til list», points «ukjent valg».
    QTest::newRow("list has no --version")
        << QStringList{u"list"_qs, u"--version"_qs} << 2 << QByteArray()
        << usageError("ukjent argument til list: «--version»");
    QTest::newRow("points has no --version") << pointsArgs({u"--version"_qs}) << 2 << QByteArray()
                                             << usageError("ukjent valg «--version»");

    // «--» ends the options of points only.
    QTest::newRow("-- before the command") << QStringList{u"--"_qs, u"points"_qs} << 2
                                           << QByteArray() << usageError("ukjent kommando «--»");
    // After «--», «--born» is taken as the event name, so the error is an unknown event.
    QTest::newRow("-- ends the options of points")
        << pointsArgs({u"--"_qs, u"--born"_qs, u"12,34"_qs}) << 2 << QByteArray()
        << usageError("ukjent øvelse «--born»: skriv navnet nøyaktig som i øvelseslista "
                      "(se --help)");
    // report, list, select and print-statutes all refuse «--» as an argument.
    QTest::newRow("-- to report") << QStringList{u"report"_qs, u"--"_qs, u"03"_qs} << 2
                                  << QByteArray() << usageError("ukjent argument til report: «--»");
    QTest::newRow("-- to list") << QStringList{u"list"_qs, u"--"_qs} << 2 << QByteArray()
                                << usageError("ukjent argument til list: «--»");
    QTest::newRow("-- to select") << QStringList{u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--"_qs}
                                  << 2 << QByteArray()
                                  << usageError("ukjent argument til select: «--»");
    QTest::newRow("-- to print-statutes")
        << QStringList{u"print-statutes"_qs, u"--"_qs} << 2 << QByteArray()
        << QByteArray("pontarel-cli print-statutes: ukjent argument «--»\n"
                      "Se pontarel-cli --help.\n");
    // As the value of --dir, «--» is a directory name: the error is that report 1 is not in
    // --/RAPPORT.VSR, written with native separators and without the help hint.
    QTest::newRow("-- as a value")
        << QStringList{u"report"_qs, u"--dir"_qs, u"--"_qs, u"1"_qs} << 2 << QByteArray()
        << u"pontarel-cli: rapport 1 finnes ikke i %1\n"_qs
               .arg(QDir::toNativeSeparators(u"--/RAPPORT.VSR"_qs))
               .toUtf8();

    // A lone «-» is no report number and no option.
    QTest::newRow("- to report") << QStringList{u"report"_qs, u"-"_qs} << 2 << QByteArray()
                                 << usageError("ukjent argument til report: «-»");
    QTest::newRow("- to print-statutes")
        << QStringList{u"print-statutes"_qs, u"-"_qs} << 2 << QByteArray()
        << QByteArray("pontarel-cli print-statutes: ukjent argument «-»\n"
                      "Se pontarel-cli --help.\n");

    // No short options, no clustering, no abbreviations; a flag takes no value.
    QTest::newRow("single dash long option")
        << QStringList{u"report"_qs, u"-dir"_qs, u"x"_qs, u"1"_qs} << 2 << QByteArray()
        << usageError("ukjent argument til report: «-dir»");
    QTest::newRow("single dash with a value")
        << pointsArgs({u"-born=1971"_qs, u"100 m"_qs, u"12,34"_qs}) << 2 << QByteArray()
        << usageError("ukjent valg «-born=1971»");
    // --di is not taken as an abbreviation of --dir.
    QTest::newRow("abbreviated option")
        << QStringList{u"check"_qs, u"--di"_qs, u"x"_qs, u"1"_qs} << 2 << QByteArray()
        << usageError("ukjent argument til check: «--di»");
    QTest::newRow("unknown option with a value")
        << QStringList{u"list"_qs, u"--all=ja"_qs} << 2 << QByteArray()
        << usageError("ukjent argument til list: «--all=ja»");
    // A flag such as --write refuses any value given with «=».
    QTest::newRow("flag given a value")
        << QStringList{u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--write=ja"_qs} << 2 << QByteArray()
        << usageError("ukjent argument til select: «--write=ja»");
    QTest::newRow("--explain given a value")
        << pointsArgs({u"--explain=1"_qs, u"100 m"_qs, u"12,34"_qs}) << 2 << QByteArray()
        << usageError("ukjent valg «--explain=1»");
    // --dir as the last argument has no value to take.
    QTest::newRow("value missing at the end")
        << QStringList{u"select"_qs, u"1"_qs, u"pool.txt"_qs, u"--dir"_qs} << 2 << QByteArray()
        << usageError("--dir mangler en verdi");
    // --born takes the next argument as its value even when it starts with «--», and the command
    // then succeeds with status 0.
    QTest::newRow("option taking the next argument as its value")
        << pointsArgs({u"--born"_qs, u"--explain"_qs, u"100 m"_qs, u"12,34"_qs}) << 0
        << QByteArray(">2000 poeng  MV100-  (elektronisk tid)\n") << QByteArray();
}

void TestCommandLine::parseCases()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const ProcessRun run = runCli(arguments);
    // Status and standard output must match exactly.
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, out);
    // The print commands' GUI application may warn first (no XDG_RUNTIME_DIR).
    QVERIFY2(run.err == err || (run.err.startsWith("QStandardPaths: ") && run.err.endsWith(err)),
             run.err.constData());
    // Nothing may be left in the working directory, not even a «--» folder from the row that
    // passes it to --dir.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The help names --version, and asking for help wins over it.
void TestCommandLine::helpNamesVersion()
{
    // --help after --version: help wins, with status 0, empty standard error and a usage text that
    // lists the --version form.
    const ProcessRun run = runCli({u"--version"_qs, u"--help"_qs});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY2(run.out.startsWith("Bruk:\n") && run.out.contains("\n  pontarel-cli --version\n"),
             run.out.constData());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
