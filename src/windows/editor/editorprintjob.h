#pragma once

// The editor's print job: the text area's lines, in the font in which the
// text area shows them, with the editor's margin, portrait or landscape, on
// the system's default printer without a dialog. When the system has no
// printer the same pages go to a PDF named after the editor file (MEMO.TXT
// gives MEMO-TEKST.PDF) in the report directory, and the user is told its full
// name; a print that fails is told with its reason. Either way the printer is
// left in portrait, so the next printout of any kind starts there.
//
//     editorprint::PrintRequest request;
//     request.lines = editorprint::textLines(memo1->toPlainText());
//     request.textFont = editorprint::textFontOf(memo1->font());
//     request.marginChars = marginChars();
//     request.fileName = currentFileName();
//     editorprint::printEditorText(request);

#include "editing/editorprint.h"
#include "platform/printjob.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

class QFont;

namespace editorprint {

struct PrintRequest
{
    QStringList lines;
    PrintFont textFont;
    int marginChars = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString fileName; // the editor file: the job's name and the PDF's
};

// The printout's font for a text area's font: its family, size and weight.
PrintFont textFontOf(const QFont &font);

// Writes the lines through the device: the layout for the device's metrics
// of the text font and of the reference font.
void writeEditorText(ui::TextPrinter &printer, const PrintRequest &request);

// Prints (or writes the PDF), tells the user what became of it unless it was
// printed, and sets the printer back to portrait.
ui::PrintOutcome printEditorText(const PrintRequest &request);

} // namespace editorprint
