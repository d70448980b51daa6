/*
 * Tests ReportRegistry, which loads the report list from RAPPORT.VSR and fills RegistryFields from
 * a clicked row or a typed number. It also saves the fields and opens a report as the active one.
 * For every test function, init gives a new temporary directory, a reset ReportContext and a
 * registry built on that context. Messages go to RecordingRegistryPrompter, which records each
 * text and id shown and answers questions from a queued list. Across these tests, only open()
 * makes a report active, and only a save of the open report's own data changes it afterwards.
 */
#include "ledger/reportregistry.h"
#include "support/files.h"
#include "support/prompters.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Writes the given records as RAPPORT.VSR and reports whether the write succeeded.
bool writeReports(const QList<ReportRecord> &records)
{
    return writeBytes(u"RAPPORT.VSR"_qs, reportFileBytes(records));
}

} // namespace

class TestReportRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadingCountsTheReports();
    void genderFromTheDivision_data();
    void genderFromTheDivision();
    void savedRowKeepsTheTextsAsTyped();
    void refusedAndFailedSaves_data();
    void refusedAndFailedSaves();
    void openingMakesTheReportActive();
    void openingSavesAChangedClubFirst();
    void theOpenReportChangesOnlyWithItsOwnData();
    void headerOfTheActiveReport_data();
    void headerOfTheActiveReport();
    void directoryName();

private:
    std::optional<TempWorkDir> m_dir;
    ReportContext m_context;
    std::unique_ptr<ReportRegistry> m_registry;
};

void TestReportRegistry::init()
{
    // The directory comes first, so the registry is built and loads inside it.
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    // The context is reset before the registry is built on it. The registry writes into it, as
    // editorStartMode shows in openingMakesTheReportActive, so values from an earlier test must
    // not carry over.
    m_context = ReportContext();
    m_registry = std::make_unique<ReportRegistry>(m_context);
}

void TestReportRegistry::cleanup()
{
    // The registry is dropped before the directory it works in is removed.
    m_registry.reset();
    m_dir.reset();
}

void TestReportRegistry::loadingCountsTheReports()
{
    // No file: created empty, report 1 next.
    RegistryFields fields = m_registry->load();
    QVERIFY(QFile::exists(u"RAPPORT.VSR"_qs));
    QCOMPARE(m_registry->reportCount(), 0);
    // The next number is the report count plus one, given as text: 0 reports give "1".
    QCOMPARE(fields.number, u"1"_qs);
    QCOMPARE(fields.gender, Gender::None);

    QVERIFY(writeReports({filledReport(1, u"Lag 1"_qs, u"1. div  Menn"_qs),
                          filledReport(2, u"Lag 2"_qs, u"2. div  Kvinner"_qs)}));
    fields = m_registry->load();
    QCOMPARE(m_registry->reportCount(), 2);
    RegistryFields third;
    third.number = u"3"_qs;
    // After loading two reports, the fields come back default except for the number "3".
    QCOMPARE(fields, third);
    // A row's cells are its number followed by the nine texts in record order. The texts after the
    // division come from filledReport.
    QCOMPARE(m_registry->report(2).cells(),
             (QStringList{u"2"_qs, u"Lag 2"_qs, u"2. div  Kvinner"_qs, u"31.12.2023"_qs,
                          u"Kari Ås"_qs, u"Bøgata 2"_qs, u"22334455"_qs, u"kari@lag.no"_qs,
                          u"Østfold"_qs, u"2023"_qs}));
    // Loading opens nothing.
    QCOMPARE(m_registry->openReport(), OpenReport());
    // Rows count from 1. Row 0 and a row past the count both give an empty ListedReport.
    QCOMPARE(m_registry->report(0), ListedReport());
    QCOMPARE(m_registry->report(3), ListedReport());
}

void TestReportRegistry::genderFromTheDivision_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("rowClick");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("division");
    // Before: the options show men, the division field holds «gammel».
    QTest::newRow("row, men") << u"2. div  Menn"_qs << true << 2 << u"2. div  "_qs;
    QTest::newRow("row, women") << u"Veteran  Kvinner"_qs << true << 1 << u"Veteran  "_qs;
    QTest::newRow("row, no division: women") << QString() << true << 1 << QString();
    // A clicked row without a gender word sets women and clears the division. For example, "3.
    // div" gives an empty field, not "3. div".
    QTest::newRow("row, no gender word: women") << u"3. div"_qs << true << 1 << QString();
    QTest::newRow("number, men") << u"2. div  Menn"_qs << false << 2 << u"2. div  "_qs;
    QTest::newRow("number, women") << u"Veteran  Kvinner"_qs << false << 1 << u"Veteran  "_qs;
    // Going by number to a report with no division leaves the gender as it was, which is men here.
    QTest::newRow("number, no division: gender kept") << QString() << false << 2 << QString();
}

