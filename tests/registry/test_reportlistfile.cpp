/*
 * Exercises the fixed 256-byte report record and the report list file built from such records. The
 * encoding tests build the expected bytes by hand: a little-endian 32-bit report number, then nine
 * text fields, each a length byte followed by one byte per character. They check that overlong
 * texts and lying length bytes stay inside their fields. The file tests go through ReportListFile:
 * ensureExists; write, which appends or replaces a record by its number; and readAll, which hands
 * each whole record and its row to a callback. Each test runs in a TempWorkDir made in init and
 * dropped in cleanup, and the tests expect the relative name RAPPORT.VSR to be absent at the
 * start.
 */
#include "common/reportcontext.h"
#include "report/reportlistfile.h"
#include "support/files.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <limits>
#include <optional>

namespace {

// Places a length byte and its characters at `offset` of a hand-built record.
void put(QByteArray &record, qsizetype offset, const QByteArray &text)
{
    // Precondition: text fits the field at offset. The length goes into a single byte and nothing
    // here checks where the field ends.
    record[offset] = static_cast<char>(text.size());
    record.replace(offset + 1, text.size(), text);
}

// Fills every text field, several with Norwegian letters, so golden bytes and file round trips
// cover non-ASCII characters; only the number varies between calls.
ReportRecord sampleRecord(std::int32_t number)
{
    return reportRecord(number, u"Bodø Friidrett Lag 1"_qs, u"2. divisjon  Menn"_qs,
                        {.reportDate = u"01.10.2024"_qs,
                         .contactPerson = u"Åse Ærlig"_qs,
                         .address = u"Storgata 1, 8006 Bodø"_qs,
                         .phone = u"+47 755 00"_qs,
                         .email = u"post@example.no"_qs,
                         .district = u"Nordland"_qs,
                         .year = u"2024"_qs});
}

struct Visited
{
    ReportRecord record;
    int row;
};

// Collects each record readAll hands to the callback, with its row, in call order; count, when
// given, receives readAll's return value.
QList<Visited> readList(const ReportListFile &list, int *count = nullptr)
{
    QList<Visited> visited;
    const int n = list.readAll([&](const ReportRecord &r, int row) { visited.append({r, row}); });
    if (count)
        *count = n;
    return visited;
}

} // namespace

class TestReportListFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Record encoding tests that touch no file.
    void encodeGolden();
    void numbersAreLittleEndian_data();
    void numbersAreLittleEndian();
    void textsAreCutToTheirFields();
    void womensElevenCharacterDivision();
    void genderDecoding_data();
    void genderDecoding();
    void divisionFitCheck();
    void oversizedLengthBytesStayInTheirField();
    void anyBytesDecode();

    // File tests through ReportListFile, each starting in a fresh directory.
    void ensureExistsCreatesEmptyOnce();
    void writeAppendsAndReplaces();
    void norwegianLettersSurviveTheFile();
    void shortTailIsNoRecord();
    void wildNumbersStayInTheList();
    void readsAtMost255Records();
    void writeRefusesNumbersOffTheList();
    void failedSaveIsReportedAndKeepsTheOldFile();

private:
    // Held in an optional so init can build a fresh directory for each test and cleanup can
    // destroy it before the next one.
    std::optional<TempWorkDir> m_dir;
};

void TestReportListFile::init()
{
    m_dir.emplace();
    // A failed directory setup stops the test here, before any file is touched.
    QVERIFY(m_dir->isValid());
}

void TestReportListFile::cleanup()
{
    m_dir.reset();
}

void TestReportListFile::encodeGolden()
{
    // Slots as offset/size including the length byte: club 4/36, division 40/21, date 61/16,
    // contact 77/36, address 113/51, phone 164/13, email 177/36, district 213/36, year 249/5;
    // bytes 254 and 255 stay zero.
    QByteArray expected(256, '\0');
    expected.replace(0, 4, QByteArray("\x07\x00\x00\x00", 4));
    put(expected, 4, "Bod\xF8 Friidrett Lag 1");
    put(expected, 40, "2. divisjon  Menn");
    put(expected, 61, "01.10.2024");
    put(expected, 77, "\xC5se \xC6rlig");
    put(expected, 113, "Storgata 1, 8006 Bod\xF8");
    put(expected, 164, "+47 755 00");
    put(expected, 177, "post@example.no");
    put(expected, 213, "Nordland");
    put(expected, 249, "2024");

    const QByteArray bytes = encodeReportRecord(sampleRecord(7));
    QCOMPARE(bytes.size(), 256);
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    // Decoding the hand-built bytes must give back the same record, so the layout is checked in
    // both directions.
    QCOMPARE(decodeReportRecord(expected), sampleRecord(7));
}

