#pragma once

// Print jobs: pages written through the text-printing device to the system's
// default printer without a dialog, or, when the system has no printer, to a
// PDF file in the report directory (the working directory) instead.
//
//     ui::PrintJob job{u"Statutter"_qs, u"STATUTTER.PDF"_qs, QPageLayout::Portrait};
//     const ui::PrintOutcome outcome = ui::printPages(job, [&](ui::TextPrinter &printer) {
//         ui::play(printer, layoutFor(printer));
//     });
//     ui::tellPrintOutcome(outcome);
//
// A job is reported as printed only when the device took every page: a
// printer or a file that fails gives the system's reason instead.
//
// The printer's orientation is kept between jobs, as the printer's own setting
// is: a job that sets none prints in the orientation the last one left.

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
    QString pdfFileName;  // the file written in the working directory when there is no printer
    // The orientation the printer is set to before the job; none: as it is.
    std::optional<QPageLayout::Orientation> orientation;
};

struct PrintOutcome
{
    enum class Status { Printed, SavedAsPdf, Failed };

    Status status = Status::Failed;
    QString pdfPath; // SavedAsPdf: the file's full name
    QString error;   // Failed: the reason
    int pages = 0;   // pages written
};

using PageWriter = std::function<void(TextPrinter &)>;

// The system's printers. The real one asks Qt for the default printer; tests
// install a double, so that no test ever reaches a real printer.
class Printers
{
public:
    virtual ~Printers() = default;

    // The default printer set up for a job, or nullptr when the system has no
    // printer.
    virtual std::unique_ptr<QPagedPaintDevice>
    openDefaultPrinter(const QString &documentName, QPageLayout::Orientation orientation) = 0;
    // After the painting on `printer` has ended: why the job failed, or an
    // empty text when the printer took it.
    virtual QString jobError(QPagedPaintDevice &printer) = 0;

    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }

private:
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

// The printers in force: the system's unless a test installed a double.
Printers &printers();
// Installs `printers` (not owned); nullptr restores the system's.
void setPrinters(Printers *printers);

// The system's printers through QPrinterInfo and QPrinter.
class SystemPrinters final : public Printers
{
public:
    std::unique_ptr<QPagedPaintDevice>
    openDefaultPrinter(const QString &documentName, QPageLayout::Orientation orientation) override;
    QString jobError(QPagedPaintDevice &printer) override;
};

// Prints through the default printer, or writes job.pdfFileName in the
// working directory when the system has none.
PrintOutcome printPages(const PrintJob &job, const PageWriter &write);

// Writes the pages as a PDF file at `path` (A4, 10 mm margins, 600 dots per
// inch), replacing the file only when the whole document was written.
PrintOutcome writePdf(const QString &path, QPageLayout::Orientation orientation,
                      const QString &documentName, const PageWriter &write);

// Tells the user what became of a job through the message boxes: nothing
// when it was printed, the PDF's full name, or the reason it failed.
void tellPrintOutcome(const PrintOutcome &outcome);

// The message texts of tellPrintOutcome, "\r" breaking the lines.
QString savedAsPdfMessage(const QString &path);
QString printFailedMessage(const QString &reason);

} // namespace ui
