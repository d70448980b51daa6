// The program on a report folder that others write too, driven as a user
// drives it: another real copy that has the report open (this test run again
// as that copy), the command line writing the season's selection while the
// entry window has the group open, and a synced folder that changes a group
// file without any lock.

#include "app/programwindows.h"
#include "clirun.h"
#include "common/filetransaction.h"
#include "common/reportlock.h"
#include "common/windows1252.h"
#include "entry/entrywindow.h"
#include "output/totalreportview.h"
#include "platform/stringgrid.h"
#include "registry/registrywindow.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/files.h"
#include "support/input.h"
#include "support/program.h"
#include "support/records.h"
#include "typing/resultentry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Answers the other copy's questions: No to each, and records nothing.
class QuietPrompter final : public EntryPrompter
{
public:
    void inform(const EntryMessage &) override {}
    bool confirm(const EntryMessage &) override { return false; }
};

// The other copy of the program: claims report HOLD_REPORT in the working
// directory as the registry window does and says "tatt" or "opptatt". Then,
// for each line it reads:
//   "ta over"                    takes the report over: "tatt" or "opptatt"
//   "noter G EVENT NAME RESULT"  selects group G, notes the result (born 1950,
//                                Bislett, 08.06) and saves: "lagret" or "ikke lagret"
//   anything else                what its next save would be told ("ingen" when nothing)
// It gives the report up when its input closes.
int otherCopy()
{
    ReportContext context;
    ReportRegistry registry(context);
    registry.setOpenReport({qEnvironmentVariable("HOLD_REPORT"), Gender::Men, 2023, QString()});
    const LockAttempt attempt = registry.claimActiveReport();
    std::printf("%s\n", attempt.status == LockStatus::Taken ? "tatt" : "opptatt");
    std::fflush(stdout);
    ResultEntry entry;
    entry.setReport(registry.openReport());
    entry.setHoldingCheck([&registry] { return registry.holding(); });
    QuietPrompter prompter;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        const QStringList words = QString::fromUtf8(buffer).trimmed().split(u' ');
        QByteArray said;
        if (words.join(u' ') == u"ta over"_qs) {
            said = registry.takeOverActiveReport().status == LockStatus::Taken ? "tatt" : "opptatt";
        } else if (words.size() == 5 && words[0] == u"noter"_qs) {
            entry.selectGroup(words[1].toInt(), prompter);
            EntryFields f;
            f.eventNumber = words[2];
            entry.deltakerEnter(f, prompter);
            f.athlete = QString(words[3]).replace(u'_', u' ');
            f.birthYear = u"1950"_qs;
            entry.faarExit(f, prompter);
            f.result = words[4];
            entry.resultatExit(f, prompter);
            f.place = u"Bislett"_qs;
            f.date = u"0806"_qs;
            entry.datoExit(f);
            const bool saved = entry.note(f, prompter).status == NoteStatus::Noted &&
                               entry.save(prompter) && !entry.unsavedChanges();
            said = saved ? "lagret" : "ikke lagret";
        } else {
            QString note = registry.takenOverNote();
            said = note.isEmpty() ? "ingen" : note.replace(u'\r', u' ').toUtf8();
        }
        std::printf("%s\n", said.constData());
        std::fflush(stdout);
    }
    return 0;
}

struct OtherCopy
{
    QProcess process;

    QByteArray start(const QString &number)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOLD_REPORT"_qs, number);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), QStringList());
        return process.waitForStarted() ? line() : QByteArray();
    }
    QByteArray line()
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(60000))
                return {};
        }
        return process.readLine().trimmed();
    }
    QByteArray nextSaveIsTold() { return say("lagre"); }
    QByteArray say(const QByteArray &command)
    {
        process.write(command + '\n');
        return line();
    }
    ~OtherCopy()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            process.kill();
    }
};

const QString kKastFile = u"RAPP14.VSR"_qs;
const QString kLoep1File = u"RAPP11.VSR"_qs;

