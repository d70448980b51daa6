/*
 * Tests for the standings command, each run as a separate process through runCli, with checks on
 * its stdout lines, stderr and exit code. The helpers build report files and report directories
 * the way the entry window writes them, and score results with standings::scoreRow, so that the
 * expected totals come from the same scoring code. Output is a "TABLE" line per gender and
 * division, then one row per team, then any "FINDING" lines. The exit codes the tests expect are 0
 * for a clean run, 1 when there are findings or skipped inputs, and 2 for bad arguments.
 */
#include "clirun.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "rules/standings.h"
#include "support/files.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// One result as typed into the entry window. group is 1-based and must lie in 1..kGroupCount,
// because recordsOf indexes groups[group - 1].
struct Entry
{
    int group;
    int event;
    QString athlete;
    QString birthYear;
    QString result;
};

// The results scored as the entry window scores them, so that the written
// points are right unless a test makes them wrong.
QList<QList<ResultRecord>> recordsOf(const QList<Entry> &entries, Gender gender, int year)
{
    // Always kGroupCount lists, so a group with no entries still yields an empty list and an empty
    // result file.
    QList<QList<ResultRecord>> groups(kGroupCount);
    for (const Entry &e : entries) {
        // Every record gets the same place and date, so only the event, athlete, birth year and
        // result differ between rows.
        ResultRecord record = resultRecord(e.event, e.athlete, e.birthYear, e.result, QString(),
                                           u"Bergen"_qs, u"12.06"_qs);
        // Stored as the entry window stores them: the cap as «>200».
        const std::int32_t points = standings::scoreRow(resultFromRecord(record), year, gender);
        // A score of 2000 or more is stored as the text ">200" instead of a number, and
        // overTheCapAgreesWithTheCheck depends on that text appearing in the report.
        record.pointsText = points >= 2000 ? u">200"_qs : QString::number(points);
        groups[e.group - 1].append(record);
    }
    return groups;
}

// Report number 1 with a fixed date and season year 2023. The district is empty unless given.
ReportRecord header(const QString &club, const QString &division, const QString &district = {})
{
    return reportRecord(1, club, division,
                        {u"01.10.2023"_qs, u"Kari"_qs, {}, {}, {}, district, u"2023"_qs});
}

Gender genderOf(const ReportRecord &record)
{
    // Any division text that does not contain "Menn" counts as women, for example "Mosjon
    // Kvinner".
    return record.divisionAndGender.contains(u"Menn") ? Gender::Men : Gender::Women;
}

// The report as the entry window writes RAPPORT.TXT.
QByteArray reportText(const ReportRecord &record, const QList<Entry> &entries)
{
    // The groups go through resultFileBytes and addGroupRecords, the same path a read result file
    // takes. The lists and totals therefore match what the program computes from the directory
    // form of the same entries.
    ReportTotals totals;
    std::array<ResultList, kGroupCount> lists;
    // The season year is fixed at 2023 here, so a report for another season must be edited
    // afterwards (see nextListReadBackAsPrevious).
    const auto groups = recordsOf(entries, genderOf(record), 2023);
    for (int g = 1; g <= kGroupCount; ++g)
        addGroupRecords(resultFileBytes(groups[g - 1]), g, 0, lists[g - 1], totals);
    return encodeReportText(reportHeaderFromRecord(record), composeTotalReport(lists, totals));
}

// A report directory with its reports 1, 2, ...
bool writeReportDirectory(const QString &path, const QList<ReportRecord> &records,
                          const QList<QList<Entry>> &entries)
{
    // mkpath also succeeds when the directory already exists.
    QDir dir;
    if (!dir.mkpath(path))
        return false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Whatever number the caller set is replaced, so the i-th record always becomes report i +
        // 1 and its source shows as RAPPORT.VSR#(i + 1).
        ReportRecord record = records[i];
        record.reportNumber = std::int32_t(i + 1);
        // Each record is written through ReportListFile into the same RAPPORT.VSR in the
        // directory.
        if (!ReportListFile(QDir(path).filePath(u"RAPPORT.VSR"_qs)).write(record).ok)
            return false;
        // entries must hold at least records.size() lists; entries[i] belongs to records[i].
        const auto groups = recordsOf(entries[i], genderOf(record), 2023);
        for (int g = 1; g <= kGroupCount; ++g) {
            // Group files are named from the report number and group, giving one file per group
            // for each report, empty groups included.
            if (!writeBytes(QDir(path).filePath(groupFileName(QString::number(i + 1), g)),
                            resultFileBytes(groups[g - 1])))
                return false;
        }
    }
    // Returns false at the first failed write, which may leave a partly written directory.
    return true;
}

