/*
 * Tests the text form of the report: reportTextLines lays out the title, header, listing and
 * totals as lines, encodeReportText turns them into single-byte code-page text with CR LF endings,
 * and writeReportTextFile writes that to RAPPORT.TXT or a given name. Listing columns are as wide
 * as their longest text, with 3 blanks after each of the 8 shown columns, and points
 * right-aligned. Reports come from result files written into a temporary working directory, or
 * from rows built by hand, and one test compares the output byte for byte with a fixture file.
 */
#include "report/groupresultfile.h"
#include "reportfixtures.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace reportfixtures;

namespace {

QString blanks(int n)
{
    return QString(n, u' ');
}

ListingLine row(std::initializer_list<QString> cells)
{
    return reportfixtures::listingLine(cells);
}

TotalReport listingOf(const QList<ListingLine> &rows)
{
    TotalReport report;
    report.rows = rows;
    report.lastReportRow = int(rows.size());
    report.totalPointsText = u"0"_qs;
    report.notingCountText = u"0"_qs;
    report.athleteCountText = u"0"_qs;
    return report;
}

// The lines of the rows part: after the title, the header and a blank line.
constexpr int kFirstListingLine = 12;

} // namespace

class TestReportTextFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exampleIsByteExact();
    void emptyReportListsNineLines();
    void columnsFollowTheLongestTexts_data();
    void columnsFollowTheLongestTexts();
    void fullReportLinesUp();
    void codePageBytes();
    void headerTakesTheListTexts();
    void writingReplacesTheFileWhole();
    void failedWriteKeepsTheOldFileAndSaysWhy();

private:
    std::optional<TempWorkDir> m_dir;
};

void TestReportTextFile::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestReportTextFile::cleanup()
{
    m_dir.reset();
}

void TestReportTextFile::exampleIsByteExact()
{
    ResultRecord ola;
    ola.eventNumber = 2;
    ola.athlete = u"Ola Nordmann"_qs;
    ola.birthYear = u"1960"_qs;
    ola.resultText = u"13.45"_qs;
    ola.pointsText = u"812"_qs;
    ola.place = u"Bergen"_qs;
    ola.date = u"12.06"_qs;
    // A single result in group 1 of club "3"; every other group stays without results.
    QVERIFY(writeBytes(groupFileName(u"3", 1), encodeResultRecord(ola)));

    const TotalReport report = storedReport(u"3");
    const ColumnWidths widths = columnWidths(report.listing());
    // Column 0 is 8 wide for VALGFRIE and column 2 is 16 for "Ingen resultater" of the empty
    // groups; the rest come from the one result, with 3 for its points.
    QCOMPARE(widths, (ColumnWidths{8, 0, 16, 4, 5, 3, 6, 5}));

    const FileResult written = writeReportTextFile(reportHeaderFromRecord(orsta()), report);
    QVERIFY2(written.ok, qPrintable(written.message));

    // The fixture directory comes from the environment; if the variable is unset the path is
    // wrong, the file reads as empty, and the check below fails and names the path.
    const QString fixture =
        qEnvironmentVariable("PONTAREL_FIXTURES") + u"/output/rapport_one_result.txt"_qs;
    const QByteArray expected = fileBytes(fixture);
    QVERIFY2(!expected.isEmpty(), qPrintable(fixture));
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), expected);
}

void TestReportTextFile::emptyReportListsNineLines()
{
    const TotalReport report = storedReport(u"3");
    const QStringList lines = reportTextLines(reportHeaderFromRecord(orsta()), report);

    // m0 = 8 (VALGFRIE), m2 = 16 (Ingen resultater): lines of 8 + 16 + 24.
    const QStringList expectedRows = {
        u"LØP 1"_qs + blanks(9) + u"Ingen resultater"_qs + blanks(18),    blanks(48),
        u"LØP 2"_qs + blanks(9) + u"Ingen resultater"_qs + blanks(18),    blanks(48),
        u"HOPP"_qs + blanks(10) + u"Ingen resultater"_qs + blanks(18),    blanks(48),
        u"KAST"_qs + blanks(10) + u"Ingen resultater"_qs + blanks(18),    blanks(48),
        u"VALGFRIE"_qs + blanks(6) + u"Ingen resultater"_qs + blanks(18),
    };
    QCOMPARE(lines.mid(kFirstListingLine, 9), expectedRows);
    // An empty line and the three totals follow the listing; the counts are right-aligned in 8
    // characters after the label.
    QCOMPARE(lines.at(kFirstListingLine + 9), QString());
    QCOMPARE(lines.at(kFirstListingLine + 10), u"TOTALSUM          :       0"_qs);
    QCOMPARE(lines.at(kFirstListingLine + 11), u"Antall noteringer :       0"_qs);
    QCOMPARE(lines.at(kFirstListingLine + 12), u"Antall utøvere    :       0"_qs);

    // A view never built has no rows part at all, and no totals to show.
    const QStringList unbuilt = reportTextLines(reportHeaderFromRecord(orsta()), TotalReport());
    // Without the 9 listing lines the empty line comes at 12 and TOTALSUM at 13, with its value
    // field left as blanks.
    QCOMPARE(unbuilt.size(), lines.size() - 9);
    QCOMPARE(unbuilt.at(kFirstListingLine + 1), u"TOTALSUM          :        "_qs);
}