QStringList keptFiles()
{
    return QDir().entryList({u"ikke-lagret-*"_qs}, QDir::Files);
}

QStringList athletesInFile(const QString &name)
{
    QStringList names;
    const QByteArray bytes = fileBytes(name);
    for (qsizetype at = 0; at + kResultRecordSize <= bytes.size(); at += kResultRecordSize)
        names.append(
            decodeResultRecord(QByteArrayView(bytes).sliced(at, kResultRecordSize)).athlete);
    return names;
}

ResultRecord kast(int event, const QString &athlete, const QString &result, const QString &points)
{
    return resultRecord(event, athlete, u"1950"_qs, result, points, u"Bislett"_qs, u"08.06"_qs);
}

} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { program.reset(); }

    void secondCopyLooksOnlyByDefault();
    void takingOverTellsTheOtherCopy();
    void deadCopysReportIsTakenOverWithANote();
    void commandLineAgainstTheOpenWindow();
    void syncedFolderChangeWithoutALock();
    void handFinishedReportTextIsKept();
    void interruptedSelectionIsCompletedWhenAReportIsOpened();
    void takenOverCopyLosesNothingAndOverwritesNothing();
    void takenOverCopyWithNothingUnsavedSaysWhatCameIn();

private:
    // Opens report 1 through the registry window, as the user does.
    void openReport();
    void openEntryWindow();
    void noteResult(const QString &event, const QString &athlete, const QString &result);

    std::unique_ptr<Program> program;
    Tskrivresform *entry = nullptr;
};

void TestSharedFolder::init()
{
    program = std::make_unique<Program>();
    QVERIFY(program->dir.isValid());
    QVERIFY(ReportListFile().write(
        reportRecord(1, u"IL Veteran"_qs, u"2. div  Menn"_qs, {.year = u"2023"_qs})));
    entry = program->windows.entryWindow();
}

void TestSharedFolder::openReport()
{
    Tstevneform *registry = program->windows.registryWindow();
    registry->showAndActivate();
    QVERIFY(activate(registry));
    clickCell(registry->arrangementsliste, 1, 1);
    QTest::mouseClick(registry->Button3, Qt::LeftButton);
    QCOMPARE(program->reports().openReport().number, u"1"_qs);
    QCOMPARE(program->runner.opened.last(), u"skrivresform"_qs);
}

void TestSharedFolder::openEntryWindow()
{
    entry->showAndActivate();
    entry->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(entry));
}

void TestSharedFolder::noteResult(const QString &event, const QString &athlete,
                                  const QString &result)
{
    retype(entry->oevnr, event);
    key(Qt::Key_Return);
    retype(athlete);
    key(Qt::Key_Down);
    retype(u"1950"_qs);
    key(Qt::Key_Return);
    retype(result);
    key(Qt::Key_Return);
    retype(u"Bislett"_qs);
    key(Qt::Key_Down);
    retype(u"0806"_qs);
    key(Qt::Key_Return);
    QCOMPARE(focused(), entry->Lagre);
    key(Qt::Key_Return);
}

// Another copy has report 1 open: the user is told who, ENTER opens it to
// look, and nothing this copy notes can be saved over the other's work.
void TestSharedFolder::secondCopyLooksOnlyByDefault()
{
    OtherCopy other;
    QCOMPARE(other.start(u"1"_qs), QByteArray("tatt"));
    const ReportOwner holder = *ReportLock(QString(), u"1"_qs).currentOwner();

    program->boxes.answers = {ui::Answer::Yes}; // "Åpne for å se", the default
    openReport();
    QCOMPARE(program->boxes.shown.size(), 1);
    const ShownBox &asked = program->boxes.shown.first();
    QCOMPARE(asked.choices, ui::Choices::LookOrTakeOver);
    QVERIFY2(asked.text.contains(reportlock::describeOwner(holder)), qPrintable(asked.text));
    QCOMPARE(holder.pid, other.process.processId());
    QVERIFY(program->windows.reports().lookOnly());

    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton8, Qt::LeftButton); // KAST
    noteResult(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs);
    program->boxes.shown.clear();
    program->boxes.answers = {ui::Answer::Yes}; // keep the result in a file
    QTest::mouseClick(entry->Lagreknapp, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 2);
    QVERIFY(program->boxes.shown[0].text.contains(u"bare for å se"_qs));
    QVERIFY(program->boxes.shown[0].text.contains(reportlock::describeOwner(holder)));
    QCOMPARE(fileBytes(kKastFile), QByteArray());
    QCOMPARE(keptFiles().size(), 1);
    QVERIFY(program->boxes.shown[1].text.contains(keptFiles()[0]));
    QVERIFY(windows1252::decode(fileBytes(keptFiles()[0])).contains(u"; Bo Slegge; 1950; "_qs));
    QCOMPARE(other.nextSaveIsTold(), QByteArray("ingen"));
}