// Expected score for a single result with the season year 2023, built from the same record fields
// the report helpers use.
int points(int event, const QString &birthYear, const QString &result, Gender gender)
{
    Result row = resultFromRecord(resultRecord(event, {}, birthYear, result, {}, {}, {}));
    return standings::scoreRow(row, 2023, gender);
}

QStringList lines(const QByteArray &bytes)
{
    // Trailing-newline handling: "a\nb\n" splits to {"a", "b", ""} and the last empty item is
    // dropped. Empty bytes give an empty list, because splitting "" yields {""}.
    QStringList out = QString::fromUtf8(bytes).split(u'\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

} // namespace

class TestStandingsCommand : public QObject
{
    Q_OBJECT

private slots:
    // A fresh TempWorkDir for each test, destroyed in cleanup, so files one test writes never
    // reach the next.
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void cleanSeasonFromFilesAndDirectories();
    void findingsSkippedInputsAndUnreadLines();
    void everyReceivedReportIsReadOrNamed();
    void handEditedReportKeepsItsTotal();
    void overTheCapAgreesWithTheCheck();
    void nextListReadBackAsPrevious();
    void htmlPageIsSelfContainedAndEscaped();
    void badArguments_data();
    void badArguments();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestStandingsCommand::cleanSeasonFromFilesAndDirectories()
{
    // Three input forms under one directory: a report file as written, the same kind of report
    // re-encoded, and a report directory.
    QVERIFY(QDir().mkpath(u"innkommet"_qs));
    // Windows-1252 CR LF as written, and the same made UTF-8 with LF by a mail program.
    QVERIFY(writeBytes(u"innkommet/b_orsta.txt"_qs,
                       reportText(header(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs),
                                  {{1, 2, u"Ola Nordmann"_qs, u"1971"_qs, u"12.34"_qs}})));
    const QByteArray volda = reportText(header(u"Volda TI"_qs, u"2. divisjon  Menn"_qs),
                                        {{1, 2, u"Per Hansen"_qs, u"1971"_qs, u"12.80"_qs},
                                         {3, 26, u"Per Hansen"_qs, u"1971"_qs, u"5.10"_qs}});
    // Re-encoding: the written bytes are read as Latin-1, CR LF becomes LF, and the text is saved
    // as UTF-8 behind a byte-order mark.
    QString text = QString::fromLatin1(volda);
    text.replace(u"\r\n"_qs, u"\n"_qs);
    QVERIFY(writeBytes(u"innkommet/c_volda.txt"_qs, "\xEF\xBB\xBF" + text.toUtf8()));
    QVERIFY(writeReportDirectory(u"innkommet/a_klubb"_qs,
                                 {header(u"Hareid IL"_qs, u"1. divisjon  Kvinner"_qs)},
                                 {{{1, 2, u"Kari Li"_qs, u"1970"_qs, u"14.00"_qs}}}));

    // Given only the directory, the command must find all three reports below it.
    const ProcessRun run = runCli({u"standings"_qs, u"innkommet"_qs});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const int ola = points(2, u"1971"_qs, u"12.34"_qs, Gender::Men);
    const int per = points(2, u"1971"_qs, u"12.80"_qs, Gender::Men) +
                    points(26, u"1971"_qs, u"5.10"_qs, Gender::Men);
    const int kari = points(2, u"1970"_qs, u"14.00"_qs, Gender::Women);
    // Pins the score of 12.34 in event 2 for 1971. findingsSkippedInputsAndUnreadLines edits the
    // literal "827" in report text.
    QCOMPARE(ola, 827);
    QVERIFY(per > ola);
    // Row columns are rank, club, counted points, listed points, number of findings, marks, next
    // year's division, and source. Volda (2nd division, marked up) gets 1 and Hareid (1st
    // division, marked down) gets 2. A directory report's source is its RAPPORT.VSR path with "#"
    // and the report number.
    QCOMPARE(
        lines(run.out),
        (QStringList{
            u"TABLE\tMenn\t2"_qs,
            u"1\tVolda TI\t%1\t%1\t0\tup,prize\t1\tinnkommet/c_volda.txt"_qs.arg(per),
            u"2\tØrsta IL\t%1\t%1\t0\tup\t1\tinnkommet/b_orsta.txt"_qs.arg(ola),
            u"TABLE\tKvinner\t1"_qs,
            u"1\tHareid IL\t%1\t%1\t0\tdown,prize\t2\tinnkommet/a_klubb/RAPPORT.VSR#1"_qs.arg(kari),
        }));
}

void TestStandingsCommand::findingsSkippedInputsAndUnreadLines()
{
    // The same team is given twice, as a file and as a directory, plus a team in another division
    // sharing an athlete, a non-report file and a missing path.
    const ReportRecord orsta = header(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs);
    QByteArray written = reportText(orsta, {{1, 2, u"Ola Nordmann"_qs, u"1971"_qs, u"12.34"_qs}});
    // Finished by hand: the points changed, a note added in the listing.
    written.replace("   827   ", "   830   ");
    written.insert(written.indexOf("\r\nSUM ") + 2, "NB: Ola er skadet\r\n");
    QVERIFY(writeBytes(u"orsta.txt"_qs, written));
    QVERIFY(writeReportDirectory(u"orsta"_qs, {orsta},
                                 {{{1, 2, u"Ola Nordmann"_qs, u"1971"_qs, u"12.34"_qs}}}));
    QVERIFY(writeBytes(u"volda.txt"_qs,
                       reportText(header(u"Volda TI"_qs, u"3. divisjon  Menn"_qs),
                                  {{5, 2, u"Ola Nordmann"_qs, u"1971"_qs, u"12.34"_qs}})));
    QVERIFY(writeBytes(u"brev.txt"_qs, "Hei, her er rapporten.\r\n"));

    const ProcessRun run = runCli({u"standings"_qs, u"orsta.txt"_qs, u"brev.txt"_qs, u"orsta"_qs,
                                   u"volda.txt"_qs, u"mangler.txt"_qs});
    // Skipped inputs and findings both give exit code 1, and the tables are still printed.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(lines(run.err),
             (QStringList{
                 u"brev.txt: ingen rapport (verken en rapportfil med tittellinjen eller en "
                 u"rapportkatalog)"_qs,
                 u"mangler.txt: finnes ikke"_qs,
                 u"orsta/RAPPORT.VSR#1: samme lag som orsta.txt (Ørsta IL, 2. divisjon  Menn); "
                 u"brukes ikke"_qs,
             }));
    // Ørsta has three findings, counted in column 4; Volda has one. The athlete counted for both
    // teams gives a two-teams finding on each side. The later copy of Ørsta is named on stderr and
    // not read.
    QCOMPARE(lines(run.out),
             (QStringList{
                 u"TABLE\tMenn\t2"_qs,
                 u"1\tØrsta IL\t827\t830\t3\tup,prize\t1\torsta.txt"_qs,
                 u"TABLE\tMenn\t3"_qs,
                 u"1\tVolda TI\t827\t827\t1\tup,prize\t2\tvolda.txt"_qs,
                 u"FINDING\tØrsta IL\t2. divisjon  Menn\tpoints-differ\t1\t1\tskrevet 830, "
                 u"beregnet 827"_qs,
                 u"FINDING\tØrsta IL\t2. divisjon  Menn\tunread-line\t1\t0\tLinje 15 i "
                 u"rapportfila kunne ikke leses og er ikke med i tabellene: «NB: Ola er skadet» "
                 u"(linjen følger ikke kolonnene i resultatlisten)."_qs,
                 u"FINDING\tØrsta IL\t2. divisjon  Menn\ttwo-teams\t1\t1\tOla Nordmann (1971) "
                 u"teller også for Volda TI (3. divisjon  Menn); en utøver kan bare telle for "
                 u"ett lag i sesongen."_qs,
                 u"FINDING\tVolda TI\t3. divisjon  Menn\ttwo-teams\t5\t1\tOla Nordmann (1971) "
                 u"teller også for Ørsta IL (2. divisjon  Menn); en utøver kan bare telle for "
                 u"ett lag i sesongen."_qs,
             }));
}

void TestStandingsCommand::everyReceivedReportIsReadOrNamed()
{
    // Every club gets the same single result, so all rows tie on points.
    const auto club = [](const QString &name, const QString &athlete) {
        return reportText(header(name, u"2. divisjon  Menn"_qs),
                          {{1, 2, athlete, u"1971"_qs, u"12.34"_qs}});
    };
    // Mixed as a committee keeps them: a folder per club, a club's report
    // directory, and mail attachments saved side by side under any name.
    QVERIFY(QDir().mkpath(u"innkommet/Ørsta IL"_qs));
    QVERIFY(writeBytes(u"innkommet/Ørsta IL/RAPPORT.TXT"_qs, club(u"Ørsta IL"_qs, u"A"_qs)));
    QVERIFY(QDir().mkpath(u"innkommet/Volda/2023"_qs));
    QVERIFY(writeBytes(u"innkommet/Volda/2023/rapport.txt"_qs, club(u"Volda TI"_qs, u"B"_qs)));
    // Starts like a zip archive, so it must be named on stderr as no report.
    QVERIFY(writeBytes(u"innkommet/Volda/følgebrev.docx"_qs, "PK\x03\x04 not a report"));
    QVERIFY(writeReportDirectory(u"innkommet/Hareid"_qs,
                                 {header(u"Hareid IL"_qs, u"2. divisjon  Menn"_qs)},
                                 {{{1, 2, u"C"_qs, u"1971"_qs, u"12.34"_qs}}}));
    // Report files are found whatever their name, case or extension, including a file with no
    // extension at all.
    QVERIFY(writeBytes(u"innkommet/RAPPORT (1).TXT"_qs, club(u"IL Sprint"_qs, u"D"_qs)));
    QVERIFY(writeBytes(u"innkommet/Rapport IL Gneist.TXT"_qs, club(u"IL Gneist"_qs, u"E"_qs)));
    QVERIFY(writeBytes(u"innkommet/rapport"_qs, club(u"Fana IL"_qs, u"F"_qs)));
    // An empty folder is named as having no report, not passed over silently.
    QVERIFY(QDir().mkpath(u"innkommet/Tom mappe"_qs));

    const ProcessRun run = runCli({u"standings"_qs, u"innkommet"_qs});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(lines(run.err), (QStringList{
                                 u"innkommet/Tom mappe: mappen har ingen rapport"_qs,
                                 u"innkommet/Volda/følgebrev.docx: ingen rapport (verken en "
                                 u"rapportfil med tittellinjen eller en rapportkatalog)"_qs,
                             }));
    QStringList clubs;
    // mid(1) skips the single TABLE line, since all clubs share one division. Column 1 is the club
    // and column 7 the source.
    for (const QString &line : lines(run.out).mid(1))
        clubs << line.section(u'\t', 1, 1) + u' ' + line.section(u'\t', 7, 7);
    // The order of tied rows is not part of the test, so the pairs are sorted before comparing.
    clubs.sort();
    QCOMPARE(clubs, (QStringList{
                        u"Fana IL innkommet/rapport"_qs,
                        u"Hareid IL innkommet/Hareid/RAPPORT.VSR#1"_qs,
                        u"IL Gneist innkommet/Rapport IL Gneist.TXT"_qs,
                        u"IL Sprint innkommet/RAPPORT (1).TXT"_qs,
                        u"Volda TI innkommet/Volda/2023/rapport.txt"_qs,
                        u"Ørsta IL innkommet/Ørsta IL/RAPPORT.TXT"_qs,
                    }));
}

void TestStandingsCommand::handEditedReportKeepsItsTotal()
{
    const QList<Entry> entries{{1, 2, u"Ola Nordmann"_qs, u"1971"_qs, u"12.34"_qs},
                               {1, 2, u"Per Hansen"_qs, u"1965"_qs, u"12.80"_qs},
                               {3, 26, u"Per Hansen"_qs, u"1965"_qs, u"5.10"_qs}};
    const QByteArray written = reportText(header(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs), entries);
    QVERIFY(writeBytes(u"urørt.txt"_qs, written));
    const ProcessRun untouched = runCli({u"standings"_qs, u"urørt.txt"_qs});
    QCOMPARE(untouched.exitCode, 0);
    // section(2, 3) keeps "counted\tlisted" as one string to compare with the edited runs.
    const QString total = lines(untouched.out).value(1).section(u'\t', 2, 3);

    // The name one longer shifts the rest of its line; blanks made a tab in
    // another.
    QString text = QString::fromLatin1(written);
    // Lengthening the name by one character shifts every later column on Ola's line.
    text.replace(u"Ola Nordmann "_qs, u"Ola Nordmannn "_qs);
    const QRegularExpression perHansen(u"Per Hansen +1965"_qs);
    const qsizetype per = text.indexOf(perHansen);
    QVERIFY(per > 0);
    // Replaces the whole blank run between Per's name and his birth year with one tab. The length
    // covers from the match start to the end of "1965".
    text.replace(per, text.indexOf(u"1965"_qs, per) + 4 - per, u"Per Hansen\t1965"_qs);
    QVERIFY(writeBytes(u"endret.txt"_qs, text.toLatin1()));
    const ProcessRun run = runCli({u"standings"_qs, u"endret.txt"_qs});
    QCOMPARE(run.err, QByteArray());
    // Both edits must still read to the same counted and listed totals, with nothing on stderr.
    QCOMPARE(lines(run.out).value(1).section(u'\t', 2, 3), total);

    // A line that cannot be placed at all is a finding on the team's row.
    text.replace(u"Per Hansen\t1965"_qs, u"Per Hansen\t1965 x"_qs);
    QVERIFY(writeBytes(u"endret.txt"_qs, text.toLatin1()));
    const ProcessRun broken = runCli({u"standings"_qs, u"endret.txt"_qs});
    QCOMPARE(broken.exitCode, 1);
    const QStringList out = lines(broken.out);
    QCOMPARE(out.value(1).section(u'\t', 4, 4), u"1"_qs);
    QVERIFY(out.value(2).startsWith(u"FINDING\tØrsta IL\t2. divisjon  Menn\tunread-line\t1\t0\t"
                                    u"Linje "_qs));
    QVERIFY(out.value(2).contains(u"Per Hansen"_qs));
}

void TestStandingsCommand::overTheCapAgreesWithTheCheck()
{
    // 100 m in 1.60, a typo, is over the cap and stored «>200».
    const ReportRecord record = header(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs);
    const QList<Entry> entries{{1, 2, u"Ola Nordmann"_qs, u"1971"_qs, u"1.60"_qs},
                               {1, 2, u"Per Hansen"_qs, u"1971"_qs, u"12.34"_qs}};
    // The same entries are written both as a report directory, for check, and as report text, for
    // standings.
    QVERIFY(writeReportDirectory(u"orsta"_qs, {record}, {entries}));
    const QByteArray text = reportText(record, entries);
    QVERIFY(text.contains(">200"));
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, text));

    // check counts 827 and lists 827, which is Per's 12.34 alone, so the capped row adds nothing
    // on either side. standings must agree and add a no-points finding.
    const ProcessRun check = runCli({u"check"_qs, u"--dir"_qs, u"orsta"_qs, u"1"_qs});
    QVERIFY(lines(check.out).contains(u"counted\t827"_qs));
    QVERIFY(lines(check.out).contains(u"listed\t827"_qs));
    const ProcessRun run = runCli({u"standings"_qs, u"RAPPORT.TXT"_qs});
    QCOMPARE(run.exitCode, 1);
    const QStringList out = lines(run.out);
    QCOMPARE(out.value(1), u"1\tØrsta IL\t827\t827\t1\tup,prize\t1\tRAPPORT.TXT"_qs);
    QVERIFY(out.value(2).startsWith(u"FINDING\tØrsta IL\t2. divisjon  Menn\tno-points\t1\t"_qs));
}

