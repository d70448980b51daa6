// The batch form of pontarel-cli over a million generated lines, in memory,
// through the same function the executable runs on its standard streams.

#include "cli/pointscalculator.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kLines = 1'000'000;

// Swallows what it is given, as a fast standard output would.
class NullDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override { return length; }
};

QByteArray generatedInput()
{
    static const char *const events[] = {
        "100 m\t12,34",         "Kule(7.26)\t11.50", "400 m\t58,3",        "10000 m\t35.12.4",
        "20000m KG\t1.59.30.2", "Lengde\t4,12",      "H\xC3\xB8yde\t1.45", "60 m\t800",
        "200m HK\t 30,00 ",     "Spyd\t38.44",       "800 m\t2:31,07",     "Tresteg\t",
    };
    static const char *const born[] = {"", "1971", "1951", "1956", "1920", "1995", "1983"};
    std::mt19937 random(20230101);
    QByteArray input;
    input.reserve(kLines * 32);
    for (int i = 0; i < kLines; ++i) {
        input += random() % 2 ? "2\t2023\t" : "1\t2023\t";
        input += born[random() % std::size(born)];
        input += '\t';
        input += events[random() % std::size(events)];
        input += '\n';
    }
    return input;
}

void BM_batch(benchmark::State &state)
{
    QByteArray input = generatedInput();
    QByteArray errorText;
    for (auto _ : state) {
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        NullDevice out;
        out.open(QIODevice::WriteOnly);
        QBuffer errors(&errorText);
        errors.open(QIODevice::WriteOnly);
        const pointscalculator::BatchSummary summary = pointscalculator::runBatch(in, out, errors);
        if (summary.lines != kLines || summary.malformed != 0)
            state.SkipWithError("unexpected batch outcome");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * input.size());
}
BENCHMARK(BM_batch)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