// "Ta over", confirmed with the holder named: this copy has the report, and
// the other copy hears of it at its next save.
void TestSharedFolder::takingOverTellsTheOtherCopy()
{
    OtherCopy other;
    QCOMPARE(other.start(u"1"_qs), QByteArray("tatt"));
    program->boxes.answers = {ui::Answer::No, ui::Answer::Yes}; // "Ta over", then Yes
    openReport();
    QCOMPARE(program->boxes.shown.size(), 2);
    QVERIFY(program->boxes.shown[1].text.startsWith(u"Vil du ta over rapport 1 fra "_qs));
    QCOMPARE(program->boxes.shown[1].choices, ui::Choices::SafeNo); // ENTER does not take over
    QVERIFY(!program->windows.reports().lookOnly());

    const QByteArray told = other.nextSaveIsTold();
    QVERIFY2(told.startsWith("Rapport 1 er tatt over av "), told.constData());
    QVERIFY(told.contains(reportlock::thisProcess().machine.toUtf8()));
    QCOMPARE(other.nextSaveIsTold(), QByteArray("ingen")); // told once

    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton8, Qt::LeftButton);
    noteResult(u"33"_qs, u"Bo Slegge"_qs, u"3000"_qs);
    program->boxes.shown.clear();
    QTest::mouseClick(entry->Lagreknapp, Qt::LeftButton);
    QCOMPARE(program->boxes.texts(), QStringList());
    QCOMPARE(athletesInFile(kKastFile), QStringList{u"Bo Slegge"_qs});
}

void TestSharedFolder::deadCopysReportIsTakenOverWithANote()
{
    qint64 pid = 0;
    {
        OtherCopy other;
        QCOMPARE(other.start(u"1"_qs), QByteArray("tatt"));
        pid = other.process.processId();
        other.process.kill();
        QVERIFY(other.process.waitForFinished(60000));
    }
    openReport();
    QCOMPARE(program->boxes.shown.size(), 1);
    QCOMPARE(program->boxes.shown[0].kind, ShownBox::Kind::Information);
    QVERIFY(program->boxes.shown[0].text.contains(u"kjører ikke lenger"_qs));
    QVERIFY(!program->windows.reports().lookOnly());
    const std::optional<ReportOwner> now = ReportLock(QString(), u"1"_qs).currentOwner();
    QVERIFY(now);
    QCOMPARE(now->pid, QCoreApplication::applicationPid());
    QVERIFY(now->pid != pid);

    // The report given up (another folder chosen): the owner file goes.
    program->windows.reports().closeActiveReport();
    QVERIFY(!QFile::exists(reportlock::ownerFileName(u"1")));
}

