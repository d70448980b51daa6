/*
 * Table-driven GUI-less tests of the registry rule functions, which take plain strings, counts and
 * a QDir and return a value or a problem enum without any window. Each slot feeds its rows to one
 * or two functions and compares the results. Tests that touch the file system work inside a
 * QTemporaryDir, so which names already exist is fully controlled. The expected values fix rules
 * such as the 99-report limit per directory and the division length limits of 11 and 14
 * characters.
 */
#include "common/reportcontext.h"
#include "ledger/registryrules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace registry;

class TestRegistryRules : public QObject
{
    Q_OBJECT

private slots:
    void lastComponent();
    void directoryNames_data();
    void directoryNames();
    void directoryCreation();
    void reportNumbers();
    void years();
    void divisionLimits();
    void saveChecks();
    void reportLine();
};

// The root "/" yields an empty string, a bare name is its own last component, and non-ASCII
// letters come through unchanged.
void TestRegistryRules::lastComponent()
{
    const struct
    {
        QString path;
        QString last;
    } table[] = {
        {u"/home/ola/Rapporter/Lag 1"_qs, u"Lag 1"_qs},
        {u"/"_qs, QString()},
        {u"/tmp"_qs, u"tmp"_qs},
        {u"Veteraner"_qs, u"Veteraner"_qs},
        {u"/home/ola/Æsøy"_qs, u"Æsøy"_qs},
    };
    for (const auto &row : table)
        QCOMPARE(lastPathComponent(row.path), row.last);
}

// The order of the checks shows in the rows: an empty name gives EmptyName, an existing name gives
// AlreadyExists even if it holds refused characters ("fin.nes", and ".", which names the parent),
// and only then are characters checked. Only ASCII letters, digits, blank, hyphen and ÆØÅæøå pass;
// é, ü, '€', tab, '.', '_' and '/' give BadCharacter.
void TestRegistryRules::directoryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    const int ok = int(NewDirectoryProblem::None);
    const int bad = int(NewDirectoryProblem::BadCharacter);
    QTest::newRow("letters and digits") << u"Lag2023"_qs << ok;
    QTest::newRow("blank and hyphen") << u"Lag 1 - menn"_qs << ok;
    QTest::newRow("norwegian letters") << u"ÆØÅæøå"_qs << ok;
    QTest::newRow("thirty characters") << QString(30, u'a') << ok;
    QTest::newRow("empty") << QString() << int(NewDirectoryProblem::EmptyName);
    QTest::newRow("existing") << u"finnes"_qs << int(NewDirectoryProblem::AlreadyExists);
    QTest::newRow("existing with bad chars")
        << u"fin.nes"_qs << int(NewDirectoryProblem::AlreadyExists);
    QTest::newRow("parent") << u".."_qs << int(NewDirectoryProblem::AlreadyExists);
    QTest::newRow("full stop") << u"lag.1"_qs << bad;
    QTest::newRow("underscore") << u"lag_1"_qs << bad;
    QTest::newRow("e acute") << u"idé"_qs << bad;
    QTest::newRow("u umlaut") << u"Müller"_qs << bad;
    QTest::newRow("slash") << u"a/b"_qs << bad;
    QTest::newRow("above latin-1") << u"Lag\u20AC"_qs << bad;
    QTest::newRow("tab") << u"a\tb"_qs << bad;
}

void TestRegistryRules::directoryNames()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    QTemporaryDir dir;
    // Both names are made so the two "existing" rows find them; "fin.nes" shows the existence
    // check wins over the character check.
    QVERIFY(QDir(dir.path()).mkdir(u"finnes"_qs));
    QVERIFY(QDir(dir.path()).mkdir(u"fin.nes"_qs));
    QCOMPARE(int(checkNewDirectoryName(name, QDir(dir.path()))), problem);
}