void TestStandingsCommand::nextListReadBackAsPrevious()
{
    QVERIFY(QDir().mkpath(u"2023"_qs));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(writeBytes(
            u"2023/lag%1.txt"_qs.arg(i),
            reportText(header(u"Lag %1"_qs.arg(i), u"2. divisjon  Kvinner"_qs),
                       {{1, 2, u"Kari %1"_qs.arg(i), u"1970"_qs, u"1%1.00"_qs.arg(3 + i)}})));
    }
    // An unknown division makes a finding, and the team does not appear in the next list.
    QVERIFY(writeBytes(u"2023/lag3.txt"_qs,
                       reportText(header(u"Lag 3"_qs, u"Mosjon  Kvinner"_qs),
                                  {{1, 2, u"Kari 3"_qs, u"1970"_qs, u"16.00"_qs}})));
    ProcessRun run = runCli(
        {u"standings"_qs, u"--next"_qs, u"neste.tsv"_qs, u"--year"_qs, u"2023"_qs, u"2023"_qs});
    QCOMPARE(run.exitCode, 1); // the unknown division is a finding
    // The next list has one line per team: gender, next year's division, team and the division it
    // reported in.
    QCOMPARE(fileBytes(u"neste.tsv"_qs), QByteArray("Kvinner\t1\tLag 0\t2. divisjon  Kvinner\n"
                                                    "Kvinner\t1\tLag 1\t2. divisjon  Kvinner\n"
                                                    "Kvinner\t1\tLag 2\t2. divisjon  Kvinner\n"));

    // A year later only Lag 1 reports, still as 2nd division.
    QVERIFY(QDir().mkpath(u"2024"_qs));
    QByteArray next = reportText(header(u"Lag 1"_qs, u"2. divisjon  Kvinner"_qs),
                                 {{1, 2, u"Kari 1"_qs, u"1970"_qs, u"14.00"_qs}});
    // The header line carries the season year, so this edit makes the report count for 2024.
    next.replace("VETERANSERIEN  2023", "VETERANSERIEN  2024");
    QVERIFY(writeBytes(u"2024/lag1.txt"_qs, next));
    // With --previous the three listed teams start in Kvinner 1. Lag 0 and Lag 2 sent no report
    // and appear with zero points, marks "down,no-report" and an empty source.
    run = runCli({u"standings"_qs, u"--previous"_qs, u"neste.tsv"_qs, u"2024"_qs});
    QCOMPARE(run.exitCode, 1);
    const QStringList out = lines(run.out);
    QCOMPARE(out.mid(0, 4), (QStringList{u"TABLE\tKvinner\t1"_qs,
                                         out.value(1).section(u'\t', 0, 3) +
                                             u"\t1\tdown,prize\t2\t2024/lag1.txt"_qs,
                                         u"2\tLag 0\t0\t0\t0\tdown,no-report\t2\t"_qs,
                                         u"2\tLag 2\t0\t0\t0\tdown,no-report\t2\t"_qs}));
    QVERIFY(out.value(1).startsWith(u"1\tLag 1\t"_qs));
    // The report says 2nd division while the previous list puts Lag 1 in the 1st, which gives a
    // division-changed finding.
    QVERIFY(out.contains(u"FINDING\tLag 1\t2. divisjon  Kvinner\tdivision-changed\t0\t0\t"
                         u"Rapporten er for «2. divisjon  Kvinner», men laget står i 1. divisjon "
                         u"etter fjorårets tabeller."_qs));
}