// The window has KAST open with a result noted; the season's selection is
// written by the command line: without --force it waits for the window, with
// it the window's save is asked, and neither the selection nor the note is
// lost.
void TestSharedFolder::commandLineAgainstTheOpenWindow()
{
    openReport();
    QVERIFY(program->boxes.shown.isEmpty());
    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton8, Qt::LeftButton);
    noteResult(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs);
    QVERIFY(entry->Lagreknapp->isEnabled());
    program->boxes.shown.clear();

    QVERIFY(writeBytes(u"pool.csv"_qs, "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\r\n"
                                       "Per Hansen;1965;Kule;11,50;Moss;10.06\r\n"
                                       "Per Hansen;1965;Diskos;40,00;Moss;10.06\r\n"
                                       "Kari Lie;1960;Slegge;38,00;Moss;10.06\r\n"
                                       "Ola Berg;1955;Spyd;41,00;Moss;10.06\r\n"));
    const QStringList args{u"select"_qs, u"--dir"_qs,    QDir::currentPath(),
                           u"1"_qs,      u"pool.csv"_qs, u"--write"_qs};
    const ReportOwner window = *ReportLock(QString(), u"1"_qs).currentOwner();
    QCOMPARE(window.pid, QCoreApplication::applicationPid());
    const ProcessRun refused = runCli(args);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(reportlock::describeOwner(window).toUtf8()),
             refused.err.constData());
    QCOMPARE(fileBytes(kKastFile), QByteArray());

    const ProcessRun forced = runCli(args + QStringList{u"--force"_qs});
    QCOMPARE(forced.exitCode, 0);
    const QStringList selection = athletesInFile(kKastFile);
    QVERIFY(!selection.isEmpty());
    QVERIFY(selection.size() <= 4);

    // The window's save finds the selection: No takes it in, and the noted
    // discus stands in the fields to be noted again.
    program->boxes.shown.clear();
    program->boxes.answers = {ui::Answer::No};
    QTest::mouseClick(entry->Lagreknapp, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 2);
    QVERIFY(program->boxes.shown[0].text.contains(kKastFile));
    QVERIFY(program->boxes.shown[1].text.contains(u"Ada Diskos"_qs));
    QCOMPARE(athletesInFile(kKastFile), selection);
    QCOMPARE(entry->resultatliste->cell(2, 1), selection.first());
    QCOMPARE(entry->deltaker->text(), u"Ada Diskos"_qs);
    QVERIFY(!entry->Lagreknapp->isEnabled());
    QVERIFY(entry->Lagre->isEnabled());

    // Noted again and saved: the list holds what fits, the file what the
    // window shows, and the selection's file stays as a backup when written over.
    program->boxes.unscriptedAnswer = ui::Answer::Yes; // a full list asks to change row 1
    entry->Lagre->setFocus();
    key(Qt::Key_Return);
    program->boxes.unscriptedAnswer.reset();
    program->boxes.shown.clear();
    QTest::mouseClick(entry->Lagreknapp, Qt::LeftButton);
    QCOMPARE(program->boxes.texts(), QStringList());
    QVERIFY(athletesInFile(kKastFile).contains(u"Ada Diskos"_qs));
    QVERIFY(athletesInFile(kKastFile).size() <= 4);
}

