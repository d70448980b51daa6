#include "entry/seasonwindow.h"
#include "support/records.h"

#include "common/filetransaction.h"
#include "common/reportlock.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "reportfixtures.h"
#include "scoring/eventcatalogue.h"
#include "support/doubles.h"
#include "support/tempworkdir.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

#include <QDir>
#include <QElapsedTimer>
#include <QMap>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <memory>
#include <random>

namespace {

using namespace reportfixtures;

ReportRecord report(std::int32_t number, const QString &divisionAndGender)
{
    return reportRecord(number, u"IL Tyrving"_qs, divisionAndGender, {.year = u"2023"_qs});
}

const QByteArray kPool = "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\n"
                         "Ola Nordmann;1971;100 m;1234;Bislett;08.06\n"
                         "Per Hansen;1965;Kule;11,50;Moss;10.06\n"
                         "Knut;abcd;Kule;11,50;Moss;10.06\n";

QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

using FileSet = QMap<QString, QByteArray>; // group file -> bytes; missing files absent

// The group files of reports 1 and 2 as they are.
FileSet groupFiles()
{
    FileSet set;
    for (const QString &number : {u"1"_qs, u"2"_qs}) {
        for (int group = 1; group <= 5; ++group) {
            const QString name = groupFileName(number, group);
            if (QFileInfo::exists(name))
                set.insert(name, fileBytes(name));
        }
    }
    return set;
}

// Puts the group files back as `set` holds them, and removes the backups and
// whatever a write left beside them.
bool restore(const FileSet &set)
{
    QDir dir;
    for (const QString &name : dir.entryList({u"RAPP1?.VSR*"_qs, u"RAPP2?.VSR*"_qs, u".~*"_qs},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        if (!dir.remove(name))
            return false;
    }
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        if (!writeBytes(it.key(), it.value()))
            return false;
    }
    return true;
}

QStringList commitLeftovers()
{
    return QDir().entryList({u".~utvalg*"_qs}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

class TestSeasonWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsEveryRowAndTheSelection();
    void refusedRowsStopTheWrite();
    void writeAfterConfirmation();
    void declinedConfirmationWritesNothing();
    void pastedRowsAndTwoTeams();
    void missingInputIsTold();
    void everyReasonShownWhole();
    void highRowIsIncludedByItsCheckBox();
    void nothingWrittenOverAnotherHolder();
    void aWriteThatFailsPartWayLeavesTheReportsAsTheyWere();
    void anInterruptedWriteIsCompletedWhenTheWindowReads();
    void killedWritesAreWholeWhenTheWindowReads();

private:
    void typeInto(QWidget *field, const QString &text);
    void read();
    // Reads reports 1 and 2 with the pool and writes their selection, the
    // confirmation answered Yes.
    void readAndWrite();
    // The group files before and after an uninterrupted write of reports 1
    // and 2; the folder is left as before.
    void beforeAndAfter(FileSet &before, FileSet &after);

    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<RecordingBoxes> m_boxes;
    std::unique_ptr<Tsesongform> m_window;
};

void TestSeasonWindow::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    const ReportListFile list(u"RAPPORT.VSR"_qs);
    QVERIFY(list.write(report(1, u"2. div  Menn"_qs)).ok);
    QVERIFY(list.write(report(2, u"4. div  Menn"_qs)).ok);
    ResultRecord stored = result(2, u"Ola Nordmann"_qs, u"700"_qs);
    stored.birthYear = u"1971"_qs;
    QVERIFY(writeBytes(groupFileName(u"1", 1), encodeResultRecord(stored)));
    m_boxes = std::make_unique<RecordingBoxes>();
    m_window = std::make_unique<Tsesongform>();
    m_window->setReportNumbers(u"1"_qs);
    m_window->showAndActivate();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestSeasonWindow::cleanup()
{
    m_window.reset();
    QCOMPARE(m_boxes->unscripted, 0);
    m_boxes.reset();
    m_dir.reset();
}

void TestSeasonWindow::typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

void TestSeasonWindow::read()
{
    QTest::mouseClick(m_window->Lesknapp, Qt::LeftButton);
}

void TestSeasonWindow::readAndWrite()
{
    m_window->rapporter->setText(u"1,2"_qs);
    m_window->filnavn->setText(u"pool.txt"_qs);
    read();
    m_boxes->answers = {ui::Answer::Yes};
    QTest::mouseClick(m_window->Skrivknapp, Qt::LeftButton);
}

void TestSeasonWindow::beforeAndAfter(FileSet &before, FileSet &after)
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool.first(kPool.lastIndexOf("Knut"))));
    before = groupFiles();
    readAndWrite();
    QVERIFY(m_window->written());
    after = groupFiles();
    QCOMPARE(after.size(), 10);
    QVERIFY(after != before);
    QVERIFY(restore(before));
    m_boxes->shown.clear();
}

