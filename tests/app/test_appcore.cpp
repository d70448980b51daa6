/*
 * Tests the start-up code that runs before any window: where the report directory lies and how
 * entering it succeeds or fails, how the start arguments are read, the message given when no
 * display is set, and the shape of the built-in help and statutes texts. Tests that change the
 * working directory or environment variables put them back before their first comparison, so a
 * failing check, which leaves the test at once, does not carry the change into later tests. Each
 * `_data` function fills the rows that its namesake reads with QFETCH.
 */
#include "common/builtintexts.h"
#include "startup/reportdirectory.h"
#include "startup/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestAppCore : public QObject
{
    Q_OBJECT

private slots:
    void reportDirectoryFollowsWorkingDirectory();
    void defaultReportDirectory_data();
    void defaultReportDirectory();
    void enterReportDirectoryRefusesWhatItCannotUse();
    void startArguments_data();
    void startArguments();
    void missingDisplay_data();
    void missingDisplay();
    void helpTextShape();
    void statutesShape();
};

// The working directory is the report directory: currentReportDirectory reads it back, and
// lastPathComponent gives the folder's own name, here one with a space in it.
void TestAppCore::reportDirectoryFollowsWorkingDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"Lag A"_qs));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.filePath(u"Lag A"_qs)));
    const QString shown = currentReportDirectory();
    QDir::setCurrent(before);
    // The shown path may use native separators and the temporary folder may lie behind a symbolic
    // link, so one side gets forward slashes and the other its canonical path.
    QCOMPARE(QDir::fromNativeSeparators(shown), QDir(dir.filePath(u"Lag A"_qs)).canonicalPath());
    QCOMPARE(lastPathComponent(shown), u"Lag A"_qs);
}

void TestAppCore::defaultReportDirectory_data()
{
    // Empty means nothing is made in advance; otherwise that folder is created below home, holding
    // an empty RAPPORT.VSR.
    QTest::addColumn<QString>("existing"); // below the home directory, before the start
    QTest::addColumn<bool>("homeAsFolder");

    QTest::newRow("home without Pontarel") << QString() << true;
    QTest::newRow("Pontarel already there") << u"Pontarel"_qs << true;
    // Home becomes the temporary folder's ola/hjem, two levels that do not exist yet and must be
    // created along with Pontarel.
    QTest::newRow("home itself missing") << QString() << false;
}

