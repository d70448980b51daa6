// Two copies of the result entry on one report folder, as two copies of the
// program (two secretaries, or one who left a window open) would be: each
// reads a group, notes a result and saves. Nothing one saved may vanish under
// the other's save without a word.

#include "common/windows1252.h"
#include "report/groupresultfile.h"
#include "support/files.h"
#include "support/prompters.h"
#include "support/tempworkdir.h"
#include "typing/resultentry.h"
#include "typing/unsavedresults.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(EntryMessageId)

namespace {

constexpr int kKast = 4;

struct Copy
{
    std::unique_ptr<ResultEntry> entry;
    RecordingPrompter prompter;

    Copy()
    {
        entry = std::make_unique<ResultEntry>();
        entry->setReport({u"1"_qs, Gender::Men, 2023, QString()});
    }

    // Types a result as the focus walks the fields.
    EntryFields type(const QString &oevnr, const QString &athlete, const QString &result)
    {
        EntryFields f;
        f.eventNumber = oevnr;
        entry->deltakerEnter(f, prompter);
        f.athlete = athlete;
        entry->deltakerExit(f);
        f.birthYear = u"1950"_qs;
        entry->faarExit(f, prompter);
        entry->resultatEnter(f, prompter);
        f.result = result;
        entry->resultatExit(f, prompter);
        f.place = u"Bislett"_qs;
        f.date = u"0806"_qs;
        entry->datoExit(f);
        return f;
    }

    bool note(const QString &oevnr, const QString &athlete, const QString &result)
    {
        EntryFields f = type(oevnr, athlete, result);
        return entry->note(f, prompter).status == NoteStatus::Noted;
    }

    QStringList athletes() const
    {
        QStringList names;
        for (const Result &row : entry->list().rows) {
            if (!row.isEmpty())
                names.append(row.athlete);
        }
        return names;
    }
};

QStringList athletesInFile(const QString &name)
{
    QStringList names;
    const QByteArray bytes = fileBytes(name);
    for (qsizetype at = 0; at + kResultRecordSize <= bytes.size(); at += kResultRecordSize)
        names.append(
            decodeResultRecord(QByteArrayView(bytes).sliced(at, kResultRecordSize)).athlete);
    return names;
}

const QString kKastFile = u"RAPP14.VSR"_qs;

} // namespace

class TestSharedGroup : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void secondSaveWritesOverOnlyWithABackup();
    void secondSaveTakesInAndNotesAgain();
    void unchangedFileIsSavedWithoutAQuestion();
    void quietCopyRefreshes();
    void reloadSaysWhatWentAndWhatCame();
    void copyThatMayNotWriteKeepsItsResults_data();
    void copyThatMayNotWriteKeepsItsResults();
    void changeQuestionNamesTheHolderAndTakesInByDefault_data();
    void changeQuestionNamesTheHolderAndTakesInByDefault();
    void deletionAfterATakeInDeletesNothing();
    void unsavedFileNeverReplacesOne_data();
    void unsavedFileNeverReplacesOne();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

