/*
 * Turns the statutes text into pages: printStatutes confirms, splits the text at line breaks and
 * passes writeStatutes to ui::printPages as the page writer, which lays the lines out for the
 * device's body-font metrics.
 */
#include "output/statutesprintjob.h"

#include "common/builtintexts.h"
#include "platform/messageboxes.h"
#include "startup/statutesprint.h"

namespace statutesprint {

void writeStatutes(ui::TextPrinter &printer, const QStringList &lines)
{
    ui::play(printer, statutesLayout(lines, printer.pageMetrics(bodyFont())));
}

std::optional<ui::PrintOutcome> printStatutes(const QString &text)
{
    // Any answer but Yes, Cancel included, returns nothing, so a caller can tell an unconfirmed
    // job from a failed one.
    if (ui::boxes().confirm(QString::fromUtf16(kConfirmation), ui::Choices::YesNoCancel) !=
        ui::Answer::Yes)
        return std::nullopt;

    const QStringList lines = text.split(u'\n');
    const ui::PrintJob job{QString::fromUtf16(kDocumentName), QString::fromUtf16(kPdfFileName),
                           QPageLayout::Portrait};
    const ui::PrintOutcome outcome =
        ui::printPages(job, [&lines](ui::TextPrinter &printer) { writeStatutes(printer, lines); });
    ui::tellPrintOutcome(outcome);
    return outcome;
}

} // namespace statutesprint
