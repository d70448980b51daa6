/*
 * Tests selectTeam and selectTeams in two ways. Fixed table cases compare exact placements. Seeded
 * random pools compare totals with exhaustive searches. candidate builds each input. verifyLegal
 * checks every selection against the rules on its own. BruteForce finds the best single-team total
 * by trying every assignment. bruteForceSplit tries every athlete-to-team assignment and runs
 * selectTeam on each team's share. verifySplit adds the check that no athlete appears on two
 * teams.
 */
#include "rules/selection.h"

#include "common/reportcontext.h"
#include "scoring/eventcatalogue.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <random>

using namespace selection;

// Registering these types lets QTest data columns and QFETCH carry Candidate and Placement lists.
Q_DECLARE_METATYPE(selection::Candidate)
Q_DECLARE_METATYPE(selection::Placement)

namespace {

// Every athlete gets the same second argument to athleteOf, so two candidates can differ as
// athletes only through the name given.
Candidate candidate(const char16_t *athlete, int event, std::int32_t points)
{
    Candidate c;
    c.points = points;
    c.event = event;
    c.eventKey = seriesrules::eventKey(eventName(event));
    c.athlete = seriesrules::athleteOf(QString::fromUtf16(athlete), u"1960");
    return c;
}

// The best total over every assignment of every candidate to nothing, its own
// group or VALGFRIE, checked against the rules directly.
struct BruteForce
{
    // Held by reference, so the list must outlive this object.
    const QList<Candidate> &candidates;
    Gender gender;
    int k;
    // Places taken so far on the current branch in groups 1..5, at index group - 1.
    std::array<int, 5> used{};
    // Athlete and event keys placed on the current branch, pushed and popped as a stack while
    // backtracking.
    QList<std::pair<seriesrules::Athlete, QString>> keys;
    // Starts at 0, the total of the empty selection, which is always reachable.
    std::int64_t best = 0;
    // Per candidate, whether group 1..5 may hold it: its own group or VALGFRIE.
    QList<std::array<bool, 5>> allows;

    BruteForce(const QList<Candidate> &list, Gender g, int perGroup)
        : candidates(list), gender(g), k(perGroup)
    {
        for (const Candidate &c : candidates) {
            std::array<bool, 5> a{};
            for (int group = 1; group <= 5; ++group) {
                // Group 5 takes any event groupAllows for it. Groups 1..4 take only the
                // candidate's own group, so at most two groups are open to any candidate.
                a[size_t(group - 1)] =
                    seriesrules::groupAllows(group, gender, c.event) &&
                    (group == 5 || seriesrules::ownGroup(c.event, gender) == group);
            }
            allows.append(a);
        }
    }

    // Depth-first over candidate i, carrying the total so far. Each candidate is first left out,
    // then tried in every open group with room. With at most two open groups that is at most 3^9 =
    // 19683 leaves for the nine candidates the random test draws.
    void run(qsizetype i, std::int64_t total)
    {
        if (i == candidates.size()) {
            best = std::max(best, total);
            return;
        }
        run(i + 1, total);
        const Candidate &c = candidates[i];
        const std::pair<seriesrules::Athlete, QString> key{c.athlete, c.eventKey};
        // Zero-point results and a second result for the same athlete and event key are never
        // placed, matching what verifyLegal demands.
        if (c.points <= 0 || keys.contains(key))
            return;
        for (int group = 1; group <= 5; ++group) {
            if (!allows[size_t(i)][size_t(group - 1)] || used[size_t(group - 1)] >= k)
                continue;
            // Every change made here is undone after the recursive call, so the sibling branches
            // see the same used and keys.
            ++used[size_t(group - 1)];
            keys.append(key);
            run(i + 1, total + c.points);
            keys.removeLast();
            --used[size_t(group - 1)];
        }
    }
};

// What every selection must be: legal, its total its points, each group in
// tie order.
void verifyLegal(const QList<Candidate> &candidates, Gender gender, int k,
                 const TeamSelection &selection)
{
    // A failing QVERIFY or QCOMPARE here returns only from this helper. The caller goes on running
    // after the failure is recorded.
    std::array<int, 5> used{};
    QSet<int> indices;
    QSet<std::pair<seriesrules::Athlete, QString>> keys;
    std::int64_t total = 0;
    for (qsizetype p = 0; p < selection.placements.size(); ++p) {
        const Placement &placement = selection.placements[p];
        const Candidate &c = candidates[placement.candidate];
        QVERIFY(placement.group >= 1 && placement.group <= 5);
        QVERIFY(seriesrules::groupAllows(placement.group, gender, c.event));
        if (placement.group < 5)
            QCOMPARE(seriesrules::ownGroup(c.event, gender), placement.group);
        // The count is raised before comparing, so the (k+1)th placement in a group fails.
        QVERIFY(++used[size_t(placement.group - 1)] <= k);
        QVERIFY(c.points > 0);
        // Each candidate index may be placed once.
        QVERIFY(!indices.contains(placement.candidate));
        indices.insert(placement.candidate);
        const std::pair<seriesrules::Athlete, QString> key{c.athlete, c.eventKey};
        QVERIFY(!keys.contains(key));
        keys.insert(key);
        total += c.points;
        // Order rule: groups never go down, and within a group points go down, with equal points
        // ordered by ascending candidate index.
        if (p > 0) {
            const Placement &before = selection.placements[p - 1];
            QVERIFY(before.group <= placement.group);
            if (before.group == placement.group) {
                const Candidate &b = candidates[before.candidate];
                QVERIFY(b.points > c.points ||
                        (b.points == c.points && before.candidate < placement.candidate));
            }
        }
    }
    QCOMPARE(selection.total, total);
}

// Turns (candidate, group) pairs into the expected Placement list, in the given order.
QList<Placement> placed(std::initializer_list<std::pair<int, int>> list)
{
    QList<Placement> result;
    for (const auto &[candidate, group] : list)
        result.append(Placement{candidate, group});
    return result;
}

} // namespace

