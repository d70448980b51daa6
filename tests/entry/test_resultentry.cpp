/*
 * Drives ResultEntry, the state behind the result entry form, through the same calls the form
 * makes. Field enter and exit handlers fill and normalize an EntryFields value, note writes it
 * into the four-row result list of the selected group, and save, delete, group change and reset
 * act on that list and its group file. Each test runs in a fresh temporary directory made current
 * in init, so group files such as RAPP34.VSR for kKast and RAPP31.VSR for kLop1 are created there.
 * Questions and messages go to a RecordingPrompter, which keeps what was shown and answers from
 * the list a test prepares.
 */
#include "report/groupresultfile.h"
#include "scoring/points.h"
#include "support/prompters.h"
#include "typing/resultentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Both enums travel through QTest data columns and need metatype registration.
Q_DECLARE_METATYPE(EntryMessageId)
Q_DECLARE_METATYPE(EntryFocus)

namespace {

// Group numbers passed to selectGroup; the checks below show event 30 ("Kule") noted in kKast, and
// events 1 ("60 m") and 2 noted in kLop1.
constexpr int kLop1 = 1;
constexpr int kKast = 4;

// One form's worth of typed text; place and date default to values that pass the note checks, so
// most tests set only the first four fields.
struct Typed
{
    QString eventNumber;
    QString athlete;
    QString born;
    QString result;
    QString place = u"Bislett"_qs;
    QString date = u"0806"_qs;
};

// QFileInfo reports size 0 for a missing file too, so roadOfOneResult checks that the file exists
// before it checks the size.
qint64 fileSize(const QString &name)
{
    return QFileInfo(name).size();
}

} // namespace

class TestResultEntry : public QObject
{
    Q_OBJECT

private:
    // Recreated in init, so each test starts in an empty directory with no group files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ResultEntry> m_entry;
    // Reset in init and cleared again after setup steps, so ids() lists only the messages from the
    // step under test.
    RecordingPrompter m_prompter;

    // Walks the fields as the focus does and leaves the entry ready to note.
    EntryFields type(const Typed &t)
    {
        EntryFields f;
        f.eventNumber = t.eventNumber;
        // The handlers run in the form's focus order; the checks after type() rely on them having
        // filled eventName, mark, markCaption, classLabel and points and having normalized the
        // result and the date.
        m_entry->deltakerEnter(f, m_prompter);
        f.athlete = t.athlete;
        m_entry->deltakerExit(f);
        f.birthYear = t.born;
        m_entry->faarExit(f, m_prompter);
        // resultatEnter runs before the result text is set, as when the focus arrives on the still
        // empty field.
        m_entry->resultatEnter(f, m_prompter);
        f.result = t.result;
        m_entry->resultatExit(f, m_prompter);
        f.place = t.place;
        f.date = t.date;
        m_entry->datoExit(f);
        return f;
    }

    NoteOutcome typeAndNote(const Typed &t)
    {
        EntryFields f = type(t);
        // Only the outcome is returned and the fields are dropped, which suits setup steps that
        // just need a row written.
        return m_entry->note(f, m_prompter);
    }

    // Reads one member of every list row through a pointer to member; rows count from 1, and the
    // comparisons below expect four entries, with empty text for empty rows.
    QStringList column(QString Result::*field) const
    {
        QStringList texts;
        for (int r = 1; r <= ResultList::kRowCount; ++r)
            texts.append(m_entry->list().row(r).*field);
        return texts;
    }

    // Four shot put results of a senior man, best first.
    void fillKast()
    {
        m_entry->selectGroup(kKast, m_prompter);
        for (const QString &result : {u"1400"_qs, u"1300"_qs, u"1200"_qs, u"1100"_qs})
            QCOMPARE(typeAndNote({u"30"_qs, u"Ola "_qs + result, {}, result}).status,
                     NoteStatus::Noted);
        // With all four rows filled the current row goes back to 1, so the next note targets a
        // filled row and must ask first.
        QCOMPARE(m_entry->currentRow(), 1);
        m_prompter.clear();
    }

private slots:
    void init();
    void noteNeedsGroup();
    void roadOfOneResult();
    void noteRefusals_data();
    void noteRefusals();
    void notesSortByPoints();
    void fifthNoteAsksToChangeRowOne();
    void chosenRowIsChangedInPlace();
    void choosingRowFillsFields();
    void resultWithoutPoints();
    void cappedPointsWarnOnceAndSortLow();
    void noteScoresAgainUnlessWarned();
    void correctionAfterWarningIsScoredAgain_data();
    void correctionAfterWarningIsScoredAgain();
    void deletionKeepsRecordUntilNextSave();
    void deletionNeedsRowAndYes();
    void unsavedQuestionOnGroupChange_data();
    void unsavedQuestionOnGroupChange();
    void failedSaveStaysUnsaved();
    void unreadableGroupFileIsTold();
    void notedNamesAndPlacesFeedLookup();
    void resetEmptiesListKeepsLists();
};

