#include "report/report.h"
#include "reportfixtures.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "support/files.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using namespace reportfixtures;

// A report folder as a test lays it out: RAPPORT.VSR and group files by name,
// each a list of records; `raw` files are written as given (damaged ones).
struct Folder
{
    QList<ReportRecord> reports;
    QList<std::pair<QString, QList<ResultRecord>>> groups;
    QList<std::pair<QString, QByteArray>> raw;
};

bool writeFolder(const QString &directory, const Folder &folder)
{
    const QDir dir(directory);
    if (!folder.reports.isEmpty() &&
        !writeBytes(dir.filePath(u"RAPPORT.VSR"_qs), reportFileBytes(folder.reports)))
        return false;
    for (const auto &[name, records] : folder.groups) {
        if (!writeBytes(dir.filePath(name), resultFileBytes(records)))
            return false;
    }
    for (const auto &[name, bytes] : folder.raw) {
        if (!writeBytes(dir.filePath(name), bytes))
            return false;
    }
    return true;
}

ReportRecord women(std::int32_t number, const QString &division, const QString &year)
{
    return reportRecord(number, u"Lag %1"_qs.arg(number), division + u"  Kvinner"_qs,
                        {.year = year});
}

ResultRecord scored(int event, const QString &athlete, const QString &points,
                    const QString &place = u"Bergen"_qs)
{
    return resultRecord(event, athlete, u"1960"_qs, u"13.45"_qs, points, place, u"12.06"_qs);
}

QList<ResultRecord> numbered(int count, int firstPoints)
{
    QList<ResultRecord> records;
    for (int i = 0; i < count; ++i)
        records.append(scored(1, u"Utøver %1"_qs.arg(i), QString::number(firstPoints - i)));
    return records;
}

// A result list holding `records` in rows 1.., as the entry window lists them.
ResultList listOf(const QList<ResultRecord> &records)
{
    ResultList list;
    for (qsizetype i = 0; i < records.size(); ++i)
        list.row(int(i + 1)) = resultFromRecord(records[i]);
    return list;
}

// Every file of a folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> folderFiles(const QString &directory)
{
    QMap<QString, QByteArray> files;
    const QDir dir(directory);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, fileBytes(dir.filePath(name)));
    return files;
}

