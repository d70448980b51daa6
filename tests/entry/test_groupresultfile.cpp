/*
 * Checks the fixed 112-byte result record format and the group files built from it, using records
 * written from known field values. Group files are named from the report number, as typed, and the
 * group number. loadGroup fills a list of rows and adds to shared ReportTotals, while saveGroup
 * writes the list's named rows back. readStoredGroup reads a whole file without touching the list.
 * Each test runs in a fresh temporary working directory made by init and removed by cleanup, so
 * file names are relative and no files carry over between tests.
 */
#include "report/groupresultfile.h"
#include "support/files.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <limits>
#include <optional>

namespace {

qint64 fileSize(const QString &name)
{
    return QFileInfo(name).size();
}

// Writes one field the way a record holds it: a length byte at offset, then the text right after
// it. The caller keeps the text short enough for a char and for the field's room.
void put(QByteArray &record, qsizetype offset, const QByteArray &text)
{
    record[offset] = static_cast<char>(text.size());
    record.replace(offset + 1, text.size(), text);
}

// Builds a record with birth year 1950, result 12.45 and date 12.06 fixed, so a test only states
// the fields it checks. The place defaults to Bodø and the mark to empty.
ResultRecord result(std::int32_t event, const QString &athlete, const QString &points,
                    const QString &place = u"Bodø"_qs, const QString &mark = QString())
{
    return resultRecord(event, athlete, u"1950"_qs, u"12.45"_qs, points, place, u"12.06"_qs, mark);
}

// Fills the given row numbers by converting each record with resultFromRecord, so rows not named
// stay default, as empty rows.
ResultList listOf(std::initializer_list<std::pair<int, ResultRecord>> rows)
{
    ResultList list;
    for (const auto &[number, record] : rows)
        list.row(number) = resultFromRecord(record);
    return list;
}

} // namespace

class TestGroupResultFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void encodeGolden();
    void textsAreCutToTheirFields();
    void oversizedLengthBytesStayInTheirField();
    void anyBytesDecode();
    void eventLabels_data();
    void eventLabels();
    void fileNames_data();
    void fileNames();

    void newGroupCreatesEmptyFile();
    void saveSizesFollowTheFilledRows();
    void saveSkipsEmptyRowsAndReadsBackWithoutGaps();
    void loadFillsRowsAndTotals();
    void loadingTwiceCountsTwiceButListsOnce();
    void listsCompareExactly();
    void topOfScalePointsText();
    void reportNumberAsTyped();
    void shortTailIsNoRecord();
    void eventNumbersOutsideTheCatalogue();
    void moreThanFourRecords();
    void storedGroupHoldsEveryRecord();
    void groupSumsWrap();
    void hugeFileIsReadBounded();
    void unreadableFileIsReported();
    void failedSaveIsReportedAndKeepsTheOldFile();
    void groupOutsideOneToFiveTouchesNothing();
    void totalsReset();

private:
    // Optional so that init can build a new directory and cleanup can drop it before the next
    // test.
    std::optional<TempWorkDir> m_dir;
};