void TestReportTextFile::columnsFollowTheLongestTexts_data()
{
    QTest::addColumn<QList<ListingLine>>("rows");
    QTest::addColumn<QStringList>("expected");

    const ListingLine heading = row({u"LØP 1"_qs});
    // The cells after the date, one of them "2", belong to the hidden columns.
    const ListingLine ola = row({u"100 m"_qs,
                                 {},
                                 u"Ola"_qs,
                                 u"1960"_qs,
                                 u"13.45"_qs,
                                 u"812"_qs,
                                 u"Bergen"_qs,
                                 u"12.06"_qs,
                                 u"2"_qs,
                                 {}});

    // A long name widens column 2 on every line; the later columns move right.
    QTest::newRow("long athlete name")
        << QList<ListingLine>{heading, ola,
                              row({u"200 m"_qs,
                                   {},
                                   u"Kristoffer Haugland"_qs,
                                   u"1955"_qs,
                                   u"27.90"_qs,
                                   u"700"_qs,
                                   u"Oslo"_qs,
                                   u"01.07"_qs}),
                              row({u"SUM"_qs, {}, {}, {}, {}, u"1512"_qs})}
        << QStringList{
               u"LØP 1"_qs + blanks(67),
               u"100 m"_qs + blanks(6) + u"Ola"_qs + blanks(19) +
                   u"1960   13.45    812   Bergen   12.06   "_qs,
               u"200 m"_qs + blanks(6) + u"Kristoffer Haugland"_qs + blanks(3) +
                   u"1955   27.90    700   Oslo     01.07   "_qs,
               u"SUM"_qs + blanks(45) + u"1512"_qs,
           };

    // A longer result text right-aligns the shorter ones under its end, and
    // the sum's points stay under the results' points.
    QTest::newRow("long result") << QList<ListingLine>{heading, ola,
                                                       row({u"800 m"_qs,
                                                            {},
                                                            u"Per"_qs,
                                                            u"1950"_qs,
                                                            u"2.21.05"_qs,
                                                            u"9"_qs,
                                                            u"Førde"_qs,
                                                            u"3.8"_qs}),
                                                       row({u"SUM"_qs, {}, {}, {}, {}, u"821"_qs})}
                                 << QStringList{
                                        u"LØP 1"_qs + blanks(52),
                                        u"100 m   "_qs + blanks(3) +
                                            u"Ola   1960     13.45   812   Bergen   12.06   "_qs,
                                        u"800 m   "_qs + blanks(3) +
                                            u"Per   1950   2.21.05     9   Førde    3.8     "_qs,
                                        u"SUM"_qs + blanks(31) + u"821"_qs,
                                    };

    // A cell of the hidden columns 8 and 9 never shows or widens anything.
    ListingLine marked = ola;
    // A mark is stored with the result, not as a listing cell; it is used only where column 0
    // shows it, as in fullReportLinesUp.
    marked.result.mark = u"(a very long mark text)"_qs;
    // A single row with no heading or sum; its line is still padded out to the last column plus
    // its gap.
    QTest::newRow("hidden columns")
        << QList<ListingLine>{marked}
        << QStringList{u"100 m   "_qs + blanks(3) +
                       u"Ola   1960   13.45   812   Bergen   12.06   "_qs};
}

void TestReportTextFile::columnsFollowTheLongestTexts()
{
    QFETCH(QList<ListingLine>, rows);
    QFETCH(QStringList, expected);
    const QStringList lines = reportTextLines(ReportHeader(), listingOf(rows));
    // Listing lines come in the same order as rows, one line for each row.
    QCOMPARE(lines.mid(kFirstListingLine, rows.size()), expected);
}