using GroupPoints = std::array<int, kGroupCount>;
using GroupSizes = std::array<int, kGroupCount>;

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void load_data();
    void load();
    void totalReportAsTheEntryWindowBuildsIt_data();
    void totalReportAsTheEntryWindowBuildsIt();
    void builtFromRowsIsTheLoadedReport();
    void unreadableGroup();
    void saveGroup();
    void saveThatFailsKeepsTheFileAndTheGroup();
    void otherGroupNumbers();
    void loadKeepsWhatItRead();
    void saveOverAChangedFile_data();
    void saveOverAChangedFile();
    void saveTogetherWritesAllOrNothing();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestReport::load_data()
{
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("division");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("year");
    QTest::addColumn<GroupSizes>("sizes");
    QTest::addColumn<GroupPoints>("groupPoints");
    QTest::addColumn<int>("totalPoints");
    QTest::addColumn<int>("notings");
    QTest::addColumn<int>("athletes");
    QTest::addColumn<int>("places");

    const auto None = int(ReportLoad::Problem::None);
    const auto NotListed = int(ReportLoad::Problem::NotListed);

    QTest::newRow("two groups") << Folder{{women(1, u"Veteran 2"_qs, u"2023"_qs)},
                                          {{u"RAPP11.VSR"_qs, {scored(1, u"Kari"_qs, u"812"_qs)}},
                                           {u"RAPP14.VSR"_qs,
                                            {scored(30, u"Kari"_qs, u"700"_qs),
                                             scored(31, u"Eva"_qs, u"650"_qs, u"Oslo"_qs)}}},
                                          {}}
                                << u"1"_qs << None << u"Veteran 2"_qs << int(Gender::Women) << 2023
                                << GroupSizes{1, 0, 0, 2, 0} << GroupPoints{812, 0, 0, 1350, 0}
                                << 2162 << 3 << 2 << 2;
    // Every record counts, also those past the four the result list shows.
    QTest::newRow("six records in a group")
        << Folder{{women(1, u"Veteran 1"_qs, u"2022"_qs)},
                  {{u"RAPP12.VSR"_qs, numbered(6, 100)}},
                  {}}
        << u"1"_qs << None << u"Veteran 1"_qs << int(Gender::Women) << 2022
        << GroupSizes{0, 6, 0, 0, 0} << GroupPoints{0, 585, 0, 0, 0} << 585 << 6 << 6 << 1;
    // «03» is row 3 of RAPPORT.VSR but its own group files.
    QTest::newRow("number as typed")
        << Folder{{women(1, u"V1"_qs, u"2023"_qs), women(2, u"V1"_qs, u"2023"_qs), orsta()},
                  {{u"RAPP031.VSR"_qs, {scored(1, u"Ola"_qs, u"500"_qs)}},
                   {u"RAPP31.VSR"_qs, {scored(1, u"Per"_qs, u"400"_qs)}}},
                  {}}
        << u"03"_qs << None << u"Veteran 2"_qs << int(Gender::Men) << 2023
        << GroupSizes{1, 0, 0, 0, 0} << GroupPoints{500, 0, 0, 0, 0} << 500 << 1 << 1 << 1;
    // Not listed: told, and the groups are read all the same (the check
    // lists a report without its division).
    QTest::newRow("not in the list")
        << Folder{{women(1, u"V1"_qs, u"2023"_qs)}, {{u"RAPP21.VSR"_qs, numbered(2, 300)}}, {}}
        << u"2"_qs << NotListed << QString() << int(Gender::None) << 0 << GroupSizes{2, 0, 0, 0, 0}
        << GroupPoints{599, 0, 0, 0, 0} << 599 << 2 << 2 << 1;
    QTest::newRow("no list at all")
        << Folder{} << u"1"_qs << NotListed << QString() << int(Gender::None) << 0 << GroupSizes{}
        << GroupPoints{} << 0 << 0 << 0 << 0;
    // Damaged: a short tail is no record, a cut RAPPORT.VSR record is none,
    // a points text that is no number counts 0, a wild year reads as 0.
    QTest::newRow("damaged files")
        << Folder{{},
                  {},
                  {{u"RAPPORT.VSR"_qs,
                    encodeReportRecord(women(1, u"V3"_qs, u"år"_qs)) +
                        encodeReportRecord(women(2, u"V3"_qs, u"2023"_qs)).first(100)},
                   {u"RAPP13.VSR"_qs, encodeResultRecord(scored(24, u"Ane"_qs, u"x9"_qs)) +
                                          encodeResultRecord(scored(24, u"Siv"_qs, u"321"_qs)) +
                                          QByteArray(50, '\x7f')}}}
        << u"1"_qs << None << u"V3"_qs << int(Gender::Women) << 0 << GroupSizes{0, 0, 2, 0, 0}
        << GroupPoints{0, 0, 321, 0, 0} << 321 << 2 << 2 << 1;
    QTest::newRow("a group longer than the reader takes")
        << Folder{{women(1, u"V1"_qs, u"2023"_qs)},
                  {},
                  {{u"RAPP15.VSR"_qs,
                    resultFileBytes({scored(1, u"A"_qs, u"1"_qs)}).repeated(kMaxGroupRecords + 3)}}}
        << u"1"_qs << None << u"V1"_qs << int(Gender::Women) << 2023
        << GroupSizes{0, 0, 0, 0, kMaxGroupRecords} << GroupPoints{0, 0, 0, 0, 65535} << 65535
        << 65535 << 1 << 1;
}

