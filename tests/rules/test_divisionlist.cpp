// Last season's division list, read back: a team's line becomes a team, a
// line that is not one is named with its reason, and a list written by the
// program reads back as the same teams.

#include "rules/divisionlist.h"

#include <QTest>

class TestDivisionList : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void writtenListReadsBackWhole();
};

void TestDivisionList::lines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("club"); // empty: the line is not read
    QTest::addColumn<QString>("reason");
    QTest::newRow("men") << QByteArray("Menn\t2\tØrsta IL\t2. div  Menn") << u"Ørsta IL"_qs
                         << QString();
    QTest::newRow("blanks around")
        << QByteArray(" Kvinner \t 1 \t Volda IL \t x\r") << u"Volda IL"_qs << QString();
    QTest::newRow("three fields") << QByteArray("Menn\t2\tØrsta IL") << QString()
                                  << u"linjen har ikke de fire feltene"_qs;
    QTest::newRow("division 5") << QByteArray("Menn\t5\tØrsta IL\tx") << QString()
                                << u"divisjonen må være 1, 2, 3 eller 4"_qs;
    QTest::newRow("no club") << QByteArray("Menn\t1\t \t x") << QString()
                             << u"klubbnavnet mangler"_qs;
    // Written back, control characters become blanks: such a club is none.
    QTest::newRow("a club of control characters")
        << QByteArray("Menn\t1\t \0\0\x01\t", 12) << QString() << u"klubbnavnet mangler"_qs;
    QTest::newRow("a control character inside a club")
        << QByteArray("Menn\t1\tIL\x01Sprint\tx") << u"IL Sprint"_qs << QString();
}

void TestDivisionList::lines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, club);
    QFETCH(QString, reason);
    const divisionlist::Read read = divisionlist::parse(line);
    if (club.isEmpty()) {
        QCOMPARE(read.teams.size(), 0);
        QCOMPARE(read.unread.size(), 1);
        QCOMPARE(read.unread[0].first, 1);
        QVERIFY2(read.unread[0].second.startsWith(reason), qPrintable(read.unread[0].second));
    } else {
        QCOMPARE(read.unread.size(), 0);
        QCOMPARE(read.teams.size(), 1);
        QCOMPARE(read.teams[0].club, club);
    }
}

void TestDivisionList::writtenListReadsBackWhole()
{
    const divisionlist::Read read =
        divisionlist::parse("Menn\t1\tA\ta\nx\nKvinner\t3\tB\x02\tb\n\nMenn\t4\tC\tc\n");
    QCOMPARE(read.teams.size(), 3);
    QCOMPARE(read.unread.size(), 1);
    QCOMPARE(read.unread[0].first, 2);
    const divisionlist::Read again =
        divisionlist::parse(divisionlist::compose(divisionlist::seasonOf(read.teams)));
    QCOMPARE(again.unread.size(), 0);
    QCOMPARE(again.teams.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        QCOMPARE(again.teams[i].club, read.teams[i].club);
        QCOMPARE(again.teams[i].gender, read.teams[i].gender);
        QCOMPARE(again.teams[i].division, read.teams[i].division);
    }
}

QTEST_GUILESS_MAIN(TestDivisionList)
#include "test_divisionlist.moc"
