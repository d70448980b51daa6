/*
 * Checks the text report reader against the writer. It reads a stored example file, reads back 400
 * reports drawn from seeds and encoded by encodeReportText, reads the same file in several
 * encodings and line ends, and reads hand-edited copies of a fixed full report. ReportDraw and
 * drawReport build a TotalReport the way a received file is built, through addGroupRecords and
 * composeTotalReport, and keep the header record beside it because the writer needs both. The
 * hand-edit rows give the 1-based line numbers the reader must list as unread and the rows it must
 * still find, and each ReadRow's line number is checked against the written lines.
 */
#include "report/groupresultfile.h"
#include "reportfixtures.h"
#include "reporting/reporttextfile.h"
#include "reporting/reporttextreader.h"
#include "reporting/totalreport.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

using namespace reportfixtures;
using reporttext::ReadReport;

namespace {

// A report the program could have written, drawn from a seed: texts with
// blanks inside (never at their ends, where the file cannot tell them from
// the padding), empty places and dates, results of any width.
class ReportDraw
{
public:
    explicit ReportDraw(quint32 seed) : random_(seed) {}

    // Builds a text of minLength to maxLength characters from the letter table. A blank is drawn
    // with one chance in six anywhere but first or last, and never as a third in a row, so "ab  c"
    // can be drawn but "ab   c" cannot.
    QString text(int minLength, int maxLength)
    {
        static const QString letters =
            u"abcdefghijklmnopqrstuvwxyzæøåABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅé-.'"_qs;
        const int length = bounded(minLength, maxLength);
        QString out;
        for (int i = 0; i < length; ++i) {
            const bool blankFits = i > 0 && i < length - 1 && !out.endsWith(u"  "_qs);
            if (blankFits && bounded(0, 5) == 0)
                out += u' ';
            else
                out += letters[bounded(0, int(letters.size()) - 1)];
        }
        return out;
    }

    // A count of 0 gives an empty string, which is how the header's digit field can come out
    // blank.
    QString digits(int count)
    {
        QString out;
        for (int i = 0; i < count; ++i)
            out += QChar(u'0' + bounded(0, 9));
        return out;
    }

    // Inclusive on both ends: bounded(1, 4) is 1 plus a draw below 4, so 1 to 4.
    int bounded(int low, int high) { return low + int(random_.bounded(quint32(high - low + 1))); }

    // The club name has 1 to 35 characters and the division runs from "1. divisjon" to "4.
    // divisjon", joined with the gender. In the braced fields the first is empty one time in five,
    // and the last is the year 2023.
    ReportRecord header(Gender gender)
    {
        const QString division = u"%1. divisjon"_qs.arg(bounded(1, 4));
        return reportRecord(1, text(1, 35), composeDivisionAndGender(division, gender),
                            {bounded(0, 4) ? text(1, 15) : QString(), text(0, 35), text(0, 50),
                             digits(bounded(0, 12)), text(0, 35), text(0, 35), u"2023"_qs});
    }

