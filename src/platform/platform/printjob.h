#pragma once

// Print jobs: pages written through the text-printing device to the system's
// default printer without a dialog, or, when no printer can be had, to a PDF
// file in the report directory (the working directory) instead.
//
//     ui::PrintJob job{u"Statutter"_qs, u"STATUTTER.PDF"_qs, QPageLayout::Portrait};
//     const ui::PrintOutcome outcome = ui::printPages(job, [&](ui::TextPrinter &printer) {
//         ui::play(printer, layoutFor(printer));
//     });
//     ui::tellPrintOutcome(outcome);
//
// A job is reported as printed only when the device took every page and the
// spooler accepted the job: a printer that refuses jobs, a spooler that does
// not answer or a file that fails gives the reason instead. A job that the
// spooler holds because the printer is stopped is told as waiting.
//
// The printer's orientation is kept between jobs, as the printer's own setting
// is: a job that sets none prints in the orientation the last one left. Every
// job asks the spooler for that orientation explicitly, so a queue whose own
// default is landscape does not turn a portrait page.

#include "platform/textprinter.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace ui {

struct PrintJob
{
    QString documentName; // the job's name in the printer's queue and the PDF's title
    // The file written in the working directory when no printer can be had;
    // empty: none, the job fails instead.
    QString pdfFileName;
    // The orientation the printer is set to before the job; none: as it is.
    std::optional<QPageLayout::Orientation> orientation;
};

struct PrintOutcome
{
    enum class Status {
        Printed,    // the printer's queue took the job
        Waiting,    // the queue took the job and holds it: `notice` says why
        SavedAsPdf, // no printer to be had (`notice` says why): the pages are in `pdfPath`
        Failed,     // nothing was printed: `error` says why
    };

    Status status = Status::Failed;
    QString pdfPath; // SavedAsPdf: the file's full name
    QString error;   // Failed: the reason
    QString notice;  // SavedAsPdf, Waiting: what the user should know, "\r" breaking lines
    int pages = 0;   // pages written
};

// What the system offers a job that asks for the default printer.
struct OpenedPrinter
{
    // The job's pages go here; null when there is no printer to print on.
    std::unique_ptr<QPagedPaintDevice> device;
    // Without a device: why, as the user is told ("\r" breaking lines).
    QString unavailable;
    // Without a device: true when no printer can be had, so that the pages
    // may go to a PDF file instead; false when the printer is there but will
    // not print (it refuses jobs), and the job fails.
    bool pdfInstead = true;
};

// What became of a job after its painting ended.
struct JobEnd
{
    QString error;   // why the job failed; empty when the printer's queue took it
    QString waiting; // taken but held: why it waits
};

using PageWriter = std::function<void(TextPrinter &)>;

// The system's printers. The real one asks the print system's spooler; tests
// install a double, so that no test reaches a printer it did not set up.
class Printers
{
public:
    virtual ~Printers() = default;

    // The default printer set up for a job, or why there is none.
    virtual OpenedPrinter openDefaultPrinter(const QString &documentName,
                                             QPageLayout::Orientation orientation) = 0;
    // After the painting on `printer` has ended: hands the job over and says
    // what became of it.
    virtual JobEnd endJob(QPagedPaintDevice &printer) = 0;

    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }

private:
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

// The printers in force: the system's unless a test installed a double.
Printers &printers();
// Installs `printers` (not owned); nullptr restores the system's.
void setPrinters(Printers *printers);

// The system's printers.
//
// On Linux: the default printer of the CUPS spooler, asked through libcups
// (Qt's printer neither reports a refused job nor bounds its wait for a
// spooler that does not answer). The pages are drawn into a PDF on the
// printer's default paper (A4 when it names none) and sent as one job that
// asks for the job's orientation. Each exchange with the spooler ends within
// a few seconds, off the window thread, with the window still drawn.
//
// On Windows: the default printer of Windows' print system through Qt's
// printer, which there draws through the printer's own driver and learns
// from the spooler when a job is refused. The pages go on the printer's
// default paper in the job's orientation.
class SystemPrinters final : public Printers
{
public:
    OpenedPrinter openDefaultPrinter(const QString &documentName,
                                     QPageLayout::Orientation orientation) override;
    JobEnd endJob(QPagedPaintDevice &printer) override;
};

// What every job is drawn with, on paper and in a PDF: 600 dots per inch,
// `size` in `orientation` with 10 mm margins.
inline constexpr int kJobResolution = 600;
QPageLayout jobPageLayout(const QPageSize &size, QPageLayout::Orientation orientation);

// Prints through the default printer, or writes job.pdfFileName in the
// working directory when no printer can be had.
PrintOutcome printPages(const PrintJob &job, const PageWriter &write);

// Writes the pages as a PDF file at `path` (A4, 10 mm margins, 600 dots per
// inch), replacing the file only when the whole document was written.
PrintOutcome writePdf(const QString &path, QPageLayout::Orientation orientation,
                      const QString &documentName, const PageWriter &write);

// Tells the user what became of a job through the message boxes: nothing
// when it was printed, why it waits, why there was no printer and the PDF's
// full name, or the reason it failed.
void tellPrintOutcome(const PrintOutcome &outcome);

// The message texts of tellPrintOutcome, "\r" breaking the lines.
inline constexpr char16_t kNoPrinterInstalled[] = u"Ingen skriver er installert.";
QString savedAsPdfMessage(const QString &path,
                          const QString &why = QString::fromUtf16(kNoPrinterInstalled));
QString printFailedMessage(const QString &reason);

} // namespace ui
