/*
 * Tests the editor's file handling: fixed file names and captions, reading a file in portions of
 * at most 32000 characters with any kind of line end, saving with CR LF in a single-byte code
 * page, copies, emptying, and parsing the font-size and margin boxes. Most tests drive one
 * EditorFiles object through open(), load(), markChanged() and save(). open() resets the current
 * name to MEMO.TXT, the changed flag and any pending portion. load() either continues a file or
 * replaces the text, depending on that state. Each test writes its input files first, then checks
 * the returned text, status and flags against the bytes on disk.
 */
#include "editing/editorfiles.h"
#include "support/files.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

namespace {

// Line n (from 0) of a numbered file: «0042» and then letters up to `width`.
QString numberedLine(int n, int width)
{
    QString line = QString::number(n).rightJustified(4, u'0');
    // Each filler letter depends on its position in the line: for n = 7 and width 7 the line is
    // «0007efg», since position 4 gives 'a' + 4 = 'e'.
    while (line.size() < width)
        line += QChar(char16_t(u'a' + line.size() % 26));
    return line;
}

// Every line, the last one too, ends in CR LF, so a line of width 100 takes 102 bytes; the
// large-file test relies on that to cut the expected tail by byte offset.
QByteArray numberedFile(int lines, int width)
{
    QByteArray bytes;
    for (int n = 0; n < lines; ++n)
        bytes += numberedLine(n, width).toLatin1() + "\r\n";
    return bytes;
}

// The same lines as numberedFile from line `first` on, without line ends, for comparing against
// text joined with '\n'.
QStringList numberedLines(int first, int count, int width)
{
    QStringList lines;
    for (int n = first; n < first + count; ++n)
        lines << numberedLine(n, width);
    return lines;
}

} // namespace

class TestEditorFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesAndStartFile();
    void saveName_data();
    void saveName();
    void readsEveryKindOfLineEnd_data();
    void readsEveryKindOfLineEnd();
    void lineEndSplitAcrossReads();
    void largeFileComesInPortions();
    void anotherFileEndsThePortions();
    void hugeLineIsNotReadWhole();
    void missingFileIsCreatedEmpty();
    void unreadableFileChangesNothing();
    void saveWritesCrLfLines_data();
    void saveWritesCrLfLines();
    void saveAddsTxtAndRoundTrips();
    void saveAsWritesACopy();
    void failedSaveKeepsFileAndChangedFlag();
    void emptyingTheFile();
    void settingsBoxes_data();
    void settingsBoxes();

private:
    // Held in an optional so init and cleanup can build and destroy a directory for each test
    // function rather than once per run.
    std::optional<TempWorkDir> m_dir;
};

