// Texts built from what users typed: a club, an athlete, a place or a
// district holding «%2» or «%9» is shown as typed, never read as a
// placeholder of the text it is put into.

#include "reporting/standingspage.h"
#include "rules/standings.h"

#include <QTest>

class TestUserTextFormat : public QObject
{
    Q_OBJECT

private slots:
    void districtTitle_data();
    void districtTitle();
    void receivedReportAsRead();
};

void TestUserTextFormat::districtTitle_data()
{
    QTest::addColumn<QString>("district");
    QTest::newRow("plain") << u"Sunnmøre"_qs;
    QTest::newRow("%2 in the name") << u"Oslo%2"_qs;
    QTest::newRow("%1 and %4") << u"%1 Oslo %4"_qs;
}

void TestUserTextFormat::districtTitle()
{
    QFETCH(QString, district);
    standings::Season season;
    season.year = 2023;
    QCOMPARE(standingspage::title(season, district), u"Kretsserien "_qs + district + u" 2023"_qs);
}

void TestUserTextFormat::receivedReportAsRead()
{
    standings::Team team;
    team.club = u"IL %1%2"_qs;
    Result row;
    row.event = u"100 m"_qs;
    row.athlete = u"Per %5 Ås"_qs;
    row.birthYear = u"1950"_qs;
    row.result = u"12.80"_qs;
    row.points = ResultPoints(u"  900"_qs);
    row.place = u"Oslo%9"_qs;
    row.date = u"01.06"_qs;
    team.rows[0] = {row};
    team.countedRows[0] = {true};
    const QString text = standingspage::teamText(team, nullptr);
    QVERIFY2(text.contains(u"Per %5 Ås"_qs), qPrintable(text));
    QVERIFY2(text.contains(u"Oslo%9"_qs), qPrintable(text));
    QVERIFY2(text.contains(u"01.06"_qs), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestUserTextFormat)
#include "test_usertextformat.moc"
