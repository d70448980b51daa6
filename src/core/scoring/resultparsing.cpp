/*
 * Turns typed result text into numbers. cleanNumberText tidies a raw field, parseResult reads the
 * tidied text as seconds or metres, and the private readDecimal does the digit scanning.
 * manualAllowance gives the seconds added to a hand time; nothing is shared between calls.
 */
#include "scoring/resultparsing.h"

#include "common/textutil.h"
#include "scoring/eventcatalogue.h"

#include <charconv>

namespace {

constexpr QChar kPoint = u'.';

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number at the start of the text: digits, optionally a point and
// more digits («.52» is 0.52). Whatever follows is ignored; no digits read 0.
// At most eight characters reach this (longer texts are clock times), so the
// value is always small and finite.
double readDecimal(QStringView text)
{
    char buffer[32];
    int length = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (QChar c : text) {
        if (length == int(sizeof buffer) - 1)
            break;
        if (isDigit(c)) {
            seenDigit = true;
        } else if (c == kPoint && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        buffer[length++] = char(c.unicode());
    }
    // A text with no digit at all (empty, «.», «abc») returns 0 without calling from_chars.
    if (!seenDigit)
        return 0.0;
    double value = 0.0;
    // If from_chars rejects the characters, value keeps its 0.0.
    std::from_chars(buffer, buffer + length, value, std::chars_format::fixed);
    return value;
}

} // namespace

QString cleanNumberText(QStringView text)
{
    if (text.isEmpty())
        return {};
    const QString trimmed = textutil::trimSpaces(text);
    if (trimmed.isEmpty())
        return trimmed;
    return textutil::normaliseDecimal(trimmed);
}

double parseResult(QStringView resultText, int event)
{
    QString t = resultText.toString();
    // A trailing point gets a zero, so «12.» is read as «12.0».
    if (t.endsWith(kPoint))
        t.append(u'0');
    if (t.size() >= 9)
        return textutil::clockTimeToSeconds(t);

    // Only the decimals after the last point are cut: «12.345» becomes «12.34», and «1.02.345»
    // becomes «1.02.34».
    const qsizetype last = t.lastIndexOf(kPoint);
    if (last >= 0 && t.size() - last - 1 > 2)
        t.truncate(last + 3);

    const qsizetype points = t.count(kPoint);
    const qsizetype first = t.indexOf(kPoint);
    const QStringView view(t);
    double seconds = 0.0;
    double minutes = 0.0;
    // With two points the part before the first is minutes: «2.05.34» gives minutes 2 and seconds
    // 5.34, so a time event yields 125.34.
    if (points == 2) {
        seconds = readDecimal(view.sliced(first + 1));
        minutes = readDecimal(view.first(first));
    } else {
        seconds = readDecimal(view);
    }

    // The product and sum are computed in long double and rounded to double once.
    if (isTimeEvent(event))
        return static_cast<double>(static_cast<long double>(minutes) * 60 + seconds);
    // A jump or throw without a point is in centimetres: «523» gives 5.23 metres.
    if (points == 0)
        return static_cast<double>(static_cast<long double>(seconds) / 100);
    return seconds;
}

double manualAllowance(int event)
{
    switch (event) {
    case 1:
    case 5:
    case 6:
    case 10:
        return 0.20;
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
        return 0.24;
    case 4:
    case 11:
        return 0.14;
    default:
        return 0.0;
    }
}