void TestEditorFiles::init()
{
    // A fresh TempWorkDir for every test function, so files written by one test never reach the
    // next.
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestEditorFiles::cleanup()
{
    // Resetting the optional destroys the TempWorkDir before the next init builds another.
    m_dir.reset();
}

void TestEditorFiles::namesAndStartFile()
{
    QCOMPARE(editorFileName(EditorFile::Report), u"RAPPORT.TXT"_qs);
    QCOMPARE(editorFileName(EditorFile::Notes1), u"NOTAT1.TXT"_qs);
    QCOMPARE(editorFileName(EditorFile::Notes2), u"NOTAT2.TXT"_qs);
    // Notes3 maps to NOTAT.TXT, not to a name with a 3 in it.
    QCOMPARE(editorFileName(EditorFile::Notes3), u"NOTAT.TXT"_qs);

    QCOMPARE(editorStartFile(EditorStartMode::Notes), std::optional(EditorFile::Notes1));
    QCOMPARE(editorStartFile(EditorStartMode::Report), std::optional(EditorFile::Report));
    QCOMPARE(editorStartFile(EditorStartMode::None), std::nullopt);
    // A value outside the enum's named ones falls back to no start file, like None.
    QCOMPARE(editorStartFile(static_cast<EditorStartMode>(3)), std::nullopt);

    QCOMPARE(editorCaption(u"RAPPORT.TXT"), u"EDITOR - RAPPORT.TXT"_qs);
    // The caption shows only the file name; the directory part of a full path is dropped.
    QCOMPARE(editorCaption(QDir(m_dir->path()).filePath(u"NOTAT.TXT"_qs)),
             u"EDITOR - NOTAT.TXT"_qs);

    EditorFiles files;
    // Before any load the current file is MEMO.TXT and the text counts as unchanged.
    QCOMPARE(files.currentFileName(), u"MEMO.TXT"_qs);
    QVERIFY(!files.textChanged());
    QCOMPARE(changedFileQuestion(files.currentFileName()),
             u"MEMO.TXT er endret !  Vil du lagre den ?"_qs);
    QCOMPARE(emptyFileQuestion(u"NOTAT1.TXT"),
             u"Bekreft at du vil slette innholdet\npå fila: NOTAT1.TXT"_qs);
}

void TestEditorFiles::saveName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    // «.txt» is added only when the last path component has no full stop; a full stop at the end
    // still counts as an extension of its own, and full stops in folder names are ignored.
    QTest::newRow("no full stop") << "NOTAT"
                                  << "NOTAT.txt";
    QTest::newRow("own extension") << "NOTAT.TXT"
                                   << "NOTAT.TXT";
    QTest::newRow("full stop inside") << "brev.til.klubben"
                                      << "brev.til.klubben";
    QTest::newRow("full stop last") << "NOTAT."
                                    << "NOTAT.";
    QTest::newRow("full stop in a folder name") << "mappe.ny/notat"
                                                << "mappe.ny/notat.txt";
    QTest::newRow("full stop in a profile folder, own extension")
        << "/home/ola.nordmann/klubb.rapporter/kopi.TXT"
        << "/home/ola.nordmann/klubb.rapporter/kopi.TXT";
    QTest::newRow("full stop in a Windows profile folder")
        << "C:/Users/ola.nordmann/Documents/kopi"
        << "C:/Users/ola.nordmann/Documents/kopi.txt";
#ifdef Q_OS_WIN
    // Backslashes act as path separators only on Windows, so this row is built only there.
    QTest::newRow("Windows separators") << "C:\\Users\\ola.nordmann\\kopi"
                                        << "C:\\Users\\ola.nordmann\\kopi.txt";
#endif
}

void TestEditorFiles::saveName()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QCOMPARE(saveFileName(name), saved);
}

void TestEditorFiles::readsEveryKindOfLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    // A line end at the very end adds no empty line, whichever kind it is, while a line end right
    // after another one does: «\n\n» in the LF row gives one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("en\r\nto\r\n") << QStringList{u"en"_qs, u"to"_qs};
    QTest::newRow("last line without end")
        << QByteArray("en\r\nto") << QStringList{u"en"_qs, u"to"_qs};
    QTest::newRow("LF only") << QByteArray("en\nto\n\ntre")
                             << QStringList{u"en"_qs, u"to"_qs, {}, u"tre"_qs};
    QTest::newRow("CR only") << QByteArray("en\rto\r") << QStringList{u"en"_qs, u"to"_qs};
    // In «\n\r» the LF comes first, so it is two line ends with an empty line between, not one CR
    // LF pair.
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\n\re")
                           << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, {}, u"e"_qs};
    QTest::newRow("blank lines kept")
        << QByteArray("\r\n\r\nx\r\n\r\n") << QStringList{{}, {}, u"x"_qs, {}};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{QString()};
    // Each byte is read as one character of a single-byte code page, as the expected text shows,
    // not as UTF-8.
    QTest::newRow("code page") << QByteArray("\xD8stb\xF8 \x80 \x93sitat\x94\r\n")
                               << QStringList{u"Østbø € “sitat”"_qs};
    QTest::newRow("trailing blanks and tabs kept")
        << QByteArray("  a\t  \r\n") << QStringList{u"  a\t  "_qs};
}

void TestEditorFiles::readsEveryKindOfLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QVERIFY(writeBytes(u"NOTAT.TXT"_qs, bytes));

    EditorFiles files;
    files.open();
    // The text passed in is what the text area holds; with nothing pending for Notes3 the loaded
    // file replaces it.
    const EditorLoad load = files.load(EditorFile::Notes3, u"gammel tekst");
    QVERIFY2(load.status.ok, qPrintable(load.status.message));
    QCOMPARE(load.text, lines.join(u'\n'));
    QVERIFY(!load.tooLarge);
    QCOMPARE(files.currentFileName(), u"NOTAT.TXT"_qs);
    // A small file is read whole, so no line is left to resume from.
    QCOMPARE(files.resumeLine(EditorFile::Notes3), 0);
}

