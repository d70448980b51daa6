/*
 * Checks the series rules against Qt Test data rows: reading a division number from a report's
 * division text, how many results count per group for each division and gender, which events each
 * group allows, the key an event label reduces to, and when a written name and birth year make one
 * athlete. Each _data function fills named rows that its matching slot fetches and compares. The
 * group checks walk every catalogue event and compare it with the catalogue's numbering.
 */
#include "rules/seriesrules.h"

#include "scoring/eventcatalogue.h"

#include <QTest>

using namespace seriesrules;

class TestSeriesRules : public QObject
{
    Q_OBJECT

private slots:
    void division_data();
    void division();
    void counts_data();
    void counts();
    void groups();
    void eventKeys_data();
    void eventKeys();
    void athletes();
    void namesWrittenTwoWays_data();
    void namesWrittenTwoWays();
};

void TestSeriesRules::division_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("division");
    // Only the first run of digits is read, and only 1 to 4 name a division. Anything else gives
    // 0: 0, 5, 10, no digits, an empty text, or a number too large for int.
    QTest::newRow("men, as stored") << "2. divisjon  Menn" << 2;
    QTest::newRow("women, number after a word") << "Veteran 3  Kvinner" << 3;
    QTest::newRow("leading blanks") << "   1. div  Menn" << 1;
    QTest::newRow("fourth") << "4.div  Kvinner" << 4;
    QTest::newRow("leading zero") << "04. div  Menn" << 4;
    QTest::newRow("only the first number") << "2. div 2023  Menn" << 2;
    QTest::newRow("ten is not one") << "10. div  Menn" << 0;
    QTest::newRow("five") << "5. divisjon  Menn" << 0;
    QTest::newRow("zero") << "0. divisjon  Menn" << 0;
    QTest::newRow("no digits") << "Elite  Menn" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("huge number") << "99999999999999999999  Menn" << 0;
    // A minus sign is not part of the number, so "-2." still reads as division 2.
    QTest::newRow("signed") << "-2. div  Menn" << 2;
}

void TestSeriesRules::division()
{
    QFETCH(QString, text);
    QFETCH(int, division);
    QCOMPARE(readDivision(text), division);
}

void TestSeriesRules::counts_data()
{
    QTest::addColumn<int>("division");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("counted");
    // Men: 4, 3, 3, 2; women: 3, 2, 2, 2; unknown: 4 for both.
    const int men[] = {4, 4, 3, 3, 2, 4};
    const int women[] = {4, 3, 2, 2, 2, 4};
    // Division runs from 0 to 5, so both arrays are read at every index. Index 0 (no division) and
    // index 5 (past the fourth) expect the fallback 4. For example, men in division 3 read men[3]
    // = 3.
    for (int division = 0; division <= 5; ++division) {
        // Gender travels as an int column and is cast back in counts(). In these rows 2 is men and
        // 1 is women.
        QTest::addRow("men %d", division) << division << 2 << men[division];
        QTest::addRow("women %d", division) << division << 1 << women[division];
    }
    // Gender value 0 in division 1 gives 4, the men's count, not the women's 3. A negative
    // division gives the fallback 4 even for women.
    QTest::newRow("no gender counts as men") << 1 << 0 << 4;
    QTest::newRow("negative division") << -1 << 1 << 4;
}

void TestSeriesRules::counts()
{
    QFETCH(int, division);
    QFETCH(int, gender);
    QFETCH(int, counted);
    QCOMPARE(countedPerGroup(division, static_cast<Gender>(gender)), counted);
}

void TestSeriesRules::groups()
{
    // Every event has exactly one own group for men. Women's lists leave out
    // «3000m H» (18) everywhere and «110m HK» (8) only in VALGFRIE: LØP 1
    // lists events 1..11 for both genders.
    for (int event = 1; event <= kEventCount; ++event) {
        // The expected own group follows from the event number alone: 1 to 11 in group 1, 12 to 22
        // in group 2, 23 to 29 in group 3, and the rest in group 4. For example, event 25 expects
        // 3.
        const int expected = event <= 11 ? 1 : event <= 22 ? 2 : event <= 29 ? 3 : 4;
        QCOMPARE(ownGroup(event, Gender::Men), expected);
        QVERIFY(groupAllows(kChoiceGroup, Gender::Men, event));
        // For women, event 18 has no own group, shown as 0. All other events keep the men's group.
        QCOMPARE(ownGroup(event, Gender::Women), event == 18 ? 0 : expected);
        QCOMPARE(groupAllows(kChoiceGroup, Gender::Women, event), event != 8 && event != 18);
        // The groups below the choice group admit an event only when it is that event's own group,
        // so each event passes exactly one of them.
        for (int group = 1; group < kChoiceGroup; ++group)
            QCOMPARE(groupAllows(group, Gender::Men, event), group == expected);
    }
    // Event numbers outside 1 to kEventCount have no own group.
    QCOMPARE(ownGroup(0, Gender::Men), 0);
    QCOMPARE(ownGroup(35, Gender::Men), 0);
    // Out-of-range groups accept nothing (the catalogue's full list would).
    QVERIFY(!groupAllows(0, Gender::Men, 1));
    QVERIFY(!groupAllows(6, Gender::Men, 1));
}