    ResultRecord result(int group, Gender gender)
    {
        // Draws from the group's event list until a row's number reads as a nonzero integer, so
        // rows numbered 0 or not numbered at all are never used. The list must hold at least one
        // such row, or the loop does not end.
        const QList<EventListRow> events = groupEventList(group, gender);
        int event = 0;
        while (event == 0)
            event = events[bounded(0, int(events.size()) - 1)].number.toInt();
        const QStringView mark = markText(event, gender, bounded(0, 14));
        // Three times in four this gives a result like "12.34" or "7.05"; otherwise it gives the
        // form "1.0x.yy", for example "1.03.45".
        const QString result = bounded(0, 3) ? digits(bounded(1, 2)) + u'.' + digits(2)
                                             : u"1.0"_qs + digits(1) + u'.' + digits(2);
        // The points are a number from 0 to 1999 twenty times in twenty-one; otherwise they are
        // ">200" or "7", each equally likely.
        const QString points = bounded(0, 20)  ? QString::number(bounded(0, 1999))
                               : bounded(0, 1) ? u">200"_qs
                                               : u"7"_qs;
        // The birth year is "19" plus two digits six times in seven, else empty. Three times in
        // four each, the place has 1 to 25 characters and the date is two digits, a dot and two
        // digits. A non-empty mark is wrapped in parentheses.
        return resultRecord(event, text(0, 30), bounded(0, 6) ? u"19"_qs + digits(2) : QString(),
                            result, points, bounded(0, 3) ? text(1, 25) : QString(),
                            bounded(0, 3) ? digits(2) + u'.' + digits(2) : QString(),
                            mark.isEmpty() ? QString() : u"("_qs + mark.toString() + u")"_qs);
    }

private:
    QRandomGenerator random_;
};

// Keeps the header record itself, not just the header built from it, because the reader's header
// is compared with the record.
struct Written
{
    ReportRecord header;
    TotalReport report;
};

// The same seed gives the same report each time. All results share one gender, drawn evenly, and
// each group gets 0 to 4 of them. They go in as encoded record bytes through addGroupRecords, so
// the lists and totals are built as for a received file.
Written drawReport(quint32 seed)
{
    ReportDraw draw(seed);
    const Gender gender = draw.bounded(0, 1) ? Gender::Men : Gender::Women;
    Written written;
    written.header = draw.header(gender);
    ReportTotals totals;
    std::array<ResultList, kGroupCount> lists;
    for (int group = 1; group <= kGroupCount; ++group) {
        QByteArray bytes;
        const int count = draw.bounded(0, 4);
        for (int i = 0; i < count; ++i)
            bytes += encodeResultRecord(draw.result(group, gender));
        addGroupRecords(bytes, group, 0, lists[group - 1], totals);
    }
    written.report = composeTotalReport(lists, totals);
    return written;
}

// The results the listing shows, per group, as the writer holds them.
std::array<QList<Result>, kGroupCount> listedRows(const TotalReport &report)
{
    std::array<QList<Result>, kGroupCount> groups;
    for (const ListingLine &line : report.listing()) {
        if (line.kind == ListingLine::Kind::Result)
            groups[line.group - 1].append(line.result);
    }
    return groups;
}

QByteArray writtenBytes(const Written &written)
{
    return encodeReportText(reportHeaderFromRecord(written.header), written.report);
}

// Four results in every group, 100, 99, 98 and 97 points: the listing's
// lines are 14-17 (LØP 1), 21-24, 28-31, 35-38 and 42-45.
TotalReport fullReport()
{
    // One event per group, by index; the fifth group reuses event 1.
    const int events[] = {1, 5, 24, 30, 1};
    ReportTotals totals;
    std::array<ResultList, kGroupCount> lists;
    for (int g = 1; g <= kGroupCount; ++g) {
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes += encodeResultRecord(
                result(events[g - 1], u"Utøver %1"_qs.arg(i), QString::number(100 - i)));
        addGroupRecords(bytes, g, 0, lists[g - 1], totals);
    }
    return composeTotalReport(lists, totals);
}

QString exampleText()
{
    return reporttext::decodeText(expectedOutput(u"rapport_one_result.txt"_qs));
}

} // namespace

class TestReportTextReader : public QObject
{
    Q_OBJECT

private slots:
    void readsTheExample();
    void roundTripOverTheWriter();
    void encodingsAndLineEnds_data();
    void encodingsAndLineEnds();
    void handEdited_data();
    void handEdited();
    void handEditsKeepTheResult_data();
    void handEditsKeepTheResult();
    void notAReport();
};

void TestReportTextReader::readsTheExample()
{
    const ReadReport read = reporttext::readReportText(exampleText());
    QVERIFY(read.isReport);
    QCOMPARE(read.unread, QList<reporttext::UnreadLine>());
    QCOMPARE(read.year, u"2023"_qs);
    ReportRecord expected = orsta();
    // The reader yields report number 0, so the fixture is compared with its number cleared.
    expected.reportNumber = 0;
    QCOMPARE(read.header, expected);
    QCOMPARE(read.groups[0].size(), 1);
    const reporttext::ReadRow &row = read.groups[0].first();
    QCOMPARE(row.line, 14);
    QCOMPARE(row.row, (Result{2, u"100 m"_qs, QString(), u"Ola Nordmann"_qs, u"1960"_qs,
                              u"13.45"_qs, ResultPoints(u"812"_qs), u"Bergen"_qs, u"12.06"_qs}));
    for (int g = 2; g <= kGroupCount; ++g)
        QVERIFY(read.groups[g - 1].isEmpty());
    QCOMPARE(read.totalPoints, u"812"_qs);

    // As the one report object it writes the same file again.
    const Report report = reporttext::toReport(read);
    // The group keeps the line it was read from as its source, and the year text becomes the
    // number 2023.
    QCOMPARE(report.group(1).sources, QList<int>{14});
    QCOMPARE(report.year(), 2023);
    // Written again from the converted report, the bytes equal the stored file exactly, encoding
    // and line ends included.
    QCOMPARE(encodeReportText(reportHeader(report), totalReportOf(report)),
             expectedOutput(u"rapport_one_result.txt"_qs));
}

