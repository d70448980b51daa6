/*
 * Drives the standings window through its fields and buttons, using received reports written into
 * a temporary work folder. Each test types a folder into mappe and presses Beregnknapp, then
 * checks the team tables, the status line, the findings text, saved files and the boxes shown.
 * receivedReport builds each report with the writer and scores its rows with standings::scoreRow,
 * so the file's points agree with the computation. RecordingBoxes keeps every box in shown and
 * answers file dialogs from fileNames. RecordingModalRunner lists opened forms and hands each to
 * whileOpen. init creates these before the window, and cleanup destroys the window first.
 */
#include "output/standingswindow.h"

#include "report/groupresultfile.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"
#include "support/doubles.h"
#include "support/files.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// A received report as the program writes it, its points right.
QByteArray receivedReport(const QString &club, const QString &division,
                          const QList<std::pair<QString, QString>> &runners,
                          const QString &district = {})
{
    // Gender follows the division text: "Menn" means men, anything else women.
    const Gender gender = division.contains(u"Menn") ? Gender::Men : Gender::Women;
    ReportTotals totals;
    std::array<ResultList, kGroupCount> lists;
    QByteArray bytes;
    // Every runner gets event 2, birth year 1971, Bergen and 12.06. Its points are scoreRow's
    // value for 2023 and that gender, so the points match what the window computes.
    for (const auto &[athlete, result] : runners) {
        ResultRecord record =
            resultRecord(2, athlete, u"1971"_qs, result, {}, u"Bergen"_qs, u"12.06"_qs);
        record.pointsText =
            QString::number(standings::scoreRow(resultFromRecord(record), 2023, gender));
        bytes += encodeResultRecord(record);
    }
    // All runners go into group 1.
    addGroupRecords(bytes, 1, 0, lists[0], totals);
    const ReportRecord header =
        reportRecord(1, club, division, {.district = district, .year = u"2023"_qs});
    return encodeReportText(reportHeaderFromRecord(header), composeTotalReport(lists, totals));
}

// One text per column, empty for a cell with no item.
QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

} // namespace

class TestStandingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void computesAndShowsTheTables();
    void opensAReceivedReport();
    void savesPagePdfAndList();
    void clubFoldersAndHandEditsAreNotLost();
    void missingFolderIsTold();
    void districtSeries();

private:
    void compute(const QString &folder);

    // Holds the files each test writes; it is reset last in cleanup.
    std::unique_ptr<TempWorkDir> m_dir;
    std::unique_ptr<RecordingBoxes> m_boxes;
    std::unique_ptr<RecordingModalRunner> m_runner;
    std::unique_ptr<Tserietabeller> m_window;
};

void TestStandingsWindow::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(u"innkommet"_qs));
    QVERIFY(writeBytes(u"innkommet/orsta.txt"_qs,
                       receivedReport(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs,
                                      {{u"Ola Nordmann"_qs, u"12.34"_qs}})));
    QVERIFY(writeBytes(u"innkommet/volda.txt"_qs,
                       receivedReport(u"Volda TI"_qs, u"2. divisjon  Menn"_qs,
                                      {{u"Per"_qs, u"12.10"_qs}, {u"Per"_qs, u"12.20"_qs}})));
    QVERIFY(writeBytes(
        u"innkommet/hareid.txt"_qs,
        receivedReport(u"Hareid IL"_qs, u"1. divisjon  Kvinner"_qs, {{u"Kari"_qs, u"14.00"_qs}})));
    QVERIFY(writeBytes(u"innkommet/brev.txt"_qs, "Hei!\r\n"));
    m_boxes = std::make_unique<RecordingBoxes>();
    m_runner = std::make_unique<RecordingModalRunner>();
    m_window = std::make_unique<Tserietabeller>();
    m_window->showAndActivate();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestStandingsWindow::cleanup()
{
    // The window is destroyed first, so anything it asks of the boxes while closing is counted
    // before the check that no unscripted box appeared.
    m_window.reset();
    QCOMPARE(m_boxes->unscripted, 0);
    m_runner.reset();
    m_boxes.reset();
    m_dir.reset();
}

void TestStandingsWindow::compute(const QString &folder)
{
    // Key clicks go to the focused widget, so the folder field must have focus. The text is added
    // to what the field already holds, so a second compute clears it first.
    QCOMPARE(QApplication::focusWidget(), m_window->mappe);
    QTest::keyClicks(m_window->mappe, folder);
    QTest::mouseClick(m_window->Beregnknapp, Qt::LeftButton);
}

