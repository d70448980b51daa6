/*
 * Exercises the editor window on a real ProgramWindows set: opening by start mode, loading a large
 * file in portions, the questions about unsaved text before loading or closing, Save As, emptying
 * a file, clearing the text, the limits of the settings boxes, failed saves, and the menus and
 * clipboard. Each test gets a fresh TempWorkDir, recording message boxes and windows from init,
 * and cleanup releases them in reverse order. RecordingBoxes replies to each question from its
 * queued answers and records every box shown, which the tests then compare. Files are written and
 * read as raw bytes, so line breaks and the text encoding are checked exactly.
 */
#include "app/programwindows.h"
#include "editor/editorwindow.h"
#include "support/doubles.h"
#include "support/files.h"
#include "support/tempworkdir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Lines "0001xxxx...", each `length` characters long.
QByteArray numberedLines(int count, int length)
{
    // Builds each line as a four-digit number padded with x up to the length; for example, i = 7
    // and length 10 give "0007xxxxxx\r\n", which is 12 bytes. rightJustified pads but does not
    // cut, so a number above 9999 makes a longer line.
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        QByteArray line = QByteArray::number(i).rightJustified(4, '0');
        line += QByteArray(length - line.size(), 'x');
        bytes += line + "\r\n";
    }
    return bytes;
}

// Leaves a settings box as the user does: focus in, text typed, focus out.
void typeIntoBox(TEditor &editor, QComboBox *box, const QString &text)
{
    // Focus goes in first and events are processed, so the box sees its focus-in before any typing
    // starts.
    box->setFocus();
    QApplication::processEvents();
    // Selecting all makes the typed text replace the old value instead of adding to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
    // Moving focus to the text and processing events lets the box's leave handler run, which is
    // where a typed value is checked and applied.
    editor.memo1->setFocus();
    QApplication::processEvents();
}

} // namespace

class TestEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensByStartMode_data();
    void opensByStartMode();
    void largeFileComesInPortions();
    void loadingAnotherFileAsksAboutChanges_data();
    void loadingAnotherFileAsksAboutChanges();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void saveAsWritesACopy();
    void emptyingTheFile_data();
    void emptyingTheFile();
    void clearingTheText();
    void settingsBoxesHoldTheirLimits_data();
    void settingsBoxesHoldTheirLimits();
    void failedSaveKeepsTheChanges();
    void menuAndClipboard();

private:
    void openEditor(EditorStartMode startMode);

    // An optional, so that each test can emplace a new directory and cleanup can drop it last.
    std::optional<TempWorkDir> m_dir;
    std::unique_ptr<RecordingBoxes> m_boxes;
    std::unique_ptr<ProgramWindows> m_windows;
    // Not owning: install takes the editor's unique_ptr, so the pointer is valid only while
    // m_windows lives.
    TEditor *m_editor = nullptr;
};

void TestEditorWindow::init()
{
    // A directory that is not valid fails init, so the test that follows does not run.
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<RecordingBoxes>();
    m_windows = std::make_unique<ProgramWindows>();
    m_editor = m_windows->install(ProgramWindow::Editor, std::make_unique<TEditor>(*m_windows));
}

void TestEditorWindow::cleanup()
{
    // The windows, which own the editor, go first, and the recording doubles and the directory
    // after them.
    m_windows.reset();
    m_boxes.reset();
    m_dir.reset();
}

void TestEditorWindow::openEditor(EditorStartMode startMode)
{
    // The start mode must be in the shared context before showAndActivate, because the opening
    // reads it; processEvents then lets the work done at show time finish before any checks.
    m_windows->context().editorStartMode = startMode;
    m_editor->showAndActivate();
    QApplication::processEvents();
}

void TestEditorWindow::opensByStartMode_data()
{
    // Held as an int and cast in the test: 2 opens the report, 1 the first notes file, 0 nothing.
    QTest::addColumn<int>("startMode");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("text");

    QTest::newRow("entry window: the report") << 2 << u"RAPPORT.TXT"_qs << u"RAPPORT\nlinje to"_qs;
    QTest::newRow("registry: notes 1, created") << 1 << u"NOTAT1.TXT"_qs << QString();
    QTest::newRow("before either: nothing") << 0 << u"MEMO.TXT"_qs << QString();
}