void TestSeasonWindow::showsEveryRowAndTheSelection()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool.first(kPool.lastIndexOf("Knut"))));
    QCOMPARE(m_window->rapporter->text(), u"1"_qs);
    typeInto(m_window->filnavn, u"pool.txt"_qs);
    read();
    QCOMPARE(m_boxes->shown.size(), 0);

    const QTableWidget *table = m_window->resultater;
    QCOMPARE(table->rowCount(), 3);
    // The stored 100 m (700) and the pool's (827): one athlete, one event, so
    // only the better counts.
    QCOMPARE(rowTexts(table, 0),
             (QStringList{u"1/1"_qs, u"100 m"_qs, u"Ola Nordmann"_qs, u"1971"_qs, u"13.45"_qs,
                          u"700"_qs, u"Bergen"_qs, u"12.06"_qs, QString(), QString(), QString()}));
    QCOMPARE(rowTexts(table, 1),
             (QStringList{u"2"_qs, u"100 m"_qs, u"Ola Nordmann"_qs, u"1971"_qs, u"12.34"_qs,
                          u"827"_qs, u"Bislett"_qs, u"08.06"_qs, u"1"_qs, u"LØP 1"_qs, QString()}));
    QCOMPARE(rowTexts(table, 2),
             (QStringList{u"3"_qs, u"Kule(6)"_qs, u"Per Hansen"_qs, u"1965"_qs, u"11.50"_qs,
                          u"745"_qs, u"Moss"_qs, u"10.06"_qs, u"1"_qs, u"KAST"_qs, QString()}));
    QCOMPARE(m_window->summer->text(), u"Rapport 1: ny sum 1572 (nå 700)"_qs);
    QVERIFY(m_window->Skrivknapp->isEnabled());
    QCOMPARE(QApplication::focusWidget(), m_window->resultater);

    // Every group's title fits the group column whole, in the bold of a
    // chosen row and in the table's own font, within the cell's margins.
    const int column = 9;
    QVERIFY(table->item(1, column)->font().bold());
    for (const QFont &font : {table->item(1, column)->font(), table->font()}) {
        for (int group = 1; group <= kGroupCount; ++group) {
            const QString title = groupListTitle(group).toString();
            const int needed = QFontMetrics(font).horizontalAdvance(title) + 8;
            QVERIFY2(needed <= table->columnWidth(column),
                     qPrintable(
                         u"%1: %2 > %3"_qs.arg(title).arg(needed).arg(table->columnWidth(column))));
        }
    }
}

void TestSeasonWindow::refusedRowsStopTheWrite()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool));
    typeInto(m_window->filnavn, u"pool.txt"_qs);
    read();
    const QTableWidget *table = m_window->resultater;
    QCOMPARE(table->rowCount(), 4);
    // The refused row as the file gives it, and its reason.
    QCOMPARE(
        rowTexts(table, 3),
        (QStringList{u"4"_qs, u"Kule"_qs, u"Knut"_qs, u"abcd"_qs, u"11,50"_qs, QString(),
                     u"Moss"_qs, u"10.06"_qs, QString(), QString(),
                     u"Fødselsåret er ikke korrekt notert ! Angi årstallet med 4 siffer."_qs}));
    QVERIFY(m_window->summer->text().contains(u"1 rad(er) ble avvist"_qs));
    QVERIFY(!m_window->Skrivknapp->isEnabled());
}

