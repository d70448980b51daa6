/*
 * Tests the editor's print layout, which turns text lines into a list of PrintPieces (font
 * changes, text, line ends, form feeds and output marks), together with its helpers for the margin
 * indent, for splitting a text area into lines and for naming the PDF. The first page holds L =
 * linesPerPage − 3 lines of text. Each later page starts with a form feed, an empty line, a page
 * number line and another empty line, and then holds L − 3 text lines. formFeedPages splits the
 * pieces back into pages of plain lines so the tests can compare them.
 */
#include "editing/editorprint.h"

#include <QTest>

using namespace editorprint;

namespace {

QString blanks(int n)
{
    return QString(n, u' ');
}

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << u"linje %1"_qs.arg(i);
    return lines;
}

QString numberLine(int page)
{
    // 46 blanks and then «- n -», the number line of page n.
    return blanks(46) + u"- %1 -"_qs.arg(page);
}

// The text font used in every layout here: Courier New 10 with both flags off.
const PrintFont kTextFont{u"Courier New"_qs, 10, false, false};

} // namespace

class TestEditorPrint : public QObject
{
    Q_OBJECT

private slots:
    void firstPiecesAndFont();
    void numberedPageStep();
    void pagesHoldLAndLMinus3_data();
    void pagesHoldLAndLMinus3();
    void indentFromReferenceFont_data();
    void indentFromReferenceFont();
    void textLinesOfATextArea_data();
    void textLinesOfATextArea();
    void pdfNamedAfterTheFile_data();
    void pdfNamedAfterTheFile();
};

void TestEditorPrint::firstPiecesAndFont()
{
    // The reference font, which only measures the margin, is Courier New 12 with its first flag
    // set.
    QCOMPARE(referenceFont(), PrintFont({u"Courier New"_qs, 12, true, false}));

    using K = PrintPiece::Kind;
    // The metric pairs are lines per page and characters per line, first of the text font and then
    // of the reference font; margin 4 at 96 against 80 gives an indent of 4.
    const PrintPieces withMargin =
        editorLayout({u"a"_qs, u""_qs}, kTextFont, 4, {60, 96}, {50, 80});
    // Each line, the empty one too, gets its own blank piece for the margin before its text.
    const PrintPieces expected{
        {K::Font, {}, kTextFont}, {K::Text, blanks(4), {}}, {K::Text, u"a"_qs, {}},
        {K::LineEnd, {}, {}},     {K::Text, blanks(4), {}}, {K::LineEnd, {}, {}},
    };
    QCOMPARE(withMargin, expected);

    // Margin 0: the lines stand at the left edge, no blanks written at all.
    const PrintPieces noMargin = editorLayout({u"a"_qs}, kTextFont, 0, {60, 96}, {50, 80});
    const PrintPieces expectedNoMargin{
        {K::Font, {}, kTextFont},
        {K::Text, u"a"_qs, {}},
        {K::LineEnd, {}, {}},
    };
    QCOMPARE(noMargin, expectedNoMargin);

    // With no lines, only the font piece is written.
    QVERIFY(editorLayout({}, kTextFont, 4, {60, 96}, {50, 80}).size() == 1);
}

void TestEditorPrint::numberedPageStep()
{
    State state;
    state.linesPerPage = 10;
    // The counter stands past the page's 10 lines; the step starts page 2 and sets the counter to
    // 4.
    state.lineCounter = 11;
    PrintLayout layout;
    startNumberedPage(state, layout);
    QCOMPARE(state.pageNumber, 2);
    QCOMPARE(state.lineCounter, 4);
    using K = PrintPiece::Kind;
    // Form feed and output end the old page; then come an empty line, the number line as two text
    // pieces, and two line ends.
    const PrintPieces expected{
        {K::FormFeed, {}, {}},     {K::Output, {}, {}},        {K::LineEnd, {}, {}},
        {K::Text, blanks(46), {}}, {K::Text, u"- 2 -"_qs, {}}, {K::LineEnd, {}, {}},
        {K::LineEnd, {}, {}},
    };
    QCOMPARE(layout.pieces(), expected);
}

void TestEditorPrint::pagesHoldLAndLMinus3_data()
{
    QTest::addColumn<int>("linesPerPage"); // of the text font; L is 3 less
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("textLinesPerPage");
    // 2L lines: L, L - 3 and the 3 left over.
    QTest::newRow("2L with L = 20") << 23 << 40 << QList<int>{20, 17, 3};
    QTest::newRow("exactly L") << 23 << 20 << QList<int>{20};
    QTest::newRow("L + 1") << 23 << 21 << QList<int>{20, 1};
    QTest::newRow("L + L - 3 + 1") << 23 << 38 << QList<int>{20, 17, 1};
    // L = 5 leaves 2 text lines on each later page: 5 + 2 + 2 + 2 + 1 = 12.
    QTest::newRow("L = 5") << 8 << 12 << QList<int>{5, 2, 2, 2, 1};
}

