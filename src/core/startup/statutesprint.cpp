/*
 * Lays out the printed statutes as PrintPieces. statutesLayout writes the title and then each body
 * line through one PrintLayout. A State from startState carries the budget, indentation, line
 * counter and page number, and startNumberedPage updates it at every page break.
 */
#include "startup/statutesprint.h"

#include "common/textutil.h"

namespace statutesprint {

namespace {

const QString kArial = u"Arial"_qs;
const QString kNewPageMark = u"KONK"_qs;

} // namespace

PrintFont bodyFont()
{
    return {kArial, 12, false, false};
}

PrintFont titleFont()
{
    return {kArial, 14, true, false};
}

State startState(const PageMetrics &bodyMetrics)
{
    State state;
    // With 60 lines per page the budget is 56. The counter starts at 2, so the first page holds 55
    // body lines before the counter reaches 57.
    state.budget = bodyMetrics.linesPerPage - 4;
    // Integer division, then narrowing: 60 characters per line give 5.
    state.indentation = static_cast<std::uint8_t>(bodyMetrics.charactersPerLine / 12);
    return state;
}

void startNumberedPage(State &state, PrintLayout &layout)
{
    state.pageNumber += 1;
    layout.formFeed();
    layout.output();
    layout.endLine();
    // Eight times the indentation, kept in eight bits as the count it is.
    const auto numberIndent = static_cast<std::uint8_t>(state.indentation * 8);
    layout.write(textutil::appendSpaces(u" ", numberIndent));
    layout.write(u"- "_qs + QString::number(state.pageNumber) + u" -"_qs);
    layout.endLine();
    layout.endLine();
    layout.endLine();
    // Each later page counts from 5, so with a budget of 56 it holds 52 body lines.
    state.lineCounter = 5;
}

PrintPieces statutesLayout(const QStringList &lines, const PageMetrics &bodyMetrics)
{
    PrintLayout layout;
    layout.setFont(bodyFont());
    layout.endLine();

    State state = startState(bodyMetrics);
    const QString indent = textutil::appendSpaces(u" ", state.indentation);

    // The indentation is output before the font changes, so it keeps the
    // width of the body font.
    layout.write(indent);
    layout.output();
    layout.setFont(titleFont());
    // A text of one line or none prints an empty title and no body.
    layout.writeLine(lines.size() > 1 ? lines[1] : QString());
    layout.setFont(bodyFont());

    for (qsizetype i = 2; i < lines.size(); ++i) {
        // The check runs before each line, so a «KONK» line on a full page still begins only one
        // new page.
        if (state.lineCounter > state.budget || lines[i].contains(kNewPageMark))
            startNumberedPage(state, layout);
        layout.write(indent);
        layout.output();
        layout.writeLine(lines[i]);
        state.lineCounter += 1;
    }
    return layout.takePieces();
}

} // namespace statutesprint
