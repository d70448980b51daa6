/*
 * Text helpers for fixed-width fields and numbers typed with points. They trim and pad with
 * blanks, blank out control characters, normalise a decimal separator, read whole numbers and
 * clock times, and hold an edit to a length limit. Each takes a view and returns a new string or
 * value, with no state kept between calls.
 */
#include "common/textutil.h"

#include <algorithm>
#include <limits>

namespace textutil {

namespace {

constexpr QChar kBlank = u' ';
constexpr QChar kPoint = u'.';

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString trimSpaces(QStringView text)
{
    // Only U+0020 counts as blank; tabs and other spaces stay, so "  ab " gives "ab" but "\tab" is
    // unchanged.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == kBlank)
        ++begin;
    while (end > begin && text[end - 1] == kBlank)
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString appendSpaces(QStringView text, std::uint8_t n)
{
    // n is the blank count plus one, with 0 standing for 256: n = 1 adds none, n = 4 adds three
    // and n = 0 adds 255.
    const int blanks = (n == 0 ? 256 : n) - 1;
    QString result;
    result.reserve(text.size() + blanks);
    result.append(text);
    result.append(QString(blanks, kBlank));
    return result;
}

QString padRight(QStringView text, std::uint8_t width)
{
    QString result = text.toString();
    // Longer text is never cut, here or in padLeft.
    if (result.size() < width)
        result.append(QString(width - result.size(), kBlank));
    return result;
}

QString padLeft(QStringView text, std::uint8_t width)
{
    if (text.size() >= width)
        return text.toString();
    // Blanks go in front: "42" to width 5 gives "   42".
    QString result(width - text.size(), kBlank);
    return result.append(text);
}

QString oneLine(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
        // Each control character below space, and DEL, becomes one blank, so length and positions
        // stay the same.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = kBlank;
    }
    return result;
}

QString normaliseDecimal(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
        // Commas and colons become points. When no point is left, one goes before the last two
        // characters, with the position clamped at 0: "1234" gives "12.34", "5" gives ".5" and ""
        // gives ".".
        if (c == u',' || c == u':')
            c = kPoint;
    }
    if (!result.contains(kPoint))
        result.insert(qMax<qsizetype>(0, result.size() - 2), kPoint);
    return result;
}

std::int32_t readWholeNumber(QStringView text)
{
    qsizetype i = 0;
    // Leading blanks are skipped and digits read up to the first other character. No sign is read,
    // so "-5" gives 0 and "  42x" gives 42. The 64-bit value is capped at INT32_MAX after each
    // digit, so it cannot overflow.
    while (i < text.size() && text[i] == kBlank)
        ++i;
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > kMax)
            value = kMax;
    }
    return static_cast<std::int32_t>(value);
}

double clockTimeToSeconds(QStringView text)
{
    QString t = text.toString();
    // A single digit after a point gets a zero: "12.5" becomes "12.50", which reads as 12 hours
    // and 50 minutes.
    if (t.size() >= 2 && t[t.size() - 2] == kPoint)
        t.append(u'0');

    qsizetype points[3];
    qsizetype from = 0;
    // Finds up to three points in order. Each one missing is placed at the end, and once from is
    // past the end, so are the rest.
    for (qsizetype &p : points) {
        const qsizetype found = from <= t.size() ? t.indexOf(kPoint, from) : -1;
        p = found < 0 ? t.size() : found;
        from = p + 1;
    }
    const QStringView view(t);
    const auto part = [&view](qsizetype start, qsizetype length) {
        return start >= view.size() ? QStringView() : view.mid(start, length);
    };
    const std::int64_t hours = readWholeNumber(view.first(points[0]));
    const std::int64_t minutes = readWholeNumber(part(points[0] + 1, 2));
    const std::int64_t seconds = readWholeNumber(part(points[1] + 1, 2));
    const std::int64_t hundredths = readWholeNumber(part(points[2] + 1, 2));

    // In 64 bits, INT32_MAX hours times 3600 still fits.
    const std::int64_t whole = hours * 3600 + minutes * 60 + seconds;
    return static_cast<double>(static_cast<long double>(whole) +
                               static_cast<long double>(hundredths) / 100.0L);
}

LimitedInsertion limitInsertion(QStringView before, QStringView after, qsizetype cursor,
                                qsizetype limit)
{
    // Text within the limit is taken as it is, cursor unchanged.
    if (after.size() <= limit)
        return {after.toString(), cursor};
    // tail is the text after the cursor, which must be the old text's unchanged end. A negative
    // cursor, a cursor past the end or a differing tail gives back the old text with the cursor
    // clamped.
    const qsizetype tail = after.size() - cursor;
    if (cursor < 0 || tail < 0 || tail > before.size() || after.last(tail) != before.last(tail))
        return {before.toString(), std::min(cursor, before.size())};

    // The insertion replaced before[start, before.size() - tail); taking the
    // longest common beginning as kept text counts the fewest characters as
    // inserted, which gives the same result text whichever way a repeated
    // character is attributed.
    const qsizetype most = std::min(before.size() - tail, cursor);
    qsizetype start = 0;
    while (start < most && before[start] == after[start])
        ++start;

    // Nothing was inserted, so the shorter text is taken even if it is still over the limit.
    if (start == cursor)
        return {after.toString(), cursor}; // only deleted
    const qsizetype kept = start + tail;
    // Only as many inserted characters as the limit leaves room for are kept. Before "abcd", limit
    // 5, after "abXYZcd", cursor 5: tail 2, start 2, kept 4, fits 1, giving "abXcd" with the
    // cursor at 3.
    qsizetype fits = std::clamp(limit - kept, qsizetype(0), cursor - start);
    // Never keep half of a surrogate pair.
    if (fits > 0 && after[start + fits - 1].isHighSurrogate())
        --fits;
    // When nothing fits the change is refused whole, as a typed character is:
    // a selection it would have replaced stays.
    if (fits == 0)
        return {before.toString(), before.size() - tail};
    QString text = after.first(start).toString();
    text += after.sliced(start, fits);
    text += after.last(tail);
    return {text, start + fits};
}

} // namespace textutil
