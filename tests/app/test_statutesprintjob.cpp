/*
 * Runs the statutes print end to end through recording doubles for message boxes and printers. A
 * confirmation question comes first, then either a printer job or, with no printer, a
 * STATUTTER.PDF in the work directory followed by an information box. Refusing leaves the printer
 * unasked, the orientation unchanged and no file written. PDF output is read back page by page and
 * compared with the layout computed from the metrics of the same PDF device, and the last case
 * reaches the print through the main window's button.
 */
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "common/builtintexts.h"
#include "output/statutesprintjob.h"
#include "platform/pdftools.h"
#include "platform/printerdouble.h"
#include "startup/statutesprint.h"
#include "support/doubles.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

// A statutes text long enough for pages of its own: the competition rules
// begin on a new page at body line 40, and the budget breaks the page after.
QString sampleStatutes()
{
    QStringList lines{u" "_qs, u"  STATUTTER FOR VETERANSERIENE"_qs};
    for (int i = 1; i <= 120; ++i) {
        if (i == 40)
            lines << u"  KONKURRANSEREGLER"_qs;
        else if (i % 10 == 1)
            lines << u"  %1. Avsnitt om serien"_qs.arg(i / 10 + 1);
        else
            lines << u"\tRegel %1 for lagene i serien, med æ, ø og å."_qs.arg(i);
    }
    return lines.join(u'\n');
}

// The pages the statutes layout gives on the PDF device.
QList<QStringList> expectedPages(const QString &text)
{
    PageMetrics metrics;
    // Metrics come from writing a throwaway PDF with the body font, so the expected breaks use the
    // same line and character counts as the real output; the probe file is then removed, leaving
    // the directory to the print itself.
    ui::writePdf(QDir::current().absoluteFilePath(u"probe.pdf"_qs), QPageLayout::Portrait,
                 u"probe"_qs, [&metrics](ui::TextPrinter &printer) {
                     metrics = printer.pageMetrics(statutesprint::bodyFont());
                 });
    QFile::remove(u"probe.pdf"_qs);
    QList<QStringList> pages;
    for (const QStringList &page :
         formFeedPages(statutesprint::statutesLayout(text.split(u'\n'), metrics))) {
        pages << withoutBlanks(page);
    }
    return pages;
}

} // namespace

class TestStatutesPrinting : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new TempWorkDir; the empty-directory check and the STATUTTER.PDF checks
    // rely on it.
    void init() { workDir_ = std::make_unique<TempWorkDir>(); }
    void cleanup() { workDir_.reset(); }

    void notConfirmedPrintsNothing_data();
    void notConfirmedPrintsNothing();
    void withoutPrinterWritesStatutesPdf();
    void printerTakesTheStatutes();
    void failedPrintIsTold();
    void printButtonPrintsTheStatutes();

private:
    std::unique_ptr<TempWorkDir> workDir_;
};

void TestStatutesPrinting::notConfirmedPrintsNothing_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::newRow("No") << ui::Answer::No;
    QTest::newRow("Cancel") << ui::Answer::Cancel;
}

void TestStatutesPrinting::notConfirmedPrintsNothing()
{
    QFETCH(ui::Answer, answer);
    RecordingBoxes boxes;
    boxes.answers = {answer};
    RecordingPrinters printers;
    printers.hasPrinter = true;
    printers.setOrientation(QPageLayout::Landscape);

    QVERIFY(!statutesprint::printStatutes(sampleStatutes()));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].kind, ShownBox::Kind::Confirm);
    QCOMPARE(boxes.shown[0].text, u"Bekreft PRINT-utskrift."_qs);
    QCOMPARE(boxes.shown[0].choices, ui::Choices::YesNoCancel);
    QCOMPARE(boxes.shown[0].place, ui::BoxPlace());
    // The printer is never asked for, and the landscape orientation set above stays, so the
    // orientation changes only after a Yes.
    QCOMPARE(printers.asked, 0);
    QVERIFY(printers.jobs.isEmpty());
    QCOMPARE(printers.orientation(), QPageLayout::Landscape);

    printers.hasPrinter = false;
    boxes.answers = {answer};
    QVERIFY(!statutesprint::printStatutes(sampleStatutes()));
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void TestStatutesPrinting::withoutPrinterWritesStatutesPdf()
{
    QVERIFY(workDir_->isValid());
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    RecordingPrinters printers;
    // With hasPrinter left unset the print goes to STATUTTER.PDF, and the orientation is still
    // turned from landscape to portrait.
    printers.setOrientation(QPageLayout::Landscape);

    const QString text = sampleStatutes();
    const auto outcome = statutesprint::printStatutes(text);
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::SavedAsPdf);
    const QString path = QDir(workDir_->path()).absoluteFilePath(u"STATUTTER.PDF"_qs);
    QCOMPARE(outcome->pdfPath, path);
    QCOMPARE(printers.orientation(), QPageLayout::Portrait);

    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].kind, ShownBox::Kind::Information);
    // The recorded text holds \n where the message holds \r, and the path appears in native
    // separators.
    QCOMPARE(boxes.shown[1].text, ui::savedAsPdfMessage(path).replace(u'\r', u'\n'));
    QVERIFY(boxes.shown[1].text.contains(QDir::toNativeSeparators(path)));

    const PdfText pdf = pdfText(path);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const QList<QStringList> expected = expectedPages(text);
    QCOMPARE(expected.size(), 3);
    QCOMPARE(pdf.pages.size(), expected.size());
    for (qsizetype page = 0; page < expected.size(); ++page)
        QCOMPARE(withoutBlanks(pdf.pages[page]), expected[page]);
    QCOMPARE(pdf.textLines(0).front(), u"STATUTTER FOR VETERANSERIENE"_qs);
    // With blanks taken out, the page's empty opening line is gone, so the number "-2-" comes
    // first and the heading that opens the page comes second.
    QCOMPARE(withoutBlanks(pdf.pages[1]).mid(0, 2),
             QStringList({u"-2-"_qs, u"KONKURRANSEREGLER"_qs}));
    QCOMPARE(withoutBlanks(pdf.pages[2]).front(), u"-3-"_qs);
    // The page numbers stand right of the text's indentation.
    QVERIFY(pdf.pages[1].join(u'\n').contains(
        QRegularExpression(uR"(^\s{20,}-\s*2\s*-)"_qs, QRegularExpression::MultilineOption)));

    const QStringList fonts = pdfFonts(path);
    // The bold title font and the regular body font must both be embedded; the regular one is
    // accepted with or without the -Regular suffix.
    QVERIFY2(fonts.contains(u"LiberationSans-Bold"_qs), qPrintable(fonts.join(u", ")));
    QVERIFY2(fonts.contains(u"LiberationSans"_qs) || fonts.contains(u"LiberationSans-Regular"_qs),
             qPrintable(fonts.join(u", ")));
}