void TestGroupResultFile::init()
{
    // Replaces any earlier directory, so each test starts with no group files present.
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestGroupResultFile::cleanup()
{
    m_dir.reset();
}

void TestGroupResultFile::encodeGolden()
{
    // Layout of the expected bytes: a 4-byte event number, then length-prefixed texts at offsets
    // 4, 35, 40, 51, 56, 82 and 88. The rest of the 112 bytes stay zero.
    QByteArray expected(112, '\0');
    expected.replace(0, 4, QByteArray("\x1E\x00\x00\x00", 4));
    put(expected, 4, "Kj\xE6rsti \xD8stb\xF8");
    put(expected, 35, "1948");
    put(expected, 40, "12.45");
    put(expected, 51, "1034");
    put(expected, 56, "\xC5lesund");
    put(expected, 82, "12.06");
    put(expected, 88, "(7.26)");

    ResultRecord r;
    r.eventNumber = 30;
    r.athlete = u"Kjærsti Østbø"_qs;
    r.birthYear = u"1948"_qs;
    r.resultText = u"12.45"_qs;
    r.pointsText = u"1034"_qs;
    r.place = u"Ålesund"_qs;
    r.date = u"12.06"_qs;
    r.mark = u"(7.26)"_qs;
    const QByteArray bytes = encodeResultRecord(r);
    QCOMPARE(bytes.size(), 112);
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    // Decoding the hand-built bytes must give back every field, so the layout is checked in both
    // directions.
    QCOMPARE(decodeResultRecord(expected), r);

    // Negative and mixed values show the event number is written least significant byte first, for
    // example 0x01020304 becomes 04 03 02 01.
    r.eventNumber = -2;
    QCOMPARE(encodeResultRecord(r).first(4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    r.eventNumber = 0x01020304;
    QCOMPARE(encodeResultRecord(r).first(4), QByteArray("\x04\x03\x02\x01", 4));
}

void TestGroupResultFile::textsAreCutToTheirFields()
{
    // Each text is one longer than its field, apart from the 30-character name, which exactly
    // fills its field and must come back whole.
    ResultRecord r = result(1, QString(30, u'N'), u">2000"_qs);
    r.resultText = u"1.23.45.678"_qs + u"9"_qs; // 12 characters
    r.birthYear = u"19501"_qs;
    r.place = QString(26, u'P');
    r.date = u"12.06.24"_qs;
    r.mark = QString(21, u'M');
    const ResultRecord back = decodeResultRecord(encodeResultRecord(r));
    QCOMPARE(back.athlete, QString(30, u'N'));
    // Decoding keeps only the leading characters that fit: 12 characters become 10, 5 become 4, 26
    // become 25, 8 become 5 and 21 become 20.
    QCOMPARE(back.resultText, u"1.23.45.67"_qs);
    QCOMPARE(back.pointsText, u">200"_qs);
    QCOMPARE(back.birthYear, u"1950"_qs);
    QCOMPARE(back.place, QString(25, u'P'));
    QCOMPARE(back.date, u"12.06"_qs);
    QCOMPARE(back.mark, QString(20, u'M'));
}

void TestGroupResultFile::oversizedLengthBytesStayInTheirField()
{
    // Filling the record with 'Z' makes any read past a field's end show up as a 'Z' in the
    // decoded text.
    QByteArray bytes(112, 'Z');
    bytes.replace(0, 4, QByteArray("\x01\x00\x00\x00", 4));
    const struct
    {
        qsizetype offset;
        int size;
        char letter;
    } fields[] = {{4, 31, 'A'},  {35, 5, 'B'}, {40, 11, 'C'}, {51, 5, 'D'},
                  {56, 26, 'E'}, {82, 6, 'F'}, {88, 21, 'G'}};
    for (const auto &f : fields) {
        // A length of 255 claims far more than any field holds, and decoding must stop at the
        // field's own room.
        bytes[f.offset] = '\xFF';
        bytes.replace(f.offset + 1, f.size - 1, QByteArray(f.size - 1, f.letter));
    }
    const ResultRecord r = decodeResultRecord(bytes);
    QCOMPARE(r.athlete, QString(30, u'A'));
    QCOMPARE(r.birthYear, QString(4, u'B'));
    QCOMPARE(r.resultText, QString(10, u'C'));
    QCOMPARE(r.pointsText, QString(4, u'D'));
    QCOMPARE(r.place, QString(25, u'E'));
    QCOMPARE(r.date, QString(5, u'F'));
    QCOMPARE(r.mark, QString(20, u'G'));

    // Length bytes a little above the field, on a file: loaded the same way.
    QByteArray record = encodeResultRecord(result(2, u"Ola"_qs, u"500"_qs));
    // A length of 71 on the name field, where at most 30 fit. The load still takes exactly 30
    // characters, beginning with the stored name.
    record[4] = static_cast<char>(31 + 40);
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, record));
    ResultList list;
    ReportTotals totals;
    QCOMPARE(loadGroup(u"1", 1, list, totals).recordsRead, 1);
    QCOMPARE(list.row(1).athlete.size(), 30);
    QVERIFY(list.row(1).athlete.startsWith(u"Ola"_qs));
}

void TestGroupResultFile::anyBytesDecode()
{
    // A fixed seed makes any failing byte pattern repeat on the next run. Lengths from 0 to 299
    // cover inputs shorter than, equal to and longer than a record.
    QRandomGenerator random(4321);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes(random.bounded(300), Qt::Uninitialized);
        for (char &b : bytes)
            b = static_cast<char>(random.bounded(256));
        const ResultRecord r = decodeResultRecord(bytes);
        // A decoded record may still hold odd texts, but encoding it and decoding again must
        // change nothing.
        QCOMPARE(decodeResultRecord(encodeResultRecord(r)), r);
        // Every decoded record also makes a result, which gives back the
        // same record: nothing of a stored result is lost in holding it.
        QCOMPARE(recordFromResult(resultFromRecord(r)), r);
    }
}

