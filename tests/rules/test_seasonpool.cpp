/*
 * Tests how seasonpool reads a season's results exported from a spreadsheet. readSeasonPool takes
 * raw bytes, a gender and the report's year, and gives scored rows, refused rows with their
 * reasons, or a header error. The tests cover encodings, separators and quoting (through
 * splitPoolTable), matching of header columns, each refusal reason, the date forms poolDate
 * accepts, the high-points mark and the example file that ships with the program. A last test
 * checks that scorePoolRow builds the same row as ResultEntry does for the same typed fields. Each
 * test function runs in its own TempWorkDir, made in init and removed in cleanup.
 */
#include "rules/seasonpool.h"

#include "rules/seriesrules.h"

#include "support/prompters.h"
#include "support/tempworkdir.h"
#include "typing/resultentry.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <memory>

using namespace seasonpool;

namespace {

const QByteArray kHeader = "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\n";

// The entry window's own messages, which a refused row gives as its reason.
const QString kBadBirthYear =
    u"Fødselsåret er ikke korrekt notert ! Angi årstallet med 4 siffer."_qs;
// Refusals reuse the entry window's texts word for word, so these are compared exactly.
const QString kBadResult = u"Ikke gyldig resultatformat ! Et resultat skal noteres kun med en "
                           u"tallverdi eller en gyldig tidsangivelse !"_qs;
const QString kBadDate = u"Feil datoangivelse! Dato må angis med tall 01-31. Måned med tall "
                         u"01-12 Bruk . (punkt) mellom dag og måned f.eks. 05.09 eller 21.11"_qs;

// Men and report year 2023 unless a test calls readSeasonPool itself. Ages are taken from that
// year, so born 1971 is 52.
SeasonPool readMen(const QByteArray &bytes)
{
    return readSeasonPool(bytes, Gender::Men, 2023);
}

// One string per scored row: its source line, then event label, athlete, birth year, cleaned
// result, points text, place and date joined by |. The multi-argument arg fills %2 to %8 in one
// pass.
QStringList summary(const SeasonPool &pool)
{
    QStringList lines;
    for (const PoolRow &row : pool.rows) {
        lines.append(u"%1 %2|%3|%4|%5|%6|%7|%8"_qs.arg(row.line).arg(
            row.row.event, row.row.athlete, row.row.birthYear, row.row.result,
            row.row.points.text(), row.row.place, row.row.date));
    }
    return lines;
}

} // namespace