void TestReportRegistry::genderFromTheDivision()
{
    QFETCH(QString, stored);
    QFETCH(bool, rowClick);
    QFETCH(int, gender);
    QFETCH(QString, division);
    QVERIFY(writeReports({filledReport(1, u"Lag 1"_qs, stored)}));
    m_registry->load();
    RegistryFields fields;
    fields.number = u"1"_qs;
    fields.division = u"gammel"_qs;
    fields.gender = Gender::Men;
    // Both ways reach the only report. takeRow answers with RowChoice::Taken, and goToNumber
    // answers with the row number.
    if (rowClick)
        QCOMPARE(m_registry->takeRow(1, fields), RowChoice::Taken);
    else
        QCOMPARE(m_registry->goToNumber(fields), 1);
    QCOMPARE(int(fields.gender), gender);
    // Only the fields show it: looking at a report opens nothing.
    QCOMPARE(m_registry->openReport(), OpenReport());
    QCOMPARE(fields.division, division);
    QCOMPARE(fields.clubName, u"Lag 1"_qs);
    QCOMPARE(fields.year, u"2023"_qs);
}

void TestReportRegistry::savedRowKeepsTheTextsAsTyped()
{
    m_registry->load();
    RegistryFields fields;
    fields.number = u"01"_qs;
    fields.clubName = u"Idrettslaget Veteranene Lag nummer 1"_qs; // 36 characters
    fields.division = u"  2. div "_qs;
    fields.reportDate = u"31. desember 2024"_qs; // 17 characters
    fields.year = u"2024"_qs;
    fields.gender = Gender::Women;
    RecordingRegistryPrompter prompter;
    // With 2025 as the last argument, the year 2024 passes without a question. In
    // refusedAndFailedSaves, 1999 asks for confirmation.
    const SaveOutcome outcome = m_registry->save(fields, prompter, 2025);
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(outcome.saved);
    // The typed "01" is saved as report 1.
    QCOMPARE(outcome.number, 1);
    QCOMPARE(outcome.focus, RegistryFocus::ClubName);
    QVERIFY(outcome.nothingToSave);
    QCOMPARE(m_registry->reportCount(), 1);
    // Saving adds a row to the list but opens nothing.
    QCOMPARE(m_registry->openReport(), OpenReport());

    // The list shows the texts as typed, the file holds them cut.
    const ListedReport row = m_registry->report(1);
    QCOMPARE(row.number, u"01"_qs);
    QCOMPARE(row.record.clubName, fields.clubName);
    // The leading and trailing blanks of "  2. div " are trimmed, and the gender word is added
    // after two spaces.
    QCOMPARE(row.record.divisionAndGender, u"2. div  Kvinner"_qs);
    QCOMPARE(row.record.reportDate, fields.reportDate);
    const ReportRecord stored = decodeReportRecord(fileBytes(u"RAPPORT.VSR"_qs));
    // The file keeps 35 of the 36 club characters. The date is cut to 15 characters: "31. desember
    // 2024" becomes "31. desember 20".
    QCOMPARE(stored.clubName, fields.clubName.left(35));
    QCOMPARE(stored.reportDate, u"31. desember 20"_qs);
    // The next load shows the file.
    m_registry->load();
    QCOMPARE(m_registry->report(1).record.clubName, fields.clubName.left(35));
    // After a reload the number shows as "1", no longer as the typed "01".
    QCOMPARE(m_registry->report(1).number, u"1"_qs);
}

