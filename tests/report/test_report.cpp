#include "report/report.h"
#include "reportfixtures.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "support/files.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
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
    QVERIFY(report.saveGroup(3, list));

    ResultRecord cut = scored(25, u"Siv"_qs, u"123"_qs);
    cut.place = QString(ResultRecord::placeMax, u'x');
    QCOMPARE(fileBytes(u"RAPP23.VSR"_qs), resultFileBytes({scored(24, u"Ane"_qs, u"321"_qs), cut}));
    // The report holds what the file now holds.
    QCOMPARE(report.group(3), Report::load(QString(), u"2"_qs).report.group(3));
    QCOMPARE(report.totals().totalPoints, 444);

    // In another directory, by its path.
    QTemporaryDir other;
    Report elsewhere = Report::load(other.path(), u"04"_qs).report;
    QVERIFY(elsewhere.saveGroup(5, list));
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
    const FileResult saved = report.saveGroup(2, list);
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
        QVERIFY(!report.saveGroup(group, report.resultList(1)).ok);
    }
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{u"RAPP11.VSR"_qs});
}

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