class TestSeasonPool : public QObject
{
    Q_OBJECT

private slots:
    // Each test function gets a fresh temporary working directory, which cleanup removes again.
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void formats_data();
    void formats();
    void splitting_data();
    void splitting();
    void columns_data();
    void columns();
    void refusedRows_data();
    void refusedRows();
    void dates_data();
    void dates();
    void highPointsAreMarked();
    void shippedExampleReads();
    void sameAsTheEntryWindow_data();
    void sameAsTheEntryWindow();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

// The same two results in every way a spreadsheet may save them.
void TestSeasonPool::formats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Every row of formats_data holds these two results, so all forms must give the same summary.
    const QByteArray utf8 = "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\n"
                            "Øystein Ås;1971;100 m;1234;Bislett;08.06\n"
                            "Bjørn;1950;Kule;11,20;Moss;0906\n";
    QByteArray crlf = utf8;
    // Every LF becomes CR LF; the copy leaves the utf8 text itself unchanged.
    crlf.replace("\n", "\r\n");
    QTest::newRow("UTF-8, LF") << utf8;
    QTest::newRow("UTF-8, CR LF") << crlf;
    // The three UTF-8 byte-order-mark bytes go ahead of the header.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF" + utf8);
    QTest::newRow("UTF-8 with byte-order mark, CR LF") << QByteArray("\xEF\xBB\xBF" + crlf);
    QByteArray cp1252 = utf8;
    // The four Norwegian letters become their single Windows-1252 bytes, so the same result is
    // expected from a file that has no mark and is not UTF-8.
    cp1252.replace("ø", "\xF8").replace("Ø", "\xD8").replace("Å", "\xC5").replace("å", "\xE5");
    QTest::newRow("Windows-1252") << cp1252;
    // This edit comes after the previous row was added, so that row keeps LF endings and this one
    // has CR LF.
    cp1252.replace("\n", "\r\n");
    QTest::newRow("Windows-1252, CR LF") << cp1252;
    // Every semicolon becomes a tab, the header's included.
    QTest::newRow("tabs") << QByteArray(utf8).replace(';', '\t');
    // With commas as the separator, a decimal comma has to be quoted to stay inside one field.
    QTest::newRow("commas, quoted decimal comma")
        << QByteArray("Utøver,Fødselsår,Øvelse,Resultat,Sted,Dato\n"
                      "Øystein Ås,1971,100 m,1234,Bislett,08.06\n"
                      "Bjørn,1950,Kule,\"11,20\",Moss,0906\n");
    // Quotes around every field, the header's included, are removed before the values are read.
    QTest::newRow("every field quoted")
        << QByteArray("\"Utøver\";\"Fødselsår\";\"Øvelse\";\"Resultat\";\"Sted\";\"Dato\"\r\n"
                      "\"Øystein Ås\";\"1971\";\"100 m\";\"1234\";\"Bislett\";\"08.06\"\r\n"
                      "\"Bjørn\";\"1950\";\"Kule\";\"11,20\";\"Moss\";\"0906\"\r\n");
    // chopped(1) drops the final line feed, so the last row ends at the end of the file.
    QTest::newRow("no line end at the end") << utf8.chopped(1);
    // A row of only separators, an empty line and a row of blanks give neither a scored row nor a
    // refusal.
    QTest::newRow("blank rows skipped") << QByteArray(utf8 + ";;;;;\n\n  ;  ;;;;\n");
    // An event may be given by its number, 2 and 30 here, and blanks around each cell are dropped.
    QTest::newRow("event numbers, blanks around cells")
        << QByteArray("Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\n"
                      " Øystein Ås ; 1971 ; 2 ; 1234 ; Bislett ; 08.06 \n"
                      "Bjørn;1950;30;11,20;Moss;0906\n");
}

void TestSeasonPool::formats()
{
    QFETCH(QByteArray, bytes);
    const SeasonPool pool = readMen(bytes);
    QCOMPARE(pool.error, QString());
    QCOMPARE(pool.refused.size(), 0);
    QCOMPARE(summary(pool), (QStringList{
                                u"2 100 m|Øystein Ås|1971|12.34|827|Bislett|08.06"_qs,
                                u"3 Kule(4)|Bjørn|1950|11.20|765|Moss|09.06"_qs,
                            }));
}

void TestSeasonPool::splitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("lastFields");

    // The separator is whichever of tab, semicolon and comma appears first, and the other two stay
    // inside fields.
    QTest::newRow("leftmost separator is the tab")
        << u"a\tb;c,d\n1\t2;3,4\n"_qs << QStringList{u"a"_qs, u"b;c,d"_qs} << QList<int>{2}
        << QStringList{u"1"_qs, u"2;3,4"_qs};
    QTest::newRow("leftmost separator is the semicolon")
        << u"a;b,c\tq\n1;2,3\t4"_qs << QStringList{u"a"_qs, u"b,c\tq"_qs} << QList<int>{2}
        << QStringList{u"1"_qs, u"2,3\t4"_qs};
    QTest::newRow("comma") << u"a,b\n1,2\n"_qs << QStringList{u"a"_qs, u"b"_qs} << QList<int>{2}
                           << QStringList{u"1"_qs, u"2"_qs};
    // With none of the three, each line is one field, even when a later line holds a semicolon.
    QTest::newRow("no separator: one column")
        << u"abc\nx;y\n"_qs << QStringList{u"abc"_qs} << QList<int>{2} << QStringList{u"x;y"_qs};
    // Quotes protect a separator, and a doubled quote inside quotes stands for one quote.
    QTest::newRow("quoted separator and doubled quote")
        << u"a;b\n\"x;y\";\"sa \"\"hei\"\"\"\n"_qs << QStringList{u"a"_qs, u"b"_qs} << QList<int>{2}
        << QStringList{u"x;y"_qs, u"sa \"hei\""_qs};
    QTest::newRow("quoted line end counts its line")
        << u"a;b\r\n\"to\r\nlinjer\";1\r\nz;2\r\n"_qs << QStringList{u"a"_qs, u"b"_qs}
        << QList<int>{2, 4} << QStringList{u"z"_qs, u"2"_qs};
    QTest::newRow("empty fields and empty line")
        << u"a;b;c\n;;\n\n1;;3\n"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs}
        << QList<int>{2, 3, 4} << QStringList{u"1"_qs, u""_qs, u"3"_qs};
    // An unclosed quote takes the rest of the text into one field, line break included.
    QTest::newRow("unclosed quote runs to the end")
        << u"a;b\n\"x;y\nz"_qs << QStringList{u"a"_qs, u"b"_qs} << QList<int>{2}
        << QStringList{u"x;y\nz"_qs};
    // Text after a closing quote joins the same field, so «"x"y» gives xy.
    QTest::newRow("text after a closing quote is kept")
        << u"a\n\"x\"y\n"_qs << QStringList{u"a"_qs} << QList<int>{2} << QStringList{u"xy"_qs};
}

