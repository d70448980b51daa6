/*
 * Tests the event catalogue. It looks events up by label and back by number, checks the kind of
 * each event range, and reads the age class from a report year and birth year along with its
 * label. It also checks the marks per event, gender and age class, and the event lists, acceptance
 * rules and captions of the groups. Each data-driven test pairs a _data function with a slot that
 * fetches and compares one row.
 */
#include "scoring/eventcatalogue.h"

#include <QTest>

class TestEventCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void findEvent_data();
    void findEvent();
    void namesRoundTrip();
    void kinds();
    void ageClass_data();
    void ageClass();
    void labels();
    void marks();
    void groupLists();
    void groupCaptions();
};

void TestEventCatalogue::findEvent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("event");
    // Labels must match exactly, case and blanks as stored. A bracketed mark may follow the name
    // directly, but not after a blank.
    QTest::newRow("exact") << "60 m" << 1;
    QTest::newRow("missing blank") << "60m" << 0;
    QTest::newRow("case counts") << "60 M" << 0;
    QTest::newRow("mark in brackets") << "Kule(7.26)" << 30;
    QTest::newRow("blank before bracket") << "Kule (7.26)" << 0;
    QTest::newRow("hurdles without blank") << "60m HK" << 5;
    QTest::newRow("non-ASCII") << "Høyde u.t." << 24;
    QTest::newRow("last") << "Vektkast" << 34;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("only bracket") << "(Kule)" << 0;
    QTest::newRow("trailing blank") << "Kule " << 0;
}

void TestEventCatalogue::findEvent()
{
    QFETCH(QString, text);
    QFETCH(int, event);
    // The scope operator reaches the free function, which the slot of the same name would
    // otherwise hide.
    QCOMPARE(::findEvent(text), event);
}

void TestEventCatalogue::namesRoundTrip()
{
    // Every number from 1 to kEventCount must give a name that looks up to the same number. 0 and
    // 35 lie outside the catalogue and give empty names.
    for (int e = 1; e <= kEventCount; ++e)
        QCOMPARE(::findEvent(eventName(e)), e);
    QVERIFY(eventName(0).isEmpty());
    QVERIFY(eventName(35).isEmpty());
}

void TestEventCatalogue::kinds()
{
    // Only the range edges are checked: 1 to 22 are times, 23 to 29 jumps and 30 to 34 throws.
    QCOMPARE(eventKind(1), EventKind::Time);
    QCOMPARE(eventKind(22), EventKind::Time);
    QCOMPARE(eventKind(23), EventKind::Jump);
    QCOMPARE(eventKind(29), EventKind::Jump);
    QCOMPARE(eventKind(30), EventKind::Throw);
    QCOMPARE(eventKind(34), EventKind::Throw);
}

void TestEventCatalogue::ageClass_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("born");
    QTest::addColumn<int>("ageClass");
    // Age is report year minus birth year. Classes start at 35 and step every five years: 2023 -
    // 1984 = 39 is still class 1, and 40 is class 2. Every age from 100 up stays in class 14, and
    // under 35 gives 0.
    QTest::newRow("35") << 2023 << "1988" << 1;
    QTest::newRow("34") << 2023 << "1989" << 0;
    QTest::newRow("39") << 2023 << "1984" << 1;
    QTest::newRow("40") << 2023 << "1983" << 2;
    QTest::newRow("100") << 2023 << "1923" << 14;
    QTest::newRow("123") << 2023 << "1900" << 14;
    // A birth after the report year, an empty text or a year too large to read gives 0. Blanks
    // read as birth year 0, so the age is 2023 and lands in the top class.
    QTest::newRow("born after report") << 2023 << "2030" << 0;
    QTest::newRow("empty") << 2023 << "" << 0;
    QTest::newRow("blanks read as 0") << 2023 << "   " << 14;
    QTest::newRow("huge birth year") << 2023 << "99999999999" << 0;
    // The extreme report years with birth year 0 must give 0 at the low end and the top class at
    // the high end.
    QTest::newRow("lowest report year") << std::numeric_limits<int>::min() << "0" << 0;
    QTest::newRow("highest report year") << std::numeric_limits<int>::max() << "0" << 14;
}

void TestEventCatalogue::ageClass()
{
    QFETCH(int, year);
    QFETCH(QString, born);
    QFETCH(int, ageClass);
    QCOMPARE(ageClassOf(year, born), ageClass);
}

void TestEventCatalogue::labels()
{
    // Labels have one blank on each side, and class k covers ages 30 + 5k to 34 + 5k. For example,
    // class 3 is 45-49, and class 14 is open-ended. No gender is labelled like men, and class 15
    // gives an empty string.
    QCOMPARE(classLabel(0, Gender::Women), u" Senior "_qs);
    QCOMPARE(classLabel(0, Gender::Men), u" Senior "_qs);
    QCOMPARE(classLabel(3, Gender::Women), u" KV45-49 "_qs);
    QCOMPARE(classLabel(14, Gender::Men), u" MV100- "_qs);
    QCOMPARE(classLabel(4, Gender::None), u" MV50-54 "_qs);
    QCOMPARE(classLabel(15, Gender::Men), QString());
}

