/*
 * Sends text output to the default printer through the spooler, or saves it as a PDF file when no
 * printer can take it. printers() returns either a Printers object installed by setPrinters or the
 * SystemPrinters singleton. printPages opens the default printer, paints the pages through
 * paintPages and TextPrinter, then calls endJob, and turns each step's result into a PrintOutcome.
 * writePdf builds the whole PDF in memory before saving it with QSaveFile, and tellPrintOutcome
 * shows the matching message.
 */
#include "platform/printjob.h"

#include "common/recordfile.h"
#include "platform/messageboxes.h"
#include "platform/spooler.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ui {

namespace {

constexpr int kPdfResolution = 600;
constexpr qreal kPdfMarginMillimetres = 10;
// How long the window waits for the spooler: to find the default printer,
// then to hand it the job. Together well under the ten seconds a command
// line print may take.
constexpr int kFindPrinterMilliseconds = 4000;
constexpr int kSubmitMilliseconds = 5000;

// Null until setPrinters installs one; printers() then falls back to the system's printers.
Printers *installedPrinters = nullptr;

SystemPrinters &systemPrinters()
{
    // Created on first use and kept until the program exits.
    static SystemPrinters printers;
    return printers;
}

QPageLayout pageLayout(const QPageSize &size, QPageLayout::Orientation orientation)
{
    // 10 mm margins on every side.
    return QPageLayout(size, orientation,
                       QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                 kPdfMarginMillimetres, kPdfMarginMillimetres),
                       QPageLayout::Millimeter);
}

// Paints the pages on `device`; false when the device would not begin or end
// the document or a page.
bool paintPages(QPagedPaintDevice &device, const PageWriter &write, int &pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The final output() draws text written but never output. pages is the 1-based page number
    // reached, so a print with no form feed counts 1.
    TextPrinter printer(painter, device);
    write(printer);
    printer.output();
    pages = printer.pageNumber();
    const bool ended = painter.end();
    // Succeeds only if every page could begin and the painter ended.
    return printer.ok() && ended;
}

// A job for the spooler: the pages drawn into a PDF in memory, sent when the
// painting has ended.
class BufferOwner
{
protected:
    QBuffer buffer_;
};

// BufferOwner comes first among the bases, so buffer_ is constructed before QPdfWriter receives
// its address.
class SpooledPdf final : private BufferOwner, public QPdfWriter
{
public:
    SpooledPdf(const spooler::Destination &printer, const QString &documentName,
               const QPageSize &paper, QPageLayout::Orientation orientation)
        : QPdfWriter(&buffer_), printer_(printer), documentName_(documentName),
          orientation_(orientation), paper_(paper)
    {
        buffer_.open(QIODevice::WriteOnly);
        setResolution(kPdfResolution);
        setTitle(documentName);
        setCreator(u"PONTAREL"_qs);
        setPageLayout(ui::pageLayout(paper, orientation));
    }

    const spooler::Destination &printer() const { return printer_; }
    const QString &documentName() const { return documentName_; }
    const QByteArray &pdf() const { return buffer_.data(); }

    spooler::JobOptions options() const
    {
        const QSizeF size = paper_.size(QPageSize::Millimeter);
        spooler::JobOptions options{
            {"orientation-requested", orientation_ == QPageLayout::Landscape ? "4" : "3"}};
        const QByteArray media = spooler::pwgMediaName(size.width(), size.height());
        // The media option is added only when the paper size has a known name.
        if (!media.isEmpty())
            options.append({"media", media});
        return options;
    }

private:
    spooler::Destination printer_;
    QString documentName_;
    QPageLayout::Orientation orientation_;
    QPageSize paper_;
};

// The printer's default paper, or A4 when it names none we know.
QPageSize paperOf(const spooler::Destination &printer)
{
    const auto [width, height] = spooler::pwgMediaSize(printer.mediaDefault);
    // pwgMediaSize gives non-positive sizes for a name it does not know, and those fall back to
    // A4.
    if (width <= 0 || height <= 0)
        return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
}

