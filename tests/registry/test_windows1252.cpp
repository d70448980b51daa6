/*
 * Tests the windows1252 conversion between QString and Windows-1252 bytes. Golden pairs are
 * checked both ways, and every byte value must decode to its own character and encode back.
 * Undefined bytes must keep their value, and characters outside the code page must encode as '?'.
 */
#include "common/windows1252.h"

#include <QTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void encodeGolden_data();
    void encodeGolden();
    void everyByteRoundTrips();
    void undefinedBytesKeepTheirValue();
    void outsideTheCodePage_data();
    void outsideTheCodePage();
};

void TestWindows1252::encodeGolden_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << u"Ola 12.45"_qs << QByteArray("Ola 12.45");
    // The Norwegian letters have the same byte values as their Unicode code points.
    QTest::newRow("norwegian letters") << u"æøåÆØÅ"_qs << QByteArray("\xE6\xF8\xE5\xC6\xD8\xC5");
    QTest::newRow("euro") << u"€ 5"_qs << QByteArray("\x80 5");
    QTest::newRow("curly quotes") << u"“Hei”"_qs << QByteArray("\x93Hei\x94");
    QTest::newRow("single quotes") << u"‘’‚"_qs << QByteArray("\x91\x92\x82");
    QTest::newRow("dashes") << u"1–2—3"_qs
                            << QByteArray("1\x96"
                                          "2\x97"
                                          "3");
    QTest::newRow("ellipsis, trade mark") << u"…™"_qs << QByteArray("\x85\x99");
    QTest::newRow("caron, diaeresis") << u"ŠšŽžŸ"_qs << QByteArray("\x8A\x9A\x8E\x9E\x9F");
    QTest::newRow("latin-1 edges") << u"\u00A0ÿ"_qs << QByteArray("\xA0\xFF");
    // The length 2 is given because a QByteArray built from a char pointer alone stops at the NUL.
    QTest::newRow("nul and control") << QString(QChar(0)) + u"\x01"_qs << QByteArray("\x00\x01", 2);
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestWindows1252::encodeGolden()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(windows1252::encode(text), bytes);
    QCOMPARE(windows1252::decode(bytes), text);
}

void TestWindows1252::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = windows1252::decode(all);
    // Each byte decodes to exactly one UTF-16 unit.
    QCOMPARE(text.size(), 256);
    QCOMPARE(windows1252::encode(text), all);
    // No two bytes share a character, and none decodes to the replacement.
    for (int i = 0; i < 256; ++i) {
        QVERIFY(text[i] != u'\uFFFD');
        // indexOf finding the first occurrence at i shows that no earlier byte decoded to the same
        // character.
        QCOMPARE(text.indexOf(text[i]), i);
    }
}

void TestWindows1252::undefinedBytesKeepTheirValue()
{
    // These five bytes have no character in the code page. Each decodes to the code unit of the
    // same value and encodes back, which keeps everyByteRoundTrips lossless.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        QCOMPARE(windows1252::decodeByte(b), char16_t(b));
        QCOMPARE(static_cast<unsigned char>(windows1252::encodeChar(b)), b);
    }
}

void TestWindows1252::outsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("latin extended") << u"Ā"_qs << QByteArray("?");
    QTest::newRow("cjk") << u"x中y"_qs << QByteArray("x?y");
    // U+0080 and U+0096 do not encode to bytes 0x80 and 0x96, because those bytes belong to the
    // euro sign and the en dash. Both become '?'.
    QTest::newRow("c1 with a defined byte") << u"\u0080\u0096"_qs << QByteArray("??");
    QTest::newRow("replacement char") << u"\uFFFD"_qs << QByteArray("?");
    // One byte per UTF-16 unit keeps lengths equal in memory and on disk.
    QTest::newRow("outside the BMP") << u"a😀b"_qs << QByteArray("a??b");
}

void TestWindows1252::outsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(windows1252::encode(text), bytes);
}

QTEST_APPLESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"