// Starting in the default directory creates ~/Pontarel (and a missing home)
// and makes it the working directory, keeping what is already in it.
void TestAppCore::defaultReportDirectory()
{
    QFETCH(QString, existing);
    QFETCH(bool, homeAsFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString home = homeAsFolder ? dir.path() : dir.filePath(u"ola/hjem"_qs);
    if (!existing.isEmpty()) {
        QVERIFY(QDir(home).mkpath(existing));
        QFile kept(QDir(home).filePath(existing + u"/RAPPORT.VSR"_qs));
        QVERIFY(kept.open(QIODevice::WriteOnly));
    }

    // Qualified with :: because the test slot of the same name would otherwise hide the free
    // function.
    const QString path = ::defaultReportDirectory(home);
    QCOMPARE(path, QDir(home).filePath(u"Pontarel"_qs));
    const QString before = QDir::currentPath();
    // An empty result means success, and the working directory has then changed to the path.
    const QString problem = enterReportDirectory(path);
    const QString after = QDir::currentPath();
    QDir::setCurrent(before);

    QCOMPARE(problem, QString());
    // Compared with the canonical path because the working directory is reported with links
    // resolved.
    QCOMPARE(after, QFileInfo(path).canonicalFilePath());
    // The file made beforehand is still there, so an existing folder is entered as it is, not made
    // anew.
    if (!existing.isEmpty())
        QVERIFY(QFile::exists(QDir(path).filePath(u"RAPPORT.VSR"_qs)));
}

void TestAppCore::enterReportDirectoryRefusesWhatItCannotUse()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();

    // HOME not set: no directory to go to, and no folder made in the root.
    QCOMPARE(::defaultReportDirectory(QString()), QString());
    // Without a home there is no path, and the message depends on the platform.
    const QString noHome = enterReportDirectory(QString());
#ifdef Q_OS_WIN
    QVERIFY(noHome.contains(u"Dokumenter"));
#else
    QVERIFY(noHome.contains(u"HOME er ikke satt"));
#endif

    // A file in the directory's place is neither replaced nor entered.
    QFile file(dir.filePath(u"Pontarel"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("notat");
    file.close();
    const QString onFile = enterReportDirectory(file.fileName());
    QVERIFY2(onFile.contains(u"finnes en fil"), qPrintable(onFile));
    QVERIFY(onFile.contains(QDir::toNativeSeparators(file.fileName())));
    // Still the five bytes of "notat": the file was neither emptied nor replaced.
    QCOMPARE(file.size(), qint64(5));

    // Below a file nothing can be made.
    const QString below = enterReportDirectory(dir.filePath(u"Pontarel/Lag A"_qs));
    QVERIFY2(below.startsWith(u"Kan ikke opprette rapportkatalogen"), qPrintable(below));
    // None of the refused calls changed the working directory.
    QCOMPARE(QDir::currentPath(), before);
}

void TestAppCore::startArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("defaultDirectory");
    QTest::addColumn<bool>("userGuide");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::addColumn<QString>("problem");

    // Columns in order: default directory, user guide, help, version, and the problem text, empty
    // when every argument was understood.
    QTest::newRow("none") << QStringList() << false << false << false << false << QString();
    QTest::newRow("default directory")
        << QStringList{u"--default-directory"_qs} << true << false << false << false << QString();
    QTest::newRow("user guide") << QStringList{u"--brukerveiledning"_qs} << false << true << false
                                << false << QString();
    QTest::newRow("help") << QStringList{u"--help"_qs} << false << false << true << false
                          << QString();
    QTest::newRow("version") << QStringList{u"--version"_qs} << false << false << false << true
                             << QString();
    // An option given a value counts as unknown, and the message quotes the whole argument, value
    // included.
    QTest::newRow("version given a value")
        << QStringList{u"--version=1"_qs} << false << false << false << false
        << u"pontarel: ukjent argument «--version=1»"_qs;
    QTest::newRow("unknown") << QStringList{u"--katalog"_qs} << false << false << false << false
                             << u"pontarel: ukjent argument «--katalog»"_qs;
    // A known option before the stray argument is still set, beside the problem that names the
    // stray one.
    QTest::newRow("unknown after a known one")
        << QStringList{u"--default-directory"_qs, u"Lag A"_qs} << true << false << false << false
        << u"pontarel: ukjent argument «Lag A»"_qs;
}

void TestAppCore::startArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, defaultDirectory);
    QFETCH(bool, userGuide);
    QFETCH(bool, help);
    QFETCH(bool, version);
    QFETCH(QString, problem);
    const StartOptions options = readStartArguments(arguments);
    QCOMPARE(options.defaultDirectory, defaultDirectory);
    QCOMPARE(options.userGuide, userGuide);
    QCOMPARE(options.help, help);
    QCOMPARE(options.version, version);
    QCOMPARE(options.problem, problem);
    // Independent of the row: the usage text must name these three options whatever was parsed.
    for (const char *option : {"--default-directory", "--brukerveiledning", "--version"})
        QVERIFY2(startUsage().contains(QLatin1String(option)), option);
}

void TestAppCore::missingDisplay_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("missing");
    // Only with all three variables unset is the display missing; any one of them set clears the
    // message.
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << true;
    QTest::newRow("X display") << QByteArray(":0") << QByteArray() << QByteArray() << false;
    QTest::newRow("Wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray() << false;
    QTest::newRow("platform chosen")
        << QByteArray() << QByteArray() << QByteArray("offscreen") << false;
}

void TestAppCore::missingDisplay()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, platform);
    QFETCH(bool, missing);
#ifdef Q_OS_WIN
    // The expected value is overridden here, so on Windows every row expects an empty message.
    missing = false; // Windows always has its desktop, whatever the variables say