void TestEditorWindow::opensByStartMode()
{
    QFETCH(int, startMode);
    QFETCH(QString, fileName);
    QFETCH(QString, text);
    // The file ends in CRLF, yet the expected text "RAPPORT\nlinje to" has no empty last line.
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, "RAPPORT\r\nlinje to\r\n"));
    // What an earlier opening left behind is gone.
    m_editor->memo1->setPlainText(u"gammelt"_qs);

    openEditor(static_cast<EditorStartMode>(startMode));

    QCOMPARE(m_editor->windowTitle(), u"EDITOR - "_qs + fileName);
    QCOMPARE(m_editor->currentFileName(), fileName);
    // Mode 0 loads nothing, so the text set just before opening stays.
    QCOMPARE(m_editor->memo1->toPlainText(), startMode == 0 ? u"gammelt"_qs : text);
    QVERIFY(!m_editor->textChanged());
    QCOMPARE(m_editor->pos(), QPoint(40, 40));
    // Only the notes mode creates its missing file.
    QCOMPARE(QFile::exists(u"NOTAT1.TXT"_qs), startMode == 1);
    QVERIFY(m_boxes->shown.isEmpty());
}

void TestEditorWindow::largeFileComesInPortions()
{
    // 1000 lines of 100 characters: 320 fit the limit of 32000.
    QVERIFY(writeBytes(u"NOTAT.TXT"_qs, numberedLines(1000, 100)));
    openEditor(EditorStartMode::None);

    // SpeedButton9 loads NOTAT.TXT, whose progress is kept under EditorFile::Notes3.
    m_editor->SpeedButton9->click();
    QStringList lines = m_editor->memo1->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 320);
    QVERIFY(lines.last().startsWith(u"0320"));
    QCOMPARE(m_boxes->texts(), QStringList{kTooLargeMessage});
    QCOMPARE(m_editor->files().resumeLine(EditorFile::Notes3), 320);
    QVERIFY(!m_editor->textChanged());

    // The user makes room by deleting 200 lines, and presses the same button:
    // the next lines are appended without a question about saving.
    QTextCursor cursor(m_editor->memo1->document());
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 200);
    cursor.removeSelectedText();
    QVERIFY(m_editor->textChanged());
    m_editor->SpeedButton9->click();

    lines = m_editor->memo1->toPlainText().split(u'\n');
    // 120 lines left hold 12000 characters and 119 line breaks counted as
    // two: 197 more lines of 100 fit below 32000.
    QCOMPARE(lines.size(), 120 + 197);
    QVERIFY(lines.at(0).startsWith(u"0201"));
    QVERIFY(lines.at(120).startsWith(u"0321"));
    QVERIFY(lines.last().startsWith(u"0517"));
    QCOMPARE(m_boxes->texts(), (QStringList{kTooLargeMessage, kTooLargeMessage}));
    QCOMPARE(m_editor->files().resumeLine(EditorFile::Notes3), 517);
    QCOMPARE(m_editor->windowTitle(), u"EDITOR - NOTAT.TXT"_qs);

    // Another file's button ends the pending portions; the file is untouched.
    m_editor->SpeedButton2->click();
    // Loading any other file resets the pending resume line to 0.
    QCOMPARE(m_editor->files().resumeLine(EditorFile::Notes3), 0);
    QCOMPARE(fileBytes(u"NOTAT.TXT"_qs), numberedLines(1000, 100));
}

void TestEditorWindow::loadingAnotherFileAsksAboutChanges_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<QString>("fileAfter");
    QTest::addColumn<QByteArray>("reportBytes");

    QTest::newRow("Cancel: nothing changes")
        << ui::Answer::Cancel << u"RAPPORT.TXT"_qs << QByteArray("linje\r\n");
    QTest::newRow("No: loads without saving")
        << ui::Answer::No << u"NOTAT2.TXT"_qs << QByteArray("linje\r\n");
    QTest::newRow("Yes: saves, then loads")
        << ui::Answer::Yes << u"NOTAT2.TXT"_qs << QByteArray("xlinje\r\n");
}

void TestEditorWindow::loadingAnotherFileAsksAboutChanges()
{
    QFETCH(ui::Answer, answer);
    QFETCH(QString, fileAfter);
    QFETCH(QByteArray, reportBytes);
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, "linje\r\n"));
    QVERIFY(writeBytes(u"NOTAT2.TXT"_qs, "notat\r\n"));
    openEditor(EditorStartMode::Report);

    // Typing x at the start makes the text "xlinje" and marks it changed.
    m_editor->memo1->moveCursor(QTextCursor::Start);
    QTest::keyClick(m_editor->memo1, Qt::Key_X);
    QVERIFY(m_editor->textChanged());
    m_boxes->answers = {answer};
    // SpeedButton3 loads NOTAT2.TXT, so a Cancel leaves the editor on RAPPORT.TXT.
    m_editor->SpeedButton3->click();

    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown[0].text, u"RAPPORT.TXT er endret !  Vil du lagre den ?"_qs);
    QCOMPARE(m_boxes->shown[0].choices, ui::Choices::YesNoCancel);
    QCOMPARE(m_editor->currentFileName(), fileAfter);
    QCOMPARE(m_editor->windowTitle(), u"EDITOR - "_qs + fileAfter);
    // Only Yes writes, and the saved text gains a CRLF at its end.
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), reportBytes);
    if (answer == ui::Answer::Cancel) {
        QCOMPARE(m_editor->memo1->toPlainText(), u"xlinje"_qs);
        QVERIFY(m_editor->textChanged());
    } else {
        QCOMPARE(m_editor->memo1->toPlainText(), u"notat"_qs);
        QVERIFY(!m_editor->textChanged());
    }
}

