#pragma once

// Small text helpers used all over the program: trimming, padding for
// fixed-width output, the decimal separator, clock times and the one rule for
// reading a text as a whole number.
//
// A blank is U+0020 only; tabs and other white space are ordinary characters.
// Widths and counts are unsigned 8-bit, as the report layouts use them.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace textutil {

// The text without leading and trailing blanks.
QString trimSpaces(QStringView text);

// The text followed by n - 1 blanks; n = 0 counts as 256 (255 blanks).
// Callers pass " ", so the result is a run of n blanks.
QString appendSpaces(QStringView text, std::uint8_t n);

// Blanks after (padRight) or before (padLeft) the text up to `width`;
// a longer text is returned unchanged.
QString padRight(QStringView text, std::uint8_t width);
QString padLeft(QStringView text, std::uint8_t width);

// The text fit for one line and one field of a listing or a file: every
// control character (a line end, a tab, anything below U+0020, and U+007F)
// becomes a blank. Nothing is trimmed.
QString oneLine(QStringView text);

// Every "," and ":" becomes "."; a text then without "." gets one in front of
// its last two characters: «1234» -> «12.34», «52» -> «.52», «5» -> «.5», «» -> «.».
QString normaliseDecimal(QStringView text);

// «h.mm.ss.hh» -> seconds. A single digit after the last point means tenths.
// Missing points count as standing at the end of the text, so their parts
// read as 0; this keeps every text of nine or more characters defined.
double clockTimeToSeconds(QStringView text);

// Reading a text as a whole number: leading blanks skipped, then the decimal
// digits up to the first other character; a text without such digits reads
// as 0. A sign is such an other character, so «-1950» and «+3» read as 0.
// Numbers too large for 32 bits saturate at INT32_MAX, so a wild text never
// wraps into a small or negative value.
std::int32_t readWholeNumber(QStringView text);

// A field's text after an insertion, held to the field's typing limit.
struct LimitedInsertion
{
    QString text;
    qsizetype cursor = 0;
    bool operator==(const LimitedInsertion &) const = default;
};

// Text put into a limited field in one piece (pasted, dropped, composed) is
// held to the limit that typing it character by character would meet: of the
// inserted characters only as many are kept as fit beside the rest of the
// text, none once the rest alone holds `limit` characters. A rest longer than
// the limit (a stored text shown whole) is never cut.
//
// `before` is the field's text before the change, `after` the text with the
// insertion, and `cursor` the place just after the inserted characters.
// Example, limit 4: before «19», after «19abcd» with cursor 6 -> «19ab», 4.
// A change that does not fit that shape gives `before` back unchanged.
LimitedInsertion limitInsertion(QStringView before, QStringView after, qsizetype cursor,
                                qsizetype limit);

} // namespace textutil