void TestSeasonPool::splitting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, header);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, lastFields);
    const PoolTable table = splitPoolTable(text);
    QCOMPARE(table.header, header);
    QList<int> got;
    for (const PoolRecord &record : table.records)
        got.append(record.line);
    QCOMPARE(got, lines);
    QCOMPARE(table.records.back().fields, lastFields);
}

void TestSeasonPool::columns_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("error");
    // Names match in any order, whatever their letter case and the blanks around them, and extra
    // columns are ignored.
    QTest::newRow("any order, case and blanks ignored, others ignored")
        << QByteArray("Klubb; DATO ;sted;RESULTAT;øvelse;UTØVER;Fødselsår;Merknad") << QString();
    // Missing columns are named in a fixed order, event, athlete, birth year, result, place, date,
    // as the empty file shows.
    QTest::newRow("missing place") << QByteArray("utøver;fødselsår;øvelse;resultat;dato")
                                   << u"kolonnen «sted» mangler i første linje"_qs;
    QTest::newRow("missing two") << QByteArray("utøver;øvelse;resultat;sted")
                                 << u"kolonnene «fødselsår», «dato» mangler i første linje"_qs;
    QTest::newRow("empty file")
        << QByteArray()
        << u"kolonnene «øvelse», «utøver», «fødselsår», «resultat», «sted», «dato» mangler i første linje"_qs;
    // A name must match whole: «utøvere» does not count as «utøver».
    QTest::newRow("a name is not a prefix")
        << QByteArray("utøvere;fødselsår;øvelse;resultat;sted;dato")
        << u"kolonnen «utøver» mangler i første linje"_qs;
}

void TestSeasonPool::columns()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, error);
    // The row gives each column a value of its own, so a column taken
    // from the wrong place shows in the result.
    const QHash<QString, QByteArray> values = {
        {u"utøver"_qs, "Per"},    {u"fødselsår"_qs, "1971"}, {u"øvelse"_qs, "100 m"},
        {u"resultat"_qs, "1234"}, {u"sted"_qs, "Oslo"},      {u"dato"_qs, "0806"},
    };
    QByteArray row;
    // Cells follow the header's own order, and any column the reader should not use gets x.
    for (const QString &name : QString::fromUtf8(header).split(u';'))
        row += values.value(name.trimmed().toLower(), "x") + ';';
    const SeasonPool pool = readMen(header + "\n" + row + "\n");
    QCOMPARE(pool.error, error);
    if (error.isEmpty())
        QCOMPARE(summary(pool), QStringList{u"2 100 m|Per|1971|12.34|827|Oslo|08.06"_qs});
    else
        QVERIFY(pool.rows.isEmpty() && pool.refused.isEmpty());
}

