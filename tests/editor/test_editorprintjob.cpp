// The editor's print panel and print operation, driven on the real window:
// the panel's choices, the whole text or the selection, portrait or
// landscape, on a recorded printer or, without one, into a PDF.

#include "app/programwindows.h"
#include "editor/editorwindow.h"
#include "platform/pdftools.h"
#include "platform/printerdouble.h"
#include "support/doubles.h"
#include "support/tempworkdir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString kText = u"første linje\nandre linje\ntredje linje"_qs;

// The text lines of a recorded job's first page.
QStringList firstPageOf(const RecordingPrinters::Job &job, const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(job.pdf->data()) != job.pdf->size())
        return {u"(PDF not written)"_qs};
    file.close();
    const PdfText text = pdfText(name);
    if (!text.ok)
        return {text.error};
    return text.textLines(0);
}

// Clicks a radio button on its round mark, as the user does.
void clickRadio(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Where the first word of a PDF's first page begins, in points from the
// page's left edge; a negative value when it cannot be read.
double firstWordLeft(const QString &path)
{
    QString error;
    const QString boxes = runTool(
        u"pdftotext"_qs, {u"-bbox"_qs, u"-f"_qs, u"1"_qs, u"-l"_qs, u"1"_qs, path, u"-"_qs}, error);
    static const QRegularExpression word(u"<word xMin=\"([0-9.]+)\""_qs);
    const QRegularExpressionMatch match = word.match(boxes);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

} // namespace

class TestEditorPrinting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelShowsTheChoices_data();
    void panelShowsTheChoices();
    void panelHidesWithoutPrinting_data();
    void panelHidesWithoutPrinting();
    void printsWhatThePanelShows_data();
    void printsWhatThePanelShows();
    void marginInReferenceCharacters_data();
    void marginInReferenceCharacters();
    void withoutPrinterWritesPdf();
    void failuresAreTold_data();
    void failuresAreTold();

private:
    void select(int from, int to);

    std::optional<TempWorkDir> m_dir;
    std::unique_ptr<RecordingBoxes> m_boxes;
    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<ProgramWindows> m_windows;
    TEditor *m_editor = nullptr;
};

void TestEditorPrinting::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<RecordingBoxes>();
    m_printers = std::make_unique<RecordingPrinters>();
    m_printers->hasPrinter = true;
    m_windows = std::make_unique<ProgramWindows>();
    m_editor = m_windows->install(ProgramWindow::Editor, std::make_unique<TEditor>(*m_windows));
    // Opened with no file to load: the editor stands at MEMO.TXT.
    m_windows->context().editorStartMode = EditorStartMode::None;
    m_editor->showAndActivate();
    QApplication::processEvents();
    m_editor->memo1->setPlainText(kText);
}

void TestEditorPrinting::cleanup()
{
    m_windows.reset();
    m_printers.reset();
    m_boxes.reset();
    m_dir.reset();
}

void TestEditorPrinting::select(int from, int to)
{
    QTextCursor cursor = m_editor->memo1->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->memo1->setTextCursor(cursor);
}

void TestEditorPrinting::panelShowsTheChoices_data()
{
    QTest::addColumn<bool>("loadNotes");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no selection") << false << false << u"MEMO.TXT"_qs;
    QTest::newRow("selection") << false << true << u"MEMO.TXT"_qs;
    QTest::newRow("after loading a note file") << true << false << u"NOTAT1.TXT"_qs;
}