void TestReportTextReader::roundTripOverTheWriter()
{
    // Each seed from 1 to 400 is a separate drawn report, and a failure names its seed so
    // drawReport can draw that report again.
    for (quint32 seed = 1; seed <= 400; ++seed) {
        const Written written = drawReport(seed);
        const ReadReport read = reporttext::readReportBytes(writtenBytes(written));
        const QByteArray where = "seed " + QByteArray::number(seed);
        QVERIFY2(read.isReport, where);
        QVERIFY2(read.unread.isEmpty(),
                 where + ": line " + QByteArray::number(read.unread.value(0).line));
        ReportRecord header = written.header;
        header.reportNumber = 0;
        QVERIFY2(read.header == header, where);
        QCOMPARE(read.year, header.year);
        QCOMPARE(read.totalPoints, written.report.totalPointsText);
        const auto expected = listedRows(written.report);
        for (int g = 1; g <= kGroupCount; ++g) {
            const QList<Result> rows = read.rowsOf(g);
            // On a mismatch the whole written text is logged before the test fails, so the file
            // the reader got can be seen.
            if (rows != expected[g - 1]) {
                const QString shown =
                    reportTextLines(reportHeaderFromRecord(written.header), written.report)
                        .join(u'\n');
                qWarning("%s", qPrintable(shown));
                QFAIL(where + ": group " + QByteArray::number(g));
            }
        }
        // Every line number points at the line the row was written on.
        const QStringList lines =
            reportTextLines(reportHeaderFromRecord(written.header), written.report);
        for (const auto &group : read.groups) {
            for (const reporttext::ReadRow &row : group)
                QVERIFY2(lines[row.line - 1].startsWith(row.row.event), where);
        }
    }
}

void TestReportTextReader::encodingsAndLineEnds_data()
{
    // Four byte forms of the one example, each expected to read like the decoded text.
    QTest::addColumn<QByteArray>("bytes");
    const QString text = exampleText();
    QString lf = text;
    lf.replace(u"\r\n"_qs, u"\n"_qs);
    QTest::newRow("Windows-1252, CR LF") << expectedOutput(u"rapport_one_result.txt"_qs);
    QTest::newRow("UTF-8, CR LF") << text.toUtf8();
    // The three leading bytes are the UTF-8 byte order mark, and the line ends are LF only.
    QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xEF\xBB\xBF" + lf.toUtf8());
    // chopped(1) drops the final "\n", so the last line has no line end.
    QTest::newRow("UTF-8, LF, no last line end") << lf.chopped(1).toUtf8();
}

void TestReportTextReader::encodingsAndLineEnds()
{
    QFETCH(QByteArray, bytes);
    const ReadReport read = reporttext::readReportBytes(bytes);
    const ReadReport expected = reporttext::readReportText(exampleText());
    // The "Ø" in the club name shows the encoding was told apart correctly.
    QCOMPARE(read.header.clubName, u"Ørsta IL"_qs);
    QCOMPARE(read.header, expected.header);
    QCOMPARE(read.groups, expected.groups);
    QVERIFY(read.unread.isEmpty());
}