void TestGroupResultFile::eventLabels_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("label");
    // The label is the catalogue name of the event followed by the mark in parentheses. A mark
    // typed without them gets them added in the label, while row.mark keeps it as typed.
    QTest::newRow("mark with parentheses") << 30 << u"(7.26)"_qs << u"Kule(7.26)"_qs;
    QTest::newRow("mark without") << 30 << u"7.26"_qs << u"Kule(7.26)"_qs;
    QTest::newRow("no mark") << 2 << QString() << u"100 m"_qs;
    QTest::newRow("name with ø") << 23 << QString() << u"Høyde"_qs;
    QTest::newRow("hurdle height") << 7 << u"(84)"_qs << u"100m HK(84)"_qs;
    // An event number the catalogue does not know gives the mark alone as the label, or an empty
    // label when there is no mark.
    QTest::newRow("unknown event, mark") << 35 << u"(7.26)"_qs << u"(7.26)"_qs;
    QTest::newRow("unknown event, no mark") << 0 << QString() << QString();
}

void TestGroupResultFile::eventLabels()
{
    QFETCH(int, event);
    QFETCH(QString, mark);
    QFETCH(QString, label);
    ResultRecord r = result(event, u"Ola"_qs, u"500"_qs, u"Bodø"_qs, mark);
    const Result row = resultFromRecord(r);
    QCOMPARE(row.event, label);
    QCOMPARE(row.mark, mark);
    QCOMPARE(row.eventNumber, event);
    // The row must turn back into the same record, mark and event number included, even when the
    // label was built differently.
    QCOMPARE(recordFromResult(row), r);
}

void TestGroupResultFile::fileNames_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("name");
    // The name is RAPP, the report text as typed, the group digit and .VSR, so 03 and 3 give
    // different names.
    QTest::newRow("3, group 1") << u"3"_qs << 1 << u"RAPP31.VSR"_qs;
    QTest::newRow("03, group 5") << u"03"_qs << 5 << u"RAPP035.VSR"_qs;
    QTest::newRow("12, group 2") << u"12"_qs << 2 << u"RAPP122.VSR"_qs;
}

void TestGroupResultFile::fileNames()
{
    QFETCH(QString, report);
    QFETCH(int, group);
    QFETCH(QString, name);
    QCOMPARE(groupFileName(report, group), name);
}

void TestGroupResultFile::newGroupCreatesEmptyFile()
{
    ResultList list;
    ReportTotals totals;
    // A stale row shows that loading clears the list before it reads anything.
    list.row(2).event = u"stale"_qs;
    // Loading a group whose file does not exist creates it empty and counts as success.
    const GroupLoad load = loadGroup(u"3", 2, list, totals);
    QVERIFY(load.status.ok);
    QVERIFY(QFileInfo(u"RAPP32.VSR"_qs).isFile());
    QCOMPARE(fileSize(u"RAPP32.VSR"_qs), 0);
    QCOMPARE(list, ResultList());
    QCOMPARE(load.currentRow, 1);
    QCOMPARE(load.recordsRead, 0);
    QCOMPARE(totals.notingCount, 0);
}

