#include "common/builtintexts.h"
#include "output/reportprintjob.h"
#include "platform/pdftools.h"
#include "platform/printjob.h"
#include "report/groupresultfile.h"
#include "reportfixtures.h"
#include "reporting/totalreport.h"
#include "startup/statutesprint.h"
#include "support/files.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace reportfixtures;

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run runCli(const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(PONTAREL_CLI), arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// RAPPORT.VSR in the working directory with reports 1 and 2 and the
// example's report 3.
bool writeThreeReports()
{
    ReportRecord record = orsta();
    record.clubName = u"Lag"_qs;
    for (int number = 1; number <= 2; ++number) {
        record.reportNumber = number;
        if (!ReportListFile().write(record).ok)
            return false;
    }
    return ReportListFile().write(orsta()).ok;
}

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { workDir_ = std::make_unique<TempWorkDir>(); }
    void cleanup() { workDir_.reset(); }

    void statutesAsPdf();
    void withoutDisplay();
    void badArguments_data();
    void badArguments();
    void unwritableFile();
    void noPrintSystem();
    void reportAsPdf();
    void reportErrors_data();
    void reportErrors();
    void standingsAsPdf();

private:
    std::unique_ptr<TempWorkDir> workDir_;
};

void TestPrintCommands::statutesAsPdf()
{
    const Run run = runCli({u"print-statutes"_qs, u"--pdf"_qs, u"statutter.pdf"_qs});
    QCOMPARE(run.status, 0);
    QVERIFY2(!run.err.contains(u"pontarel-cli"_qs), qPrintable(run.err));
    const QString path = QDir::current().absoluteFilePath(u"statutter.pdf"_qs);
    QVERIFY(run.out.startsWith(QDir::toNativeSeparators(path)));

    const PdfText pdf = pdfText(path);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    QVERIFY(pdf.pages.size() >= 2);
    QVERIFY(run.out.contains(u"(%1 sider)"_qs.arg(pdf.pages.size())));
    QCOMPARE(pdf.textLines(0).front(), u"STATUTTER FOR VETERANSERIENE"_qs);
    // Every statutes line from line 2 on is printed once, in order, and every
    // page after the first opens with its number.
    QStringList printed;
    for (qsizetype page = 0; page < pdf.pages.size(); ++page) {
        const QStringList lines = withoutBlanks(pdf.pages[page]);
        if (page > 0)
            QCOMPARE(lines.front(), u"-%1-"_qs.arg(page + 1));
        printed << lines.mid(1);
    }
    QCOMPARE(printed, withoutBlanks(statutesText().split(u'\n').mid(2)));

    const QStringList fonts = pdfFonts(path);
    QVERIFY2(fonts.contains(u"LiberationSans-Bold"_qs), qPrintable(fonts.join(u", ")));
}

void TestPrintCommands::withoutDisplay()
{
    // No display and a platform that would need one: the points command never
    // starts the GUI, and the print command needs only what it sets itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_qs);
    environment.remove(u"WAYLAND_DISPLAY"_qs);
    environment.remove(u"QT_QPA_PLATFORM"_qs);
    const Run points = runCli({u"points"_qs, u"--gender"_qs, u"menn"_qs, u"--year"_qs, u"2023"_qs,
                               u"--born"_qs, u"1971"_qs, u"100 m"_qs, u"12,34"_qs},
                              environment);
    QCOMPARE(points.status, 0);
    QVERIFY(points.out.startsWith(u"827 poeng"_qs));

    const Run print = runCli({u"print-statutes"_qs, u"--pdf=s.pdf"_qs}, environment);
    QCOMPARE(print.status, 0);
    QVERIFY(QFileInfo::exists(u"s.pdf"_qs));

    environment.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    const Run points2 = runCli({u"points"_qs, u"--gender"_qs, u"menn"_qs, u"--year"_qs, u"2023"_qs,
                                u"100 m"_qs, u"12,34"_qs},
                               environment);
    QCOMPARE(points2.status, 0);
}

void TestPrintCommands::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("--pdf without name")
        << QStringList{u"print-statutes"_qs, u"--pdf"_qs} << u"mangler filnavnet"_qs;
    QTest::newRow("unknown argument")
        << QStringList{u"print-statutes"_qs, u"--pdf"_qs, u"a.pdf"_qs, u"x"_qs}
        << u"ukjent argument «x»"_qs;
}

void TestPrintCommands::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runCli(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());

    const Run help = runCli({u"print-statutes"_qs, u"--help"_qs});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains(u"pontarel-cli print-statutes [--pdf FIL]"_qs));
}

