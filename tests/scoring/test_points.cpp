/*
 * Drives the points computation through Qt Test. Data rows feed a gender, event name, birth year
 * and result text to computePoints, then compare the points, the tableExists flag or the
 * PointsTrace it fills. Other slots call the lower steps directly (agePoints, rawPoints,
 * powerOrZero). Further slots check the men's and women's tables by row, column and weighted sums,
 * so a mistyped cell or a changed branch shows as a failed row. Every scoring call uses a
 * ScoringBasis from context, with 2023 as the year unless a test passes another.
 */
#include "scoring/eventcatalogue.h"
#include "scoring/points.h"
#include "scoring/pointstable.h"
#include "scoring/resultparsing.h"

#include <QTest>

#include <numeric>

class TestPoints : public QObject
{
    Q_OBJECT

private:
    // Ages in the row names are this year minus the birth year: born 1971 gives 52, born 1920
    // gives 103.
    static ScoringBasis context(Gender gender, std::int32_t year = 2023) { return {gender, year}; }

private slots:
    void workedExamples_data();
    void workedExamples();
    void tableExistsOutcomes_data();
    void tableExistsOutcomes();
    void stopsBeforeLookupKeepTableExists();
    void seniorClassIsNeverRounded();
    void roundingSwitchOffLeavesGradedValue();
    void traceRecordsTheWayTaken_data();
    void traceRecordsTheWayTaken();
    void powerOrZero_data();
    void powerOrZero();
    void rawPointsDomainBoundary();
    void tableRowSums();
    void tableColumnSums();
    void tableConstants();
    void pointsStayInRangeForAnyInput();
};

// Row names pair gender 2 with men and 1 with women, and an empty birth year is scored as senior.
// The two Kule rows show a bracketed suffix on the event name leaves the points unchanged. 100m
// without the space scores 0, as does gender 0.
void TestPoints::workedExamples_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("points");

    QTest::newRow("man 52, 100 m electronic") << 2 << "100 m"
                                              << "1971"
                                              << "12.34" << 827;
    QTest::newRow("man senior, 100 m") << 2 << "100 m"
                                       << ""
                                       << "10.50" << 975;
    QTest::newRow("man 45, 400 m manual") << 2 << "400 m"
                                          << "1978"
                                          << "58.3" << 647;
    QTest::newRow("man 58, 10000 m minutes") << 2 << "10000 m"
                                             << "1965"
                                             << "35.12.4" << 912;
    QTest::newRow("man 73, 20000m KG clock") << 2 << "20000m KG"
                                             << "1950"
                                             << "1.59.30.2" << 999;
    QTest::newRow("man 72, Kule") << 2 << "Kule"
                                  << "1951"
                                  << "11.50" << 789;
    QTest::newRow("man 72, Kule with mark") << 2 << "Kule(4)"
                                            << "1951"
                                            << "11.50" << 789;
    QTest::newRow("woman 67, Lengde") << 1 << "Lengde"
                                      << "1956"
                                      << "4.12" << 871;
    QTest::newRow("woman 63, Høyde") << 1 << "Høyde"
                                     << "1960"
                                     << "1.45" << 1093;
    // At age 103, 8.00 takes the formula past the ceiling, so the points stop at 2000 (the trace
    // "cap" row checks the formula itself).
    QTest::newRow("man 103, 60 m capped") << 2 << "60 m"
                                          << "1920"
                                          << "8.00" << 2000;
    QTest::newRow("man senior, slower than B") << 2 << "100 m"
                                               << ""
                                               << "19.00" << 0;
    // The trace rows show this case ending on a zero age factor, not on the domain check.
    QTest::newRow("man 40, 200m HK no factor") << 2 << "200m HK"
                                               << "1983"
                                               << "30.00" << 0;
    QTest::newRow("man 28, 80m HK senior pair") << 2 << "80m HK"
                                                << "1995"
                                                << "12.00" << 0;
    QTest::newRow("woman 50, 110m HK") << 1 << "110m HK"
                                       << "1973"
                                       << "15.00" << 0;
    QTest::newRow("gender 0") << 0 << "100 m"
                              << "1971"
                              << "12.34" << 0;
    QTest::newRow("unknown event") << 2 << "100m"
                                   << "1971"
                                   << "12.34" << 0;
}