void TestStandingsCommand::htmlPageIsSelfContainedAndEscaped()
{
    // Markup in both the club name and the athlete name must be escaped on the page. The two
    // results in the same event give a same-event finding, hence exit code 1.
    QVERIFY(
        writeBytes(u"rapport.txt"_qs,
                   reportText(header(u"<script>alert(1)</script> & Co"_qs, u"1. divisjon  Menn"_qs),
                              {{1, 2, u"<b>Ola</b>"_qs, u"1971"_qs, u"12.34"_qs},
                               {1, 2, u"<b>Ola</b>"_qs, u"1971"_qs, u"12.50"_qs}})));
    const ProcessRun run =
        runCli({u"standings"_qs, u"--html"_qs, u"tabell.html"_qs, u"rapport.txt"_qs});
    QCOMPARE(run.exitCode, 1);
    const QString page = QString::fromUtf8(fileBytes(u"tabell.html"_qs));
    QVERIFY(page.startsWith(u"<!DOCTYPE html>"_qs));
    QVERIFY(page.contains(u"&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co"_qs));
    QVERIFY(page.contains(u"&lt;b&gt;Ola&lt;/b&gt;"_qs));
    QVERIFY(!page.contains(u"<script"_qs));
    QVERIFY(!page.contains(u"<b>"_qs));
    // None of these may appear, so the page loads nothing from outside itself.
    for (const QString &outside : {u"src="_qs, u"href="_qs, u"url("_qs, u"@import"_qs})
        QVERIFY2(!page.contains(outside), qPrintable(outside));
    // Headings put the gender before the division.
    QVERIFY(page.contains(u"Menn, 1. divisjon"_qs));
    QVERIFY(page.contains(u"premie"_qs));
    // Findings in words, and what the columns and marks mean.
    QVERIFY(!page.contains(u"same-event"_qs));
    QVERIFY(page.contains(u"Samme øvelse flere ganger"_qs));
    QVERIFY(page.contains(u"<h2>Forklaring</h2>"_qs));
    for (const QString &word : {u"Tellende:"_qs, u"Ført:"_qs, u"Neste år:"_qs, u"↑ opp"_qs,
                                u"= likt på streken"_qs, u"premie (kan gis)"_qs})
        QVERIFY2(page.contains(word), qPrintable(word));
}

