#include "scoring/textutil.h"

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
    if (result.size() < width)
        result.append(QString(width - result.size(), kBlank));
    return result;
}

QString padLeft(QStringView text, std::uint8_t width)
{
    if (text.size() >= width)
        return text.toString();
    QString result(width - text.size(), kBlank);
    return result.append(text);
}

QString normaliseDecimal(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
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
    if (t.size() >= 2 && t[t.size() - 2] == kPoint)
        t.append(u'0');

    qsizetype points[3];
    qsizetype from = 0;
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

    const std::int64_t whole = hours * 3600 + minutes * 60 + seconds;
    return static_cast<double>(static_cast<long double>(whole) +
                               static_cast<long double>(hundredths) / 100.0L);
}

} // namespace textutil
