// What the result entry does on a key or a click: a group selection that reads
// and sorts its file, a note, and the name and place lookups over full lists.
// Each must finish well inside one frame.

#include "report/groupresultfile.h"
#include "typing/lookup.h"
#include "typing/resultentry.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class YesPrompter : public EntryPrompter
{
public:
    void inform(const EntryMessage &) override {}
    bool confirm(const EntryMessage &) override { return true; }
};

OpenReport menIn2023()
{
    return {QStringLiteral("3"), Gender::Men, 2023, QString()};
}

EntryFields shotPut(int i)
{
    EntryFields f;
    f.eventNumber = QStringLiteral("30");
    f.eventName = QStringLiteral("Kule");
    f.mark = QStringLiteral("(5)");
    f.athlete = QStringLiteral("Utøver %1").arg(i);
    f.birthYear = QStringLiteral("1965");
    f.result = QStringLiteral("%1.%2").arg(10 + i % 5).arg(i % 100, 2, 10, QChar(u'0'));
    f.place = QStringLiteral("Bislett");
    f.date = QStringLiteral("08.06");
    return f;
}

// A group file of four results, worst first, so that loading is followed by a
// sort that moves every row.
void writeFullGroup()
{
    const OpenReport report = menIn2023();
    ResultEntry entry;
    entry.setReport(report);
    YesPrompter prompter;
    entry.selectGroup(4, prompter);
    for (int i = 0; i < 4; ++i) {
        EntryFields f = shotPut(i);
        entry.note(f, prompter);
    }
    ResultList reversed;
    for (int r = 1; r <= ResultList::kRowCount; ++r)
        reversed.row(r) = entry.list().row(ResultList::kRowCount + 1 - r);
    saveGroup(report.number, 4, reversed);
}

void BM_LoadGroupAndSort(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    writeFullGroup();
    for (auto _ : state) {
        ResultList list;
        ReportTotals totals;
        loadGroup(u"3", 4, list, totals);
        list.sortByPoints();
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_LoadGroupAndSort);

void BM_Note(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const OpenReport report = menIn2023();
    ResultEntry entry;
    entry.setReport(report);
    YesPrompter prompter;
    entry.selectGroup(4, prompter);
    int i = 0;
    for (auto _ : state) {
        // Into a full list after the first four: asks, replaces row 1, sorts.
        EntryFields f = shotPut(i++ % 50);
        benchmark::DoNotOptimize(entry.note(f, prompter));
    }
}
BENCHMARK(BM_Note);

AthleteList fullAthleteList()
{
    AthleteList athletes;
    for (int i = 0; i < AthleteList::kMaxEntries; ++i)
        athletes.add(QStringLiteral("Fornavn%1 Etternavn%2").arg(i).arg(i % 97),
                     QStringLiteral("19%1").arg(40 + i % 50));
    return athletes;
}

void BM_AthleteLookupTwoParts(benchmark::State &state)
{
    const AthleteList athletes = fullAthleteList();
    for (auto _ : state)
        benchmark::DoNotOptimize(searchAthletes(athletes, u"Etternavn1 Fornavn"));
}
BENCHMARK(BM_AthleteLookupTwoParts);

void BM_PlaceLookup(benchmark::State &state)
{
    PlaceList places;
    for (int i = 0; i < PlaceList::kMaxEntries; ++i)
        places.add(QStringLiteral("Stadion %1").arg(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(searchPlaces(places, u"Stadion"));
}
BENCHMARK(BM_PlaceLookup);

} // namespace

BENCHMARK_MAIN();
