#pragma once

// Damaged files for the record-file and editor loaders, generated in code and
// written into the test's working directory; the big ones get a hole of zero
// bytes as their tail, so they cost little disk. Each fixture carries the
// reading the program defines for it:
//
// - a trailing piece shorter than a record is not a record;
// - a length byte larger than its field reads as the field's maximum, and
//   never takes a byte of the next field (every field below is filled with a
//   letter of its own, so a text that ran over would show a foreign letter);
// - RAPPORT.VSR: at most 255 records are read; a stored number outside
//   1..(records read) puts its record in the row of its position;
// - group files: at most 65535 records are read and counted, rows 1..4 shown;
//   an event number outside 1..34 gives no event name, so such a row counts
//   as empty unless it has a mark;
// - editor files: CR LF, LF and a lone CR each end a line; NUL and every other
//   byte is a character of the code page; at most 32000 characters are taken.

#include "common/windows1252.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <limits>

namespace damaged {

constexpr qint64 kMiB = 1024 * 1024;

// A damaged file as it is written: `bytes`, then (when larger) a hole up to
// `size` bytes.
struct FileImage
{
    QByteArray bytes;
    qint64 size = 0;
};

inline ReportRecord report(std::int32_t number, const QString &club)
{
    return reportRecord(number, club, u"2. div  Menn"_qs,
                        {.reportDate = u"01.10.2023"_qs,
                         .contactPerson = u"Kari Nordmann"_qs,
                         .address = u"Storgata 1"_qs,
                         .phone = u"12345678"_qs,
                         .email = u"post@lag.no"_qs,
                         .district = u"Oslo"_qs,
                         .year = u"2023"_qs});
}

inline ResultRecord result(std::int32_t event, const QString &athlete, const QString &points,
                           const QString &mark = QString())
{
    return resultRecord(event, athlete, u"1950"_qs, u"12.34"_qs, points, u"Bislett"_qs, u"08.06"_qs,
                        mark);
}

// Fields as offset and maximum length, in record order.
struct Field
{
    qsizetype offset;
    int maxLength;
};

// One record of `size` bytes whose number is `number` and whose every text
// field has the length byte `lengthByte` (or, when it is negative, the field's
// maximum plus one) and is filled to its maximum with the letter 'a' + its
// index; the unused bytes at the end are 'Z'.
inline QByteArray overlongRecord(qsizetype size, std::int32_t number, const QList<Field> &fields,
                                 int lengthByte)
{
    QByteArray bytes(size, 'Z');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((std::uint32_t(number) >> (8 * i)) & 0xFF);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field &field = fields[i];
        bytes[field.offset] = char(lengthByte < 0 ? field.maxLength + 1 : lengthByte);
        for (int c = 1; c <= field.maxLength; ++c)
            bytes[field.offset + c] = char('a' + i);
    }
    return bytes;
}

inline QString letters(int index, int count)
{
    return QString(count, QChar(u'a' + index));
}

inline const QList<Field> &reportFields()
{
    static const QList<Field> fields = {{4, 35},   {40, 20},  {61, 15},  {77, 35}, {113, 50},
                                        {164, 12}, {177, 35}, {213, 35}, {249, 4}};
    return fields;
}

inline const QList<Field> &resultFields()
{
    static const QList<Field> fields = {{4, 30},  {35, 4}, {40, 10}, {51, 4},
                                        {56, 25}, {82, 5}, {88, 20}};
    return fields;
}

// The report a record with overlong length bytes reads as.
inline ReportRecord overlongReport(std::int32_t number)
{
    ReportRecord record;
    record.reportNumber = number;
    QString *texts[] = {&record.clubName,      &record.divisionAndGender, &record.reportDate,
                        &record.contactPerson, &record.address,           &record.phone,
                        &record.email,         &record.district,          &record.year};
    for (int i = 0; i < 9; ++i)
        *texts[i] = letters(i, reportFields()[i].maxLength);
    return record;
}

inline ResultRecord overlongResult(std::int32_t event)
{
    ResultRecord record;
    record.eventNumber = event;
    QString *texts[] = {&record.athlete, &record.birthYear, &record.resultText, &record.pointsText,
                        &record.place,   &record.date,      &record.mark};
    for (int i = 0; i < 7; ++i)
        *texts[i] = letters(i, resultFields()[i].maxLength);
    return record;
}

// ---- RAPPORT.VSR ----------------------------------------------------------

struct ReportListCase
{
    const char *name;
    FileImage file;
    // The records as readAll hands them over, in file order.
    QList<ReportRecord> records;
    // The list row readAll gives each of them.
    QList<int> rows;
};

inline QByteArray reportBytes(const QList<ReportRecord> &records)
{
    QByteArray bytes;
    for (const ReportRecord &record : records)
        bytes += encodeReportRecord(record);
    return bytes;
}

