/*
 * Tests how raw bytes in the report list file become the report list, and the tab-separated line
 * each report gives. Before every test function, init makes a new TempWorkDir. Each test writes
 * bytes under kReportListFileName and checks what readListedReports returns for well-formed files,
 * damaged files and files with too many records.
 */
#include "ledger/reportlisting.h"
#include "support/tempworkdir.h"

#include <QFile>
#include <QTest>

#include <limits>

namespace {

// A record as another program might have written it: any number, and length
// bytes that may claim more than their fields hold.
QByteArray rawRecord(std::int32_t number, const QByteArray &club, int clubLength = -1)
{
    // The record starts zeroed, so any field not set here reads as empty. The first four bytes
    // hold the number with the least significant byte first. Byte 4 is the club length byte, and
    // the club text follows it.
    QByteArray bytes(kReportRecordSize, '\0');
    // The cast to unsigned is modular, so a negative number keeps its bit pattern. For example, -5
    // becomes 0xFFFFFFFB and is stored as FB FF FF FF.
    const auto n = static_cast<std::uint32_t>(number);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    // A negative clubLength means the real club size is used. A given length may claim more than
    // the field holds, as 255 does in damagedRecords.
    bytes[4] = static_cast<char>(clubLength < 0 ? club.size() : clubLength);
    bytes.replace(5, club.size(), club);
    return bytes;
}

bool writeBytes(const QByteArray &bytes)
{
    // Returns false when the open fails or fewer bytes are written than given, so a failed setup
    // stops the test at QVERIFY.
    QFile file(kReportListFileName.toString());
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestReportListing : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void placesFollowTheFile();
    void damagedRecords();
    void boundedCount();
    void lineLayout();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestReportListing::placesFollowTheFile()
{
    ReportRecord first;
    first.reportNumber = 1;
    first.clubName = u"Ås IL"_qs;
    ReportRecord second = first;
    second.reportNumber = 2;
    second.clubName = u"Øystese"_qs;
    // The two encoded records are simply concatenated, so the file holds exactly two records in
    // this order.
    QVERIFY(writeBytes(encodeReportRecord(first) + encodeReportRecord(second)));
    const QList<ReportRecord> listed = readListedReports(ReportListFile());
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed[0], first);
    QCOMPARE(listed[1], second);
}

void TestReportListing::damagedRecords()
{
    // Numbers that are zero, negative, huge, beyond the list, and two records
    // claiming the same number; a length byte over its field; a short tail.
    const struct
    {
        std::int32_t stored;
        QByteArray club;
        int length;
        QString shows;
    } table[] = {
        {0, "Null", -1, u"Null"_qs},
        {-5, "Minus", -1, u"Minus"_qs},
        {std::numeric_limits<std::int32_t>::max(), "Stor", -1, u"Stor"_qs},
        {std::numeric_limits<std::int32_t>::min(), "Liten", -1, u"Liten"_qs},
        {9, "Utenfor", -1, u"Utenfor"_qs},
        {1, "Dobbel", -1, u"Dobbel"_qs},
        {1, QByteArray(35, 'k') + "XYZ", 255, QString(35, u'k')},
    };
    QByteArray bytes;
    for (const auto &row : table)
        bytes += rawRecord(row.stored, row.club, row.length);
    // This tail is not a whole record, so it must not produce an eighth entry.
    bytes += QByteArray(100, 'x');
    QVERIFY(writeBytes(bytes));

    const QList<ReportRecord> listed = readListedReports(ReportListFile());
    QCOMPARE(listed.size(), std::size(table));
    for (int i = 0; i < listed.size(); ++i) {
        // Rows are numbered by position, whatever number is stored. Table row 1 stores 0 and lists
        // as 1, and table row 7 stores 1 (a second 1) and lists as 7.
        QCOMPARE(listed[i].reportNumber, i + 1);
        // In the last row the length byte says 255, but only the 35 'k' bytes are read. The "XYZ"
        // after them is not taken.
        QCOMPARE(listed[i].clubName, table[i].shows);
    }
}

void TestReportListing::boundedCount()
{
    // 300 whole records: the list stops at what an 8-bit count can hold.
    QByteArray bytes;
    for (int i = 1; i <= 300; ++i)
        bytes += rawRecord(i, "Lag");
    QVERIFY(writeBytes(bytes));
    const QList<ReportRecord> listed = readListedReports(ReportListFile());
    QCOMPARE(listed.size(), kMaxReportRecords);
    QCOMPARE(listed.last().reportNumber, kMaxReportRecords);

    // After the file is removed, reading gives an empty list and does not create the file again.
    QVERIFY(QFile::remove(kReportListFileName.toString()));
    QVERIFY(readListedReports(ReportListFile()).isEmpty());
    QVERIFY(!QFile::exists(kReportListFileName.toString()));
}

void TestReportListing::lineLayout()
{
    ReportRecord record;
    record.reportNumber = 3;
    record.clubName = u"Friidrettsklubben Lag 1"_qs;
    record.divisionAndGender = u"2. div  Kvinner"_qs;
    record.reportDate = u"31.12.2024"_qs;
    record.contactPerson = u"Åse Ødegård"_qs;
    record.address = u"Storgata 1"_qs;
    record.phone = u"12345678"_qs;
    record.email = u"post@lag.no"_qs;
    record.district = u"Oslo"_qs;
    record.year = u"2024"_qs;
    // The fields are joined by tabs in record order, starting with the number. The double space
    // inside the division text is kept as it is.
    QCOMPARE(reportListLine(record),
             u"3\tFriidrettsklubben Lag 1\t2. div  Kvinner\t31.12.2024\tÅse Ødegård\tStorgata 1"
             u"\t12345678\tpost@lag.no\tOslo\t2024"_qs);
    // A default record gives the number 0 followed by nine empty fields, which makes nine tabs.
    QCOMPARE(reportListLine(ReportRecord()), u"0\t\t\t\t\t\t\t\t\t"_qs);
}

QTEST_GUILESS_MAIN(TestReportListing)
#include "test_reportlisting.moc"
