// The editor's loads of a very large text file and the total report with its
// text file: what a press of "Rapport", "Lag rapportfil" or a file button in
// the editor costs at the sizes the program meets.

#include "editing/editorfiles.h"
#include "report/groupresultfile.h"
#include "report/report.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kLargeFileBytes = 50LL * 1024 * 1024;

// A working directory of its own for one benchmark, left as it was after.
class BenchDir
{
public:
    BenchDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~BenchDir() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// RAPPORT.TXT of 50 MB in lines of about 80 characters, CR LF ended.
qint64 writeLargeReportFile()
{
    QFile file(editorFileName(EditorFile::Report));
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    QByteArray block;
    for (int i = 0; block.size() < (1 << 20); ++i) {
        block += "Linje " + QByteArray::number(i) +
                 "  Ola Nordmann        1960   13.45   812   Bergen   12.06  tekst\r\n";
    }
    qint64 lines = 0;
    const qint64 linesPerBlock = block.count('\n');
    while (file.size() < kLargeFileBytes) {
        file.write(block);
        lines += linesPerBlock;
    }
    return lines;
}

void BM_EditorFirstLoad(benchmark::State &state)
{
    BenchDir dir;
    writeLargeReportFile();
    for (auto _ : state) {
        EditorFiles files;
        files.open();
        const EditorLoad load = files.load(EditorFile::Report, u"");
        if (!load.tooLarge)
            state.SkipWithError("the file was taken whole");
        benchmark::DoNotOptimize(load.text.size());
    }
}
BENCHMARK(BM_EditorFirstLoad)->Unit(benchmark::kMillisecond);

// The second press of the same button after the user emptied the text area:
// skips the lines the first load took and takes the next portion.
void BM_EditorContinuedLoad(benchmark::State &state)
{
    BenchDir dir;
    writeLargeReportFile();
    for (auto _ : state) {
        state.PauseTiming();
        EditorFiles files;
        files.open();
        files.load(EditorFile::Report, u"");
        state.ResumeTiming();
        const EditorLoad load = files.load(EditorFile::Report, u"");
        benchmark::DoNotOptimize(load.text.size());
    }
}
BENCHMARK(BM_EditorContinuedLoad)->Unit(benchmark::kMillisecond);

// A continued load late in the file, after many presses: all the lines before
// it are read and skipped.
void BM_EditorPortionNearTheEnd(benchmark::State &state)
{
    BenchDir dir;
    const qint64 lines = writeLargeReportFile();
    const QString fileName = editorFileName(EditorFile::Report);
    for (auto _ : state) {
        const EditorPortion portion = readEditorPortion(fileName, lines - 100, 0);
        if (portion.lines.isEmpty())
            state.SkipWithError("nothing read");
        benchmark::DoNotOptimize(portion.lines.size());
    }
}
BENCHMARK(BM_EditorPortionNearTheEnd)->Unit(benchmark::kMillisecond);

// Report «3» with four results in every group.
void writeFullReport()
{
    for (int group = 1; group <= kGroupCount; ++group) {
        ResultList list;
        for (int r = 1; r <= ResultList::kRowCount; ++r) {
            ResultRecord record;
            record.eventNumber = 1 + (group * 7 + r) % 34;
            record.athlete = QStringLiteral("Utøver %1-%2 Etternavnsen").arg(group).arg(r);
            record.birthYear = QStringLiteral("1955");
            record.resultText = QStringLiteral("12.%1").arg(10 + r);
            record.pointsText = QString::number(700 + 10 * r + group);
            record.place = QStringLiteral("Bislett stadion");
            record.date = QStringLiteral("08.06");
            list.row(r) = resultFromRecord(record);
        }
        saveGroup(u"3", group, list);
    }
}

ReportHeader header()
{
    ReportRecord record;
    record.reportNumber = 3;
    record.clubName = QStringLiteral("Ørsta IL");
    record.divisionAndGender = QStringLiteral("Veteran 2  Menn");
    record.year = QStringLiteral("2023");
    return reportHeaderFromRecord(record);
}

TotalReport buildFromFiles()
{
    return totalReportOf(Report::load(QString(), QStringLiteral("3")).report);
}

void BM_BuildTotalReport(benchmark::State &state)
{
    BenchDir dir;
    writeFullReport();
    for (auto _ : state) {
        const TotalReport report = buildFromFiles();
        if (report.lastReportRow != 5 * 6 + 4)
            state.SkipWithError("not a full report");
        benchmark::DoNotOptimize(report.rows.size());
    }
}
BENCHMARK(BM_BuildTotalReport)->Unit(benchmark::kMicrosecond);

void BM_BuildAndWriteReportTextFile(benchmark::State &state)
{
    BenchDir dir;
    writeFullReport();
    const ReportHeader reportHeader = header();
    for (auto _ : state) {
        const TotalReport report = buildFromFiles();
        if (!writeReportTextFile(reportHeader, report).ok)
            state.SkipWithError("RAPPORT.TXT not written");
    }
}
BENCHMARK(BM_BuildAndWriteReportTextFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