#endif
    // An empty saved value is put back as unset, not as an empty variable, by the same lambda.
    const QByteArray saved[] = {qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                                qgetenv("QT_QPA_PLATFORM")};
    const auto set = [](const char *name, const QByteArray &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("DISPLAY", display);
    set("WAYLAND_DISPLAY", wayland);
    set("QT_QPA_PLATFORM", platform);
    const QString message = missingDisplayMessage();
    set("DISPLAY", saved[0]);
    set("WAYLAND_DISPLAY", saved[1]);
    set("QT_QPA_PLATFORM", saved[2]);

    // An empty message means a display was found.
    QCOMPARE(message.isEmpty(), !missing);
    if (missing) {
        QVERIFY(message.contains(u"xvfb-run"));
        QVERIFY(message.contains(u"skjerm"));
        QVERIFY(message.contains(u"display"));
        // An installed program has no scripts/run.sh: the way that works for
        // it comes first, the menu entry and the command it installs.
        QVERIFY(message.contains(u"PONTAREL Veteranserierapport"));
        QVERIFY(message.indexOf(u"pontarel --default-directory") <
                message.indexOf(u"scripts/run.sh"));
    }
}

void TestAppCore::helpTextShape()
{
    // The text begins and ends with a newline, so the split gives empty first and last elements,
    // counted among the 36.
    const QStringList lines = helpText().split(u'\n');
    QCOMPARE(lines.size(), 36);
    QVERIFY(!helpText().contains(u'\t'));
    QCOMPARE(lines.first(), QString());
    QCOMPARE(lines[1], u"   PONTAREL:    DATAPROGRAM  FOR VETERANSERIEN"_qs);
    QVERIFY(lines[2].trimmed().startsWith(u"-----"));
    QCOMPARE(lines.last(), QString());
    QCOMPARE(lines[34], u"   Se forøvrig veiledning på programsidene."_qs);

    // The three menu choices in order, each heading on a line of its own.
    const qsizetype first = lines.indexOf(u"   1. Velg rapportkatalog."_qs);
    const qsizetype second = lines.indexOf(u"   2. OPPRETT / HENT RAPPORT"_qs);
    const qsizetype third = lines.indexOf(u"   3. SKRIV RAPPORT"_qs);
    // The three headings must follow the title and its rule and come in menu order; indexOf gives
    // -1 for a missing heading, which fails these checks.
    QVERIFY(first > 2);
    QVERIFY(second > first);
    QVERIFY(third > second);
    QVERIFY(helpText().contains(u"I hver katalog kan det noteres inntil 99"));
    // A text that is not built in reads as empty, never as an error.
    QVERIFY(resourceText(u":/texts/finnes-ikke.txt"_qs).isNull());
}

void TestAppCore::statutesShape()
{
    const QString text = statutesText();
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 140);
    QCOMPARE(lines[0], u" "_qs);
    QCOMPARE(lines[1], u"  STATUTTER FOR VETERANSERIENE"_qs);
    QVERIFY(text.contains(u'\t'));

    const QStringList headings = {
        u"  1.1. Serieutvalget."_qs,
        u"  1.2. Serieinndeling."_qs,
        u"  1.3. Generelle begrensninger."_qs,
        u"  1.4. Opp- og nedrykkingsbestemmelser."_qs,
        u"  1.5. Varighet."_qs,
        u"  1.6. Stevner."_qs,
        u"  1.7. Aldersbegrensning."_qs,
        u"  1.8. Representasjon."_qs,
        u"  1.9. Poengtabeller."_qs,
        u"  1.10. Manuell tidtaking."_qs,
        u"  1.11. Rapporter."_qs,
        u"  1.12. Premiering."_qs,
        u"  KONKURRANSEREGLER"_qs,
        u"   2.1. Konkurransegrener."_qs,
        u"  2.2. Antall resultater."_qs,
        u"  2.3. Kretsserier."_qs,
    };
    // Starting at 1, the title line, makes each heading come after the title and after the heading
    // before it; a missing heading gives -1 and fails.
    qsizetype previous = 1;
    for (const QString &heading : headings) {
        const qsizetype at = lines.indexOf(heading);
        QVERIFY2(at > previous, qPrintable(heading));
        previous = at;
    }

    // The print begins a new page at every line holding "KONK": only the
    // heading of the competition rules may hold it.
    QStringList konk;
    for (const QString &line : lines) {
        if (line.contains(u"KONK"))
            konk << line;
    }
    QCOMPARE(konk, QStringList{u"  KONKURRANSEREGLER"_qs});

    // The hand-timing allowances the program adds.
    for (const char16_t *allowance : {u"0,24", u"0,20", u"0,14"})
        QVERIFY(text.contains(QStringView(allowance)));
}

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestAppCore)
#include "test_appcore.moc"
