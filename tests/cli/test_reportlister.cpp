/*
 * Runs the program's list subcommand in a new temporary directory and checks its standard output,
 * standard error and exit code. Records are written straight into RAPPORT.VSR with
 * encodeReportRecord, so the listing is tested against raw file bytes, damaged ones included. A
 * good file gives one tab-separated UTF-8 line per record, in file order, and exit code 0. A
 * missing file or bad arguments give exit code 2, a message on standard error and nothing on
 * standard output.
 */
#include "cli/reportlister.h"
#include "clirun.h"
#include "report/reportlistfile.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

ReportRecord record(std::int32_t number, const QString &club, const QString &division)
{
    // Every field is filled, several with non-ASCII letters, so all ten listed columns can be
    // checked in order.
    return reportRecord(number, club, division,
                        {.reportDate = u"31.12.2024"_qs,
                         .contactPerson = u"Åse Ødegård"_qs,
                         .address = u"Storgata 1"_qs,
                         .phone = u"12345678"_qs,
                         .email = u"post@lag.no"_qs,
                         .district = u"Østfold"_qs,
                         .year = u"2024"_qs});
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opens and every byte is written; a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestReportLister : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void listsInFileOrder();
    void damagedFile();
    void missingFile_data();
    void missingFile();
    void badArguments_data();
    void badArguments();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestReportLister::listsInFileOrder()
{
    QVERIFY(QDir().mkdir(u"Lag Ø"_qs));
    const QString file = u"Lag Ø/RAPPORT.VSR"_qs;
    // Two records are written back to back, without ReportListFile, into a directory whose name
    // has a space and a non-ASCII letter.
    QVERIFY(
        writeFile(file, encodeReportRecord(record(1, u"Ås IL Lag 1"_qs, u"2. div  Kvinner"_qs)) +
                            encodeReportRecord(record(2, u"Ås IL Lag 2"_qs, u"4. div  Menn"_qs))));
    // Each line holds ten fields in record order: number, club, division, report date, contact,
    // address, phone, email, district and year. The expected bytes are this text in UTF-8.
    const QByteArray expected =
        u"1\tÅs IL Lag 1\t2. div  Kvinner\t31.12.2024\tÅse Ødegård\tStorgata 1\t12345678\t"
        u"post@lag.no\tØstfold\t2024\n"
        u"2\tÅs IL Lag 2\t4. div  Menn\t31.12.2024\tÅse Ødegård\tStorgata 1\t12345678\t"
        u"post@lag.no\tØstfold\t2024\n"_qs.toUtf8();

    const ProcessRun named = runCli({u"list"_qs, u"--dir"_qs, u"Lag Ø"_qs});
    QCOMPARE(named.exitCode, 0);
    QCOMPARE(named.out, expected);
    QVERIFY(named.err.isEmpty());
    // The --dir=value form must give the same bytes as the separate-argument form.
    QCOMPARE(runCli({u"list"_qs, u"--dir=Lag Ø"_qs}).out, expected);

    // Without --dir: the working directory.
    QVERIFY(QDir::setCurrent(u"Lag Ø"_qs));
    QCOMPARE(runCli({u"list"_qs}).out, expected);
}

void TestReportLister::damagedFile()
{
    // Wild numbers are listed by their place, a length byte over its field is
    // held to the field, a short tail is no report.
    QByteArray bytes = encodeReportRecord(record(-7, u"Minus"_qs, u"1. div  Menn"_qs)) +
                       encodeReportRecord(record(0x7fffffff, u"Stor"_qs, u"2. div  Menn"_qs));
    // Overwrites one byte of the second record with 200, an over-long length. The checks below
    // expect that record's club cut to 35 characters.
    bytes[256 + 4] = char(200);
    bytes += QByteArray(255, 'x');
    QVERIFY(writeFile(u"RAPPORT.VSR"_qs, bytes));
    const ProcessRun run = runCli({u"list"_qs});
    QCOMPARE(run.exitCode, 0);
    // The output ends with a newline, so splitting gives the two report lines plus one empty
    // string. The number -7 is listed as 1 and 0x7fffffff as 2, and the 255-byte tail adds no
    // line.
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("1\tMinus\t1. div  Menn\t"));
    QVERIFY(lines[1].startsWith("2\tStor"));
    // All ten columns must still be there for the damaged record.
    QCOMPARE(lines[1].split('\t').size(), 10);
    QCOMPARE(lines[1].split('\t')[1].size(), 35);
    QVERIFY(lines[2].isEmpty());
}

void TestReportLister::missingFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    // All three rows must fail the same way: the default directory, a directory that does not
    // exist, and an existing empty one.
    QTest::newRow("working directory") << QStringList{u"list"_qs};
    QTest::newRow("no such directory") << QStringList{u"list"_qs, u"--dir"_qs, u"borte"_qs};
    QTest::newRow("existing directory") << QStringList{u"list"_qs, u"--dir"_qs, u"tom"_qs};
}

void TestReportLister::missingFile()
{
    QFETCH(QStringList, arguments);
    // Made for every row, so «existing directory» points at an empty folder. The other rows do not
    // touch it.
    QVERIFY(QDir().mkdir(u"tom"_qs));
    const ProcessRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("RAPPORT.VSR finnes ikke"));
    // Only reads: nothing was created anywhere.
    QVERIFY(!QFile::exists(u"RAPPORT.VSR"_qs));
    QVERIFY(!QFile::exists(u"tom/RAPPORT.VSR"_qs));
    QVERIFY(!QFile::exists(u"borte"_qs));
}

void TestReportLister::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // Each row pairs arguments with a fragment that standard error must contain. An empty --dir=
    // is reported like a missing value.
    QTest::newRow("dir without value")
        << QStringList{u"list"_qs, u"--dir"_qs} << QByteArray("--dir mangler");
    QTest::newRow("empty dir") << QStringList{u"list"_qs, u"--dir="_qs}
                               << QByteArray("--dir mangler");
    QTest::newRow("twice") << QStringList{u"list"_qs, u"--dir"_qs, u"a"_qs, u"--dir"_qs, u"b"_qs}
                           << QByteArray("mer enn én gang");
    QTest::newRow("unknown") << QStringList{u"list"_qs, u"--all"_qs}
                             << QByteArray("ukjent argument");
}

void TestReportLister::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const ProcessRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), run.err.constData());
}

QTEST_GUILESS_MAIN(TestReportLister)
#include "test_reportlister.moc"