QString withSpoolerReason(const QString &text, const QString &reason)
{
    // The spooler's reason follows on a new line, in parentheses.
    return reason.isEmpty() ? text : u"%1\r(%2)"_qs.arg(text, reason);
}

} // namespace

Printers &printers()
{
    return installedPrinters ? *installedPrinters : systemPrinters();
}

void setPrinters(Printers *printers)
{
    installedPrinters = printers;
}

OpenedPrinter SystemPrinters::openDefaultPrinter(const QString &documentName,
                                                 QPageLayout::Orientation orientation)
{
    spooler::Destination printer;
    const QDeadlineTimer deadline(kFindPrinterMilliseconds);
    // The search for the default printer is bounded by the deadline started just above.
    spooler::runAside([&] { printer = spooler::findDefaultPrinter(deadline); });

    OpenedPrinter opened;
    using Found = spooler::Destination::Found;
    // Every result other than Printer returns with a message and leaves pdfInstead as it was, so
    // printPages may save a PDF instead.
    switch (printer.found) {
    case Found::Printer:
        break;
    case Found::NoPrinter:
        opened.unavailable = QString::fromUtf16(kNoPrinterInstalled);
        return opened;
    case Found::NoDefault:
        opened.unavailable =
            u"Ingen skriver er valgt som standardskriver.\rInstallerte skrivere: %1."_qs.arg(
                printer.installed.join(u", "));
        return opened;
    case Found::NotRunning:
        opened.unavailable = u"Utskriftssystemet kjører ikke, så ingen skriver kan nås."_qs;
        return opened;
    case Found::NotAnswering:
        opened.unavailable = u"Utskriftssystemet svarer ikke."_qs;
        return opened;
    }
    if (!printer.accepting) {
        // A printer that refuses jobs does not fall back to a PDF; printPages reports it as an
        // error.
        opened.pdfInstead = false;
        opened.unavailable = withSpoolerReason(
            u"Skriveren «%1» tar ikke imot utskrifter."_qs.arg(printer.name), printer.stateMessage);
        return opened;
    }
    opened.device =
        std::make_unique<SpooledPdf>(printer, documentName, paperOf(printer), orientation);
    return opened;
}

JobEnd SystemPrinters::endJob(QPagedPaintDevice &device)
{
    // Only devices made by openDefaultPrinter are SpooledPdf. Anything else is reported rather
    // than submitted.
    auto *job = dynamic_cast<SpooledPdf *>(&device);
    if (!job)
        return {u"Utskriften ble ikke laget for utskriftssystemet."_qs, {}};
    spooler::Submission sent;
    // This deadline starts after painting, so slow painting does not use up the submission time.
    const QDeadlineTimer deadline(kSubmitMilliseconds);
    spooler::runAside([&] {
        sent = spooler::submitPdf(job->printer().name, job->pdf(), job->documentName(),
                                  job->options(), deadline);
    });

    const QString name = job->printer().name;
    using Result = spooler::Submission::Result;
    switch (sent.result) {
    case Result::Accepted:
        break;
    case Result::Refused:
        return {withSpoolerReason(u"Skriveren «%1» tok ikke imot utskriften."_qs.arg(name),
                                  sent.reason),
                {}};
    case Result::NotRunning:
    case Result::NotAnswering:
        return {
            u"Utskriftssystemet svarer ikke; utskriften kom ikke fram til skriveren «%1»."_qs.arg(
                name),
            {}};
    }
    // The spooler took the job but the printer is stopped, so the message is returned as a waiting
    // notice rather than an error.
    if (job->printer().stopped)
        return {{},
                withSpoolerReason(u"Skriveren «%1» er stoppet.\rUtskriften venter i køen til "
                                  u"skriveren startes igjen."_qs.arg(name),
                                  job->printer().stateMessage)};
    return {};
}