void TestSeasonPool::refusedRows_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("reason");
    const int men = int(Gender::Men);
    const int women = int(Gender::Women);
    QTest::newRow("no event") << men << QByteArray("Per;1971;;1234;Oslo;08.06")
                              << u"øvelse mangler"_qs;
    // Event names must match exactly; «100m» without the space is unknown.
    QTest::newRow("unknown event name")
        << men << QByteArray("Per;1971;100m;1234;Oslo;08.06") << u"ukjent øvelse «100m»"_qs;
    // The label with its mark, as a scored row shows it, is not accepted as an event name.
    QTest::newRow("event name with a mark")
        << men << QByteArray("Per;1971;Kule(4);1234;Oslo;08.06") << u"ukjent øvelse «Kule(4)»"_qs;
    // The number 35 is outside the catalogue, so it is refused like an unknown name.
    QTest::newRow("event number 35")
        << men << QByteArray("Per;1971;35;1234;Oslo;08.06") << u"ukjent øvelse «35»"_qs;
    // An event the catalogue knows but that none of the women's groups lists is refused with the
    // gender named.
    QTest::newRow("women's steeple in no group")
        << women << QByteArray("Kari;1971;3000m H;10.12.00;Oslo;08.06")
        << u"øvelsen «3000m H» står ikke i noen gruppe for kvinner"_qs;
    // A birth year must be four digits: too short, letters and too long all give the window's
    // message.
    QTest::newRow("birth year too short")
        << men << QByteArray("Per;195;100 m;1234;Oslo;08.06") << kBadBirthYear;
    QTest::newRow("birth year letters")
        << men << QByteArray("Per;abcd;100 m;1234;Oslo;08.06") << kBadBirthYear;
    QTest::newRow("birth year too long")
        << men << QByteArray("Per;19711;100 m;1234;Oslo;08.06") << kBadBirthYear;
    // Born 1950 is 73 in 2023, and the refusal names the class MV70-74, which has no table for
    // this event.
    QTest::newRow("no table for the class")
        << men << QByteArray("Per;1950;110m HK;20.00;Oslo;08.06")
        << u"Det finnes ikke tabell for klasse MV70-74 i denne øvelsen ! SJEKK ØVELSE eller "
           u"DELTAKER og FØDSELSÅR !"_qs;
    QTest::newRow("no result") << men << QByteArray("Per;1971;100 m;;Oslo;08.06")
                               << u"Resultat er ikke skrevet inn !"_qs;
    QTest::newRow("letters in the result")
        << men << QByteArray("Per;1971;100 m;12.3s;Oslo;08.06") << kBadResult;
    QTest::newRow("result longer than its file field")
        << men << QByteArray("Per;1971;10000 m;1.23.45.678;Oslo;08.06")
        << u"resultatet har mer enn 10 tegn: «1.23.45.678»"_qs;
    QTest::newRow("bad date") << men << QByteArray("Per;1971;100 m;1234;Oslo;32.06") << kBadDate;
    // A date with a year other than the report's year gets its own reason instead of the window's
    // message.
    QTest::newRow("date in the year before")
        << men << QByteArray("Per;1971;100 m;1234;Oslo;08.06.2022")
        << u"datoen «08.06.2022» er fra 2022, ikke fra rapportens år 2023 (serien går fra 1. "
           u"januar til 31. desember)"_qs;
    QTest::newRow("date with slashes")
        << men << QByteArray("Per;1971;100 m;1234;Oslo;08/06") << kBadDate;
    QTest::newRow("date in words")
        << men << QByteArray("Per;1971;100 m;1234;Oslo;8. juni") << kBadDate;
    // An empty birth year has its own reason, unlike the malformed ones above.
    QTest::newRow("no birth year")
        << men << QByteArray("Per;;100 m;1234;Oslo;08.06") << u"fødselsår mangler"_qs;
    QTest::newRow("birth year with letters at the end")
        << men << QByteArray("Per;19xx;100 m;1234;Oslo;08.06") << kBadBirthYear;
    // Age is the report year minus the birth year: 2023 − 1989 = 34, below the lower limit of 35.
    QTest::newRow("age 34 is too young")
        << men << QByteArray("Per;1989;100 m;1234;Oslo;08.06")
        << u"fødselsåret 1989 gir alder 34 i 2023; serien er for veteraner fra 35 til 110 år"_qs;
    // 2023 − 1912 = 111, above the upper limit of 110.
    QTest::newRow("age 111 is too old")
        << women << QByteArray("Kari;1912;100 m;1834;Oslo;08.06")
        << u"fødselsåret 1912 gir alder 111 i 2023; serien er for veteraner fra 35 til 110 år"_qs;
    // Every reason of the row is given, joined by «; » in this order: name, birth year, result,
    // date, place.
    QTest::newRow("every reason of one row")
        << men
        << QByteArray("Per Olav Kristoffer Johannessen Berg;19x;100 m;12.3s;"
                      "Kristiansund Stadion N;32.06")
        << QStringList{u"navnet har mer enn 30 tegn: «Per Olav Kristoffer Johannessen Berg»"_qs,
                       kBadBirthYear, kBadResult, kBadDate,
                       u"stedet har mer enn 20 tegn: «Kristiansund Stadion N»"_qs}
               .join(u"; "_qs);
    QTest::newRow("date that cleaning makes longer than the field")
        << men << QByteArray("Per;1971;100 m;1234;Oslo;01'07") << kBadDate;
    // An empty date gets the bad-date message, while an empty birth year has a reason of its own.
    QTest::newRow("no date") << men << QByteArray("Per;1971;100 m;1234;Oslo;") << kBadDate;
    // An athlete's name longer than 30 characters is refused and quoted in the reason.
    QTest::newRow("name too long")
        << men << QByteArray("Per Olav Kristoffer Johannessen Berg;1971;100 m;1234;Oslo;08.06")
        << u"navnet har mer enn 30 tegn: «Per Olav Kristoffer Johannessen Berg»"_qs;
    // A place longer than 20 characters is refused and quoted in the reason.
    QTest::newRow("place too long")
        << men << QByteArray("Per;1971;100 m;1234;Kristiansund Stadion N;08.06")
        << u"stedet har mer enn 20 tegn: «Kristiansund Stadion N»"_qs;
    // Missing cells at the end read as empty, which gives both the result refusal and the date
    // refusal.
    QTest::newRow("missing fields at the end")
        << men << QByteArray("Per;1971;100 m") << u"Resultat er ikke skrevet inn !; "_qs + kBadDate;
}

