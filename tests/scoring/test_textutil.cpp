/*
 * Checks the textutil helpers and the scoring result parsing through Qt Test, mostly as data rows
 * of input and expected output. The rows pin down behaviour that is easy to change by accident.
 * They fix which characters count as blanks, how whole numbers saturate, how digit strings gain a
 * decimal point, and how a result's shape picks seconds, minutes or hours. They also fix how
 * limitInsertion trims a typed insertion to a field's limit.
 */
#include "common/textutil.h"
#include "scoring/resultparsing.h"

#include <QTest>

using namespace textutil;

class TestTextutil : public QObject
{
    Q_OBJECT

private slots:
    void trimAndPad();
    void appendSpacesCounts();
    void oneLineBlanksControls_data();
    void oneLineBlanksControls();
    void readWholeNumber_data();
    void readWholeNumber();
    void cleanNumberText_data();
    void cleanNumberText();
    void parseResult_data();
    void parseResult();
    void manualAllowance();
    void limitInsertion_data();
    void limitInsertion();
};

void TestTextutil::trimAndPad()
{
    QCOMPARE(trimSpaces(u"  Ola Nordmann  "), u"Ola Nordmann"_qs);
    QCOMPARE(trimSpaces(u"   "), QString());
    QCOMPARE(trimSpaces(u""), QString());
    QCOMPARE(trimSpaces(u"\tx "), u"\tx"_qs); // only U+0020 is a blank
    QCOMPARE(padRight(u"SUM", 6), u"SUM   "_qs);
    QCOMPARE(padLeft(u"123", 6), u"   123"_qs);
    // Padding never shortens a text already longer than the width.
    QCOMPARE(padRight(u"TOTALSUM", 5), u"TOTALSUM"_qs);
    QCOMPARE(padLeft(u"TOTALSUM", 5), u"TOTALSUM"_qs);
    QCOMPARE(padRight(u"", 0), QString());
}

void TestTextutil::oneLineBlanksControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << u"Ørsta IL"_qs << u"Ørsta IL"_qs;
    // CR and LF each become one space, so a line break yields two; nothing is trimmed.
    QTest::newRow("CR LF") << u"Lag\r\nB"_qs << u"Lag  B"_qs;
    QTest::newRow("tab") << u"a\tb"_qs << u"a b"_qs;
    // The _qs literal keeps the embedded NUL, so the input has four characters and each control
    // becomes one space.
    QTest::newRow("NUL and unit separator") << QString(u"a\0b\x1f"_qs) << u"a b "_qs;
    QTest::newRow("DEL") << u"a\x7f"_qs << u"a "_qs;
    QTest::newRow("blanks around kept") << u"  a\n "_qs << u"  a  "_qs;
    QTest::newRow("non-breaking space and accents kept") << u"Å\u00a0é"_qs << u"Å\u00a0é"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void TestTextutil::oneLineBlanksControls()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(oneLine(text), line);
}

void TestTextutil::appendSpacesCounts()
{
    QCOMPARE(appendSpaces(u" ", 1), u" "_qs);
    QCOMPARE(appendSpaces(u" ", 8), QString(8, u' '));
    QCOMPARE(appendSpaces(u" ", 255), QString(255, u' '));
    // A count of 0 yields 256 spaces, while 1 to 255 yield exactly that many.
    QCOMPARE(appendSpaces(u" ", 0), QString(256, u' '));
}

// Only spaces are skipped before the digits. Reading stops at the first non-digit and accepts no
// sign, and a value past int's maximum saturates instead of wrapping.
void TestTextutil::readWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "1971" << 1971;
    QTest::newRow("leading blanks") << "   03" << 3;
    QTest::newRow("stops at other") << "19x71" << 19;
    QTest::newRow("no digits") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("minus is not a digit") << "-1950" << 0;
    QTest::newRow("plus is not a digit") << "+3" << 0;
    QTest::newRow("tab is not a blank") << "\t12" << 0;
    QTest::newRow("saturates") << "99999999999999999999" << std::numeric_limits<int>::max();
    QTest::newRow("largest") << "2147483647" << 2147483647;
}