void TestPoints::workedExamples()
{
    QFETCH(int, gender);
    QFETCH(QString, event);
    QFETCH(QString, born);
    QFETCH(QString, result);
    QFETCH(int, points);
    ScoringBasis c = context(static_cast<Gender>(gender));
    // Only the points are compared here; the flag and the trace are left to the tests below.
    QCOMPARE(computePoints(c, event, result, born).points, points);
}

// All these rows reach the factor lookup, so the optional is set. It is false for 200m HK, which
// the trace shows ending on a zero factor, and for women's 110m HK as a veteran. A 0-point result
// from a 0.00 mark or a time slower than B still reports true.
void TestPoints::tableExistsOutcomes_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("exists");

    QTest::newRow("slower than B still has a table") << 2 << "100 m"
                                                     << ""
                                                     << "19.00" << true;
    QTest::newRow("performance 0") << 2 << "Kule"
                                   << "1951"
                                   << "0.00" << true;
    QTest::newRow("factor 0") << 2 << "200m HK"
                              << "1983"
                              << "1" << false;
    QTest::newRow("women 110m HK veteran") << 1 << "110m HK"
                                           << "1973"
                                           << "1" << false;
    // A result of 1 is the table-test input, which parseResult reads specially (see its "table
    // test" rows).
    QTest::newRow("table test, Kule") << 2 << "Kule"
                                      << "1951"
                                      << "1" << true;
}

void TestPoints::tableExistsOutcomes()
{
    QFETCH(int, gender);
    QFETCH(QString, event);
    QFETCH(QString, born);
    QFETCH(QString, result);
    QFETCH(bool, exists);
    const ScoringBasis c = context(static_cast<Gender>(gender));
    QCOMPARE(computePoints(c, event, result, born).tableExists, std::optional<bool>(exists));
}

// The !tableExists check passes only when the optional is empty; a false value would fail, which
// tells "stopped early" apart from "no factor".
void TestPoints::stopsBeforeLookupKeepTableExists()
{
    // No event, gender 0 and the senior pairs end before the factor lookup,
    // so they say nothing of the table (the entry keeps what it knew).
    const struct
    {
        Gender gender;
        const char16_t *event;
        const char16_t *born;
    } cases[] = {
        {Gender::Men, u"60m", u"1971"},   {Gender::None, u"100 m", u"1971"},
        {Gender::Men, u"80m HK", u""},    {Gender::Men, u"100m HK", u""},
        {Gender::Men, u"2000m H", u""},   {Gender::Women, u"80m HK", u""},
        {Gender::Women, u"110m HK", u""}, {Gender::Women, u"300m HK", u""},
    };
    for (const auto &tc : cases) {
        const PointsOutcome outcome = computePoints(context(tc.gender), QStringView(tc.event),
                                                    u"12.00", QStringView(tc.born));
        QCOMPARE(outcome.points, 0);
        QVERIFY(!outcome.tableExists);
    }
}

void TestPoints::seniorClassIsNeverRounded()
{
    // 10.50 senior: B - T = 7.5 exactly, no rounding step may change it.
    ScoringBasis c = context(Gender::Men);
    PointsTrace trace;
    computePoints(c, u"100 m", u"10.50", u"", &trace);
    // Nothing is computed between graded and rounded on this path, so an exact double comparison
    // holds.
    QCOMPARE(trace.graded, trace.rounded);
    QCOMPARE(trace.rounded, 10.5);
}

void TestPoints::roundingSwitchOffLeavesGradedValue()
{
    // The program always rounds; the step itself still takes the switch.
    const ScoringBasis c = context(Gender::Men);
    PointsTrace trace;
    QCOMPARE(computePoints(c, u"100 m", u"12.34", u"1971", &trace).points, 827);
    QCOMPARE(trace.rounded, 11.15);
    std::optional<bool> exists;
    PointsTrace unrounded;
    // Reruns only the age step, from the event, class and performance the first trace recorded,
    // with the rounding argument false. exists is filled by reference and starts empty, so the
    // last compare proves agePoints set it.
    const std::int32_t points = agePoints(pointsTableFor(Gender::Men), trace.event, trace.ageClass,
                                          trace.performance, false, exists, &unrounded);
    QCOMPARE(unrounded.rounded, unrounded.graded);
    QVERIFY(unrounded.rounded < 11.15);
    QVERIFY(points > 827); // 11.144... scores more unrounded
    QCOMPARE(exists, std::optional<bool>(true));
}