void TestEditorPrint::pagesHoldLAndLMinus3()
{
    QFETCH(int, linesPerPage);
    QFETCH(int, lineCount);
    QFETCH(QList<int>, textLinesPerPage);

    const QStringList lines = numbered(lineCount);
    const PrintPieces pieces = editorLayout(lines, kTextFont, 0, {linesPerPage, 96}, {50, 80});
    // Every page, its number line included, is in the text font: the
    // reference font only measures the margin.
    for (const PrintPiece &piece : pieces) {
        if (piece.kind == PrintPiece::Kind::Font)
            QCOMPARE(piece.font, kTextFont);
    }
    const QList<QStringList> pages = formFeedPages(pieces);
    QCOMPARE(pages.size(), textLinesPerPage.size());

    QStringList printed;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QStringList page = pages[p];
        if (p > 0) {
            // An empty line, the number line, an empty line, then the text.
            QVERIFY(page.size() >= 3);
            QCOMPARE(page[0], QString());
            QCOMPARE(page[1], numberLine(int(p) + 1));
            QCOMPARE(page[2], QString());
            // The three header lines are cut off, so only text lines are counted and gathered.
            page = page.sliced(3);
        }
        QCOMPARE(page.size(), textLinesPerPage[p]);
        printed << page;
    }
    // The pages joined again must give all the lines in order, none lost or repeated.
    QCOMPARE(printed, lines);
}

void TestEditorPrint::indentFromReferenceFont_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("textCharacters");
    QTest::addColumn<int>("referenceCharacters");
    QTest::addColumn<int>("indent");
    // The indent is margin × text characters ÷ reference characters, cut down to a whole number:
    // 30 × 96 / 80 = 36, and 10 × 60 / 80 = 7.5 gives 7.
    QTest::newRow("4 of 96/80 is 4.8, cut to 4") << 4 << 96 << 80 << 4;
    QTest::newRow("30 of 96/80") << 30 << 96 << 80 << 36;
    QTest::newRow("margin 0") << 0 << 96 << 80 << 0;
    QTest::newRow("smaller text font") << 10 << 60 << 80 << 7;
    QTest::newRow("same font") << 12 << 80 << 80 << 12;
    // A reference font that fits no characters gives indent 0.
    QTest::newRow("reference fits nothing") << 4 << 96 << 0 << 0;
}

void TestEditorPrint::indentFromReferenceFont()
{
    QFETCH(int, margin);
    QFETCH(int, textCharacters);
    QFETCH(int, referenceCharacters);
    QFETCH(int, indent);
    QCOMPARE(indentFor(margin, {60, textCharacters}, {50, referenceCharacters}), indent);

    const QList<QStringList> pages = formFeedPages(editorLayout(
        {u"x"_qs, u"  y"_qs}, kTextFont, margin, {60, textCharacters}, {50, referenceCharacters}));
    QCOMPARE(pages.size(), 1);
    // The same indent goes before every line, and each line's own leading blanks stay after it.
    QCOMPARE(pages[0], QStringList({blanks(indent) + u"x"_qs, blanks(indent) + u"  y"_qs}));
}

void TestEditorPrint::textLinesOfATextArea_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line") << u"abc"_qs << QStringList{u"abc"_qs};
    // A final line end adds no empty line, and a CR before an LF is dropped.
    QTest::newRow("final line end") << u"a\nb\n"_qs << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("empty lines kept")
        << u"a\n\n\nb"_qs << QStringList{u"a"_qs, u""_qs, u""_qs, u"b"_qs};
    QTest::newRow("CR LF") << u"a\r\nb\r\n"_qs << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("only a line end") << u"\n"_qs << QStringList{u""_qs};
}

void TestEditorPrint::textLinesOfATextArea()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(textLines(text), lines);
}

void TestEditorPrint::pdfNamedAfterTheFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("pdf");
    // The directory is dropped, and the name up to its last full stop gets «-TEKST.PDF»; with
    // nothing before the stop, or no name at all, MEMO is used.
    QTest::newRow("MEMO.TXT") << u"MEMO.TXT"_qs << u"MEMO-TEKST.PDF"_qs;
    QTest::newRow("RAPPORT.TXT") << u"RAPPORT.TXT"_qs << u"RAPPORT-TEKST.PDF"_qs;
    QTest::newRow("no full stop") << u"NOTAT"_qs << u"NOTAT-TEKST.PDF"_qs;
    QTest::newRow("last full stop") << u"notat.2023.txt"_qs << u"notat.2023-TEKST.PDF"_qs;
    QTest::newRow("in a directory") << u"sub/NOTAT1.TXT"_qs << u"NOTAT1-TEKST.PDF"_qs;
    QTest::newRow("empty") << QString() << u"MEMO-TEKST.PDF"_qs;
    QTest::newRow("nothing before the stop") << u".txt"_qs << u"MEMO-TEKST.PDF"_qs;
    // Names that would give the report's or the statutes' PDF by another rule.
    QTest::newRow("report without extension") << u"RAPPORT"_qs << u"RAPPORT-TEKST.PDF"_qs;
    QTest::newRow("report as .pdf") << u"rapport.pdf"_qs << u"rapport-TEKST.PDF"_qs;
    QTest::newRow("statutes") << u"Statutter.txt"_qs << u"Statutter-TEKST.PDF"_qs;
}

void TestEditorPrint::pdfNamedAfterTheFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, pdf);
    QCOMPARE(pdfFileName(fileName), pdf);
    // Never the report's or the statutes' PDF, not even in other letters.
    QVERIFY(pdf.compare(u"RAPPORT.PDF", Qt::CaseInsensitive) != 0);
    QVERIFY(pdf.compare(u"STATUTTER.PDF", Qt::CaseInsensitive) != 0);
}

QTEST_GUILESS_MAIN(TestEditorPrint)
#include "test_editorprint.moc"
