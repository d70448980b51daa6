// The damaged files of damagedfixtures.h opened as the user opens them: the
// registry window reading RAPPORT.VSR when it becomes active, the entry
// window's group button and total report, the editor opening a note file.
// Each shows the defined reading, without a message (a damaged file is not an
// error), and a later save writes what is shown.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "damagedfixtures.h"
#include "editor/editorwindow.h"
#include "entry/entrywindow.h"
#include "output/totalreportview.h"
#include "platform/stringgrid.h"
#include "registry/registrywindow.h"
#include "reliabilitytesting.h"
#include "support/program.h"
#include "support/tempworkdir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace reliability;

Q_DECLARE_METATYPE(damaged::FileImage)
Q_DECLARE_METATYPE(QList<ReportRecord>)

namespace {

bool writeImage(const QString &name, const damaged::FileImage &image)
{
    return writeBytes(name, image.bytes) &&
           (image.size <= image.bytes.size() || extendTo(name, image.size));
}

} // namespace

class TestDamagedWindows : public QObject
{
    Q_OBJECT

private slots:
    void registryWindow_data();
    void registryWindow();
    void entryWindow_data();
    void entryWindow();
    void editorWindow_data();
    void editorWindow();
};

void TestDamagedWindows::registryWindow_data()
{
    QTest::addColumn<damaged::FileImage>("file");
    QTest::addColumn<QList<ReportRecord>>("records");
    for (const damaged::ReportListCase &c : damaged::reportListCases())
        QTest::newRow(c.name) << c.file << c.records;
}

void TestDamagedWindows::registryWindow()
{
    QFETCH(damaged::FileImage, file);
    QFETCH(QList<ReportRecord>, records);
    Program program;
    QVERIFY(program.dir.isValid());
    QVERIFY(writeImage(u"RAPPORT.VSR"_qs, file));
    Tstevneform *w = program.windows.registryWindow();

    w->showAndActivate();

    // The window numbers the reports by their place in the file, so no stored
    // number can take the heading row or a row past the list.
    const int count = int(records.size());
    QCOMPARE(int(program.windows.reports().reportCount()), count);
    QCOMPARE(w->arrangementsliste->cell(1, 0), u" Klubbnavn"_qs);
    for (int row = 1; row <= count; ++row) {
        QCOMPARE(w->arrangementsliste->cell(0, row), QString::number(row));
        QCOMPARE(w->arrangementsliste->cell(1, row), records[row - 1].clubName);
        QCOMPARE(w->arrangementsliste->cell(9, row), records[row - 1].year);
    }
    QCOMPARE(w->arrangementsliste->cell(1, count + 1), QString());
    QCOMPARE(w->nr->text(), QString::number(count + 1));
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestDamagedWindows::entryWindow_data()
{
    damaged::addGroupCaseRows();
}

void TestDamagedWindows::entryWindow()
{
    QFETCH(damaged::GroupCase, c);
    Program program;
    QVERIFY(program.dir.isValid());
    QVERIFY(writeImage(groupFileName(c.reportNumber, 1), c.file));
    program.windows.reports().setOpenReport({c.reportNumber, Gender::Men, 2023, QString()});
    program.windows.reports().setActiveReportLine(u"  IL Veteran   MENN   2023  "_qs);
    Tskrivresform *w = program.windows.entryWindow();
    w->showAndActivate();

    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton); // LØP 1

    for (int row = 1; row <= ResultList::kRowCount; ++row) {
        QCOMPARE(w->resultatliste->cell(0, row), c.labels[row - 1]);
        QCOMPARE(w->resultatliste->cell(2, row), c.athletes[row - 1]);
    }
    QCOMPARE(w->resultatliste->row(), c.currentRow);
    QCOMPARE(w->Lagreknapp->text(), u"LAGRE  LØP 1"_qs);
    QVERIFY(!w->Lagreknapp->isEnabled());
    QVERIFY(program.boxes.shown.isEmpty());

    // The total report reads the five groups again, this one included.
    QTest::mouseClick(w->SpeedButton12, Qt::LeftButton);
    TotalReportView *view = w->Panel6;
    QVERIFY(view->isVisible());
    QCOMPARE(view->Label13->text(), QString::number(c.totalPoints));
    QCOMPARE(view->Label14->text(), QString::number(c.recordsRead));
    QCOMPARE(view->Label15->text(), QString::number(c.athleteCount));
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestDamagedWindows::editorWindow_data()
{
    QTest::addColumn<damaged::FileImage>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<QByteArray>("savedBack");
    for (const damaged::EditorCase &c : damaged::editorCases())
        QTest::newRow(c.name) << c.file << c.text << c.tooLarge << c.savedBack;
}

void TestDamagedWindows::editorWindow()
{
    QFETCH(damaged::FileImage, file);
    QFETCH(QString, text);
    QFETCH(bool, tooLarge);
    QFETCH(QByteArray, savedBack);
    Program program;
    QVERIFY(program.dir.isValid());
    QVERIFY(writeImage(u"NOTAT1.TXT"_qs, file));
    program.windows.context().editorStartMode = EditorStartMode::Notes;
    TEditor *editor = program.windows.editor();

    editor->showAndActivate();

    QCOMPARE(editor->windowTitle(), u"EDITOR - NOTAT1.TXT"_qs);
    // What the text area holds; toPlainText() would show a non-breaking space
    // as a blank.
    QCOMPARE(editor->memo1->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'),
             text);
    QVERIFY(!editor->textChanged());
    QCOMPARE(program.boxes.texts(), tooLarge ? QStringList{kTooLargeMessage} : QStringList());

    if (!savedBack.isEmpty()) {
        // Saving the text as loaded gives the file back, CR LF after each line.
        editor->SpeedButton4->click();
        QCOMPARE(program.boxes.shown.size(), 0);
        QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), savedBack);
    }
}

QTEST_MAIN(TestDamagedWindows)
#include "test_damagedwindows.moc"