void TestEventCatalogue::marks()
{
    // markText takes event, gender and age class. markCaption depends on the event alone and is
    // empty for events without a mark.
    QCOMPARE(markText(30, Gender::Men, 0), u"7.26");
    QCOMPARE(markCaption(30), u"Vekt:");
    QCOMPARE(markCaption(5), u"Hekkehøyde:");
    QCOMPARE(markCaption(11), u"Hekkehøyde:");
    QVERIFY(markCaption(1).isEmpty());
    QVERIFY(markCaption(12).isEmpty());
    QVERIFY(markCaption(29).isEmpty());
    for (int k = 0; k < kAgeClassCount; ++k)
        QVERIFY(markText(8, Gender::Women, k).isEmpty());
    QVERIFY(markText(1, Gender::Men, 0).isEmpty());
    QCOMPARE(markText(34, Gender::Women, 9), u"4.0");
    QCOMPARE(markText(32, Gender::Men, 14), u"400");
    QCOMPARE(markText(5, Gender::Men, 0), u"106");
    QCOMPARE(markText(7, Gender::Men, 7), u"84");
    // A mark can stop at an age class: event 7 has a men's mark in class 7 but none in class 8.
    QVERIFY(markText(7, Gender::Men, 8).isEmpty());
    QCOMPARE(markText(31, Gender::Women, 9), u"0.75");
    // No gender and class 15 both give empty text.
    QVERIFY(markText(30, Gender::None, 0).isEmpty());
    QVERIFY(markText(30, Gender::Men, 15).isEmpty());

    // The table has 23 non-empty rows; count the marks as a check on the
    // transcription's shape.
    int filled = 0;
    // Visits every event for both genders and every age class and counts the cells that hold a
    // mark.
    for (int e = 1; e <= kEventCount; ++e)
        for (Gender g : {Gender::Women, Gender::Men})
            for (int k = 0; k < kAgeClassCount; ++k)
                filled += markText(e, g, k).isEmpty() ? 0 : 1;
    QCOMPARE(filled, 240);
}

void TestEventCatalogue::groupLists()
{
    const auto names = [](int group, Gender gender) {
        QStringList result;
        for (const EventListRow &row : groupEventList(group, gender))
            result << row.name;
        return result;
    };
    // Group 1 lists events 1 to 11 as number and name pairs.
    QCOMPARE(groupEventList(1, Gender::Men).size(), 11);
    QCOMPARE(groupEventList(1, Gender::Men).first(), (EventListRow{u"1"_qs, u"60 m"_qs}));
    QCOMPARE(groupEventList(3, Gender::Women).size(), 7);
    QCOMPARE(groupEventList(4, Gender::Men).last(), (EventListRow{u"34"_qs, u"Vektkast"_qs}));

    const QList<EventListRow> women2 = groupEventList(2, Gender::Women);
    QCOMPARE(women2.size(), 11);
    // The women's LØP 2 list keeps an empty row where the men's list has 3000m H, so later rows
    // line up by position: index 7 holds event 19 in both lists.
    QCOMPARE(women2[6], EventListRow{});
    QCOMPARE(women2[7].number, u"19"_qs);
    QCOMPARE(groupEventList(2, Gender::Men)[6].name, u"3000m H"_qs);

    // The choice group lists all 34 events for men. The women's list drops 110m HK and 3000m H
    // without leaving blank rows, which gives 32.
    QCOMPARE(groupEventList(5, Gender::Men).size(), 34);
    const QList<EventListRow> women5 = groupEventList(5, Gender::Women);
    QCOMPARE(women5.size(), 32);
    QCOMPARE(women5.last().name, u"Vektkast"_qs);
    QVERIFY(!names(5, Gender::Women).contains(u"110m HK"_qs));
    QVERIFY(!names(5, Gender::Women).contains(u"3000m H"_qs));
    // Group 0 falls back to the choice group's list, and no gender falls back to the men's lists.
    QCOMPARE(groupEventList(0, Gender::Men), groupEventList(5, Gender::Men));
    QCOMPARE(groupEventList(1, Gender::None), groupEventList(1, Gender::Men));

    // Acceptance follows the same lists. Event 18 is in group 2 only for men, 12 is not in group
    // 1, 8 is absent from the women's choice group, and event 0 is in none.
    QVERIFY(groupAcceptsEvent(2, Gender::Men, 18));
    QVERIFY(!groupAcceptsEvent(2, Gender::Women, 18));
    QVERIFY(!groupAcceptsEvent(1, Gender::Men, 12));
    QVERIFY(groupAcceptsEvent(5, Gender::Women, 34));
    QVERIFY(!groupAcceptsEvent(5, Gender::Women, 8));
    QVERIFY(!groupAcceptsEvent(3, Gender::Men, 0));
}

void TestEventCatalogue::groupCaptions()
{
    // Group 2's button caption is longer than its list title. Group 6 lies past the last group and
    // has no caption.
    QCOMPARE(groupButtonCaption(2), u"LØP 2 + K.GANG");
    QCOMPARE(groupListTitle(2), u"LØP 2");
    QCOMPARE(groupButtonCaption(5), u"VALGFRIE");
    QVERIFY(groupButtonCaption(6).isEmpty());
}

QTEST_GUILESS_MAIN(TestEventCatalogue)
#include "test_eventcatalogue.moc"
