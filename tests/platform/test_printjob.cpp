/*
 * Tests the print path, in which a callback writes pages onto a ui::TextPrinter. ui::printPages
 * sends those pages to the printer from the RecordingPrinters double, or to a PDF in the current
 * directory when there is none, and ui::writePdf writes a PDF to a given path.
 * ui::tellPrintOutcome turns the returned PrintOutcome into a message caught by RecordingBoxes.
 * The double's fields choose whether a printer is there, fails, holds the job or is unavailable.
 * PDFs are read back with pdfText and pdfFonts, and each test runs in a new TempWorkDir made by
 * init and dropped by cleanup.
 */
#include "pdftools.h"
#include "platform/printjob.h"
#include "printerdouble.h"
#include "reliability/reliabilitytesting.h"
#include "support/doubles.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The PDF test below expects Arial to be embedded as a LiberationSans face and Courier New as
// LiberationMono.
const PrintFont kArialBold{u"Arial"_qs, 12, true, false};
const PrintFont kCourierBold{u"Courier New"_qs, 10, true, true};
const PrintFont kArial{u"Arial"_qs, 12, false, false};

// Two pages: mixed fonts on one line, then a form feed.
void writeSample(ui::TextPrinter &printer)
{
    // The layout only collects pieces; nothing reaches the printer until ui::play replays them at
    // the end.
    PrintLayout layout;
    layout.setFont(kArialBold);
    layout.writeLine(u"RESULTATRAPPORT VETERANSERIEN  2023"_qs);
    // write leaves the line open, so after the font change "  Øvre Ås IL" goes on the same line
    // and reads back as "Lag: Øvre Ås IL".
    layout.write(u"Lag:"_qs);
    layout.output();
    layout.setFont(kCourierBold);
    layout.writeLine(u"  Øvre Ås IL"_qs);
    layout.setFont(kArial);
    // The form feed starts page two, where "Side to" is the only line.
    layout.formFeed();
    layout.output();
    layout.endLine();
    layout.writeLine(u"Side to"_qs);
    ui::play(printer, layout.pieces());
}

QString savedCopy(const QByteArray &pdf, const QString &name)
{
    QFile file(QDir::current().absoluteFilePath(name));
    // A failed open or a short write returns an empty string, which the caller checks.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    return file.fileName();
}

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts in a fresh work directory, so checks that list or look for files see only
    // what that test made.
    void init() { workDir_ = std::make_unique<TempWorkDir>(); }
    void cleanup() { workDir_.reset(); }

    void withoutPrinterWritesPdf();
    void printerTakesTheJob();
    void orientationIsKeptBetweenJobs();
    void failuresAreTold();
    void waitingAndWhyNoPrinter();
    void fullDiskIsNotAPdfWritten_data();
    void fullDiskIsNotAPdfWritten();
    void outcomesAsMessages();

private:
    std::unique_ptr<TempWorkDir> workDir_;
};

void TestPrintJob::withoutPrinterWritesPdf()
{
    QVERIFY(workDir_->isValid());
    // With no printer set up, printPages asks once (asked is 1) and writes PROVE.PDF instead.
    RecordingPrinters printers;
    const ui::PrintOutcome outcome =
        ui::printPages({u"Prøve"_qs, u"PROVE.PDF"_qs, QPageLayout::Portrait}, writeSample);

    QCOMPARE(printers.asked, 1);
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::SavedAsPdf);
    QCOMPARE(outcome.pages, 2);
    // The relative name resolves against the work directory and comes back absolute.
    QCOMPARE(outcome.pdfPath, QDir(workDir_->path()).absoluteFilePath(u"PROVE.PDF"_qs));
    QVERIFY(QFileInfo(outcome.pdfPath).isAbsolute());
    QVERIFY(QFileInfo::exists(outcome.pdfPath));

    const PdfText text = pdfText(outcome.pdfPath);
    QVERIFY2(text.ok, qPrintable(text.error));
    QCOMPARE(text.pages.size(), 2);
    // The title's two spaces read back as one, as do the two before Øvre.
    QCOMPARE(text.textLines(0),
             QStringList({u"RESULTATRAPPORT VETERANSERIEN 2023"_qs, u"Lag: Øvre Ås IL"_qs}));
    QCOMPARE(text.textLines(1), QStringList({u"Side to"_qs}));

    QString error;
    const QStringList fonts = pdfFonts(outcome.pdfPath, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // All three fonts must be embedded; the regular face may be named with or without -Regular.
    QVERIFY2(fonts.contains(u"LiberationSans-Bold"_qs), qPrintable(fonts.join(u", ")));
    QVERIFY2(fonts.contains(u"LiberationSans"_qs) || fonts.contains(u"LiberationSans-Regular"_qs),
             qPrintable(fonts.join(u", ")));
    QVERIFY2(fonts.contains(u"LiberationMono-Bold"_qs), qPrintable(fonts.join(u", ")));
}