void TestSeasonWindow::writeAfterConfirmation()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool.first(kPool.lastIndexOf("Knut"))));
    const QByteArray stored = fileBytes(groupFileName(u"1", 1));
    typeInto(m_window->filnavn, u"pool.txt"_qs);
    read();
    m_boxes->answers = {ui::Answer::Yes};
    QTest::mouseClick(m_window->Skrivknapp, Qt::LeftButton);

    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(m_boxes->shown[0].kind, ShownBox::Kind::Confirm);
    QCOMPARE(m_boxes->shown[0].lines,
             (QStringList{u"Rapport 1: RAPP11.VSR .. RAPP15.VSR erstattes med utvalget, sum "
                          u"1572 (nå 700)."_qs,
                          QString(), u"De gamle gruppefilene beholdes som reservekopier (.bak)."_qs,
                          u"Vil du skrive utvalget?"_qs}));
    QCOMPARE(m_boxes->shown[1].lines,
             (QStringList{u"Utvalget er skrevet til rapportens grupper."_qs, u"Reservekopier:"_qs,
                          u"RAPP11.VSR.bak"_qs}));
    QVERIFY(m_window->written());
    QVERIFY(!m_window->Skrivknapp->isEnabled());
    QCOMPARE(fileBytes(u"RAPP11.VSR.bak"_qs), stored);

    ResultList list;
    ReportTotals totals;
    QVERIFY(readGroup(QString(), u"1", 1, list, totals).status.ok);
    QCOMPARE(list.row(1).result, u"12.34"_qs);
    QVERIFY(list.row(2).isEmpty());
    QVERIFY(readGroup(QString(), u"1", 4, list, totals).status.ok);
    QCOMPARE(list.row(1).event, u"Kule(6)"_qs);
    QCOMPARE(totals.totalPoints, 827 + 745);
}

void TestSeasonWindow::declinedConfirmationWritesNothing()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool.first(kPool.lastIndexOf("Knut"))));
    const QByteArray stored = fileBytes(groupFileName(u"1", 1));
    typeInto(m_window->filnavn, u"pool.txt"_qs);
    read();
    m_boxes->answers = {ui::Answer::No};
    QTest::mouseClick(m_window->Skrivknapp, Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(!m_window->written());
    QCOMPARE(fileBytes(groupFileName(u"1", 1)), stored);
    QVERIFY(!QFile::exists(u"RAPP11.VSR.bak"_qs));
    QVERIFY(!QFile::exists(groupFileName(u"1", 4)));
}

// Rows pasted from a spreadsheet arrive TAB-separated. Two teams, report 2
// first: with two a group it has room for every result, so report 1 is left
// none, not even the 100 m stored in its own file.
void TestSeasonWindow::pastedRowsAndTwoTeams()
{
    m_window->rapporter->clear();
    typeInto(m_window->rapporter, u"2,1"_qs);
    m_window->limtekst->setPlainText(u"utøver\tfødselsår\tøvelse\tresultat\tsted\tdato\n"
                                     u"Per Hansen\t1965\tKule\t11,50\tMoss\t10.06\n"
                                     u"Per Hansen\t1965\tDiskos\t38,00\tMoss\t10.06\n"
                                     u"Knut Lie\t1960\tSpyd\t40,00\tMoss\t10.06\n"_qs);
    read();
    QCOMPARE(m_boxes->shown.size(), 0);
    QCOMPARE(m_window->summer->text(),
             u"Rapport 2: ny sum 2794 (nå 0)\nRapport 1: ny sum 0 (nå 700)"_qs);
    // The stored 100 m is Ola's only result: the first team (report 2) takes
    // it from report 1's file, named with its report.
    const QTableWidget *table = m_window->resultater;
    QCOMPARE(rowTexts(table, 0).first(), u"1:1/1"_qs);
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(rowTexts(table, row)[8], u"2"_qs);
}

