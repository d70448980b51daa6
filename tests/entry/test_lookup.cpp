/*
 * Checks the athlete and place searches behind the entry form's name lookup. Each test builds a
 * list through the helpers below, runs searchAthletes or searchPlaces on a typed text, and
 * compares the match texts, the focus the lookup asks for, whether alternatives are shown and how
 * many choice rows it sets. The data-driven athlete rows all search kThree, whose entries get
 * birth years 1950, 1951 and 1952 in list order. Athlete and place searches follow different
 * matching and focus rules, so each has its own data table.
 */
#include "report/reporttotals.h"
#include "typing/lookup.h"

#include <QTest>

// QTest data columns and QFETCH can carry EntryFocus only once it is registered as a metatype.
Q_DECLARE_METATYPE(EntryFocus)

namespace {

// Gives each name a birth year counting up from 1950 in list order, so the third name carries
// "1952" and a ninth name carries "1958", as the birth-year checks below expect.
AthleteList athletes(const QStringList &names)
{
    AthleteList list;
    int year = 1950;
    for (const QString &name : names)
        list.add(name, QString::number(year++));
    return list;
}

PlaceList places(const QStringList &names)
{
    PlaceList list;
    for (const QString &name : names)
        list.add(name);
    return list;
}

// Keeps only the match texts, in the order the lookup holds them, so a result can be compared with
// a plain string list.
QStringList texts(const Lookup &lookup)
{
    QStringList result;
    for (const LookupMatch &m : lookup.matches)
        result.append(m.text);
    return result;
}

// Two of the three names share the part "Ab", once as first part and once as second, so a one-part
// search can find two names.
const QStringList kThree = {u"Ab Cd"_qs, u"Ef Gh"_qs, u"Ij Ab"_qs};

} // namespace

class TestLookup : public QObject
{
    Q_OBJECT

private slots:
    void athleteSearch_data();
    void athleteSearch();
    void athleteMatchCarriesBirthYear();
    void onlyTheFirstTwentyEntriesAreSearched();
    void secondPartIsCutToTwentyCharacters();
    void placeSearch_data();
    void placeSearch();
    void choiceListRows();
    void emptySearchDoesNothing();
};

void TestLookup::athleteSearch_data()
{
    QTest::addColumn<QString>("sok");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<EntryFocus>("focus");

    // In these rows the focus follows the match count: two or more matches give Alternatives,
    // exactly one gives Result, and none gives BirthYear.
    QTest::newRow("Ab: two") << "Ab" << QStringList{u"Ab Cd"_qs, u"Ij Ab"_qs}
                             << EntryFocus::Alternatives;
    QTest::newRow("Ab C: one") << "Ab C" << QStringList{u"Ab Cd"_qs} << EntryFocus::Result;
    // The search is case-sensitive, so "ab" finds nothing although "Ab" occurs twice.
    QTest::newRow("ab: none, case counts") << "ab" << QStringList{} << EntryFocus::BirthYear;
    QTest::newRow("parts in either order")
        << "Gh Ef" << QStringList{u"Ef Gh"_qs} << EntryFocus::Result;
    QTest::newRow("blanks around")
        << "  Ab  " << QStringList{u"Ab Cd"_qs, u"Ij Ab"_qs} << EntryFocus::Alternatives;
    // Every typed part must be found in the same name; "Ab" and "Gh" sit in different names, so
    // nothing matches.
    QTest::newRow("both parts needed") << "Ab Gh" << QStringList{} << EntryFocus::BirthYear;
    QTest::newRow("longer than every name") << "Ab Cde" << QStringList{} << EntryFocus::BirthYear;
}

void TestLookup::athleteSearch()
{
    QFETCH(QString, sok);
    QFETCH(QStringList, found);
    QFETCH(EntryFocus, focus);
    const Lookup lookup = searchAthletes(athletes(kThree), sok);
    QVERIFY(lookup.searched);
    QCOMPARE(lookup.target, LookupTarget::Athlete);
    QCOMPARE(texts(lookup), found);
    QCOMPARE(lookup.focus(), focus);
    // Choices are shown exactly when two or more names matched.
    QCOMPARE(lookup.showsChoices(), found.size() >= 2);
    if (lookup.showsChoices()) {
        QCOMPARE(lookup.panelTitle(), u"Alternative utøvere"_qs);
    }
    // An athlete search that finds nothing leaves the choice list alone.
    QCOMPARE(lookup.choiceRowCount(), found.isEmpty() ? std::nullopt : std::optional<int>(7));
}

void TestLookup::athleteMatchCarriesBirthYear()
{
    // The third name of kThree got 1952 from the athletes helper.
    const Lookup lookup = searchAthletes(athletes(kThree), u"Ij");
    QCOMPARE(lookup.matches, QList<LookupMatch>({{u"Ij Ab"_qs, u"1952"_qs}}));
    // A new name that a known one contains turns into the known one.
    QCOMPARE(texts(searchAthletes(athletes({u"Ab Cde"_qs}), u"Ab Cd")), QStringList{u"Ab Cde"_qs});
}