// Qt test object; each private slot runs as a test, and a _data slot feeds rows to the slot of the
// same name.
class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void againstBruteForce();
    void placements_data();
    void placements();
    void splitAgainstBruteForce();
    void splitLeavesTheSecondTeamItsAthletes_data();
    void splitLeavesTheSecondTeamItsAthletes();
};

// Many small random pools, seeded so that every run sees the same ones: few
// athletes and events so that keys repeat, points from a small range so that
// ties are common, and the events whose options differ (women's «110m HK»
// only in LØP 1, women's «3000m H» nowhere, numbers outside the catalogue).
void TestSelection::againstBruteForce()
{
    // A fixed seed makes every run draw the same 3000 pools.
    std::mt19937 random(20231);
    // Odd rounds draw only from the first five events, so athlete and event keys repeat more
    // often.
    const std::array<int, 12> events = {1, 2, 3, 8, 12, 18, 23, 26, 30, 31, 0, 35};
    const std::array<const char16_t *, 3> athletes = {u"Ola", u"Per", u"Kari"};
    for (int round = 0; round < 3000; ++round) {
        const Gender gender = random() % 2 ? Gender::Women : Gender::Men;
        const int k = 1 + int(random() % 3);
        const int n = 1 + int(random() % 9);
        QList<Candidate> candidates;
        for (int i = 0; i < n; ++i) {
            candidates.append(candidate(athletes[random() % athletes.size()],
                                        events[random() % (round % 2 ? 5 : events.size())],
                                        std::int32_t(random() % 12)));
        }
        const TeamSelection selection = selectTeam(candidates, gender, k);
        verifyLegal(candidates, gender, k, selection);
        BruteForce brute(candidates, gender, k);
        brute.run(0, 0);
        // Prints the round's parameters before the comparison fails, since QCOMPARE alone shows
        // only the two totals.
        if (selection.total != brute.best)
            qWarning("round %d: gender %d, k %d, %d candidates", round, int(gender), k, n);
        QCOMPARE(selection.total, brute.best);
    }
}

