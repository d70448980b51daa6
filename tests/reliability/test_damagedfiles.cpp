// Damaged files through the loaders the windows use: each is read as the
// program defines, in a child process first (so a crash or a runaway read
// shows as a failed case, with the child's peak memory and the bytes it read
// measured), then here, where every reading is compared.

#include "damagedfixtures.h"
#include "editing/editorfiles.h"
#include "reliabilitytesting.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/tempworkdir.h"

#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace reliability;

Q_DECLARE_METATYPE(damaged::FileImage)
Q_DECLARE_METATYPE(QList<ReportRecord>)

namespace {

// Peak memory a load may add, in KiB. Under AddressSanitizer every block
// carries red zones and freed blocks wait in its quarantine, so the bound
// there only shows that a load does not grow with the size of the file.
constexpr qint64 kMemoryBoundKiB = kUnderAsan ? 384 * 1024 : 64 * 1024;

// What a reader may take beyond the records it reads: buffering.
constexpr qint64 kReadSlack = 256 * 1024;

bool writeImage(const QString &name, const damaged::FileImage &image)
{
    return writeBytes(name, image.bytes) &&
           (image.size <= image.bytes.size() || extendTo(name, image.size));
}

QString describe(const ChildReport &child)
{
    return QStringLiteral("child %1, peak growth %2 KiB, read %3 bytes")
        .arg(child.finished ? QStringLiteral("finished") : child.how)
        .arg(child.peakGrowthKiB)
        .arg(child.bytesRead);
}

} // namespace

class TestDamagedFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportList_data();
    void reportList();
    void groupFile_data();
    void groupFile();
    void editorFile_data();
    void editorFile();

private:
    std::optional<TempWorkDir> m_dir;
};

void TestDamagedFiles::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestDamagedFiles::cleanup()
{
    m_dir.reset();
}

void TestDamagedFiles::reportList_data()
{
    QTest::addColumn<damaged::FileImage>("file");
    QTest::addColumn<QList<ReportRecord>>("records");
    QTest::addColumn<QList<int>>("rows");
    for (const damaged::ReportListCase &c : damaged::reportListCases())
        QTest::newRow(c.name) << c.file << c.records << c.rows;
}

void TestDamagedFiles::reportList()
{
    QFETCH(damaged::FileImage, file);
    QFETCH(QList<ReportRecord>, records);
    QFETCH(QList<int>, rows);
    QVERIFY(writeImage(u"RAPPORT.VSR"_qs, file));

    const ChildReport child = runInChild([] {
        const ReportListFile list;
        list.ensureExists();
        return ChildValues{list.readAll({})};
    });
    QVERIFY2(child.finished, qPrintable(describe(child)));
    QCOMPARE(child.values[0], qint64(records.size()));
    QVERIFY2(child.peakGrowthKiB < kMemoryBoundKiB, qPrintable(describe(child)));
    QVERIFY2(child.bytesRead <= kMaxReportRecords * kReportRecordSize + kReadSlack,
             qPrintable(describe(child)));

    QList<ReportRecord> read;
    QList<int> readRows;
    const ReportListFile list;
    QVERIFY(list.ensureExists());
    const int count = list.readAll([&](const ReportRecord &record, int row) {
        read << record;
        readRows << row;
    });
    QCOMPARE(count, records.size());
    QCOMPARE(readRows, rows);
    for (qsizetype i = 0; i < records.size(); ++i)
        QVERIFY2(read[i] == records[i], qPrintable(u"record %1"_qs.arg(i + 1)));
    // Reading changed nothing.
    QCOMPARE(QFileInfo(u"RAPPORT.VSR"_qs).size(), std::max<qint64>(file.size, file.bytes.size()));
}

void TestDamagedFiles::groupFile_data()
{
    damaged::addGroupCaseRows();
}