void TestReportListFile::numbersAreLittleEndian_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("bytes");
    // 258 is 0x0102, stored low byte first as 02 01; negatives are two's complement, so -1 is four
    // FF bytes and min is 00 00 00 80.
    QTest::newRow("1") << 1 << QByteArray("\x01\x00\x00\x00", 4);
    QTest::newRow("99") << 99 << QByteArray("\x63\x00\x00\x00", 4);
    QTest::newRow("258") << 258 << QByteArray("\x02\x01\x00\x00", 4);
    QTest::newRow("-1") << -1 << QByteArray("\xFF\xFF\xFF\xFF", 4);
    QTest::newRow("max") << std::numeric_limits<int>::max() << QByteArray("\xFF\xFF\xFF\x7F", 4);
    QTest::newRow("min") << std::numeric_limits<int>::min() << QByteArray("\x00\x00\x00\x80", 4);
}

void TestReportListFile::numbersAreLittleEndian()
{
    QFETCH(int, number);
    QFETCH(QByteArray, bytes);
    ReportRecord r;
    r.reportNumber = number;
    const QByteArray encoded = encodeReportRecord(r);
    // Only the first four bytes are compared; the empty text fields after them are not part of
    // this check.
    QCOMPARE(encoded.first(4), bytes);
    QCOMPARE(decodeReportRecord(encoded).reportNumber, number);
}

void TestReportListFile::textsAreCutToTheirFields()
{
    ReportRecord r;
    r.reportNumber = 1;
    r.clubName = QString(34, u'K');         // fits whole
    r.reportDate = u"1. oktober 2024xy"_qs; // 17 typed, 15 stored
    r.address = QString(60, u'a');
    r.phone = u"+47 12 34 56 78"_qs;
    r.year = u"20245"_qs;
    // Each text keeps at most its field's capacity (date 15, address 50, phone 12, year 4), so the
    // 15-character phone loses its last three characters.
    const ReportRecord back = decodeReportRecord(encodeReportRecord(r));
    QCOMPARE(back.clubName, QString(34, u'K'));
    QCOMPARE(back.reportDate, u"1. oktober 2024"_qs);
    QCOMPARE(back.address, QString(50, u'a'));
    QCOMPARE(back.phone, u"+47 12 34 56"_qs);
    QCOMPARE(back.year, u"2024"_qs);

    // The cut never spills into the next field.
    r.clubName = QString(40, u'K');
    const QByteArray bytes = encodeReportRecord(r);
    // 40 characters are cut to 35, and byte 40, the division's length byte, stays 0 because the
    // division is empty.
    QCOMPARE(static_cast<unsigned char>(bytes[4]), 35);
    QCOMPARE(bytes[40], '\0');
}

void TestReportListFile::womensElevenCharacterDivision()
{
    ReportRecord r;
    r.reportNumber = 1;
    // Surrounding spaces are trimmed, then two spaces and the women's word are appended: 10 + 2 +
    // 7 = 19 characters.
    r.divisionAndGender = composeDivisionAndGender(u"  Veteran 2A  ", Gender::Women);
    QCOMPARE(r.divisionAndGender, u"Veteran 2A  Kvinner"_qs);
    // An 11-character division fills the 20-character field exactly, the longest that fits beside
    // the women's word.
    r.divisionAndGender = composeDivisionAndGender(u"Veteran 2AB", Gender::Women);
    QCOMPARE(r.divisionAndGender.size(), 20);

    const QByteArray bytes = encodeReportRecord(r);
    QCOMPARE(static_cast<unsigned char>(bytes[40]), 20);
    QCOMPARE(bytes.mid(41, 20), QByteArray("Veteran 2AB  Kvinner"));

    // The division comes back with the two separating spaces still on it.
    const DivisionAndGender back =
        decodeDivisionAndGender(decodeReportRecord(bytes).divisionAndGender);
    QCOMPARE(back.gender, Gender::Women);
    QCOMPARE(back.division, u"Veteran 2AB  "_qs);
}