void TestReportRegistry::refusedAndFailedSaves_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("listFileIsADirectory");
    QTest::addColumn<QString>("message");
    QTest::addColumn<RegistryMessageId>("id");
    QTest::addColumn<RegistryFocus>("focus");
    QTest::addColumn<bool>("nothingToSave");
    QTest::addColumn<QString>("numberAfter");
    const QString badYear = u"Årstallet er ikke korrekt notert !\rAngi årstallet med 4 siffer."_qs;
    // Each row stops the save at a different check and shows exactly one message. The texts use a
    // carriage return between lines and are compared by their start.
    QTest::newRow("bad year") << u"1"_qs << u"23"_qs << 2 << u"1. div"_qs << QList<bool>{} << false
                              << badYear << RegistryMessageId::BadYear << RegistryFocus::Year
                              << false << u"1"_qs;
    QTest::newRow("year not confirmed")
        << u"1"_qs << u"1999"_qs << 2 << u"1. div"_qs << QList<bool>{false} << false
        << u"Bekreft årstallet"_qs << RegistryMessageId::ConfirmYear << RegistryFocus::Year << false
        << u"1"_qs;
    // Gender 0 means no gender was chosen. The focus stays where it was.
    QTest::newRow("no gender") << u"1"_qs << u"2024"_qs << 0 << u"1. div"_qs << QList<bool>{}
                               << false << u"Kjønn er ikke valgt !"_qs
                               << RegistryMessageId::NoGender << RegistryFocus::Unchanged << false
                               << u"1"_qs;
    QTest::newRow("number 0") << u"0"_qs << u"2024"_qs << 2 << u"1. div"_qs << QList<bool>{}
                              << false
                              << u"Du må skrive inn alle rapportdata\rfør du kan lagre !"_qs
                              << RegistryMessageId::IncompleteData << RegistryFocus::ClubName
                              << true << u"0"_qs;
    // The 12-character division is over the women's limit of 11. The list is empty, so the typed 7
    // is still set back to the next number, 1, even though nothing is saved.
    QTest::newRow("division too long, number corrected")
        << u"7"_qs << u"2024"_qs << 1 << u"12. divisjon"_qs << QList<bool>{} << false
        << u"Divisjonen er for lang !\rRapporten ble ikke lagret.\r"
           u"Divisjonen kan ha inntil 11 tegn for kvinner og 14 tegn for menn."_qs
        << RegistryMessageId::DivisionTooLong << RegistryFocus::Division << false << u"1"_qs;
    // RAPPORT.VSR is made a directory, so the write fails after every check has passed.
    QTest::newRow("write fails") << u"1"_qs << u"2024"_qs << 2 << u"1. div"_qs << QList<bool>{}
                                 << true << u"Rapporten ble ikke lagret."_qs
                                 << RegistryMessageId::SaveFailed << RegistryFocus::ClubName
                                 << false << u"1"_qs;
}

void TestReportRegistry::refusedAndFailedSaves()
{
    QFETCH(QString, number);
    QFETCH(QString, year);
    QFETCH(int, gender);
    QFETCH(QString, division);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, listFileIsADirectory);
    QFETCH(QString, message);
    QFETCH(RegistryMessageId, id);
    QFETCH(RegistryFocus, focus);
    QFETCH(bool, nothingToSave);
    QFETCH(QString, numberAfter);
    if (listFileIsADirectory)
        QVERIFY(QDir().mkdir(u"RAPPORT.VSR"_qs));
    m_registry->load();
    RegistryFields fields;
    fields.number = number;
    fields.clubName = u"Ås IL"_qs;
    fields.division = division;
    fields.year = year;
    fields.gender = Gender(gender);
    RecordingRegistryPrompter prompter;
    prompter.answers = answers;
    const SaveOutcome outcome = m_registry->save(fields, prompter, 2025);
    QCOMPARE(prompter.shown.size(), 1);
    QVERIFY2(prompter.shown[0].text.startsWith(message), qPrintable(prompter.shown[0].text));
    QCOMPARE(prompter.shown[0].id, id);
    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.focus, focus);
    QCOMPARE(outcome.nothingToSave, nothingToSave);
    QCOMPARE(fields.number, numberAfter);
    QCOMPARE(m_registry->reportCount(), 0);
    QCOMPARE(m_registry->openReport(), OpenReport());
    // When answers were queued, the year question must have used them all.
    QVERIFY(answers.size() == 0 || prompter.answers.isEmpty());
}

