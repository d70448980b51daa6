// The system's printers on Windows: the default printer of Windows' print
// system, through Qt's printer. Windows' spooler answers the printer driver
// directly, so a refused job shows as a document that cannot be begun or
// ended, and the look-up of the default printer does not wait on a server.

#include "platform/printjob.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace ui {

namespace {

QString noDefaultPrinterMessage(const QStringList &installed)
{
    if (installed.isEmpty())
        return QString::fromUtf16(kNoPrinterInstalled);
    return u"Ingen skriver er valgt som standardskriver.\rInstallerte skrivere: %1."_qs.arg(
        installed.join(u", "));
}

} // namespace

OpenedPrinter SystemPrinters::openDefaultPrinter(const QString &documentName,
                                                 QPageLayout::Orientation orientation)
{
    OpenedPrinter opened;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        opened.unavailable = noDefaultPrinterMessage(QPrinterInfo::availablePrinterNames());
        return opened;
    }
    if (info.state() == QPrinter::Error) {
        opened.pdfInstead = false;
        opened.unavailable = u"Skriveren «%1» tar ikke imot utskrifter."_qs.arg(info.printerName());
        return opened;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setResolution(kJobResolution);
    printer->setDocName(documentName);
    printer->setCreator(u"PONTAREL"_qs);
    printer->setPageLayout(jobPageLayout(
        info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4),
        orientation));
    opened.device = std::move(printer);
    return opened;
}

JobEnd SystemPrinters::endJob(QPagedPaintDevice &device)
{
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (!printer)
        return {u"Utskriften ble ikke laget for utskriftssystemet."_qs, {}};
    if (printer->printerState() == QPrinter::Error || printer->printerState() == QPrinter::Aborted)
        return {u"Skriveren «%1» tok ikke imot utskriften."_qs.arg(printer->printerName()), {}};
    return {};
}

} // namespace ui