void TestReportListFile::genderDecoding_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("division");
    // Gender is compared as an int: 2 for men, 1 for women. The rows expect that Menn anywhere
    // wins and that the division is the text before the first gender word. A cut Kvin still counts
    // as women. With no word found, including a case mismatch or empty input, the result is women
    // with an empty division.
    QTest::newRow("men") << u"1. div  Menn"_qs << 2 << u"1. div  "_qs;
    QTest::newRow("women") << u"1. div  Kvinner"_qs << 1 << u"1. div  "_qs;
    QTest::newRow("men anywhere wins") << u"Mennesker  Kvinner"_qs << 2 << QString();
    QTest::newRow("first Menn") << u"A Menn B  Menn"_qs << 2 << u"A "_qs;
    QTest::newRow("women's word cut") << u"Veteranserien  Kvin"_qs << 1 << u"Veteranserien  "_qs;
    QTest::newRow("no word at all") << u"Veteranserien 2. di"_qs << 1 << QString();
    QTest::newRow("letter case counts") << u"Div  MENN"_qs << 1 << QString();
    QTest::newRow("empty") << QString() << 1 << QString();
}

void TestReportListFile::genderDecoding()
{
    QFETCH(QString, stored);
    QFETCH(int, gender);
    QFETCH(QString, division);
    const DivisionAndGender decoded = decodeDivisionAndGender(stored);
    QCOMPARE(int(decoded.gender), gender);
    QCOMPARE(decoded.division, division);
}

void TestReportListFile::divisionFitCheck()
{
    // Limits follow from the 20-character field: 11 + 9 for two spaces and Kvinner, 14 + 6 for two
    // spaces and Menn; surrounding spaces do not count.
    QVERIFY(divisionFits(QString(11, u'd'), Gender::Women));
    QVERIFY(!divisionFits(QString(12, u'd'), Gender::Women));
    QVERIFY(divisionFits(QString(14, u'd'), Gender::Men));
    QVERIFY(!divisionFits(QString(15, u'd'), Gender::Men));
    QVERIFY(divisionFits(u"   "_qs + QString(14, u'd') + u"   "_qs, Gender::Men));
}

void TestReportListFile::oversizedLengthBytesStayInTheirField()
{
    // Every length byte says 255 and every field is filled with its own letter,
    // so a text that reads past its field would show the next field's letter.
    QByteArray bytes(256, 'Z');
    // Each entry gives a field's offset, its slot size including the length byte, and its fill
    // letter; the letters fill the slot right up to the next field's length byte.
    const struct
    {
        qsizetype offset;
        int size;
        char letter;
    } fields[] = {{4, 36, 'A'},   {40, 21, 'B'},  {61, 16, 'C'},  {77, 36, 'D'}, {113, 51, 'E'},
                  {164, 13, 'F'}, {177, 36, 'G'}, {213, 36, 'H'}, {249, 5, 'I'}};
    for (const auto &f : fields) {
        bytes[f.offset] = '\xFF';
        bytes.replace(f.offset + 1, f.size - 1, QByteArray(f.size - 1, f.letter));
    }
    // Each text is clamped to its field's capacity, not to the 255 its length byte claims.
    const ReportRecord r = decodeReportRecord(bytes);
    QCOMPARE(r.clubName, QString(35, u'A'));
    QCOMPARE(r.divisionAndGender, QString(20, u'B'));
    QCOMPARE(r.reportDate, QString(15, u'C'));
    QCOMPARE(r.contactPerson, QString(35, u'D'));
    QCOMPARE(r.address, QString(50, u'E'));
    QCOMPARE(r.phone, QString(12, u'F'));
    QCOMPARE(r.email, QString(35, u'G'));
    QCOMPARE(r.district, QString(35, u'H'));
    QCOMPARE(r.year, QString(4, u'I'));

    // A view cut short inside a field yields what is there and no more.
    const ReportRecord cut = decodeReportRecord(QByteArrayView(bytes).first(50));
    QCOMPARE(cut.clubName, QString(35, u'A'));
    QCOMPARE(cut.divisionAndGender, QString(9, u'B'));
    QCOMPARE(cut.year, QString());
}

void TestReportListFile::anyBytesDecode()
{
    // Decoding never fails, and what it yields is stable: storing a decoded
    // record and reading it again gives the same record.
    QRandomGenerator random(1234);
    // The fixed seed keeps the 2000 inputs, each 0 to 599 bytes long, the same on every run.
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes(random.bounded(600), Qt::Uninitialized);
        for (char &b : bytes)
            b = static_cast<char>(random.bounded(256));
        // Inputs both shorter and longer than 256 bytes occur, so decoding must cope with missing
        // and extra bytes.
        const ReportRecord r = decodeReportRecord(bytes);
        QCOMPARE(decodeReportRecord(encodeReportRecord(r)), r);
    }
}