void TestPrintJob::printerTakesTheJob()
{
    RecordingPrinters printers;
    printers.hasPrinter = true;
    const ui::PrintOutcome outcome =
        ui::printPages({u"Prøve"_qs, u"PROVE.PDF"_qs, QPageLayout::Portrait}, writeSample);

    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Printed);
    QCOMPARE(outcome.pages, 2);
    // A printer that takes the job leaves no PDF file; the pages travel as the job's own PDF data.
    QVERIFY(!QFileInfo::exists(u"PROVE.PDF"_qs)); // no file when a printer took it
    QCOMPARE(printers.jobs.size(), 1);
    QCOMPARE(printers.jobs[0].documentName, u"Prøve"_qs);

    // The job's PDF data is written out so the same PDF readers can check it.
    const QString copy = savedCopy(printers.jobs[0].pdf->data(), u"printer.pdf"_qs);
    QVERIFY(!copy.isEmpty());
    const PdfText text = pdfText(copy);
    QVERIFY2(text.ok, qPrintable(text.error));
    QCOMPARE(text.pages.size(), 2);
    QCOMPARE(text.textLines(1), QStringList({u"Side to"_qs}));
}

void TestPrintJob::orientationIsKeptBetweenJobs()
{
    RecordingPrinters printers;
    printers.hasPrinter = true;
    const auto blank = [](ui::TextPrinter &) {
    };
    // An explicit orientation is kept for later jobs that give none: b follows a in landscape, and
    // d follows c in portrait.
    ui::printPages({u"a"_qs, u"A.PDF"_qs, QPageLayout::Landscape}, blank);
    ui::printPages({u"b"_qs, u"B.PDF"_qs, std::nullopt}, blank);
    ui::printPages({u"c"_qs, u"C.PDF"_qs, QPageLayout::Portrait}, blank);
    ui::printPages({u"d"_qs, u"D.PDF"_qs, std::nullopt}, blank);
    QCOMPARE(printers.jobs.size(), 4);
    QCOMPARE(printers.jobs[0].orientation, QPageLayout::Landscape);
    QCOMPARE(printers.jobs[1].orientation, QPageLayout::Landscape);
    QCOMPARE(printers.jobs[2].orientation, QPageLayout::Portrait);
    QCOMPARE(printers.jobs[3].orientation, QPageLayout::Portrait);

    // Without a printer, the PDF takes the orientation.
    printers.hasPrinter = false;
    // setOrientation on the double sets the kept orientation directly, and the PDF below follows
    // it.
    printers.setOrientation(QPageLayout::Landscape);
    int width = 0;
    int height = 0;
    const ui::PrintOutcome outcome =
        ui::printPages({u"e"_qs, u"E.PDF"_qs, std::nullopt}, [&](ui::TextPrinter &printer) {
            width = printer.pageWidth();
            height = printer.pageHeight();
        });
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::SavedAsPdf);
    QVERIFY(width > height);
}

void TestPrintJob::failuresAreTold()
{
    RecordingPrinters printers;
    printers.hasPrinter = true;
    // A printer that fails the job gives Failed with the printer's own reason, and no PDF is
    // written in its place.
    printers.failWith = u"Papirstopp i skuff 2"_qs;
    ui::PrintOutcome outcome =
        ui::printPages({u"Prøve"_qs, u"PROVE.PDF"_qs, QPageLayout::Portrait}, writeSample);
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Failed);
    QCOMPARE(outcome.error, u"Papirstopp i skuff 2"_qs);
    QVERIFY(!QFileInfo::exists(u"PROVE.PDF"_qs));

    // A PDF that cannot be written: the file system's reason, and no file.
    const QString path = QDir::current().absoluteFilePath(u"mangler/UT.PDF"_qs);
    // The folder mangler does not exist, so the file cannot be created.
    outcome = ui::writePdf(path, QPageLayout::Portrait, u"Prøve"_qs, writeSample);
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Failed);
    QVERIFY(!outcome.error.isEmpty());
    QVERIFY(outcome.pdfPath.isEmpty());
    QVERIFY(!QFileInfo::exists(path));

    // A file in the way of the PDF's name is not a PDF written.
    QVERIFY(QDir::current().mkdir(u"UT.PDF"_qs));
    printers.hasPrinter = false;
    outcome = ui::printPages({u"Prøve"_qs, u"UT.PDF"_qs, QPageLayout::Portrait}, writeSample);
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Failed);
    QVERIFY(!outcome.error.isEmpty());

    // A printer that will not print is no reason to write a PDF instead.
    printers.unavailable = u"Skriveren «Lab» tar ikke imot utskrifter."_qs;
    // With pdfInstead false, the unavailable printer's reason becomes the failure and no PDF is
    // written.
    printers.pdfInstead = false;
    outcome = ui::printPages({u"Prøve"_qs, u"PROVE.PDF"_qs, QPageLayout::Portrait}, writeSample);
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Failed);
    QCOMPARE(outcome.error, printers.unavailable);
    QVERIFY(!QFileInfo::exists(u"PROVE.PDF"_qs));

    // Nor is a job without a PDF name (the command line's): no printer fails it.
    printers.unavailable = u"Utskriftssystemet svarer ikke."_qs;
    printers.pdfInstead = true;
    // An empty PDF name leaves nothing to fall back to even with pdfInstead set. The reason
    // becomes the failure and no file appears; QDir::Files does not list the UT.PDF directory.
    outcome = ui::printPages({u"Prøve"_qs, QString(), QPageLayout::Portrait}, writeSample);
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Failed);
    QCOMPARE(outcome.error, u"Utskriftssystemet svarer ikke."_qs);
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList());
}