void TestStandingsWindow::computesAndShowsTheTables()
{
    // The web page button stays disabled until a computation has produced tables.
    QVERIFY(!m_window->Nettknapp->isEnabled());
    compute(u"innkommet"_qs);
    QVERIFY(m_boxes->shown.isEmpty());
    // After computing, focus moves to the table chooser, which lists men's 2. divisjon and then
    // women's 1. divisjon.
    QCOMPARE(QApplication::focusWidget(), m_window->tabellvalg);
    QCOMPARE(m_window->tabellvalg->count(), 2);
    QCOMPARE(m_window->tabellvalg->itemText(0), u"Menn, 2. divisjon"_qs);
    // The letter brev.txt is the one thing that could not be used.
    QCOMPARE(m_window->status->text(),
             u"3 rapporter for 2023, 2 tabeller; 1 ting kunne ikke brukes (se Funn)"_qs);

    const QTableWidget *table = m_window->lagtabell;
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(rowTexts(table, 0).mid(0, 2), (QStringList{u"1"_qs, u"Volda TI"_qs}));
    QCOMPARE(rowTexts(table, 0).mid(4), (QStringList{u"2"_qs, u"↑ opp, premie"_qs, u"1"_qs}));
    QCOMPARE(rowTexts(table, 1).mid(0, 2), (QStringList{u"2"_qs, u"Ørsta IL"_qs}));
    // The first team's findings, in words: Per twice in 100 m. Then the
    // letter that is no report.
    const QString findings = m_window->funn->toPlainText();
    // The selected first row is Volda TI, so its findings come first: Per is entered twice in 100
    // m.
    QVERIFY2(
        findings.startsWith(u"LØP 1 rad 1: Samme øvelse flere ganger – Per (1971) er ført 2"_qs),
        qPrintable(findings));
    // The findings are given in words, not as the internal code.
    QVERIFY(!findings.contains(u"same-event"_qs));
    // Named as the reading names it, with «/» on every system, as the
    // command line names it.
    QVERIFY(findings.contains(u"Ikke brukt eller ikke lest:\n"_qs + u"innkommet/brev.txt"_qs));

    // The keyboard moves through the teams and the tables.
    m_window->lagtabell->setFocus();
    // Down in the team table selects Ørsta IL, whose findings then replace Volda's.
    QTest::keyClick(m_window->lagtabell, Qt::Key_Down);
    QVERIFY(m_window->funn->toPlainText().startsWith(u"Ørsta IL: ingen funn.\n"_qs));
    m_window->tabellvalg->setFocus();
    // Down in the chooser switches to the women's table, where Hareid IL is first.
    QTest::keyClick(m_window->tabellvalg, Qt::Key_Down);
    QCOMPARE(m_window->tabellvalg->currentText(), u"Kvinner, 1. divisjon"_qs);
    QCOMPARE(rowTexts(m_window->lagtabell, 0).value(1), u"Hareid IL"_qs);
    QVERIFY(m_window->Nettknapp->isEnabled());
}

