/*
 * Scores a stream of tab-separated result lines. runBatch reads the input in blocks into one
 * buffer, cuts it at each LF and hands each complete line to a single BatchScorer. scoreLine
 * splits the line into five fields, checks gender and report year, decodes the other fields into
 * reused strings and appends one output line to the output array that runBatch shares. runBatch
 * counts malformed lines and reports each on the error device with its line number. Output is
 * written once a block's worth has gathered, and once more at the end. A line cut by a block
 * boundary is moved to the buffer's front so the next read continues it, and lines longer than
 * kMaxLineBytes are skipped rather than held.
 */
#include "cli/pointscalculator.h"

#include "scoring/points.h"
#include "scoring/resultparsing.h"

#include <QIODevice>

#include <charconv>
#include <cstring>
#include <limits>

// The batch form: many results, one per line, read and written in large
// blocks.

namespace pointscalculator {

namespace {

// Size of each read, and also the point at which gathered output is written. Together with
// kMaxLineBytes it sizes runBatch's buffer.
constexpr qsizetype kBlockBytes = 1 << 20;

// Reasons that scoreLine returns. Each is written both after «error<TAB>» in the output line and
// into the line-numbered message on the error device.
constexpr char kTooFewFields[] = "for få felt";
constexpr char kTooManyFields[] = "for mange felt";
constexpr char kBadGender[] = "ugyldig kjønn";
constexpr char kBadReportYear[] = "ugyldig rapportår";
constexpr char kLineTooLong[] = "for lang linje";

// Shared by both readYear overloads for 8-bit and UTF-16 text. An empty text or a lone '-' fails
// at the size check, and a '+' or a blank anywhere fails the digit test. Example: for
// «-2147483648» the limit is 2147483648 and the value just fits, while «2147483648» passes
// 2147483647 and fails.
template <typename Char> bool readYearChars(const Char *text, qsizetype size, std::int32_t &year)
{
    qsizetype i = 0;
    const bool negative = size > 0 && text[0] == Char('-');
    if (negative)
        ++i;
    if (i == size)
        return false;
    std::int64_t value = 0;
    // One more than INT32_MAX is allowed only for the negative limit.
    const std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + negative;
    for (; i < size; ++i) {
        if (text[i] < Char('0') || text[i] > Char('9'))
            return false;
        // value is at most the limit before this step, so value * 10 + 9 stays far inside 64 bits
        // and the check below catches overflow of 32 bits at the first excess digit.
        value = value * 10 + (text[i] - Char('0'));
        if (value > limit)
            return false;
    }
    // Negating in 64 bits first keeps -2147483648 representable before the narrowing cast.
    year = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

// std::to_chars writes at most eleven characters for any int32 (a sign and ten digits), so the
// 16-byte buffer cannot fill. No terminator is written or needed.
void appendNumber(QByteArray &out, std::int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// Appends text as UTF-8 with an ASCII fast path. It grows out by one byte per UTF-16 unit and
// copies units below 0x80 directly. At the first other unit it regrows for the rest, lets the
// stateless encoder write it, then shrinks out to the bytes produced. Example: «12.34» returns
// from the loop with five bytes. For «1é» it copies '1', reserves three bytes for 'é', the encoder
// writes two, and out ends three bytes longer.
void appendUtf8(QByteArray &out, QStringView text, QStringEncoder &encoder)
{
    const qsizetype old = out.size();
    const qsizetype n = text.size();
    qsizetype i = 0;
    out.resize(old + n);
    char *dst = out.data() + old;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            break;
        dst[i] = char(c);
    }
    if (i == n)
        return;
    // At most three bytes per UTF-16 unit.
    out.resize(old + i + 3 * (n - i));
    char *end = encoder.appendToBuffer(out.data() + old + i, text.sliced(i));
    // end points into out's current data: nothing resizes out between the encoder call and this
    // line.
    out.resize(end - out.constData());
}

// Writes the malformed-line output and passes the reason through, so a caller can emit and count
// it in one expression.
const char *appendError(QByteArray &out, const char *reason)
{
    out.append("error\t");
    out.append(reason);
    out.append('\n');
    return reason;
}

} // namespace

// Both overloads forward to readYearChars. The UTF-16 one compares char16_t units with ASCII
// digits, so digits from other scripts are rejected.
bool readYear(QByteArrayView text, std::int32_t &year)
{
    return readYearChars(text.data(), text.size(), year);
}

bool readYear(QStringView text, std::int32_t &year)
{
    return readYearChars(text.utf16(), text.size(), year);
}

// The decoder and encoder are stateless, so each field is converted on its own and no partial
// sequence carries into the next field or line. labels_ is filled once with every gender and class
// label, so scoreLine appends ready bytes instead of encoding a label per line.
BatchScorer::BatchScorer()
    : decoder_(QStringDecoder::Utf8,
               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom),
      encoder_(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless)
{
    for (std::size_t gender = 0; gender < labels_.size(); ++gender) {
        for (int ageClass = 0; ageClass < kAgeClassCount; ++ageClass)
            labels_[gender][ageClass] = classLabel(ageClass, static_cast<Gender>(gender)).toUtf8();
    }
}

// Resizing the reused string keeps its allocation across lines. After the first non-ASCII byte the
// decoder writes into the same storage, and the string is trimmed to the units actually written.
// Example: «Ås» is three bytes, so the string is sized to 3 and ends at 2 units.
void BatchScorer::decode(QByteArrayView bytes, QString &target)
{
    // UTF-16 never needs more units than UTF-8 has bytes, and most fields are
    // plain ASCII: copy those straight into the reused string.
    const qsizetype n = bytes.size();
    target.resize(n);
    QChar *dst = target.data();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80)
            break;
        dst[i] = QChar(char16_t(c));
    }
    if (i == n)
        return;
    QChar *end = decoder_.appendToBuffer(dst + i, bytes.sliced(i));
    target.resize(end - target.constData());
}

