// Scoring a result from any field texts: the cleaning of the result field,
// parseResult for any event number and computePoints for any event text,
// result text, birth-year text, gender 0..2 and report year in the whole
// 32-bit range. Values stay finite and in range, and the traced computation
// gives the same points as the plain one.

#include "fuzzcheck.h"

#include "scoring/eventcatalogue.h"
#include "scoring/points.h"
#include "scoring/resultparsing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

namespace {

// A field's text from the input: UTF-8, or UTF-16 for code units UTF-8
// cannot carry (lone surrogates).
QString fieldText(FuzzedDataProvider &provider, std::size_t maxBytes, bool utf16)
{
    const std::string raw = provider.ConsumeRandomLengthString(maxBytes);
    const QByteArrayView bytes(raw.data(), qsizetype(raw.size()));
    return utf16 ? utf16Text(bytes) : QString::fromUtf8(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const bool utf16 = provider.ConsumeBool();
    QString eventText = fieldText(provider, 48, utf16);
    const QString resultText = fieldText(provider, 48, utf16);
    const QString birthYearText = fieldText(provider, 24, utf16);

    const auto gender = static_cast<Gender>(provider.ConsumeIntegralInRange<std::uint8_t>(0, 2));
    const auto reportYear = provider.ConsumeIntegral<std::int32_t>();
    // Most inputs name a real event, with a mark as the entry field shows it.
    if (provider.ConsumeBool()) {
        const int number = provider.ConsumeIntegralInRange(1, kEventCount);
        eventText = eventName(number).toString() + eventText;
    }
    const int anyEvent = provider.ConsumeIntegral<int>();

    const QString cleaned = cleanNumberText(resultText);
    FUZZ_CHECK(cleanNumberText(cleaned) == cleaned);
    FUZZ_CHECK(cleaned.isEmpty() || !cleaned.startsWith(u' '));

    for (const int event : {findEvent(eventText), anyEvent}) {
        for (QStringView text : {QStringView(cleaned), QStringView(resultText)}) {
            const double value = parseResult(text, event);
            FUZZ_CHECK(std::isfinite(value) && value >= 0);
        }
        const double allowance = manualAllowance(event);
        FUZZ_CHECK(allowance >= 0 && allowance < 0.25);
    }

    const int ageClass = ageClassOf(reportYear, birthYearText);
    FUZZ_CHECK(ageClass >= 0 && ageClass < kAgeClassCount);

    // The entry window scores the cleaned text; the table test scores "1".
    for (QStringView text : {QStringView(cleaned), QStringView(u"1")}) {
        const ScoringBasis basis{gender, reportYear};
        const PointsOutcome outcome = computePoints(basis, eventText, text, birthYearText);
        const std::int32_t points = outcome.points;
        FUZZ_CHECK(points >= 0 && points <= 2000);

        PointsTrace trace;
        const PointsOutcome traced = computePoints(basis, eventText, text, birthYearText, &trace);
        FUZZ_CHECK(traced.points == points);
        FUZZ_CHECK(trace.points == points);
        FUZZ_CHECK(traced.tableExists == outcome.tableExists);
        FUZZ_CHECK(trace.ageClass == ageClass);
        FUZZ_CHECK(std::isfinite(trace.performance) && std::isfinite(trace.rounded));
    }
    return 0;
}
