// The season's selection: one team choosing from a long season (10,000 rows,
// the import with its scoring included), and a club of three teams splitting
// 60 athletes with 600 results between them. Both must answer at once when
// the secretary opens the season's results.

#include "common/reportcontext.h"
#include "rules/seasonpool.h"
#include "rules/selection.h"
#include "scoring/eventcatalogue.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// `rows` results of `athletes` athletes, each athlete with a few events of
// their own (so that keys repeat as in a real season), points as a club's
// veterans score them.
QList<selection::Candidate> season(int rows, int athletes, unsigned seed)
{
    std::mt19937 random(seed);
    QList<QList<int>> eventsOf;
    for (int a = 0; a < athletes; ++a) {
        QList<int> events;
        const int count = 3 + int(random() % 6);
        for (int e = 0; e < count; ++e)
            events.append(1 + int(random() % kEventCount));
        eventsOf.append(events);
    }
    QList<selection::Candidate> candidates;
    for (int i = 0; i < rows; ++i) {
        const int a = int(random() % unsigned(athletes));
        selection::Candidate c;
        c.event = eventsOf[a][qsizetype(random() % unsigned(eventsOf[a].size()))];
        c.eventKey = eventName(c.event).toString();
        c.athlete = seriesrules::athleteOf(QStringLiteral("Utøver %1").arg(a),
                                           QString::number(1940 + a % 40));
        c.points = 300 + std::int32_t(random() % 700);
        candidates.append(c);
    }
    return candidates;
}

void BM_OneTeam10000Rows(benchmark::State &state)
{
    const QList<selection::Candidate> candidates = season(10000, 400, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(selection::selectTeam(candidates, Gender::Men, 4).total);
}
BENCHMARK(BM_OneTeam10000Rows)->Unit(benchmark::kMillisecond);

void BM_ImportAndSelect10000Rows(benchmark::State &state)
{
    std::mt19937 random(2);
    QByteArray bytes = "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\r\n";
    for (int i = 0; i < 10000; ++i) {
        const int a = int(random() % 400);
        const bool shot = random() % 2;
        bytes += QStringLiteral("Utøver %1;%2;%3;%4;Bislett;%5.06\r\n")
                     .arg(a)
                     .arg(1940 + a % 40)
                     .arg(shot ? QStringLiteral("Kule") : QStringLiteral("100 m"))
                     .arg(shot ? QStringLiteral("%1,%2").arg(8 + random() % 6).arg(random() % 100)
                               : QStringLiteral("1%1,%2").arg(2 + random() % 6).arg(random() % 100))
                     .arg(10 + random() % 20)
                     .toUtf8();
    }
    for (auto _ : state) {
        const seasonpool::SeasonPool pool = seasonpool::readSeasonPool(bytes, Gender::Men, 2023);
        QList<selection::Candidate> candidates;
        for (const seasonpool::PoolRow &row : pool.rows) {
            selection::Candidate c;
            c.points = row.row.points.counts();
            c.event = row.row.eventNumber;
            c.eventKey = seriesrules::eventKey(row.row.event);
            c.athlete = seriesrules::athleteOf(row.row.athlete, row.row.birthYear);
            candidates.append(c);
        }
        benchmark::DoNotOptimize(selection::selectTeam(candidates, Gender::Men, 4).total);
    }
}
BENCHMARK(BM_ImportAndSelect10000Rows)->Unit(benchmark::kMillisecond);

void BM_ClubOfThreeTeams(benchmark::State &state)
{
    const QList<selection::Candidate> candidates = season(600, 60, unsigned(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            selection::selectTeams(candidates, Gender::Men, {4, 3, 3}).front().total);
    }
}
BENCHMARK(BM_ClubOfThreeTeams)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ClubOfThreeWomensTeams(benchmark::State &state)
{
    const QList<selection::Candidate> candidates = season(600, 60, 6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            selection::selectTeams(candidates, Gender::Women, {2, 2, 2}).front().total);
    }
}
BENCHMARK(BM_ClubOfThreeWomensTeams)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