void TestResultEntry::init()
{
    // A new directory made the working directory keeps group files written by one test out of the
    // next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_entry = std::make_unique<ResultEntry>();
    m_entry->setReport({u"3"_qs, Gender::Men, 2023, QString()});
    // A fresh prompter drops answers and shown messages left by the previous test.
    m_prompter = RecordingPrompter{};
}

void TestResultEntry::noteNeedsGroup()
{
    // type() runs before any group is selected; note must refuse without changing f, the list or
    // the unsaved flag.
    EntryFields f = type({u"30"_qs, u"Ola"_qs, u"1950"_qs, u"1234"_qs});
    const EntryFields before = f;
    m_prompter.clear();
    const NoteOutcome outcome = m_entry->note(f, m_prompter);
    QCOMPARE(outcome.status, NoteStatus::Refused);
    QCOMPARE(outcome.focus, EntryFocus::EventNumber);
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{EntryMessageId::NoGroup});
    QCOMPARE(f, before);
    QVERIFY(m_entry->list().row(1).isEmpty());
    QVERIFY(!m_entry->unsavedChanges());

    // Only groups 1..5 can be selected.
    QVERIFY(!m_entry->selectGroup(0, m_prompter));
    QVERIFY(!m_entry->selectGroup(6, m_prompter));
    QCOMPARE(m_entry->activeGroup(), 0);
}

void TestResultEntry::roadOfOneResult()
{
    // Selecting a group whose file is missing creates that file empty and starts at row 1.
    const std::optional<GroupLoad> load = m_entry->selectGroup(kKast, m_prompter);
    QVERIFY(load && load->status);
    QVERIFY(QFileInfo::exists(u"RAPP34.VSR"_qs));
    QCOMPARE(fileSize(u"RAPP34.VSR"_qs), 0);
    QCOMPARE(m_entry->currentRow(), 1);

    // The blanks around the name are trimmed, "1234" becomes "12.34" and "0806" becomes "08.06".
    EntryFields f = type({u"30"_qs, u" Ola Nordmann "_qs, u"1950"_qs, u"1234"_qs});
    QVERIFY(m_prompter.shown.isEmpty());
    QCOMPARE(f.eventName, u"Kule"_qs);
    QCOMPARE(f.athlete, u"Ola Nordmann"_qs);
    QCOMPARE(f.classLabel, u" MV70-74 "_qs);
    QCOMPARE(f.markCaption, u"Vekt:"_qs);
    QCOMPARE(f.mark, u"(4)"_qs);
    QCOMPARE(f.result, u"12.34"_qs);
    QCOMPARE(f.date, u"08.06"_qs);
    // Points are computed again from the report's scoring so the field can be checked exactly; the
    // range check only rules out a zero or capped value.
    const int points =
        computePoints(m_entry->report().scoring(), u"Kule", u"12.34", u"1950").points;
    QVERIFY(points > 0 && points < 1500);
    QCOMPARE(f.points, u"  "_qs + QString::number(points));

    // A successful note empties the fields, writes row 1, moves on to row 2 and marks the list
    // unsaved; the file stays empty until save.
    const NoteOutcome outcome = m_entry->note(f, m_prompter);
    QCOMPARE(outcome.status, NoteStatus::Noted);
    QCOMPARE(outcome.focus, EntryFocus::EventNumber);
    QCOMPARE(outcome.writtenRow, 1);
    QCOMPARE(f, EntryFields{});
    QVERIFY(m_entry->unsavedChanges());
    QCOMPARE(m_entry->currentRow(), 2);
    const Result &row = m_entry->list().row(1);
    // The stored event joins the plain name and the mark: "Kule" with "(4)" gives "Kule(4)".
    QCOMPARE(row, (Result{30, u"Kule(4)"_qs, u"(4)"_qs, u"Ola Nordmann"_qs, u"1950"_qs, u"12.34"_qs,
                          ResultPoints(QString::number(points)), u"Bislett"_qs, u"08.06"_qs}));

    QVERIFY(m_entry->save(m_prompter));
    QVERIFY(!m_entry->unsavedChanges());
    QFile file(u"RAPP34.VSR"_qs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // One noted row is saved as one 112-byte record.
    QCOMPARE(bytes.size(), 112);
    const ResultRecord record = decodeResultRecord(bytes);
    QCOMPARE(record.eventNumber, 30);
    QCOMPARE(record.athlete, u"Ola Nordmann"_qs);
    QCOMPARE(record.pointsText, QString::number(points));
    QCOMPARE(record.mark, u"(4)"_qs);
    QVERIFY(m_prompter.shown.isEmpty());
}

void TestResultEntry::noteRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<EntryMessageId>("message");
    QTest::addColumn<EntryFocus>("focus");

    // Each row spoils one field after type() and expects exactly one message and the focus on that
    // field.
    QTest::newRow("no event name")
        << "ovtekst"
        << "" << EntryMessageId::NoteWrongEvent << EntryFocus::EventNumber;
    QTest::newRow("event of another group")
        << "ovtekst"
        << "100 m" << EntryMessageId::NoteWrongEvent << EntryFocus::EventNumber;
    QTest::newRow("no result") << "resultat"
                               << "" << EntryMessageId::NoResult << EntryFocus::Result;
    QTest::newRow("result with a letter")
        << "resultat"
        << "12.3a" << EntryMessageId::M8ResultFormat << EntryFocus::Result;
    QTest::newRow("birth year short")
        << "faar"
        << "195" << EntryMessageId::M9NoteBirthYear << EntryFocus::BirthYear;
    QTest::newRow("date short") << "dato"
                                << "8.6" << EntryMessageId::M10Date << EntryFocus::Date;
    QTest::newRow("month 13") << "dato"
                              << "08.13" << EntryMessageId::M10Date << EntryFocus::Date;
}