// A report opened only to look (another copy has it) and a second report
// that another copy holds are both left as they are.
void TestSeasonWindow::nothingWrittenOverAnotherHolder()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool.first(kPool.lastIndexOf("Knut"))));
    const QByteArray stored = fileBytes(groupFileName(u"1", 1));

    m_window->setOpenReport(u"1"_qs, true);
    typeInto(m_window->filnavn, u"pool.txt"_qs);
    read();
    QVERIFY(!m_window->Skrivknapp->isEnabled());
    QVERIFY(m_window->summer->text().endsWith(
        u"Rapporten er åpnet bare for å se på, fordi en annen har den åpen: utvalget kan "
        u"ikke skrives herfra."_qs));
    m_window->SkrivknappClick();
    QCOMPARE(m_boxes->shown.size(), 0);

    // Report 1 is ours; report 2 is held elsewhere (here by another owner of
    // this process, which is alive, as another copy would be).
    ReportLock other(u"."_qs, u"2"_qs);
    QCOMPARE(other.acquire().status, LockStatus::Taken);
    m_window->setOpenReport(u"1"_qs, false);
    m_window->rapporter->clear();
    typeInto(m_window->rapporter, u"1,2"_qs);
    read();
    QVERIFY(m_window->Skrivknapp->isEnabled());
    m_boxes->answers = {ui::Answer::Yes};
    QTest::mouseClick(m_window->Skrivknapp, Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(m_boxes->shown[1].lines.first(), u"Utvalget ble ikke skrevet."_qs);
    QVERIFY(m_boxes->shown[1].lines.value(1).startsWith(u"Rapport 2 er åpen hos "_qs));
    QVERIFY(!m_window->written());
    QCOMPARE(fileBytes(groupFileName(u"1", 1)), stored);
    QVERIFY(!QFile::exists(u"RAPP11.VSR.bak"_qs));
}

void TestSeasonWindow::missingInputIsTold()
{
    read();
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown[0].text,
             u"Velg en resultatfil, eller lim inn resultatene fra regnearket."_qs);
    QCOMPARE(QApplication::focusWidget(), m_window->filnavn);

    m_window->rapporter->setText(u"9"_qs);
    typeInto(m_window->filnavn, u"finnes-ikke.txt"_qs);
    read();
    QCOMPARE(m_boxes->shown.size(), 2);
    QVERIFY(m_boxes->shown[1].text.startsWith(u"rapport 9 finnes ikke"_qs));
    QCOMPARE(QApplication::focusWidget(), m_window->rapporter);

    m_window->rapporter->setText(u"1"_qs);
    read();
    QCOMPARE(m_boxes->shown.size(), 3);
    QVERIFY(m_boxes->shown[2].text.contains(u"finnes-ikke.txt kunne ikke leses"_qs));
    QVERIFY(!m_window->Skrivknapp->isEnabled());
}

// A row with several faults shows each, and its row is tall enough for them.
void TestSeasonWindow::everyReasonShownWhole()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\n"
                                       "Knut;19xx;Kule;11,5x;Moss;08.06.2022\n"));
    typeInto(m_window->filnavn, u"pool.txt"_qs);
    read();
    const QTableWidget *table = m_window->resultater;
    QCOMPARE(table->rowCount(), 2);
    const QTableWidgetItem *note = table->item(1, 10);
    const QStringList reasons = note->text().split(u"; "_qs);
    QCOMPARE(reasons.size(), 3);
    QVERIFY(reasons[0].startsWith(u"Fødselsåret er ikke korrekt notert"_qs));
    QVERIFY(reasons[1].startsWith(u"Ikke gyldig resultatformat"_qs));
    QVERIFY(reasons[2].startsWith(u"datoen «08.06.2022» er fra 2022"_qs));
    QCOMPARE(note->toolTip(), note->text());
    // Wrapped in its column, the whole text fits the row's height.
    const QFontMetrics metrics(note->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, table->columnWidth(10) - 8, 10000),
                                              Qt::TextWordWrap, note->text());
    QVERIFY2(table->rowHeight(1) >= needed.height(),
             qPrintable(u"%1 < %2"_qs.arg(table->rowHeight(1)).arg(needed.height())));
}