void TestReportTextFile::fullReportLinesUp()
{
    // Four results in every group, texts of many lengths, marks included.
    const QStringList names = {u"Ola"_qs, u"Kristine Østby-Haugland"_qs, u"Per Ås"_qs, u"Bjørn"_qs};
    const QStringList results = {u"9.5"_qs, u"1.23.45"_qs, u"12.04"_qs, u"45.10"_qs};
    const QStringList points = {u"1203"_qs, u"987"_qs, u"45"_qs, u"3"_qs};
    // Group g takes events[g - 1] as the event of all four of its results.
    const int events[kGroupCount] = {2, 13, 26, 30, 34};
    for (int g = 1; g <= kGroupCount; ++g) {
        QByteArray bytes;
        for (int i = 0; i < 4; ++i) {
            ResultRecord r;
            r.eventNumber = events[g - 1];
            r.athlete = names[(i + g) % 4];
            r.birthYear = u"1950"_qs;
            r.resultText = results[(i + 2 * g) % 4];
            r.pointsText = points[i];
            r.place = g % 2 ? u"Stavanger"_qs : u"Bø"_qs;
            r.date = u"01.06"_qs;
            // Group 4 carries a mark, and it shows in column 0 as «Kule(7.26)», which sets that
            // column to 10.
            r.mark = g == 4 ? u"(7.26)"_qs : QString();
            bytes += encodeResultRecord(r);
        }
        QVERIFY(writeBytes(groupFileName(u"3", g), bytes));
    }

    const TotalReport report = storedReport(u"3");
    // 5 headings, 20 results, 5 sums and 4 blank lines between groups make 34.
    QCOMPARE(report.lastReportRow, 34);
    const ColumnWidths m = columnWidths(report.listing());
    // «Kule(7.26)», the name, «1950», «1.23.45», «2238» (1203 + 987 + 45 + 3).
    QCOMPARE(m, (ColumnWidths{10, 0, 23, 4, 7, 4, 9, 5}));

    const QStringList lines = reportTextLines(reportHeaderFromRecord(orsta()), report);
    // 62 for the widths plus 24 for the blanks after the 8 columns: 86.
    const int lineLength = 10 + 23 + 4 + 7 + 4 + 9 + 5 + 24;
    const int pointsEnd = 10 + 3 + 3 + 23 + 3 + 4 + 3 + 7 + 3 + 4; // one past the last digit
    for (int number = 1; number <= report.lastReportRow; ++number) {
        const std::array<QString, 8> source = report.row(number).columns();
        const QString &line = lines.at(kFirstListingLine + number - 1);
        if (report.row(number).kind == ListingLine::Kind::Sum) {
            QCOMPARE(line.size(), pointsEnd);
            // A sum line ends right after its points, right-aligned under the results' points,
            // with at least one blank before them.
            QVERIFY(line.endsWith(u' ' + source[5]));
            continue;
        }
        QCOMPARE(line.size(), lineLength);
        QVERIFY(line.startsWith(source[0]));
        // Column 2 starts at 16: 10 for column 0, its 3 blanks, 0 for column 1 and its 3 blanks.
        QCOMPARE(line.mid(16, 23).trimmed(), source[2]);
        if (!source[5].isEmpty()) {
            QCOMPARE(line.mid(pointsEnd - 4, 4).trimmed(), source[5]);
            // The result column starts 14 before pointsEnd: its 7 characters, 3 blanks, then the 4
            // of the points.
            QCOMPARE(line.mid(pointsEnd - 14, 7).trimmed(), source[4]);
        }
    }
}

void TestReportTextFile::codePageBytes()
{
    TotalReport report =
        listingOf({row({u"LØP 1"_qs}), row({u"Høyde"_qs, {}, u"Łukasz Ærø"_qs, {}, {}, u"5"_qs})});
    const QByteArray bytes = encodeReportText(reportHeaderFromRecord(orsta()), report);

    // The first line is empty, so the bytes start with CR LF, with no byte-order mark before it.
    QVERIFY(bytes.startsWith("\r\nRESULTATRAPPORT VETERANSERIEN  2023\r\n")); // no byte-order mark
    QVERIFY(bytes.contains("Klubbnavn         :  \xD8rsta IL\r\n"));
    QVERIFY(bytes.contains("L\xD8P 1"));
    QVERIFY(bytes.contains("H\xF8yde"));
    // Each letter the code page has becomes one byte; a letter it lacks becomes "?".
    QVERIFY(bytes.contains("?ukasz \xC6r\xF8")); // outside the code page: "?"
    QVERIFY(bytes.contains("Antall ut\xF8vere    :       0\r\n"));
    QVERIFY(!bytes.contains("\xC3")); // nothing in UTF-8
    QVERIFY(!bytes.contains("\n\n")); // every line end is CR LF
    QVERIFY(!bytes.contains("\r\r"));
    // The text ends with an empty last line, and that line also gets its CR LF.
    QVERIFY(bytes.endsWith("formann/oppmann\r\n\r\n"));
    // One CR LF for each line, the last included.
    QCOMPARE(bytes.count("\r\n"),
             qsizetype(reportTextLines(reportHeaderFromRecord(orsta()), report).size()));
}