// A synced cloud folder writes KAST with no lock at all: the window that has
// nothing unsaved shows it; one with a note asks before writing over it, and
// Yes keeps what it wrote over as a backup.
void TestSharedFolder::syncedFolderChangeWithoutALock()
{
    openReport();
    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton8, Qt::LeftButton);
    QVERIFY(writeBytes(kKastFile,
                       encodeResultRecord(kast(30, u"Synket Kule"_qs, u"12.00"_qs, u"800"_qs))));
    entry->checkGroupFile();
    QCOMPARE(entry->resultatliste->cell(2, 1), u"Synket Kule"_qs);
    QCOMPARE(program->boxes.shown.size(), 1); // what came in is said
    QVERIFY(program->boxes.shown[0].text.contains(u"RAPP14.VSR er endret av et annet program"_qs));
    QVERIFY(program->boxes.shown[0].text.contains(u"Synket Kule"_qs));

    noteResult(u"31"_qs, u"Ada Diskos"_qs, u"3500"_qs);
    const QByteArray synced =
        encodeResultRecord(kast(33, u"Synket Slegge"_qs, u"30.00"_qs, u"700"_qs));
    QVERIFY(writeBytes(kKastFile, synced));
    entry->checkGroupFile(); // unsaved notes: nothing reloaded under them
    for (int row = 1; row <= 4; ++row)
        QVERIFY(entry->resultatliste->cell(2, row) != u"Synket Slegge"_qs);
    QVERIFY(entry->Lagreknapp->isEnabled());

    program->boxes.shown.clear();
    program->boxes.answers = {ui::Answer::Yes};
    QTest::mouseClick(entry->Lagreknapp, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 2);
    QCOMPARE(program->boxes.shown[0].kind, ShownBox::Kind::Confirm);
    QCOMPARE(program->boxes.shown[0].choices, ui::Choices::SafeNo); // ENTER writes nothing over
    QVERIFY(program->boxes.shown[1].text.contains(u"RAPP14.VSR.bak"_qs));
    QCOMPARE(fileBytes(u"RAPP14.VSR.bak"_qs), synced);
    QVERIFY(athletesInFile(kKastFile).contains(u"Ada Diskos"_qs));
    QVERIFY(!entry->Lagreknapp->isEnabled());
}

// The text-file button of the total report, pressed again after the report
// was finished by hand in the editor: the finished file is kept and named.
void TestSharedFolder::handFinishedReportTextIsKept()
{
    openReport();
    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton12, Qt::LeftButton); // Totalrapport
    TotalReportView *view = entry->Panel6;
    QVERIFY(view->isVisible());
    QTest::mouseClick(view->SpeedButton23, Qt::LeftButton);
    QVERIFY(program->boxes.shown.isEmpty());
    const QByteArray written = fileBytes(u"RAPPORT.TXT"_qs);
    QVERIFY(written.contains("RESULTATRAPPORT VETERANSERIEN"));

    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, written + "Oslo, 1. oktober  Kari Nordmann\r\n"));
    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton12, Qt::LeftButton);
    QTest::mouseClick(view->SpeedButton23, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 1);
    QVERIFY2(program->boxes.shown[0].text.contains(u"RAPPORT.TXT.bak"_qs),
             qPrintable(program->boxes.shown[0].text));
    QCOMPARE(fileBytes(u"RAPPORT.TXT.bak"_qs), written + "Oslo, 1. oktober  Kari Nordmann\r\n");
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), written);
    QCOMPARE(program->runner.opened.count(u"Editor"_qs), 2);
}

// A selection's write over reports 1 and 2 stopped dead after its journal
// and two of its ten renames, as a crash there would leave it: opening a
// report of the folder completes it first, and says so.
void TestSharedFolder::interruptedSelectionIsCompletedWhenAReportIsOpened()
{
    QList<filetransaction::FileChange> changes;
    for (const QString &number : {u"1"_qs, u"2"_qs}) {
        for (int group = 1; group <= 5; ++group)
            changes.append(
                {groupFileName(number, group),
                 encodeResultRecord(kast(31, u"Knut %1"_qs.arg(group), u"40.00"_qs, u"700"_qs))});
    }
    QVERIFY(filetransaction::commitAll(QString(), changes).ok);
    const QByteArray written = fileBytes(groupFileName(u"2", 5));
    for (const filetransaction::FileChange &change : std::as_const(changes))
        QVERIFY(QFile::remove(change.name));
    const int steps = filetransaction::testing::lastStepCount(); // nothing to keep: 21
    filetransaction::testing::stopBeforeStep(steps - 10 + 3);
    const auto off = qScopeGuard([] { filetransaction::testing::stopBeforeStep(0); });
    QVERIFY(!filetransaction::commitAll(QString(), changes).ok);
    filetransaction::testing::stopBeforeStep(0);
    QVERIFY(QFile::exists(groupFileName(u"1", 2)));
    QVERIFY(!QFile::exists(groupFileName(u"2", 5)));

    openReport();
    QCOMPARE(program->boxes.shown.size(), 1);
    QVERIFY2(program->boxes.shown[0].text.contains(u"ble avbrutt; den er nå fullført"_qs),
             qPrintable(program->boxes.shown[0].text));
    QCOMPARE(fileBytes(groupFileName(u"2", 5)), written);
    QVERIFY(!QFile::exists(filetransaction::kJournalName.toString()));
}