void TestEditorFiles::lineEndSplitAcrossReads()
{
    // The file is read in pieces of 64 KiB; a CR LF whose two bytes fall into
    // different pieces is still one line end, also while lines are skipped.
    for (const int split : {65535, 65534, 131071}) {
        // For split 65535 the CR is the last byte of the first 64 KiB piece and the LF the first
        // byte of the second; 131071 does the same at the next border, and 65534 keeps both bytes
        // in the first piece.
        QByteArray bytes(split, 'x');
        bytes += "\r\nneste\r\nsiste";
        QVERIFY(writeBytes(u"stor.txt"_qs, bytes));
        const EditorPortion portion = readEditorPortion(u"stor.txt"_qs, 1, 0);
        QVERIFY(portion.status.ok);
        QCOMPARE(portion.lines, (QStringList{u"neste"_qs, u"siste"_qs}));
        QCOMPARE(portion.nextLine, 3);
        QVERIFY(!portion.stoppedAtLimit);
    }
}

void TestEditorFiles::largeFileComesInPortions()
{
    // 1000 lines of 100 characters: 100000 characters, CR LF after each.
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, numberedFile(1000, 100)));

    EditorFiles files;
    files.open();
    EditorLoad load = files.load(EditorFile::Report, QString());
    QVERIFY(load.status.ok);
    // The count leaves out the line ends: 320 × 100 = 32000 is the limit.
    QCOMPARE(load.text, numberedLines(0, 320, 100).join(u'\n'));
    QVERIFY(load.tooLarge);
    // resumeLine is the next line of the file to read; loading the same file again continues from
    // there.
    QCOMPARE(files.resumeLine(EditorFile::Report), 320);
    QVERIFY(!files.textChanged());

    // The user deletes the first 200 lines; the same button appends without
    // asking, counting the 120 lines left with their 119 line breaks as two
    // characters each: 12000 + 238 = 12238, room for 197 more lines.
    const QString kept = numberedLines(200, 120, 100).join(u'\n');
    files.markChanged();
    QCOMPARE(textAreaCount(kept), 12238);
    // No question is asked when the same file continues in portions, even though the text was
    // marked changed.
    QVERIFY(!files.needsSaveQuestion(EditorFile::Report));
    load = files.load(EditorFile::Report, kept);
    QVERIFY(load.status.ok);
    QCOMPARE(load.text, kept + u'\n' + numberedLines(320, 197, 100).join(u'\n'));
    QVERIFY(load.tooLarge);
    QCOMPARE(files.resumeLine(EditorFile::Report), 320 + 197);
    // Appending a portion clears the changed flag again.
    QVERIFY(!files.textChanged());

    // With everything deleted, the rest: 483 lines would be 48300, so another
    // 320 come and the last 163 after that.
    load = files.load(EditorFile::Report, QString());
    QCOMPARE(load.text, numberedLines(517, 320, 100).join(u'\n'));
    QCOMPARE(files.resumeLine(EditorFile::Report), 837);
    load = files.load(EditorFile::Report, QString());
    QCOMPARE(load.text, numberedLines(837, 163, 100).join(u'\n'));
    QVERIFY(!load.tooLarge);
    // After the last portion nothing is pending, so resumeLine falls back to 0 and tooLarge is
    // false.
    QCOMPARE(files.resumeLine(EditorFile::Report), 0);

    // Saving after the portions writes what the text area holds.
    QVERIFY(files.save(load.text).ok);
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), numberedFile(1000, 100).mid(837 * 102));
}