void TestGroupResultFile::saveSizesFollowTheFilledRows()
{
    // Three filled rows of 112 bytes each make 336 bytes. Emptying row 2 leaves 224 bytes, and an
    // empty list still leaves an existing file of 0 bytes.
    ResultList list = listOf({{1, result(2, u"A"_qs, u"500"_qs)},
                              {2, result(3, u"B"_qs, u"400"_qs)},
                              {3, result(4, u"C"_qs, u"300"_qs)}});
    QVERIFY(saveGroup(u"3", 1, list));
    QCOMPARE(fileSize(u"RAPP31.VSR"_qs), 336);
    list.row(2) = Result();
    QVERIFY(saveGroup(u"3", 1, list));
    QCOMPARE(fileSize(u"RAPP31.VSR"_qs), 224);
    list.clear();
    QVERIFY(saveGroup(u"3", 1, list));
    QVERIFY(QFileInfo(u"RAPP31.VSR"_qs).isFile());
    QCOMPARE(fileSize(u"RAPP31.VSR"_qs), 0);
}

void TestGroupResultFile::saveSkipsEmptyRowsAndReadsBackWithoutGaps()
{
    const ResultRecord first = result(30, u"Åse"_qs, u"812"_qs, u"Ørsta"_qs, u"(3.00)"_qs);
    const ResultRecord third = result(2, u"Per"_qs, u"640"_qs);
    const ResultList list = listOf({{1, first}, {3, third}});
    // The empty row 2 is left out, so the file holds exactly the two records back to back, with no
    // gap between them.
    QVERIFY(saveGroup(u"7", 4, list));
    QCOMPARE(fileBytes(u"RAPP74.VSR"_qs), resultFileBytes({first, third}));

    ResultList back;
    ReportTotals totals;
    const GroupLoad load = loadGroup(u"7", 4, back, totals);
    QCOMPARE(load.recordsRead, 2);
    // Reading back packs the records into rows 1 and 2. currentRow then points at the first free
    // row, 3.
    QCOMPARE(back, listOf({{1, first}, {2, third}}));
    QCOMPARE(load.currentRow, 3);
}

void TestGroupResultFile::loadFillsRowsAndTotals()
{
    QVERIFY(writeBytes(u"RAPP31.VSR"_qs,
                       resultFileBytes({result(30, u"Kari"_qs, u"700"_qs, u"Bodø"_qs, u"(4.00)"_qs),
                                        result(2, u"Per"_qs, u"650"_qs, u"Moss"_qs),
                                        result(3, u"Kari"_qs, u"620"_qs, u"Bodø"_qs),
                                        result(4, u"Ola"_qs, u"  12"_qs, QString())})));
    ResultList list;
    ReportTotals totals;
    const GroupLoad load = loadGroup(u"3", 1, list, totals);
    QVERIFY(load.status.ok);
    QCOMPARE(load.recordsRead, 4);
    // With all four rows taken there is no free row, and currentRow falls back to 1.
    QCOMPARE(load.currentRow, 1); // all four filled

    const Result &row = list.row(1);
    QCOMPARE(row.event, u"Kule(4.00)"_qs);
    QCOMPARE(row.athlete, u"Kari"_qs);
    QCOMPARE(row.birthYear, u"1950"_qs);
    QCOMPARE(row.result, u"12.45"_qs);
    QCOMPARE(row.points.text(), u"700"_qs);
    QCOMPARE(row.place, u"Bodø"_qs);
    QCOMPARE(row.date, u"12.06"_qs);
    QCOMPARE(row.eventNumber, 30);
    QCOMPARE(row.mark, u"(4.00)"_qs);
    // File order, not sorted.
    QCOMPARE(list.row(2).athlete, u"Per"_qs);
    QCOMPARE(list.row(4).athlete, u"Ola"_qs);

    // «  12» reads 12: blanks before the digits are skipped.
    QCOMPARE(totals.totalPoints, 700 + 650 + 620 + 12);
    // All four points go to group 1, the group being loaded: 700 + 650 + 620 + 12 = 1982. Other
    // groups stay at 0.
    QCOMPARE(totals.pointsOfGroup(1), 700 + 650 + 620 + 12);
    QCOMPARE(totals.pointsOfGroup(2), 0);
    QCOMPARE(totals.notingCount, 4);
    // Kari appears twice with the same birth year and is listed once, which gives three athletes:
    // Kari, Per and Ola.
    QCOMPARE(totals.athleteCount(), 3);
    QCOMPARE(totals.athletes.entries().first(), (AthleteEntry{u"Kari"_qs, u"1950"_qs, QString()}));
    QCOMPARE(totals.placeCount(), 2);
    QCOMPARE(totals.places.entries(), (QStringList{u"Bodø"_qs, u"Moss"_qs}));
}