void TestEditorPrinting::panelShowsTheChoices()
{
    QFETCH(bool, loadNotes);
    QFETCH(bool, withSelection);
    QFETCH(QString, fileName);

    if (loadNotes) {
        // The text typed at MEMO.TXT is not saved first.
        m_boxes->answers = {ui::Answer::No};
        m_editor->SpeedButton2->click();
        QCOMPARE(m_boxes->texts(), QStringList{u"MEMO.TXT er endret !  Vil du lagre den ?"_qs});
    }
    if (withSelection)
        select(3, 10);
    QVERIFY(!m_editor->Panel3->isVisible());
    m_editor->SpeedButton5->click();

    QVERIFY(m_editor->Panel3->isVisible());
    QCOMPARE(m_editor->Panel3->size(), QSize(409, 105));
    QCOMPARE(m_editor->focusWidget(), m_editor->Button1);

    const struct
    {
        const char *name;
        QString caption;
    } captions[] = {
        {"Label1", u"UTSKRIFT"_qs},
        {"Label2", u"Fil:"_qs},
        {"Label3", fileName},
        {"RadioButton2", u"Alt"_qs},
        {"RadioButton1", u"Merket område"_qs},
        {"RadioButton3", u"Stående"_qs},
        {"RadioButton4", u"Liggende"_qs},
        {"Button1", u"OK"_qs},
        {"Button2", u"Avbryt"_qs},
        {"SpeedButton10", u"X"_qs},
    };
    for (const auto &control : captions) {
        QWidget *widget = m_editor->Panel3->findChild<QWidget *>(QString::fromLatin1(control.name));
        QVERIFY2(widget, control.name);
        QVERIFY2(widget->isVisible(), control.name);
        const QVariant text = widget->property("text");
        QCOMPARE(text.toString(), control.caption);
    }

    // Range and orientation are two independent choices.
    QCOMPARE(m_editor->RadioButton1->parentWidget(), m_editor->GroupBox2);
    QCOMPARE(m_editor->RadioButton2->parentWidget(), m_editor->GroupBox2);
    QCOMPARE(m_editor->RadioButton3->parentWidget(), m_editor->GroupBox1);
    QCOMPARE(m_editor->RadioButton4->parentWidget(), m_editor->GroupBox1);
    QVERIFY(m_editor->RadioButton3->isChecked());

    QCOMPARE(m_editor->RadioButton1->isEnabled(), withSelection);
    QCOMPARE(m_editor->RadioButton1->isChecked(), withSelection);
    QCOMPARE(m_editor->RadioButton2->isChecked(), !withSelection);
    QCOMPARE(m_printers->asked, 0);
}

void TestEditorPrinting::panelHidesWithoutPrinting_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Avbryt") << u"Button2"_qs;
    QTest::newRow("X") << u"SpeedButton10"_qs;
    QTest::newRow("loading a file") << u"SpeedButton1"_qs;
}

void TestEditorPrinting::panelHidesWithoutPrinting()
{
    QFETCH(QString, how);
    // Loading asks about the changed text first; No goes on without saving.
    m_boxes->answers = {ui::Answer::No};
    m_editor->SpeedButton5->click();
    QVERIFY(m_editor->Panel3->isVisible());
    auto *button = m_editor->findChild<QPushButton *>(how);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!m_editor->Panel3->isVisible());
    QCOMPARE(m_printers->asked, 0);
    for (const ShownBox &box : m_boxes->shown)
        QCOMPARE(box.kind, ShownBox::Kind::Confirm);
}

void TestEditorPrinting::printsWhatThePanelShows_data()
{
    QTest::addColumn<int>("selectFrom"); // -1: no selection
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<QString>("range"); // the range clicked in the panel; empty: as shown
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("how"); // OK, ENTER, Ctrl+P after the panel, Ctrl+P alone
    QTest::addColumn<QStringList>("printed");

    const QStringList all{u"første linje"_qs, u"andre linje"_qs, u"tredje linje"_qs};
    // From "linje" in the first line to "andre" in the second.
    const int from = 7;
    const int to = 18;
    QTest::newRow("whole text, portrait") << -1 << -1 << QString() << false << u"OK"_qs << all;
    QTest::newRow("selection from mid-line, landscape")
        << from << to << QString() << true << u"OK"_qs << QStringList{u"linje"_qs, u"andre"_qs};
    QTest::newRow("ENTER on the focused OK")
        << from << to << QString() << false << u"ENTER"_qs << QStringList{u"linje"_qs, u"andre"_qs};
    QTest::newRow("selection, but Alt chosen")
        << from << to << u"Alt"_qs << false << u"OK"_qs << all;
    QTest::newRow("Ctrl+P with the choices the panel shows")
        << from << to << QString() << true << u"Ctrl+P after panel"_qs
        << QStringList{u"linje"_qs, u"andre"_qs};
    QTest::newRow("Ctrl+P before any panel: the whole text")
        << from << to << QString() << false << u"Ctrl+P"_qs << all;
}