void TestReportTextReader::handEdited_data()
{
    // Each row gives the edited lines, the 1-based numbers of the lines to be listed as unread,
    // and each group's expected row count.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("unreadLines");
    QTest::addColumn<QList<int>>("rowsPerGroup");

    // The full report: four results in every group, lines 14-17, 21-24, ...
    const Written full{orsta(), fullReport()};
    const QStringList lines = reportTextLines(reportHeaderFromRecord(full.header), full.report);
    const QList<int> all{4, 4, 4, 4, 4};

    QStringList stripped;
    for (const QString &line : lines) {
        QString s = line;
        while (s.endsWith(u' '))
            s.chop(1);
        stripped << s;
    }
    // With the padding gone from every line, all twenty results are still read and nothing is
    // unread.
    QTest::newRow("trailing blanks removed") << stripped << QList<int>() << all;

    QStringList inserted = lines;
    inserted.insert(15, u"NB: Kari løp også 200 m, resultat kommer"_qs);
    QTest::newRow("a note in the listing") << inserted << QList<int>{16} << all;

    QStringList shifted = lines;
    shifted[15].insert(20, u"  "_qs);
    QTest::newRow("a result line moved, read by its content") << shifted << QList<int>() << all;

    QStringList unknown = lines;
    unknown[15].replace(u"60 m"_qs, u"60 yards"_qs);
    QTest::newRow("an event the catalogue does not know, out of its columns")
        << unknown << QList<int>{16} << QList<int>{3, 4, 4, 4, 4};

    QStringList points = lines;
    points[14].replace(u"  99   "_qs, u"  99x  "_qs);
    QTest::newRow("points that are no number")
        << points << QList<int>{15} << QList<int>{3, 4, 4, 4, 4};

    QStringList header = lines;
    header[4] = u"Divisjon: 2"_qs;
    header.insert(6, u"Lagleder          :  Per"_qs);
    QTest::newRow("header lines not of the layout") << header << QList<int>{7} << all;

    QStringList before = lines;
    // The replaced first line is listed as unread while the rest is read as before.
    before[0] = u"Vedlagt rapporten vår"_qs;
    QTest::newRow("a line before the title") << before << QList<int>{1} << all;

    QStringList after = lines;
    qsizetype total = 0;
    // Finds TOTALSUM, then places a "LØP 1" heading and a copy of the first result after it (the
    // second insert at that index lands first), plus rubbish at the end. None of this is read or
    // listed.
    while (!after[total].startsWith(u"TOTALSUM"))
        ++total;
    after.insert(total + 1, lines[13]);
    after.insert(total + 1, u"LØP 1"_qs);
    after.append(u"rubbish that is never read"_qs);
    QTest::newRow("nothing after TOTALSUM is read") << after << QList<int>() << all;

    QStringList sums = lines;
    // Every SUM line's 394 becomes 999, and nothing is unread, so the reader does not check sums
    // against rows.
    for (QString &line : sums) {
        if (line.startsWith(u"SUM"))
            line.replace(u"394"_qs, u"999"_qs);
    }
    QTest::newRow("sums are not compared") << sums << QList<int>() << all;
}

void TestReportTextReader::handEdited()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, unreadLines);
    QFETCH(QList<int>, rowsPerGroup);
    // The lines are joined with CR LF, with one more CR LF at the end.
    const ReadReport read = reporttext::readReportText(lines.join(u"\r\n"_qs) + u"\r\n"_qs);
    QList<int> unread;
    for (const reporttext::UnreadLine &line : read.unread) {
        unread.append(line.line);
        // Every unread line must carry a reason.
        QVERIFY(!line.reason.isEmpty());
    }
    QCOMPARE(unread, unreadLines);
    QList<int> counts;
    for (const auto &group : read.groups)
        counts.append(int(group.size()));
    QCOMPARE(counts, rowsPerGroup);
    QCOMPARE(read.header.clubName, u"Ørsta IL"_qs);
    // What was read is what the lines say.
    for (const auto &group : read.groups) {
        for (const reporttext::ReadRow &row : group) {
            const QString &line = lines[row.line - 1];
            // Each row's athlete must appear in its line. Its points must stand between blanks, or
            // the line must end with its date.
            QVERIFY(line.contains(row.row.athlete));
            QVERIFY(line.contains(u' ' + row.row.points.text() + u' ') ||
                    line.trimmed().endsWith(row.row.date));
        }
    }
}

