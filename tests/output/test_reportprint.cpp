/*
 * Checks reportLayout, which turns a report header and a TotalReport into a stream of print
 * pieces: fonts, texts, output marks, line ends and form feeds. draw replays that stream as a
 * device would, buffering text and giving each flushed run the font current at the flush, while
 * linesOf reads the plain text line by line. metricsBySize stands in for the device's measure, so
 * each test picks which listing sizes fit. The tests cover the choice of listing size, the header,
 * listing and closing lines, their fonts and underlines, and a report that was never built.
 */
#include "reporting/reportprint.h"

#include "reportfixtures.h"

#include <QTest>

#include <map>

using namespace reportprint;

namespace {

// Cells go by column: 0 the event or group title, 1 left empty, 2 athlete, 3 birth year, 4 result,
// 5 points, 6 place, 7 date.
ListingLine row(std::initializer_list<QString> cells)
{
    return reportfixtures::listingLine(cells);
}

// LØP 1 with two results, LØP 2 without any, HOPP with one result; the
// second result of LØP 1 has no date.
TotalReport sampleReport()
{
    TotalReport report;
    report.rows = {
        row({u"LØP 1"_qs}),
        row({u"100 m"_qs,
             {},
             u"Ola Nordmann"_qs,
             u"1960"_qs,
             u"13.45"_qs,
             u"812"_qs,
             u"Bergen"_qs,
             u"12.06"_qs}),
        row({u"200 m"_qs, {}, u"Kari Li"_qs, u"1955"_qs, u"28.10"_qs, u"90"_qs, u"Oslo"_qs, {}}),
        row({u"SUM"_qs, {}, {}, {}, {}, u"902"_qs}),
        row({}),
        row({u"LØP 2"_qs, {}, u"Ingen resultater"_qs}),
        row({}),
        row({u"HOPP"_qs}),
        row({u"Lengde"_qs,
             {},
             u"Per Hansen"_qs,
             u"1948"_qs,
             u"4.02"_qs,
             u"701"_qs,
             u"Tromsø"_qs,
             u"01.07"_qs}),
        row({u"SUM"_qs, {}, {}, {}, {}, u"701"_qs}),
    };
    // Only the first 10 rows count as the report, so the 10 empty rows padded on below must not
    // print: the listing ends with its own empty line at kListingEnd.
    report.lastReportRow = int(report.rows.size());
    while (report.rows.size() < 20)
        report.rows << ListingLine{};
    report.totalPointsText = u"1603"_qs;
    report.notingCountText = u"3"_qs;
    report.athleteCountText = u"3"_qs;
    return report;
}

ReportHeader sampleHeader()
{
    ReportHeader header;
    // The headings carry a leading blank that the printout drops. Values are read by position: 1
    // to 8 give the eight labelled lines and the last, "2026", goes into the title; "Nr" is never
    // printed.
    header.headings = {
        u" Nr"_qs,      u" Klubbnavn"_qs, u" Divisjon"_qs, u" Pr. dato"_qs, u" Kontaktperson"_qs,
        u" Adresse"_qs, u" Telefon"_qs,   u" E-post"_qs,   u" Krets"_qs,    u" År"_qs};
    header.values = {u"3"_qs,           u"IL Ørn"_qs,         u"1. div Menn"_qs,
                     u"01.10.2026"_qs,  u"Ola Nordmann"_qs,   u"Vei 1, Bergen"_qs,
                     u"55 55 55 55"_qs, u"ola@example.no"_qs, u"Hordaland"_qs,
                     u"2026"_qs};
    return header;
}

// What the device draws: each run of text in the font current when it is
// output, and the font at each line end, line by line.
struct Run
{
    int line = 0;
    QString text;
    PrintFont font;
};

struct Drawn
{
    QList<Run> runs;
    QList<PrintFont> lineEndFonts;