void TestReport::load()
{
    QFETCH(Folder, folder);
    QFETCH(QString, number);
    QFETCH(int, problem);
    QFETCH(QString, division);
    QFETCH(int, gender);
    QFETCH(int, year);
    QFETCH(GroupSizes, sizes);
    QFETCH(GroupPoints, groupPoints);
    QFETCH(int, totalPoints);
    QFETCH(int, notings);
    QFETCH(int, athletes);
    QFETCH(int, places);

    // Read from another directory than the working one, which stays empty.
    QTemporaryDir other;
    QVERIFY(writeFolder(other.path(), folder));
    const QStringList before = QDir(other.path()).entryList(QDir::Files, QDir::Name);

    const ReportLoad load = Report::load(other.path(), number);
    QCOMPARE(int(load.problem), problem);
    const Report &report = load.report;
    QCOMPARE(report.number(), number);
    QCOMPARE(report.isListed(), problem != int(ReportLoad::Problem::NotListed));
    if (!report.isListed()) {
        QCOMPARE(load.error, u"rapport %1 finnes ikke i %2"_qs.arg(
                                 number, QDir::toNativeSeparators(
                                             QDir(other.path()).filePath(u"RAPPORT.VSR"_qs))));
    } else {
        QVERIFY(load.error.isEmpty());
        QCOMPARE(report.listRow(), number.toInt());
        QCOMPARE(report.record().reportNumber, number.toInt());
        QCOMPARE(reportHeader(report), reportHeaderFromRecord(report.record()));
    }
    QVERIFY(load.groupStatus.ok);
    QCOMPARE(report.division(), division);
    QCOMPARE(int(report.gender()), gender);
    QCOMPARE(report.year(), year);

    const ReportTotals totals = report.totals();
    for (int g = 1; g <= kGroupCount; ++g) {
        const ReportGroup &group = report.group(g);
        QCOMPARE(group.rows.size(), sizes[g - 1]);
        QCOMPARE(group.sources.size(), group.rows.size());
        for (qsizetype i = 0; i < group.sources.size(); ++i)
            QCOMPARE(group.sources[i], int(i + 1));
        for (int r = 1; r <= ResultList::kRowCount; ++r)
            QCOMPARE(report.resultList(g).row(r),
                     r <= group.rows.size() ? group.rows[r - 1] : Result());
        QCOMPARE(int(totals.pointsOfGroup(g)), groupPoints[g - 1]);
    }
    QCOMPARE(totals.totalPoints, totalPoints);
    QCOMPARE(int(totals.notingCount), notings);
    QCOMPARE(int(totals.athleteCount()), athletes);
    QCOMPARE(int(totals.placeCount()), places);

    // Reading changed nothing on disk, missing group files included.
    QCOMPARE(QDir(other.path()).entryList(QDir::Files, QDir::Name), before);
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void TestReport::totalReportAsTheEntryWindowBuildsIt_data()
{
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<QString>("number");

    QTest::newRow("four in every group") << Folder{} << u"3"_qs;
    QTest::newRow("groups of 0 points and of six")
        << Folder{{},
                  {{u"RAPP71.VSR"_qs, {scored(1, u"Null"_qs, u"0"_qs)}},
                   {u"RAPP72.VSR"_qs, numbered(6, 50)},
                   {u"RAPP75.VSR"_qs, {scored(2, u"Tom"_qs, QString())}}},
                  {}}
        << u"7"_qs;
    QTest::newRow("no files") << Folder{} << u"9"_qs;
}

void TestReport::totalReportAsTheEntryWindowBuildsIt()
{
    QFETCH(Folder, folder);
    QFETCH(QString, number);
    if (number == u"3")
        QVERIFY(writeFourResultsInEveryGroup(number));
    QVERIFY(writeFolder(QDir::currentPath(), folder));

    // The listing composed from the five group files read one by one.
    const TotalReport expected = storedReport(number);
    const Report report = Report::load(QString(), number).report;
    QCOMPARE(totalReportOf(report), expected);
}

void TestReport::builtFromRowsIsTheLoadedReport()
{
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, reportFileBytes({orsta()})));
    QVERIFY(writeBytes(u"RAPP12.VSR"_qs, resultFileBytes(numbered(5, 90))));
    const Report loaded = Report::load(QString(), u"1"_qs).report;
    QVERIFY(loaded.isListed());

    // Another reader (a report text file) hands over the header and the rows
    // with the lines they stood on.
    ReportGroups groups;
    for (int g = 1; g <= kGroupCount; ++g) {
        for (const Result &row : loaded.group(g).rows) {
            groups[g - 1].rows.append(row);
            groups[g - 1].sources.append(40 + int(groups[g - 1].rows.size()));
        }
    }
    const Report built(QString(), u"1"_qs, loaded.record(), groups);
    QCOMPARE(built.group(2).sources, (QList<int>{41, 42, 43, 44, 45}));
    QCOMPARE(totalReportOf(built), totalReportOf(loaded));
    QCOMPARE(built.totals().totalPoints, loaded.totals().totalPoints);
    QCOMPARE(reportHeader(built), reportHeader(loaded));
    QCOMPARE(built.gender(), Gender::Men);
    QCOMPARE(built.year(), 2023);
}