void TestDamagedFiles::groupFile()
{
    QFETCH(damaged::GroupCase, c);
    const QString name = groupFileName(c.reportNumber, 1);
    QVERIFY(writeImage(name, c.file));

    const ChildReport child = runInChild([&] {
        ResultList list;
        ReportTotals totals;
        const GroupLoad load = loadGroup(c.reportNumber, 1, list, totals);
        return ChildValues{load.recordsRead, totals.notingCount, totals.athleteCount()};
    });
    QVERIFY2(child.finished, qPrintable(describe(child)));
    QCOMPARE(child.values[0], qint64(c.recordsRead));
    QVERIFY2(child.peakGrowthKiB < kMemoryBoundKiB, qPrintable(describe(child)));
    QVERIFY2(child.bytesRead <= kMaxGroupRecords * kResultRecordSize + kReadSlack,
             qPrintable(describe(child)));

    ResultList list;
    ReportTotals totals;
    const GroupLoad load = loadGroup(c.reportNumber, 1, list, totals);
    QVERIFY2(load.status.ok, qPrintable(load.status.message));
    QCOMPARE(load.recordsRead, c.recordsRead);
    QCOMPARE(totals.notingCount, std::uint16_t(c.recordsRead));
    QCOMPARE(totals.totalPoints, c.totalPoints);
    QCOMPARE(int(totals.athleteCount()), c.athleteCount);
    QStringList shownLabels;
    QStringList shownAthletes;
    for (int row = 1; row <= ResultList::kRowCount; ++row) {
        shownLabels << list.row(row).event;
        shownAthletes << list.row(row).athlete;
    }
    QCOMPARE(shownLabels, c.labels);
    QCOMPARE(shownAthletes, c.athletes);
    QCOMPARE(load.currentRow, c.currentRow);

    // The next save keeps what was shown: the rows with a label, in order,
    // each text within its field.
    QVERIFY(saveGroup(c.reportNumber, 1, list));
    const QByteArray saved = fileBytes(name);
    const qsizetype shown = c.labels.size() - c.labels.count(QString());
    QCOMPARE(saved.size(), shown * kResultRecordSize);
    for (qsizetype i = 0; i < shown; ++i) {
        const ResultRecord back = decodeResultRecord(
            QByteArrayView(saved).sliced(i * kResultRecordSize, kResultRecordSize));
        QCOMPARE(back.athlete, list.row(int(i) + 1).athlete);
    }
}

void TestDamagedFiles::editorFile_data()
{
    QTest::addColumn<damaged::FileImage>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<qint64>("resumeLine");
    QTest::addColumn<QByteArray>("savedBack");
    for (const damaged::EditorCase &c : damaged::editorCases())
        QTest::newRow(c.name) << c.file << c.text << c.tooLarge << c.resumeLine << c.savedBack;
}

void TestDamagedFiles::editorFile()
{
    QFETCH(damaged::FileImage, file);
    QFETCH(QString, text);
    QFETCH(bool, tooLarge);
    QFETCH(qint64, resumeLine);
    QFETCH(QByteArray, savedBack);
    QVERIFY(writeImage(u"NOTAT1.TXT"_qs, file));

    const ChildReport child = runInChild([] {
        EditorFiles files;
        files.open();
        const EditorLoad load = files.load(EditorFile::Notes1, QString());
        return ChildValues{load.text.size(), load.tooLarge};
    });
    QVERIFY2(child.finished, qPrintable(describe(child)));
    QCOMPARE(child.values[0], qint64(text.size()));
    QVERIFY2(child.peakGrowthKiB < kMemoryBoundKiB, qPrintable(describe(child)));
    // A portion is read, never the whole of a big file.
    QVERIFY2(child.bytesRead <= kReadSlack, qPrintable(describe(child)));

    EditorFiles files;
    files.open();
    const EditorLoad load = files.load(EditorFile::Notes1, QString());
    QVERIFY2(load.status.ok, qPrintable(load.status.message));
    QCOMPARE(load.text, text);
    QCOMPARE(load.tooLarge, tooLarge);
    QCOMPARE(files.resumeLine(EditorFile::Notes1), resumeLine);
    QVERIFY(load.text.size() - load.text.count(u'\n') <= kLoadLimit);

    if (!savedBack.isEmpty()) {
        QVERIFY(files.save(load.text));
        QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), savedBack);
    }
}

QTEST_GUILESS_MAIN(TestDamagedFiles)
#include "test_damagedfiles.moc"
