/*
 * Turns one result's text into age-graded points and maps points to what they count. computePoints
 * finds the event and age class, parses the result, rounds a manual time to tenths and adds an
 * allowance. agePoints then applies the class's age factor, rounds veteran values and calls
 * rawPoints for the event's formula before clamping to 0..kPointsCap. Each step's value passes
 * through stored() as a double, and an optional PointsTrace records every value and branch.
 */
#include "scoring/points.h"

#include "common/textutil.h"
#include "scoring/eventcatalogue.h"
#include "scoring/resultparsing.h"

#include <cmath>

namespace {

using Extended = long double;

// Manual times round up to the next tenth unless within 0.001 of one: 12.31 gives trunc(124.09) /
// 10 = 12.4, while 12.3 gives trunc(123.99) / 10 = 12.3.
constexpr Extended kManualRoundingMargin = 0.099L;
// Rounds up to the next hundredth: 11.144254 gives trunc(1114.43 + 0.99999) / 100 = 11.15, while
// an exact 11.14 stays.
constexpr Extended kRoundUpMargin = 0.99999L;
// Lets a value that floating-point error leaves a hair under a whole unit still truncate to that
// unit.
constexpr Extended kCutMargin = 0.00001L;
constexpr double kMaxPoints = kPointsCap;

double stored(Extended value)
{
    return static_cast<double>(value);
}

// The women's and men's senior classes have a few events that score nothing
// without looking up a factor.
bool isSeniorPair(Gender gender, int event, int ageClass)
{
    if (ageClass != 0)
        return false;
    if (gender == Gender::Women)
        return event == 6 || event == 8 || event == 10;
    return event == 6 || event == 7 || event == 17;
}

// A time is electronic when at least two characters follow its last point.
bool isElectronic(QStringView resultText, int event)
{
    if (!isTimeEvent(event))
        return false;
    // "12.34" has two digits after its point and is electronic; "12.3" and "12" are manual.
    const qsizetype last = resultText.lastIndexOf(u'.');
    return last >= 0 && resultText.size() - last - 1 >= 2;
}

} // namespace

ListedPoints readListedPoints(QStringView text)
{
    qsizetype i = 0;
    // Only spaces are skipped before the '>' test; readWholeNumber still gets the whole text,
    // blanks included.
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && text[i] == u'>')
        return {0, true};
    return {textutil::readWholeNumber(text), false};
}

ListedPoints computedPoints(std::int32_t points)
{
    // A value at the cap counts as over it: 2000 gives {0, true}, 1999 gives {1999, false}.
    if (points >= kPointsCap)
        return {0, true};
    return {points, false};
}

double powerOrZero(double base, double exponent)
{
    // The negated test also sends NaN to 0.
    if (!(base > 0))
        return 0.0;
    return stored(std::exp(Extended(exponent) * std::log(Extended(base))));
}

double rawPoints(const PointsTable &table, int event, double graded, bool *outsideDomain)
{
    if (outsideDomain)
        *outsideDomain = false;
    if (event < 1 || event > kEventCount)
        return 0.0;
    const PointsTableRow &row = table[event - 1];
    double distance = 0;
    // For times a smaller graded value is better, for marks a larger one; a value exactly at B is
    // inside, but its distance of 0 makes powerOrZero return 0.
    const bool outside = isTimeEvent(event) ? graded > row.b : graded < row.b;
    if (outside) {
        if (outsideDomain)
            *outsideDomain = true;
        return 0.0;
    }
    if (isTimeEvent(event))
        distance = stored(Extended(row.b) - graded);
    else
        distance = stored(Extended(graded) - row.b);
    const double power = powerOrZero(distance, row.c);
    return stored(Extended(row.a) * power);
}