void TestSeasonPool::refusedRows()
{
    QFETCH(int, gender);
    QFETCH(QByteArray, row);
    QFETCH(QString, reason);
    // A good row before and after: the refusal carries its own line number and
    // the rows around it are still read.
    const QByteArray bytes = kHeader + "Ola;1971;100 m;1234;Oslo;08.06\r\n\r\n" + row +
                             "\r\nOla;1971;Lengde;5,12;Oslo;08.06\r\n";
    const SeasonPool pool = readSeasonPool(bytes, static_cast<Gender>(gender), 2023);
    QCOMPARE(pool.error, QString());
    QCOMPARE(pool.refused.size(), 1);
    QCOMPARE(pool.refused.front().line, 4);
    QCOMPARE(pool.refused.front().reason(), reason);
    // The refused row keeps its own texts, in column order, for the window.
    const QList<QByteArray> cells = row.split(';');
    // The refused row keeps one text per pool column, trimmed, so athlete and date can be compared
    // with the raw cells.
    const QStringList texts = pool.refused.front().texts;
    QCOMPARE(texts.size(), kColumnCount);
    QCOMPARE(texts[AthleteColumn], QString::fromUtf8(cells.value(0)).trimmed());
    QCOMPARE(texts[DateColumn], QString::fromUtf8(cells.value(5)).trimmed());
    QCOMPARE(pool.rows.size(), 2);
    QCOMPARE(pool.rows[0].line, 2);
    QCOMPARE(pool.rows[1].line, 5);
}