// Copy A has LØP 1 open with a result noted and not saved; copy B (another
// process) takes the report over and saves a result there. A is told at once,
// its LAGRE writes nothing over B's work and keeps A's result in a file of
// its own; taking the report back is asked on its own, and the kept result
// is then noted again: in the end both results are in the report.
void TestSharedFolder::takenOverCopyLosesNothingAndOverwritesNothing()
{
    openReport();
    QVERIFY(program->boxes.shown.isEmpty());
    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton1, Qt::LeftButton); // LØP 1
    noteResult(u"2"_qs, u"Ada Løper"_qs, u"1500"_qs);
    QVERIFY(entry->Lagreknapp->isEnabled());

    OtherCopy b;
    QCOMPARE(b.start(u"1"_qs), QByteArray("opptatt"));
    QCOMPARE(b.say("ta over"), QByteArray("tatt"));
    const ReportOwner bOwner = *ReportLock(QString(), u"1"_qs).currentOwner();
    QCOMPARE(bOwner.pid, b.process.processId());
    QCOMPARE(b.say("noter 1 2 Bo_Løper 1400"), QByteArray("lagret"));
    const QByteArray bSaved = fileBytes(kLoep1File);
    QCOMPARE(athletesInFile(kLoep1File), QStringList{u"Bo Løper"_qs});

    // A is told when the folder changes, and still shows its own result.
    program->boxes.shown.clear();
    entry->checkGroupFile();
    QCOMPARE(program->boxes.shown.size(), 1);
    QVERIFY(program->boxes.shown[0].text.startsWith(u"Rapport 1 er tatt over av "_qs +
                                                    reportlock::describeOwner(bOwner)));
    QCOMPARE(entry->resultatliste->cell(2, 1), u"Ada Løper"_qs);

    // LAGRE: nothing written; the offer's default keeps A's result in a file.
    program->boxes.shown.clear();
    program->boxes.answers = {ui::Answer::Yes};
    QTest::mouseClick(entry->Lagreknapp, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 2);
    const ShownBox offer = program->boxes.shown[0];
    QCOMPARE(offer.kind, ShownBox::Kind::Confirm);
    QCOMPARE(offer.choices, ui::Choices::YesNo);
    QVERIFY2(offer.text.contains(u"tatt over av "_qs + reportlock::describeOwner(bOwner)),
             qPrintable(offer.text));
    QVERIFY(offer.text.contains(u"Ada Løper"_qs));
    const QStringList kept = keptFiles();
    QCOMPARE(kept.size(), 1);
    QVERIFY(program->boxes.shown[1].text.contains(kept[0]));
    const QString keptText = windows1252::decode(fileBytes(kept[0]));
    QVERIFY2(keptText.contains(u"\r\nLØP 1; "_qs) && keptText.contains(u"; Ada Løper; 1950; "_qs),
             qPrintable(keptText));
    QCOMPARE(fileBytes(kLoep1File), bSaved);
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList());
    QCOMPARE(entry->resultatliste->cell(2, 1), u"Bo Løper"_qs);
    QVERIFY(!entry->Lagreknapp->isEnabled());

    // Nor does the total report's text file get written here.
    program->boxes.shown.clear();
    QTest::mouseClick(entry->SpeedButton12, Qt::LeftButton);
    QTest::mouseClick(entry->Panel6->SpeedButton23, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 1);
    QVERIFY(program->boxes.shown[0].text.contains(u"RAPPORT.TXT er ikke skrevet"_qs));
    QVERIFY(!QFile::exists(u"RAPPORT.TXT"_qs));
    QCOMPARE(program->runner.opened.count(u"Editor"_qs), 0);

    // B was told nothing, and its next save finds its file as it left it.
    QCOMPARE(b.nextSaveIsTold(), QByteArray("ingen"));
    QCOMPARE(b.say("noter 1 2 Cato_Løper 1600"), QByteArray("lagret"));
    QCOMPARE(athletesInFile(kLoep1File).size(), 2);
    // With nothing unsaved, A's window shows B's new result, and says so.
    program->boxes.shown.clear();
    entry->checkGroupFile();
    QCOMPARE(program->boxes.shown.size(), 1);
    QVERIFY(program->boxes.shown[0].text.startsWith(u"Filen RAPP11.VSR er endret av "_qs +
                                                    reportlock::describeOwner(bOwner)));
    QVERIFY(program->boxes.shown[0].text.contains(u"Cato Løper"_qs));
    QCOMPARE(entry->resultatliste->cell(2, 2), u"Cato Løper"_qs);

    // A takes the report back: asked, and only a confirmed Yes takes it.
    program->boxes.shown.clear();
    program->boxes.answers = {ui::Answer::No, ui::Answer::Yes}; // "Ta over", then Yes
    openReport();
    QCOMPARE(program->boxes.shown.size(), 2);
    QCOMPARE(program->boxes.shown[1].choices, ui::Choices::SafeNo);
    QVERIFY(!program->windows.reports().lookOnly());
    QVERIFY(b.nextSaveIsTold().startsWith("Rapport 1 er tatt over av "));
    QCOMPARE(b.say("noter 1 2 Dag_Løper 1700"), QByteArray("ikke lagret"));

    // The kept result noted again and saved: all three are in the report.
    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton1, Qt::LeftButton);
    program->boxes.shown.clear();
    noteResult(u"2"_qs, u"Ada Løper"_qs, u"1500"_qs);
    QTest::mouseClick(entry->Lagreknapp, Qt::LeftButton);
    QCOMPARE(program->boxes.texts(), QStringList());
    QStringList athletes = athletesInFile(kLoep1File);
    athletes.sort();
    QCOMPARE(athletes, (QStringList{u"Ada Løper"_qs, u"Bo Løper"_qs, u"Cato Løper"_qs}));
}

