// pontarel-cli print-statutes and print-report without --pdf, against a CUPS
// spooler of the test's own: the exit status is 0 only when the spooler took
// the job, and every other end is told on standard error.

#include "platform/pdftools.h"
#include "platform/privatespooler.h"
#include "reportfixtures.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace reportfixtures;

namespace {

// Outcome of one run; status stays -1 and milliseconds 0 when the command did not end normally
// within the time limit.
struct Run
{
    int status = -1;
    QString out;
    QString err;
    qint64 milliseconds = 0;
};

// Runs pontarel-cli in the working directory, at most 60 s.
Run runCli(const QStringList &arguments)
{
    // Unlike runCli in clirun.h, this one times the run and kills a process still running after 60
    // s, so a hanging command fails the status check instead of outliving the test.
    QProcess process;
    QElapsedTimer clock;
    // The clock starts before start(), so milliseconds include the program's start-up.
    clock.start();
    process.start(QString::fromUtf8(PONTAREL_CLI), arguments);
    Run run;
    // waitForFinished also returns false if the process never started, and a crash is handled the
    // same way as a timeout.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.milliseconds = clock.elapsed();
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    // Both streams are decoded as UTF-8, so the Norwegian messages compare as text.
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestCliPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printsOnTheDefaultPrinter_data();
    void printsOnTheDefaultPrinter();

private:
    std::unique_ptr<TempWorkDir> workDir_;
    std::unique_ptr<PrivateSpooler> spooler_;
    QTemporaryDir runtimeDir_;
};

// Skips every row when no cupsd is found, since the private spooler needs it.
void TestCliPrinting::initTestCase()
{
    if (PrivateSpooler::daemonPath().isEmpty())
        QSKIP("cupsd is not installed (Debian package cups-daemon)");
}

// Runs before every data row, giving each row a fresh directory, report files and spooler, so no
// queue state or job carries over to the next row.
void TestCliPrinting::init()
{
    workDir_ = std::make_unique<TempWorkDir>();
    QVERIFY(workDir_->isValid());
    QVERIFY(writeFourResultsInEveryGroup(u"3"));
    // Report 3 is the third record of RAPPORT.VSR.
    ReportRecord record = orsta();
    // Records numbered 1 and 2 are orsta() with the number changed; orsta() itself is written
    // third.
    for (record.reportNumber = 1; record.reportNumber <= 2; ++record.reportNumber)
        QVERIFY(ReportListFile().write(record).ok);
    QVERIFY(ReportListFile().write(orsta()).ok);
    spooler_ = std::make_unique<PrivateSpooler>();
    // On failure the spooler's own error text is shown.
    QVERIFY2(spooler_->start(), qPrintable(spooler_->error()));
    // The spooler's HOME leaves Qt without a runtime directory, which it would
    // complain about on standard error, where only the printing may speak.
    QVERIFY(runtimeDir_.isValid());
    // Set in this process, the variable reaches the command because QProcess passes the
    // environment on to it.
    qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit());
}

void TestCliPrinting::cleanup()
{
    // The spooler is stopped before the directory goes; runtimeDir_ stays for the whole test case.
    spooler_.reset();
    workDir_.reset();
}

void TestCliPrinting::printsOnTheDefaultPrinter_data()
{
    // setUp names how the queue Lab is prepared; out must begin standard output, err must occur in
    // standard error, and printed must appear in the spooled document.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("printed"); // a text of the spooled job; empty: no job
    const QStringList statutes{u"print-statutes"_qs};
    const QStringList report{u"print-report"_qs, u"3"_qs};
    const QString sent = u"Sendt til standardskriveren"_qs;
    // Only the statutes row fixes the page count in the expected output; for every spooled job the
    // count is also checked against the job's PDF below.
    QTest::newRow("statutes printed") << u"accept"_qs << statutes << 0 << sent + u" (3 sider)"_qs
                                      << QString() << u"KONKURRANSEREGLER"_qs;
    QTest::newRow("report printed")
        << u"accept"_qs << report << 0 << sent << QString() << u"Ørsta IL"_qs;
    QTest::newRow("queue's default is landscape")
        << u"landscape default"_qs << report << 0 << sent << QString() << u"Ørsta IL"_qs;
    // A stopped queue still takes the job: status 0, one job spooled, and a warning on standard
    // error.
    QTest::newRow("stopped queue holds the job")
        << u"stop queue"_qs << report << 0 << sent
        << u"advarsel: Skriveren «Lab» er stoppet. Utskriften venter i køen"_qs << u"Ørsta IL"_qs;
    // The reason given to cupsreject is shown back in parentheses, and no job is spooled.
    QTest::newRow("queue refuses")
        << u"refuse"_qs << report << 1 << QString()
        << u"ikke skrevet ut: Skriveren «Lab» tar ikke imot utskrifter. (Papiret er tomt)"_qs
        << QString();
    QTest::newRow("no default printer")
        << u"no default"_qs << statutes << 1 << QString()
        << u"ikke skrevet ut: Ingen skriver er valgt som standardskriver. "
           u"Installerte skrivere: Lab."_qs
        << QString();
    QTest::newRow("no printer installed")
        << u"no printer"_qs << report << 1 << QString()
        << u"ikke skrevet ut: Ingen skriver er installert."_qs << QString();
    QTest::newRow("spooler does not answer")
        << u"pause"_qs << statutes << 1 << QString()
        << u"ikke skrevet ut: Utskriftssystemet svarer ikke."_qs << QString();
    // RAPPORT.VSR has three records, so report 7 is absent and the command ends with status 2
    // without printing.
    QTest::newRow("no such report") << u"accept"_qs << QStringList{u"print-report"_qs, u"7"_qs} << 2
                                    << QString() << u"rapport 7 finnes ikke"_qs << QString();
}