// Dates as spreadsheets write them, for a report of 2023.
void TestSeasonPool::dates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::addColumn<bool>("otherYear");
    QTest::newRow("dd.mm") << u"08.06"_qs << u"08.06"_qs << false;
    // A one-digit day and month are padded to two digits.
    QTest::newRow("d.m") << u"8.6"_qs << u"08.06"_qs << false;
    QTest::newRow("d.mm") << u"8.06"_qs << u"08.06"_qs << false;
    QTest::newRow("dd.mm.yyyy") << u"08.06.2023"_qs << u"08.06"_qs << false;
    QTest::newRow("d.m.yyyy") << u"8.6.2023"_qs << u"08.06"_qs << false;
    // A two-digit year reads as 20yy: 23 is the report's year, while 24 in a later row is another
    // year.
    QTest::newRow("dd.mm.yy") << u"31.12.23"_qs << u"31.12"_qs << false;
    QTest::newRow("d.m.yy") << u"1.1.23"_qs << u"01.01"_qs << false;
    // Year-month-day with dashes, one digit or two, turns into dd.mm.
    QTest::newRow("yyyy-mm-dd") << u"2023-06-08"_qs << u"08.06"_qs << false;
    QTest::newRow("yyyy-m-d") << u"2023-6-8"_qs << u"08.06"_qs << false;
    // Four digits with no separator, as the entry window takes them, become 08.06.
    QTest::newRow("as the window takes it") << u"0806"_qs << u"08.06"_qs << false;
    QTest::newRow("blanks around") << u" 8.6.2023 "_qs << u"08.06"_qs << false;
    // A readable date of another year gives an empty result and the other-year reason.
    QTest::newRow("dd.mm.yyyy of last year") << u"31.12.2022"_qs << QString() << true;
    QTest::newRow("dd.mm.yy of next year") << u"01.01.24"_qs << QString() << true;
    QTest::newRow("yyyy-mm-dd of last year") << u"2022-06-08"_qs << QString() << true;
    QTest::newRow("day 32") << u"32.6.2023"_qs << QString() << false;
    QTest::newRow("month 13") << u"2023-13-01"_qs << QString() << false;
    QTest::newRow("day 0") << u"0.6"_qs << QString() << false;
    // A three-digit year is a malformed date, not another year.
    QTest::newRow("three-digit year") << u"08.06.023"_qs << QString() << false;
    QTest::newRow("slashes") << u"08/06/2023"_qs << QString() << false;
    // A dash form with no year is refused as malformed.
    QTest::newRow("mm-dd") << u"06-08"_qs << QString() << false;
    QTest::newRow("empty") << QString() << QString() << false;
}

void TestSeasonPool::dates()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, otherYear);
    QString reason;
    // poolDate returns the stored dd.mm text, or an empty string when it refuses. reason stays
    // empty for an accepted date.
    QCOMPARE(poolDate(typed, 2023, reason), stored);
    if (!stored.isEmpty())
        QCOMPARE(reason, QString());
    else if (otherYear)
        QVERIFY2(reason.startsWith(u"datoen «"_qs) && reason.contains(u"rapportens år 2023"_qs),
                 qPrintable(reason));
    else
        QVERIFY2(reason.startsWith(u"Feil datoangivelse!"_qs), qPrintable(reason));
}

// «19xx» was once read as 19 and scored near 2000; now it is refused, and a
// real row above 1500 points is kept but marked.
void TestSeasonPool::highPointsAreMarked()
{
    const SeasonPool pool = readMen(kHeader + "Ola;19xx;100 m;1234;Oslo;08.06\n"
                                              "Gammel;1920;60 m;800;Oslo;08.06\n"
                                              "Per;1971;100 m;1234;Oslo;08.06\n");
    QCOMPARE(pool.refused.size(), 1);
    QCOMPARE(pool.refused.front().line, 2);
    QCOMPARE(pool.rows.size(), 2);
    QVERIFY(pool.rows[0].highPoints);
    // The marked row's points text is «>2000».
    QCOMPARE(pool.rows[0].row.points.text(), u">2000"_qs);
    QVERIFY(!pool.rows[1].highPoints);
    // The pool's warning uses the same text as the window's high-points message.
    QCOMPARE(highPointsWarning(), u"Poengsummen tilsier at resultatet eller øvelsen kan være "
                                  u"feil ! SJEKK RESULTATET eller ØVELSEN !"_qs);
}