void TestReportRegistry::openingMakesTheReportActive()
{
    RecordingRegistryPrompter prompter;
    RegistryFields fields = m_registry->load();
    // With an empty list, open refuses and asks for report data to be typed first.
    QVERIFY(!m_registry->open(fields, prompter, 2025).opened);
    QCOMPARE(prompter.texts(), QStringList{u"Ingen rapport er notert!\rSkriv inn aktuelle "
                                           u"rapportdata.\rKlikk deretter ÅPNE RAPPORT"_qs});

    QVERIFY(writeReports({filledReport(1, u"Lag 1"_qs, u"1. div  Kvinner"_qs),
                          filledReport(2, u"Lag 2"_qs, u"2. div  Menn"_qs)}));
    fields = m_registry->load();
    QSignalSpy changes(m_registry.get(), &ReportRegistry::activeReportChanged);
    // goToNumber finds row 2 from the typed "02". The open report then keeps "02" exactly as
    // typed.
    fields.number = u"02"_qs;
    m_registry->goToNumber(fields);
    prompter.shown.clear();
    const OpenOutcome outcome = m_registry->open(fields, prompter, 2025);
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(outcome.opened);
    QVERIFY(!outcome.save);
    // Opening emits activeReportChanged exactly once.
    QCOMPARE(changes.size(), 1);
    QVERIFY(m_registry->reportOpen());
    // The line is two spaces and the club, then three spaces and the division without its gender
    // word. Here "2. div  " followed by three spaces gives five spaces in all. The gender follows
    // in capitals, then the year, each followed by three spaces.
    QCOMPARE(m_registry->activeReportLine(), u"  Lag 2   2. div     MENN   2023   "_qs);
    QCOMPARE(m_registry->openReport(), (OpenReport{u"02"_qs, Gender::Men, 2023, u"2. div  "_qs}));
    // Opening also sets the context's editor start mode to Report.
    QCOMPARE(m_context.editorStartMode, EditorStartMode::Report);
    QCOMPARE(m_registry->activeReport().clubName, u"Lag 2"_qs);

    // A confirmed directory closes it; the context keeps the open report.
    m_registry->closeActiveReport();
    QCOMPARE(changes.size(), 2);
    QVERIFY(!m_registry->reportOpen());
    QVERIFY(m_registry->activeReportLine().isEmpty());
    QCOMPARE(m_registry->openReport().number, u"02"_qs);

    // Refusals: no club, a year of the wrong form (its range is not asked).
    fields.clubName.clear();
    // An empty club is refused with the ChooseReport message. The next refusal checks only the
    // form of the year, so "99" gives BadYear with the focus on the year.
    QVERIFY(!m_registry->open(fields, prompter, 2025).opened);
    fields.clubName = u"Lag 2"_qs;
    fields.year = u"99"_qs;
    const OpenOutcome refused = m_registry->open(fields, prompter, 2025);
    QVERIFY(!refused.opened);
    QCOMPARE(refused.focus, RegistryFocus::Year);
    QCOMPARE(prompter.shown.size(), 2);
    QVERIFY(prompter.shown[0].text.startsWith(u"Velg rapport ved å klikke"_qs));
    QCOMPARE(prompter.shown[0].id, RegistryMessageId::ChooseReport);
    QCOMPARE(prompter.shown[1].id, RegistryMessageId::BadYear);
    // Neither refusal emitted activeReportChanged.
    QCOMPARE(changes.size(), 2);
}

void TestReportRegistry::openingSavesAChangedClubFirst()
{
    QVERIFY(writeReports({filledReport(1, u"Lag 1"_qs, u"1. div  Kvinner"_qs)}));
    RegistryFields fields = m_registry->load();
    QCOMPARE(m_registry->takeRow(1, fields), RowChoice::Taken);
    fields.clubName = u"Lag Én"_qs;
    RecordingRegistryPrompter prompter;
    // A club changed after the row was taken is saved before the report opens, and outcome.save
    // carries that save's result.
    const OpenOutcome outcome = m_registry->open(fields, prompter, 2025);
    QVERIFY(outcome.opened);
    QVERIFY(outcome.save && outcome.save->saved);
    QCOMPARE(decodeReportRecord(fileBytes(u"RAPPORT.VSR"_qs)).clubName, u"Lag Én"_qs);

    // A refused save does not stop the opening: the typed data count.
    fields.clubName = u"Lag Ny"_qs;
    // Sixteen characters is over either division limit, so this save is refused with one message.
    fields.division = u"1. divisjon Vest"_qs;
    const OpenOutcome refused = m_registry->open(fields, prompter, 2025);
    QVERIFY(refused.opened);
    QVERIFY(refused.save && !refused.save->saved);
    QCOMPARE(refused.save->focus, RegistryFocus::Division);
    QCOMPARE(prompter.shown.size(), 1);
    // The file still holds the club from the earlier save, yet the active line shows the typed
    // club and division.
    QCOMPARE(decodeReportRecord(fileBytes(u"RAPPORT.VSR"_qs)).clubName, u"Lag Én"_qs);
    QCOMPARE(m_registry->activeReportLine(), u"  Lag Ny   1. divisjon Vest   KVINNER   2023   "_qs);
}