// One row per path, with the timing and rounding the trace records. In these rows a time with two
// decimals is traced as electronic and one with one decimal or none as manual. Jumps round down to
// whole centimetres, throws down to centimetres, and times up to hundredths, except senior times.
void TestPoints::traceRecordsTheWayTaken_data()
{
    using Timing = PointsTrace::Timing;
    using Rounding = PointsTrace::Rounding;
    using End = PointsTrace::End;
    QTest::addColumn<Gender>("gender");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("result");
    QTest::addColumn<Timing>("timing");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<End>("end");

    // clang-format off
    QTest::newRow("electronic time") << Gender::Men << u"100 m"_qs << u"1971"_qs << u"12.34"_qs
        << Timing::Electronic << Rounding::UpToHundredth << End::Formula;
    QTest::newRow("manual time") << Gender::Men << u"400 m"_qs << u"1978"_qs << u"58.3"_qs
        << Timing::Manual << Rounding::UpToHundredth << End::Formula;
    QTest::newRow("jump") << Gender::Women << u"Lengde"_qs << u"1956"_qs << u"4.12"_qs
        << Timing::NotATime << Rounding::DownToWholeCentimetre << End::Formula;
    QTest::newRow("throw") << Gender::Men << u"Kule"_qs << u"1951"_qs << u"12.00"_qs
        << Timing::NotATime << Rounding::DownToCentimetre << End::Formula;
    QTest::newRow("throw under B") << Gender::Men << u"Kule"_qs << u"1951"_qs << u"1.00"_qs
        << Timing::NotATime << Rounding::DownToCentimetre << End::OutsideDomain;
    // QString() is no birth year, which scores in the senior class.
    QTest::newRow("senior, never rounded") << Gender::Men << u"100 m"_qs << QString() << u"10.50"_qs
        << Timing::Electronic << Rounding::None << End::Formula;
    QTest::newRow("time over B") << Gender::Men << u"100 m"_qs << QString() << u"19.00"_qs
        << Timing::Electronic << Rounding::None << End::OutsideDomain;
    QTest::newRow("cap") << Gender::Men << u"60 m"_qs << u"1920"_qs << u"8.00"_qs
        << Timing::Electronic << Rounding::UpToHundredth << End::Capped;
    QTest::newRow("factor 0") << Gender::Men << u"200m HK"_qs << u"1983"_qs << u"1"_qs
        << Timing::Manual << Rounding::None << End::ZeroGraded;
    QTest::newRow("senior pair") << Gender::Men << u"80m HK"_qs << QString() << u"12.00"_qs
        << Timing::Electronic << Rounding::None << End::SeniorPair;
    // An unrecognised event name ends before timing is decided, so the trace keeps NotATime and
    // Rounding::None.
    QTest::newRow("unknown event") << Gender::Men << u"100m"_qs << u"1971"_qs << u"12.34"_qs
        << Timing::NotATime << Rounding::None << End::NotScored;
    // clang-format on
}

// The computation says which way each decision went, and the points follow
// from it: an explanation reads these instead of deciding them again.
void TestPoints::traceRecordsTheWayTaken()
{
    QFETCH(Gender, gender);
    QFETCH(QString, event);
    QFETCH(QString, born);
    QFETCH(QString, result);
    QFETCH(PointsTrace::Timing, timing);
    QFETCH(PointsTrace::Rounding, rounding);
    QFETCH(PointsTrace::End, end);
    const ScoringBasis c = context(gender);
    PointsTrace trace;
    // The trace is filled alongside the returned outcome; its points must equal the outcome's.
    const std::int32_t points = computePoints(c, event, result, born, &trace).points;
    QCOMPARE(trace.timing, timing);
    QCOMPARE(trace.rounding, rounding);
    QCOMPARE(trace.end, end);
    QCOMPARE(trace.points, points);
    switch (end) {
    case PointsTrace::End::Formula:
        QVERIFY(points > 0 && points < 2000);
        // The int conversion truncates, so a formula of 827.9 would give 827 points.
        QCOMPARE(points, std::int32_t(trace.formula));
        break;
    case PointsTrace::End::Capped:
        QVERIFY(trace.formula > 2000);
        QCOMPARE(points, 2000);
        break;
    default:
        QCOMPARE(points, 0);
    }
    // NotScored and SeniorPair end before the factor lookup, so their graded and rounded fields
    // hold nothing to compare.
    if (rounding == PointsTrace::Rounding::None && end != PointsTrace::End::NotScored &&
        end != PointsTrace::End::SeniorPair)
        QCOMPARE(trace.rounded, trace.graded);
}