void TestTextutil::readWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(textutil::readWholeNumber(text), value);
}

// Commas and colons become points and surrounding blanks go. A four-digit number gets a point
// before its last two digits (1234 to 12.34), one or two characters get a leading point, and blank
// text stays empty.
void TestTextutil::cleanNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("comma, blanks") << " 12,34 "
                                   << "12.34";
    QTest::newRow("implied decimals") << "1234"
                                      << "12.34";
    QTest::newRow("colons") << "1:05:3"
                            << "1.05.3";
    QTest::newRow("two digits") << "52"
                                << ".52";
    QTest::newRow("one digit") << "5"
                               << ".5";
    QTest::newRow("trailing point kept") << "12."
                                         << "12.";
    QTest::newRow("date") << "0806"
                          << "08.06";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letters") << "ab"
                             << ".ab";
}

void TestTextutil::cleanNumberText()
{
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QCOMPARE(::cleanNumberText(text), cleaned);
    // Unlike cleanNumberText, which leaves empty text empty, normaliseDecimal gives a lone point
    // for it.
    QCOMPARE(normaliseDecimal(u""), u"."_qs);
}

void TestTextutil::parseResult_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("event");
    QTest::addColumn<double>("value");
    QTest::newRow("seconds") << "12.34" << 2 << 12.34;
    QTest::newRow("thousandths dropped, not rounded") << "12.345" << 2 << 12.34;
    QTest::newRow("minutes") << "1.23.45" << 4 << 83.45;
    QTest::newRow("minutes, thousandths") << "1.23.456" << 12 << 83.45;
    QTest::newRow("minutes, tenths") << "4.05.3" << 12 << 245.3;
    QTest::newRow("trailing point") << "12." << 2 << 12.0;
    QTest::newRow("clock, tenths") << "1.02.03.4" << 22 << 3723.4;
    QTest::newRow("clock") << "2.05.30.12" << 22 << 7530.12;
    QTest::newRow("seven characters are minutes") << "2.05.30" << 22 << 125.3;
    QTest::newRow("jump metres") << "5.23" << 26 << 5.23;
    QTest::newRow("throw metres") << "15.6" << 30 << 15.6;
    QTest::newRow("table test, field") << "1" << 26 << 0.01;
    QTest::newRow("table test, time") << "1" << 2 << 1.0;
    QTest::newRow("leading point") << ".52" << 2 << 0.52;
    QTest::newRow("letters stop the number") << "12a.34" << 2 << 12.0;
    QTest::newRow("three points, short") << "1.2.3.4" << 2 << 1.2;
    // Read as a clock here: 10 h, 23 min and 45 s with the trailing 6 dropped, 37425 s.
    QTest::newRow("long field text as clock") << "10.23.456" << 30 << 36000.0 + 23 * 60 + 45;
    // Digits with no point are taken as whole hours for this event.
    QTest::newRow("clock without points") << "123456789" << 22 << 123456789.0 * 3600;
    QTest::newRow("only points") << "........." << 2 << 0.0;
}

void TestTextutil::parseResult()
{
    QFETCH(QString, text);
    QFETCH(int, event);
    QFETCH(double, value);
    QCOMPARE(::parseResult(text, event), value);
}

// The allowance per event number is 0.20, 0.24 or 0.14 for the listed timed events. It is 0 for
// the other listed events and for 0 and 35.
void TestTextutil::manualAllowance()
{
    const struct
    {
        int event;
        double allowance;
    } table[] = {{1, 0.20}, {5, 0.20}, {6, 0.20}, {10, 0.20}, {2, 0.24},  {3, 0.24},
                 {7, 0.24}, {8, 0.24}, {9, 0.24}, {4, 0.14},  {11, 0.14}, {12, 0.0},
                 {22, 0.0}, {23, 0.0}, {34, 0.0}, {0, 0.0},   {35, 0.0}};
    for (const auto &row : table)
        QCOMPARE(::manualAllowance(row.event), row.allowance);
}

