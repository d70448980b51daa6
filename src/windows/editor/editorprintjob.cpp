#include "editor/editorprintjob.h"

#include "editing/editorfiles.h"

#include <QFont>

namespace editorprint {

PrintFont textFontOf(const QFont &font)
{
    return {font.family(), font.pointSize(), font.bold(), false};
}

void writeEditorText(ui::TextPrinter &printer, const PrintRequest &request)
{
    const PageMetrics referenceMetrics = printer.pageMetrics(referenceFont());
    const PageMetrics textMetrics = printer.pageMetrics(request.textFont);
    ui::play(printer, editorLayout(request.lines, request.textFont, request.marginChars,
                                   textMetrics, referenceMetrics));
}

ui::PrintOutcome printEditorText(const PrintRequest &request)
{
    const ui::PrintJob job{editorCaption(request.fileName), pdfFileName(request.fileName),
                           request.orientation};
    const ui::PrintOutcome outcome = ui::printPages(
        job, [&request](ui::TextPrinter &printer) { writeEditorText(printer, request); });
    ui::printers().setOrientation(QPageLayout::Portrait);
    ui::tellPrintOutcome(outcome);
    return outcome;
}

} // namespace editorprint
