// The print actions of the windows against a real CUPS spooler of the test's
// own: what reaches the queue (the spooled PDF and the job's attributes) and
// what the user is told when the queue refuses, holds or is missing, or the
// spooler does not answer.

#include "common/builtintexts.h"
#include "editor/editorprintjob.h"
#include "output/reportprintjob.h"
#include "output/statutesprintjob.h"
#include "platform/pdftools.h"
#include "platform/printjob.h"
#include "platform/privatespooler.h"
#include "reportfixtures.h"
#include "support/doubles.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace reportfixtures;

namespace {

enum class Print { Statutes, Report, EditorPortrait, EditorLandscape };

const QStringList kEditorLines{u"RESULTATRAPPORT"_qs, u"Øvre Ås IL"_qs, u"Slutt"_qs};

std::optional<ui::PrintOutcome> print(Print what)
{
    switch (what) {
    case Print::Statutes:
        return statutesprint::printStatutes(statutesText());
    case Print::Report:
        return reportprint::printReport(storedReport(u"3"), reportHeaderFromRecord(orsta()));
    case Print::EditorPortrait:
    case Print::EditorLandscape: {
        editorprint::PrintRequest request;
        request.lines = kEditorLines;
        request.textFont = {u"Courier New"_qs, 10, true, true};
        request.orientation =
            what == Print::EditorLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        request.fileName = u"RAPPORT.TXT"_qs;
        return editorprint::printEditorText(request);
    }
    }
    return std::nullopt;
}

// pdfinfo's «Pages:» and «Page size:» of a spooled document.
struct PdfPages
{
    int count = 0;
    QString size; // «595 x 842 pts (A4)»
};

PdfPages pdfPages(const QString &path, QString &error)
{
    PdfPages pages;
    const QString info = runTool(u"pdfinfo"_qs, {path}, error);
    for (const QString &line : info.split(u'\n')) {
        if (line.startsWith(u"Pages:"))
            pages.count = line.mid(6).trimmed().toInt();
        else if (line.startsWith(u"Page size:"))
            pages.size = line.mid(10).trimmed();
    }
    return pages;
}

const QString kA4Portrait = u"595 x 842 pts (A4)"_qs;
const QString kA4Landscape = u"842 x 595 pts (A4)"_qs;

} // namespace

class TestSpooler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printsOnTheQueue_data();
    void printsOnTheQueue();
    void landscapeEditorThenPortraitReport();
    void failuresAreTold_data();
    void failuresAreTold();
    void stoppedQueueHoldsTheJob();

private:
    std::unique_ptr<TempWorkDir> workDir_;
    std::unique_ptr<PrivateSpooler> spooler_;
};

void TestSpooler::initTestCase()
{
    if (PrivateSpooler::daemonPath().isEmpty())
        QSKIP("cupsd is not installed (Debian package cups-daemon)");
}

void TestSpooler::init()
{
    workDir_ = std::make_unique<TempWorkDir>();
    QVERIFY(workDir_->isValid());
    QVERIFY(writeFourResultsInEveryGroup(u"3"));
    spooler_ = std::make_unique<PrivateSpooler>();
    QVERIFY2(spooler_->start(), qPrintable(spooler_->error()));
}

void TestSpooler::cleanup()
{
    spooler_.reset();
    workDir_.reset();
    ui::printers().setOrientation(QPageLayout::Portrait);
}

void TestSpooler::printsOnTheQueue_data()
{
    QTest::addColumn<Print>("what");
    QTest::addColumn<QString>("jobName");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QStringList>("fonts");
    const QStringList sans{u"LiberationSans-Bold"_qs};
    const QStringList sansAndMono{u"LiberationSans-Bold"_qs, u"LiberationMono-Bold"_qs};
    const QStringList mono{u"LiberationMono-Bold"_qs};
    QTest::newRow("statutes") << Print::Statutes << u"Statutter"_qs << u"portrait"_qs << kA4Portrait
                              << sans;
    QTest::newRow("report") << Print::Report << u"Resultatrapport"_qs << u"portrait"_qs
                            << kA4Portrait << sansAndMono;
    QTest::newRow("editor portrait") << Print::EditorPortrait << u"EDITOR - RAPPORT.TXT"_qs
                                     << u"portrait"_qs << kA4Portrait << mono;
    QTest::newRow("editor landscape") << Print::EditorLandscape << u"EDITOR - RAPPORT.TXT"_qs
                                      << u"landscape"_qs << kA4Landscape << mono;
}