// A row above 1500 points is shown with the warning and left out; checking
// it in «Merknad» (by the space bar) makes the selection again with it.
void TestSeasonWindow::highRowIsIncludedByItsCheckBox()
{
    QVERIFY(writeBytes(u"pool.txt"_qs, kPool.first(kPool.lastIndexOf("Knut")) +
                                           "Gammel Mann;1930;100 m;1300;Moss;10.06\n"));
    typeInto(m_window->filnavn, u"pool.txt"_qs);
    read();
    QCOMPARE(m_boxes->shown.size(), 0);
    QTableWidget *table = m_window->resultater;
    QCOMPARE(table->rowCount(), 4);
    QTableWidgetItem *note = table->item(3, 10);
    QCOMPARE(rowTexts(table, 3).first(5),
             (QStringList{u"4"_qs, u"100 m"_qs, u"Gammel Mann"_qs, u"1930"_qs, u"13.00"_qs}));
    QCOMPARE(rowTexts(table, 3)[5], u"1548"_qs);
    QVERIFY(note->text().startsWith(u"Poengsummen tilsier at resultatet"_qs));
    QCOMPARE(note->checkState(), Qt::Unchecked);
    QCOMPARE(rowTexts(table, 3)[8], QString());
    QVERIFY(m_window->summer->text().startsWith(u"Rapport 1: ny sum 1572 (nå 700)\n1 rad(er) "
                                                u"har mer enn 1500 poeng"_qs));
    // A warning, not a refusal: the selection can be written.
    QVERIFY(m_window->Skrivknapp->isEnabled());

    table->setCurrentCell(3, 10);
    QTest::keyClick(table, Qt::Key_Space);
    note = table->item(3, 10);
    QCOMPARE(note->checkState(), Qt::Checked);
    QCOMPARE(rowTexts(table, 3)[8], u"1"_qs);
    QCOMPARE(rowTexts(table, 3)[9], u"LØP 1"_qs);
    QCOMPARE(m_window->summer->text(), u"Rapport 1: ny sum 3120 (nå 700)"_qs);
    QCOMPARE(table->currentRow(), 3);

    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(table->item(3, 10)->checkState(), Qt::Unchecked);
    QCOMPARE(m_window->summer->text().section(u'\n', 0, 0), u"Rapport 1: ny sum 1572 (nå 700)"_qs);
}

// Each step of the write made to fail in turn (a file written beside its
// target, the journal, a rename as when another program holds the file open):
// the window says the selection was not written and which file stopped it,
// both reports are as they were, and the next write goes through.
void TestSeasonWindow::aWriteThatFailsPartWayLeavesTheReportsAsTheyWere()
{
    FileSet before;
    FileSet after;
    beforeAndAfter(before, after);
    const int steps = filetransaction::testing::lastStepCount();
    QCOMPARE(steps, 2 * 10 + 1 + 1); // one old group file is kept
    const auto off = qScopeGuard([] { filetransaction::testing::failAtStep(0); });
    for (int step = 1; step <= steps; ++step) {
        QVERIFY(restore(before));
        m_boxes->shown.clear();
        filetransaction::testing::failAtStep(step);
        readAndWrite();
        filetransaction::testing::failAtStep(0);
        QCOMPARE(m_boxes->shown.size(), 2);
        const QStringList told = m_boxes->shown[1].lines;
        QCOMPARE(told.value(0), u"Utvalget ble ikke skrevet."_qs);
        QVERIFY2(told.value(1).contains(u" kunne ikke skrives: "_qs) &&
                     told.value(1).endsWith(u"ingenting er endret"_qs),
                 qPrintable(told.value(1)));
        QVERIFY2(groupFiles() == before, qPrintable(u"step %1"_qs.arg(step)));
        QCOMPARE(commitLeftovers(), QStringList());
    }
    m_boxes->shown.clear();
    readAndWrite();
    QCOMPARE(m_boxes->shown.value(1).lines.value(0),
             u"Utvalget er skrevet til rapportens grupper."_qs);
    QCOMPARE(groupFiles(), after);
}