void TestGroupResultFile::loadingTwiceCountsTwiceButListsOnce()
{
    QVERIFY(writeBytes(u"RAPP33.VSR"_qs,
                       resultFileBytes({result(23, u"Kari"_qs, u"700"_qs),
                                        result(26, u"Per"_qs, u"300"_qs, u"Moss"_qs)})));
    ResultList list;
    ReportTotals totals;
    // The second load adds to the same totals: points 2 × (700 + 300) = 2000 and four notings. The
    // athlete and place lists ignore the repeats.
    loadGroup(u"3", 3, list, totals);
    loadGroup(u"3", 3, list, totals);
    QCOMPARE(totals.totalPoints, 2000);
    QCOMPARE(totals.pointsOfGroup(3), 2000);
    QCOMPARE(totals.notingCount, 4);
    QCOMPARE(totals.athleteCount(), 2);
    QCOMPARE(totals.placeCount(), 2);
    // The list shows the group once: loading starts from an empty list.
    QCOMPARE(list.firstFreeRow(), 3);
}

void TestGroupResultFile::listsCompareExactly()
{
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs,
                       resultFileBytes({result(1, u"Ola Hansen"_qs, u"1"_qs, u"Bodø"_qs),
                                        result(2, u"Ola hansen"_qs, u"2"_qs, u"bodø"_qs),
                                        result(3, u"Ola Hansen"_qs, u"3"_qs, QString()),
                                        result(4, QString(), u"4"_qs, u"Bodø "_qs)})));
    ResultList list;
    ReportTotals totals;
    loadGroup(u"1", 1, list, totals);
    // Names and places are compared exactly. A different case or a trailing space makes a new
    // entry, while an empty name or place is not listed. Here that gives two athletes and three
    // places.
    QCOMPARE(totals.athleteCount(), 2);
    QCOMPARE(totals.athletes.entries().at(1).name, u"Ola hansen"_qs);
    QCOMPARE(totals.places.entries(), (QStringList{u"Bodø"_qs, u"bodø"_qs, u"Bodø "_qs}));
    QCOMPARE(totals.notingCount, 4);
}

void TestGroupResultFile::topOfScalePointsText()
{
    ResultRecord r = result(2, u"Ola"_qs, u">2000"_qs);
    QVERIFY(saveGroup(u"3", 1, listOf({{1, r}})));
    // The 5-character points text is cut to the field's 4 characters, so the file holds a length
    // byte of 4 followed by >200.
    QCOMPARE(fileBytes(u"RAPP31.VSR"_qs).mid(51, 5), QByteArray("\x04>200"));
    ResultList list;
    ReportTotals totals;
    loadGroup(u"3", 1, list, totals);
    QCOMPARE(list.row(1).points.text(), u">200"_qs);
    // The points text does not read as a number, so it adds nothing to the sums. The result is
    // still counted as a noting.
    QCOMPARE(totals.totalPoints, 0);
    QCOMPARE(totals.pointsOfGroup(1), 0);
    QCOMPARE(totals.notingCount, 1);
}

void TestGroupResultFile::reportNumberAsTyped()
{
    // The same group under report 3 and report 03 goes to two separate files, and each load reads
    // only its own file.
    QVERIFY(saveGroup(u"3", 2, listOf({{1, result(2, u"Tre"_qs, u"300"_qs)}})));
    QVERIFY(saveGroup(u"03", 2, listOf({{1, result(2, u"Null tre"_qs, u"30"_qs)}})));
    QVERIFY(QFile::exists(u"RAPP32.VSR"_qs));
    QVERIFY(QFile::exists(u"RAPP032.VSR"_qs));
    ResultList list;
    ReportTotals totals;
    loadGroup(u"03", 2, list, totals);
    QCOMPARE(list.row(1).athlete, u"Null tre"_qs);
    loadGroup(u"3", 2, list, totals);
    QCOMPARE(list.row(1).athlete, u"Tre"_qs);
}

