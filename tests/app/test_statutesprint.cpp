/*
 * Checks how the statutes text is laid out as print pieces for a page of given lines and
 * characters. The start state takes a line budget and an indentation from those metrics, and body
 * lines are counted against the budget. When the budget runs out, or the competition rules heading
 * comes, a numbered page is started with a form feed, the page number and blank lines. The tests
 * read the pieces back as pages split at form feeds and count the body lines on each.
 */
#include "startup/statutesprint.h"

#include <QTest>

using namespace statutesprint;

namespace {

// A statutes text: line 0 a blank, line 1 the title, then `body` numbered
// body lines, with "  KONKURRANSEREGLER" as body line `konkAt` (1-based; 0:
// none).
QStringList statutes(int body, int konkAt = 0)
{
    QStringList lines{u" "_qs, u"  STATUTTER FOR VETERANSERIENE"_qs};
    for (int i = 1; i <= body; ++i)
        lines << (i == konkAt ? u"  KONKURRANSEREGLER"_qs : u"\tlinje %1"_qs.arg(i));
    return lines;
}

QString blanks(int n)
{
    return QString(n, u' ');
}

// The body lines (without the indentation) on a page that begins with a
// number line, or on the first page.
QStringList bodyOf(const QStringList &page, int indentation)
{
    QStringList body;
    for (const QString &line : page) {
        // The title has no tab after the indentation and the number line has blanks there, so only
        // body lines and the heading are kept.
        if (line.startsWith(blanks(indentation) + u'\t') ||
            line == blanks(indentation) + u"  KONKURRANSEREGLER"_qs)
            body << line.sliced(indentation);
    }
    return body;
}

} // namespace

class TestStatutesPrint : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTitleInItsOwnFont();
    void numberedPageStep();
    void pageNumberIndent_data();
    void pageNumberIndent();
    void budgetFillsPages();
    void konkStartsAPage_data();
    void konkStartsAPage();
    void shortTexts_data();
    void shortTexts();
};

void TestStatutesPrint::opensWithTitleInItsOwnFont()
{
    const PrintPieces pieces = statutesLayout(statutes(1), {60, 96});
    using K = PrintPiece::Kind;
    const PrintPieces expected{
        {K::Font, {}, bodyFont()},
        {K::LineEnd, {}, {}},
        // The indentation is output in the body font before the title's font.
        {K::Text, blanks(8), {}},
        {K::Output, {}, {}},
        {K::Font, {}, titleFont()},
        {K::Text, u"  STATUTTER FOR VETERANSERIENE"_qs, {}},
        {K::LineEnd, {}, {}},
        {K::Font, {}, bodyFont()},
        {K::Text, blanks(8), {}},
        {K::Output, {}, {}},
        {K::Text, u"\tlinje 1"_qs, {}},
        {K::LineEnd, {}, {}},
    };
    QCOMPARE(pieces, expected);
    QCOMPARE(bodyFont(), PrintFont({u"Arial"_qs, 12, false, false}));
    QCOMPARE(titleFont(), PrintFont({u"Arial"_qs, 14, true, false}));
}

void TestStatutesPrint::numberedPageStep()
{
    State state = startState({58, 96});
    // From the metrics {58, 96}: the budget is 58 - 4 = 54 lines, and the indentation is 96 / 12 =
    // 8 blanks.
    QCOMPARE(state.budget, 54);
    QCOMPARE(state.indentation, 8);
    QCOMPARE(state.lineCounter, 2);
    QCOMPARE(state.pageNumber, 1);

    // The counter is set past the budget of 54; the new page's head below takes four lines, so the
    // next body line counts as 5.
    state.lineCounter = 55;
    PrintLayout layout;
    startNumberedPage(state, layout);
    QCOMPARE(state.pageNumber, 2);
    QCOMPARE(state.lineCounter, 5);
    using K = PrintPiece::Kind;
    // After the form feed and output, the page opens with an empty line, then the number indented
    // 64 blanks, then two empty lines.
    const PrintPieces expected{
        {K::FormFeed, {}, {}},     {K::Output, {}, {}},        {K::LineEnd, {}, {}},
        {K::Text, blanks(64), {}}, {K::Text, u"- 2 -"_qs, {}}, {K::LineEnd, {}, {}},
        {K::LineEnd, {}, {}},      {K::LineEnd, {}, {}},
    };
    QCOMPARE(layout.pieces(), expected);
}

void TestStatutesPrint::pageNumberIndent_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("indentation");
    QTest::addColumn<int>("numberIndent");
    // The number indentation is 8 times the text indentation, taken modulo 256: 8 × 8 = 64, 8 × 7
    // = 56, 8 × 33 = 264 gives 8, and 8 × 40 = 320 gives 64. The text indentation is the character
    // count divided by 12, so 95 gives 7.
    QTest::newRow("96 characters") << 96 << 8 << 64;
    QTest::newRow("95 characters") << 95 << 7 << 56;
    QTest::newRow("8 x 33 wraps to 8") << 400 << 33 << 8;
    QTest::newRow("8 x 40 wraps to 64") << 480 << 40 << 64;
}