// Copy A notes Diskos and saves; copy B, opened before, notes Slegge and
// saves: B is asked, and Yes keeps A's file as a backup.
void TestSharedGroup::secondSaveWritesOverOnlyWithABackup()
{
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    b.entry->selectGroup(kKast, b.prompter);
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    QVERIFY(a.entry->save(a.prompter));
    QVERIFY(b.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    a.prompter.clear();
    b.prompter.clear();

    b.prompter.answers = {true};
    QVERIFY(b.entry->save(b.prompter));
    QCOMPARE(b.prompter.ids(),
             (QList<EntryMessageId>{EntryMessageId::FileChanged, EntryMessageId::SharedFolder}));
    QVERIFY(b.prompter.shown[0].text().contains(kKastFile));
    QVERIFY(b.prompter.shown[1].text().contains(u"RAPP14.VSR.bak"_qs));
    QCOMPARE(athletesInFile(kKastFile), QStringList{u"Bo Slegge"_qs});
    QCOMPARE(athletesInFile(u"RAPP14.VSR.bak"_qs), QStringList{u"Ada Diskos"_qs});
    QVERIFY(!b.entry->unsavedChanges());

    // A in turn finds B's save: asked again, never silently.
    QVERIFY(a.note(u"30"_qs, u"Cato Kule"_qs, u"1200"_qs));
    a.prompter.clear();
    a.prompter.answers = {true};
    QVERIFY(a.entry->save(a.prompter));
    QCOMPARE(a.prompter.ids().first(), EntryMessageId::FileChanged);
    QCOMPARE(athletesInFile(u"RAPP14.VSR.1.bak"_qs), QStringList{u"Bo Slegge"_qs});
    QCOMPARE(fileBytes(u"RAPP14.VSR.bak"_qs).size(), kResultRecordSize); // the first stays
}

// No takes in the file as A saved it; B's result is set aside, stands in the
// fields to be noted again, and both end up in the file.
void TestSharedGroup::secondSaveTakesInAndNotesAgain()
{
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    b.entry->selectGroup(kKast, b.prompter);
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    QVERIFY(a.entry->save(a.prompter));
    QVERIFY(b.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    const Result slegge = b.entry->list().row(1);
    b.prompter.clear();

    b.prompter.answers = {false};
    QVERIFY(!b.entry->save(b.prompter));
    QVERIFY(b.entry->tookIn());
    QCOMPARE(b.prompter.ids(),
             (QList<EntryMessageId>{EntryMessageId::FileChanged, EntryMessageId::SharedFolder}));
    QVERIFY(b.prompter.shown[1].text().contains(u"Bo Slegge"_qs));
    QCOMPARE(athletesInFile(kKastFile), QStringList{u"Ada Diskos"_qs});
    QCOMPARE(b.athletes(), QStringList{u"Ada Diskos"_qs});
    QVERIFY(!b.entry->unsavedChanges());
    QCOMPARE(b.entry->setAside().size(), 1);
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList());

    EntryFields fields;
    QVERIFY(b.entry->restoreSetAside(fields, b.prompter));
    QVERIFY(!b.entry->restoreSetAside(fields, b.prompter));
    QCOMPARE(fields.athlete, u"Bo Slegge"_qs);
    QCOMPARE(fields.result, slegge.result);
    QCOMPARE(fields.eventNumber, u"33"_qs);
    QCOMPARE(b.entry->currentRow(), 2); // the next note writes the first free row
    QCOMPARE(b.entry->note(fields, b.prompter).status, NoteStatus::Noted);
    QCOMPARE(b.entry->list().row(2).points.text(), slegge.points.text());
    b.prompter.clear();
    QVERIFY(b.entry->save(b.prompter));
    QCOMPARE(b.prompter.ids(), QList<EntryMessageId>());
    QCOMPARE(athletesInFile(kKastFile).size(), 2);
    QVERIFY(athletesInFile(kKastFile).contains(u"Ada Diskos"_qs));
    QVERIFY(athletesInFile(kKastFile).contains(u"Bo Slegge"_qs));
}

void TestSharedGroup::unchangedFileIsSavedWithoutAQuestion()
{
    Copy a;
    a.entry->selectGroup(kKast, a.prompter);
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    QVERIFY(a.entry->save(a.prompter));
    QVERIFY(a.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    QVERIFY(a.entry->save(a.prompter));
    // Another group's file written meanwhile is no change of this one.
    QVERIFY(saveGroup(u"1", 1, ResultList{}).ok);
    QVERIFY(a.note(u"30"_qs, u"Cato Kule"_qs, u"1200"_qs));
    QVERIFY(a.entry->save(a.prompter));
    QCOMPARE(a.prompter.ids(), QList<EntryMessageId>());
    QCOMPARE(athletesInFile(kKastFile).size(), 3);
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList());
}

// A copy that shows the group and has nothing unsaved shows what another
// saved; one with unsaved notes keeps them for its save's question.
void TestSharedGroup::quietCopyRefreshes()
{
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    b.entry->selectGroup(kKast, b.prompter);
    QVERIFY(!b.entry->groupFileChanged());
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    QVERIFY(a.entry->save(a.prompter));

    QVERIFY(b.entry->groupFileChanged());
    QVERIFY(b.entry->reloadGroup(b.prompter));
    QCOMPARE(b.athletes(), QStringList{u"Ada Diskos"_qs});
    QVERIFY(!b.entry->groupFileChanged());
    QCOMPARE(b.entry->currentRow(), 2);

    QVERIFY(b.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    QVERIFY(a.note(u"30"_qs, u"Cato Kule"_qs, u"1200"_qs));
    QVERIFY(a.entry->save(a.prompter));
    QVERIFY(b.entry->groupFileChanged());
    QVERIFY(!b.entry->reloadGroup(b.prompter));
    QCOMPARE(b.athletes().size(), 2);
    QVERIFY(b.entry->unsavedChanges());
}

// The window shows the file as another copy saved it, and says what went
// from its list and what came: a result never vanishes without a word.
void TestSharedGroup::reloadSaysWhatWentAndWhatCame()
{
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    QVERIFY(a.entry->save(a.prompter));
    b.entry->selectGroup(kKast, b.prompter);
    QCOMPARE(b.athletes(), QStringList{u"Ada Diskos"_qs});

    EntryFields fields;
    a.entry->chooseRow(1, fields, a.prompter);
    a.prompter.answers = {true};
    QCOMPARE(a.entry->deleteCurrentRow(fields, a.prompter).status, DeleteStatus::Deleted);
    QVERIFY(a.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    QVERIFY(a.entry->save(a.prompter));

    const ReportOwner kari{u"kari"_qs, u"KONTOR-2"_qs, 42, {}, u"k"_qs};
    b.entry->setHoldingCheck([&kari] {
        return ReportHolding{ReportHolding::State::TakenOver, kari};
    });
    b.prompter.clear();
    QVERIFY(b.entry->reloadGroup(b.prompter));
    QCOMPARE(b.athletes(), QStringList{u"Bo Slegge"_qs});
    QCOMPARE(b.prompter.ids(), QList<EntryMessageId>{EntryMessageId::SharedFolder});
    const QStringList told = b.prompter.shown[0].lines;
    QVERIFY2(told[0].contains(kKastFile) && told[0].contains(reportlock::describeOwner(kari)),
             qPrintable(told.join(u'|')));
    const qsizetype gone = told.indexOf(u"Ikke lenger i lista:"_qs);
    const qsizetype came = told.indexOf(u"Nytt i lista:"_qs);
    QVERIFY(gone > 0 && came > gone);
    QVERIFY(told[gone + 1].contains(u"Ada Diskos"_qs));
    QVERIFY(told[came + 1].contains(u"Bo Slegge"_qs));

    // Read again with nothing new: nothing to tell.
    b.prompter.clear();
    QVERIFY(b.entry->reloadGroup(b.prompter));
    QCOMPARE(b.prompter.ids(), QList<EntryMessageId>());
}

void TestSharedGroup::copyThatMayNotWriteKeepsItsResults_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("keep");
    const int look = int(ReportHolding::State::LookOnly);
    const int taken = int(ReportHolding::State::TakenOver);
    QTest::newRow("opened to look, kept in a file") << look << true;
    QTest::newRow("opened to look, left in the window") << look << false;
    QTest::newRow("taken over, kept in a file") << taken << true;
    QTest::newRow("taken over, left in the window") << taken << false;
}

// A copy that may not write the report never writes the group file, whatever
// is answered; its unsaved result goes to a file of its own only on Yes, and
// stays in the window, unsaved, on No.
void TestSharedGroup::copyThatMayNotWriteKeepsItsResults()
{
    QFETCH(int, state);
    QFETCH(bool, keep);
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    b.entry->selectGroup(kKast, b.prompter);
    const ReportHolding holding{ReportHolding::State(state),
                                ReportOwner{u"kari"_qs, u"KONTOR-2"_qs, 42, {}, u"k"_qs}};
    a.entry->setHoldingCheck([&holding] { return holding; });
    QVERIFY(a.entry->lookOnly());
    QVERIFY(b.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    QVERIFY(b.entry->save(b.prompter));
    const QByteArray bSaved = fileBytes(kKastFile);
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    const Result diskos = a.entry->list().row(1);
    a.prompter.clear();

    a.prompter.answers = {keep};
    QCOMPARE(a.entry->save(a.prompter), keep);
    QCOMPARE(fileBytes(kKastFile), bSaved);
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList());
    const EntryMessage &offer = a.prompter.shown[0];
    QCOMPARE(offer.buttons, EntryButtons::YesNo); // Yes, the default, only adds a file
    QVERIFY(offer.text().startsWith(reportlock::refusedNote(u"1", holding).replace(u'\r', u'\n')));
    QVERIFY(offer.text().contains(u"Ada Diskos"_qs));
    QVERIFY(!offer.text().contains(u"Bo Slegge"_qs));

    const QStringList kept = QDir().entryList({u"ikke-lagret-*"_qs}, QDir::Files);
    if (!keep) {
        QCOMPARE(a.prompter.shown.size(), 1);
        QCOMPARE(kept, QStringList());
        QVERIFY(a.entry->unsavedChanges());
        QCOMPARE(a.athletes(), QStringList{u"Ada Diskos"_qs});
        return;
    }
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept[0].startsWith(u"ikke-lagret-RAPP1-"_qs) && kept[0].endsWith(u".txt"_qs),
             qPrintable(kept[0]));
    QCOMPARE(a.prompter.shown.size(), 2);
    QVERIFY(a.prompter.shown[1].lines.contains(kept[0]));
    const QStringList lines = windows1252::decode(fileBytes(kept[0])).split(u"\r\n"_qs);
    QCOMPARE(lines.size(), 4); // two heading lines, the result, the last line end
    QCOMPARE(lines[0], u"Resultater som ikke ble lagret i rapport 1."_qs);
    QVERIFY(lines[1].contains(u"kari på maskinen KONTOR-2"_qs));
    QCOMPARE(lines[2],
             u"KAST; %1; Ada Diskos; 1950; %2; Bislett; 08.06"_qs.arg(diskos.event, diskos.result));
    // The window shows the group as saved, and has nothing left to lose.
    QVERIFY(a.entry->tookIn());
    QVERIFY(!a.entry->unsavedChanges());
    QCOMPARE(a.athletes(), QStringList{u"Bo Slegge"_qs});
    a.prompter.clear();
    QVERIFY(!a.entry->save(a.prompter));
    QCOMPARE(a.prompter.ids(), QList<EntryMessageId>{EntryMessageId::SharedFolder});
    QCOMPARE(QDir().entryList({u"ikke-lagret-*"_qs}, QDir::Files).size(), 1);
}

void TestSharedGroup::changeQuestionNamesTheHolderAndTakesInByDefault_data()
{
    QTest::addColumn<bool>("ownerFileNamesSomeone");
    QTest::newRow("an owner file names the holder") << true;
    QTest::newRow("no owner file") << false;
}

// The file changed while this copy has the report (a synced folder, the
// command line with --force, or a copy whose owner file could not be made):
// the question names who has the report when an owner file says so, and its
// default takes the file in.
void TestSharedGroup::changeQuestionNamesTheHolderAndTakesInByDefault()
{
    QFETCH(bool, ownerFileNamesSomeone);
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    b.entry->selectGroup(kKast, b.prompter);
    ReportHolding holding;
    if (ownerFileNamesSomeone)
        holding.holder = ReportOwner{u"kari"_qs, u"KONTOR-2"_qs, 42, {}, u"k"_qs};
    a.entry->setHoldingCheck([&holding] { return holding; });
    QVERIFY(!a.entry->lookOnly());
    QVERIFY(b.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    QVERIFY(b.entry->save(b.prompter));
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    a.prompter.clear();
    a.prompter.answers = {false};
    QVERIFY(!a.entry->save(a.prompter));
    QCOMPARE(a.prompter.ids(),
             (QList<EntryMessageId>{EntryMessageId::FileChanged, EntryMessageId::SharedFolder}));
    const EntryMessage &question = a.prompter.shown[0];
    QCOMPARE(question.buttons, EntryButtons::SafeNo);
    const QString who =
        ownerFileNamesSomeone ? reportlock::describeOwner(*holding.holder) : u"et annet program"_qs;
    QVERIFY2(question.lines[0].startsWith(u"Filen RAPP14.VSR er endret av "_qs + who),
             qPrintable(question.lines[0]));
    QCOMPARE(athletesInFile(kKastFile), QStringList{u"Bo Slegge"_qs});
    QCOMPARE(a.entry->setAside().size(), 1); // the unsaved note stays to be noted
}

void TestSharedGroup::deletionAfterATakeInDeletesNothing()
{
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    b.entry->selectGroup(kKast, b.prompter);
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    QVERIFY(a.entry->save(a.prompter));
    QVERIFY(b.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    EntryFields fields;
    b.entry->chooseRow(1, fields, b.prompter);
    b.prompter.clear();
    b.prompter.answers = {true, false}; // delete it; then take in the changed file
    const DeleteOutcome outcome = b.entry->deleteCurrentRow(fields, b.prompter);
    QCOMPARE(outcome.status, DeleteStatus::Declined);
    QCOMPARE(b.athletes(), QStringList{u"Ada Diskos"_qs}); // A's result is not deleted
    QCOMPARE(athletesInFile(kKastFile), QStringList{u"Ada Diskos"_qs});
}

void TestSharedGroup::unsavedFileNeverReplacesOne_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << u"1"_qs << u"kari"_qs
                           << u"ikke-lagret-RAPP1-kari-20261217-231502.txt"_qs;
    QTest::newRow("number as typed")
        << u"03"_qs << u"ola"_qs << u"ikke-lagret-RAPP03-ola-20261217-231502.txt"_qs;
    QTest::newRow("domain login") << u"1"_qs << u"KLUBB\\Åse Ø."_qs
                                  << u"ikke-lagret-RAPP1-KLUBB_Åse_Ø_-20261217-231502.txt"_qs;
    QTest::newRow("no user") << u"1"_qs << QString()
                             << u"ikke-lagret-RAPP1-ukjent-20261217-231502.txt"_qs;
}

// The name is never one the program reads as a report, a note or a backup
// file, and a second keeping at the same second gets a name of its own.
void TestSharedGroup::unsavedFileNeverReplacesOne()
{
    QFETCH(QString, number);
    QFETCH(QString, user);
    QFETCH(QString, expected);
    const QDateTime at(QDate(2026, 12, 17), QTime(23, 15, 2));
    QCOMPARE(unsavedresults::fileName(number, user, at), expected);

    Result row;
    row.event = u"100 m"_qs;
    row.athlete = u"Åse Løper"_qs;
    const unsavedresults::Kept first =
        unsavedresults::keep({}, number, 1, {row}, u"Tatt over."_qs, user, at);
    QVERIFY2(first.result.ok, qPrintable(first.result.message));
    QCOMPARE(first.fileName, expected);
    const QByteArray firstBytes = fileBytes(expected);
    QVERIFY(firstBytes.contains(windows1252::encode(u"\r\nLØP 1; 100 m; Åse Løper; ")));

    const unsavedresults::Kept second =
        unsavedresults::keep({}, number, 2, {row}, u"Tatt over."_qs, user, at);
    QVERIFY(second.result.ok);
    QCOMPARE(second.fileName, expected.chopped(4) + u"-2.txt"_qs);
    QCOMPARE(fileBytes(expected), firstBytes);
    QVERIFY(fileBytes(second.fileName).contains(windows1252::encode(u"\r\nLØP 2; 100 m; ")));
}

QTEST_GUILESS_MAIN(TestSharedGroup)
#include "test_sharedgroup.moc"