// A zero base returns 0 outright. The fraction row checks 6.85 raised to 1.81 against 32.553668,
// within the 1e-4 used below.
void TestPoints::powerOrZero_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("exponent");
    QTest::addColumn<double>("expected");
    QTest::newRow("zero base") << 0.0 << 1.81 << 0.0;
    QTest::newRow("one") << 1.0 << 1.81 << 1.0;
    QTest::newRow("square") << 3.0 << 2.0 << 9.0;
    QTest::newRow("fraction") << 6.85 << 1.81 << 32.553668;
}

void TestPoints::powerOrZero()
{
    QFETCH(double, base);
    QFETCH(double, exponent);
    QFETCH(double, expected);
    QVERIFY(qAbs(::powerOrZero(base, exponent) - expected) < 1e-4);
}

// Row 2's B is 18.0 and it scores only times strictly below it; row 30's B is 1.5 and it scores
// only marks strictly above it. Equality gives 0 in both. Event numbers 0 and 35 also give 0.
void TestPoints::rawPointsDomainBoundary()
{
    const PointsTable &men = menPointsTable();
    QCOMPARE(rawPoints(men, 2, 18.0), 0.0);  // a time equal to B
    QCOMPARE(rawPoints(men, 2, 18.01), 0.0); // slower
    QVERIFY(rawPoints(men, 2, 17.99) > 0.0);
    QCOMPARE(rawPoints(men, 30, 1.5), 0.0); // a mark equal to B
    QCOMPARE(rawPoints(men, 30, 1.49), 0.0);
    QVERIFY(rawPoints(men, 30, 1.51) > 0.0);
    QCOMPARE(rawPoints(men, 0, 10.0), 0.0);
    QCOMPARE(rawPoints(men, 35, 10.0), 0.0);
}

// The sums per event row and per class column of the age factors, computed
// from the published tables; a mistyped or swapped cell changes at least one.
void TestPoints::tableRowSums()
{
    // The sums run in 64 bits. Women's index 7 sums to 0, matching its zero A and C checked in
    // tableConstants.
    const std::array<std::int64_t, kEventCount> menRows{
        123652, 119861, 116675, 114999, 117640, 66636,  47307,  38810,  52128,
        42929,  54835,  113077, 112393, 112203, 112105, 112036, 83807,  55711,
        116442, 115391, 116175, 115290, 218549, 205617, 270253, 262040, 205228,
        247857, 219981, 214346, 225167, 281627, 228818, 183557};
    const std::array<std::int64_t, kEventCount> womenRows{
        121727, 117963, 115863, 108390, 109432, 117197, 19932,  0,      78535,
        43771,  38242,  110278, 109082, 110707, 109520, 108968, 91314,  10000,
        111195, 113330, 112908, 110206, 219758, 217274, 271338, 262434, 213767,
        262017, 245445, 257442, 320733, 326859, 295453, 245802};
    for (int e = 0; e < kEventCount; ++e) {
        // The tables are indexed from 0 here, while the range test passes eventName the numbers 1
        // to kEventCount.
        const auto &m = menPointsTable()[e].ageFactor;
        const auto &w = womenPointsTable()[e].ageFactor;
        QCOMPARE(std::accumulate(m.begin(), m.end(), std::int64_t(0)), menRows[e]);
        QCOMPARE(std::accumulate(w.begin(), w.end(), std::int64_t(0)), womenRows[e]);
    }
}

