/*
 * Runs reportprint::printReport end to end against recording doubles for message boxes and
 * printers, each test in a fresh temporary working directory. Declining the confirmation must
 * print nothing. Without a printer the report goes to RAPPORT.PDF, whose extracted text must match
 * the layout as measured by the PDF device itself. With a printer the job must keep the printer's
 * orientation, and a failed job is reported in a second box. The doubles are never passed to
 * printReport, so each test relies on them taking effect while they are in scope.
 */
#include "common/printlayout.h"
#include "output/reportprintjob.h"
#include "platform/pdftools.h"
#include "platform/printerdouble.h"
#include "report/groupresultfile.h"
#include "reportfixtures.h"
#include "reporting/reportprint.h"
#include "reporting/totalreport.h"
#include "support/doubles.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace reportfixtures;

namespace {

// The printout's lines, blanks left out, as the layout gives them for the
// PDF device's measure of each font.
QStringList expectedLines(const ReportHeader &header, const TotalReport &report)
{
    // The layout needs characters per line for each font, which only a live printer can give, so a
    // throwaway PDF is written just to get the same measure the real PDF will use.
    PrintPieces pieces;
    ui::writePdf(QDir::current().absoluteFilePath(u"probe.pdf"_qs), QPageLayout::Portrait,
                 u"probe"_qs, [&](ui::TextPrinter &printer) {
                     pieces = reportprint::reportLayout(header, report, [&](const PrintFont &f) {
                         return int(printer.pageMetrics(f).charactersPerLine);
                     });
                 });
    // The probe is removed so that it does not lie in the working directory that later checks look
    // at.
    QFile::remove(u"probe.pdf"_qs);
    QStringList lines;
    // The pieces are split into pages at form feeds, just as the PDF holds them, and blanks are
    // dropped because text pulled from a PDF does not keep the spacing.
    for (const QStringList &page : formFeedPages(pieces))
        lines << withoutBlanks(page);
    return lines;
}

QStringList printedLines(const PdfText &pdf)
{
    // Stripped the same way as expectedLines, so the two lists can be compared line for line.
    QStringList lines;
    for (const QStringList &page : pdf.pages)
        lines << withoutBlanks(page);
    return lines;
}

} // namespace

class TestReportPrinting : public QObject
{
    Q_OBJECT

private slots:
    // The doubles and the checks use relative names such as RAPPORT.PDF, so each test gets a new
    // working directory and loses it again in cleanup.
    void init() { workDir_ = std::make_unique<TempWorkDir>(); }
    void cleanup() { workDir_.reset(); }

    void notConfirmedPrintsNothing_data();
    void notConfirmedPrintsNothing();
    void withoutPrinterWritesReportPdf_data();
    void withoutPrinterWritesReportPdf();
    void printerKeepsItsOrientation();
    void failedPrintIsTold();

private:
    std::unique_ptr<TempWorkDir> workDir_;
};

void TestReportPrinting::notConfirmedPrintsNothing_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("hasPrinter");
    QTest::newRow("No, printer") << ui::Answer::No << true;
    QTest::newRow("Cancel, printer") << ui::Answer::Cancel << true;
    QTest::newRow("No, no printer") << ui::Answer::No << false;
}

void TestReportPrinting::notConfirmedPrintsNothing()
{
    QFETCH(ui::Answer, answer);
    QFETCH(bool, hasPrinter);
    RecordingBoxes boxes;
    boxes.answers = {answer};
    RecordingPrinters printers;
    printers.hasPrinter = hasPrinter;

    // An empty outcome means nothing was printed or saved.
    QVERIFY(!reportprint::printReport(storedReport(u"3"), reportHeaderFromRecord(orsta())));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].kind, ShownBox::Kind::Confirm);
    QCOMPARE(boxes.shown[0].text, u"Bekreft printutskrift av resultatrapporten ?"_qs);
    QCOMPARE(boxes.shown[0].choices, ui::Choices::YesNoCancel);
    QCOMPARE(boxes.shown[0].place, ui::BoxPlace());
    // The printer is not asked for before the user confirms, whether or not one exists.
    QCOMPARE(printers.asked, 0);
    QVERIFY(!QFileInfo::exists(u"RAPPORT.PDF"_qs));
}

void TestReportPrinting::withoutPrinterWritesReportPdf_data()
{
    QTest::addColumn<bool>("results");
    QTest::newRow("four results in every group") << true;
    QTest::newRow("no results") << false;
}