void TestReport::unreadableGroup()
{
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, reportFileBytes({orsta()})));
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, resultFileBytes(numbered(2, 90))));
    // A group "file" that is a directory cannot be read.
    QVERIFY(QDir().mkdir(u"RAPP13.VSR"_qs));
    QVERIFY(QDir().mkdir(u"RAPP14.VSR"_qs));

    const ReportLoad load = Report::load(QString(), u"1"_qs);
    QCOMPARE(load.problem, ReportLoad::Problem::Unreadable);
    QVERIFY(!load.groupStatus.ok);
    // The first that failed is told, with its name.
    QVERIFY2(load.error.contains(u"RAPP13.VSR"_qs), qPrintable(load.error));
    QCOMPARE(load.error, load.groupStatus.message);
    // What could be read is there.
    QCOMPARE(load.report.group(1).rows.size(), 2);
    QCOMPARE(load.report.totals().totalPoints, 179);
}

void TestReport::saveGroup()
{
    QVERIFY(writeBytes(u"RAPP23.VSR"_qs, resultFileBytes(numbered(6, 90))));
    Report report = Report::load(QString(), u"2"_qs).report;
    QCOMPARE(report.group(3).rows.size(), 6);

    // Rows 1 and 3 filled: written in order without the gap, nothing else.
    ResultList list;
    list.row(1) = resultFromRecord(scored(24, u"Ane"_qs, u"321"_qs));
    list.row(3) = resultFromRecord(scored(25, u"Siv"_qs, u"123"_qs));
    // A text longer than its field is cut as the file keeps it.
    list.row(3).place = QString(40, u'x');
    QVERIFY(report.saveGroup(3, list).written());

    ResultRecord cut = scored(25, u"Siv"_qs, u"123"_qs);
    cut.place = QString(ResultRecord::placeMax, u'x');
    QCOMPARE(fileBytes(u"RAPP23.VSR"_qs), resultFileBytes({scored(24, u"Ane"_qs, u"321"_qs), cut}));
    // The report holds what the file now holds.
    QCOMPARE(report.group(3), Report::load(QString(), u"2"_qs).report.group(3));
    QCOMPARE(report.totals().totalPoints, 444);

    // In another directory, by its path.
    QTemporaryDir other;
    Report elsewhere = Report::load(other.path(), u"04"_qs).report;
    QVERIFY(elsewhere.saveGroup(5, list).written());
    QVERIFY(QFile::exists(QDir(other.path()).filePath(u"RAPP045.VSR"_qs)));
    QVERIFY(!QFile::exists(u"RAPP045.VSR"_qs));
}

void TestReport::saveThatFailsKeepsTheFileAndTheGroup()
{
    QVERIFY(writeBytes(u"RAPP12.VSR"_qs, resultFileBytes(numbered(2, 90))));
    Report report = Report::load(QString(), u"1"_qs).report;
    const ReportGroup before = report.group(2);
    QCOMPARE(before.rows.size(), 2);
    // After the load a directory takes the file's place: the save cannot
    // replace it.
    QVERIFY(QFile::remove(u"RAPP12.VSR"_qs));
    QVERIFY(QDir().mkdir(u"RAPP12.VSR"_qs));

    ResultList list;
    list.row(1) = resultFromRecord(scored(1, u"Ny"_qs, u"5"_qs));
    const FileResult saved = report.saveGroup(2, list).result;
    QVERIFY(!saved.ok);
    QVERIFY2(saved.message.startsWith(u"Resultatene ble ikke lagret."_qs),
             qPrintable(saved.message));
    QVERIFY2(saved.message.contains(u"RAPP12.VSR"_qs), qPrintable(saved.message));
    // The report still holds what it read.
    QCOMPARE(report.group(2), before);
}