void TestSelection::placements_data()
{
    // Gender travels as an int and is cast back in placements.
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("perGroup");
    QTest::addColumn<QList<Candidate>>("candidates");
    QTest::addColumn<QList<Placement>>("expected");

    const int men = int(Gender::Men);
    const int women = int(Gender::Women);
    // With two places per group, the row expects 900 and 880 to fill group 1. The 870 then
    // overflows to group 5, while the 850 sits alone in group 2, giving a total of 3500.
    QTest::newRow("own groups first, the overflow to VALGFRIE")
        << men << 2
        << QList<Candidate>{candidate(u"Ola", 2, 900), candidate(u"Per", 2, 880),
                            candidate(u"Per", 1, 870), candidate(u"Ola", 12, 850)}
        << placed({{0, 1}, {1, 1}, {3, 2}, {2, 5}});
    // The trailing space still counts as the same athlete, so only the 700 is kept.
    QTest::newRow("one result per athlete and event, marks ignored")
        << men << 4
        << QList<Candidate>{candidate(u"Ola", 30, 500), candidate(u"Ola", 30, 700),
                            candidate(u"Ola ", 30, 600)}
        << placed({{1, 4}});
    // All three names are expected to be one athlete: event 30 keeps its 700, and event 26 adds
    // 600 in group 3.
    QTest::newRow("one athlete written surname first and first name first")
        << men << 4
        << QList<Candidate>{candidate(u"Nordmann, Ola", 30, 700),
                            candidate(u"Ola Nordmann", 30, 650),
                            candidate(u"ola nordmann", 26, 600)}
        << placed({{2, 3}, {0, 4}});
    // Three equal 600s with two places in group 3: indices 0 and 1 take it, and 2 goes to group 5.
    QTest::newRow("equal points: candidate order")
        << men << 2
        << QList<Candidate>{candidate(u"Per", 26, 600), candidate(u"Ola", 26, 600),
                            candidate(u"Kari", 26, 600)}
        << placed({{0, 3}, {1, 3}, {2, 5}});
    // The row expects 9 in group 1 plus 10 in group 5, totalling 19, rather than 10 alone in group
    // 1.
    QTest::newRow("a result only its own group takes gets the place")
        << women << 1 << QList<Candidate>{candidate(u"Kari", 2, 10), candidate(u"Kari", 8, 9)}
        << placed({{1, 1}, {0, 5}});
    // One place per group: 10 takes group 1, 9 takes group 5, 8 has no place left, and 1 fills
    // group 2, totalling 20.
    QTest::newRow("VALGFRIE full: the lower result left out")
        << men << 1
        << QList<Candidate>{candidate(u"Ola", 1, 10), candidate(u"Per", 1, 9),
                            candidate(u"Kari", 1, 8), candidate(u"Ola", 12, 1)}
        << placed({{0, 1}, {3, 2}, {1, 5}});
    QTest::newRow("nothing for 0 points, unknown events or women's steeple")
        << women << 4
        << QList<Candidate>{candidate(u"Kari", 2, 0), candidate(u"Kari", 35, 500),
                            candidate(u"Kari", 18, 500)}
        << QList<Placement>{};
}

void TestSelection::placements()
{
    QFETCH(int, gender);
    QFETCH(int, perGroup);
    QFETCH(QList<Candidate>, candidates);
    QFETCH(QList<Placement>, expected);
    const TeamSelection selection = selectTeam(candidates, static_cast<Gender>(gender), perGroup);
    // Compares the whole list, so order matters as well as membership.
    QCOMPARE(selection.placements, expected);
    verifyLegal(candidates, static_cast<Gender>(gender), perGroup, selection);
}

namespace {

// Every way to give each athlete to one team or none, each team then taking
// its best (selectTeam, exact by the test above); the best totals compared
// team by team, the first first.
QList<std::int64_t> bruteForceSplit(const QList<Candidate> &candidates, Gender gender,
                                    const QList<int> &perGroup)
{
    // Distinct athletes in first-seen order, each one a digit of the counter below.
    QList<seriesrules::Athlete> athletes;
    for (const Candidate &c : candidates) {
        if (!athletes.contains(c.athlete))
            athletes.append(c.athlete);
    }
    const int teams = int(perGroup.size());
    QList<std::int64_t> best;
    // Per athlete, 0 means no team and t means team t. The whole list counts in base teams + 1, so
    // (teams + 1)^athletes assignments are tried, for example 3^5 = 243.
    QList<int> teamOf(athletes.size(), 0);
    for (;;) {
        QList<std::int64_t> totals;
        for (int t = 0; t < teams; ++t) {
            QList<int> allowed;
            for (int i = 0; i < candidates.size(); ++i) {
                if (teamOf[athletes.indexOf(candidates[i].athlete)] == t + 1)
                    allowed.append(i);
            }
            totals.append(selectTeam(candidates, gender, perGroup[t], &allowed).total);
        }
        // QList comparison is lexicographic, so the first team's total is maximized first, then
        // the second's, and so on.
        if (best.isEmpty() || totals > best)
            best = totals;
        qsizetype a = 0;
        // Odometer step with carry. With two teams, {2, 0} becomes {0, 1}.
        while (a < teamOf.size() && ++teamOf[a] > teams)
            teamOf[a++] = 0;
        // Every digit carried, so each assignment has been seen; an empty athlete list stops after
        // one pass.
        if (a == teamOf.size())
            break;
    }
    return best;
}

void verifySplit(const QList<Candidate> &candidates, Gender gender, const QList<int> &perGroup,
                 const QList<TeamSelection> &teams)
{
    QCOMPARE(teams.size(), perGroup.size());
    QHash<seriesrules::Athlete, int> teamOf;
    for (int t = 0; t < teams.size(); ++t) {
        verifyLegal(candidates, gender, perGroup[t], teams[t]);
        for (const Placement &placement : teams[t].placements) {
            const seriesrules::Athlete &athlete = candidates[placement.candidate].athlete;
            // value falls back to t, so an athlete seen before passes only when that earlier
            // sighting was on this same team.
            QCOMPARE(teamOf.value(athlete, t), t);
            teamOf.insert(athlete, t);
        }
    }
}

QList<std::int64_t> totalsOf(const QList<TeamSelection> &teams)
{
    QList<std::int64_t> totals;
    for (const TeamSelection &team : teams)
        totals.append(team.total);
    return totals;
}

} // namespace