void TestCliPrinting::printsOnTheDefaultPrinter()
{
    QFETCH(QString, setUp);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, printed);
    // The second argument is false only for «no default», whose message still lists Lab among the
    // installed printers.
    if (setUp != u"no printer")
        QVERIFY2(spooler_->addQueue(u"Lab"_qs, setUp != u"no default"),
                 qPrintable(spooler_->error()));
    // Setting the queue's default orientation to landscape tests that the job still arrives as
    // portrait, as checked below.
    if (setUp == u"landscape default")
        QVERIFY2(spooler_->tool(u"lpadmin"_qs, {u"-p"_qs, u"Lab"_qs, u"-o"_qs,
                                                u"orientation-requested-default=4"_qs}),
                 qPrintable(spooler_->error()));
    if (setUp == u"stop queue")
        QVERIFY2(spooler_->tool(u"cupsdisable"_qs, {u"Lab"_qs}), qPrintable(spooler_->error()));
    if (setUp == u"refuse")
        QVERIFY2(spooler_->tool(u"cupsreject"_qs, {u"-r"_qs, u"Papiret er tomt"_qs, u"Lab"_qs}),
                 qPrintable(spooler_->error()));
    // A paused spooler does not answer; the command must still end within ten seconds and say so.
    if (setUp == u"pause")
        spooler_->pause();

    const Run run = runCli(arguments);
    // Resumed before any check, so a failing check cannot return with the spooler still paused.
    spooler_->resume();
    QCOMPARE(run.status, status);
    // However the spooler behaves, the command ends within ten seconds.
    QVERIFY2(run.milliseconds < 10000, qPrintable(QString::number(run.milliseconds)));
    // An empty expected text means nothing at all may reach that stream.
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), qPrintable(run.err));
    // Never a PDF in place of the printer.
    QVERIFY(QDir::current().entryList({u"*.PDF"_qs, u"*.pdf"_qs}, QDir::Files).isEmpty());

    const QList<PrivateSpooler::Job> spooled = spooler_->jobs();
    // Exactly one job when a text is expected, none otherwise, including for refused queues and
    // missing printers.
    QCOMPARE(spooled.size(), printed.isEmpty() ? 0 : 1);
    if (printed.isEmpty())
        return;
    // The job itself must ask for portrait whatever the queue's default; on failure the attribute
    // names and the spooler log are shown.
    QVERIFY2(spooled[0].attributes.value(u"orientation-requested"_qs) == u"portrait"_qs,
             qPrintable(QStringList(spooled[0].attributes.keys()).join(u' ') + spooler_->log()));
    const PdfText text = pdfText(spooled[0].documentPath);
    QVERIFY2(text.ok, qPrintable(text.error));
    // The page count the command reports must equal the number of pages in the spooled PDF.
    QVERIFY2(run.out.contains(u"(%1 sider)"_qs.arg(text.pages.size())), qPrintable(run.out));
    bool found = false;
    // Each page's lines are joined by newlines, so printed may span lines.
    for (const QStringList &page : text.pages)
        found = found || page.join(u'\n').contains(printed);
    QVERIFY2(found, qPrintable(printed));
}

QTEST_MAIN(TestCliPrinting)
#include "test_cliprinting.moc"
