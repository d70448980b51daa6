// `pontarel-cli points` batch input from any bytes: runBatch over the whole
// stream against BatchScorer on each line split by hand. One output line per
// input line, each either «error<TAB>reason» or four fields with the points
// empty or 0..2000, and the error count matching the malformed lines.

#include "fuzzcheck.h"

#include "cli/pointscalculator.h"

#include <QBuffer>

namespace {

void checkOutputLine(QByteArrayView line)
{
    if (line.startsWith("error\t"))
        return;
    const QList<QByteArray> fields = line.toByteArray().split('\t');
    FUZZ_CHECK(fields.size() == 4);
    if (!fields[0].isEmpty()) {
        bool ok = false;
        const int points = fields[0].toInt(&ok);
        FUZZ_CHECK(ok && points >= 0 && points <= 2000);
    }
    FUZZ_CHECK(fields[1] == "0" || fields[1] == "1");
    FUZZ_CHECK(!fields[2].isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The lines one at a time, as runBatch splits them: a leading byte-order
    // mark skipped, lines split at LF, a last line without LF scored too. One
    // scorer for the whole run, as one batch run has.
    static pointscalculator::BatchScorer scorer;
    QByteArrayView rest(input);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    QByteArray expected;
    std::int64_t lines = 0;
    std::int64_t malformed = 0;
    while (!rest.isEmpty()) {
        const qsizetype lf = rest.indexOf('\n');
        const QByteArrayView line = lf < 0 ? rest : rest.first(lf);
        rest = lf < 0 ? QByteArrayView() : rest.sliced(lf + 1);
        ++lines;
        const qsizetype before = expected.size();
        const char *reason = scorer.scoreLine(line, expected);
        if (reason)
            ++malformed;
        FUZZ_CHECK(expected.size() > before && expected.back() == '\n');
        const QByteArrayView written = QByteArrayView(expected).sliced(before);
        FUZZ_CHECK(written.startsWith("error\t") == (reason != nullptr));
        checkOutputLine(written.chopped(1));
    }

    // The whole stream through runBatch must give the same. Its buffers are
    // megabytes, slow to allocate under the sanitizers, so only every fourth
    // input size takes this path (the choice stays the same for a replay).
    if (size % 4 != 0)
        return 0;
    QByteArray inputCopy = input;
    QBuffer in(&inputCopy);
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    QByteArray errors;
    QBuffer err(&errors);
    err.open(QIODevice::WriteOnly);
    const pointscalculator::BatchSummary summary = pointscalculator::runBatch(in, out, err);
    FUZZ_CHECK(!summary.ioFailed);
    FUZZ_CHECK(output == expected);
    FUZZ_CHECK(summary.lines == lines);
    FUZZ_CHECK(summary.malformed == malformed);
    FUZZ_CHECK(summary.exitStatus() == (malformed > 0 ? 1 : 0));
    FUZZ_CHECK(errors.count('\n') == malformed);
    return 0;
}