void TestEditorWindow::closingAsksAboutChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("byTitleBar");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QByteArray>("reportBytes");

    // The window stays open only when the text is changed and the answer is Cancel.
    QTest::newRow("unchanged closes at once")
        << false << ui::Answer::Cancel << false << false << QByteArray("linje\r\n");
    QTest::newRow("Cancel stays") << true << ui::Answer::Cancel << false << true
                                  << QByteArray("linje\r\n");
    QTest::newRow("No closes unsaved")
        << true << ui::Answer::No << false << false << QByteArray("linje\r\n");
    QTest::newRow("Yes saves and closes")
        << true << ui::Answer::Yes << false << false << QByteArray("linje!\r\n");
    QTest::newRow("title bar asks too")
        << true << ui::Answer::Cancel << true << true << QByteArray("linje\r\n");
}

void TestEditorWindow::closingAsksAboutChanges()
{
    QFETCH(bool, changed);
    QFETCH(ui::Answer, answer);
    QFETCH(bool, byTitleBar);
    QFETCH(bool, staysOpen);
    QFETCH(QByteArray, reportBytes);
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, "linje\r\n"));
    openEditor(EditorStartMode::Report);
    if (changed) {
        m_editor->memo1->moveCursor(QTextCursor::End);
        // Shift with Exclam types "!" at the end, so a Yes saves "linje!".
        QTest::keyClick(m_editor->memo1, Qt::Key_Exclam, Qt::ShiftModifier);
    }
    m_boxes->answers = {answer};

    // close() goes through the same question as SpeedButton6.
    if (byTitleBar)
        m_editor->close();
    else
        m_editor->SpeedButton6->click();

    QCOMPARE(m_boxes->texts(),
             changed ? QStringList{u"Fila er endret !  Vil du lagre den ?"_qs} : QStringList());
    QCOMPARE(m_editor->isVisible(), staysOpen);
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), reportBytes);
}

void TestEditorWindow::saveAsWritesACopy()
{
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, "linje\r\n"));
    openEditor(EditorStartMode::Report);
    m_editor->memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_editor->memo1, u"ø"_qs);

    // whileShown runs while the save dialog is up and moves the working directory; the check on
    // 714 then shows that the editor restores it.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString workingDirectory = QDir::currentPath();
    // The dialog moves the working directory, as a file dialog may.
    m_boxes->whileShown = [&](const ShownBox &) {
        QDir::setCurrent(elsewhere.path());
    };
    // The chosen name is absolute under the original directory and has no extension.
    m_boxes->fileNames = {QDir(workingDirectory).filePath(u"kopi"_qs)};
    m_editor->LagreSom1->trigger();

    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown[0].kind, ShownBox::Kind::SaveFile);
    QCOMPARE(m_boxes->shown[0].filter, u"Tekstfiler (*.txt)"_qs);
    QCOMPARE(m_boxes->shown[0].suggestedPath, u"RAPPORT.TXT"_qs);
    QCOMPARE(QDir::currentPath(), workingDirectory);
    // A name without a full stop gets ".txt"; the text in Windows-1252.
    QCOMPARE(fileBytes(u"kopi.txt"_qs), QByteArray("linje\xf8\r\n"));
    // The editor stays with its own file, which is still unsaved.
    QCOMPARE(m_editor->currentFileName(), u"RAPPORT.TXT"_qs);
    QCOMPARE(m_editor->windowTitle(), u"EDITOR - RAPPORT.TXT"_qs);
    QVERIFY(m_editor->textChanged());
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), QByteArray("linje\r\n"));

    m_boxes->whileShown = nullptr;
    QTest::keyClick(m_editor->memo1, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), QByteArray("linje\xf8\r\n"));
    QVERIFY(!m_editor->textChanged());

    // A cancelled dialog writes nothing.
    m_boxes->fileNames = {QString()};
    m_editor->LagreSom1->trigger();
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(QDir(workingDirectory).entryList(QDir::Files).size(), 2);
}