void TestPrintCommands::unwritableFile()
{
    const Run run = runCli({u"print-statutes"_qs, u"--pdf"_qs, u"mangler/s.pdf"_qs});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(u"kunne ikke skrive"_qs), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

// Without --pdf the default printer is asked for; with no spooler to reach,
// nothing is printed, no PDF is written and the status says so.
void TestPrintCommands::noPrintSystem()
{
    QVERIFY(writeThreeReports());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"CUPS_SERVER"_qs, QDir::current().absoluteFilePath(u"ingen.sock"_qs));
    environment.insert(u"HOME"_qs, QDir::currentPath());
    for (const QStringList &arguments :
         {QStringList{u"print-statutes"_qs}, QStringList{u"print-report"_qs, u"3"_qs}}) {
        const Run run = runCli(arguments, environment);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(u"ikke skrevet ut: Utskriftssystemet kjører ikke"_qs),
                 qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{u"RAPPORT.VSR"_qs});
    }
}

// The report's PDF is the printed report's pages: the same text as the print
// button writes, through the same device, for the same stored data.
void TestPrintCommands::reportAsPdf()
{
    QVERIFY(QDir().mkdir(u"lag"_qs));
    QVERIFY(QDir::setCurrent(u"lag"_qs));
    QVERIFY(writeFourResultsInEveryGroup(u"3"));
    QVERIFY(writeThreeReports());
    const TotalReport report = storedReport(u"3");
    const QString expectedPath = QDir::current().absoluteFilePath(u"expected.pdf"_qs);
    ui::writePdf(expectedPath, QPageLayout::Portrait, u"Resultatrapport"_qs,
                 [&](ui::TextPrinter &printer) {
                     reportprint::writeReport(printer, reportHeaderFromRecord(orsta()), report);
                 });
    QVERIFY(QDir::setCurrent(u".."_qs));

    const Run run =
        runCli({u"print-report"_qs, u"--dir"_qs, u"lag"_qs, u"3"_qs, u"--pdf"_qs, u"r.pdf"_qs});
    QVERIFY2(!run.err.contains(u"pontarel-cli"_qs), qPrintable(run.err));
    QCOMPARE(run.status, 0);
    const QString path = QDir::current().absoluteFilePath(u"r.pdf"_qs);
    QVERIFY(run.out.startsWith(QDir::toNativeSeparators(path)));

    const PdfText pdf = pdfText(path);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const PdfText expected = pdfText(expectedPath);
    QVERIFY2(expected.ok, qPrintable(expected.error));
    QCOMPARE(pdf.pages, expected.pages);
    QVERIFY(pdf.pages.front().join(u'\n').contains(u"Antall noteringer"_qs));
    QVERIFY(run.out.contains(u"(%1 sider)"_qs.arg(pdf.pages.size())));
}

void TestPrintCommands::reportErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such report, no --pdf")
        << QStringList{u"print-report"_qs, u"7"_qs} << 2 << u"rapport 7 finnes ikke"_qs;
    QTest::newRow("no number") << QStringList{u"print-report"_qs, u"--pdf"_qs, u"r.pdf"_qs} << 2
                               << u"rapportnummeret mangler"_qs;
    QTest::newRow("--out is report's")
        << QStringList{u"print-report"_qs, u"1"_qs, u"--out"_qs, u"r.pdf"_qs} << 2
        << u"ukjent argument til print-report"_qs;
    QTest::newRow("no such report")
        << QStringList{u"print-report"_qs, u"7"_qs, u"--pdf"_qs, u"r.pdf"_qs} << 2
        << u"rapport 7 finnes ikke"_qs;
}

void TestPrintCommands::reportErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QVERIFY(writeThreeReports());
    const Run run = runCli(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{u"RAPPORT.VSR"_qs});
}

void TestPrintCommands::standingsAsPdf()
{
    QVERIFY(writeBytes(u"orsta.txt"_qs, expectedOutput(u"rapport_one_result.txt"_qs)));
    const Run run = runCli({u"standings"_qs, u"--pdf"_qs, u"tabeller.pdf"_qs, u"orsta.txt"_qs});
    QVERIFY2(run.status == 0 || run.status == 1, qPrintable(run.err));
    QVERIFY(run.out.startsWith(u"TABLE\tMenn\t2\n1\tØrsta IL\t"_qs));
    const QString path = QDir::current().absoluteFilePath(u"tabeller.pdf"_qs);
    const PdfText pdf = pdfText(path);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const QStringList lines = pdf.textLines(0);
    QCOMPARE(lines.value(0), u"Serietabeller 2023"_qs);
    QCOMPARE(lines.value(1), u"Menn, 2. divisjon"_qs);
    QVERIFY(lines.value(3).startsWith(u"1 Ørsta IL "_qs));
    QVERIFY(lines.value(3).contains(u"↑ opp, premie"_qs));
    QVERIFY(pdfFonts(path).join(u' ').contains(u"LiberationMono"_qs));

    const Run unwritable =
        runCli({u"standings"_qs, u"--pdf"_qs, u"mangler/t.pdf"_qs, u"orsta.txt"_qs});
    QCOMPARE(unwritable.status, 1);
    QVERIFY(unwritable.err.contains(u"mangler"_qs));
}

QTEST_MAIN(TestPrintCommands)
#include "test_printcommands.moc"