void TestRegistryRules::directoryCreation()
{
    QTemporaryDir dir;
    const QDir parent(dir.path());
    // An empty returned string means success; any failure returns a non-empty reason.
    QCOMPARE(createDirectory(parent, u"Lag 1 æøå"_qs), QString());
    QVERIFY(QFileInfo(parent, u"Lag 1 æøå"_qs).isDir());

    // A file of that name passes the name checks but cannot become a directory.
    QFile file(parent.filePath(u"fil"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(checkNewDirectoryName(u"fil", parent), NewDirectoryProblem::None);
    const QString reason = createDirectory(parent, u"fil"_qs);
    QVERIFY(!reason.isEmpty());
    QVERIFY(QFileInfo(parent, u"fil"_qs).isFile());
}

// Each row gives the typed text, the number of stored reports, and the expected result for ENTER
// (goTo) and for leaving the field (onExit). Anything out of range, that is 0, empty, signed,
// overflowing or above count, becomes count + 1, here 4. Leading zeros and leading blanks are
// accepted by both. ENTER reads leading digits, so "2x" gives 2, while leaving gives 4. With no
// reports, "1" stays 1.
void TestRegistryRules::reportNumbers()
{
    const struct
    {
        QString text;
        int count;
        int goTo;
        int onExit;
    } table[] = {
        {u"2"_qs, 3, 2, 2},
        {u"4"_qs, 3, 4, 4},
        {u"7"_qs, 3, 4, 4},
        {u"0"_qs, 3, 4, 4},
        {u""_qs, 3, 4, 4},
        {u"03"_qs, 3, 3, 3},
        {u"  2"_qs, 3, 2, 2},
        {u"2x"_qs, 3, 2, 4}, // Enter reads the digits, leaving insists on a clean text
        {u"2 "_qs, 3, 2, 4},
        {u"-2"_qs, 3, 4, 4},
        {u"+2"_qs, 3, 4, 4},
        {u"99999999999999"_qs, 3, 4, 4},
        {u"1"_qs, 0, 1, 1},
    };
    for (const auto &row : table) {
        QCOMPARE(reportNumberForGoTo(row.text, row.count), row.goTo);
        QCOMPARE(reportNumberOnExit(row.text, row.count), row.onExit);
    }
}

// Each text is checked against 2024 as the current year. Among these rows, only 2000 to 2024 are
// Ok; other four-digit years such as 1999, 2025 and 0999 must be confirmed, while three digits,
// empty, 0000, letters and a sign are Bad.
void TestRegistryRules::years()
{
    const struct
    {
        QString text;
        YearCheck check;
    } table[] = {
        {u"2023"_qs, YearCheck::Ok},      {u"2000"_qs, YearCheck::Ok},
        {u"2024"_qs, YearCheck::Ok},      {u"1999"_qs, YearCheck::Confirm},
        {u"2025"_qs, YearCheck::Confirm}, {u"0999"_qs, YearCheck::Confirm},
        {u"202"_qs, YearCheck::Bad},      {u""_qs, YearCheck::Bad},
        {u"0000"_qs, YearCheck::Bad},     {u"abcd"_qs, YearCheck::Bad},
        {u"-202"_qs, YearCheck::Bad},     {u"20x3"_qs, YearCheck::Confirm},
    };
    for (const auto &row : table)
        QCOMPARE(checkYear(row.text, 2024), row.check);
}

void TestRegistryRules::divisionLimits()
{
    QCOMPARE(maxDivisionLength(Gender::Women), 11);
    QCOMPARE(maxDivisionLength(Gender::Men), 14);
}

// Each row gives the inputs, the expected problem, the number the report would be saved as, and
// whether that number was corrected. NoGender is reported before a missing club or division. An
// out-of-range number is corrected to count + 1: 9 with 5 reports becomes 6. A new 100th report
// gives TooManyReports, while replacing report 42 in a full directory does not. "1. divisjon Øst"
// has 15 characters, too long for both genders; the 14 characters of "1. divisjon Øs" still fit
// for men.
void TestRegistryRules::saveChecks()
{
    const struct
    {
        const char *name;
        QString number;
        QString club;
        QString division;
        Gender gender;
        int count;
        SaveProblem problem;
        int saveAs;
        bool corrected;
    } table[] = {
        {"new report", u"1"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Women, 0, SaveProblem::None,
         1, false},
        {"replace", u"03"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 5, SaveProblem::None, 3,
         false},
        {"beyond the list", u"9"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 5,
         SaveProblem::None, 6, true},
        {"no gender", u"1"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::None, 0,
         SaveProblem::NoGender, 0, false},
        {"no gender before no club", u"1"_qs, QString(), u""_qs, Gender::None, 0,
         SaveProblem::NoGender, 0, false},
        {"no club", u"1"_qs, QString(), u"1. div"_qs, Gender::Men, 0, SaveProblem::Incomplete, 1,
         false},
        {"number zero", u"0"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 0,
         SaveProblem::Incomplete, 0, false},
        {"number text", u"x"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 0,
         SaveProblem::Incomplete, 0, false},
        {"report 99", u"99"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 98, SaveProblem::None,
         99, false},
        {"report 100", u"100"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 99,
         SaveProblem::TooManyReports, 100, false},
        {"report 100 by correction", u"500"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 99,
         SaveProblem::TooManyReports, 100, true},
        {"replace in a full directory", u"42"_qs, u"IL Tyrving"_qs, u"1. div"_qs, Gender::Men, 99,
         SaveProblem::None, 42, false},
        {"division too long for women", u"1"_qs, u"IL Tyrving"_qs, u"1. divisjon Øst"_qs,
         Gender::Women, 0, SaveProblem::DivisionTooLong, 1, false},
        {"same division fits for men", u"1"_qs, u"IL Tyrving"_qs, u"1. divisjon Øs"_qs, Gender::Men,
         0, SaveProblem::None, 1, false},
        {"men's limit", u"1"_qs, u"IL Tyrving"_qs, u"1. divisjon Øst"_qs, Gender::Men, 0,
         SaveProblem::DivisionTooLong, 1, false},
    };
    for (const auto &row : table) {
        const SaveCheck check =
            checkSave(row.number, row.club, row.division, row.gender, row.count);
        QVERIFY2(check.problem == row.problem, row.name);
        // For NoGender and Incomplete the save number and correction flag are not compared.
        if (row.problem != SaveProblem::NoGender && row.problem != SaveProblem::Incomplete) {
            QVERIFY2(check.number == row.saveAs, row.name);
            QVERIFY2(check.numberCorrected == row.corrected, row.name);
        }
    }
}

// The line is two blanks, then club, division, the gender word in capitals and year, each followed
// by three blanks, and the division keeps its trailing blanks. So "2. div  " gives five blanks
// before KVINNER. With all parts empty and Gender::None, the result is 2 + 3 + 3 blanks, MENN,
// then 3 + 3 blanks.
void TestRegistryRules::reportLine()
{
    QCOMPARE(composeReportLine(u"IL Tyrving", u"2. div  ", Gender::Women, u"2023"),
             u"  IL Tyrving   2. div     KVINNER   2023   "_qs);
    QCOMPARE(composeReportLine(u"Ås IL", u"1. div", Gender::Men, u"2024"),
             u"  Ås IL   1. div   MENN   2024   "_qs);
    QCOMPARE(composeReportLine(u"", u"", Gender::None, u""), u"        MENN      "_qs);
}

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRegistryRules)
#include "test_registryrules.moc"