void TestResultEntry::noteRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(EntryMessageId, message);
    QFETCH(EntryFocus, focus);

    m_entry->selectGroup(kKast, m_prompter);
    EntryFields f = type({u"30"_qs, u"Ola"_qs, u"1950"_qs, u"1234"_qs});
    // Points at the field the row names, so one test body covers all four fields.
    QString *target = field == u"ovtekst"    ? &f.eventName
                      : field == u"resultat" ? &f.result
                      : field == u"faar"     ? &f.birthYear
                                             : &f.date;
    *target = text;
    const EntryFields before = f;
    m_prompter.clear();

    const NoteOutcome outcome = m_entry->note(f, m_prompter);
    QCOMPARE(outcome.status, NoteStatus::Refused);
    QCOMPARE(outcome.focus, focus);
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{message});
    // A refusal leaves the fields, row 1 and the unsaved flag as they were.
    QCOMPARE(f, before);
    QVERIFY(m_entry->list().row(1).isEmpty());
    QVERIFY(!m_entry->unsavedChanges());
}

void TestResultEntry::notesSortByPoints()
{
    m_entry->selectGroup(kKast, m_prompter);
    // Results 12.00, 10.00 and 11.00; rows are ordered by points, highest first, so B ends below
    // C.
    typeAndNote({u"30"_qs, u"A"_qs, {}, u"1200"_qs});
    typeAndNote({u"30"_qs, u"B"_qs, {}, u"1000"_qs});
    typeAndNote({u"30"_qs, u"C"_qs, {}, u"1100"_qs});
    QCOMPARE(column(&Result::athlete), QStringList({u"A"_qs, u"C"_qs, u"B"_qs, QString()}));
    // Row 4 is the first empty row and so the next target.
    QCOMPARE(m_entry->currentRow(), 4);

    // Equal points stay in the order they were noted.
    typeAndNote({u"30"_qs, u"D"_qs, {}, u"1100"_qs});
    QCOMPARE(column(&Result::athlete), QStringList({u"A"_qs, u"C"_qs, u"D"_qs, u"B"_qs}));
    // Once the list is full the current row returns to 1.
    QCOMPARE(m_entry->currentRow(), 1);
    QVERIFY(m_prompter.shown.isEmpty());
}

