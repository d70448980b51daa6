// The program's other writes in a shared report folder: the report list, the
// editor's files and the report text file. Each checks the file against its
// reading, asks before writing over a change, and keeps what it writes over.

#include "common/sharedfile.h"
#include "editing/editorfiles.h"
#include "ledger/reportregistry.h"
#include "report/reportlistfile.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "support/files.h"
#include "support/prompters.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Tests the program's writes into a shared report folder through ReportRegistry, EditorFiles and
// writeReportTextFile, each test in its own TempWorkDir so that bare names like RAPPORT.VSR land
// in a fresh folder. Two registries built on separate ReportContext objects stand for two copies
// of the program sharing one report list. RecordingRegistryPrompter keeps every message shown and
// gives the replies set in its answers. Each test changes a file between its reading and a save,
// then checks which question was asked, which bytes are on disk and which .bak file holds what was
// written over. A later save then checks that a copy's own write is not taken for someone else's
// change.
RegistryFields newReport(const QString &number, const QString &club)
{
    RegistryFields fields;
    fields.number = number;
    fields.clubName = club;
    fields.division = u"2. div"_qs;
    fields.year = u"2023"_qs;
    fields.gender = Gender::Men;
    return fields;
}

// Reads the list from disk rather than from a registry, so it shows what a save actually left in
// the file, in the order readAll calls back; the int argument is ignored.
QStringList clubsInList()
{
    QStringList clubs;
    ReportListFile().readAll([&](const ReportRecord &record, int) { clubs << record.clubName; });
    return clubs;
}

} // namespace

class TestSharedWrites : public QObject
{
    Q_OBJECT

private slots:
    // A new TempWorkDir per test and per data row keeps files and backups from one case out of the
    // next.
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void reportListTakenIn();
    void reportListWrittenOverWithABackup();
    void takenOverReportsRowIsNotSaved();
    void editorSaveAsksAndKeeps_data();
    void editorSaveAsksAndKeeps();
    void editorEmptyingKeepsAChangedFile();
    void handFinishedReportTextIsKept();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

// Two copies add a report each; the second is asked, takes the list in, and
// its report goes on the next free number: both reports are kept.
void TestSharedWrites::reportListTakenIn()
{
    ReportContext mine;
    ReportContext theirs;
    ReportRegistry a(mine);
    ReportRegistry b(theirs);
    a.load();
    b.load();
    RecordingRegistryPrompter prompter;
    RegistryFields first = newReport(u"1"_qs, u"Lag A"_qs);
    // Nothing has been written since a loaded, so this save needs no question.
    QVERIFY(a.save(first, prompter, 2023).saved);

    RegistryFields second = newReport(u"1"_qs, u"Lag B"_qs);
    // Declining to write over makes b take the list in instead: nothing saved, the list reloaded,
    // and one question naming RAPPORT.VSR.
    prompter.answers = {false};
    const SaveOutcome outcome = b.save(second, prompter, 2023);
    QVERIFY(!outcome.saved);
    QVERIFY(outcome.listReloaded);
    QCOMPARE(prompter.shown.size(), 1);
    QVERIFY(prompter.texts()[0].contains(u"RAPPORT.VSR"_qs));
    QCOMPARE(b.reportCount(), 1);
    QCOMPARE(b.report(1).record.clubName, u"Lag A"_qs);
    // Number 1 now belongs to Lag A in the reloaded list, so b moves its own report to the next
    // free number, 2, and keeps its club name.
    QCOMPARE(second.number, u"2"_qs);
    QCOMPARE(second.clubName, u"Lag B"_qs);
    QCOMPARE(clubsInList(), QStringList{u"Lag A"_qs});

    prompter.clear();
    // b now starts from the file it reloaded, so the retry is asked nothing and appends Lag B
    // after Lag A.
    QVERIFY(b.save(second, prompter, 2023).saved);
    QCOMPARE(prompter.shown.size(), 0);
    QCOMPARE(clubsInList(), (QStringList{u"Lag A"_qs, u"Lag B"_qs}));
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList());
}