void TestSeriesRules::eventKeys_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "100 m"
                           << "100 m";
    QTest::newRow("mark") << "Kule(4)"
                          << "Kule";
    QTest::newRow("other mark, same key") << "Kule(7.26)"
                                          << "Kule";
    QTest::newRow("hurdle height") << "60m HK(84)"
                                   << "60m HK";
    QTest::newRow("unknown label keeps its text") << "Ball(1)"
                                                  << "Ball";
    QTest::newRow("blank before bracket trimmed") << "Kule (4)"
                                                  << "Kule";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSeriesRules::eventKeys()
{
    QFETCH(QString, label);
    QFETCH(QString, key);
    QCOMPARE(eventKey(label), key);
}

void TestSeriesRules::athletes()
{
    QCOMPARE(athleteOf(u"  Kari Nordmann ", u"1960"), athleteOf(u"Kari Nordmann", u"1960"));
    QVERIFY(athleteOf(u"Kari Nordmann", u"1960") != athleteOf(u"Kari Nordmann", u"1961"));
    // The birth year is taken as stored: a blank makes another athlete.
    QVERIFY(athleteOf(u"Kari Nordmann", u"1960") != athleteOf(u"Kari Nordmann", u" 1960"));
    // Equal athletes must also hash alike. A lookup with an untrimmed name finds the entry stored
    // under the trimmed one.
    QHash<Athlete, int> seen;
    seen.insert(athleteOf(u"Ola", u"1950"), 1);
    QCOMPARE(seen.value(athleteOf(u" Ola", u"1950")), 1);
}

void TestSeriesRules::namesWrittenTwoWays_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    // Text after a comma is read as the first names and moved in front of the text before the
    // comma; letter case and repeated blanks are ignored. For example, "S, F G" matches "F G S".
    QTest::newRow("surname first") << "Nordmann, Ola"
                                   << "Ola Nordmann" << true;
    QTest::newRow("surname first, no blank") << "Nordmann,Ola"
                                             << "Ola Nordmann" << true;
    QTest::newRow("letter case") << "OLA NORDMANN"
                                 << "ola nordmann" << true;
    QTest::newRow("Norwegian letters' case") << "Øyvind Ås"
                                             << "ØYVIND ÅS" << true;
    QTest::newRow("blanks inside") << "Ola  Nordmann"
                                   << "Ola Nordmann" << true;
    QTest::newRow("two first names, surname first") << "Nordmann, Ola Per"
                                                    << "Ola Per Nordmann" << true;
    QTest::newRow("double surname first") << "Olsen Nordmann, Ola"
                                          << "Ola Olsen Nordmann" << true;
    QTest::newRow("another person") << "Nordmann, Ola"
                                    << "Ole Nordmann" << false;
    // Without a comma the word order is kept, so swapped names stay different. A comma after a
    // first name moves the wrong word, so those names do not match either.
    QTest::newRow("names swapped without a comma") << "Nordmann Ola"
                                                   << "Ola Nordmann" << false;
    QTest::newRow("a first name as surname") << "Ola, Nordmann"
                                             << "Ola Nordmann" << false;
}

void TestSeriesRules::namesWrittenTwoWays()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // athleteOf must agree with normalName on every row, not only on rows where the names differ
    // by outer blanks.
    QCOMPARE(normalName(a) == normalName(b), same);
    QCOMPARE(athleteOf(a, u"1960") == athleteOf(b, u"1960"), same);
    // One birth year each, always: the name alone never makes one athlete.
    QVERIFY(athleteOf(a, u"1960") != athleteOf(b, u"1961"));
    if (same) {
        // For names that compare equal, the hash must match too, or the QHash lookup would miss
        // the entry.
        QHash<Athlete, int> seen;
        seen.insert(athleteOf(a, u"1960"), 1);
        QCOMPARE(seen.value(athleteOf(b, u"1960")), 1);
    }
}

QTEST_GUILESS_MAIN(TestSeriesRules)
#include "test_seriesrules.moc"