void TestStatutesPrint::pageNumberIndent()
{
    QFETCH(int, characters);
    QFETCH(int, indentation);
    QFETCH(int, numberIndent);
    // A budget of 2 puts each body line after the first on a page of its own.
    const QList<QStringList> pages = formFeedPages(statutesLayout(statutes(3), {6, characters}));
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages[0],
             QStringList({QString(), blanks(indentation) + u"  STATUTTER FOR VETERANSERIENE"_qs,
                          blanks(indentation) + u"\tlinje 1"_qs}));
    for (int number = 2; number <= 3; ++number) {
        QCOMPARE(pages[number - 1],
                 QStringList({QString(), blanks(numberIndent) + u"- %1 -"_qs.arg(number), QString(),
                              QString(), blanks(indentation) + u"\tlinje %1"_qs.arg(number)}));
    }
}

void TestStatutesPrint::budgetFillsPages()
{
    // Budget 10: the first page takes 9 lines (counter 2..10), every later
    // page 6 (counter 5..10) under its number.
    const QList<QStringList> pages = formFeedPages(statutesLayout(statutes(22), {14, 96}));
    QCOMPARE(pages.size(), 4);
    QCOMPARE(bodyOf(pages[0], 8).size(), 9);
    QCOMPARE(bodyOf(pages[1], 8).size(), 6);
    QCOMPARE(bodyOf(pages[2], 8).size(), 6);
    QCOMPARE(bodyOf(pages[3], 8).size(), 1);
    QCOMPARE(bodyOf(pages[1], 8).front(), u"\tlinje 10"_qs);
    QCOMPARE(pages[3][1], blanks(64) + u"- 4 -"_qs);
    QCOMPARE(bodyOf(pages[3], 8), QStringList({u"\tlinje 22"_qs}));
}

void TestStatutesPrint::konkStartsAPage_data()
{
    QTest::addColumn<int>("konkAt");
    QTest::addColumn<QList<int>>("bodyLinesPerPage");
    // Budget 10 as above: 9 body lines fit on page 1, 6 on later pages.
    QTest::newRow("with room left") << 4 << QList<int>{3, 6, 6, 6, 1};
    QTest::newRow("as the first body line") << 1 << QList<int>{0, 6, 6, 6, 4};
    // At 10 the budget and the heading both call for a new page, yet the counts show one form feed
    // only, so no page is left empty.
    QTest::newRow("where the budget runs out too") << 10 << QList<int>{9, 6, 6, 1};
    QTest::newRow("on the last line of a page") << 9 << QList<int>{8, 6, 6, 2};
}

void TestStatutesPrint::konkStartsAPage()
{
    QFETCH(int, konkAt);
    QFETCH(QList<int>, bodyLinesPerPage);
    const QList<QStringList> pages = formFeedPages(statutesLayout(statutes(22, konkAt), {14, 96}));
    QList<int> counts;
    for (const QStringList &page : pages)
        counts << int(bodyOf(page, 8).size());
    QCOMPARE(counts, bodyLinesPerPage);
    // The heading opens its page, under the page number.
    QCOMPARE(bodyOf(pages[1], 8).front(), u"  KONKURRANSEREGLER"_qs);
    // Numbers run on without a gap.
    for (qsizetype i = 1; i < pages.size(); ++i)
        QCOMPARE(pages[i][1], blanks(64) + u"- %1 -"_qs.arg(i + 1));
}

void TestStatutesPrint::shortTexts_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("printed");
    const QString title = u"  STATUTTER FOR VETERANSERIENE"_qs;
    QTest::newRow("blank and title")
        << QStringList{u" "_qs, title} << QStringList{QString(), blanks(8) + title};
    // Without a title line, the second printed line still holds the 8 blanks of the indentation.
    QTest::newRow("one line") << QStringList{u" "_qs} << QStringList{QString(), blanks(8)};
    QTest::newRow("no lines") << QStringList{} << QStringList{QString(), blanks(8)};
    QTest::newRow("line 0 never printed")
        << QStringList{u"KONK in line 0"_qs, title, u"x"_qs}
        << QStringList{QString(), blanks(8) + title, blanks(8) + u"x"_qs};
}

void TestStatutesPrint::shortTexts()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, printed);
    const QList<QStringList> pages = formFeedPages(statutesLayout(lines, {58, 96}));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0], printed);
}

QTEST_APPLESS_MAIN(TestStatutesPrint)
#include "test_statutesprint.moc"
