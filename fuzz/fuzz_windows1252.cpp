// The code page of every file: any bytes decode to one character each and
// encode back to the same bytes; any text encodes to one byte per code unit,
// and what the code page holds decodes back unchanged.

#include "fuzzcheck.h"

#include "common/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzzBytes(data, size);

    const QString decoded = windows1252::decode(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(decoded[i].unicode() ==
                   windows1252::decodeByte(static_cast<unsigned char>(bytes[i])));
    FUZZ_CHECK(windows1252::encode(decoded) == bytes);

    // The same bytes read as UTF-16 text, as a caller might hand it over.
    const QString text = utf16Text(bytes);
    const QByteArray encoded = windows1252::encode(text);
    FUZZ_CHECK(encoded.size() == text.size());
    const QString back = windows1252::decode(encoded);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        FUZZ_CHECK(encoded[i] == windows1252::encodeChar(c));
        // A character outside the code page becomes '?'; any other comes back.
        FUZZ_CHECK(back[i].unicode() == c || encoded[i] == '?');
    }
    return 0;
}
