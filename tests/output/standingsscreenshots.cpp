// Takes the screenshot of the series committee's tables for the README (run
// by scripts/screenshots.sh):
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/output/pontarel-standings-screenshots
//     docs/screenshots
//
// Not a test: in a directory of its own it writes the reports of a small
// season as the clubs would send them, computes the tables as the committee
// would, and renders the window with the men's 2nd division chosen.

#include "output/standingswindow.h"
#include "report/groupresultfile.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "support/records.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using screenshots::save;

namespace {

// One result to put into a report. `group` is 1-based, since it indexes the per-group arrays as
// `group - 1`.
struct Run
{
    int group;
    int event;
    const char16_t *athlete;
    const char16_t *birthYear;
    const char16_t *result;
};

// Scores each run, gathers the encoded records per group, and feeds them to `addGroupRecords` to
// fill the result lists and totals. Then it writes the header and total report as one text file.
// Returns false if the file can't be opened or nothing is written.
bool writeReport(const QString &file, const QString &club, const QString &division,
                 const QList<Run> &runs)
{
    // Any division name without "Menn" is scored as women's, as with "1. divisjon  Kvinner" below.
    const Gender gender = division.contains(u"Menn") ? Gender::Men : Gender::Women;
    ReportTotals totals;
    std::array<ResultList, kGroupCount> lists;
    std::array<QByteArray, kGroupCount> bytes;
    for (const Run &run : runs) {
        ResultRecord record = resultRecord(
            run.event, QString::fromUtf16(run.athlete), QString::fromUtf16(run.birthYear),
            QString::fromUtf16(run.result), {}, u"Bergen"_qs, u"12.06"_qs);
        // The points are computed for 2023 and the division's gender before encoding. This keeps
        // the stored text in step with the year in the header.
        record.pointsText =
            QString::number(standings::scoreRow(resultFromRecord(record), 2023, gender));
        // Runs of the same group are appended in the order given.
        bytes[run.group - 1] += encodeResultRecord(record);
    }
    // Every group is passed on, including those with no runs, whose byte array stays empty.
    for (int g = 0; g < kGroupCount; ++g)
        addGroupRecords(bytes[g], g + 1, 0, lists[g], totals);
    const ReportRecord header = reportRecord(1, club, division, {.year = u"2023"_qs});
    QFile out(file);
    return out.open(QIODevice::WriteOnly) &&
           out.write(encodeReportText(reportHeaderFromRecord(header),
                                      composeTotalReport(lists, totals))) > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::prepareApplication();
    // A missing argument exits with 2. Every other failure below exits with 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::optional<QDir> outputDirectory = screenshots::outputDirectory(argv[1]);
    if (!outputDirectory)
        return 1;
    QTemporaryDir work;
    // The work folder becomes the current one, so the relative paths of the reports and of `mappe`
    // all point inside it.
    if (!work.isValid() || !QDir::setCurrent(work.path()) || !QDir().mkdir(u"innkommet"_qs))
        return 1;

    const char16_t *clubs[] = {u"Ørsta IL",       u"Volda TI",  u"IL Gneist", u"Fana IL",
                               u"Bækkelagets SK", u"Tjalve IF", u"Ås IL"};
    const char16_t *runners[] = {u"Ola Nordmann", u"Jon Vik",   u"Arne Bakke", u"Lars Berg",
                                 u"Tor Moe",      u"Even Dahl", u"Nils Haug"};
    const char16_t *jumpers[] = {u"Per Hansen", u"Kåre Lie",   u"Odd Rud",  u"Geir Aas",
                                 u"Rolf Li",    u"Eirik Sand", u"Leif Ness"};
    const char16_t *times[] = {u"12.40", u"12.55", u"12.70", u"12.85",
                               u"13.00", u"13.00", u"13.80"};
    bool ok = true;
    // Seven teams, each with a runner in group 1 and a jumper in groups 3 and 4. The `&&` stops
    // writing after the first failed report.
    for (int i = 0; i < 7; ++i) {
        ok = ok && writeReport(u"innkommet/lag%1.txt"_qs.arg(i), QString::fromUtf16(clubs[i]),
                               u"2. divisjon  Menn"_qs,
                               {{1, 2, runners[i], u"1965", times[i]},
                                {3, 26, jumpers[i], u"1970", u"5.10"},
                                {4, 30, jumpers[i], u"1970", u"11.50"}});
    }
    // The same athlete counted for two teams.
    ok = ok && writeReport(u"innkommet/lag7.txt"_qs, u"Ørsta IL"_qs, u"1. divisjon  Menn"_qs,
                           {{1, 2, u"Ola Nordmann", u"1965", u"12.40"}});
    // A women's report, so the folder holds both genders.
    ok = ok && writeReport(u"innkommet/lag8.txt"_qs, u"Hareid IL"_qs, u"1. divisjon  Kvinner"_qs,
                           {{1, 2, u"Kari Li", u"1970", u"14.20"}});
    if (!ok)
        return 1;

    Tserietabeller tables;
    tables.showAndActivate();
    // Set to the folder relative to the work directory, before the computation reads it.
    tables.mappe->setText(u"innkommet"_qs);
    tables.Beregnknapp->click();
    tables.tabellvalg->setCurrentIndex(1);
    // Exits with 0 only if the image was saved.
    return save(&tables, *outputDirectory, u"standingswindow.png"_qs) ? 0 : 1;
}