void TestEditorPrinting::printsWhatThePanelShows()
{
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(QString, range);
    QFETCH(bool, landscape);
    QFETCH(QString, how);
    QFETCH(QStringList, printed);

    QApplication::clipboard()->setText(u"before"_qs);
    if (selectFrom >= 0)
        select(selectFrom, selectTo);
    if (how != u"Ctrl+P") {
        m_editor->SpeedButton5->click();
        if (range == u"Alt")
            clickRadio(m_editor->RadioButton2);
        if (landscape)
            clickRadio(m_editor->RadioButton4);
    }
    if (how == u"OK") {
        QTest::mouseClick(m_editor->Button1, Qt::LeftButton);
    } else if (how == u"ENTER") {
        QTest::keyClick(m_editor->focusWidget(), Qt::Key_Return);
    } else {
        if (how == u"Ctrl+P after panel")
            QTest::mouseClick(m_editor->Button2, Qt::LeftButton);
        QVERIFY(!m_editor->Panel3->isVisible());
        QTest::keyClick(m_editor->memo1, Qt::Key_P, Qt::ControlModifier);
    }

    QVERIFY(!m_editor->Panel3->isVisible());
    QVERIFY2(m_boxes->shown.isEmpty(), qPrintable(m_boxes->shown.value(0).text));
    QCOMPARE(m_printers->jobs.size(), 1);
    const RecordingPrinters::Job &job = m_printers->jobs[0];
    QCOMPARE(job.documentName, u"EDITOR - MEMO.TXT"_qs);
    QCOMPARE(job.orientation, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(firstPageOf(job, u"job.pdf"_qs), printed);

    // The selection stays on the clipboard; a whole text leaves it alone.
    const bool viaSelection = printed != kText.split(u'\n');
    QCOMPARE(QApplication::clipboard()->text(), viaSelection ? u"linje\nandre"_qs : u"before"_qs);
    QCOMPARE(m_editor->memo1->toPlainText(), kText);

    // The next print of any kind starts in portrait, and the panel says so.
    QCOMPARE(m_printers->orientation(), QPageLayout::Portrait);
    QVERIFY(m_editor->RadioButton3->isChecked());
    QVERIFY(!m_editor->RadioButton4->isChecked());
}

void TestEditorPrinting::marginInReferenceCharacters_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("minIndent"); // in characters of the text font
    QTest::addColumn<int>("maxIndent");
    // In the reference font itself the indent is the margin, whatever the
    // printer's page; a smaller font needs more of its narrower characters.
    QTest::newRow("12 bold, margin 10") << 12 << u"Fet"_qs << 10 << 10 << 10;
    QTest::newRow("12 bold, margin 30") << 12 << u"Fet"_qs << 30 << 30 << 30;
    QTest::newRow("10 normal, margin 30") << 10 << u"Normal"_qs << 30 << 35 << 36;
    QTest::newRow("margin 0") << 10 << u"Normal"_qs << 0 << 0 << 0;
}

void TestEditorPrinting::marginInReferenceCharacters()
{
    QFETCH(int, size);
    QFETCH(QString, style);
    QFETCH(int, margin);
    QFETCH(int, minIndent);
    QFETCH(int, maxIndent);

    m_editor->skrift->setEditText(QString::number(size));
    m_editor->skriftExit();
    m_editor->Stil->setEditText(style);
    m_editor->StilExit();
    m_editor->margbox->setEditText(QString::number(margin));
    m_editor->margboxExit();
    QTest::keyClick(m_editor->memo1, Qt::Key_P, Qt::ControlModifier);

    QCOMPARE(m_printers->jobs.size(), 1);
    QFile file(u"job.pdf"_qs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_printers->jobs[0].pdf->data());
    file.close();
    // The recorded printer's page begins 5 mm in; a character of Courier New
    // is 0.6 of the font size wide.
    const double left = firstWordLeft(file.fileName()) - 5 / 25.4 * 72;
    const double indent = left / (0.6 * size);
    QVERIFY2(indent > minIndent - 0.2 && indent < maxIndent + 0.2,
             qPrintable(QString::number(indent)));
}