// An accepting default queue whose own default orientation is landscape: the
// job reaches it, asks for the orientation the print means, and its spooled
// PDF holds the pages; nobody is told anything but the question.
void TestSpooler::printsOnTheQueue()
{
    QFETCH(Print, what);
    QFETCH(QString, jobName);
    QFETCH(QString, orientation);
    QFETCH(QString, pageSize);
    QFETCH(QStringList, fonts);
    QVERIFY2(spooler_->addQueue(u"Lab"_qs, true), qPrintable(spooler_->error()));
    QVERIFY2(spooler_->tool(u"lpadmin"_qs,
                            {u"-p"_qs, u"Lab"_qs, u"-o"_qs, u"orientation-requested-default=4"_qs}),
             qPrintable(spooler_->error()));
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};

    const auto outcome = print(what);
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::Printed);
    QCOMPARE(boxes.unscripted, 0);
    for (const ShownBox &box : boxes.shown)
        QCOMPARE(box.kind, ShownBox::Kind::Confirm);
    QVERIFY(QDir::current().entryList({u"*.PDF"_qs, u"*.pdf"_qs}, QDir::Files).isEmpty());

    const QList<PrivateSpooler::Job> jobs = spooler_->jobs();
    QCOMPARE(jobs.size(), 1);
    const PrivateSpooler::Job &job = jobs[0];
    QCOMPARE(job.attributes.value(u"job-name"_qs), jobName);
    QCOMPARE(job.attributes.value(u"orientation-requested"_qs), orientation);
    QCOMPARE(job.attributes.value(u"media"_qs), u"iso_a4_210x297mm"_qs);
    QCOMPARE(job.attributes.value(u"document-format-supplied"_qs), u"application/pdf"_qs);

    QString error;
    const PdfPages pages = pdfPages(job.documentPath, error);
    QVERIFY2(error.isEmpty(), qPrintable(error + spooler_->log()));
    QCOMPARE(pages.size, pageSize);
    QCOMPARE(pages.count, outcome->pages);
    const QStringList embedded = pdfFonts(job.documentPath);
    for (const QString &font : fonts)
        QVERIFY2(embedded.contains(font), qPrintable(embedded.join(u", ")));

    const PdfText text = pdfText(job.documentPath);
    QVERIFY2(text.ok, qPrintable(text.error));
    switch (what) {
    case Print::Statutes:
        QCOMPARE(pages.count, 3);
        QCOMPARE(text.textLines(0).front(), u"STATUTTER FOR VETERANSERIENE"_qs);
        QCOMPARE(withoutBlanks(text.pages[1]).front(), u"-2-"_qs);
        QCOMPARE(withoutBlanks(text.pages[2]).front(), u"-3-"_qs);
        QVERIFY(text.pages[2].join(u'\n').contains(u"KONKURRANSEREGLER"_qs));
        break;
    case Print::Report: {
        // The same pages as the report's PDF without a printer.
        const QString expected = QDir::current().absoluteFilePath(u"expected.pdf"_qs);
        ui::writePdf(expected, QPageLayout::Portrait, u"Resultatrapport"_qs,
                     [](ui::TextPrinter &printer) {
                         reportprint::writeReport(printer, reportHeaderFromRecord(orsta()),
                                                  storedReport(u"3"));
                     });
        QCOMPARE(text.pages, pdfText(expected).pages);
        break;
    }
    case Print::EditorPortrait:
    case Print::EditorLandscape:
        QCOMPARE(text.textLines(0), kEditorLines);
        break;
    }
}

// The editor prints in landscape; the report after it asks for portrait. The
// queue is stopped so that both jobs stay in it whole: a finished job may be
// put away by the spooler before its attributes are read back.
void TestSpooler::landscapeEditorThenPortraitReport()
{
    QVERIFY2(spooler_->addQueue(u"Lab"_qs, true) && spooler_->tool(u"cupsdisable"_qs, {u"Lab"_qs}),
             qPrintable(spooler_->error()));
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    QCOMPARE(print(Print::EditorLandscape)->status, ui::PrintOutcome::Status::Waiting);
    QCOMPARE(print(Print::Report)->status, ui::PrintOutcome::Status::Waiting);

    const QList<PrivateSpooler::Job> jobs = spooler_->jobs();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0].attributes.value(u"orientation-requested"_qs), u"landscape"_qs);
    QCOMPARE(jobs[1].attributes.value(u"orientation-requested"_qs), u"portrait"_qs);
    QString error;
    QCOMPARE(pdfPages(jobs[1].documentPath, error).size, kA4Portrait);
}