// Checks run in a fixed order: the length limit before any scanning, then the CR drop, the field
// split, gender and report year. Only a line that passes all of them is decoded and scored. Each
// malformed case appends «error<TAB>reason<LF>» through fail and returns the reason.
const char *BatchScorer::scoreLine(QByteArrayView line, QByteArray &out)
{
    const auto fail = [&out](const char *reason) {
        return appendError(out, reason);
    };

    // Length is checked before the CR is dropped, so a line of kMaxLineBytes bytes plus a final CR
    // counts as too long.
    if (line.size() > kMaxLineBytes)
        return fail(kLineTooLong);
    if (!line.isEmpty() && line.back() == '\r')
        line.chop(1);

    // Splits on every TAB with memchr. An empty line gives one empty field, and a trailing TAB
    // gives a final empty field: «a\tb\tc\td\t» has five fields, the last one empty. A sixth field
    // fails at once, before it is stored.
    std::array<QByteArrayView, 5> fields;
    std::size_t count = 0;
    qsizetype start = 0;
    for (;;) {
        const void *tab = start < line.size()
                              ? std::memchr(line.data() + start, '\t', line.size() - start)
                              : nullptr;
        const qsizetype end = tab ? static_cast<const char *>(tab) - line.data() : line.size();
        if (count == fields.size())
            return fail(kTooManyFields);
        fields[count++] = line.sliced(start, end - start);
        if (!tab)
            break;
        start = end + 1;
    }
    if (count < fields.size())
        return fail(kTooFewFields);

    const QByteArrayView genderField = fields[0];
    // Only the single characters '0', '1' and '2' are accepted. The digit's value is used directly
    // as the Gender and as the labels_ index, which has three rows.
    if (genderField.size() != 1 || genderField[0] < '0' || genderField[0] > '2')
        return fail(kBadGender);
    const auto gender = static_cast<Gender>(genderField[0] - '0');
    std::int32_t reportYear = 0;
    if (!readYear(fields[1], reportYear))
        return fail(kBadReportYear);
    // Decoded into the member strings so their buffers are reused from line to line.
    decode(fields[2], birthYear_);
    decode(fields[3], event_);
    decode(fields[4], result_);

    const ScoringBasis basis{gender, reportYear};

    // The last output field is the cleaned text even when that text scores nothing.
    const QString cleaned = cleanNumberText(result_);
    bool tableExists = false;
    // When the cleaned text does not begin with a digit, nothing is computed: the points field
    // stays empty and tableExists stays 0.
    if (scoresPoints(cleaned)) {
        const PointsOutcome outcome = computePoints(basis, event_, cleaned, birthYear_);
        appendNumber(out, outcome.points);
        // An unknown table state is written as 0.
        tableExists = outcome.tableExists.value_or(false);
    }
    out.append('\t');
    out.append(tableExists ? '1' : '0');
    out.append('\t');
    out.append(labels_[static_cast<std::size_t>(gender)][ageClassOf(reportYear, birthYear_)]);
    out.append('\t');
    appendUtf8(out, cleaned, encoder_);
    out.append('\n');
    return nullptr;
}