void TestReportListFile::ensureExistsCreatesEmptyOnce()
{
    const ReportListFile list;
    // Reading alone creates nothing.
    QCOMPARE(list.readAll({}), 0);
    QVERIFY(!QFile::exists(u"RAPPORT.VSR"_qs));
    // The first call creates an empty file; the second, on a file holding one record, must leave
    // its 256 bytes alone.
    QVERIFY(list.ensureExists());
    QCOMPARE(QFileInfo(u"RAPPORT.VSR"_qs).size(), 0);
    QCOMPARE(readList(list).size(), 0);

    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, encodeReportRecord(sampleRecord(1))));
    QVERIFY(list.ensureExists());
    QCOMPARE(QFileInfo(u"RAPPORT.VSR"_qs).size(), 256);

    // The parent directory does not exist, so creation fails and must give a non-empty reason.
    const FileResult failed = ReportListFile(u"mangler/RAPPORT.VSR"_qs).ensureExists();
    QVERIFY(!failed.ok);
    QVERIFY(!failed.reason.isEmpty());
}

void TestReportListFile::writeAppendsAndReplaces()
{
    const ReportListFile list;
    QVERIFY(list.ensureExists());
    // Number 1 on an empty list appends the first 256-byte record; number 2 then appends a second.
    QVERIFY(list.write(sampleRecord(1)));
    QCOMPARE(QFileInfo(u"RAPPORT.VSR"_qs).size(), 256);
    ReportRecord second = sampleRecord(2);
    second.clubName = u"Tromsø IL"_qs;
    QVERIFY(list.write(second));
    QCOMPARE(QFileInfo(u"RAPPORT.VSR"_qs).size(), 512);

    ReportRecord changed = sampleRecord(1);
    changed.clubName = u"Narvik IK"_qs;
    // Writing number 1 again overwrites the first slot in place: the file stays 512 bytes and the
    // second record is untouched.
    QVERIFY(list.write(changed));
    const QByteArray bytes = fileBytes(u"RAPPORT.VSR"_qs);
    QCOMPARE(bytes.size(), 512);
    QCOMPARE(bytes.first(256), encodeReportRecord(changed));
    QCOMPARE(bytes.sliced(256), encodeReportRecord(second));

    int count = 0;
    // Rows are 1-based and follow the order of the file.
    const QList<Visited> visited = readList(list, &count);
    QCOMPARE(count, 2);
    QCOMPARE(visited.size(), 2);
    QCOMPARE(visited[0].record, changed);
    QCOMPARE(visited[0].row, 1);
    QCOMPARE(visited[1].record, second);
    QCOMPARE(visited[1].row, 2);
}

void TestReportListFile::norwegianLettersSurviveTheFile()
{
    ReportRecord r = sampleRecord(1);
    r.clubName = u"æøå ÆØÅ – “Lag” €"_qs;
    QVERIFY(ReportListFile().write(r));
    const QByteArray bytes = fileBytes(u"RAPPORT.VSR"_qs);
    // 17 characters at one byte each: the length byte 0x11, then every letter, dash, quote and
    // euro sign as a single byte, so mid takes 18 bytes.
    QCOMPARE(bytes.mid(4, 18), QByteArray("\x11\xE6\xF8\xE5 \xC6\xD8\xC5 \x96 \x93Lag\x94 \x80"));
    const QList<Visited> visited = readList(ReportListFile());
    QCOMPARE(visited.size(), 1);
    QCOMPARE(visited[0].record.clubName, r.clubName);
}

void TestReportListFile::shortTailIsNoRecord()
{
    // The 100 trailing bytes do not make a whole 256-byte record.
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs,
                       encodeReportRecord(sampleRecord(1)) + QByteArray(100, '\x05')));
    const ReportListFile list;
    int count = 0;
    // Only the whole record is read and counted.
    QCOMPARE(readList(list, &count).size(), 1);
    QCOMPARE(count, 1);

    // The next report takes the place of the tail.
    QVERIFY(list.write(sampleRecord(2)));
    // Number 2 follows the single record, so it lands at offset 256 and the file ends at 512 bytes
    // with no stray bytes left.
    const QByteArray bytes = fileBytes(u"RAPPORT.VSR"_qs);
    QCOMPARE(bytes.size(), 512);
    QCOMPARE(bytes.sliced(256), encodeReportRecord(sampleRecord(2)));
}

