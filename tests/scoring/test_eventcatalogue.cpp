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
    QCOMPARE(::findEvent(text), event);
}

void TestEventCatalogue::namesRoundTrip()
{
    for (int e = 1; e <= kEventCount; ++e)
        QCOMPARE(::findEvent(eventName(e)), e);
    QVERIFY(eventName(0).isEmpty());
    QVERIFY(eventName(35).isEmpty());
}

void TestEventCatalogue::kinds()
{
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
    QTest::newRow("35") << 2023 << "1988" << 1;
    QTest::newRow("34") << 2023 << "1989" << 0;
    QTest::newRow("39") << 2023 << "1984" << 1;
    QTest::newRow("40") << 2023 << "1983" << 2;
    QTest::newRow("100") << 2023 << "1923" << 14;
    QTest::newRow("123") << 2023 << "1900" << 14;
    QTest::newRow("born after report") << 2023 << "2030" << 0;
    QTest::newRow("empty") << 2023 << "" << 0;
    QTest::newRow("blanks read as 0") << 2023 << "   " << 14;
    QTest::newRow("huge birth year") << 2023 << "99999999999" << 0;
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
    QCOMPARE(classLabel(0, 1), u" Senior "_qs);
    QCOMPARE(classLabel(0, 2), u" Senior "_qs);
    QCOMPARE(classLabel(3, 1), u" KV45-49 "_qs);
    QCOMPARE(classLabel(14, 2), u" MV100- "_qs);
    QCOMPARE(classLabel(4, 0), u" MV50-54 "_qs);
    QCOMPARE(classLabel(15, 2), QString());
}

void TestEventCatalogue::marks()
{
    QCOMPARE(markText(30, 2, 0), u"7.26");
    QCOMPARE(markCaption(30), u"Vekt:");
    QCOMPARE(markCaption(5), u"Hekkehøyde:");
    QCOMPARE(markCaption(11), u"Hekkehøyde:");
    QVERIFY(markCaption(1).isEmpty());
    QVERIFY(markCaption(12).isEmpty());
    QVERIFY(markCaption(29).isEmpty());
    for (int k = 0; k < kAgeClassCount; ++k)
        QVERIFY(markText(8, 1, k).isEmpty());
    QVERIFY(markText(1, 2, 0).isEmpty());
    QCOMPARE(markText(34, 1, 9), u"4.0");
    QCOMPARE(markText(32, 2, 14), u"400");
    QCOMPARE(markText(5, 2, 0), u"106");
    QCOMPARE(markText(7, 2, 7), u"84");
    QVERIFY(markText(7, 2, 8).isEmpty());
    QCOMPARE(markText(31, 1, 9), u"0.75");
    QVERIFY(markText(30, 0, 0).isEmpty());
    QVERIFY(markText(30, 2, 15).isEmpty());

    // The table has 23 non-empty rows; count the marks as a check on the
    // transcription's shape.
    int filled = 0;
    for (int e = 1; e <= kEventCount; ++e)
        for (std::uint8_t g : {1, 2})
            for (int k = 0; k < kAgeClassCount; ++k)
                filled += markText(e, g, k).isEmpty() ? 0 : 1;
    QCOMPARE(filled, 240);
}

void TestEventCatalogue::groupLists()
{
    const auto names = [](int group, std::uint8_t gender) {
        QStringList result;
        for (const EventListRow &row : groupEventList(group, gender))
            result << row.name;
        return result;
    };
    QCOMPARE(groupEventList(1, 2).size(), 11);
    QCOMPARE(groupEventList(1, 2).first(), (EventListRow{u"1"_qs, u"60 m"_qs}));
    QCOMPARE(groupEventList(3, 1).size(), 7);
    QCOMPARE(groupEventList(4, 2).last(), (EventListRow{u"34"_qs, u"Vektkast"_qs}));

    const QList<EventListRow> women2 = groupEventList(2, 1);
    QCOMPARE(women2.size(), 11);
    QCOMPARE(women2[6], EventListRow{});
    QCOMPARE(women2[7].number, u"19"_qs);
    QCOMPARE(groupEventList(2, 2)[6].name, u"3000m H"_qs);

    QCOMPARE(groupEventList(5, 2).size(), 34);
    const QList<EventListRow> women5 = groupEventList(5, 1);
    QCOMPARE(women5.size(), 32);
    QCOMPARE(women5.last().name, u"Vektkast"_qs);
    QVERIFY(!names(5, 1).contains(u"110m HK"_qs));
    QVERIFY(!names(5, 1).contains(u"3000m H"_qs));
    QCOMPARE(groupEventList(0, 2), groupEventList(5, 2));
    QCOMPARE(groupEventList(1, 0), groupEventList(1, 2));

    QVERIFY(groupAcceptsEvent(2, 2, 18));
    QVERIFY(!groupAcceptsEvent(2, 1, 18));
    QVERIFY(!groupAcceptsEvent(1, 2, 12));
    QVERIFY(groupAcceptsEvent(5, 1, 34));
    QVERIFY(!groupAcceptsEvent(5, 1, 8));
    QVERIFY(!groupAcceptsEvent(3, 2, 0));
}

void TestEventCatalogue::groupCaptions()
{
    QCOMPARE(groupButtonCaption(2), u"LØP 2 + K.GANG");
    QCOMPARE(groupListTitle(2), u"LØP 2");
    QCOMPARE(groupButtonCaption(5), u"VALGFRIE");
    QVERIFY(groupButtonCaption(6).isEmpty());
}

QTEST_GUILESS_MAIN(TestEventCatalogue)
#include "test_eventcatalogue.moc"