void TestGroupResultFile::shortTailIsNoRecord()
{
    // 111 bytes after the first record are one byte short of a second record. The load ignores
    // them, and the next save drops them, leaving 112 bytes.
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, resultFileBytes({result(2, u"Ola"_qs, u"500"_qs)}) +
                                             QByteArray(111, '\x07')));
    ResultList list;
    ReportTotals totals;
    const GroupLoad load = loadGroup(u"1", 1, list, totals);
    QCOMPARE(load.recordsRead, 1);
    QCOMPARE(totals.notingCount, 1);
    QCOMPARE(load.currentRow, 2);
    QVERIFY(saveGroup(u"1", 1, list));
    QCOMPARE(fileSize(u"RAPP11.VSR"_qs), 112);
}

void TestGroupResultFile::eventNumbersOutsideTheCatalogue()
{
    // The number is held as a number and saved back as it was read.
    for (const std::int32_t event : {0, 35, -1, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        QVERIFY(writeBytes(
            u"RAPP11.VSR"_qs,
            resultFileBytes({result(2, u"Ola"_qs, u"500"_qs),
                             result(event, u"Vill"_qs, u"100"_qs, u"Moss"_qs),
                             result(event, u"Merket"_qs, u"50"_qs, u"Moss"_qs, u"(84)"_qs)})));
        ResultList list;
        ReportTotals totals;
        const GroupLoad load = loadGroup(u"1", 1, list, totals);
        QCOMPARE(load.recordsRead, 3);
        // Counted like any other, but without a name its row counts as empty.
        QCOMPARE(totals.notingCount, 3);
        // The points still add up whatever the event number is: 500 + 100 + 50 = 650.
        QCOMPARE(totals.totalPoints, 650);
        QCOMPARE(list.row(2).event, QString());
        QCOMPARE(list.row(2).eventNumber, event);
        QCOMPARE(list.row(3).event, u"(84)"_qs);
        // Row 2 has no label, so it counts as empty and becomes the first free row, even though
        // row 3 after it is filled.
        QCOMPARE(load.currentRow, 2);

        // The next save leaves out the nameless row and keeps the marked one.
        QVERIFY(saveGroup(u"1", 1, list));
        const QByteArray saved = fileBytes(u"RAPP11.VSR"_qs);
        // Only rows 1 and 3 are written, 2 × 112 bytes, and the second record written still
        // carries the odd event number.
        QCOMPARE(saved.size(), 224);
        QCOMPARE(decodeResultRecord(saved.sliced(112)).eventNumber, event);
    }
}

void TestGroupResultFile::moreThanFourRecords()
{
    QVERIFY(writeBytes(
        u"RAPP35.VSR"_qs,
        resultFileBytes(
            {result(2, u"A"_qs, u"100"_qs, u"P1"_qs), result(2, u"B"_qs, u"100"_qs, u"P2"_qs),
             result(2, u"C"_qs, u"100"_qs, u"P3"_qs), result(2, u"D"_qs, u"100"_qs, u"P4"_qs),
             result(2, u"E"_qs, u"100"_qs, u"P5"_qs), result(2, u"F"_qs, u"100"_qs, u"P6"_qs)})));
    ResultList list;
    ReportTotals totals;
    // Six records go into a list of four rows. The totals count all six (600 points, six athletes,
    // six places), and the list shows the first four.
    const GroupLoad load = loadGroup(u"3", 5, list, totals);
    QCOMPARE(load.recordsRead, 6);
    QCOMPARE(totals.notingCount, 6);
    QCOMPARE(totals.pointsOfGroup(5), 600);
    QCOMPARE(totals.athleteCount(), 6);
    QCOMPARE(totals.placeCount(), 6);
    QCOMPARE(list.row(4).athlete, u"D"_qs);

    QVERIFY(saveGroup(u"3", 5, list));
    // Saving writes only what the list holds, 4 × 112 = 448 bytes, so the fifth and sixth records
    // are not written back.
    QCOMPARE(fileSize(u"RAPP35.VSR"_qs), 4 * 112);
}

// The whole file, records past the fourth and a zero record included, read
// from another directory without creating anything there.
void TestGroupResultFile::storedGroupHoldsEveryRecord()
{
    QVERIFY(QDir().mkdir(u"Lag"_qs));
    QByteArray bytes =
        resultFileBytes({result(2, u"A"_qs, u"100"_qs), result(2, u"B"_qs, u"100"_qs),
                         result(2, u"C"_qs, u"100"_qs), result(2, u"D"_qs, u"100"_qs),
                         result(30, u"E"_qs, u"90"_qs, u"Bodø"_qs, u"(7.26)"_qs)});
    // A record of all zero bytes counts as a stored record, but the 50 bytes after it are too few
    // to form one.
    bytes += QByteArray(kResultRecordSize, '\0') + QByteArray(50, 'x');
    QVERIFY(writeBytes(u"Lag/RAPP35.VSR"_qs, bytes));

    const StoredGroup stored = readStoredGroup(u"Lag"_qs, u"3", 5);
    QVERIFY(stored.status.ok);
    // Five written records plus the zero one give six rows. The trailing 50 bytes add none.
    QCOMPARE(stored.rows.size(), 6);
    QCOMPARE(stored.rows[4],
             resultFromRecord(result(30, u"E"_qs, u"90"_qs, u"Bodø"_qs, u"(7.26)"_qs)));
    QCOMPARE(stored.rows[5].eventNumber, 0);

    // Unlike loadGroup, a missing file is not created: the result is an empty success, and the
    // directory still holds only the one file.
    const StoredGroup missing = readStoredGroup(u"Lag"_qs, u"3", 1);
    QVERIFY(missing.status.ok);
    QVERIFY(missing.rows.isEmpty());
    QCOMPARE(QDir(u"Lag"_qs).entryList(QDir::Files), QStringList{u"RAPP35.VSR"_qs});

    // A directory named like the group file makes the read fail, and the message names the file.
    // Group 6 is refused as out of range.
    QVERIFY(QDir().mkdir(u"RAPP32.VSR"_qs));
    const StoredGroup unreadable = readStoredGroup(QString(), u"3", 2);
    QVERIFY(!unreadable.status.ok);
    QVERIFY(unreadable.status.message.contains(u"RAPP32.VSR"_qs));
    QVERIFY(!readStoredGroup(QString(), u"3", 6).status.ok);
}

void TestGroupResultFile::groupSumsWrap()
{
    QByteArray bytes;
    // Eight results of 9999 points give 79992 in all.
    for (int i = 0; i < 8; ++i)
        bytes += encodeResultRecord(result(2, u"Ola"_qs, u"9999"_qs));
    QVERIFY(writeBytes(u"RAPP12.VSR"_qs, bytes));
    ResultList list;
    ReportTotals totals;
    loadGroup(u"1", 2, list, totals);
    QCOMPARE(totals.totalPoints, 79992);
    // The group's sum wraps at 65536, so group 2 shows 79992 − 65536 = 14456, while the overall
    // total keeps the full 79992.
    QCOMPARE(totals.pointsOfGroup(2), 79992 - 65536);

    ReportTotals nearTop;
    nearTop.totalPoints = std::numeric_limits<std::int32_t>::max();
    nearTop.notingCount = 65535;
    // Adding one result at the top of both ranges wraps the 32-bit total to its minimum and the
    // noting count from 65535 to 0.
    nearTop.addResult(1, 1);
    QCOMPARE(nearTop.totalPoints, std::numeric_limits<std::int32_t>::min());
    QCOMPARE(nearTop.notingCount, 0);
}

void TestGroupResultFile::hugeFileIsReadBounded()
{
    const QByteArray record = encodeResultRecord(result(2, u"Ola"_qs, u"1"_qs));
    QByteArray bytes;
    bytes.reserve((kMaxGroupRecords + 10) * kResultRecordSize);
    // Ten records beyond the limit make sure reading stops at kMaxGroupRecords. Each record is
    // worth 1 point, so the point total must equal the count.
    for (int i = 0; i < kMaxGroupRecords + 10; ++i)
        bytes += record;
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, bytes));
    ResultList list;
    ReportTotals totals;
    const GroupLoad load = loadGroup(u"1", 1, list, totals);
    QCOMPARE(load.recordsRead, kMaxGroupRecords);
    QCOMPARE(totals.notingCount, kMaxGroupRecords);
    QCOMPARE(totals.totalPoints, kMaxGroupRecords);
    // Every record holds the same name and birth year, so the athlete list keeps a single entry.
    QCOMPARE(totals.athleteCount(), 1);
}

