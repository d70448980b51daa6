// The open report decides how its results are scored and checked, whatever
// the secretary looks at in the registry meanwhile: a men's team open while
// the women's team of the same folder is browsed, gone to and saved keeps the
// men's table, and the window's check finds what `pontarel-cli check` finds
// on the same files.

#include "../cli/clirun.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "entry/entrywindow.h"
#include "output/checkpanel.h"
#include "output/totalreportview.h"
#include "platform/controls.h"
#include "registry/registrywindow.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/doubles.h"
#include "support/files.h"
#include "support/input.h"
#include "support/modalscript.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

struct Program
{
    RecordingBoxes boxes;
    RecordingPointer pointer;
    ModalScript modal;
    ProgramWindows windows;

    Program()
    {
        windows.quitProgram = [] {
        };
        windows.createWindows();
    }
};

// The «counted» line of `pontarel-cli check` on report 1 of the working folder.
QByteArray cliCounted()
{
    const ProcessRun run = runCli({u"check"_qs, u"--dir"_qs, u"."_qs, u"1"_qs});
    for (const QByteArray &line : run.out.split('\n'))
        if (line.startsWith("counted\t"))
            return line.mid(8);
    return run.err;
}

} // namespace

class TestOpenReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutes(); }
    void init();
    void cleanup();

    void lookingAtAnotherReportKeepsTheOpenReportsTable_data();
    void lookingAtAnotherReportKeepsTheOpenReportsTable();

private:
    std::optional<TempWorkDir> dir_;
    std::unique_ptr<Program> program_;
};

void TestOpenReport::init()
{
    dir_.emplace();
    QVERIFY(dir_->isValid());
    // Report 1 a men's team, report 2 a women's team, both 2. division 2025.
    const ReportListFile list;
    QVERIFY(
        list.write(reportRecord(1, u"Ørsta IL"_qs, u"2. div  Menn"_qs, {.year = u"2025"_qs})).ok);
    QVERIFY(list.write(reportRecord(2, u"Ørsta IL Kvinner"_qs, u"2. div  Kvinner"_qs,
                                    {.year = u"2025"_qs}))
                .ok);
    // Two results already in LØP 1: with the men's three best counted, a
    // third one counts; the women's rule would count only two.
    QVERIFY(writeBytes(groupFileName(u"1", 1),
                       resultFileBytes({resultRecord(2, u"Per Ås"_qs, u"1950"_qs, u"12.80"_qs,
                                                     u"900"_qs, u"Ørsta"_qs, u"01.06"_qs),
                                        resultRecord(2, u"Nils Berg"_qs, u"1951"_qs, u"13.00"_qs,
                                                     u"850"_qs, u"Ørsta"_qs, u"01.06"_qs)})));
    program_ = std::make_unique<Program>();
}

void TestOpenReport::cleanup()
{
    program_.reset();
    dir_.reset();
}

void TestOpenReport::lookingAtAnotherReportKeepsTheOpenReportsTable_data()
{
    QTest::addColumn<bool>("saveTheOther");
    QTest::newRow("another row looked at, AVBRYT") << false;
    QTest::newRow("another report's data saved") << true;
}

void TestOpenReport::lookingAtAnotherReportKeepsTheOpenReportsTable()
{
    QFETCH(bool, saveTheOther);
    Program &p = *program_;
    Thovedprogram *main = p.windows.mainWindow();
    main->showAndActivate();
    QVERIFY(activate(main));

    // Key 2: report 1 opened; the entry window it opens is left at once.
    p.modal.expect(u"stevneform"_qs, [](ui::Form &f) {
        auto &registry = static_cast<Tstevneform &>(f);
        clickCell(registry.arrangementsliste, 1, 1);
        QTest::mouseClick(registry.Button3, Qt::LeftButton);
    });
    p.modal.expect(u"skrivresform"_qs, [](ui::Form &f) {
        auto &entry = static_cast<Tskrivresform &>(f);
        QCOMPARE(entry.Label31->text(), u" MENN "_qs);
        entry.Button4->click(); // «AVSLUTT»
    });
    QTest::keyClick(main, Qt::Key_2);
    QVERIFY(p.modal.done());

    // Key 2 again: the women's report looked at (and saved), then AVBRYT.
    p.modal.expect(u"stevneform"_qs, [saveTheOther](ui::Form &f) {
        auto &registry = static_cast<Tstevneform &>(f);
        clickCell(registry.arrangementsliste, 1, 2);
        QCOMPARE(registry.klubbnavn->text(), u"Ørsta IL Kvinner"_qs);
        if (saveTheOther) {
            retype(registry.kontaktperson, u"Kari Ås"_qs);
            QTest::mouseClick(registry.SpeedButton2, Qt::LeftButton);
        }
        QTest::mouseClick(registry.Button2, Qt::LeftButton);
    });
    QTest::keyClick(main, Qt::Key_2);
    QVERIFY(p.modal.done());
    QVERIFY2(p.boxes.shown.isEmpty(), qPrintable(p.boxes.texts().join(u" | ")));

    // Key 3: a man born 1955 runs 100 m in 14,20 in LØP 1: the men's table.
    p.modal.expect(u"skrivresform"_qs, [&p](ui::Form &f) {
        auto &entry = static_cast<Tskrivresform &>(f);
        QCOMPARE(entry.Label31->text(), u" MENN "_qs);
        key(Qt::Key_1, Qt::AltModifier);
        QCOMPARE(entry.Label1->text(), u"LØP 1"_qs);
        type(u"2"_qs);
        key(Qt::Key_Return);
        QCOMPARE(entry.ovtekst->text(), u"100 m"_qs);
        type(u"Ola Nordmann"_qs);
        key(Qt::Key_Down);
        type(u"1955"_qs);
        key(Qt::Key_Return);
        type(u"14,20"_qs);
        key(Qt::Key_Return);
        QCOMPARE(entry.points->text().trimmed(), u"825"_qs);
        type(u"Ørsta"_qs);
        key(Qt::Key_Down);
        type(u"08.06"_qs);
        key(Qt::Key_Return);
        key(Qt::Key_Return); // «Noter resultat»
        key(Qt::Key_L, Qt::AltModifier);
        QVERIFY2(p.boxes.shown.isEmpty(), qPrintable(p.boxes.texts().join(u" | ")));

        // The window's check counts the men's three best, as the command does.
        key(Qt::Key_T, Qt::AltModifier);
        const CheckListing &listing = entry.Panel6->checkPanel->listing();
        QCOMPARE(listing.countedText, u"2575"_qs);
        QCOMPARE(listing.countedText.toUtf8(), cliCounted());
        entry.Panel6->Button1->click();
        entry.Button4->click();
    });
    QTest::keyClick(main, Qt::Key_3);
    QVERIFY(p.modal.done());

    QList<ResultRecord> stored;
    const QByteArray bytes = fileBytes(groupFileName(u"1", 1));
    for (qsizetype at = 0; at + kResultRecordSize <= bytes.size(); at += kResultRecordSize)
        stored.append(decodeResultRecord(QByteArrayView(bytes).sliced(at, kResultRecordSize)));
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored[2].athlete, u"Ola Nordmann"_qs);
    QCOMPARE(stored[2].pointsText.trimmed(), u"825"_qs);
}

QTEST_MAIN(TestOpenReport)
#include "test_openreport.moc"