void TestResultEntry::fifthNoteAsksToChangeRowOne()
{
    fillKast();
    const QStringList rows = column(&Result::athlete);
    // Per's 15.00 beats every stored result.
    EntryFields f = type({u"30"_qs, u"Per"_qs, {}, u"1500"_qs});
    const EntryFields typed = f;

    // No declines the change: nothing is written, f stays as typed, and the question names row 1
    // with its stored event and athlete.
    m_prompter.answers = {false};
    NoteOutcome outcome = m_entry->note(f, m_prompter);
    QCOMPARE(outcome.status, NoteStatus::Declined);
    QCOMPARE(m_prompter.shown.last(), entrymessages::confirmChange(1, u"Kule(7.26)", u"Ola 1400"));
    QCOMPARE(m_prompter.shown.last().text(), u"Bekreft at du vil endre registrering nr. 1   \n\n"
                                             "[ Kule(7.26)  :  Ola 1400 ]"_qs);
    QCOMPARE(column(&Result::athlete), rows);
    QCOMPARE(f, typed);

    // Yes overwrites row 1; 15.00 still sorts first, so the other rows keep their order.
    m_prompter.answers = {true};
    outcome = m_entry->note(f, m_prompter);
    QCOMPARE(outcome.status, NoteStatus::Noted);
    QCOMPARE(outcome.writtenRow, 1);
    QCOMPARE(column(&Result::athlete),
             QStringList({u"Per"_qs, u"Ola 1300"_qs, u"Ola 1200"_qs, u"Ola 1100"_qs}));
    QCOMPARE(m_prompter.unexpectedQuestions, 0);
}

void TestResultEntry::chosenRowIsChangedInPlace()
{
    fillKast();
    EntryFields f;
    // Choosing row 3 fills f from that row and makes it the note target.
    m_entry->chooseRow(3, f, m_prompter);
    QCOMPARE(m_entry->currentRow(), 3);
    QCOMPARE(f.athlete, u"Ola 1200"_qs);
    // Raising row 3 to 14.50 moves it to the top after the note; changing a filled row asks first.
    f.result = u"1450"_qs;
    m_entry->resultatExit(f, m_prompter);
    m_prompter.answers = {true};
    const NoteOutcome outcome = m_entry->note(f, m_prompter);
    QCOMPARE(outcome.status, NoteStatus::Noted);
    QCOMPARE(outcome.writtenRow, 3);
    QCOMPARE(m_prompter.shown.last().id, EntryMessageId::ConfirmChange);
    QVERIFY(m_prompter.shown.last().lines.first().startsWith(
        u"Bekreft at du vil endre registrering nr. 3   "_qs));
    QCOMPARE(column(&Result::result),
             QStringList({u"14.50"_qs, u"14.00"_qs, u"13.00"_qs, u"11.00"_qs}));
    // After a change in a full list the current row returns to 1.
    QCOMPARE(m_entry->currentRow(), 1);
}

void TestResultEntry::choosingRowFillsFields()
{
    m_entry->selectGroup(kKast, m_prompter);
    typeAndNote({u"30"_qs, u"Ola"_qs, u"1950"_qs, u"1234"_qs});

    EntryFields f;
    // A stale caption is replaced by the one for the chosen row's event.
    f.markCaption = u"Mrk:"_qs;
    QCOMPARE(m_entry->chooseRow(1, f, m_prompter), EntryFocus::EventNumber);
    QVERIFY(m_prompter.shown.isEmpty());
    QCOMPARE(f.eventNumber, u"30"_qs);
    QCOMPARE(f.eventName, u"Kule"_qs); // the event check puts back the plain name
    QCOMPARE(f.athlete, u"Ola"_qs);
    QCOMPARE(f.birthYear, u"1950"_qs);
    QCOMPARE(f.result, u"12.34"_qs);
    // The points field holds the stored text behind two blanks.
    QCOMPARE(f.points, u"  "_qs + m_entry->list().row(1).points.text());
    QCOMPARE(f.mark, u"(4)"_qs);
    QCOMPARE(f.classLabel, u" MV70-74 "_qs);
    QCOMPARE(f.markCaption, u"Vekt:"_qs);
    QCOMPARE(m_entry->currentEventNumber(), 30);
    QCOMPARE(m_entry->currentAgeClass(), 8);

    // An empty row empties the fields and becomes the target of the next note.
    m_entry->chooseRow(4, f, m_prompter);
    QCOMPARE(m_entry->currentRow(), 4);
    EntryFields empty;
    // Even an empty row leaves two blanks in the points field.
    empty.points = u"  "_qs;
    QCOMPARE(f, empty);
    QVERIFY(m_prompter.shown.isEmpty());

    // A press outside rows 1..4 chooses the current row again.
    m_entry->chooseRow(0, f, m_prompter);
    QCOMPARE(m_entry->currentRow(), 4);
}

