// The one whole-number rule: leading blanks, then decimal digits up to the
// first other character, saturating at INT32_MAX. Checked against a plain
// digit-string reading of the same text.

#include "fuzzcheck.h"

#include "common/textutil.h"
#include "editing/editorfiles.h"

#include <limits>

namespace {

std::int32_t expectedNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    QString digits;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (digits.isEmpty() && text[i] == u'0')
            continue; // leading zeros say nothing
        digits.append(text[i]);
    }
    if (digits.isEmpty())
        return 0;
    const QString max = QString::number(std::numeric_limits<std::int32_t>::max());
    if (digits.size() > max.size() || (digits.size() == max.size() && digits > max))
        return std::numeric_limits<std::int32_t>::max();
    return digits.toInt();
}

void checkText(QStringView text)
{
    const std::int32_t number = textutil::readWholeNumber(text);
    FUZZ_CHECK(number >= 0);
    FUZZ_CHECK(number == expectedNumber(text));

    // Settings boxes read with the same rule and hold the value to its range.
    const int fontSize = editorFontSize(text);
    FUZZ_CHECK(fontSize >= 6 && fontSize <= 20);
    const int margin = editorMargin(text);
    FUZZ_CHECK(margin >= 0 && margin <= 30);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzzBytes(data, size);
    // As typed into a field (UTF-8), as stored in a file (Latin-1 bytes) and
    // as any UTF-16 text.
    checkText(QString::fromUtf8(bytes));
    checkText(QString::fromLatin1(bytes));
    checkText(utf16Text(bytes));
    return 0;
}