void TestEditorFiles::anotherFileEndsThePortions()
{
    // 400 lines of 100 characters exceed 32000, so the report comes in portions and one is left
    // pending.
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, numberedFile(400, 100)));
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "notat\r\n"));

    EditorFiles files;
    files.open();
    const EditorLoad first = files.load(EditorFile::Report, QString());
    QVERIFY(first.tooLarge);
    files.markChanged();
    QVERIFY(!files.needsSaveQuestion(EditorFile::Report));
    // A different file with a changed text does need the question.
    QVERIFY(files.needsSaveQuestion(EditorFile::Notes1));

    const EditorLoad notes = files.load(EditorFile::Notes1, first.text);
    QCOMPARE(notes.text, u"notat"_qs); // a fresh load replaces the text
    // Loading another file drops the report's pending portion.
    QCOMPARE(files.resumeLine(EditorFile::Report), 0);
    QCOMPARE(files.currentFileName(), u"NOTAT1.TXT"_qs);

    // Back to the report: from its first line again.
    const EditorLoad again = files.load(EditorFile::Report, notes.text);
    QCOMPARE(again.text, first.text);

    // Opening the editor again ends pending portions too.
    QCOMPARE(files.resumeLine(EditorFile::Report), 320);
    files.markChanged();
    // markChanged before open shows that open clears the changed flag as well as the pending
    // portion and the name.
    files.open();
    QCOMPARE(files.resumeLine(EditorFile::Report), 0);
    QCOMPARE(files.currentFileName(), u"MEMO.TXT"_qs);
    QVERIFY(!files.textChanged());
}

void TestEditorFiles::hugeLineIsNotReadWhole()
{
    // 4 GiB without a line end (a sparse file, so it costs no disk): it can't
    // fit, and finding that out must not read it.
    {
        // resize extends the file with zero bytes without writing them; where the file system
        // can't do that, the test is skipped.
        QFile file(u"NOTAT2.TXT"_qs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4 << 30 bytes is 4 GiB, far past what a 32000-character text could come from.
        if (!file.resize(qint64(4) << 30))
            QSKIP("no room for a sparse file here");
    }
    EditorFiles files;
    files.open();
    QElapsedTimer timer;
    timer.start();
    const EditorLoad load = files.load(EditorFile::Notes2, QString());
    // Five seconds is far too little to read 4 GiB, so passing shows that the load stopped early.
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(load.status.ok);
    QVERIFY(load.tooLarge);
    QCOMPARE(load.text, QString());
    // The line that did not fit comes first next time: nothing is pending.
    QCOMPARE(files.resumeLine(EditorFile::Notes2), 0);

    // A line of exactly the room left is taken, one character more is not.
    QVERIFY(writeBytes(u"NOTAT.TXT"_qs, QByteArray(32000, 'a') + "\r\nb"));
    QCOMPARE(files.load(EditorFile::Notes3, QString()).text, QString(32000, u'a'));
    QCOMPARE(files.resumeLine(EditorFile::Notes3), 1);
    QVERIFY(writeBytes(u"NOTAT.TXT"_qs, QByteArray(32001, 'a')));
    files.open();
    const EditorLoad over = files.load(EditorFile::Notes3, QString());
    // A single line of 32001 characters can't fit at all, so the text comes back empty and flagged
    // too large.
    QVERIFY(over.tooLarge);
    QCOMPARE(over.text, QString());
}

void TestEditorFiles::missingFileIsCreatedEmpty()
{
    EditorFiles files;
    files.open();
    // The text passed in is replaced by the empty file, not kept.
    const EditorLoad load = files.load(EditorFile::Notes1, u"noe"_qs);
    QVERIFY(load.status.ok);
    QCOMPARE(load.text, QString());
    QVERIFY(QFileInfo(u"NOTAT1.TXT"_qs).isFile());
    // The missing file is created on disk with size 0.
    QCOMPARE(QFileInfo(u"NOTAT1.TXT"_qs).size(), 0);
    QCOMPARE(files.currentFileName(), u"NOTAT1.TXT"_qs);
}

void TestEditorFiles::unreadableFileChangesNothing()
{
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "notat\r\n"));
    // A directory under the report's name makes the load fail.
    QVERIFY(QDir().mkdir(u"RAPPORT.TXT"_qs));

    EditorFiles files;
    files.open();
    QCOMPARE(files.load(EditorFile::Notes1, QString()).text, u"notat"_qs);
    files.markChanged();

    const EditorLoad load = files.load(EditorFile::Report, u"notat og mer"_qs);
    QVERIFY(!load.status.ok);
    QVERIFY(load.status.message.contains(u"RAPPORT.TXT"_qs));
    QVERIFY(!load.status.reason.isEmpty());
    QVERIFY(load.status.message.endsWith(load.status.reason));
    // On failure the text passed in comes back unchanged, and neither the current name nor the
    // changed flag moves.
    QCOMPARE(load.text, u"notat og mer"_qs);
    QCOMPARE(files.currentFileName(), u"NOTAT1.TXT"_qs);
    QVERIFY(files.textChanged());
}

