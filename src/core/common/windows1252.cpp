/*
 * Converts between Windows-1252 bytes and UTF-16 text, one code unit per byte in both directions.
 * Only bytes 0x80-0x9F go through the table; every other byte is its own code point. Encoding
 * searches the table only for code units outside the two Latin-1 ranges.
 */
#include "common/windows1252.h"

#include <array>

namespace windows1252 {

namespace {

// 0x80-0x9F; the undefined bytes map to the control character of their value.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};
static_assert(kHighControls.size() == 0xA0 - 0x80);

constexpr char kReplacement = '?';

} // namespace

char16_t decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // A linear search over the 32 entries. An undefined byte's entry holds its own value, so
    // U+0081 is found at index 1 and goes back to 0x81.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return kReplacement;
}

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray encode(QStringView text)
{
    // Sized to the code-unit count, so each half of a surrogate pair misses the table and becomes
    // its own '?'.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = encodeChar(text[i].unicode());
    return bytes;
}

} // namespace windows1252