// The same take-over while A has nothing unsaved: A's window takes B's file
// in and says what came, and who brought it.
void TestSharedFolder::takenOverCopyWithNothingUnsavedSaysWhatCameIn()
{
    openReport();
    openEntryWindow();
    QTest::mouseClick(entry->SpeedButton1, Qt::LeftButton);
    OtherCopy b;
    QCOMPARE(b.start(u"1"_qs), QByteArray("opptatt"));
    QCOMPARE(b.say("ta over"), QByteArray("tatt"));
    const ReportOwner bOwner = *ReportLock(QString(), u"1"_qs).currentOwner();
    QCOMPARE(b.say("noter 1 2 Bo_Løper 1400"), QByteArray("lagret"));

    program->boxes.shown.clear();
    entry->checkGroupFile();
    QCOMPARE(program->boxes.shown.size(), 2);
    QVERIFY(program->boxes.shown[0].text.startsWith(u"Rapport 1 er tatt over av "_qs));
    const QString tookIn = program->boxes.shown[1].text;
    QVERIFY2(
        tookIn.startsWith(u"Filen RAPP11.VSR er endret av "_qs + reportlock::describeOwner(bOwner)),
        qPrintable(tookIn));
    QVERIFY(tookIn.contains(u"Nytt i lista:"_qs));
    QVERIFY(tookIn.contains(u"Bo Løper"_qs));
    QCOMPARE(entry->resultatliste->cell(2, 1), u"Bo Løper"_qs);
    QVERIFY(keptFiles().isEmpty());
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("HOLD_REPORT")) {
        QCoreApplication app(argc, argv);
        return otherCopy();
    }
    QApplication app(argc, argv);
    TestSharedFolder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_sharedfolder.moc"