void TestSharedWrites::reportListWrittenOverWithABackup()
{
    ReportContext mine;
    ReportRegistry b(mine);
    QVERIFY(ReportListFile().write(reportRecord(1, u"Lag A"_qs, u"2. div  Menn"_qs, {})).ok);
    // b's reading is taken here, before the other copy's change below.
    b.load();
    // A synced folder brings another copy's change of report 1.
    QVERIFY(ReportListFile().write(reportRecord(1, u"Lag A endret"_qs, u"2. div  Menn"_qs, {})).ok);
    const QByteArray theirs = fileBytes(u"RAPPORT.VSR"_qs);

    RecordingRegistryPrompter prompter;
    // Answering yes writes over: two messages follow, the question and then a note naming the
    // backup.
    prompter.answers = {true};
    RegistryFields fields = newReport(u"1"_qs, u"Lag B"_qs);
    QVERIFY(b.save(fields, prompter, 2023).saved);
    QCOMPARE(prompter.shown.size(), 2);
    QVERIFY(prompter.texts()[1].contains(u"RAPPORT.VSR.bak"_qs));
    // The backup holds the other copy's bytes exactly, while the list now has only b's report 1.
    QCOMPARE(fileBytes(u"RAPPORT.VSR.bak"_qs), theirs);
    QCOMPARE(clubsInList(), QStringList{u"Lag B"_qs});

    // Its own write is no change: the next save asks nothing.
    prompter.clear();
    fields.clubName = u"Lag C"_qs;
    QVERIFY(b.save(fields, prompter, 2023).saved);
    QCOMPARE(prompter.shown.size(), 0);
}

// Copy A opened report 1; copy B took it over. A's registry writes no more of
// report 1's data, and says who has it; another report's row it still saves.
void TestSharedWrites::takenOverReportsRowIsNotSaved()
{
    ReportContext mine;
    ReportContext theirs;
    ReportRegistry a(mine);
    ReportRegistry b(theirs);
    RecordingRegistryPrompter prompter;
    a.load();
    RegistryFields fields = newReport(u"1"_qs, u"Lag A"_qs);
    QVERIFY(a.save(fields, prompter, 2023).saved);
    QVERIFY(a.open(fields, prompter, 2023).opened);
    // a holds the lock on report 1 before b opens the same report.
    QCOMPARE(a.claimActiveReport().status, LockStatus::Taken);
    b.load();
    RegistryFields theirFields = newReport(u"1"_qs, u"Lag A"_qs);
    QVERIFY(b.open(theirFields, prompter, 2023).opened);
    QCOMPARE(b.claimActiveReport().status, LockStatus::HeldByOther);
    // b first finds the lock held by a, then takes it over.
    QCOMPARE(b.takeOverActiveReport().status, LockStatus::Taken);
    // The lock's current owner is b's; a must report that same owner as holder.
    const ReportOwner holder = *ReportLock(QString(), u"1"_qs).currentOwner();
    QCOMPARE(a.holding().state, ReportHolding::State::TakenOver);
    QCOMPARE(a.holding().holder, holder);
    QCOMPARE(b.holding().state, ReportHolding::State::Mine);

    const QByteArray before = fileBytes(u"RAPPORT.VSR"_qs);
    prompter.clear();
    fields.clubName = u"Lag A endret"_qs;
    // a's save of report 1 is refused with NotYours and the holder's description, and RAPPORT.VSR
    // keeps its bytes.
    QVERIFY(!a.save(fields, prompter, 2023).saved);
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].id, RegistryMessageId::NotYours);
    QVERIFY2(prompter.texts()[0].contains(reportlock::describeOwner(holder)),
             qPrintable(prompter.texts()[0]));
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs), before);

    prompter.clear();
    RegistryFields other = newReport(u"2"_qs, u"Lag B"_qs);
    // The lock is only on report 1, so a can still add report 2.
    QVERIFY(a.save(other, prompter, 2023).saved);
    QCOMPARE(clubsInList(), (QStringList{u"Lag A"_qs, u"Lag B"_qs}));
}

void TestSharedWrites::editorSaveAsksAndKeeps_data()
{
    QTest::addColumn<bool>("writeOver");
    QTest::newRow("written over") << true;
    QTest::newRow("not saved") << false;
}