void TestEditorFiles::saveWritesCrLfLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Each line, the last one too, gets CR LF, so a text ending in '\n' writes one more empty
    // line: «en\n» becomes two lines.
    QTest::newRow("nothing") << QString() << QByteArray();
    QTest::newRow("one line") << u"abc"_qs << QByteArray("abc\r\n");
    QTest::newRow("two lines") << u"en\nto"_qs << QByteArray("en\r\nto\r\n");
    QTest::newRow("empty last line") << u"en\n"_qs << QByteArray("en\r\n\r\n");
    QTest::newRow("only a break") << u"\n"_qs << QByteArray("\r\n\r\n");
    // Ł has no byte in the code page and is written as '?'.
    QTest::newRow("code page") << u"Østbø €\nŁ"_qs << QByteArray("\xD8stb\xF8 \x80\r\n?\r\n");
}

void TestEditorFiles::saveWritesCrLfLines()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // encodeEditorText gives the same bytes that save writes, so the encoding is checked both on
    // its own and through the file.
    QCOMPARE(encodeEditorText(text), bytes);

    EditorFiles files;
    files.open();
    files.markChanged();
    const FileResult saved = files.save(text);
    QVERIFY2(saved.ok, qPrintable(saved.message));
    QCOMPARE(fileBytes(u"MEMO.TXT"_qs), bytes);
    // A successful save clears the changed flag set by markChanged.
    QVERIFY(!files.textChanged());
}

void TestEditorFiles::saveAddsTxtAndRoundTrips()
{
    // Trailing blanks, blank lines and the byte 0xD8 must all come back as they were: reading
    // gives four lines, the last one empty, and saving writes CR LF after each of them.
    const QByteArray original = "RESULTATRAPPORT\r\n\r\nL\xD8P 1   \r\n\r\n";
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, original));

    EditorFiles files;
    files.open();
    const EditorLoad load = files.load(EditorFile::Report, QString());
    QVERIFY(files.save(load.text).ok);
    QCOMPARE(fileBytes(u"RAPPORT.TXT"_qs), original);
    QCOMPARE(files.currentFileName(), u"RAPPORT.TXT"_qs);

    // A file saved elsewhere with LF line ends comes back with CR LF.
    QVERIFY(writeBytes(u"NOTAT.TXT"_qs, "a\nb\n"));
    // Reading accepts LF line ends, but saving writes CR LF.
    QVERIFY(files.save(files.load(EditorFile::Notes3, QString()).text).ok);
    QCOMPARE(fileBytes(u"NOTAT.TXT"_qs), QByteArray("a\r\nb\r\n"));
}

void TestEditorFiles::saveAsWritesACopy()
{
    QVERIFY(writeBytes(u"NOTAT1.TXT"_qs, "gammel\r\n"));
    EditorFiles files;
    files.open();
    files.load(EditorFile::Notes1, QString());
    files.markChanged();

    // The name «NOTAT» gets «.txt» as saveFileName gives it, while «kopi.doc» keeps its own
    // extension.
    QVERIFY(files.saveCopyAs(u"NOTAT"_qs, u"ny tekst").ok);
    QCOMPARE(fileBytes(u"NOTAT.txt"_qs), QByteArray("ny tekst\r\n"));
    QVERIFY(files.saveCopyAs(u"kopi.doc"_qs, u"ny tekst").ok);
    QVERIFY(QFileInfo::exists(u"kopi.doc"_qs));
    QVERIFY(files.saveCopyAs(QString(), u"ny tekst").ok); // no name: nothing written
    // The editor stays with its own file, which still holds the old text.
    QCOMPARE(files.currentFileName(), u"NOTAT1.TXT"_qs);
    // Writing a copy leaves the changed flag set.
    QVERIFY(files.textChanged());
    QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray("gammel\r\n"));
    QVERIFY(files.save(u"ny tekst").ok);
    QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray("ny tekst\r\n"));
}

