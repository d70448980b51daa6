#pragma once

// Age-graded points of one result, 0..2000.
//
// The performance is read from the result text, a manual time is rounded and
// given its allowance, the performance is multiplied by the class's age factor
// (and, in the veteran classes, rounded against the athlete), and the formula
// of the event gives the points, cut to a whole number and capped at 2000.
//
// Example: a man born 1971 in a 2023 report runs "100 m" in «12.34»: class 4,
// 12.34 x 0.9031 rounded up to 11.15, 25.4347 x (18 - 11.15)^1.81 = 827.99,
// so 827 points.
//
// Intermediates are computed in extended precision (long double, the x87
// 64-bit mantissa here) and stored as 8-byte floats between the steps, so
// results at exact boundaries match the tables' own arithmetic.

#include "common/gender.h"
#include "scoring/pointstable.h"

#include <QStringView>

#include <cstdint>
#include <optional>

// Whose table and which year a result is scored against: the open report's
// gender and year, or the gender and year a command or a received report
// names. None scores nothing.
struct ScoringBasis
{
    Gender gender = Gender::None;
    std::int32_t reportYear = 0;
};

// Every step of one computation, for those who check the points by hand. The
// computation itself records which way each of its decisions went, so that
// an explanation never decides them again on its own.
struct PointsTrace
{
    // How a time was taken; results of other events are no time.
    enum class Timing { NotATime, Electronic, Manual };
    // How the age-graded value was rounded.
    enum class Rounding {
        None,                  // the senior class, or rounding switched off
        UpToHundredth,         // times, against the athlete
        DownToWholeCentimetre, // jumps, in centimetres
        DownToCentimetre,      // throws, in metres to two decimals
    };
    // Where the computation ended.
    enum class End {
        NotScored,     // no event, or no gender: nothing computed
        SeniorPair,    // a senior class without a table for the event
        ZeroGraded,    // the age-graded value is 0 (no factor, or nothing done)
        OutsideDomain, // a time at or over B, or a mark under B: 0
        Formula,       // the formula's value, cut to whole points
        Capped,        // the formula gave more than the cap
    };

    int event = 0;
    int ageClass = 0;
    Timing timing = Timing::NotATime;
    Rounding rounding = Rounding::None;
    End end = End::NotScored;
    double parsed = 0;        // the performance as read
    double manualRounded = 0; // after the manual rounding to tenths
    double allowance = 0;     // seconds added to a manual time
    double performance = 0;   // what goes into the age grading
    double measured = 0;      // in the formula's unit (centimetres for jumps)
    std::int32_t factor = 0;  // age factor x 10000
    double graded = 0;        // age-graded, before rounding
    double rounded = 0;       // age-graded, after rounding
    double a = 0, b = 0, c = 0;
    double formula = 0; // the formula's value before the cap
    std::int32_t points = 0;
};

// e^(exponent x ln base); 0 for a base of 0 (or below, which the formula
// never passes).
double powerOrZero(double base, double exponent);

// The formula with its domain test: a time above B, or a mark below B, gives
// 0 and sets `outsideDomain` when given.
double rawPoints(const PointsTable &table, int event, double graded, bool *outsideDomain = nullptr);

// Steps from the age grading on, for one gender's table. Sets tableExists
// when the factor is looked up; leaves it alone for the senior pairs that
// score nothing without a lookup.
std::int32_t agePoints(const PointsTable &table, int event, int ageClass, double performance,
                       bool roundAgeGraded, std::optional<bool> &tableExists,
                       PointsTrace *trace = nullptr);

// The cap of the computation. Points at the cap are «over the cap»: the
// entry window shows « >2000», a group file stores «>200» (its field has four
// characters), RAPPORT.TXT lists «>200», and such a result counts 0. That is
// how the report's own TOTALSUM has always read it, and every total, check
// and selection reads it the same way.
inline constexpr std::int32_t kPointsCap = 2000;
// Points at the cap as the entry window shows them (after one blank)
// and the committee's recomputed rows hold them.
inline constexpr QStringView kOverCapText = u">2000";

// Points as a report holds them: what they count, and whether they were
// over the cap (then they count 0).
struct ListedPoints
{
    std::int32_t counts = 0;
    bool overCap = false;

    bool operator==(const ListedPoints &) const = default;
};

// Points as stored or listed: «>200», « >2000» and any text starting with
// «>» after blanks is over the cap; anything else is read as a whole number
// (leading blanks, then digits; none give 0).
ListedPoints readListedPoints(QStringView text);

// Points as computed (0..kPointsCap) in the same terms.
ListedPoints computedPoints(std::int32_t points);

struct PointsOutcome
{
    std::int32_t points = 0;
    // Whether the gender's table has an age factor for the event and class;
    // none when the computation stops before it is looked up (no event, no
    // gender, a senior pair).
    std::optional<bool> tableExists;
};

// The whole computation as the entry window asks for it: event field text,
// cleaned result text (or "1" for the table test), birth-year field text,
// with the basis's gender and report year. The veteran classes' age-graded
// performance is always rounded against the athlete.
PointsOutcome computePoints(const ScoringBasis &basis, QStringView eventText,
                            QStringView resultText, QStringView birthYearText,
                            PointsTrace *trace = nullptr);