void TestReportListFile::wildNumbersStayInTheList()
{
    QByteArray bytes;
    // Five records at positions 1 to 5, carrying the numbers 0, -5, max, 2 and 5.
    for (std::int32_t number : {0, -5, std::numeric_limits<std::int32_t>::max(), 2, 5})
        bytes += encodeReportRecord(sampleRecord(number));
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, bytes));

    int count = 0;
    const QList<Visited> visited = readList(ReportListFile(), &count);
    QCOMPARE(count, 5);
    QCOMPARE(visited.size(), 5);
    // Out-of-range numbers go to the row of their position; in-range ones to
    // their own row. The stored number itself is handed over unchanged.
    const int rows[] = {1, 2, 3, 2, 5};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(visited[i].row, rows[i]);
    QCOMPARE(visited[2].record.reportNumber, std::numeric_limits<std::int32_t>::max());
    QCOMPARE(visited[1].record.reportNumber, -5);
}

void TestReportListFile::readsAtMost255Records()
{
    QByteArray bytes;
    // 300 records numbered 1 to 300 in order.
    for (int n = 1; n <= 300; ++n)
        bytes += encodeReportRecord(sampleRecord(n));
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, bytes));

    int count = 0;
    const QList<Visited> visited = readList(ReportListFile(), &count);
    // readAll stops after 255 records and returns that count.
    QCOMPARE(count, 255);
    QCOMPARE(visited.size(), 255);
    QCOMPARE(visited.last().record.reportNumber, 255);
    // Numbers past the records read are placed by position like other wild ones.
    for (const Visited &v : visited)
        QVERIFY(v.row >= 1 && v.row <= 255);
}

void TestReportListFile::writeRefusesNumbersOffTheList()
{
    const ReportListFile list;
    QVERIFY(list.write(sampleRecord(1)));
    const QByteArray before = fileBytes(u"RAPPORT.VSR"_qs);
    // With one record stored, only 1 (replace) and 2 (append) are accepted. Each number listed
    // lies outside that range and must leave the file byte for byte as it was.
    for (std::int32_t number : {0, -1, 3, std::numeric_limits<std::int32_t>::max(),
                                std::numeric_limits<std::int32_t>::min()}) {
        const FileResult result = list.write(sampleRecord(number));
        // The number is printed on failure so the offending value shows in the log.
        QVERIFY2(!result.ok, qPrintable(QString::number(number)));
        QVERIFY(result.message.startsWith(u"Rapporten ble ikke lagret."_qs));
        QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs), before);
    }
}

void TestReportListFile::failedSaveIsReportedAndKeepsTheOldFile()
{
    // A directory standing where the list should be.
    QVERIFY(QDir().mkdir(u"RAPPORT.VSR"_qs));
    FileResult result = ReportListFile().write(sampleRecord(1));
    // The message starts with the fixed text, names the file and ends with the reason, which must
    // not be empty.
    QVERIFY(!result.ok);
    QVERIFY(result.message.startsWith(u"Rapporten ble ikke lagret."_qs));
    QVERIFY(result.message.contains(u"RAPPORT.VSR"_qs));
    QVERIFY(!result.reason.isEmpty());
    QVERIFY(result.message.endsWith(result.reason));
    QVERIFY(QFileInfo(u"RAPPORT.VSR"_qs).isDir());
    // readAll finds no records where a directory stands in place of the list.
    QCOMPARE(readList(ReportListFile()).size(), 0);

    // An existing list whose save cannot be written: the name leaves no room
    // for the save's temporary file beside it, so the save fails after
    // reading the old list. The old list stays whole.
    const QString longName = QString(250, u'r') + u".VSR"_qs;
    // 250 letters plus .VSR give a 254-character name.
    const ReportListFile list(longName);
    const QByteArray old =
        encodeReportRecord(sampleRecord(1)) + encodeReportRecord(sampleRecord(2));
    // Two records are stored, so writing number 2 is a replacement that has to read the old list
    // first.
    QVERIFY(writeBytes(longName, old));
    ReportRecord changed = sampleRecord(2);
    changed.clubName = u"Endret"_qs;
    result = list.write(changed);
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    // The failed replacement leaves both old records in the file unchanged.
    QCOMPARE(fileBytes(longName), old);
}

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestReportListFile)
#include "test_reportlistfile.moc"