// Returns the counts and any I/O failure. A failed write stops reading at the next loop test,
// while a failed read stops at once.
BatchSummary runBatch(QIODevice &input, QIODevice &output, QIODevice &errors)
{
    BatchSummary summary;
    BatchScorer scorer;

    // The buffer holds the unfinished line carried over from the last block
    // (never longer than a line may be) followed by the next block.
    QByteArray buffer(kMaxLineBytes + kBlockBytes, Qt::Uninitialized);
    QByteArray out;
    // Reserving a block plus 64 KiB lets output pass the flush threshold within one block with
    // fewer reallocations.
    out.reserve(kBlockBytes + (64 << 10));
    QByteArray messages;

    // Messages go to errors on every call. Output is written only once it reaches kBlockBytes, or
    // at the end when all is set. After a failed write nothing more goes to output, but messages
    // are still written.
    const auto flush = [&](bool all) {
        if (!messages.isEmpty()) {
            errors.write(messages);
            messages.resize(0);
        }
        if (summary.ioFailed || (out.size() < kBlockBytes && !all))
            return;
        if (!out.isEmpty() && output.write(out) != out.size()) {
            summary.ioFailed = true;
            summary.ioError = u"kan ikke skrive utdata: "_qs + output.errorString();
        }
        out.resize(0);
    };
    // Called once per line, in input order, so summary.lines is the 1-based number of the line
    // just handled, and that number is used in its message.
    const auto count = [&](const char *reason) {
        ++summary.lines;
        if (!reason)
            return;
        ++summary.malformed;
        messages.append("pontarel-cli: linje ");
        messages.append(QByteArray::number(summary.lines));
        messages.append(": ");
        messages.append(reason);
        messages.append('\n');
    };

    // The byte-order mark that the header says is skipped. memcmp compares only its three bytes,
    // never the terminator.
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    qsizetype held = 0;    // bytes of the unfinished line at the buffer's start
    bool skipping = false; // inside a line already known to be too long
    bool atStart = true;   // a byte-order mark may still come
    while (!summary.ioFailed) {
        // New data lands right after any held bytes, so the carried-over line and the new block
        // form one contiguous region.
        const qint64 got = input.read(buffer.data() + held, kBlockBytes);
        if (got < 0) {
            summary.ioFailed = true;
            summary.ioError = u"kan ikke lese inndata: "_qs + input.errorString();
            break;
        }
        if (got == 0)
            break;
        const char *data = buffer.constData();
        const qsizetype size = held + got;
        qsizetype pos = 0;
        if (atStart) {
            // A short first read that matches the start of the mark is held and read again,
            // because the rest of the mark may still arrive and the next read decides.
            if (size < 3 && std::memcmp(data, kBom, size) == 0) {
                held = size; // too short yet to tell
                continue;
            }
            atStart = false;
            // Only a mark at the very start of the input is skipped. atStart is cleared whether or
            // not a mark was found.
            if (std::memcmp(data, kBom, 3) == 0)
                pos = 3;
        }
        // Each complete line is handed on without its LF. A line already known to be too long ends
        // here with one error line instead of being scored.
        while (const void *lf = std::memchr(data + pos, '\n', size - pos)) {
            const qsizetype end = static_cast<const char *>(lf) - data;
            if (skipping) {
                skipping = false;
                count(appendError(out, kLineTooLong));
            } else {
                count(scorer.scoreLine(QByteArrayView(data + pos, end - pos), out));
            }
            pos = end + 1;
        }
        // rest is the unfinished tail. If it alone passes the limit, it is dropped and skipping
        // makes its eventual LF give the too-long error. Otherwise it moves to the buffer's front.
        // held therefore never exceeds kMaxLineBytes, so the next read of kBlockBytes always fits.
        const qsizetype rest = size - pos;
        if (skipping || rest > kMaxLineBytes) {
            skipping = true;
            held = 0;
        } else {
            std::memmove(buffer.data(), data + pos, rest);
            held = rest;
        }
        // Runs after every block, so messages appear as the input is read and output leaves in
        // chunks of at least kBlockBytes.
        flush(false);
    }
    if (!summary.ioFailed) {
        // A last line without LF.
        if (skipping)
            count(appendError(out, kLineTooLong));
        else if (held > 0)
            count(scorer.scoreLine(QByteArrayView(buffer.constData(), held), out));
    }
    // Writes the remaining output even when it is below the block size.
    flush(true);
    // The I/O error message comes last on errors, after every line message.
    if (summary.ioFailed) {
        errors.write("pontarel-cli: ");
        errors.write(summary.ioError.toUtf8());
        errors.write("\n");
    }
    return summary;
}

} // namespace pointscalculator