// No printer: the same pages go to RAPPORT.PDF, in the layout's lines, in
// bold Liberation Sans and Liberation Mono, and the user is told its name.
void TestReportPrinting::withoutPrinterWritesReportPdf()
{
    QFETCH(bool, results);
    // Without this the stored report has no results, and each of the five groups shows "Ingen
    // resultater".
    if (results)
        QVERIFY(writeFourResultsInEveryGroup(u"3"));
    const TotalReport report = storedReport(u"3");
    const ReportHeader header = reportHeaderFromRecord(orsta());
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    RecordingPrinters printers;

    // printers.hasPrinter is left at its default, and the test expects the PDF path.
    const auto outcome = reportprint::printReport(report, header);
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::SavedAsPdf);
    // The PDF lands in the working directory, and the outcome gives its absolute path.
    const QString path = QDir(workDir_->path()).absoluteFilePath(u"RAPPORT.PDF"_qs);
    QCOMPARE(outcome->pdfPath, path);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].kind, ShownBox::Kind::Information);
    // The information box shows the path with the platform's own separators.
    QVERIFY(boxes.shown[1].text.contains(QDir::toNativeSeparators(path)));

    const PdfText pdf = pdfText(path);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const QStringList printed = printedLines(pdf);
    QCOMPARE(printed, expectedLines(header, report));
    // With blanks dropped the title and header run together; the year and club name come from the
    // orsta() record.
    QCOMPARE(printed.front(), u"RESULTATRAPPORTVETERANSERIEN2023"_qs);
    QCOMPARE(printed[1], u"Klubbnavn:ØrstaIL"_qs);
    QCOMPARE(printed.back(), u"formann/oppmann"_qs);
    const QString all = printed.join(u'\n');
    // Five matches means one for each group in the empty report; none when every group has
    // results.
    QCOMPARE(all.count(u"Ingenresultater"_qs), results ? 0 : 5);
    QVERIFY(all.contains(results ? u"TOTALSUM:1970"_qs : u"TOTALSUM:0"_qs));
    // The last result of a group stands right above its sum.
    if (results)
        QVERIFY(all.contains(u"60mUtøver3196013.4597Bergen12.06\nSUM394"_qs));

    const QStringList fonts = pdfFonts(path);
    // The bold sans and mono faces must be among the PDF's fonts for the title and the fixed-width
    // lines.
    for (const QString &font : {u"LiberationSans-Bold"_qs, u"LiberationMono-Bold"_qs})
        QVERIFY2(fonts.contains(font), qPrintable(fonts.join(u", ")));
}

void TestReportPrinting::printerKeepsItsOrientation()
{
    QVERIFY(writeFourResultsInEveryGroup(u"3"));
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    RecordingPrinters printers;
    printers.hasPrinter = true;
    // The printer is set to landscape before the job, so a job in portrait would show up both in
    // the job and in the printer's state afterwards.
    printers.setOrientation(QPageLayout::Landscape);

    const auto outcome =
        reportprint::printReport(storedReport(u"3"), reportHeaderFromRecord(orsta()));
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::Printed);
    // A print that succeeds shows the confirmation box and nothing more.
    QCOMPARE(boxes.shown.size(), 1); // the question only
    QCOMPARE(printers.jobs.size(), 1);
    QCOMPARE(printers.jobs[0].documentName, u"Resultatrapport"_qs);
    QCOMPARE(printers.jobs[0].orientation, QPageLayout::Landscape);
    QCOMPARE(printers.orientation(), QPageLayout::Landscape);
    QVERIFY(!QFileInfo::exists(u"RAPPORT.PDF"_qs));
}

void TestReportPrinting::failedPrintIsTold()
{
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    RecordingPrinters printers;
    printers.hasPrinter = true;
    // The job fails with this reason, which must reach the user in the second box.
    printers.failWith = u"Skriveren er frakoblet."_qs;

    const auto outcome =
        reportprint::printReport(storedReport(u"3"), reportHeaderFromRecord(orsta()));
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::Failed);
    QCOMPARE(boxes.shown.size(), 2);
    // The second box carries the reason as its own line under a fixed first line.
    QCOMPARE(boxes.shown[1].lines,
             QStringList({u"Utskriften mislyktes:"_qs, u"Skriveren er frakoblet."_qs}));
}

// The PDF writer is used here, so this test runs with a full application object rather than the
// GUI-less one.
QTEST_MAIN(TestReportPrinting)
#include "test_reportprintjob.moc"
