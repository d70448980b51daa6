// Two copies of the result entry on one report folder, as two copies of the
// program (two secretaries, or one who left a window open) would be: each
// reads a group, notes a result and saves. Nothing one saved may vanish under
// the other's save without a word.

#include "entry/groupresultfile.h"
#include "entry/resultentry.h"
#include "support/files.h"
#include "support/prompters.h"
#include "support/tempworkdir.h"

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
        for (const ResultRow &row : entry->list().rows) {
            if (!row.isEmpty())
                names.append(row[ResultRow::Athlete]);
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
    void lookOnlySavesNothing();
    void takenOverIsToldAndTheSaveStillChecks();
    void deletionAfterATakeInDeletesNothing();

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
    const ResultRow slegge = b.entry->list().row(1);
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
    QCOMPARE(fields.result, slegge[ResultRow::Result]);
    QCOMPARE(fields.eventNumber, u"33"_qs);
    QCOMPARE(b.entry->currentRow(), 2); // the next note writes the first free row
    QCOMPARE(b.entry->note(fields, b.prompter).status, NoteStatus::Noted);
    QCOMPARE(b.entry->list().row(2)[ResultRow::Points], slegge[ResultRow::Points]);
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

void TestSharedGroup::lookOnlySavesNothing()
{
    Copy a;
    a.entry->selectGroup(kKast, a.prompter);
    a.entry->setLookOnly(true);
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    a.prompter.clear();
    QVERIFY(!a.entry->save(a.prompter));
    QCOMPARE(a.prompter.ids(), QList<EntryMessageId>{EntryMessageId::SharedFolder});
    QVERIFY(a.prompter.shown[0].text().contains(u"bare for å se"_qs));
    QCOMPARE(fileBytes(kKastFile), QByteArray());
    QVERIFY(a.entry->unsavedChanges());
}

void TestSharedGroup::takenOverIsToldAndTheSaveStillChecks()
{
    Copy a;
    Copy b;
    a.entry->selectGroup(kKast, a.prompter);
    b.entry->selectGroup(kKast, b.prompter);
    int asked = 0;
    a.entry->setOwnerCheck(
        [&asked] { return ++asked == 1 ? u"Rapport 1 er tatt over."_qs : QString(); });
    QVERIFY(b.note(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs));
    QVERIFY(b.entry->save(b.prompter));
    QVERIFY(a.note(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs));
    a.prompter.clear();
    a.prompter.answers = {false};
    QVERIFY(!a.entry->save(a.prompter));
    QCOMPARE(a.prompter.ids(),
             (QList<EntryMessageId>{EntryMessageId::SharedFolder, EntryMessageId::FileChanged,
                                    EntryMessageId::SharedFolder}));
    QCOMPARE(a.prompter.shown[0].text(), u"Rapport 1 er tatt over."_qs);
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

QTEST_GUILESS_MAIN(TestSharedGroup)
#include "test_sharedgroup.moc"