void TestReportTextReader::handEditsKeepTheResult_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("unreadLines");
    QTest::addColumn<QList<Result>>("rows");

    // The full report: the first result, «Utøver 0» with 100 points, on
    // line 14 (index 13), the next on line 15.
    const Written full{orsta(), fullReport()};
    const QStringList lines = reportTextLines(reportHeaderFromRecord(full.header), full.report);
    // The rows read from the unedited lines, joined without a last line end, are the baseline each
    // edit is compared with.
    const QList<Result> original = reporttext::readReportText(lines.join(u"\r\n"_qs)).rowsOf(1);
    QCOMPARE(original.size(), 4);
    QVERIFY(lines[13].contains(u"Utøver 0"_qs) && lines[13].contains(u"   100   "_qs));

    const auto edit = [&lines](const QString &from, const QString &to) {
        QStringList out = lines;
        out[13].replace(from, to);
        return out;
    };
    // The baseline with only the first row's athlete changed.
    const auto renamed = [&original](const QString &name) {
        QList<Result> rows = original;
        rows[0].athlete = name;
        return rows;
    };

    QTest::newRow("name one character longer")
        << edit(u"Utøver 0 "_qs, u"Utøveren 0 "_qs) << QList<int>() << renamed(u"Utøveren 0"_qs);
    QTest::newRow("name much longer, into the birth year's column")
        << edit(u"Utøver 0 "_qs, u"Utøver 0 Olsen-Nordmann "_qs) << QList<int>()
        << renamed(u"Utøver 0 Olsen-Nordmann"_qs);
    QTest::newRow("name shorter") << edit(u"Utøver 0"_qs, u"Utø 0"_qs) << QList<int>()
                                  << renamed(u"Utø 0"_qs);
    QTest::newRow("a blank added before the points")
        << edit(u"   100   "_qs, u"    100   "_qs) << QList<int>() << original;
    QTest::newRow("a blank removed before the points")
        << edit(u"   100   "_qs, u"  100   "_qs) << QList<int>() << original;
    QTest::newRow("the points moved right, past the sum's column")
        << edit(u"   100   "_qs, u"      100   "_qs) << QList<int>() << original;

    QStringList tabbed = lines;
    tabbed[13].replace(QRegularExpression(u"  +"_qs), u"\t"_qs);
    QTest::newRow("blanks made tabs") << tabbed << QList<int>() << original;

    QStringList joined = lines;
    joined[13] += u" "_qs + joined[14].trimmed();
    joined.removeAt(14);
    QTest::newRow("two lines joined") << joined << QList<int>() << original;

    // Split after the points: the result stands without its place and date,
    // and the rest cannot be placed.
    QStringList split = lines;
    const qsizetype at = split[13].indexOf(u"Bergen"_qs);
    split.insert(14, split[13].sliced(at));
    split[13].truncate(at);
    QList<Result> withoutPlace = original;
    withoutPlace[0].place.clear();
    withoutPlace[0].date.clear();
    QTest::newRow("a line split") << split << QList<int>{15} << withoutPlace;

    // Content cannot read points with letters; the columns still place them,
    // and the committee's tables then find the points differ.
    QList<Result> mistyped = original;
    // In its column, "1OO" is kept as the points text with no unread line.
    mistyped[0].points = ResultPoints(u"1OO"_qs);
    QTest::newRow("points mistyped with letters, in their column")
        << edit(u"   100   "_qs, u"   1OO   "_qs) << QList<int>() << mistyped;
    QTest::newRow("points mistyped with letters, out of their column")
        << edit(u"   100   "_qs, u"    1OO   "_qs) << QList<int>{14} << original.sliced(1);
}

void TestReportTextReader::handEditsKeepTheResult()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, unreadLines);
    QFETCH(QList<Result>, rows);
    const ReadReport read = reporttext::readReportText(lines.join(u"\r\n"_qs) + u"\r\n"_qs);
    QList<int> unread;
    for (const reporttext::UnreadLine &line : read.unread) {
        unread.append(line.line);
        // The line is named by its group and its text, for the team's findings.
        QCOMPARE(line.group, 1);
        // The unread line's text is the trimmed line.
        QCOMPARE(line.text, lines[line.line - 1].trimmed());
    }
    QCOMPARE(unread, unreadLines);
    QCOMPARE(read.rowsOf(1), rows);
    // The other groups keep their four rows each.
    for (int g = 2; g <= kGroupCount; ++g)
        QCOMPARE(read.groups[std::size_t(g - 1)].size(), 4);
}

void TestReportTextReader::notAReport()
{
    // A greeting with one header-like line is no report: isReport is false and no line is listed
    // as unread. Empty bytes are no report either.
    const ReadReport read =
        reporttext::readReportText(u"Hei!\r\nHer er rapporten.\r\nKlubbnavn  :  Ørsta IL\r\n"_qs);
    QVERIFY(!read.isReport);
    QVERIFY(read.unread.isEmpty());
    QVERIFY(!reporttext::readReportBytes(QByteArray()).isReport);
}

QTEST_GUILESS_MAIN(TestReportTextReader)
#include "test_reporttextreader.moc"