// A queue that holds the job (a stopped printer): taken, but told as waiting;
// without a printer the PDF's message says why there was none.
void TestPrintJob::waitingAndWhyNoPrinter()
{
    RecordingBoxes boxes;
    RecordingPrinters printers;
    printers.hasPrinter = true;
    printers.waitWith = u"Skriveren «Lab» er stoppet."_qs;
    ui::PrintOutcome outcome =
        ui::printPages({u"Prøve"_qs, u"PROVE.PDF"_qs, QPageLayout::Portrait}, writeSample);
    // The job counts as taken: it is recorded and its pages are counted, but the status is Waiting
    // with the queue's notice.
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Waiting);
    QCOMPARE(outcome.notice, u"Skriveren «Lab» er stoppet."_qs);
    QCOMPARE(outcome.pages, 2);
    QCOMPARE(printers.jobs.size(), 1);
    // The notice is shown alone as a single line.
    ui::tellPrintOutcome(outcome);

    printers.hasPrinter = false;
    // This reason replaces the line "Ingen skriver er installert." that outcomesAsMessages sees
    // when no reason is given.
    printers.unavailable = u"Ingen skriver er valgt som standardskriver."_qs;
    outcome = ui::printPages({u"Prøve"_qs, u"PROVE.PDF"_qs, QPageLayout::Portrait}, writeSample);
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::SavedAsPdf);
    ui::tellPrintOutcome(outcome);

    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[0].lines, QStringList{u"Skriveren «Lab» er stoppet."_qs});
    QCOMPARE(boxes.shown[1].lines, QStringList({u"Ingen skriver er valgt som standardskriver."_qs,
                                                u"Utskriften er lagret som PDF-fil:"_qs,
                                                QDir::toNativeSeparators(outcome.pdfPath)}));
}

void TestPrintJob::fullDiskIsNotAPdfWritten_data()
{
    QTest::addColumn<int>("roomInBytes");
    // 0 lets no byte through; 2000 lets part of the PDF be written before the limit stops it.
    QTest::newRow("full") << 0;
    QTest::newRow("full midway") << 2000;
}

// The disk fills while the PDF is written: a failure with the system's reason,
// and the PDF that was there before stays whole.
void TestPrintJob::fullDiskIsNotAPdfWritten()
{
    QFETCH(int, roomInBytes);
    const QString path = QDir::current().absoluteFilePath(u"UT.PDF"_qs);
    // An existing file under the same name, to check that it survives the failed write.
    const QByteArray old = "%PDF-1.4 old\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    ui::PrintOutcome outcome;
    {
        // The limit lasts only to the end of these braces, so the reads and checks below run
        // without it; isActive confirms it was set.
        const reliability::FileSizeLimit limit{rlim_t(roomInBytes)};
        QVERIFY(limit.isActive());
        outcome = ui::writePdf(path, QPageLayout::Portrait, u"Prøve"_qs, writeSample);
    }
    QCOMPARE(outcome.status, ui::PrintOutcome::Status::Failed);
    // The error carries the system's file-too-large text, matched without regard to case.
    QVERIFY2(outcome.error.contains(u"too large"_qs, Qt::CaseInsensitive),
             qPrintable(outcome.error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // No partial or extra file is left beside the old PDF.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{u"UT.PDF"_qs});
}

void TestPrintJob::outcomesAsMessages()
{
    RecordingBoxes boxes;
    ui::PrintOutcome printed;
    printed.status = ui::PrintOutcome::Status::Printed;
    // A printed job needs no message.
    ui::tellPrintOutcome(printed);
    QCOMPARE(boxes.shown.size(), 0);

    ui::PrintOutcome saved;
    saved.status = ui::PrintOutcome::Status::SavedAsPdf;
    saved.pdfPath = QDir::current().absoluteFilePath(u"STATUTTER.PDF"_qs);
    // SavedAsPdf with no notice says that no printer is installed, then gives the path with native
    // separators.
    ui::tellPrintOutcome(saved);
    ui::PrintOutcome failed;
    failed.status = ui::PrintOutcome::Status::Failed;
    failed.error = u"Ingen plass igjen på disken"_qs;
    // A failure shows a heading line and then the error on its own line.
    ui::tellPrintOutcome(failed);

    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[0].kind, ShownBox::Kind::Information);
    QCOMPARE(boxes.shown[0].lines, QStringList({u"Ingen skriver er installert."_qs,
                                                u"Utskriften er lagret som PDF-fil:"_qs,
                                                QDir::toNativeSeparators(saved.pdfPath)}));
    QCOMPARE(boxes.shown[1].lines,
             QStringList({u"Utskriften mislyktes:"_qs, u"Ingen plass igjen på disken"_qs}));
}

QTEST_MAIN(TestPrintJob)
#include "test_printjob.moc"
