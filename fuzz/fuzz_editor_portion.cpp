// The editor's text files from any bytes: readEditorPortion on a device that
// hands the bytes over in pieces of any size and may fail part way, checked
// against a plain splitting of the same bytes into lines; and EditorFiles
// loading a real file portion by portion, the user emptying the text area in
// between, until the whole file has been seen.

#include "fuzzcheck.h"

#include "common/windows1252.h"
#include "editing/editorfiles.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// Bytes handed out at most `piece` at a time; reading fails once `failAt`
// bytes have been handed out (never when negative).
class PieceDevice : public QIODevice
{
public:
    PieceDevice(QByteArrayView bytes, qint64 piece, qint64 failAt)
        : m_bytes(bytes), m_piece(piece), m_failAt(failAt)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 handedOut() const { return m_pos; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_failAt >= 0 && m_pos >= m_failAt) {
            m_failed = true;
            setErrorString(u"Inn-/utdatafeil"_qs);
            return -1;
        }
        qint64 n = std::min({maxSize, m_piece, qint64(m_bytes.size()) - m_pos});
        if (m_failAt >= 0)
            n = std::min(n, m_failAt - m_pos);
        std::copy_n(m_bytes.data() + m_pos, n, data);
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArrayView m_bytes;
    qint64 m_piece;
    qint64 m_failAt;
    qint64 m_pos = 0;
    bool m_failed = false;
};

// The lines of a file: CR LF, LF and a lone CR each end a line, and a line
// end after the last line makes no empty line of its own. Each line with the
// offset just past its line end.
struct Line
{
    QByteArrayView text;
    qsizetype end;
};

QList<Line> splitLines(QByteArrayView bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        const qsizetype textEnd = i;
        ++i;
        if (c == '\r' && i < bytes.size() && bytes[i] == '\n')
            ++i;
        lines.append({bytes.sliced(start, textEnd - start), i});
        start = i;
    }
    if (start < bytes.size())
        lines.append({bytes.sliced(start), bytes.size()});
    return lines;
}

void checkPortion(QByteArrayView bytes, const QList<Line> &lines, FuzzedDataProvider &provider)
{
    const auto firstLine = provider.ConsumeIntegralInRange<qint64>(0, 40);
    // Mostly small counts; sometimes near or past the limit.
    auto startCount = provider.ConsumeIntegralInRange<qint64>(0, 2 * kLoadLimit);
    if (provider.ConsumeBool())
        startCount = kLoadLimit - provider.ConsumeIntegralInRange<qint64>(-8, 256);
    const auto piece = provider.ConsumeIntegralInRange<qint64>(1, 70000);
    const qint64 failAt =
        provider.ConsumeBool() ? provider.ConsumeIntegralInRange<qint64>(0, bytes.size()) : -1;

    PieceDevice device(bytes, piece, failAt);
    const EditorPortion portion =
        readEditorPortion(device, u"NOTAT1.TXT"_qs, firstLine, startCount);
    FUZZ_CHECK(!portion.notOpened);

    qint64 count = startCount;
    for (const QString &line : portion.lines) {
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        count += line.size();
    }
    FUZZ_CHECK(portion.lines.isEmpty() || count <= kLoadLimit);

    const qint64 skipped = std::min<qint64>(firstLine, lines.size());
    if (device.failed()) {
        // What was read before the failure: whole lines, the last one maybe
        // cut where the reading stopped.
        FUZZ_CHECK(!portion.status.ok);
        FUZZ_CHECK(!portion.status.message.isEmpty());
        for (qsizetype i = 0; i < portion.lines.size(); ++i) {
            FUZZ_CHECK(skipped + i < lines.size());
            const QString expected = windows1252::decode(lines[skipped + i].text);
            if (i + 1 < portion.lines.size())
                FUZZ_CHECK(portion.lines[i] == expected);
            else
                FUZZ_CHECK(expected.startsWith(portion.lines[i]));
        }
        return;
    }

    FUZZ_CHECK(portion.status.ok);
    qint64 expectedCount = startCount;
    qsizetype taken = 0;
    while (skipped + taken < lines.size()) {
        const QByteArrayView text = lines[skipped + taken].text;
        if (expectedCount + text.size() > kLoadLimit)
            break;
        FUZZ_CHECK(taken < portion.lines.size());
        FUZZ_CHECK(portion.lines[taken] == windows1252::decode(text));
        expectedCount += text.size();
        ++taken;
    }
    FUZZ_CHECK(portion.lines.size() == taken);
    FUZZ_CHECK(portion.nextLine == skipped + taken);
    FUZZ_CHECK(portion.stoppedAtLimit == (skipped + taken < lines.size()));

    // Reads no more than the portion needs, give or take one piece.
    const qsizetype needed = skipped + taken > 0 ? lines[skipped + taken - 1].end : 0;
    FUZZ_CHECK(device.handedOut() <= needed + 64 * 1024 + piece);
}

void checkEditorFiles(QByteArrayView bytes, const QList<Line> &lines)
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid() || !QDir::setCurrent(dir->path()))
            std::abort();
    }
    {
        QFile file(editorFileName(EditorFile::Notes1));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
    }

    EditorFiles files;
    files.open();
    qsizetype shown = 0; // lines shown by the loads so far
    for (int load = 0; load < 16; ++load) {
        const EditorLoad result = files.load(EditorFile::Notes1, QString());
        FUZZ_CHECK(result.status.ok);
        FUZZ_CHECK(files.currentFileName() == editorFileName(EditorFile::Notes1));
        FUZZ_CHECK(!files.textChanged());
        const qsizetype next =
            result.tooLarge ? files.resumeLine(EditorFile::Notes1) : lines.size();
        FUZZ_CHECK(next >= shown && next <= lines.size());
        QStringList expected;
        for (qsizetype i = shown; i < next; ++i)
            expected << windows1252::decode(lines[i].text);
        FUZZ_CHECK(result.text == expected.join(u'\n'));
        FUZZ_CHECK(textAreaCount(result.text) <= kLoadLimit + 2 * expected.size());
        if (!result.tooLarge)
            break;
        // Only a line longer than the limit can hold the loads up.
        if (next == shown) {
            FUZZ_CHECK(lines[next].text.size() > kLoadLimit);
            break;
        }
        shown = next;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    // Small inputs stand for large files: the text repeated up to 64 times
    // reaches the load limit and the reader's chunk boundaries.
    const auto repeat = provider.ConsumeBool() ? provider.ConsumeIntegralInRange(1, 64) : 1;
    const bool throughFiles = provider.ConsumeBool();
    const std::string text = provider.ConsumeRandomLengthString(size);
    QByteArray bytes;
    for (int i = 0; i < repeat; ++i)
        bytes.append(text.data(), qsizetype(text.size()));
    const QList<Line> lines = splitLines(bytes);

    checkPortion(bytes, lines, provider);
    if (throughFiles)
        checkEditorFiles(bytes, lines);
    return 0;
}