void TestEditorPrinting::withoutPrinterWritesPdf()
{
    m_printers->hasPrinter = false;
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << u"Linje %1"_qs.arg(i, 3, 10, QLatin1Char('0'));
    m_editor->memo1->setPlainText(lines.join(u'\n'));
    // The text font as the boxes set it: Courier New 14 bold.
    m_editor->skrift->setEditText(u"14"_qs);
    m_editor->skriftExit();
    m_editor->Stil->setEditText(u"Fet"_qs);
    m_editor->StilExit();

    m_editor->SpeedButton5->click();
    QTest::mouseClick(m_editor->Button1, Qt::LeftButton);

    const QString path = QDir::current().absoluteFilePath(u"MEMO-TEKST.PDF"_qs);
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown[0].kind, ShownBox::Kind::Information);
    QCOMPARE(m_boxes->shown[0].text, ui::savedAsPdfMessage(path).replace(u'\r', u'\n'));
    QVERIFY(m_boxes->shown[0].text.contains(QDir::toNativeSeparators(path)));

    const PdfText text = pdfText(path);
    QVERIFY2(text.ok, qPrintable(text.error));
    QVERIFY(text.pages.size() >= 3);
    QVERIFY(pdfFonts(path).contains(u"LiberationMono-Bold"_qs));

    // Page 1 holds L lines without a number; every later page its number and
    // then L - 3 lines, the last page what is left.
    const QStringList first = text.textLines(0);
    const int l = int(first.size());
    QVERIFY(l > 10);
    QStringList all = first;
    for (qsizetype page = 1; page < text.pages.size(); ++page) {
        QStringList body = text.textLines(page);
        QVERIFY(!body.isEmpty());
        QCOMPARE(body.takeFirst(), u"- %1 -"_qs.arg(page + 1));
        if (page + 1 < text.pages.size())
            QCOMPARE(body.size(), l - 3);
        all << body;
    }
    QCOMPARE(all, lines);
}

void TestEditorPrinting::failuresAreTold_data()
{
    QTest::addColumn<bool>("hasPrinter");
    QTest::addColumn<QString>("failWith");
    QTest::addColumn<QString>("reason"); // empty: the file's own reason, whatever it is
    QTest::newRow("the printer fails")
        << true << u"Papirstopp i skuff 2"_qs << u"Papirstopp i skuff 2"_qs;
    QTest::newRow("the PDF cannot be written") << false << QString() << QString();
}

void TestEditorPrinting::failuresAreTold()
{
    QFETCH(bool, hasPrinter);
    QFETCH(QString, failWith);
    QFETCH(QString, reason);

    m_printers->hasPrinter = hasPrinter;
    m_printers->failWith = failWith;
    // A directory in the PDF's place: the file cannot be written.
    QVERIFY(QDir().mkdir(u"MEMO-TEKST.PDF"_qs));

    m_editor->SpeedButton5->click();
    clickRadio(m_editor->RadioButton4);
    QTest::mouseClick(m_editor->Button1, Qt::LeftButton);

    QCOMPARE(m_printers->asked, 1);
    QCOMPARE(m_boxes->shown.size(), 1);
    const QStringList message = m_boxes->shown[0].lines;
    QCOMPARE(message.value(0), u"Utskriften mislyktes:"_qs);
    if (!reason.isEmpty())
        QCOMPARE(message.value(1), reason);
    else
        QVERIFY(!message.value(1).isEmpty());
    QVERIFY(QFileInfo(u"MEMO-TEKST.PDF"_qs).isDir());
    QCOMPARE(m_printers->orientation(), QPageLayout::Portrait);
    QVERIFY(m_editor->RadioButton3->isChecked());
}

QTEST_MAIN(TestEditorPrinting)
#include "test_editorprintjob.moc"