// The example beside the user guide: every row taken, in any year a club
// could report for.
void TestSeasonPool::shippedExampleReads()
{
    // The macro supplies the path of the example file.
    QFile file(QStringLiteral(PONTAREL_SEASON_EXAMPLE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    // The example must read the same for each of these report years, with no refusal and no row
    // marked high.
    for (const std::int32_t year : {2024, 2025, 2030}) {
        const SeasonPool pool = readSeasonPool(bytes, Gender::Men, year);
        QCOMPARE(pool.error, QString());
        QCOMPARE(pool.refused.size(), 0);
        QCOMPARE(pool.rows.size(), 7);
        for (const PoolRow &row : pool.rows)
            QVERIFY(!row.highPoints);
    }
}

// A pool row becomes exactly the row the entry window notes for the same
// typed fields: event label with mark, cleaned result and date, points cell.
void TestSeasonPool::sameAsTheEntryWindow_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("athlete");
    QTest::addColumn<QString>("birthYear");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("date");
    const int men = int(Gender::Men);
    const int women = int(Gender::Women);
    // A result typed without a separator and a ddmm date, as in the window.
    QTest::newRow("100 m electronic")
        << men << 2 << u"Per"_qs << u"1971"_qs << u"1234"_qs << u"0806"_qs;
    // A decimal comma and a dotted date.
    QTest::newRow("100 m manual, comma")
        << men << 2 << u"Per"_qs << u"1971"_qs << u"12,5"_qs << u"08.06"_qs;
    QTest::newRow("hurdles with height")
        << men << 7 << u"Per"_qs << u"1958"_qs << u"16.10"_qs << u"0107"_qs;
    QTest::newRow("clock time") << men << 16 << u"Per"_qs << u"1960"_qs << u"38.12.4"_qs
                                << u"3108"_qs;
    QTest::newRow("walk") << women << 20 << u"Kari"_qs << u"1950"_qs << u"31:10.2"_qs << u"1212"_qs;
    QTest::newRow("jump") << women << 26 << u"Kari"_qs << u"1975"_qs << u"4,12"_qs << u"01.01"_qs;
    QTest::newRow("throw, veteran mark")
        << women << 33 << u"Kari"_qs << u"1940"_qs << u"20,5"_qs << u"0806"_qs;
    // A two-digit result is noted but gets no points.
    QTest::newRow("short result gets no points")
        << men << 2 << u"Per"_qs << u"1971"_qs << u"12"_qs << u"0806"_qs;
    // Born 1930, 10.00 over 100 m reaches the points cap.
    QTest::newRow("capped points")
        << men << 2 << u"Per"_qs << u"1930"_qs << u"1000"_qs << u"0806"_qs;
    // A slow time for the class gives 0 points and is still noted.
    QTest::newRow("women's slow 100 m: 0 points")
        << women << 2 << u"Kari"_qs << u"1985"_qs << u"3000"_qs << u"0806"_qs;
}

void TestSeasonPool::sameAsTheEntryWindow()
{
    QFETCH(int, gender);
    QFETCH(int, event);
    QFETCH(QString, athlete);
    QFETCH(QString, birthYear);
    QFETCH(QString, result);
    QFETCH(QString, date);

    // The window is driven through its handlers in the order a user fills the fields: group,
    // event, athlete, birth year, result, place and date, then note.
    ResultEntry entry;
    entry.setReport({u"1"_qs, static_cast<Gender>(gender), 2023, QString()});
    RecordingPrompter prompter;
    EntryFields fields;
    entry.reset(fields);
    // The event is typed into its own group for the gender, so selectGroup must accept it.
    const int group = seriesrules::ownGroup(event, static_cast<Gender>(gender));
    QVERIFY(entry.selectGroup(group, prompter));
    fields.eventNumber = QString::number(event);
    entry.deltakerEnter(fields, prompter);
    fields.athlete = athlete;
    entry.deltakerExit(fields);
    fields.birthYear = birthYear;
    entry.faarExit(fields, prompter);
    entry.resultatEnter(fields, prompter);
    fields.result = result;
    entry.resultatExit(fields, prompter);
    fields.place = u"Oslo"_qs;
    fields.date = date;
    entry.datoExit(fields);
    QCOMPARE(entry.note(fields, prompter).status, NoteStatus::Noted);
    // The only prompt allowed during noting is the high-points message.
    for (const EntryMessage &shown : prompter.shown)
        QCOMPARE(shown.id, EntryMessageId::M7HighPoints);

    Result row;
    bool high = false;
    // The six texts go in the pool's column order. An empty list of reasons means the row was
    // scored into row, and high tells whether it passed 1500 points.
    const QStringList reasons =
        scorePoolRow({QString::number(event), athlete, birthYear, result, u"Oslo"_qs, date},
                     static_cast<Gender>(gender), 2023, row, &high);
    QCOMPARE(reasons, QStringList());
    // list().row(1) is the row the window just noted, and the pool's row must equal it.
    QCOMPARE(row, entry.list().row(1));
    // Above 1500 the window warns with M7; the pool marks the row.
    QCOMPARE(high, !prompter.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestSeasonPool)
#include "test_seasonpool.moc"
