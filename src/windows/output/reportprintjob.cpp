/*
 * Prints the total report after the user confirms. writeReport builds the report layout, measuring
 * each font's line width in characters on the printer, and plays it onto the printer. printReport
 * asks for confirmation, runs the job, tells the user its outcome and returns it.
 */
#include "output/reportprintjob.h"

#include "platform/messageboxes.h"
#include "reporting/reportprint.h"

namespace reportprint {

void writeReport(ui::TextPrinter &printer, const ReportHeader &header, const TotalReport &report)
{
    // The layout asks for each font's characters per line through this callback, so listing width
    // follows the real device.
    ui::play(printer, reportLayout(header, report, [&printer](const PrintFont &font) {
                 return int(printer.pageMetrics(font).charactersPerLine);
             }));
}

std::optional<ui::PrintOutcome> printReport(const TotalReport &report, const ReportHeader &header)
{
    // No or Cancel both return nothing, and nothing is printed or told.
    if (ui::boxes().confirm(QString::fromUtf16(kConfirmation), ui::Choices::YesNoCancel) !=
        ui::Answer::Yes)
        return std::nullopt;

    // No orientation of its own: the report takes the printer's.
    const ui::PrintJob job{QString::fromUtf16(kDocumentName), QString::fromUtf16(kPdfFileName),
                           std::nullopt};
    const ui::PrintOutcome outcome = ui::printPages(
        job, [&](ui::TextPrinter &printer) { writeReport(printer, header, report); });
    // The outcome is told to the user and also returned to the caller.
    ui::tellPrintOutcome(outcome);
    return outcome;
}

} // namespace reportprint