void TestGroupResultFile::unreadableFileIsReported()
{
    // A directory where the file should be cannot be read as a group file.
    QVERIFY(QDir().mkdir(u"RAPP11.VSR"_qs));
    ResultList list;
    list.row(1).event = u"stale"_qs;
    ReportTotals totals;
    const GroupLoad load = loadGroup(u"1", 1, list, totals);
    QVERIFY(!load.status.ok);
    QVERIFY(load.status.message.startsWith(u"Resultatene kunne ikke leses."_qs));
    QVERIFY(load.status.message.contains(u"RAPP11.VSR"_qs));
    QVERIFY(!load.status.reason.isEmpty());
    QCOMPARE(load.recordsRead, 0);
    // Even after a failed load, the stale row is cleared and currentRow is 1.
    QCOMPARE(list, ResultList());
    QCOMPARE(load.currentRow, 1);
}

void TestGroupResultFile::failedSaveIsReportedAndKeepsTheOldFile()
{
    const ResultList list = listOf({{1, result(2, u"Ny"_qs, u"900"_qs)}});

    // A directory standing where the file should be.
    QVERIFY(QDir().mkdir(u"RAPP31.VSR"_qs));
    FileResult saved = saveGroup(u"3", 1, list);
    QVERIFY(!saved.ok);
    QVERIFY(saved.message.startsWith(u"Resultatene ble ikke lagret."_qs));
    QVERIFY(saved.message.contains(u"RAPP31.VSR"_qs));
    QVERIFY(!saved.reason.isEmpty());
    // The message starts with a fixed sentence, names the file and ends with the reason, so the
    // reason is shown to the user as well.
    QVERIFY(saved.message.endsWith(saved.reason));
    QVERIFY(QFileInfo(u"RAPP31.VSR"_qs).isDir());

    // An existing file whose name leaves no room for the save's temporary
    // file beside it: the save fails, the old file stays whole.
    const QString report = QString(240, u'9');
    const QString name = groupFileName(report, 1);
    const QByteArray old =
        resultFileBytes({result(2, u"Gammel"_qs, u"500"_qs), result(3, u"To"_qs, u"4"_qs)});
    QVERIFY(writeBytes(name, old));
    saved = saveGroup(report, 1, list);
    QVERIFY(!saved.ok);
    QVERIFY(saved.message.startsWith(u"Resultatene ble ikke lagret."_qs));
    // The save fails before the old file is replaced, so both old records stay byte for byte.
    QCOMPARE(fileBytes(name), old);
}