void TestEditorWindow::emptyingTheFile_data()
{
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("emptied");

    QTest::newRow("Yes") << ui::Answer::Yes << true;
    QTest::newRow("No") << ui::Answer::No << false;
    QTest::newRow("Cancel") << ui::Answer::Cancel << false;
}

void TestEditorWindow::emptyingTheFile()
{
    QFETCH(ui::Answer, answer);
    QFETCH(bool, emptied);
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "notat\r\n"));
    openEditor(EditorStartMode::Notes);
    m_boxes->answers = {answer};

    // SpeedButton12 asks first; only Yes empties the file, which remains as zero bytes, and for
    // every answer the text ends up unchanged.
    m_editor->SpeedButton12->click();

    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown[0].lines,
             (QStringList{u"Bekreft at du vil slette innholdet"_qs, u"på fila: NOTAT1.TXT"_qs}));
    QCOMPARE(m_boxes->shown[0].choices, ui::Choices::YesNoCancel);
    QVERIFY(QFile::exists(u"NOTAT1.TXT"_qs));
    QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), emptied ? QByteArray() : QByteArray("notat\r\n"));
    QCOMPARE(m_editor->memo1->toPlainText(), emptied ? QString() : u"notat"_qs);
    QVERIFY(!m_editor->textChanged());
}

void TestEditorWindow::clearingTheText()
{
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "notat\r\n"));
    openEditor(EditorStartMode::Notes);
    typeIntoBox(*m_editor, m_editor->skrift, u"14"_qs);
    QCOMPARE(m_editor->memo1->font().pointSize(), 14);

    // SpeedButton8 clears only the text: it marks the text changed and puts the font back to 10,
    // while the box keeps showing 14 and the file stays as it was.
    m_editor->SpeedButton8->click();

    QCOMPARE(m_editor->memo1->toPlainText(), QString());
    QVERIFY(m_editor->textChanged());
    QCOMPARE(m_editor->memo1->font().pointSize(), 10);
    QCOMPARE(m_editor->skrift->currentText(), u"14"_qs);
    QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray("notat\r\n"));
}

void TestEditorWindow::settingsBoxesHoldTheirLimits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Font size is capped at 20, and text that is not a number gives 6; margin is capped at 30,
    // and "12a" keeps its leading digits as 12.
    QTest::newRow("size above 20") << u"skrift"_qs << u"25"_qs << u"20"_qs;
    QTest::newRow("size not a number") << u"skrift"_qs << u"x"_qs << u"6"_qs;
    QTest::newRow("size 12") << u"skrift"_qs << u"12"_qs << u"12"_qs;
    QTest::newRow("margin 0") << u"margbox"_qs << u"0"_qs << u"0"_qs;
    QTest::newRow("margin 30") << u"margbox"_qs << u"30"_qs << u"30"_qs;
    QTest::newRow("margin 99") << u"margbox"_qs << u"99"_qs << u"30"_qs;
    QTest::newRow("margin 7") << u"margbox"_qs << u"7"_qs << u"7"_qs;
    QTest::newRow("margin 12a") << u"margbox"_qs << u"12a"_qs << u"12"_qs;
}

void TestEditorWindow::settingsBoxesHoldTheirLimits()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    openEditor(EditorStartMode::None);
    auto *combo = m_editor->findChild<QComboBox *>(box);
    QVERIFY(combo);

    typeIntoBox(*m_editor, combo, typed);

    QCOMPARE(combo->currentText(), shown);
    const int value = shown.toInt();
    if (box == u"skrift") {
        QCOMPARE(m_editor->memo1->font().pointSize(), value);
    } else {
        // The right edge stays at 840 pixels.
        const int shift = int(10.39 * value);
        QCOMPARE(m_editor->marginChars(), value);
        QCOMPARE(m_editor->memo1->geometry().left(), 16 + shift);
        QCOMPARE(m_editor->memo1->width(), 824 - shift);
        QCOMPARE(m_editor->memo1->geometry().right() + 1, 840);
    }

    // The boxes keep their texts to the next opening, which applies them.
    m_editor->hide();
    openEditor(EditorStartMode::None);
    QCOMPARE(combo->currentText(), shown);

    // Picking an item takes effect at once.
    m_editor->Stil->setCurrentIndex(1);
    // setCurrentIndex does not emit textActivated, so the signal is sent by hand; item 1 is
    // expected to give a bold font.
    emit m_editor->Stil->textActivated(m_editor->Stil->currentText());
    QVERIFY(m_editor->memo1->font().bold());
}