void TestLookup::onlyTheFirstTwentyEntriesAreSearched()
{
    QStringList names;
    for (int i = 1; i <= 21; ++i)
        names.append(u"Name%1"_qs.arg(i, 2, 10, QChar(u'0')));
    const AthleteList list = athletes(names);
    QCOMPARE(texts(searchAthletes(list, u"Name20")), QStringList{u"Name20"_qs});
    QCOMPARE(texts(searchAthletes(list, u"Name21")), QStringList{});
    // Twenty matches, not 21: the last entry is never looked at.
    QCOMPARE(searchAthletes(list, u"Name").matches.size(), 20);

    PlaceList placeList;
    for (const QString &name : names)
        placeList.add(name);
    // The place search keeps the same twenty-entry bound.
    QCOMPARE(texts(searchPlaces(placeList, u"Name21")), QStringList{});
}

void TestLookup::secondPartIsCutToTwentyCharacters()
{
    // The name holds the first 20 characters of the second part, not all 23.
    const AthleteList list = athletes({u"Ab Abcdefghijklmnopqrst"_qs});
    // The typed second part has 23 characters; cut to its first 20 it equals the stored second
    // part, so the name is found.
    QCOMPARE(texts(searchAthletes(list, u"Ab Abcdefghijklmnopqrstuvw")),
             QStringList{u"Ab Abcdefghijklmnopqrst"_qs});
}

void TestLookup::placeSearch_data()
{
    QTest::addColumn<QString>("sok");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<EntryFocus>("focus");

    // A place search looks for the whole typed text inside each name and keeps list order;
    // "Bislett" holds no "Arena", so it is skipped.
    QTest::newRow("Arena: both, list order")
        << "Arena" << QStringList{u"Arena"_qs, u"Arena Nord"_qs} << EntryFocus::Alternatives;
    // Unlike the athlete search, one place match and no match both send the focus to Date.
    QTest::newRow("Nord: one") << "Nord" << QStringList{u"Arena Nord"_qs} << EntryFocus::Date;
    QTest::newRow("whole text, blank included")
        << "a N" << QStringList{u"Arena Nord"_qs} << EntryFocus::Date;
    QTest::newRow("arena: none") << "arena" << QStringList{} << EntryFocus::Date;
}

void TestLookup::placeSearch()
{
    QFETCH(QString, sok);
    QFETCH(QStringList, found);
    QFETCH(EntryFocus, focus);
    const Lookup lookup = searchPlaces(places({u"Arena"_qs, u"Bislett"_qs, u"Arena Nord"_qs}), sok);
    QVERIFY(lookup.searched);
    QCOMPARE(texts(lookup), found);
    QCOMPARE(lookup.focus(), focus);
    // Place matches never carry a birth year.
    for (const LookupMatch &m : lookup.matches)
        QVERIFY(m.birthYear.isEmpty());
    // A place search sets the rows also when nothing matched.
    QCOMPARE(lookup.choiceRowCount(), std::optional<int>(7));
    if (lookup.showsChoices()) {
        QCOMPARE(lookup.panelTitle(), u"Alternative stedsnavn"_qs);
    }
}

void TestLookup::choiceListRows()
{
    QStringList names;
    for (int i = 1; i <= 9; ++i)
        names.append(u"Per %1"_qs.arg(i));
    // Nine matches give ten choice rows, where one or two matches gave seven in athleteSearch.
    const Lookup lookup = searchAthletes(athletes(names), u"Per");
    QCOMPARE(lookup.matches.size(), 9);
    QCOMPARE(lookup.choiceRowCount(), std::optional<int>(10));
    // Choice rows count from 1 and follow the match order; row 10, past the nine matches, and row
    // 0 both return an empty match.
    QCOMPARE(lookup.choiceRow(1), (LookupMatch{u"Per 1"_qs, u"1950"_qs}));
    QCOMPARE(lookup.choiceRow(9), (LookupMatch{u"Per 9"_qs, u"1958"_qs}));
    QCOMPARE(lookup.choiceRow(10), LookupMatch{});
    QCOMPARE(lookup.choiceRow(0), LookupMatch{});
}

void TestLookup::emptySearchDoesNothing()
{
    // A null string and a string of blanks both count as no search: nothing is marked searched,
    // the focus stays and no row count is set, for either kind of search.
    for (const QString &sok : {QString(), u"   "_qs}) {
        const Lookup a = searchAthletes(athletes(kThree), sok);
        QVERIFY(!a.searched);
        QCOMPARE(a.focus(), EntryFocus::Unchanged);
        QCOMPARE(a.choiceRowCount(), std::nullopt);
        const Lookup p = searchPlaces(places({u"Arena"_qs}), sok);
        QVERIFY(!p.searched);
        QCOMPARE(p.focus(), EntryFocus::Unchanged);
        QCOMPARE(p.choiceRowCount(), std::nullopt);
    }
    // An empty list has nothing to find.
    QVERIFY(searchAthletes(AthleteList(), u"Ab").matches.isEmpty());
}

QTEST_GUILESS_MAIN(TestLookup)
#include "test_lookup.moc"