void TestReport::otherGroupNumbers()
{
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, resultFileBytes(numbered(1, 90))));
    Report report = Report::load(QString(), u"1"_qs).report;
    for (const int group : {0, 6, -1}) {
        QVERIFY(report.group(group).rows.isEmpty());
        QCOMPARE(report.resultList(group), ResultList());
        QVERIFY(!report.saveGroup(group, report.resultList(1)).result.ok);
    }
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{u"RAPP11.VSR"_qs});
}

// What load keeps of each group file is what it read: the rows it holds come
// from exactly those bytes, and a file that was missing stays missing to the
// check, so one another program makes later is not written over.
void TestReport::loadKeepsWhatItRead()
{
    const QByteArray read = resultFileBytes(numbered(2, 90));
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, read));
    Report report = Report::load(QString(), u"1"_qs).report;

    QVERIFY(report.readAs(1).sameFile(sharedfile::fingerprintOfBytes(read)));
    QVERIFY(!report.readAs(2).exists);
    for (const int group : {0, 6})
        QVERIFY(!report.readAs(group).exists);
    QVERIFY(!report.changedSinceRead(1));
    QVERIFY(!report.changedSinceRead(2));

    // Another program writes the same number of bytes into group 1 and makes
    // group 2's file.
    const QByteArray theirs = resultFileBytes(numbered(2, 50));
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, theirs));
    QVERIFY(writeBytes(u"RAPP12.VSR"_qs, theirs));
    QVERIFY(report.changedSinceRead(1));
    QVERIFY(report.changedSinceRead(2));
    QCOMPARE(report.saveGroup(2, listOf({scored(1, u"Ny"_qs, u"5"_qs)})).status,
             sharedfile::WriteStatus::Changed);
    QCOMPARE(fileBytes(u"RAPP12.VSR"_qs), theirs);

    // Back as it was read: the check is of the bytes, not of the time.
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, read));
    QVERIFY(!report.changedSinceRead(1));
}

void TestReport::saveOverAChangedFile_data()
{
    QTest::addColumn<bool>("wholeReport");
    // The readers and the command line read the whole report; the entry
    // window loads the one group it edits.
    QTest::newRow("Report::load") << true;
    QTest::newRow("Report::loadGroup") << false;
}

// A save after another program wrote the group's file answers Changed and
// writes nothing; written over on purpose, the file is kept as a backup; and
// a save renews what the report holds, so the next one is not a change.
void TestReport::saveOverAChangedFile()
{
    QFETCH(bool, wholeReport);
    QVERIFY(writeBytes(u"RAPP12.VSR"_qs, resultFileBytes(numbered(2, 90))));
    Report report(QString(), u"1"_qs);
    if (wholeReport) {
        report = Report::load(QString(), u"1"_qs).report;
    } else {
        ResultList shown;
        ReportTotals totals;
        QVERIFY(report.loadGroup(2, shown, totals).status.ok);
        QCOMPARE(shown, listOf(numbered(2, 90)));
    }
    const ReportGroup before = report.group(2);
    QCOMPARE(before.rows.size(), 2);

    const QByteArray theirs = resultFileBytes(numbered(3, 50));
    QVERIFY(writeBytes(u"RAPP12.VSR"_qs, theirs));
    const ResultList mine = listOf({scored(1, u"Ny"_qs, u"5"_qs)});
    const sharedfile::GuardedWrite refused = report.saveGroup(2, mine);
    QCOMPARE(refused.status, sharedfile::WriteStatus::Changed);
    // The question tells of the file as it is now.
    QCOMPARE(refused.now.size, theirs.size());
    QCOMPARE(fileBytes(u"RAPP12.VSR"_qs), theirs);
    QCOMPARE(report.group(2), before);
    QCOMPARE(QDir::current().entryList({u"*.bak"_qs}, QDir::Files), QStringList());

    const sharedfile::GuardedWrite over = report.saveGroup(2, mine, true);
    QVERIFY(over.written());
    QCOMPARE(over.backup, u"RAPP12.VSR.bak"_qs);
    QCOMPARE(fileBytes(u"RAPP12.VSR.bak"_qs), theirs);
    QCOMPARE(fileBytes(u"RAPP12.VSR"_qs), encodeGroup(mine));
    QCOMPARE(report.group(2).rows, QList<Result>{mine.row(1)});

    // The next save is checked against the file as written: no change, no
    // backup.
    ResultList more = mine;
    more.row(2) = resultFromRecord(scored(2, u"Neste"_qs, u"4"_qs));
    QVERIFY(!report.changedSinceRead(2));
    QVERIFY(report.saveGroup(2, more).written());
    QCOMPARE(fileBytes(u"RAPP12.VSR"_qs), encodeGroup(more));
    QCOMPARE(QDir::current().entryList({u"*.bak"_qs}, QDir::Files),
             QStringList{u"RAPP12.VSR.bak"_qs});
}

