/*
 * Lays out editor text for printing and names its PDF. textLines splits the text into lines, and
 * editorLayout writes each line to a PrintLayout behind a left indent, starting a numbered page
 * whenever the line count passes the page's lines less three. The margin is given in characters of
 * a reference font and scaled to the text font's characters per line. pdfFileName takes its base
 * from the editor file's own name.
 */
#include "editing/editorprint.h"

#include <QFileInfo>

namespace editorprint {

namespace {

// Where a page number stands, in blanks of the text font.
constexpr int kNumberIndent = 46;

} // namespace

PrintFont referenceFont()
{
    return {u"Courier New"_qs, 12, true, false};
}

std::int32_t indentFor(int marginChars, const PageMetrics &textMetrics,
                       const PageMetrics &referenceMetrics)
{
    if (referenceMetrics.charactersPerLine <= 0 || marginChars <= 0)
        return 0;
    // The product is taken in 64 bits so it cannot overflow. Example: margin 5, 96 text characters
    // and 80 reference characters per line give 5 * 96 / 80 = 6 blanks.
    const std::int64_t indent = std::int64_t{marginChars} * textMetrics.charactersPerLine /
                                referenceMetrics.charactersPerLine;
    return indent < 0 ? 0 : static_cast<std::int32_t>(indent);
}

void startNumberedPage(State &state, PrintLayout &layout)
{
    state.pageNumber += 1;
    layout.formFeed();
    layout.output();
    layout.endLine();
    layout.write(QString(kNumberIndent, u' '));
    layout.write(u"- "_qs + QString::number(state.pageNumber) + u" -"_qs);
    layout.endLine();
    layout.endLine();
    state.lineCounter = 4;
}

QStringList textLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    // Removing CR makes CR LF one break; a lone CR disappears instead of ending a line.
    plain.remove(u'\r');
    QStringList lines = plain.split(u'\n');
    // A final line break adds no empty line. Example: «a\n» gives one line «a», and «\n» gives a
    // single empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

PrintPieces editorLayout(const QStringList &lines, const PrintFont &textFont, int marginChars,
                         const PageMetrics &textMetrics, const PageMetrics &referenceMetrics)
{
    PrintLayout layout;
    layout.setFont(textFont);

    State state;
    state.linesPerPage = textMetrics.linesPerPage - 3;
    const std::int32_t indentCount = indentFor(marginChars, textMetrics, referenceMetrics);
    const QString indent = indentCount > 0 ? QString(indentCount, u' ') : QString();

    for (const QString &line : lines) {
        state.lineCounter += 1;
        // The counter is raised before the check, so a page takes at most linesPerPage lines
        // before a numbered page is started.
        if (state.lineCounter > state.linesPerPage)
            startNumberedPage(state, layout);
        if (!indent.isEmpty())
            layout.write(indent);
        layout.writeLine(line);
    }
    return layout.takePieces();
}

QString pdfFileName(const QString &editorFileName)
{
    QString base = QFileInfo(editorFileName).fileName();
    const qsizetype stop = base.lastIndexOf(u'.');
    // Example: «NOTAT1.TXT» gives «NOTAT1-TEKST.PDF», and «.TXT» leaves nothing, so it falls back
    // to «MEMO-TEKST.PDF».
    if (stop >= 0)
        base.truncate(stop);
    if (base.isEmpty())
        base = u"MEMO"_qs;
    return base + u"-TEKST.PDF"_qs;
}

} // namespace editorprint