std::int32_t agePoints(const PointsTable &table, int event, int ageClass, double performance,
                       bool roundAgeGraded, std::optional<bool> &tableExists, PointsTrace *trace)
{
    if (event < 1 || event > kEventCount || ageClass < 0 || ageClass >= kAgeClassCount)
        return 0;
    if (isSeniorPair(table.gender, event, ageClass)) {
        if (trace)
            trace->end = PointsTrace::End::SeniorPair;
        return 0;
    }
    const PointsTableRow &row = table[event - 1];

    double x = performance;
    if (isJumpEvent(event))
        x = stored(Extended(x) * 100);
    const double factor = stored(Extended(row.ageFactor[ageClass]) / 10000);
    x = stored(Extended(x) * factor);
    // A factor of 0 marks the class as having no table and makes x 0, so the check below returns 0
    // with end ZeroGraded.
    tableExists = factor > 0;
    if (trace) {
        trace->end = PointsTrace::End::ZeroGraded;
        trace->measured = isJumpEvent(event) ? stored(Extended(performance) * 100) : performance;
        trace->factor = row.ageFactor[ageClass];
        trace->graded = x;
        trace->rounded = x;
        trace->a = row.a;
        trace->b = row.b;
        trace->c = row.c;
    }
    if (x == 0)
        return 0;

    // The veteran classes round against the athlete: times up to the next
    // hundredth, jumps down to whole centimetres, throws down to centimetres.
    using Rounding = PointsTrace::Rounding;
    Rounding rounding = Rounding::None;
    if (roundAgeGraded && ageClass != 0) {
        if (isTimeEvent(event)) {
            x = stored(std::trunc(Extended(x) * 100 + kRoundUpMargin) / 100);
            rounding = Rounding::UpToHundredth;
        } else if (isJumpEvent(event)) {
            x = stored(std::trunc(Extended(x) + kCutMargin));
            rounding = Rounding::DownToWholeCentimetre;
        } else {
            x = stored(std::trunc(Extended(x) * 100 + kCutMargin) / 100);
            rounding = Rounding::DownToCentimetre;
        }
    }

    bool outsideDomain = false;
    const double formula = rawPoints(table, event, x, &outsideDomain);
    double p = formula;
    PointsTrace::End end =
        outsideDomain ? PointsTrace::End::OutsideDomain : PointsTrace::End::Formula;
    if (!(p > 0))
        p = 0;
    if (p > kMaxPoints) {
        p = kMaxPoints;
        end = PointsTrace::End::Capped;
    }
    if (trace) {
        trace->rounding = rounding;
        trace->rounded = x;
        trace->formula = formula;
        trace->end = end;
    }
    // The cast cuts toward zero: 827.99 gives 827.
    return static_cast<std::int32_t>(p);
}

PointsOutcome computePoints(const ScoringBasis &basis, QStringView eventText,
                            QStringView resultText, QStringView birthYearText, PointsTrace *trace)
{
    const int event = findEvent(eventText);
    const int ageClass = ageClassOf(basis.reportYear, birthYearText);
    const Gender gender = basis.gender;
    if (trace) {
        *trace = PointsTrace{};
        trace->event = event;
        trace->ageClass = ageClass;
    }
    // The trace was reset just above, so it ends as NotScored, and tableExists stays empty.
    if (event == 0 || gender == Gender::None)
        return {};

    const bool electronic = isElectronic(resultText, event);
    double t = parseResult(resultText, event);
    const bool manual = !electronic && isTimeEvent(event);
    if (trace) {
        trace->timing = manual       ? PointsTrace::Timing::Manual
                        : electronic ? PointsTrace::Timing::Electronic
                                     : PointsTrace::Timing::NotATime;
        trace->parsed = t;
    }
    if (manual)
        t = stored(std::trunc((Extended(t) + kManualRoundingMargin) * 10) / 10);
    // The allowance is added whenever the result is not electronic, results of other events
    // included; manualAllowance decides the amount.
    const double allowance = electronic ? 0.0 : manualAllowance(event);
    if (trace)
        trace->manualRounded = t;
    if (!electronic)
        t = stored(Extended(t) + allowance);
    if (trace) {
        trace->allowance = allowance;
        trace->performance = t;
    }

    PointsOutcome outcome;
    outcome.points =
        agePoints(pointsTableFor(gender), event, ageClass, t, true, outcome.tableExists, trace);
    if (trace)
        trace->points = outcome.points;
    return outcome;
}
