#pragma once

// The editor's files: the report text file and three note files, each in the
// report directory (bare names), plain Windows-1252 text with CR LF line ends.
// The editor edits one file at a time and takes at most loadLimit characters
// of it in one go; a larger file comes in portions: the user deletes lines to
// make room and presses the same file's button again, which appends the next
// lines. Pressing another file's button ends the pending portions.
//
// The text area's text is the lines joined by "\n". Reading takes CR LF, LF
// and a lone CR each as one line end; a line end after the last line makes no
// empty line of its own. Writing ends every line, the last one included, with
// CR LF, so a file saved after loading it whole has its old bytes again (when
// its lines ended in CR LF and it held no characters outside the code page).
//
// EditorFiles keeps the file state of the editor window; the window asks the
// questions, shows the messages and moves the text between the text area and
// these calls:
//
//   if (files.needsSaveQuestion(file)) ... ask, maybe files.save(text) ...
//   const EditorLoad load = files.load(file, textArea.toPlainText());
//   if (!load.status) show load.status.message (the text area stays as it is
//                     when nothing was read)
//   textArea.setPlainText(load.text); caption(files.currentFileName())
//   if (load.tooLarge) show kTooLargeMessage

#include "common/recordfile.h"
#include "common/reportcontext.h"
#include "common/sharedfile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

class QIODevice;

enum class EditorFile { Report, Notes1, Notes2, Notes3 };
constexpr int kEditorFileCount = 4;

// RAPPORT.TXT, NOTAT1.TXT, NOTAT2.TXT, NOTAT.TXT.
QString editorFileName(EditorFile file);

// What Save writes before any file is loaded.
inline constexpr QStringView kMemoFileName = u"MEMO.TXT";

// At most this many characters are taken into the text area by one load.
constexpr int kLoadLimit = 32000;

// The file the editor loads when it opens: NOTAT1.TXT for Notes, RAPPORT.TXT
// for Report, none for any other value.
std::optional<EditorFile> editorStartFile(EditorStartMode editorStartMode);

// "EDITOR - " followed by the file's name without its directory.
QString editorCaption(QStringView fileName);

// The name Save writes: ".txt" appended when the file's own name (not its
// folder) has no full stop.
QString saveFileName(QStringView fileName);

// How full the text area is for the load limit: its characters with every
// line break counted as two (CR LF in the file).
qint64 textAreaCount(QStringView text);

// The whole text as the file holds it: every line ended by CR LF, in
// Windows-1252. The empty text has no lines and gives no bytes.
QByteArray encodeEditorText(QStringView text);

// Messages and questions of the editor ("\n" between the lines).
QString changedFileQuestion(QStringView fileName); // before loading another file
inline constexpr QStringView kCloseQuestion = u"Fila er endret !  Vil du lagre den ?";
QString emptyFileQuestion(QStringView fileName); // "Slett TXT-fil"
// Save found `fileName` changed by another program: Yes writes over it (the
// other version kept as a backup), No saves nothing and keeps the text.
QString changedOnDiskQuestion(const QString &fileName, const sharedfile::Fingerprint &now);
// Save found `fileName` changed by another program: Yes writes over it (the
// other version kept as a backup), No saves nothing and keeps the text.
QString changedOnDiskQuestion(const QString &fileName, const sharedfile::Fingerprint &now);
extern const QString kTooLargeMessage;

// One portion read from a file: the lines taken from line `firstLine` on,
// as long as `startCount` plus their lengths stays within kLoadLimit.
struct EditorPortion
{
    QStringList lines;
    // The file's lines that this and earlier portions took: the resumeLine
    // for the next portion when stoppedAtLimit.
    qint64 nextLine = 0;
    // A line did not fit; the file has more to load.
    bool stoppedAtLimit = false;
    // Opening or reading failed. `lines` then holds what was read before.
    FileResult status;
    // The file could not be opened or created at all, so nothing was read.
    bool notOpened = false;
};

// Reads a portion of `fileName` (created empty when missing), skipping its
// first `firstLine` lines (fewer when the file ends). Reads no more of the
// file than the portion needs, and never holds more than kLoadLimit
// characters of it, whatever its size or the length of its lines.
EditorPortion readEditorPortion(const QString &fileName, qint64 firstLine, qint64 startCount);

// The same reading from an open device; a read failure is reported under
// `fileName`. readEditorPortion opens the file and hands it to this.
EditorPortion readEditorPortion(QIODevice &device, const QString &fileName, qint64 firstLine,
                                qint64 startCount);

// The outcome of EditorFiles::load for the window.
struct EditorLoad
{
    // The new text of the text area: the loaded lines, after the text it held
    // when this load continued a pending one.
    QString text;
    // The file was larger than the limit: show kTooLargeMessage.
    bool tooLarge = false;
    // Failure with the Norwegian message and the system's reason. When the
    // file could not be opened, nothing changed: `text` is the old text.
    FileResult status;
};

class EditorFiles
{
public:
    // Each opening of the editor: no pending portions, no changes, MEMO.TXT.
    void open();

    const QString &currentFileName() const { return m_currentFileName; }
    bool textChanged() const { return m_textChanged; }
    // Every change of the text in the text area, "Slett tekst" included.
    void markChanged() { m_textChanged = true; }
    // Lines of `file` taken by loads that stopped at the limit; 0 when no load
    // of that file is pending.
    qint64 resumeLine(EditorFile file) const;

    // Whether loading `file` asks first about saving the current text: the
    // text changed and the load does not continue a pending one.
    bool needsSaveQuestion(EditorFile file) const;

    // Loads `file`: a fresh load replaces `currentText`, a pending one
    // appends to it (counting what it holds against the limit). The file
    // becomes the current file, the other files' portions end, and the text
    // counts as unchanged. On a read failure the lines read so far are kept
    // and textChanged stays as it was; when the file cannot be opened at all,
    // nothing changes.
    EditorLoad load(EditorFile file, QStringView currentText);

    // Save: ".txt" added to the current name when it has no full stop, then
    // the text written through QSaveFile. textChanged is cleared on success
    // and stays as it was on failure.
    FileResult save(QStringView text);

    // Save in a shared folder: when the file Save writes is the one last
    // loaded or saved and another program changed it since, nothing is
    // written and the answer is Changed, so the window can ask. With
    // `overwrite` the file is written over, kept first as a backup.
    sharedfile::GuardedWrite saveChecked(QStringView text, bool overwrite = false);

    // Save As: writes a copy under `fileName` (".txt" added when it has no
    // full stop); the editor stays with its current file and textChanged is
    // not touched. An empty name writes nothing.
    FileResult saveCopyAs(const QString &fileName, QStringView text) const;

    // "Slett TXT-fil" answered Yes: the current file becomes empty (length 0,
    // through QSaveFile). On success the window clears its text area as
    // "Slett tekst" does and then calls markUnchanged(); on failure the file
    // and the text stay as they were.
    // A file changed by another program since it was loaded is kept first as
    // a backup, whose path goes to `backup`.
    FileResult emptyCurrentFile(QString *backup = nullptr);
    void markUnchanged() { m_textChanged = false; }

private:
    QString m_currentFileName = kMemoFileName.toString();
    // The file last loaded or saved, as it was then.
    QString m_readName;
    sharedfile::Fingerprint m_read;
    bool m_textChanged = false;
    std::array<qint64, kEditorFileCount> m_resumeLine{};
};

// Settings boxes: each text read as a whole number and held to its range.
int editorFontSize(QStringView text); // 6..20 points
int editorMargin(QStringView text);   // 0..30 characters