void TestSharedWrites::editorSaveAsksAndKeeps()
{
    QFETCH(bool, writeOver);
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "første\r\n"));
    EditorFiles files;
    QVERIFY(files.load(EditorFile::Notes1, QString()).status.ok);
    files.markChanged();
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "den andres\r\n"));

    // Without the second argument the save checks the file against its load; it changed on disk,
    // so the result is Changed, nothing is written and the text stays marked as changed.
    sharedfile::GuardedWrite w = files.saveChecked(u"min tekst"_qs);
    QCOMPARE(w.status, sharedfile::WriteStatus::Changed);
    QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray("den andres\r\n"));
    QVERIFY(files.textChanged());
    QVERIFY(changedOnDiskQuestion(u"NOTAT1.TXT"_qs, w.now).contains(u"NOTAT1.TXT"_qs));
    if (!writeOver)
        return;
    // Passing true writes over anyway, keeping the other copy's text in NOTAT1.TXT.bak.
    w = files.saveChecked(u"min tekst"_qs, true);
    QVERIFY(w.written());
    QCOMPARE(w.backup, u"NOTAT1.TXT.bak"_qs);
    QCOMPARE(fileBytes(u"NOTAT1.TXT.bak"_qs), QByteArray("den andres\r\n"));
    // The saved text gains a line ending: "min tekst" becomes "min tekst\r\n".
    QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray("min tekst\r\n"));
    QVERIFY(!files.textChanged());
    // Saved again: its own bytes, no question.
    QCOMPARE(files.saveChecked(u"min tekst igjen"_qs).status, sharedfile::WriteStatus::Written);
}

void TestSharedWrites::editorEmptyingKeepsAChangedFile()
{
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "første\r\n"));
    EditorFiles files;
    QVERIFY(files.load(EditorFile::Notes1, QString()).status.ok);
    QString backup;
    // The file still matches its load, so it is emptied without a backup.
    QVERIFY(files.emptyCurrentFile(&backup).ok);
    QVERIFY(backup.isEmpty()); // as it was loaded: emptied as asked
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "den andres\r\n"));
    // After another write the file differs from its load, so its bytes are kept in a .bak before
    // it is emptied.
    QVERIFY(files.emptyCurrentFile(&backup).ok);
    QCOMPARE(backup, u"NOTAT1.TXT.bak"_qs);
    QCOMPARE(fileBytes(backup), QByteArray("den andres\r\n"));
    QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray());
}

// The report text written, finished by hand in the editor, written again:
// the finished one is kept, the new file has the writer's bytes exactly.
void TestSharedWrites::handFinishedReportTextIsKept()
{
    const ReportHeader header =
        reportHeaderFromRecord(reportRecord(1, u"Lag A"_qs, u"2. div  Menn"_qs, {}));
    const TotalReport report;
    // The expected file is exactly what encodeReportText produces for this header and an empty
    // TotalReport.
    const QByteArray bytes = encodeReportText(header, report);
    QString backup;
    // No RAPPORT.TXT exists yet, so there is nothing to keep and backup comes back empty.
    QVERIFY(writeReportTextFile(header, report, u"RAPPORT.TXT"_qs, &backup).ok);
    QVERIFY(backup.isEmpty());
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), bytes);

    EditorFiles files;
    QVERIFY(files.load(EditorFile::Report, QString()).status.ok);
    // The editor's save makes the file differ from what the program last wrote, so the next write
    // keeps it first.
    QVERIFY(files.save(u"Ferdig rapport, underskrevet"_qs).ok);
    QVERIFY(writeReportTextFile(header, report, u"RAPPORT.TXT"_qs, &backup).ok);
    QCOMPARE(backup, u"RAPPORT.TXT.bak"_qs);
    QCOMPARE(fileBytes(backup), QByteArray("Ferdig rapport, underskrevet\r\n"));
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), bytes);
    QVERIFY(reportTextBackupNote(backup).contains(u"RAPPORT.TXT.bak"_qs));

    // The file is now as last written, so no new backup; the single .bak from the hand-finished
    // text remains.
    QVERIFY(writeReportTextFile(header, report, u"RAPPORT.TXT"_qs, &backup).ok);
    QVERIFY(backup.isEmpty());
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList{u"RAPPORT.TXT.bak"_qs});
}

QTEST_GUILESS_MAIN(TestSharedWrites)
#include "test_sharedwrites.moc"