inline QList<ReportListCase> reportListCases()
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const QList<ReportRecord> two = {report(1, u"Lag 1"_qs), report(2, u"Lag 2"_qs)};

    QList<ReportRecord> many;
    for (int n = 1; n <= 300; ++n)
        many << report(n, u"Lag %1"_qs.arg(n));
    const QList<ReportRecord> first255 = many.first(kMaxReportRecords);
    QList<int> rows255;
    for (int n = 1; n <= kMaxReportRecords; ++n)
        rows255 << n;

    auto withNumbers = [](const QList<std::int32_t> &numbers) {
        QList<ReportRecord> records;
        for (qsizetype i = 0; i < numbers.size(); ++i)
            records << report(numbers[i], u"Lag i posisjon %1"_qs.arg(i + 1));
        return records;
    };
    auto numbered = [&](const char *name, const QList<std::int32_t> &numbers,
                        const QList<int> &rows) {
        const QList<ReportRecord> records = withNumbers(numbers);
        return ReportListCase{name, {reportBytes(records)}, records, rows};
    };

    return {
        {"empty file", {}, {}, {}},
        {"short tail after two records", {reportBytes(two) + QByteArray(100, '\x05')}, two, {1, 2}},
        {"shorter than one record", {QByteArray(255, '\xFF')}, {}, {}},
        {"length bytes 255",
         {overlongRecord(kReportRecordSize, 1, reportFields(), 255)},
         {overlongReport(1)},
         {1}},
        {"length bytes one above the field",
         {overlongRecord(kReportRecordSize, 1, reportFields(), -1)},
         {overlongReport(1)},
         {1}},
        numbered("report number 0", {0}, {1}),
        numbered("negative report numbers", {1, -7, kMin}, {1, 2, 3}),
        numbered("report number 100", {1, 100, 3}, {1, 2, 3}),
        numbered("report number 2^31 - 1", {kMax, 2}, {1, 2}),
        numbered("one number twice", {2, 2}, {2, 2}),
        {"300 records", {reportBytes(many)}, first255, rows255},
        {"100 MB", {reportBytes(many), 100 * kMiB}, first255, rows255},
    };
}

// ---- group result files ----------------------------------------------------

struct GroupCase
{
    const char *name;
    // The active report number as typed; the file is groupFileName(number, 1).
    QString reportNumber;
    FileImage file;
    // Whole records read and counted.
    int recordsRead = 0;
    // Rows 1..4 of the result list: event label (cell 0) and athlete (cell 2).
    QStringList labels;
    QStringList athletes;
    // The row the next note writes.
    int currentRow = 1;
    std::int32_t totalPoints = 0;
    int athleteCount = 0;
};

inline QByteArray resultBytes(const QList<ResultRecord> &records)
{
    QByteArray bytes;
    for (const ResultRecord &record : records)
        bytes += encodeResultRecord(record);
    return bytes;
}

inline QList<GroupCase> groupCases()
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const QString kule = u"Kule(7.26)"_qs;
    const ResultRecord ola = result(30, u"Ola"_qs, u"500"_qs, u"(7.26)"_qs);
    const ResultRecord overlong = overlongResult(30);
    const QString overlongLabel = u"Kule"_qs + overlong.mark.left(20).prepend(u'(') + u')';

    QList<ResultRecord> six;
    for (int i = 1; i <= 6; ++i)
        six << result(30, u"Utøver %1"_qs.arg(i), u"100"_qs, u"(7.26)"_qs);

    // More records than are read, each with its own athlete and place.
    QByteArray hundredMiB;
    hundredMiB.reserve((kMaxGroupRecords + 5000) * kResultRecordSize);
    for (int i = 1; i <= kMaxGroupRecords + 5000; ++i) {
        ResultRecord record = result(30, u"Utøver %1"_qs.arg(i), u"1"_qs, u"(7.26)"_qs);
        record.place = u"Sted %1"_qs.arg(i);
        hundredMiB += encodeResultRecord(record);
    }

    auto inFile = [](const char *name, const QString &number) {
        return GroupCase{name,
                         number,
                         {encodeResultRecord(result(30, u"Eier "_qs + number, u"7"_qs))},
                         1,
                         {u"Kule"_qs, {}, {}, {}},
                         {u"Eier "_qs + number, {}, {}, {}},
                         2,
                         7,
                         1};
    };

    return {
        {"empty file", u"1"_qs, {}, 0, {{}, {}, {}, {}}, {{}, {}, {}, {}}, 1, 0, 0},
        {"short tail after one record",
         u"1"_qs,
         {encodeResultRecord(ola) + QByteArray(111, '\x07')},
         1,
         {kule, {}, {}, {}},
         {u"Ola"_qs, {}, {}, {}},
         2,
         500,
         1},
        {"shorter than one record",
         u"1"_qs,
         {QByteArray(111, '\xFF')},
         0,
         {{}, {}, {}, {}},
         {{}, {}, {}, {}},
         1,
         0,
         0},
        // The points field holds «dddd», which reads as 0.
        {"length bytes 255",
         u"1"_qs,
         {overlongRecord(kResultRecordSize, 30, resultFields(), 255)},
         1,
         {overlongLabel, {}, {}, {}},
         {overlong.athlete, {}, {}, {}},
         2,
         0,
         1},
        {"length bytes one above the field",
         u"1"_qs,
         {overlongRecord(kResultRecordSize, 30, resultFields(), -1)},
         1,
         {overlongLabel, {}, {}, {}},
         {overlong.athlete, {}, {}, {}},
         2,
         0,
         1},
        {"event numbers outside 1..34",
         u"1"_qs,
         {resultBytes({result(0, u"Null"_qs, u"1"_qs), result(35, u"Over"_qs, u"2"_qs),
                       result(-1, u"Minus"_qs, u"3"_qs), result(kMax, u"Stor"_qs, u"4"_qs)})},
         4,
         {{}, {}, {}, {}},
         {u"Null"_qs, u"Over"_qs, u"Minus"_qs, u"Stor"_qs},
         1,
         10,
         4},
        {"event number -2^31 with a mark",
         u"1"_qs,
         {resultBytes({result(kMin, u"Merket"_qs, u"5"_qs, u"(7.26)"_qs)})},
         1,
         {u"(7.26)"_qs, {}, {}, {}},
         {u"Merket"_qs, {}, {}, {}},
         2,
         5,
         1},
        {"six records",
         u"1"_qs,
         {resultBytes(six)},
         6,
         {kule, kule, kule, kule},
         {u"Utøver 1"_qs, u"Utøver 2"_qs, u"Utøver 3"_qs, u"Utøver 4"_qs},
         1,
         600,
         6},
        inFile("report number 0", u"0"_qs),
        inFile("negative report number", u"-3"_qs),
        inFile("report number 100", u"100"_qs),
        inFile("report number 2^31 - 1", u"2147483647"_qs),
        {"100 MB",
         u"1"_qs,
         {hundredMiB, 100 * kMiB},
         kMaxGroupRecords,
         {kule, kule, kule, kule},
         {u"Utøver 1"_qs, u"Utøver 2"_qs, u"Utøver 3"_qs, u"Utøver 4"_qs},
         1,
         kMaxGroupRecords,
         int(AthleteList::kMaxEntries)},
    };
}