// The write stopped dead before each of its steps in turn, as a crash there
// would: the window's next reading completes it once its journal is in place
// and says so, before it reads the reports; before that the reports are as
// they were. Either way the next write gives the same bytes.
void TestSeasonWindow::anInterruptedWriteIsCompletedWhenTheWindowReads()
{
    FileSet before;
    FileSet after;
    beforeAndAfter(before, after);
    const int steps = filetransaction::testing::lastStepCount();
    const int journalStep = steps - 10;
    const auto off = qScopeGuard([] { filetransaction::testing::stopBeforeStep(0); });
    for (int step = 1; step <= steps; ++step) {
        QVERIFY(restore(before));
        m_boxes->shown.clear();
        filetransaction::testing::stopBeforeStep(step);
        readAndWrite();
        filetransaction::testing::stopBeforeStep(0);
        QCOMPARE(m_boxes->shown.value(1).lines.value(0), u"Utvalget ble ikke skrevet."_qs);

        m_boxes->shown.clear();
        read();
        if (step <= journalStep) {
            QCOMPARE(m_boxes->shown.size(), 0);
            QCOMPARE(groupFiles(), before);
        } else {
            QCOMPARE(m_boxes->shown.size(), 1);
            QVERIFY2(m_boxes->shown[0].text.contains(u"ble avbrutt; den er nå fullført"_qs),
                     qPrintable(m_boxes->shown[0].text));
            QCOMPARE(groupFiles(), after);
        }
        QCOMPARE(commitLeftovers(), QStringList());
        QVERIFY(m_window->Skrivknapp->isEnabled());
        m_boxes->shown.clear();
        readAndWrite();
        QCOMPARE(m_boxes->shown.value(1).lines.value(0),
                 u"Utvalget er skrevet til rapportens grupper."_qs);
        QCOMPARE(groupFiles(), after);
    }
}

// The window's write in a process of its own (a fork of this one), killed
// at a random moment while it writes: the window's next reading finds the
// reports either as they were or as the write makes them, and its next
// write gives the uninterrupted write's bytes.
void TestSeasonWindow::killedWritesAreWholeWhenTheWindowReads()
{
#ifdef Q_OS_WIN
    QSKIP("the write is killed in a fork of the test, which Windows has not");
#else
    FileSet before;
    FileSet after;
    beforeAndAfter(before, after);
    QElapsedTimer once;
    once.start();
    readAndWrite();
    const qint64 writeMicroseconds = once.nsecsElapsed() / 1000;
    QCOMPARE(groupFiles(), after);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> delay(0, writeMicroseconds * 3 / 2);
    QElapsedTimer timer;
    timer.start();
    int kills = 0;
    int asBefore = 0;
    int recovered = 0;
    while (kills < 60 && timer.elapsed() < 8000) {
        QVERIFY(restore(before));
        m_window->rapporter->setText(u"1,2"_qs);
        m_window->filnavn->setText(u"pool.txt"_qs);
        read();
        m_boxes->shown.clear();
        m_boxes->answers = {ui::Answer::Yes};
        std::fflush(nullptr);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            m_window->SkrivknappClick();
            ::_exit(m_window->written() ? 0 : 1);
        }
        ::usleep(useconds_t(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ++kills;
        m_boxes->answers.clear();

        read();
        recovered += m_boxes->shown.size();
        const FileSet now = groupFiles();
        QVERIFY2(now == before || now == after,
                 qPrintable(u"after kill %1 the reports are half written"_qs.arg(kills)));
        asBefore += now == before ? 1 : 0;
        QCOMPARE(commitLeftovers(), QStringList());
        m_boxes->shown.clear();
        m_boxes->answers = {ui::Answer::Yes};
        QTest::mouseClick(m_window->Skrivknapp, Qt::LeftButton);
        QCOMPARE(m_boxes->shown.value(1).lines.value(0),
                 u"Utvalget er skrevet til rapportens grupper."_qs);
        QCOMPARE(groupFiles(), after);
    }
    qInfo("random seed %u; a write takes %lld us; %d kills, %d left the reports as before, %d "
          "interrupted writes completed or rolled back",
          seed, writeMicroseconds, kills, asBefore, recovered);
    QVERIFY(kills >= 10);
#endif
}

QTEST_MAIN(TestSeasonWindow)
#include "test_seasonwindow.moc"