// A men's team open while the women's team of the same folder is looked at,
// gone to by number and saved: the open report keeps its gender and year, so
// the entry window goes on scoring with the men's table. Only a save of the
// open report's own data changes it.
void TestReportRegistry::theOpenReportChangesOnlyWithItsOwnData()
{
    QVERIFY(writeReports({filledReport(1, u"Lag 1"_qs, u"2. div  Menn"_qs),
                          filledReport(2, u"Lag 2"_qs, u"2. div  Kvinner"_qs)}));
    RegistryFields fields = m_registry->load();
    RecordingRegistryPrompter prompter;
    QCOMPARE(m_registry->takeRow(1, fields), RowChoice::Taken);
    QVERIFY(m_registry->open(fields, prompter, 2025).opened);
    const OpenReport men{u"1"_qs, Gender::Men, 2023, u"2. div  "_qs};
    QCOMPARE(m_registry->openReport(), men);
    const QString line = m_registry->activeReportLine();

    // Looking at the women's row fills the fields with women, but the open report stays the men's.
    QCOMPARE(m_registry->takeRow(2, fields), RowChoice::Taken);
    QCOMPARE(fields.gender, Gender::Women);
    QCOMPARE(m_registry->openReport(), men);
    fields.number = u"2"_qs;
    QCOMPARE(m_registry->goToNumber(fields), 2);
    fields.year = u"2024"_qs;
    // A save of report 2 changes neither the open report nor its line.
    QVERIFY(m_registry->save(fields, prompter, 2025).saved);
    QCOMPARE(m_registry->openReport(), men);
    QCOMPARE(m_registry->activeReportLine(), line);

    // The open report's own header saved with another year and division.
    QCOMPARE(m_registry->takeRow(1, fields), RowChoice::Taken);
    fields.year = u"2024"_qs;
    fields.division = u"1. div"_qs;
    // Saving row 1 updates the open report's year and division. "1. div" has no gender word, so it
    // is kept as typed.
    QVERIFY(m_registry->save(fields, prompter, 2025).saved);
    QCOMPARE(m_registry->openReport(), (OpenReport{u"1"_qs, Gender::Men, 2024, u"1. div"_qs}));
    QCOMPARE(m_registry->activeReportLine(), u"  Lag 1   1. div   MENN   2024   "_qs);
    QVERIFY(prompter.shown.isEmpty());
}

void TestReportRegistry::headerOfTheActiveReport_data()
{
    QTest::addColumn<QString>("activeNumber");
    QTest::addColumn<QString>("club");
    // The active number is read from its leading digits after any blanks: "03" gives 3, "  2"
    // gives 2 and "1a" gives 1. The number 4 names the row for a new report and has no record. The
    // number 0 and empty text name no report.
    QTest::newRow("as typed, leading zero") << u"03"_qs << u"Lag 3"_qs;
    QTest::newRow("leading blanks") << u"  2"_qs << u"Lag 2"_qs;
    QTest::newRow("digits then letters") << u"1a"_qs << u"Lag 1"_qs;
    QTest::newRow("the row for a new report") << u"4"_qs << QString();
    QTest::newRow("zero is no report") << u"0"_qs << QString();
    QTest::newRow("none") << QString() << QString();
}

void TestReportRegistry::headerOfTheActiveReport()
{
    QFETCH(QString, activeNumber);
    QFETCH(QString, club);
    QVERIFY(writeReports({filledReport(1, u"Lag 1"_qs, u"1. div  Kvinner"_qs),
                          filledReport(2, u"Lag 2"_qs, u"2. div  Menn"_qs),
                          filledReport(3, u"Lag 3"_qs, u"3. div  Menn"_qs)}));
    m_registry->load();
    // Only the number is set. The header comes from the list row that number names.
    m_registry->setOpenReport({activeNumber, Gender::None, 0, QString()});
    const ReportRecord header = m_registry->activeReport();
    QCOMPARE(header.clubName, club);
    // Every filledReport carries the year 2023.
    QCOMPARE(header.year, club.isEmpty() ? QString() : u"2023"_qs);
}

void TestReportRegistry::directoryName()
{
    QSignalSpy names(m_registry.get(), &ReportRegistry::directoryNameChanged);
    // Setting the name emits directoryNameChanged once, with the new name as its argument.
    m_registry->setDirectoryName(u"Lag Ø"_qs);
    QCOMPARE(m_registry->directoryName(), u"Lag Ø"_qs);
    QCOMPARE(names.size(), 1);
    QCOMPARE(names[0][0].toString(), u"Lag Ø"_qs);
}

QTEST_MAIN(TestReportRegistry)
#include "test_reportregistry.moc"
