#include "platform/printjob.h"

#include "platform/messageboxes.h"
#include "registry/recordfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace ui {

namespace {

constexpr int kPdfResolution = 600;
constexpr qreal kPdfMarginMillimetres = 10;

Printers *installedPrinters = nullptr;

SystemPrinters &systemPrinters()
{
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
    const bool ended = painter.end();
    return printer.ok() && ended;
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

std::unique_ptr<QPagedPaintDevice>
SystemPrinters::openDefaultPrinter(const QString &documentName,
                                   QPageLayout::Orientation orientation)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || QPrinterInfo::availablePrinters().isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setDocName(documentName);
    printer->setPageOrientation(orientation);
    return printer;
}

QString SystemPrinters::jobError(QPagedPaintDevice &device)
{
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (printer && printer->printerState() == QPrinter::Error)
        return u"Skriveren «%1» meldte feil."_qs.arg(printer->printerName());
    return {};
}

PrintOutcome printPages(const PrintJob &job, const PageWriter &write)
{
    Printers &system = printers();
    if (job.orientation)
        system.setOrientation(*job.orientation);

    std::unique_ptr<QPagedPaintDevice> printer =
        system.openDefaultPrinter(job.documentName, system.orientation());
    if (!printer) {
        const QString path = QDir::current().absoluteFilePath(job.pdfFileName);
        return writePdf(path, system.orientation(), job.documentName, write);
    }

    PrintOutcome outcome;
    const bool painted = paintPages(*printer, write, outcome.pages);
    const QString error = system.jobError(*printer);
    if (!painted || !error.isEmpty()) {
        outcome.status = PrintOutcome::Status::Failed;
        outcome.error = error.isEmpty() ? u"Skriveren kunne ikke ta imot utskriften."_qs : error;
        return outcome;
    }
    outcome.status = PrintOutcome::Status::Printed;
    return outcome;
}

PrintOutcome writePdf(const QString &path, QPageLayout::Orientation orientation,
                      const QString &documentName, const PageWriter &write)
{
    PrintOutcome outcome;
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
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                      QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                                kPdfMarginMillimetres, kPdfMarginMillimetres),
                                      QPageLayout::Millimeter));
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
        file.cancelWriting();
        return outcome;
    }
    if (!recordfile::commitWhole(file, outcome.error))
        return outcome;
    outcome.status = PrintOutcome::Status::SavedAsPdf;
    outcome.pdfPath = QFileInfo(path).absoluteFilePath();
    return outcome;
}

QString savedAsPdfMessage(const QString &path)
{
    return u"Ingen skriver er installert.\rUtskriften er lagret som PDF-fil:\r%1"_qs.arg(
        QDir::toNativeSeparators(path));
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
    case PrintOutcome::Status::SavedAsPdf:
        boxes().information(savedAsPdfMessage(outcome.pdfPath));
        break;
    case PrintOutcome::Status::Failed:
        boxes().information(printFailedMessage(outcome.error));
        break;
    }
}

} // namespace ui