void TestStandingsCommand::badArguments_data()
{
    // Each row holds the arguments after "standings" and a text that stderr must contain.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no path") << QStringList{} << u"mangler rapportene"_qs;
    QTest::newRow("year not a year")
        << QStringList{u"--year"_qs, u"23"_qs, u"r.txt"_qs} << u"--year"_qs;
    QTest::newRow("previous with district")
        << QStringList{u"--district"_qs, u"Sunnmøre"_qs, u"--previous"_qs, u"p.tsv"_qs, u"r.txt"_qs}
        << u"--previous kan ikke brukes med --district"_qs;
    QTest::newRow("unknown option") << QStringList{u"--fast"_qs, u"r.txt"_qs} << u"--fast"_qs;
    QTest::newRow("previous list missing")
        << QStringList{u"--previous"_qs, u"finnes-ikke.tsv"_qs, u"r.txt"_qs}
        << u"finnes-ikke.tsv"_qs;
    QTest::newRow("no report of the year")
        << QStringList{u"--year"_qs, u"2019"_qs, u"r.txt"_qs} << u"ingen rapport for 2019"_qs;
    // "tom" is created as an empty directory in badArguments.
    QTest::newRow("no report at all") << QStringList{u"tom"_qs} << u"ingen rapport"_qs;
}

void TestStandingsCommand::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // r.txt is a valid 2023 report with no results. It lets rows that need a readable report fail
    // on their option alone, and it is why "--year 2019" finds no report for that year.
    QVERIFY(QDir().mkpath(u"tom"_qs));
    QVERIFY(writeBytes(u"r.txt"_qs, reportText(header(u"Lag"_qs, u"1. divisjon  Menn"_qs), {})));
    const ProcessRun run = runCli(QStringList{u"standings"_qs} + args);
    // Argument errors use exit code 2 and print nothing on stdout.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err);
}

QTEST_GUILESS_MAIN(TestStandingsCommand)
#include "test_standingscommand.moc"