PrintOutcome printPages(const PrintJob &job, const PageWriter &write)
{
    Printers &system = printers();
    // The job's orientation, when given, is set on the printers first, and the device is opened
    // with whatever orientation they then hold.
    if (job.orientation)
        system.setOrientation(*job.orientation);

    OpenedPrinter opened = system.openDefaultPrinter(job.documentName, system.orientation());
    if (!opened.device) {
        // Falls back to a PDF only when the printer allows it and the job names a file.
        if (!opened.pdfInstead || job.pdfFileName.isEmpty()) {
            PrintOutcome outcome;
            outcome.error = opened.unavailable;
            return outcome;
        }
        // A relative file name is resolved against the current directory.
        const QString path = QDir::current().absoluteFilePath(job.pdfFileName);
        PrintOutcome outcome = writePdf(path, system.orientation(), job.documentName, write);
        // The notice tells why the printer was not used.
        outcome.notice = opened.unavailable;
        return outcome;
    }

    PrintOutcome outcome;
    const bool painted = paintPages(*opened.device, write, outcome.pages);
    if (!painted) {
        outcome.error = u"Skriveren kunne ikke ta imot utskriften."_qs;
        return outcome;
    }
    const JobEnd end = system.endJob(*opened.device);
    if (!end.error.isEmpty()) {
        outcome.error = end.error;
        return outcome;
    }
    // A non-empty waiting text turns the outcome into Waiting, and that text becomes the notice.
    outcome.status =
        end.waiting.isEmpty() ? PrintOutcome::Status::Printed : PrintOutcome::Status::Waiting;
    outcome.notice = end.waiting;
    return outcome;
}

PrintOutcome writePdf(const QString &path, QPageLayout::Orientation orientation,
                      const QString &documentName, const PageWriter &write)
{
    PrintOutcome outcome;
    // The status stays Failed until the file has been committed.
    outcome.status = PrintOutcome::Status::Failed;

    // The pages are made in memory and then written whole: the PDF writer
    // does not notice a short write, so a full disk would otherwise leave a cut
    // PDF in place and call it written.
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter pdf(&pages);
        pdf.setResolution(kPdfResolution);
        pdf.setTitle(documentName);
        pdf.setCreator(u"PONTAREL"_qs);
        // The saved PDF is always A4, whatever the printer's paper.
        pdf.setPageLayout(pageLayout(QPageSize(QPageSize::A4), orientation));
        // The writer is destroyed at the end of this block, before pages.data() is read.
        painted = paintPages(pdf, write, outcome.pages);
    }
    if (!painted) {
        outcome.error = u"PDF-fila kunne ikke skrives."_qs;
        return outcome;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        outcome.error = file.errorString();
        return outcome;
    }
    if (!recordfile::writeWhole(file, pages.data(), outcome.error)) {
        // Cancelling leaves any file already at the path untouched.
        file.cancelWriting();
        return outcome;
    }
    // A failed commit returns with status Failed and the error set.
    if (!recordfile::commitWhole(file, outcome.error))
        return outcome;
    outcome.status = PrintOutcome::Status::SavedAsPdf;
    outcome.pdfPath = QFileInfo(path).absoluteFilePath();
    return outcome;
}

QString savedAsPdfMessage(const QString &path, const QString &why)
{
    // The reason comes first, then the path with the platform's separators.
    return u"%1\rUtskriften er lagret som PDF-fil:\r%2"_qs.arg(why, QDir::toNativeSeparators(path));
}

QString printFailedMessage(const QString &reason)
{
    return u"Utskriften mislyktes:\r%1"_qs.arg(reason);
}

void tellPrintOutcome(const PrintOutcome &outcome)
{
    switch (outcome.status) {
    // A job that printed shows no message.
    case PrintOutcome::Status::Printed:
        break;
    case PrintOutcome::Status::Waiting:
        boxes().information(outcome.notice);
        break;
    case PrintOutcome::Status::SavedAsPdf:
        boxes().information(outcome.notice.isEmpty()
                                ? savedAsPdfMessage(outcome.pdfPath)
                                : savedAsPdfMessage(outcome.pdfPath, outcome.notice));
        break;
    case PrintOutcome::Status::Failed:
        boxes().information(printFailedMessage(outcome.error));
        break;
    }
}

} // namespace ui