void TestResultEntry::resultWithoutPoints()
{
    fillKast();
    EntryFields f;
    m_entry->chooseRow(4, f, m_prompter);
    m_prompter.answers = {true};
    // Row 4 holds Ola 1100, so the prepared Yes answers the change question; "12" becomes ".12",
    // which scores no points.
    f = type({u"30"_qs, u"Kort"_qs, {}, u"12"_qs});
    QCOMPARE(f.result, u".12"_qs);
    QCOMPARE(f.points, QString());
    QCOMPARE(m_entry->note(f, m_prompter).status, NoteStatus::Noted);
    QCOMPARE(m_entry->list().row(4).athlete, u"Kort"_qs);
    QCOMPARE(m_entry->list().row(4).points.text(), QString());

    // Its row holds no points, so a note into it asks nothing.
    m_prompter.clear();
    m_prompter.answers.clear();
    m_entry->chooseRow(4, f, m_prompter);
    f.result = u"1000"_qs;
    m_entry->resultatExit(f, m_prompter);
    QCOMPARE(m_entry->note(f, m_prompter).status, NoteStatus::Noted);
    QCOMPARE(m_prompter.unexpectedQuestions, 0);
    QVERIFY(m_prompter.shown.isEmpty());
    QCOMPARE(m_entry->list().row(4).result, u"10.00"_qs);
}

void TestResultEntry::cappedPointsWarnOnceAndSortLow()
{
    m_entry->selectGroup(kLop1, m_prompter);
    // A first row in group 1 shows where the capped row sorts.
    typeAndNote({u"2"_qs, u"Sprinter"_qs, {}, u"1150"_qs});
    m_prompter.clear();

    // Event 1 is "60 m"; "800" by someone born in 1920 scores past the cap, shown as " >2000" with
    // one M7HighPoints warning.
    EntryFields f = type({u"1"_qs, u"Gammel"_qs, u"1920"_qs, u"800"_qs});
    QCOMPARE(f.eventName, u"60 m"_qs);
    QCOMPARE(f.points, u" >2000"_qs);
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{EntryMessageId::M7HighPoints});
    QVERIFY(m_entry->highPointsWarned());

    // The note does not score again, so the warning shows once.
    QCOMPARE(m_entry->note(f, m_prompter).status, NoteStatus::Noted);
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{EntryMessageId::M7HighPoints});
    // Despite its ">2000" text the capped row sorts below the Sprinter row.
    QCOMPARE(column(&Result::athlete),
             QStringList({u"Sprinter"_qs, u"Gammel"_qs, QString(), QString()}));
    QCOMPARE(m_entry->list().row(2).points.text(), u">2000"_qs);

    // Choosing a row ends the warning.
    m_entry->chooseRow(2, f, m_prompter);
    QVERIFY(!m_entry->highPointsWarned());
}

void TestResultEntry::noteScoresAgainUnlessWarned()
{
    m_entry->selectGroup(kKast, m_prompter);
    EntryFields f = type({u"30"_qs, u"Ola"_qs, {}, u"1200"_qs});
    const QString scored = f.points;
    f.points = u"  1"_qs;   // stale, as after an edit that left the field another way
    f.result = u"12,00"_qs; // and not yet cleaned
    QCOMPARE(m_entry->note(f, m_prompter).status, NoteStatus::Refused); // "," is refused first

    f.result = u"12.00"_qs;
    // The note scores the cleaned result again, so the stale "  1" is replaced by the points
    // type() computed.
    QCOMPARE(m_entry->note(f, m_prompter).status, NoteStatus::Noted);
    QCOMPARE(u"  "_qs + m_entry->list().row(1).points.text(), scored);
}