void TestStatutesPrinting::printerTakesTheStatutes()
{
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    RecordingPrinters printers;
    printers.hasPrinter = true;
    printers.setOrientation(QPageLayout::Landscape);

    const auto outcome = statutesprint::printStatutes(sampleStatutes());
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::Printed);
    QCOMPARE(outcome->pages, 3);
    QCOMPARE(boxes.shown.size(), 1); // the question only
    QCOMPARE(printers.jobs.size(), 1);
    QCOMPARE(printers.jobs[0].documentName, u"Statutter"_qs);
    QCOMPARE(printers.jobs[0].orientation, QPageLayout::Portrait);
    QVERIFY(!QFileInfo::exists(u"STATUTTER.PDF"_qs));
}

void TestStatutesPrinting::failedPrintIsTold()
{
    RecordingBoxes boxes;
    boxes.answers = {ui::Answer::Yes};
    RecordingPrinters printers;
    printers.hasPrinter = true;
    // With failWith set, the outcome is Failed, and a second box shows a heading line followed by
    // the given reason.
    printers.failWith = u"Skriveren er frakoblet."_qs;

    const auto outcome = statutesprint::printStatutes(sampleStatutes());
    QVERIFY(outcome);
    QCOMPARE(outcome->status, ui::PrintOutcome::Status::Failed);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].lines,
             QStringList({u"Utskriften mislyktes:"_qs, u"Skriveren er frakoblet."_qs}));
}

void TestStatutesPrinting::printButtonPrintsTheStatutes()
{
    RecordingBoxes boxes;
    RecordingPrinters printers;
    RecordingPointer pointer;
    ProgramWindows windows;
    windows.createWindows({});
    statutesprint::installStatutesPrint(windows);
    Thovedprogram *main = windows.mainWindow();
    main->showAndActivate();
    // Clicking SpeedButton1 brings up the print button, which is checked to be visible before it
    // is clicked.
    QTest::mouseClick(main->SpeedButton1, Qt::LeftButton);
    QVERIFY(main->utskriftsknapp->isVisible());

    boxes.answers = {ui::Answer::No};
    QTest::mouseClick(main->utskriftsknapp, Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList({u"Bekreft PRINT-utskrift."_qs}));
    QCOMPARE(printers.asked, 0);

    // No printer is set, so Yes writes STATUTTER.PDF; the third box is its information, after the
    // two confirmations.
    boxes.answers = {ui::Answer::Yes};
    QTest::mouseClick(main->utskriftsknapp, Qt::LeftButton);
    QCOMPARE(printers.asked, 1);
    QCOMPARE(boxes.shown.size(), 3);
    QVERIFY(boxes.shown[2].text.contains(u"STATUTTER.PDF"_qs));

    // The statutes built into the program, as the panel shows them.
    const PdfText pdf = pdfText(u"STATUTTER.PDF"_qs);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    // The built-in statutes must fill at least two pages, laid out again on PDF metrics to compare
    // with what the button printed.
    const QList<QStringList> expected = expectedPages(statutesText());
    QVERIFY(expected.size() >= 2);
    QCOMPARE(pdf.pages.size(), expected.size());
    for (qsizetype page = 0; page < expected.size(); ++page)
        QCOMPARE(withoutBlanks(pdf.pages[page]), expected[page]);
    QCOMPARE(pdf.textLines(0).front(), u"STATUTTER FOR VETERANSERIENE"_qs);
    bool konkOpensAPage = false;
    for (qsizetype page = 1; page < expected.size(); ++page)
        konkOpensAPage |= pdf.textLines(page).value(1) == u"KONKURRANSEREGLER"_qs;
    QVERIFY(konkOpensAPage);
}

QTEST_MAIN(TestStatutesPrinting)
#include "test_statutesprintjob.moc"
