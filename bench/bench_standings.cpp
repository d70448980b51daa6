// The series committee's season: 300 received report text files, about 3 500
// results, read, scored again, checked and ranked, as `pontarel-cli
// standings` does it for a folder of received reports.

#include "report/groupresultfile.h"
#include "reporting/receivedreports.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "rules/standings.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kReports = 300;

// A realistic report: two or three results in each group, events of the
// group, birth years of veterans, results that score.
QByteArray receivedReport(int team, QRandomGenerator &random)
{
    const bool women = team % 3 == 0;
    const Gender gender = women ? Gender::Women : Gender::Men;
    ReportRecord record;
    record.clubName = u"Klubb %1 IL"_qs.arg(team / 2);
    record.divisionAndGender =
        u"%1. divisjon%2"_qs.arg(1 + team % 4).arg(women ? u"  Kvinner" : u"  Menn");
    record.reportDate = u"01.10.2023"_qs;
    record.contactPerson = u"Kari Nordmann"_qs;
    record.district = u"Krets %1"_qs.arg(team % 7);
    record.year = u"2023"_qs;

    struct Event
    {
        int number;
        const char16_t *result;
    };
    const Event events[kGroupCount][3] = {
        {{2, u"13.45"}, {3, u"28.10"}, {4, u"1.04.50"}},
        {{12, u"2.35.00"}, {13, u"5.10.00"}, {15, u"19.30.00"}},
        {{23, u"1.45"}, {26, u"5.10"}, {28, u"10.20"}},
        {{30, u"11.20"}, {31, u"35.00"}, {32, u"40.00"}},
        {{1, u"8.40"}, {14, u"11.00.00"}, {33, u"30.00"}},
    };
    ReportTotals totals;
    std::array<ResultList, kGroupCount> lists;
    for (int g = 0; g < kGroupCount; ++g) {
        QByteArray bytes;
        const int count = 2 + int(random.bounded(2));
        for (int i = 0; i < count; ++i) {
            ResultRecord result;
            result.eventNumber = events[g][i].number;
            result.athlete = u"Utøver %1-%2"_qs.arg(team).arg(g * 4 + i);
            result.birthYear = QString::number(1950 + random.bounded(25));
            result.resultText = QString::fromUtf16(events[g][i].result);
            result.place = u"Bergen"_qs;
            result.date = u"12.06"_qs;
            result.pointsText =
                QString::number(standings::scoreRow(resultFromRecord(result), 2023, gender));
            bytes += encodeResultRecord(result);
        }
        addGroupRecords(bytes, g + 1, 0, lists[g], totals);
    }
    return encodeReportText(reportHeaderFromRecord(record), composeTotalReport(lists, totals));
}

void BM_SeasonOf300Reports(benchmark::State &state)
{
    QTemporaryDir dir;
    QRandomGenerator random(2023);
    int results = 0;
    for (int team = 0; team < kReports; ++team) {
        const QByteArray text = receivedReport(team, random);
        results += int(text.count("Bergen"));
        QFile file(QDir(dir.path()).filePath(u"rapport%1.txt"_qs.arg(team, 3, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            state.SkipWithError("could not write the reports");
            return;
        }
    }
    int teams = 0;
    for (auto _ : state) {
        const receivedreports::Received received = receivedreports::gather({dir.path()});
        const standings::Season season = standings::computeSeason(received.reports, {});
        teams = 0;
        for (const standings::Table &table : season.tables)
            teams += int(table.teams.size());
        benchmark::DoNotOptimize(teams);
    }
    state.counters["reports"] = kReports;
    state.counters["results"] = results;
    state.counters["teams"] = teams;
}
BENCHMARK(BM_SeasonOf300Reports)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