// 1.6 in 60 m scores above 1500 and warns; a correction typed afterwards and
// noted without leaving its field (ENTER presses "Noter resultat") must be
// noted with its own points, not the warned ones.
void TestResultEntry::correctionAfterWarningIsScoredAgain_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("warnings");
    // An empty expected points text means the exact value is not fixed; the test then only needs a
    // score above 1500 or the capped text.
    QTest::newRow("result corrected") << u"60 m"_qs << u"1950"_qs << u"8.50"_qs << u"882"_qs << 1;
    QTest::newRow("birth year corrected, still high: warned again")
        << u"60 m"_qs << u"1960"_qs << u"1.6"_qs << QString() << 2;
    QTest::newRow("event corrected, still high: warned again")
        << u"100 m"_qs << u"1950"_qs << u"1.6"_qs << QString() << 2;
    QTest::newRow("nothing changed: the warned points, one warning")
        << u"60 m"_qs << u"1950"_qs << u"1.6"_qs << u">2000"_qs << 1;
}

void TestResultEntry::correctionAfterWarningIsScoredAgain()
{
    QFETCH(QString, event);
    QFETCH(QString, born);
    QFETCH(QString, result);
    QFETCH(QString, points);
    QFETCH(int, warnings);

    m_entry->selectGroup(kLop1, m_prompter);
    // "1.6" in 60 m is scored during type() and warned about once.
    EntryFields f = type({u"1"_qs, u"Ola"_qs, u"1950"_qs, u"1.6"_qs});
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{EntryMessageId::M7HighPoints});

    f.eventName = event;
    f.birthYear = born;
    f.result = result;
    // No exit handler runs between the correction and the note, so note itself must see what
    // changed since the warning.
    QCOMPARE(m_entry->note(f, m_prompter).status, NoteStatus::Noted);
    // QList(n, value) builds n copies, so warnings is the total number of M7HighPoints messages
    // shown.
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>(warnings, EntryMessageId::M7HighPoints));
    const Result &row = m_entry->list().row(1);
    QCOMPARE(row.event, event);
    if (!points.isEmpty())
        QCOMPARE(row.points.text(), points);
    else
        QVERIFY(row.points.counts() > 1500 || row.points.text() == u">2000"_qs);
}

void TestResultEntry::deletionKeepsRecordUntilNextSave()
{
    m_entry->selectGroup(kKast, m_prompter);
    typeAndNote({u"30"_qs, u"A"_qs, {}, u"1400"_qs});
    typeAndNote({u"30"_qs, u"B"_qs, {}, u"1300"_qs});
    typeAndNote({u"30"_qs, u"C"_qs, {}, u"1200"_qs});
    // Notes alone write nothing to the file.
    QCOMPARE(fileSize(u"RAPP34.VSR"_qs), 0);

    EntryFields f;
    m_entry->chooseRow(2, f, m_prompter);
    m_prompter.answers = {true};
    // Deleting first saves the three noted rows (savedBefore), so the file holds three records,
    // then removes row 2 in memory only.
    const DeleteOutcome outcome = m_entry->deleteCurrentRow(f, m_prompter);
    QCOMPARE(outcome.status, DeleteStatus::Deleted);
    QVERIFY(outcome.savedBefore);
    QCOMPARE(m_prompter.shown.last().text(), u"Bekreft at du vil slette registrering nr. 2   \n\n"
                                             "[ Kule(7.26)  :  B ]"_qs);
    QCOMPARE(m_prompter.shown.last().id, EntryMessageId::ConfirmDelete);
    QCOMPARE(column(&Result::athlete), QStringList({u"A"_qs, u"C"_qs, QString(), QString()}));
    // The rows below move up and the current row becomes 3, now the first empty row.
    QCOMPARE(m_entry->currentRow(), 3);
    QCOMPARE(f, EntryFields{});
    QVERIFY(m_entry->unsavedChanges());
    QCOMPARE(fileSize(u"RAPP34.VSR"_qs), 3 * 112);

    QVERIFY(m_entry->save(m_prompter));
    // The removal reaches the file only with this save.
    QCOMPARE(fileSize(u"RAPP34.VSR"_qs), 2 * 112);
}

