/*
 * Checks the print layout's page arithmetic and how it records print pieces. A data table feeds
 * pageMetrics page and text sizes in device units and compares the lines per page and characters
 * per line it returns. Another case checks the probe string used for measuring. The last records a
 * series of PrintLayout calls and reads them back as pieces, as plain text and as pages split at
 * form feeds.
 */
#include "common/printlayout.h"

#include <QTest>

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void pageMetricsArithmetic_data();
    void pageMetricsArithmetic();
    void probeHoldsTheCodePage();
    void piecesAsText();
};

void TestPrintLayout::pageMetricsArithmetic_data()
{
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("averageCharWidth");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("characters");

    // The remainder is that of the text height, not of the line step h + 2.
    QTest::newRow("6000/100: no remainder") << 6000 << 4800 << 100 << 50 << 58 << 96;
    // The expected lines are pageHeight / (textHeight + 2), less one when textHeight does not
    // divide pageHeight: 6000 / 101 gives 59, and 6000 % 99 = 60 takes that to 58.
    QTest::newRow("6000/99: remainder, less one") << 6000 << 4800 << 99 << 50 << 58 << 96;
    QTest::newRow("step divides, height does not") << 6120 << 4800 << 100 << 50 << 59 << 96;
    QTest::newRow("height divides, step does not") << 6100 << 4800 << 100 << 50 << 59 << 96;
    QTest::newRow("width cut to whole characters") << 6000 << 4849 << 100 << 50 << 58 << 96;
    // 50 / 102 is 0 whole steps, and the remainder 50 takes one more away, so the count goes below
    // zero instead of stopping there.
    QTest::newRow("page lower than a line") << 50 << 4800 << 100 << 50 << -1 << 96;
    QTest::newRow("no text height") << 6000 << 4800 << 0 << 50 << 0 << 96;
    QTest::newRow("no character width") << 6000 << 4800 << 100 << 0 << 58 << 0;
    QTest::newRow("empty page") << 0 << 0 << 100 << 50 << 0 << 0;
    QTest::newRow("huge text height") << 6000 << 4800 << 2147483647 << 50 << -1 << 96;
}

void TestPrintLayout::pageMetricsArithmetic()
{
    QFETCH(int, pageHeight);
    QFETCH(int, pageWidth);
    QFETCH(int, textHeight);
    QFETCH(int, averageCharWidth);
    QFETCH(int, lines);
    QFETCH(int, characters);
    const PageMetrics metrics = pageMetrics(pageHeight, pageWidth, textHeight, averageCharWidth);
    QCOMPARE(metrics.linesPerPage, lines);
    QCOMPARE(metrics.charactersPerLine, characters);
}

void TestPrintLayout::probeHoldsTheCodePage()
{
    const QString probe = pageMetricsProbe();
    // The probe holds one character for each code from 32 to 255, which is 224 of them, and the
    // character with code c sits at index c - 32.
    QCOMPARE(probe.size(), 224);
    QCOMPARE(probe.front(), u' ');
    QCOMPARE(probe[u'A' - 32], u'A');
    QCOMPARE(probe[0x80 - 32], u'€');
    QCOMPARE(probe[0xC6 - 32], u'Æ');
    QCOMPARE(probe.back(), u'ÿ');
}

void TestPrintLayout::piecesAsText()
{
    PrintLayout layout;
    layout.setFont({u"Arial"_qs, 12, false, false});
    layout.endLine();
    layout.write(u"    "_qs);
    layout.output();
    layout.setFont({u"Courier New"_qs, 10, true, true});
    layout.write(u""_qs); // writes nothing
    layout.writeLine(u"Linje 1"_qs);
    layout.formFeed();
    layout.output();
    layout.endLine();
    layout.write(u"Siste"_qs);

    // Eleven pieces: the empty write adds none, and writeLine adds both a text and a line end.
    QCOMPARE(layout.pieces().size(), 11);
    QCOMPARE(plainText(layout.pieces()), u"\n    Linje 1\n\f\nSiste"_qs);
    const QList<QStringList> pages = formFeedPages(layout.pieces());
    QCOMPARE(pages.size(), 2);
    // Each page is split at its newlines, so the leading line end gives an empty first line and a
    // trailing one adds no empty last line.
    QCOMPARE(pages[0], QStringList({QString(), u"    Linje 1"_qs}));
    QCOMPARE(pages[1], QStringList({QString(), u"Siste"_qs}));
}

QTEST_APPLESS_MAIN(TestPrintLayout)
#include "test_printlayout.moc"