void TestEditorWindow::failedSaveKeepsTheChanges()
{
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, "linje\r\n"));
    openEditor(EditorStartMode::Report);
    QTest::keyClicks(m_editor->memo1, u"ny "_qs);
    // The file can no longer be written: a folder took its name.
    QVERIFY(QFile::remove(u"RAPPORT.TXT"_qs));
    QVERIFY(QDir().mkdir(u"RAPPORT.TXT"_qs));

    // SpeedButton4 saves; its failure shows one box that names the file and leaves the text marked
    // changed.
    m_editor->SpeedButton4->click();
    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(m_boxes->shown[0].text.contains(u"RAPPORT.TXT"));
    QVERIFY(m_editor->textChanged());

    // Nor does closing with Yes throw the text away when the save fails.
    m_boxes->answers = {ui::Answer::Yes};
    m_editor->SpeedButton6->click();
    QVERIFY(m_editor->isVisible());
    // The close question and the failure box bring the total to three, and the window stays open.
    QCOMPARE(m_boxes->shown.size(), 3);
    QCOMPARE(m_editor->memo1->toPlainText(), u"ny linje"_qs);

    // Nor does loading another file after a Yes to the question.
    m_boxes->answers = {ui::Answer::Yes};
    // After a Yes whose save fails, the editor stays on RAPPORT.TXT and NOTAT1.TXT is not created.
    m_editor->SpeedButton2->click();
    QCOMPARE(m_editor->currentFileName(), u"RAPPORT.TXT"_qs);
    QCOMPARE(m_editor->memo1->toPlainText(), u"ny linje"_qs);
    QVERIFY(!QFile::exists(u"NOTAT1.TXT"_qs));
}

void TestEditorWindow::menuAndClipboard()
{
    // Each action is written as "text|shortcut", with a separator as "-"; an action without a
    // shortcut gives "text|".
    QStringList file;
    for (QAction *action : m_editor->File1->actions())
        file << (action->isSeparator() ? u"-"_qs
                                       : action->text() + u'|' + action->shortcut().toString());
    QCOMPARE(file, (QStringList{u"Tabellfil A|"_qs, u"Tabellfil C|"_qs, u"Tabellfil C|"_qs,
                                u"Notatfil|"_qs, u"-"_qs, u"Lagre |Ctrl+L"_qs, u"Lagre Som|"_qs,
                                u"-"_qs, u"Print|Ctrl+P"_qs, u"-"_qs, u"Avslutt editor|"_qs}));
    QStringList edit;
    for (QAction *action : m_editor->Edit1->actions())
        edit << (action->isSeparator() ? u"-"_qs
                                       : action->text() + u'|' + action->shortcut().toString());
    QCOMPARE(edit, (QStringList{u"Klipp ut|Ctrl+X"_qs, u"Kopier|Ctrl+C"_qs, u"Lim inn|Ctrl+V"_qs,
                                u"Slett|Ctrl+D"_qs, u"-"_qs, u"Velg alt|Ctrl+A"_qs}));

    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "en to tre\r\n"));
    openEditor(EditorStartMode::Notes);
    QTextCursor cursor = m_editor->memo1->textCursor();
    // Positions 2 to 5 of "en to tre" select " to".
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    m_editor->memo1->setTextCursor(cursor);
    m_editor->Klipput1->trigger();
    QCOMPARE(QApplication::clipboard()->text(), u" to"_qs);
    QCOMPARE(m_editor->memo1->toPlainText(), u"en tre"_qs);
    QVERIFY(m_editor->textChanged());

    m_editor->memo1->moveCursor(QTextCursor::End);
    // Pasting at the end turns "en tre" into "en tre to".
    m_editor->Liminn1->trigger();
    QCOMPARE(m_editor->memo1->toPlainText(), u"en tre to"_qs);

    // Ctrl+D deletes the selection, and only the selection.
    m_editor->Velgalt1->trigger();
    QTest::keyClick(m_editor->memo1, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(m_editor->memo1->toPlainText(), QString());
    QTest::keyClicks(m_editor->memo1, u"ab"_qs);
    m_editor->memo1->moveCursor(QTextCursor::Start);
    // No text is selected here, so Ctrl+D at the start deletes nothing.
    QTest::keyClick(m_editor->memo1, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(m_editor->memo1->toPlainText(), u"ab"_qs);
}

QTEST_MAIN(TestEditorWindow)
#include "test_editorwindow.moc"