void TestGroupResultFile::groupOutsideOneToFiveTouchesNothing()
{
    ResultList list = listOf({{1, result(2, u"Ola"_qs, u"500"_qs)}});
    ReportTotals totals;
    // Groups 0, 6 and -1 are all refused before any file is named, created or read.
    for (int group : {0, 6, -1}) {
        QVERIFY(!loadGroup(u"3", group, list, totals).status.ok);
        QVERIFY(!saveGroup(u"3", group, list).ok);
    }
    QCOMPARE(list.row(1).athlete, u"Ola"_qs);
    QCOMPARE(totals.notingCount, 0);
    // Neither load nor save left a file or a directory behind in the working directory.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TestGroupResultFile::totalsReset()
{
    ReportTotals totals;
    totals.addResult(3, 500);
    totals.athletes.add(u"Ola"_qs, u"1950"_qs);
    totals.places.add(u"Bodø"_qs);
    // reset empties the sums, the noting count and both lists.
    totals.reset();
    QCOMPARE(totals.totalPoints, 0);
    QCOMPARE(totals.pointsOfGroup(3), 0);
    QCOMPARE(totals.notingCount, 0);
    QCOMPARE(totals.athleteCount(), 0);
    QCOMPARE(totals.placeCount(), 0);
    // Emptied lists accept the same texts again.
    QVERIFY(totals.athletes.add(u"Ola"_qs, u"1950"_qs));
    QVERIFY(totals.places.add(u"Bodø"_qs));
}

QTEST_GUILESS_MAIN(TestGroupResultFile)
#include "test_groupresultfile.moc"
