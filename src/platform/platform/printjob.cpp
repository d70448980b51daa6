/*
 * Runs print jobs. printPages takes the Printers from printers(), which is either the installed
 * double or the static SystemPrinters, paints the pages through paintPages and TextPrinter, and
 * hands the job to endJob. When no printer can be had, it falls back to writePdf, which paints the
 * whole PDF into memory before QSaveFile replaces the file. The orientation is stored on the
 * Printers object, so it carries over from one job to the next. tellPrintOutcome turns the
 * resulting PrintOutcome into at most one message box.
 */
#include "platform/printjob.h"

#include "common/recordfile.h"
#include "platform/messageboxes.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ui {

namespace {

constexpr qreal kPdfMarginMillimetres = 10;

Printers *installedPrinters = nullptr;

SystemPrinters &systemPrinters()
{
    // A function-local static: it is built on first use, so it is never constructed while a test's
    // double stays installed.
    static SystemPrinters printers;
    return printers;
}

// Paints the pages on `device`; false when the device would not begin or end
// the document or a page.
bool paintPages(QPagedPaintDevice &device, const PageWriter &write, int &pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    TextPrinter printer(painter, device);
    write(printer);
    printer.output();
    pages = printer.pageNumber();
    // end() runs whatever printer.ok() says, so the device's document is always closed. Both must
    // succeed for the result to be true.
    const bool ended = painter.end();
    return printer.ok() && ended;
}

} // namespace

QPageLayout jobPageLayout(const QPageSize &size, QPageLayout::Orientation orientation)
{
    return QPageLayout(size, orientation,
                       QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                 kPdfMarginMillimetres, kPdfMarginMillimetres),
                       QPageLayout::Millimeter);
}

Printers &printers()
{
    return installedPrinters ? *installedPrinters : systemPrinters();
}

void setPrinters(Printers *printers)
{
    installedPrinters = printers;
}

PrintOutcome printPages(const PrintJob &job, const PageWriter &write)
{
    Printers &system = printers();
    // Only a job that names an orientation changes the stored one. For example, a landscape job
    // followed by a job that names none prints both in landscape.
    if (job.orientation)
        system.setOrientation(*job.orientation);

    OpenedPrinter opened = system.openDefaultPrinter(job.documentName, system.orientation());
    if (!opened.device) {
        // Without a device, the job falls back to a PDF only when the system allows it
        // (pdfInstead) and the job names a file. A refusing printer or an empty pdfFileName fails
        // with the system's reason.
        if (!opened.pdfInstead || job.pdfFileName.isEmpty()) {
            PrintOutcome outcome;
            outcome.error = opened.unavailable;
            return outcome;
        }
        // A relative file name is resolved against the working directory, so the path passed on is
        // absolute.
        const QString path = QDir::current().absoluteFilePath(job.pdfFileName);
        PrintOutcome outcome = writePdf(path, system.orientation(), job.documentName, write);
        // The notice keeps the reason no printer was used, so that tellPrintOutcome can show it
        // next to the PDF's path.
        outcome.notice = opened.unavailable;
        return outcome;
    }

    // The status stays Failed, its default, on each early return below.
    PrintOutcome outcome;
    const bool painted = paintPages(*opened.device, write, outcome.pages);
    if (!painted) {
        outcome.error = u"Skriveren kunne ikke ta imot utskriften."_qs;
        return outcome;
    }
    // endJob is called only after paintPages has ended the painter, as Printers::endJob expects.
    const JobEnd end = system.endJob(*opened.device);
    if (!end.error.isEmpty()) {
        outcome.error = end.error;
        return outcome;
    }
    // A non-empty waiting text means the queue took the job but holds it, for example behind a
    // stopped printer.
    outcome.status =
        end.waiting.isEmpty() ? PrintOutcome::Status::Printed : PrintOutcome::Status::Waiting;
    outcome.notice = end.waiting;
    return outcome;
}

PrintOutcome writePdf(const QString &path, QPageLayout::Orientation orientation,
                      const QString &documentName, const PageWriter &write)
{
    PrintOutcome outcome;
    // Set explicitly, so that each early return below reports Failed.
    outcome.status = PrintOutcome::Status::Failed;

    // The pages are made in memory and then written whole: the PDF writer
    // does not notice a short write, so a full disk would otherwise leave a cut
    // PDF in place and call it written.
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter pdf(&pages);
        pdf.setResolution(kJobResolution);
        pdf.setTitle(documentName);
        pdf.setCreator(u"PONTAREL"_qs);
        pdf.setPageLayout(jobPageLayout(QPageSize(QPageSize::A4), orientation));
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
    // On a failed write, cancelWriting discards QSaveFile's temporary file, so any existing file
    // at `path` is left as it was.
    if (!recordfile::writeWhole(file, pages.data(), outcome.error)) {
        file.cancelWriting();
        return outcome;
    }
    // commitWhole fills outcome.error on failure, and the outcome is returned still marked Failed.
    if (!recordfile::commitWhole(file, outcome.error))
        return outcome;
    outcome.status = PrintOutcome::Status::SavedAsPdf;
    // The absolute form is stored because writePdf may be called directly with a relative path.
    outcome.pdfPath = QFileInfo(path).absoluteFilePath();
    return outcome;
}

QString savedAsPdfMessage(const QString &path, const QString &why)
{
    return u"%1\rUtskriften er lagret som PDF-fil:\r%2"_qs.arg(why, QDir::toNativeSeparators(path));
}

QString printFailedMessage(const QString &reason)
{
    return u"Utskriften mislyktes:\r%1"_qs.arg(reason);
}

void tellPrintOutcome(const PrintOutcome &outcome)
{
    switch (outcome.status) {
    case PrintOutcome::Status::Printed:
        break;
    case PrintOutcome::Status::Waiting:
        boxes().information(outcome.notice);
        break;
    case PrintOutcome::Status::SavedAsPdf:
        // Without a notice, savedAsPdfMessage uses its default reason, kNoPrinterInstalled, for
        // the first line.
        boxes().information(outcome.notice.isEmpty()
                                ? savedAsPdfMessage(outcome.pdfPath)
                                : savedAsPdfMessage(outcome.pdfPath, outcome.notice));
        break;
    // Each status except Printed shows exactly one information box.
    case PrintOutcome::Status::Failed:
        boxes().information(printFailedMessage(outcome.error));
        break;
    }
}

} // namespace ui