// Several reports' groups replaced together: one changed file anywhere
// stops all of them before anything is written; written over on purpose,
// every file that held anything is kept first, and the reports then hold
// their files as written.
void TestReport::saveTogetherWritesAllOrNothing()
{
    QVERIFY(writeFolder(u"."_qs, {{},
                                  {{u"RAPP11.VSR"_qs, numbered(2, 90)},
                                   {u"RAPP21.VSR"_qs, numbered(1, 80)},
                                   {u"RAPP24.VSR"_qs, numbered(1, 70)}},
                                  {}}));
    Report first = Report::load(u"."_qs, u"1"_qs).report;
    Report second = Report::load(u"."_qs, u"2"_qs).report;
    ReportReplacement one{&first, {}};
    one.lists[0] = listOf({scored(1, u"Ane"_qs, u"300"_qs)});
    ReportReplacement two{&second, {}};
    two.lists[3] = listOf({scored(30, u"Siv"_qs, u"200"_qs), scored(31, u"Eli"_qs, u"100"_qs)});

    // Another program saves the second report's fourth group meanwhile.
    const QByteArray theirs = resultFileBytes(numbered(2, 60));
    QVERIFY(writeBytes(u"RAPP24.VSR"_qs, theirs));
    const QMap<QString, QByteArray> beforeWrite = folderFiles(u"."_qs);
    const TogetherWrite refused = Report::saveTogether({one, two});
    QVERIFY(!refused.ok);
    QCOMPARE(refused.error,
             u"gruppefilen %1 er endret etter at den ble lest; ingenting er skrevet"_qs.arg(
                 QDir::toNativeSeparators(u"./RAPP24.VSR"_qs)));
    QVERIFY(refused.backups.isEmpty());
    QCOMPARE(folderFiles(u"."_qs), beforeWrite);

    // Reports of two folders cannot be one commit.
    QTemporaryDir other;
    QVERIFY(writeBytes(QDir(other.path()).filePath(u"RAPP31.VSR"_qs), theirs));
    Report elsewhere = Report::load(other.path(), u"3"_qs).report;
    QVERIFY(!Report::saveTogether({one, {&elsewhere, {}}}).ok);
    QCOMPARE(folderFiles(u"."_qs), beforeWrite);
    QCOMPARE(folderFiles(other.path()).keys(), QStringList{u"RAPP31.VSR"_qs});

    const TogetherWrite over = Report::saveTogether({one, two}, true);
    QVERIFY2(over.ok, qPrintable(over.error));
    QCOMPARE(over.backups,
             (QStringList{u"./RAPP11.VSR.bak"_qs, u"./RAPP21.VSR.bak"_qs, u"./RAPP24.VSR.bak"_qs}));
    QCOMPARE(fileBytes(u"RAPP24.VSR.bak"_qs), theirs);
    for (const auto *replacement : {&one, &two}) {
        const Report &report = *replacement->report;
        for (int group = 1; group <= kGroupCount; ++group) {
            const ResultList &list = replacement->lists[std::size_t(group - 1)];
            QCOMPARE(fileBytes(report.groupFilePath(group)), encodeGroup(list));
            QCOMPARE(report.resultList(group), list);
            QVERIFY(!report.changedSinceRead(group));
        }
    }
    // Checked against what it wrote, the next write is no change.
    QVERIFY(Report::saveTogether({one, two}).ok);
}

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