void TestStandingsWindow::opensAReceivedReport()
{
    compute(u"innkommet"_qs);
    QString shown;
    // The callback reads the opened form's text and accepts it. The text shown is Volda's report,
    // the selected team's.
    m_runner->whileOpen = [&shown](ui::Form &child) {
        shown = static_cast<Tmottattrapport &>(child).tekst->toPlainText();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(m_window->Apneknapp, Qt::LeftButton);
    QCOMPARE(m_runner->opened, QStringList{u"mottattrapport"_qs});
    QVERIFY(shown.contains(u"RESULTATRAPPORT VETERANSERIEN  2023"_qs));
    QVERIFY(shown.contains(u"Volda TI"_qs));
}

void TestStandingsWindow::savesPagePdfAndList()
{
    compute(u"innkommet"_qs);
    // The four save dialogs take these answers in order, and the empty last one cancels.
    m_boxes->fileNames = {u"tabeller.html"_qs, u"tabeller.pdf"_qs, u"neste.tsv"_qs, QString()};
    QTest::mouseClick(m_window->Nettknapp, Qt::LeftButton);
    QTest::mouseClick(m_window->Pdfknapp, Qt::LeftButton);
    QTest::mouseClick(m_window->Nesteknapp, Qt::LeftButton);
    // Cancelled: nothing written, nothing told.
    QTest::mouseClick(m_window->Nettknapp, Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 4);
    // The dialogs start in the folder of the received reports.
    QCOMPARE(m_boxes->shown[0].suggestedPath,
             QDir(u"innkommet"_qs).absoluteFilePath(u"serietabeller-2023.html"_qs));
    QCOMPARE(m_boxes->shown[2].suggestedPath,
             QDir(u"innkommet"_qs).absoluteFilePath(u"divisjoner-2024.tsv"_qs));
    QVERIFY(fileBytes(u"tabeller.html"_qs).startsWith("<!DOCTYPE html>"));
    QVERIFY(fileBytes(u"tabeller.pdf"_qs).startsWith("%PDF"));
    // One tab-separated line per team, the two men's teams before the women's team.
    QCOMPARE(fileBytes(u"neste.tsv"_qs),
             QByteArray("Menn\t1\tVolda TI\t2. divisjon  Menn\n"
                        "Menn\t1\tØrsta IL\t2. divisjon  Menn\n"
                        "Kvinner\t2\tHareid IL\t1. divisjon  Kvinner\n"));
}

// One report at the top of the folder and the others in a folder per club:
// every team is in the tables, what is no report is listed, and a line the
// reader cannot place stands among its team's findings.
void TestStandingsWindow::clubFoldersAndHandEditsAreNotLost()
{
    // One report sits at the top and the others in club folders, one of them two levels down, so
    // the search goes below the top folder.
    QVERIFY(QDir().mkpath(u"mottatt/Volda TI"_qs));
    QVERIFY(QDir().mkpath(u"mottatt/Hareid IL/vedlegg"_qs));
    QVERIFY(writeBytes(u"mottatt/RAPPORT.TXT"_qs,
                       receivedReport(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs,
                                      {{u"Ola Nordmann"_qs, u"12.34"_qs}})));
    QByteArray volda = receivedReport(u"Volda TI"_qs, u"2. divisjon  Menn"_qs,
                                      {{u"Per"_qs, u"12.10"_qs}, {u"Pål"_qs, u"12.20"_qs}});
    // Windows-1252, as the file is.
    volda.insert(volda.indexOf("\r\nSUM ") + 2, "P\xE5l l\xF8p ogs\xE5 200 m, tid kommer\r\n");
    QVERIFY(writeBytes(u"mottatt/Volda TI/Rapport (1).TXT"_qs, volda));
    QVERIFY(writeBytes(
        u"mottatt/Hareid IL/vedlegg/rapport.txt"_qs,
        receivedReport(u"Hareid IL"_qs, u"2. divisjon  Menn"_qs, {{u"Kari"_qs, u"14.00"_qs}})));
    // A picture in a club folder, which must be listed as not used.
    QVERIFY(writeBytes(u"mottatt/Hareid IL/bilde.jpg"_qs, "\xFF\xD8\xFF\xE0"));

    compute(u"mottatt"_qs);
    QVERIFY(m_boxes->shown.isEmpty());
    // All three teams are in men's 2. divisjon, giving one table of three rows; the picture is the
    // one unused thing.
    QCOMPARE(m_window->status->text(),
             u"3 rapporter for 2023, 1 tabeller; 1 ting kunne ikke brukes (se Funn)"_qs);
    const QTableWidget *table = m_window->lagtabell;
    QCOMPARE(table->rowCount(), 3);
    QStringList clubs;
    for (int r = 0; r < 3; ++r)
        clubs << rowTexts(table, r).value(1);
    QCOMPARE(clubs, (QStringList{u"Volda TI"_qs, u"Ørsta IL"_qs, u"Hareid IL"_qs}));
    // Volda's note is a finding of its own row.
    QCOMPARE(rowTexts(table, 0).value(4), u"1"_qs);
    const QString findings = m_window->funn->toPlainText();
    // The unplaced note is reported as an unreadable line, with its text quoted in guillemets.
    QVERIFY2(findings.startsWith(u"LØP 1: Linje som ikke kunne leses – Linje "_qs),
             qPrintable(findings));
    QVERIFY(findings.contains(u"«Pål løp også 200 m, tid kommer»"_qs));
    QVERIFY(findings.contains(u"mottatt/Hareid IL/bilde.jpg"_qs));
}

void TestStandingsWindow::missingFolderIsTold()
{
    // A folder that does not exist brings one box and puts focus back on the folder field.
    compute(u"finnes-ikke"_qs);
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(QApplication::focusWidget(), m_window->mappe);
    QVERIFY(QDir().mkpath(u"tom"_qs));
    m_window->mappe->clear();
    compute(u"tom"_qs);
    QCOMPARE(m_boxes->shown.size(), 2);
    // An empty folder brings a box saying no readable report was found, and the PDF button stays
    // disabled.
    QCOMPARE(m_boxes->shown[1].text, u"Mappen har ingen rapport som kan leses."_qs);
    QVERIFY(!m_window->Pdfknapp->isEnabled());
}

// A district's own series: only the reports that name it (letter case aside),
// winners only, no list for next season, and last season's list refused.
void TestStandingsWindow::districtSeries()
{
    QVERIFY(QDir().mkpath(u"krets"_qs));
    QVERIFY(writeBytes(u"krets/orsta.txt"_qs,
                       receivedReport(u"Ørsta IL"_qs, u"2. divisjon  Menn"_qs,
                                      {{u"Ola Nordmann"_qs, u"12.34"_qs}}, u"Sunnmøre"_qs)));
    QVERIFY(writeBytes(u"krets/volda.txt"_qs,
                       receivedReport(u"Volda TI"_qs, u"2. divisjon  Menn"_qs,
                                      {{u"Per"_qs, u"12.10"_qs}}, u"Sunnmøre"_qs)));
    QVERIFY(writeBytes(u"krets/eid.txt"_qs,
                       receivedReport(u"Eid IL"_qs, u"2. divisjon  Menn"_qs,
                                      {{u"Nils"_qs, u"11.90"_qs}}, u"Nordfjord"_qs)));

    // Typed in lowercase, the district still matches the reports naming "Sunnmøre". Eid IL names
    // Nordfjord and is left out.
    QTest::keyClicks(m_window->krets, u"sunnmøre"_qs);
    compute(u"krets"_qs);
    QVERIFY(m_boxes->shown.isEmpty());
    // The status line names the district as typed, without any unused thing.
    QCOMPARE(m_window->status->text(), u"2 rapporter for 2023 i kretsen sunnmøre, 1 tabeller"_qs);
    QCOMPARE(m_window->lagtabell->rowCount(), 2);
    QCOMPARE(rowTexts(m_window->lagtabell, 0).value(1), u"Volda TI"_qs);
    QCOMPARE(rowTexts(m_window->lagtabell, 1).value(1), u"Ørsta IL"_qs);
    QVERIFY(m_window->Pdfknapp->isEnabled());
    // A district series has no list for next season.
    QVERIFY(!m_window->Nesteknapp->isEnabled());

    m_boxes->fileNames = {u"krets.html"_qs};
    QTest::mouseClick(m_window->Nettknapp, Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    // The suggested file name uses the district as typed.
    QCOMPARE(m_boxes->shown[0].suggestedPath,
             QDir(u"krets"_qs).absoluteFilePath(u"kretsserien-sunnmøre-2023.html"_qs));
    QVERIFY(fileBytes(u"krets.html"_qs).contains("Kretsserien sunnmøre 2023"));

    // A district no report names.
    m_window->krets->setText(u"Romsdal"_qs);
    // The folder field still holds "krets", so the button is pressed directly, because compute
    // would type the folder again.
    m_window->mappe->setFocus();
    QTest::mouseClick(m_window->Beregnknapp, Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 2);
    // With no matching report the box names the district, and the earlier tables no longer enable
    // the PDF button.
    QCOMPARE(m_boxes->shown[1].text,
             u"Mappen har ingen rapport fra kretsen Romsdal som kan leses."_qs);
    QVERIFY(!m_window->Pdfknapp->isEnabled());

    // Last season's list has no meaning for a district: refused before reading.
    m_window->fjorliste->setText(u"divisjoner-2022.tsv"_qs);
    // The list is refused before any folder is read, and focus moves to its field.
    QTest::mouseClick(m_window->Beregnknapp, Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 3);
    QCOMPARE(m_boxes->shown[2].lines,
             (QStringList{u"Fjorårets liste kan ikke brukes med en krets:"_qs,
                          u"kretsserien har ingen opp- og nedrykk."_qs}));
    QCOMPARE(QApplication::focusWidget(), m_window->fjorliste);
}

QTEST_MAIN(TestStandingsWindow)
#include "test_standingswindow.moc"