// Small random clubs: up to five athletes so that every split can be tried.
void TestSelection::splitAgainstBruteForce()
{
    // Fixed seed. Points start at 1, so every result is placeable by points.
    std::mt19937 random(777);
    const std::array<int, 7> events = {1, 2, 12, 26, 30, 8, 18};
    const std::array<const char16_t *, 5> athletes = {u"Ola", u"Per", u"Kari", u"Knut", u"Liv"};
    for (int round = 0; round < 250; ++round) {
        const Gender gender = random() % 2 ? Gender::Women : Gender::Men;
        QList<int> perGroup;
        const int teams = 2 + int(random() % 2);
        for (int t = 0; t < teams; ++t)
            perGroup.append(1 + int(random() % 2));
        // Three-team pools get at most four athletes, keeping the split search at 4^4 = 256
        // assignments.
        const int athleteCount = 2 + int(random() % (teams == 3 ? 3 : 4));
        const int n = 2 + int(random() % 9);
        QList<Candidate> candidates;
        for (int i = 0; i < n; ++i) {
            candidates.append(candidate(athletes[random() % size_t(athleteCount)],
                                        events[random() % events.size()],
                                        std::int32_t(1 + random() % 9)));
        }
        const QList<TeamSelection> split = selectTeams(candidates, gender, perGroup);
        verifySplit(candidates, gender, perGroup, split);
        const QList<std::int64_t> expected = bruteForceSplit(candidates, gender, perGroup);
        if (totalsOf(split) != expected)
            qWarning("round %d", round);
        QCOMPARE(totalsOf(split), expected);
    }
}

// Cases where the first team, given the athletes it would take on its own,
// reaches its best but leaves the second team less than it could have.
void TestSelection::splitLeavesTheSecondTeamItsAthletes_data()
{
    QTest::addColumn<QList<Candidate>>("candidates");
    QTest::addColumn<QList<int>>("perGroup");
    QTest::addColumn<QList<std::int64_t>>("totals");
    QTest::addColumn<QList<Placement>>("second");

    // Per's two 900s give the first team 1800, leaving Ola's 900 for the second.
    QTest::newRow("one athlete fills the first team")
        << QList<Candidate>{candidate(u"Ola", 2, 900), candidate(u"Per", 2, 900),
                            candidate(u"Per", 1, 900)}
        << QList<int>{1, 1} << QList<std::int64_t>{1800, 900} << placed({{0, 1}});
    // Liv's two events make 1400 for the first team. Kari's 700 in group 4 and Knut's 600 in group
    // 5 then give the second 1300.
    QTest::newRow("equal throwers: the one with a second event stays")
        << QList<Candidate>{candidate(u"Kari", 30, 700), candidate(u"Liv", 30, 700),
                            candidate(u"Liv", 31, 700), candidate(u"Knut", 31, 600)}
        << QList<int>{1, 1} << QList<std::int64_t>{1400, 1300} << placed({{0, 4}, {3, 5}});
    // After Per's 1800, Ola and Knut give 1400 to the second team, and the third gets nothing.
    QTest::newRow("three teams") << QList<Candidate>{candidate(u"Ola", 2, 900),
                                                     candidate(u"Per", 2, 900),
                                                     candidate(u"Per", 1, 900),
                                                     candidate(u"Knut", 1, 500)}
                                 << QList<int>{1, 1, 1} << QList<std::int64_t>{1800, 1400, 0}
                                 << placed({{0, 1}, {3, 5}});
}

void TestSelection::splitLeavesTheSecondTeamItsAthletes()
{
    QFETCH(QList<Candidate>, candidates);
    QFETCH(QList<int>, perGroup);
    QFETCH(QList<std::int64_t>, totals);
    QFETCH(QList<Placement>, second);
    const QList<TeamSelection> split = selectTeams(candidates, Gender::Men, perGroup);
    verifySplit(candidates, Gender::Men, perGroup, split);
    QCOMPARE(totalsOf(split), totals);
    // Only the second team's exact placements are checked; the first is checked through its total.
    QCOMPARE(split[1].placements, second);
}

// Supplies main without a GUI application. The class is declared in this file, so its moc output
// is included at the end.
QTEST_GUILESS_MAIN(TestSelection)
#include "test_selection.moc"