// Each row gives the text before and after an edit, the cursor after it, and the limit. What lies
// between the shared head and a tail taken from before's end counts as inserted, and only what
// fits is kept. For "over a selection": head a, tail d, inserted XYZ, room 4 - 2 = 2, giving aXYd
// with cursor 3.
void TestTextutil::limitInsertion_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("newCursor");

    const QString stored = u"Sportsplassen i Bygdebyen"_qs; // 25, the place field takes 20 typed
    QTest::newRow("fits whole") << u"19"_qs << u"1988"_qs << 4 << 4 << u"1988"_qs << 4;
    QTest::newRow("at the end") << u"19"_qs << u"19abcd"_qs << 6 << 4 << u"19ab"_qs << 4;
    QTest::newRow("at the start") << u"ab"_qs << u"xyzab"_qs << 3 << 4 << u"xyab"_qs << 2;
    QTest::newRow("in the middle") << u"ad"_qs << u"aXYZd"_qs << 4 << 4 << u"aXYd"_qs << 3;
    QTest::newRow("over a selection") << u"abcd"_qs << u"aXYZd"_qs << 4 << 4 << u"aXYd"_qs << 3;
    // The tail ab matches before's end and leaves no head, so ab is the insertion; room 1 keeps a,
    // giving aab with cursor 1.
    QTest::newRow("repeated characters") << u"ab"_qs << u"abab"_qs << 2 << 3 << u"aab"_qs << 1;
    QTest::newRow("empty field") << QString() << u"Ola Nordmann"_qs << 12 << 3 << u"Ola"_qs << 3;
    // With no room left the edit is undone and before comes back.
    QTest::newRow("full field refuses") << u"abcd"_qs << u"abcdXY"_qs << 6 << 4 << u"abcd"_qs << 4;
    QTest::newRow("refused keeps the selection")
        << u"abcdef"_qs << u"abXYef"_qs << 4 << 4 << u"abcdef"_qs << 4;
    // A stored text already over the limit is not cut, and deleting from it is accepted even
    // though it stays over 20.
    QTest::newRow("stored longer text stays whole")
        << stored << stored + u'X' << 26 << 20 << stored << 25;
    QTest::newRow("deleting from a longer text")
        << stored << stored.first(24) << 24 << 20 << stored.first(24) << 24;
    // The limit counts UTF-16 units: a plus one emoji is 3. With a limit of 2 the pair is dropped
    // whole rather than split.
    QTest::newRow("surrogate pair fits")
        << u"a"_qs << u"a\U0001F600\U0001F600"_qs << 5 << 3 << u"a\U0001F600"_qs << 3;
    QTest::newRow("surrogate pair not halved")
        << u"a"_qs << u"a\U0001F600\U0001F600"_qs << 5 << 2 << u"a"_qs << 1;
    // A cursor beyond the text, or a tail that is not before's end, cannot be split into head,
    // insertion and tail, so before comes back unchanged.
    QTest::newRow("cursor past the text") << u"ab"_qs << u"abcdef"_qs << 9 << 4 << u"ab"_qs << 2;
    QTest::newRow("tail not from before") << u"ab"_qs << u"xyzw"_qs << 2 << 3 << u"ab"_qs << 2;
}

void TestTextutil::limitInsertion()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(int, newCursor);
    const LimitedInsertion limited = textutil::limitInsertion(before, after, cursor, limit);
    QCOMPARE(limited.text, text);
    QCOMPARE(limited.cursor, newCursor);
}

QTEST_GUILESS_MAIN(TestTextutil)
#include "test_textutil.moc"