// ---- editor files ------------------------------------------------------------

struct EditorCase
{
    const char *name;
    FileImage file;
    // The text the text area gets: the lines joined by "\n".
    QString text;
    bool tooLarge = false;
    // The lines a continued load would skip; 0 when nothing is pending.
    qint64 resumeLine = 0;
    // What Save writes after this load, when the load took the whole file.
    QByteArray savedBack;
};

// Lines "000001xxxx..." of `length` characters, CR LF after each.
inline QByteArray numberedLines(int count, int length)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * (length + 2));
    for (int i = 1; i <= count; ++i) {
        QByteArray line = QByteArray::number(i).rightJustified(6, '0');
        line += QByteArray(length - line.size(), 'x');
        bytes += line + "\r\n";
    }
    return bytes;
}

inline QString numberedText(int count, int length)
{
    QString text = QString::fromLatin1(numberedLines(count, length));
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text.chop(1);
    return text;
}

inline QList<EditorCase> editorCases()
{
    using namespace Qt::StringLiterals;
    QByteArray everyByte;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            everyByte += char(b);
    }
    const QString everyChar = windows1252::decode(everyByte);

    const QByteArray megabyteLine(kMiB, 'x');
    // Byte A0 is the non-breaking space.
    const QByteArray nbsp = "12\xA0"_ba + "345\xA0kr\r\n"_ba;
    return {
        {"NUL bytes",
         {"ab\0cd\r\n\0\0\r\nx"_ba},
         u"ab\0cd\n\0\0\nx"_s,
         false,
         0,
         "ab\0cd\r\n\0\0\r\nx\r\n"_ba},
        {"LF only",
         {"en\nto\n\ntre\n"_ba},
         u"en\nto\n\ntre"_s,
         false,
         0,
         "en\r\nto\r\n\r\ntre\r\n"_ba},
        {"CR only",
         {"en\rto\r\rtre"_ba},
         u"en\nto\n\ntre"_s,
         false,
         0,
         "en\r\nto\r\n\r\ntre\r\n"_ba},
        {"non-breaking spaces", {nbsp}, u"12\u00A0345\u00A0kr"_s, false, 0, nbsp},
        {"every byte value", {everyByte + "\r\n"}, everyChar, false, 0, everyByte + "\r\n"},
        {"1 MB line after a short one",
         {"f\xF8r\r\n"_ba + megabyteLine + "\r\netter\r\n"},
         u"før"_s,
         true,
         1,
         {}},
        {"1 MB line first", {megabyteLine + "\r\nneste\r\n"}, QString(), true, 0, {}},
        // 320 lines of 100 characters fill the 32000; the rest waits.
        {"300 MB with lines",
         {numberedLines(40000, 100), 300 * kMiB},
         numberedText(320, 100),
         true,
         320,
         {}},
        {"300 MB of zero bytes", {QByteArray(), 300 * kMiB}, QString(), true, 0, {}},
    };
}

} // namespace damaged

Q_DECLARE_METATYPE(damaged::GroupCase)

namespace damaged {

// One data row per case, in a column "c", for a test that takes them all.
inline void addGroupCaseRows()
{
    QTest::addColumn<GroupCase>("c");
    for (const GroupCase &c : groupCases())
        QTest::newRow(c.name) << c;
}

} // namespace damaged