void TestResultEntry::deletionNeedsRowAndYes()
{
    m_entry->selectGroup(kKast, m_prompter);
    typeAndNote({u"30"_qs, u"A"_qs, {}, u"1400"_qs});
    EntryFields f;
    f.athlete = u"typed"_qs;

    // The current row is the empty row 2: nothing is asked.
    QCOMPARE(m_entry->deleteCurrentRow(f, m_prompter).status, DeleteStatus::NothingToDelete);
    QVERIFY(m_prompter.shown.isEmpty());

    m_entry->chooseRow(1, f, m_prompter);
    const EntryFields chosen = f;
    // No leaves row 1, the fields and the still empty file untouched.
    m_prompter.answers = {false};
    QCOMPARE(m_entry->deleteCurrentRow(f, m_prompter).status, DeleteStatus::Declined);
    QCOMPARE(m_entry->list().row(1).athlete, u"A"_qs);
    QCOMPARE(f, chosen);
    QCOMPARE(fileSize(u"RAPP34.VSR"_qs), 0);
}

void TestResultEntry::unsavedQuestionOnGroupChange_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves") << true;
    QTest::newRow("No drops the note") << false;
}

void TestResultEntry::unsavedQuestionOnGroupChange()
{
    QFETCH(bool, yes);
    m_entry->selectGroup(kLop1, m_prompter);
    typeAndNote({u"2"_qs, u"Sprinter"_qs, {}, u"1250"_qs});
    QVERIFY(m_entry->unsavedChanges());

    // The group change asks about unsaved notes; Yes saves one 112-byte record to group 1's file
    // and No leaves it empty, but either way the group switches and nothing stays unsaved.
    m_prompter.answers = {yes};
    m_entry->selectGroup(kKast, m_prompter);
    QCOMPARE(m_prompter.shown.last(), entrymessages::unsavedNotes());
    QCOMPARE(m_entry->activeGroup(), kKast);
    QVERIFY(!m_entry->unsavedChanges());
    QCOMPARE(fileSize(u"RAPP31.VSR"_qs), yes ? 112 : 0);

    m_prompter.clear();
    // Coming back reloads group 1 from its file without asking, since nothing is unsaved.
    m_entry->selectGroup(kLop1, m_prompter);
    QVERIFY(m_prompter.shown.isEmpty());
    QCOMPARE(m_entry->list().row(1).athlete, yes ? u"Sprinter"_qs : QString());

    // Without unsaved notes, the question before closing is not asked.
    m_entry->askToSaveUnsaved(m_prompter);
    QVERIFY(m_prompter.shown.isEmpty());
}

void TestResultEntry::failedSaveStaysUnsaved()
{
    m_entry->selectGroup(kKast, m_prompter);
    typeAndNote({u"30"_qs, u"A"_qs, {}, u"1400"_qs});
    // A directory in the file's place makes the save fail.
    QVERIFY(QFile::remove(u"RAPP34.VSR"_qs));
    QVERIFY(QDir().mkdir(u"RAPP34.VSR"_qs));

    // The failed save keeps the unsaved flag and shows a FileProblem message naming the file.
    QVERIFY(!m_entry->save(m_prompter));
    QVERIFY(m_entry->unsavedChanges());
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{EntryMessageId::FileProblem});
    QVERIFY(m_prompter.shown.last().text().contains(u"RAPP34.VSR"_qs));

    // Yes to the question when the group is left saves, fails again, and
    // the group stays with its note rather than reloading it away.
    m_prompter.clear();
    m_prompter.answers = {true};
    QVERIFY(!m_entry->selectGroup(kLop1, m_prompter));
    QCOMPARE(m_prompter.ids(),
             QList<EntryMessageId>({EntryMessageId::UnsavedNotes, EntryMessageId::FileProblem}));
    QCOMPARE(m_entry->activeGroup(), kKast);
    QCOMPARE(m_entry->list().row(1).athlete, u"A"_qs);
    QVERIFY(m_entry->unsavedChanges());
    m_prompter.answers = {true};
    QVERIFY(!m_entry->askToSaveUnsaved(m_prompter)); // before closing: the window may stay

    // No goes on and drops the note, as it always does.
    m_prompter.clear();
    m_prompter.answers = {false};
    QVERIFY(m_entry->selectGroup(kLop1, m_prompter));
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{EntryMessageId::UnsavedNotes});
    QCOMPARE(m_entry->activeGroup(), kLop1);
    QVERIFY(!m_entry->unsavedChanges());
}

