// The system's printers on Linux and the other POSIX systems: the default
// printer of the CUPS spooler, asked through libcups.

#include "platform/printjob.h"
#include "platform/spooler.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QPdfWriter>

namespace ui {

namespace {

// How long the window waits for the spooler: to find the default printer,
// then to hand it the job. Together well under the ten seconds a command
// line print may take.
constexpr int kFindPrinterMilliseconds = 4000;
constexpr int kSubmitMilliseconds = 5000;

// A job for the spooler: the pages drawn into a PDF in memory, sent when the
// painting has ended.
class BufferOwner
{
protected:
    // As a base listed before QPdfWriter, BufferOwner is built first and destroyed last, so
    // buffer_ exists before QPdfWriter is given its address and outlives the writer.
    QBuffer buffer_;
};

class SpooledPdf final : private BufferOwner, public QPdfWriter
{
public:
    SpooledPdf(const spooler::Destination &printer, const QString &documentName,
               const QPageSize &paper, QPageLayout::Orientation orientation)
        : QPdfWriter(&buffer_), printer_(printer), documentName_(documentName),
          orientation_(orientation), paper_(paper)
    {
        // The buffer is opened before any page is painted, so every PDF byte goes to memory for
        // pdf() to hand to the spooler.
        buffer_.open(QIODevice::WriteOnly);
        setResolution(kJobResolution);
        setTitle(documentName);
        setCreator(u"PONTAREL"_qs);
        setPageLayout(jobPageLayout(paper, orientation));
    }

    const spooler::Destination &printer() const { return printer_; }
    const QString &documentName() const { return documentName_; }
    const QByteArray &pdf() const { return buffer_.data(); }

    spooler::JobOptions options() const
    {
        const QSizeF size = paper_.size(QPageSize::Millimeter);
        // In IPP, orientation-requested 3 means portrait and 4 means landscape.
        spooler::JobOptions options{
            {"orientation-requested", orientation_ == QPageLayout::Landscape ? "4" : "3"}};
        // When the paper size has no PWG name, no media option is sent and the printer uses its
        // own default paper.
        const QByteArray media = spooler::pwgMediaName(size.width(), size.height());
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
    // A missing or unknown media name yields a size that is not positive, which falls back to A4.
    const auto [width, height] = spooler::pwgMediaSize(printer.mediaDefault);
    if (width <= 0 || height <= 0)
        return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
}

QString withSpoolerReason(const QString &text, const QString &reason)
{
    // The spooler's reason, when there is one, follows on its own line in parentheses; without one
    // the text stands alone.
    return reason.isEmpty() ? text : u"%1\r(%2)"_qs.arg(text, reason);
}

} // namespace

OpenedPrinter SystemPrinters::openDefaultPrinter(const QString &documentName,
                                                 QPageLayout::Orientation orientation)
{
    spooler::Destination printer;
    const QDeadlineTimer deadline(kFindPrinterMilliseconds);
    // The deadline starts just before the lookup and is handed to it, so finding the printer is
    // bounded by kFindPrinterMilliseconds.
    spooler::runAside([&] { printer = spooler::findDefaultPrinter(deadline); });

    OpenedPrinter opened;
    using Found = spooler::Destination::Found;
    // Only Found::Printer goes on; every other case returns a message in unavailable and no
    // device.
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
    // A printer that refuses jobs sets pdfInstead to false and adds the spooler's state message to
    // the text.
    if (!printer.accepting) {
        opened.pdfInstead = false;
        opened.unavailable = withSpoolerReason(
            u"Skriveren «%1» tar ikke imot utskrifter."_qs.arg(printer.name), printer.stateMessage);
        return opened;
    }
    // The paper follows the printer's default media, so the page layout the window paints matches
    // what the printer holds.
    opened.device =
        std::make_unique<SpooledPdf>(printer, documentName, paperOf(printer), orientation);
    return opened;
}

JobEnd SystemPrinters::endJob(QPagedPaintDevice &device)
{
    // Only a device made by openDefaultPrinter carries a printer and a PDF to send; any other
    // device gets a message and nothing is submitted.
    auto *job = dynamic_cast<SpooledPdf *>(&device);
    if (!job)
        return {u"Utskriften ble ikke laget for utskriftssystemet."_qs, {}};
    spooler::Submission sent;
    // The submission deadline starts only after painting has ended, so the time spent drawing
    // pages does not count against it.
    const QDeadlineTimer deadline(kSubmitMilliseconds);
    spooler::runAside([&] {
        sent = spooler::submitPdf(job->printer().name, job->pdf(), job->documentName(),
                                  job->options(), deadline);
    });

    const QString name = job->printer().name;
    using Result = spooler::Submission::Result;
    // Refused and a spooler that is not running or answering return their text in the first field,
    // which marks the job as not delivered.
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
    // An accepted job for a printer that was stopped when it was found returns no error, only a
    // notice in the second field saying the job waits in the queue.
    if (job->printer().stopped)
        return {{},
                withSpoolerReason(u"Skriveren «%1» er stoppet.\rUtskriften venter i køen til "
                                  u"skriveren startes igjen."_qs.arg(name),
                                  job->printer().stateMessage)};
    return {};
}

} // namespace ui