void TestSpooler::failuresAreTold_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<bool>("pdf");
    const QString pdf = u"Utskriften er lagret som PDF-fil:"_qs;
    QTest::newRow("queue refuses jobs")
        << u"refuse"_qs
        << QStringList{u"Utskriften mislyktes:"_qs, u"Skriveren «Lab» tar ikke imot utskrifter."_qs,
                       u"(Papiret er tomt)"_qs}
        << false;
    QTest::newRow("printers, none the default")
        << u"no default"_qs
        << QStringList{u"Ingen skriver er valgt som standardskriver."_qs,
                       u"Installerte skrivere: Kontor, Lab."_qs, pdf}
        << true;
    QTest::newRow("no printer") << u"no printer"_qs
                                << QStringList{u"Ingen skriver er installert."_qs, pdf} << true;
    QTest::newRow("spooler does not answer")
        << u"pause"_qs << QStringList{u"Utskriftssystemet svarer ikke."_qs, pdf} << true;
    QTest::newRow("no spooler")
        << u"stop"_qs
        << QStringList{u"Utskriftssystemet kjører ikke, så ingen skriver kan nås."_qs, pdf} << true;
}

// Nothing is told as printed that was not: a refusing queue fails the job
// with the spooler's reason; without a printer to print on the user learns
// why, and the pages go to STATUTTER.PDF. A spooler that does not answer is
// told within seconds, while the window's events keep running.
void TestSpooler::failuresAreTold()
{
    QFETCH(QString, setUp);
    QFETCH(QStringList, told);
    QFETCH(bool, pdf);
    if (setUp == u"refuse") {
        QVERIFY2(spooler_->addQueue(u"Lab"_qs, true) &&
                     spooler_->tool(u"cupsreject"_qs, {u"-r"_qs, u"Papiret er tomt"_qs, u"Lab"_qs}),
                 qPrintable(spooler_->error()));
    } else if (setUp == u"no default") {
        QVERIFY2(spooler_->addQueue(u"Lab"_qs, false) && spooler_->addQueue(u"Kontor"_qs, false),
                 qPrintable(spooler_->error()));
    } else if (setUp == u"pause") {
        QVERIFY2(spooler_->addQueue(u"Lab"_qs, true), qPrintable(spooler_->error()));
        spooler_->pause();
    } else if (setUp == u"stop") {
        spooler_->stop();
    }
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();

    const auto outcome = print(Print::Statutes);
    const qint64 waited = clock.elapsed();
    QVERIFY(outcome);
    // The spooler's part is bounded at about four seconds; the rest is drawing
    // the PDF, which a loaded machine may slow down. A minute's freeze fails.
    QVERIFY2(waited < 20000, qPrintable(QString::number(waited)));
    if (setUp == u"pause") {
        QVERIFY2(waited >= 3000, qPrintable(QString::number(waited))); // it did wait
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));     // and events ran
        spooler_->resume();
    }
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].kind, ShownBox::Kind::Information);
    const QString path = QDir::current().absoluteFilePath(u"STATUTTER.PDF"_qs);
    QCOMPARE(boxes.shown[1].lines, pdf ? told + QStringList{QDir::toNativeSeparators(path)} : told);
    QCOMPARE(outcome->status,
             pdf ? ui::PrintOutcome::Status::SavedAsPdf : ui::PrintOutcome::Status::Failed);
    QCOMPARE(QFileInfo::exists(path), pdf);
    if (setUp != u"stop")
        QCOMPARE(spooler_->jobs().size(), 0);
}

// A stopped queue takes the job and holds it: the user learns that it waits.
void TestSpooler::stoppedQueueHoldsTheJob()
{
    QVERIFY2(spooler_->addQueue(u"Lab"_qs, true) &&
                 spooler_->tool(u"cupsdisable"_qs, {u"-r"_qs, u"Service"_qs, u"Lab"_qs}),
             qPrintable(spooler_->error()));
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};

    const auto outcome = print(Print::Report);
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::Waiting);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].lines,
             QStringList({u"Skriveren «Lab» er stoppet."_qs,
                          u"Utskriften venter i køen til skriveren startes igjen."_qs,
                          u"(Service)"_qs}));
    QVERIFY(!QFileInfo::exists(u"RAPPORT.PDF"_qs));
    const QList<PrivateSpooler::Job> jobs = spooler_->jobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].attributes.value(u"job-state"_qs), u"pending"_qs);
    QString error;
    QCOMPARE(pdfPages(jobs[0].documentPath, error).count, outcome->pages);
}

QTEST_MAIN(TestSpooler)
#include "test_spooler.moc"
