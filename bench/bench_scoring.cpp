// The scoring engine's per-result costs: the whole points computation over a
// mix of events, classes and result forms, and the reading of each result form.

#include "scoring/points.h"
#include "scoring/resultparsing.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Case
{
    Gender gender;
    QString event;
    QString result; // cleaned, as the entry window passes it
    QString born;
};

std::vector<Case> scoringMix()
{
    const auto c = [](Gender gender, const char16_t *event, const char16_t *result,
                      const char16_t *born) {
        return Case{gender, QString::fromUtf16(event), QString::fromUtf16(result),
                    QString::fromUtf16(born)};
    };
    return {
        c(Gender::Men, u"100 m", u"12.34", u"1971"),
        c(Gender::Men, u"100 m", u"10.50", u""),
        c(Gender::Men, u"400 m", u"58.3", u"1978"),
        c(Gender::Men, u"10000 m", u"35.12.4", u"1965"),
        c(Gender::Men, u"20000m KG", u"1.59.30.2", u"1950"),
        c(Gender::Men, u"Kule(7.26)", u"11.50", u"1951"),
        c(Gender::Women, u"Lengde", u"4.12", u"1956"),
        c(Gender::Women, u"Høyde", u"1.45", u"1960"),
        c(Gender::Men, u"60 m", u"8.00", u"1920"),
        c(Gender::Men, u"200m HK", u"30.00", u"1983"),
        c(Gender::Women, u"Vektkast", u"12.05", u"1948"),
        c(Gender::Women, u"3000 m", u"12.45.3", u"1969"),
        c(Gender::Men, u"Tresteg u.t.", u"856", u"1958"),
        c(Gender::Women, u"60m HK", u"10.1", u"1975"),
        c(Gender::Men, u"Spyd", u"38.44", u"1940"),
        c(Gender::Men, u"800 m", u"2.31.07", u"1962"),
    };
}

void BM_computePoints(benchmark::State &state)
{
    const std::vector<Case> cases = scoringMix();
    ScoringBasis basis;
    basis.reportYear = 2023;
    std::size_t i = 0;
    for (auto _ : state) {
        const Case &c = cases[i];
        i = i + 1 == cases.size() ? 0 : i + 1;
        basis.gender = c.gender;
        benchmark::DoNotOptimize(computePoints(basis, c.event, c.result, c.born).points);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_computePoints);

void BM_parseResult(benchmark::State &state, const char16_t *text, int event)
{
    const QString result = QString::fromUtf16(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseResult(result, event));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_parseResult, seconds_hundredths, u"12.34", 2);
BENCHMARK_CAPTURE(BM_parseResult, seconds_tenths, u"12.3", 2);
BENCHMARK_CAPTURE(BM_parseResult, extra_decimals, u"12.345", 2);
BENCHMARK_CAPTURE(BM_parseResult, trailing_point, u"12.", 2);
BENCHMARK_CAPTURE(BM_parseResult, minutes, u"2.05.34", 12);
BENCHMARK_CAPTURE(BM_parseResult, clock_time, u"1.02.03.45", 22);
BENCHMARK_CAPTURE(BM_parseResult, metres, u"5.23", 26);
BENCHMARK_CAPTURE(BM_parseResult, centimetres, u"523", 26);
BENCHMARK_CAPTURE(BM_parseResult, table_test, u"1", 2);

void BM_cleanNumberText(benchmark::State &state, const char16_t *text)
{
    const QString typed = QString::fromUtf16(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(cleanNumberText(typed));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_cleanNumberText, comma, u" 12,34 ");
BENCHMARK_CAPTURE(BM_cleanNumberText, implied_decimals, u"1234");

} // namespace

BENCHMARK_MAIN();