    QList<Run> runsOf(int line) const
    {
        QList<Run> out;
        for (const Run &run : runs)
            if (run.line == line)
                out << run;
        return out;
    }
};

// A piece changes the current font, adds text to the buffer, or flushes it. Output and LineEnd
// flush, so a run's font is the one set when the run is flushed, not when its text arrived.
// LineEnd also records the font at that point and moves to the next line.
Drawn draw(const PrintPieces &pieces)
{
    Drawn drawn;
    PrintFont font;
    QString buffer;
    int line = 0;
    // Empty buffers make no run, so a line made only of font changes shows no runs in runsOf.
    const auto flush = [&] {
        if (!buffer.isEmpty())
            drawn.runs << Run{line, buffer, font};
        buffer.clear();
    };
    for (const PrintPiece &piece : pieces) {
        switch (piece.kind) {
        case PrintPiece::Kind::Font:
            font = piece.font;
            break;
        case PrintPiece::Kind::Text:
            buffer += piece.text;
            break;
        case PrintPiece::Kind::Output:
            flush();
            break;
        case PrintPiece::Kind::LineEnd:
            flush();
            drawn.lineEndFonts << font;
            ++line;
            break;
        case PrintPiece::Kind::FormFeed:
            // A form feed stays inside the current run rather than ending a line.
            buffer += u'\f';
            break;
        }
    }
    return drawn;
}

QStringList linesOf(const PrintPieces &pieces)
{
    // The split leaves one empty string after the final line end; dropping it makes lines.size()
    // the number of printed lines.
    QStringList lines = plainText(pieces).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Characters per line by point size of Courier New; any other size: 0.
CharactersPerLine metricsBySize(std::map<int, int> bySize)
{
    return [bySize](const PrintFont &font) {
        // Underlined fonts and anything not bold Courier New measure 0, so only the bold listing
        // font can fit, and underlining never affects the choice of size.
        if (font.family != u"Courier New"_qs || !font.bold || font.underline)
            return 0;
        const auto it = bySize.find(font.pointSize);
        return it == bySize.end() ? 0 : it->second;
    };
}

QString blanks(int n)
{
    return QString(n, u' ');
}

// Line numbers (0-based) of the printout of sampleReport().
constexpr int kFirstHeading = 12;
constexpr int kListingEnd = kFirstHeading + 10; // the empty line after the listing

} // namespace

class TestReportPrint : public QObject
{
    Q_OBJECT

private slots:
    void listingSize_data();
    void listingSize();
    void listingInChosenSize_data();
    void listingInChosenSize();
    void headerLines();
    void listingLines();
    void underlineOnLastResultsAndSigning();
    void closingLines();
    void emptyReport();
};

void TestReportPrint::listingSize_data()
{
    QTest::addColumn<int>("c11");
    QTest::addColumn<int>("c10");
    QTest::addColumn<int>("c9");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fontSize");
    // W is 100 throughout; a line fits when W < C.
    QTest::newRow("fits at 11: S 10, font left at 11") << 101 << 110 << 120 << 10 << 11;
    QTest::newRow("W equal to C does not fit") << 100 << 101 << 120 << 10 << 10;
    QTest::newRow("fits at 10") << 90 << 101 << 120 << 10 << 10;
    QTest::newRow("fits at 9 only") << 90 << 100 << 101 << 9 << 9;
    QTest::newRow("fits at 8") << 90 << 95 << 99 << 8 << 8;
}

void TestReportPrint::listingSize()
{
    QFETCH(int, c11);
    QFETCH(int, c10);
    QFETCH(int, c9);
    QFETCH(int, size);
    QFETCH(int, fontSize);
    // Size 8 always measures 200, so it fits whenever 11, 10 and 9 all fail, as in the last row.
    const ListingSize choice =
        chooseListingSize(100, metricsBySize({{11, c11}, {10, c10}, {9, c9}, {8, 200}}));
    QCOMPARE(choice.size, size);
    QCOMPARE(choice.font, listingFont(fontSize));
}

void TestReportPrint::listingInChosenSize_data()
{
    QTest::addColumn<int>("fitsFrom");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fontAfterChoice");
    QTest::newRow("11") << 11 << 10 << 11;
    QTest::newRow("10") << 10 << 10 << 10;
    QTest::newRow("9") << 9 << 9 << 9;
}

void TestReportPrint::listingInChosenSize()
{
    QFETCH(int, fitsFrom);
    QFETCH(int, size);
    QFETCH(int, fontAfterChoice);
    const TotalReport report = sampleReport();
    const int widest = widestListingLine(columnWidths(report.listing()));
    std::map<int, int> bySize;
    // A size fits only when W < C, so widest + 1 makes every size up to fitsFrom fit and widest
    // makes every larger size fail; with fitsFrom 9, 11 and 10 fail and 9 is chosen.
    for (int s = 1; s <= 11; ++s)
        bySize[s] = s <= fitsFrom ? widest + 1 : widest;
    const Drawn drawn = draw(reportLayout(sampleHeader(), report, metricsBySize(bySize)));

    // The empty line before the listing is drawn as the search left the font.
    QCOMPARE(drawn.lineEndFonts.at(kFirstHeading - 1), listingFont(fontAfterChoice));
    // Everything of the listing but a group's title is in the listing size.
    for (int line = kFirstHeading; line < kListingEnd; ++line) {
        for (const Run &run : drawn.runsOf(line)) {
            // Runs in Arial are a group's title in the group font and are left out of the size
            // check.
            if (run.font.family == u"Arial"_qs)
                continue;
            QCOMPARE(run.font.family, u"Courier New"_qs);
            QCOMPARE(run.font.pointSize, size);
            QVERIFY(run.font.bold);
        }
    }
    // At the empty line after the listing the current font is still the listing font of the chosen
    // size.
    QCOMPARE(drawn.lineEndFonts.at(kListingEnd), listingFont(size));
}

void TestReportPrint::headerLines()
{
    // Only size 11 fits here, so every test using these metrics gets a listing at size 10.
    const PrintPieces pieces =
        reportLayout(sampleHeader(), sampleReport(), metricsBySize({{11, 200}}));
    const QStringList lines = linesOf(pieces);
    const QStringList expected{
        QString(),
        blanks(8) + u"RESULTATRAPPORT VETERANSERIEN  2026"_qs,
        QString(),
        blanks(8) + u"Klubbnavn         :  IL Ørn"_qs,
        blanks(8) + u"Divisjon          :  1. div Menn"_qs,
        blanks(8) + u"Pr. dato          :  01.10.2026"_qs,
        blanks(8) + u"Kontaktperson     :  Ola Nordmann"_qs,
        blanks(8) + u"Adresse           :  Vei 1, Bergen"_qs,
        blanks(8) + u"Telefon           :  55 55 55 55"_qs,
        blanks(8) + u"E-post            :  ola@example.no"_qs,
        blanks(8) + u"Krets             :  Hordaland"_qs,
        QString(),
    };
    QCOMPARE(lines.mid(0, expected.size()), expected);

    const Drawn drawn = draw(pieces);
    QCOMPARE(drawn.lineEndFonts.at(0), titleFont());
    for (const Run &run : drawn.runsOf(1))
        QCOMPARE(run.font, (PrintFont{u"Arial"_qs, 12, true, false}));
    // The eight labelled lines (3 to 10) are all bold 12-point Courier New, with labels padded to
    // one width and followed by ":  ".
    for (int line = 3; line <= 10; ++line) {
        for (const Run &run : drawn.runsOf(line))
            QCOMPARE(run.font, (PrintFont{u"Courier New"_qs, 12, true, false}));
    }
}

void TestReportPrint::listingLines()
{
    const TotalReport report = sampleReport();
    const PrintPieces pieces = reportLayout(sampleHeader(), report, metricsBySize({{11, 200}}));
    const QStringList lines = linesOf(pieces);
    // m0 6 (Lengde), m2 16 (Ingen resultater), m3 4, m4 5, m5 3, m6 6, m7 5.
    const QStringList expected{
        blanks(12) + u"LØP 1    "_qs,
        blanks(8) + u"100 m    Ola Nordmann       1960   13.45   812   Bergen   12.06"_qs,
        blanks(8) + u"200 m    Kari Li            1955   28.10    90   Oslo     "_qs,
        blanks(8) + u"SUM"_qs + blanks(6 + 16 + 4 + 5 + 12 - 3) + u"902"_qs,
        QString(),
        blanks(12) + u"LØP 2    Ingen resultater"_qs,
        QString(),
        blanks(12) + u"HOPP     "_qs,
        blanks(8) + u"Lengde   Per Hansen         1948    4.02   701   Tromsø   01.07"_qs,
        blanks(8) + u"SUM"_qs + blanks(6 + 16 + 4 + 5 + 12 - 3) + u"701"_qs,
        QString(),
    };
    QCOMPARE(lines.mid(kFirstHeading, expected.size()), expected);
    // The sum's points end where the results' points do.
    QCOMPARE(lines[kFirstHeading + 3].size(), lines[kFirstHeading + 1].indexOf(u"812") + 3);

    // A group's heading: the blanks and title in the group font, then the
    // text of column 2 in the listing font.
    const Drawn drawn = draw(pieces);
    // The LØP 2 heading is split into three runs by Output pieces: the leading blanks, then the
    // title padded to its column, both in the group font, then the column 2 text in the listing
    // font.
    const QList<Run> heading = drawn.runsOf(kFirstHeading + 5);
    QCOMPARE(heading.size(), 3);
    QCOMPARE(heading[0].font, groupFont());
    QCOMPARE(heading[1].text, u"LØP 2    "_qs);
    QCOMPARE(heading[1].font, groupFont());
    QCOMPARE(heading[2].text, u"Ingen resultater"_qs);
    QCOMPARE(heading[2].font, listingFont(10));
}

void TestReportPrint::underlineOnLastResultsAndSigning()
{
    const PrintPieces pieces =
        reportLayout(sampleHeader(), sampleReport(), metricsBySize({{11, 200}}));
    const Drawn drawn = draw(pieces);
    QStringList underlined;
    for (const Run &run : drawn.runs) {
        if (run.font.underline)
            underlined << run.text;
    }
    // Only the last result of each group with results is underlined; LØP 2 has none. The runs of
    // 11 and 22 blanks are the underlined parts of the signing line, whose 11 + 18 + 22 blanks
    // follow "Dato:".
    const QStringList expected{
        u"200 m    Kari Li            1955   28.10    90   Oslo     "_qs,
        u"Lengde   Per Hansen         1948    4.02   701   Tromsø   01.07"_qs,
        blanks(11),
        blanks(22),
    };
    QCOMPARE(underlined, expected);
    // The blanks before an underlined result stay plain, and the line after
    // it is bold without underline again.
    const QList<Run> last = drawn.runsOf(kFirstHeading + 2);
    // The 8 leading blanks of the underlined line form a run of their own, drawn in the plain
    // listing font.
    QCOMPARE(last.first().text, blanks(8));
    QCOMPARE(last.first().font, listingFont(10));
    for (const Run &run : drawn.runsOf(kFirstHeading + 3))
        QCOMPARE(run.font, listingFont(10));
}

void TestReportPrint::closingLines()
{
    const PrintPieces pieces =
        reportLayout(sampleHeader(), sampleReport(), metricsBySize({{11, 200}}));
    const QStringList lines = linesOf(pieces);
    // The totals are right-aligned in 8 characters after the label, and the declaration is
    // followed by three empty lines, then the date line and the signature line.
    const QStringList expected{
        QString(),
        blanks(8) + u"TOTALSUM          :    1603"_qs,
        blanks(8) + u"Antall noteringer :       3"_qs,
        blanks(8) + u"Antall utøvere    :       3"_qs,
        QString(),
        blanks(8) + declarationLines[0].toString(),
        blanks(8) + declarationLines[1].toString(),
        blanks(8) + declarationLines[2].toString(),
        blanks(8) + declarationLines[3].toString(),
        QString(),
        QString(),
        QString(),
        blanks(16) + u"Dato:"_qs + blanks(11 + 18 + 22),
        blanks(53) + u"formann/oppmann"_qs,
    };
    QCOMPARE(lines.mid(kListingEnd), expected);

    const Drawn drawn = draw(pieces);
    // The TOTALSUM line is in the header font, and the first declaration line five lines down is
    // in the closing font.
    for (const Run &run : drawn.runsOf(kListingEnd + 1))
        QCOMPARE(run.font, headerFont());
    for (const Run &run : drawn.runsOf(kListingEnd + 5))
        QCOMPARE(run.font, closingFont());
}

void TestReportPrint::emptyReport()
{
    // Before any build the view holds nothing: the header and the closing
    // lines print, the listing is the empty lines around it.
    const QStringList lines =
        linesOf(reportLayout(sampleHeader(), TotalReport{}, metricsBySize({{11, 200}})));
    // 12 header lines, the one empty line where the listing ends, and the 13 closing lines from
    // TOTALSUM to the signature; the empty TotalReport prints no rows and no group headings.
    QCOMPARE(lines.size(), 12 + 1 + 13);
    QCOMPARE(lines[12], QString());
    QCOMPARE(lines.last(), blanks(53) + u"formann/oppmann"_qs);
}

// The layout tests need no GUI, so a core application object is enough.
QTEST_GUILESS_MAIN(TestReportPrint)
#include "test_reportprint.moc"