void TestEditorFiles::failedSaveKeepsFileAndChangedFlag()
{
    QVERIFY(writeBytes(u"RAPPORT.TXT"_qs, "rapport\r\n"));
    EditorFiles files;
    files.open();
    files.load(EditorFile::Report, QString());
    files.markChanged();

    // The file is gone and a folder stands in its place.
    QVERIFY(QFile::remove(u"RAPPORT.TXT"_qs));
    // With a directory where the file stood, the write can't happen.
    QVERIFY(QDir().mkdir(u"RAPPORT.TXT"_qs));
    const FileResult saved = files.save(u"endret"_qs);
    QVERIFY(!saved.ok);
    QVERIFY(saved.message.startsWith(u"Teksten ble ikke lagret."_qs));
    QVERIFY(saved.message.contains(u"RAPPORT.TXT"_qs));
    QVERIFY(saved.message.endsWith(saved.reason));
    QVERIFY(!saved.reason.isEmpty());
    // The changed flag survives a failed save, so the text still counts as unsaved.
    QVERIFY(files.textChanged());

    // A copy under a name with no room for the temporary file beside it:
    // the old file stays whole.
    const QString name = QString(251, u'n') + u".txt"_qs;
    QVERIFY(writeBytes(name, "gammel\r\n"));
    const FileResult copied = files.saveCopyAs(name, u"endret"_qs);
    QVERIFY(!copied.ok);
    QVERIFY(!copied.reason.isEmpty());
    QCOMPARE(fileBytes(name), QByteArray("gammel\r\n"));
}

void TestEditorFiles::emptyingTheFile()
{
    QVERIFY(writeBytes(u"NOTAT2.TXT"_qs, "mange\r\nlinjer\r\n"));
    EditorFiles files;
    files.open();
    files.load(EditorFile::Notes2, QString());
    // emptyCurrentFile works on the file last loaded, here NOTAT2.TXT, and leaves it in place at
    // size 0 instead of removing it.
    const FileResult emptied = files.emptyCurrentFile();
    QVERIFY2(emptied.ok, qPrintable(emptied.message));
    QVERIFY(QFileInfo(u"NOTAT2.TXT"_qs).isFile());
    QCOMPARE(QFileInfo(u"NOTAT2.TXT"_qs).size(), 0);
    QCOMPARE(files.currentFileName(), u"NOTAT2.TXT"_qs);

    // Before any load the file is MEMO.TXT, created by the emptying.
    files.open();
    QVERIFY(files.emptyCurrentFile().ok);
    QCOMPARE(QFileInfo(u"MEMO.TXT"_qs).size(), 0);

    QVERIFY(QFile::remove(u"MEMO.TXT"_qs));
    // A directory named MEMO.TXT can't be truncated, so emptying fails and the message names the
    // file.
    QVERIFY(QDir().mkdir(u"MEMO.TXT"_qs));
    const FileResult failed = files.emptyCurrentFile();
    QVERIFY(!failed.ok);
    QVERIFY(failed.message.contains(u"MEMO.TXT"_qs));
    QVERIFY(!failed.reason.isEmpty());
}

void TestEditorFiles::settingsBoxes_data()
{
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("marginText");
    QTest::addColumn<int>("margin");
    // The font size is held to 6 to 20 and the margin to 0 to 30; values outside a range go to its
    // nearest bound.
    QTest::newRow("defaults") << "10" << 10 << "4" << 4;
    QTest::newRow("above the range") << "25" << 20 << "31" << 30;
    // Text with no leading digits gives the lower bound of each range.
    QTest::newRow("letters") << "x" << 6 << "x" << 0;
    // Leading blanks are skipped, and the digits before the first other character count: « 14pt»
    // gives 14.
    QTest::newRow("leading digits") << " 14pt" << 14 << "12a" << 12;
    QTest::newRow("below the range") << "5" << 6 << "-3" << 0;
    // A number too large for an int still ends at the upper bound.
    QTest::newRow("wild number") << "99999999999" << 20 << "99999999999" << 30;
}

void TestEditorFiles::settingsBoxes()
{
    QFETCH(QString, sizeText);
    QFETCH(int, size);
    QFETCH(QString, marginText);
    QFETCH(int, margin);
    QCOMPARE(editorFontSize(sizeText), size);
    QCOMPARE(editorMargin(marginText), margin);
}

QTEST_GUILESS_MAIN(TestEditorFiles)
#include "test_editorfiles.moc"