void TestResultEntry::unreadableGroupFileIsTold()
{
    // A directory in the place of group 2's file cannot be read; selecting group 2 reports this
    // but still makes group 2 active with an empty list.
    QVERIFY(QDir().mkdir(u"RAPP32.VSR"_qs));
    m_entry->selectGroup(2, m_prompter);
    QCOMPARE(m_prompter.ids(), QList<EntryMessageId>{EntryMessageId::FileProblem});
    QVERIFY(m_entry->list().row(1).isEmpty());
    QCOMPARE(m_entry->activeGroup(), 2);
}

void TestResultEntry::notedNamesAndPlacesFeedLookup()
{
    m_entry->selectGroup(kKast, m_prompter);
    // The fifth field is the place; the totals collect each noted athlete with birth year and
    // place, and each place.
    typeAndNote({u"30"_qs, u"Kari Nord"_qs, u"1970"_qs, u"1200"_qs, u"Arena"_qs});
    typeAndNote({u"30"_qs, u"Kari Sør"_qs, u"1971"_qs, u"1100"_qs, u"Arena Nord"_qs});
    QCOMPARE(m_entry->totals().athletes.entries().first(),
             (AthleteEntry{u"Kari Nord"_qs, u"1970"_qs, u"Arena"_qs}));
    QCOMPARE(m_entry->totals().placeCount(), 2);

    // One match fills name and birth year and shows the class at once.
    EntryFields f;
    f.eventName = u"Kule"_qs;
    f.athlete = u"Nord"_qs;
    Lookup lookup = m_entry->searchAthlete(f, m_prompter);
    QCOMPARE(lookup.focus(), EntryFocus::Result);
    QCOMPARE(f.athlete, u"Kari Nord"_qs);
    QCOMPARE(f.birthYear, u"1970"_qs);
    QCOMPARE(f.classLabel, u" MV50-54 "_qs);

    // Several: the first is filled in, the second can be taken.
    f.athlete = u"Kari"_qs;
    lookup = m_entry->searchAthlete(f, m_prompter);
    QCOMPARE(lookup.focus(), EntryFocus::Alternatives);
    QCOMPARE(f.athlete, u"Kari Nord"_qs);
    // Alternatives count from 1, so 2 takes the second match and fills its birth year as well.
    QCOMPARE(m_entry->takeAlternative(lookup, 2, f, m_prompter), EntryFocus::Result);
    QCOMPARE(f.athlete, u"Kari Sør"_qs);
    QCOMPARE(f.birthYear, u"1971"_qs);

    f.place = u"Arena"_qs;
    // A place search with several matches leaves the typed place as it is until an alternative is
    // taken.
    lookup = m_entry->searchPlace(f);
    QCOMPARE(lookup.matches.size(), 2);
    QCOMPARE(f.place, u"Arena"_qs);
    QCOMPARE(m_entry->takeAlternative(lookup, 2, f, m_prompter), EntryFocus::Date);
    QCOMPARE(f.place, u"Arena Nord"_qs);
    QVERIFY(m_prompter.shown.isEmpty());
}

void TestResultEntry::resetEmptiesListKeepsLists()
{
    m_entry->selectGroup(kKast, m_prompter);
    typeAndNote({u"30"_qs, u"A"_qs, {}, u"1400"_qs, u"Arena"_qs});
    EntryFields f;
    f.athlete = u"typed"_qs;
    // reset clears the fields, the group, the current row and the list, but the totals keep the
    // noted athlete and place for later lookups.
    m_entry->reset(f);
    QCOMPARE(f, EntryFields{});
    QCOMPARE(m_entry->activeGroup(), 0);
    QCOMPARE(m_entry->currentRow(), 1);
    QVERIFY(!m_entry->unsavedChanges());
    QVERIFY(m_entry->list().row(1).isEmpty());
    QCOMPARE(m_entry->totals().athleteCount(), 1);
    QCOMPARE(m_entry->totals().placeCount(), 1);
}

QTEST_GUILESS_MAIN(TestResultEntry)
#include "test_resultentry.moc"