void TestReportTextFile::headerTakesTheListTexts()
{
    // The window hands over what its list shows: headings with their blanks,
    // and a report saved during this visit with the texts as typed.
    ReportHeader header;
    header.headings = {
        u" Nr"_qs,      u"  Klubbnavn  "_qs, u" Divisjon"_qs, u" Pr. dato"_qs, u" Kontaktperson"_qs,
        u" Adresse"_qs, u" Telefon"_qs,      u" E-post"_qs,   u" Krets"_qs,    u" År"_qs};
    header.values = {u"2"_qs,
                     u"Et klubbnavn som er lengre enn feltet i fila"_qs,
                     u"Veteran 1  Kvinner"_qs,
                     {},
                     {},
                     {},
                     {},
                     {},
                     u"Sogn"_qs,
                     u"1999"_qs};
    const QStringList lines = reportTextLines(header, TotalReport());
    QCOMPARE(lines.at(1), u"RESULTATRAPPORT VETERANSERIEN  1999"_qs);
    // A long value is written in full; only the heading is trimmed and padded to the label width.
    QCOMPARE(lines.at(3), u"Klubbnavn         :  Et klubbnavn som er lengre enn feltet i fila"_qs);
    QCOMPARE(lines.at(4), u"Divisjon          :  Veteran 1  Kvinner"_qs);
    // An empty value leaves the label and ":  " with nothing after it.
    QCOMPARE(lines.at(5), u"Pr. dato          :  "_qs);
    QCOMPARE(lines.at(10), u"Krets             :  Sogn"_qs);
    QCOMPARE(lines.at(11), QString());
}

void TestReportTextFile::writingReplacesTheFileWhole()
{
    const TotalReport report = storedReport(u"3");
    ReportRecord other = orsta();
    other.clubName = u"Annen klubb"_qs;

    // A file far larger than the report: any of its tail left after writing would break the
    // comparison.
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, QByteArray(100000, 'x')));
    QVERIFY(writeReportTextFile(reportHeaderFromRecord(orsta()), report).ok);
    const QByteArray first = fileBytes(u"RAPPORT.TXT"_qs);
    QCOMPARE(first, encodeReportText(reportHeaderFromRecord(orsta()), report));
    QVERIFY(writeReportTextFile(reportHeaderFromRecord(orsta()), report).ok);
    // Writing the same report again gives the same bytes, so nothing is appended.
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), first);

    // A different club name must show in the new file, so the earlier content is not kept.
    QVERIFY(writeReportTextFile(reportHeaderFromRecord(other), report).ok);
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), encodeReportText(reportHeaderFromRecord(other), report));
}

void TestReportTextFile::failedWriteKeepsTheOldFileAndSaysWhy()
{
    const TotalReport report = storedReport(u"3");
    const ReportHeader header = reportHeaderFromRecord(orsta());

    // A directory where the file should be.
    QVERIFY(QDir().mkdir(u"RAPPORT.TXT"_qs));
    // The directory cannot be replaced by a file, so the write fails.
    FileResult written = writeReportTextFile(header, report);
    QVERIFY(!written.ok);
    QVERIFY(written.message.startsWith(u"Rapporten ble ikke skrevet til tekstfil."_qs));
    QVERIFY(written.message.contains(u"RAPPORT.TXT"_qs));
    QVERIFY(!written.reason.isEmpty());
    // The message starts with a fixed text, names the file and ends with the reason given alone in
    // reason.
    QVERIFY(written.message.endsWith(written.reason));
    // The failed write leaves the directory in place.
    QVERIFY(QFileInfo(u"RAPPORT.TXT"_qs).isDir());

    // A name that leaves no room for the temporary file beside it: the old
    // file stays as it was.
    const QString name = QString(250, u'r') + u".TXT"_qs;
    QVERIFY(writeBytes(name, "gammel rapport\r\n"));
    written = writeReportTextFile(header, report, name);
    QVERIFY(!written.ok);
    QVERIFY(!written.reason.isEmpty());
    // The failed write leaves the old content in place, byte for byte.
    QCOMPARE(fileBytes(name), QByteArray("gammel rapport\r\n"));
}

// The text file tests need no GUI, so a core application object is enough.
QTEST_GUILESS_MAIN(TestReportTextFile)
#include "test_reporttextfile.moc"
