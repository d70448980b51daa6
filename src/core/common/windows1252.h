#pragma once

// The code page of every file the program reads or writes: one byte a
// character, Windows-1252. The table is our own, so the bytes are the same on
// every platform, with or without ICU.
//
// Bytes 0x00-0x7F and 0xA0-0xFF are Latin-1; 0x80-0x9F hold the 27 typographic
// characters of the code page (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ).
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// decode to the control character of the same value, U+0081 and so on, and
// encode back to their byte. That is what Windows itself does, so such a byte
// in a file written elsewhere survives a read and a rewrite unchanged.
//
// Encoding is one byte per UTF-16 code unit, so the byte count always equals
// the length of the text in memory: a character outside the code page becomes
// "?", and a character outside the BMP (two code units) becomes "??".
//
//     encode(u"Ærlig €5")  == "\xC6rlig \x80" "5"
//     decode("\x93Hei\x94") == u"“Hei”"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace windows1252 {

// The character a byte stands for.
char16_t decodeByte(unsigned char byte);

// The byte for one UTF-16 code unit, '?' when the code page has none.
char encodeChar(char16_t c);

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

} // namespace windows1252