void TestPoints::tableColumnSums()
{
    const std::array<std::int64_t, kAgeClassCount> menColumns{
        310000, 291681, 292166, 293809, 289714, 292254, 298455, 302403,
        304601, 312159, 318555, 330536, 348759, 383419, 454631};
    const std::array<std::int64_t, kAgeClassCount> womenColumns{
        300000, 292021, 297116, 298824, 299067, 303033, 306093, 313139,
        328008, 322682, 335875, 355107, 384604, 436397, 534916};
    // Each column adds one age class over all events. This catches a factor moved to the wrong
    // class within its row, which the row sums would miss.
    for (int k = 0; k < kAgeClassCount; ++k) {
        std::int64_t men = 0;
        std::int64_t women = 0;
        for (int e = 0; e < kEventCount; ++e) {
            men += menPointsTable()[e].ageFactor[k];
            women += womenPointsTable()[e].ageFactor[k];
        }
        QCOMPARE(men, menColumns[k]);
        QCOMPARE(women, womenColumns[k]);
    }
}

void TestPoints::tableConstants()
{
    // Spot checks on both ends and the shared rows, plus sums of A, B and C
    // weighted by event number so a value moved to another row shows.
    const PointsTable &men = menPointsTable();
    const PointsTable &women = womenPointsTable();
    QCOMPARE(men[0].a, 58.015);
    QCOMPARE(men[33].a, 47.8338);
    QCOMPARE(women[3].b, 91.7);
    QCOMPARE(women[7].a, 0.0);
    QCOMPARE(women[7].c, 0.0);
    QCOMPARE(men.gender, Gender::Men);
    QCOMPARE(women.gender, Gender::Women);
    // Men's rows 6 and 7 must carry the same A and B as row 5.
    for (int e : {6, 7}) {
        QCOMPARE(men[e].a, men[5].a);
        QCOMPARE(men[e].b, men[5].b);
    }
    // Gender::None and the out-of-range value 7 both fall back to the men's table.
    QCOMPARE(pointsTableFor(Gender::None).gender, Gender::Men);
    QCOMPARE(pointsTableFor(Gender::Women).gender, Gender::Women);
    QCOMPARE(pointsTableFor(static_cast<Gender>(7)).gender, Gender::Men);

    // Each value is weighted by its index plus one, so two unequal values swapped between rows
    // change the sum.
    const auto weighted = [](const PointsTable &t, double PointsTableRow::*field) {
        double sum = 0;
        for (int e = 0; e < kEventCount; ++e)
            sum += (e + 1) * t[e].*field;
        return sum;
    };
    QVERIFY(qAbs(weighted(men, &PointsTableRow::a) - 4791.7787367) < 1e-6);
    QVERIFY(qAbs(weighted(men, &PointsTableRow::b) - 551484.0) < 1e-6);
    QVERIFY(qAbs(weighted(men, &PointsTableRow::c) - 895.3) < 1e-6);
    QVERIFY(qAbs(weighted(women, &PointsTableRow::a) - 5028.9769286) < 1e-6);
    QVERIFY(qAbs(weighted(women, &PointsTableRow::b) - 602660.0) < 1e-6);
    QVERIFY(qAbs(weighted(women, &PointsTableRow::c) - 878.135) < 1e-6);
}

void TestPoints::pointsStayInRangeForAnyInput()
{
    // Every event, class and gender over odd and extreme results: the points
    // stay within 0..2000 and nothing traps under the sanitizers.
    const QStringList results{u"1"_qs,        u"0.00"_qs,       u".01"_qs,
                              u"99999.99"_qs, u"9.99.99.99"_qs, u"9999999999999999"_qs,
                              u"1a.2b"_qs,    u"..."_qs,        u"1.2.3.4"_qs,
                              u"0"_qs};
    for (Gender gender : {Gender::Women, Gender::Men}) {
        // The years include both int32 ends and 0, and the birth texts include empty, ordinary and
        // one longer than any int32. Together they push the age arithmetic to its limits.
        for (int year : {std::numeric_limits<std::int32_t>::min(), 0, 2023,
                         std::numeric_limits<std::int32_t>::max()}) {
            ScoringBasis c = context(gender, year);
            for (int e = 1; e <= kEventCount; ++e) {
                for (const QString &born : {u""_qs, u"1900"_qs, u"1988"_qs, u"99999999999"_qs}) {
                    for (const QString &r : results) {
                        // Results go through cleanNumberText first, so the odd strings reach
                        // computePoints in the cleaned form that the text tests pin down.
                        const auto p =
                            computePoints(c, eventName(e), cleanNumberText(r), born).points;
                        // QVERIFY2 names the result text that broke the range.
                        QVERIFY2(p >= 0 && p <= 2000, qPrintable(r));
                    }
                }
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestPoints)
#include "test_points.moc"
