/*
 * Reads and writes the editor's text files. LineReader pulls lines from a device in 64 KiB chunks,
 * readEditorPortion decodes them from Windows-1252 until the load limit, and EditorFiles::load
 * joins each portion onto the text area's text while recording a resume line per file. Saving
 * encodes through encodeEditorText and writes either with recordfile::replaceFile or with the
 * guarded sharedfile writes. Those guarded writes compare against m_read, the fingerprint taken
 * when m_readName was last loaded or saved, and load, saveChecked and emptyCurrentFile all share
 * it.
 */
#include "editing/editorfiles.h"

#include "common/textutil.h"
#include "common/windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Reads a file line by line in fixed-size chunks, so that neither a huge file
// nor a huge line is ever held whole. CR LF, LF and a lone CR each end a line.
class LineReader
{
public:
    // End means no unread byte was left, Line that a line was delivered or skipped, and TooLong
    // that the next line would pass `room`.
    enum class Outcome { End, Line, TooLong };

    explicit LineReader(QIODevice &device) : m_file(device) {}

    // The next line into `text` when it has at most `room` characters; a
    // longer line gives TooLong and is left unread past what was looked at.
    // Without `text` the line is skipped, whatever its length.
    Outcome next(QByteArray *text, qint64 room)
    {
        // Cleared first, so End and TooLong never leave an earlier line in `text`.
        if (text)
            text->clear();
        if (!available())
            return Outcome::End;
        // A negative room comes from a start count already above kLoadLimit; then even an empty
        // line must not be taken. With room 0 an empty line still fits, but «ab» does not.
        if (text && room < 0)
            return Outcome::TooLong;
        while (available()) {
            const char *begin = m_buffer.constData() + m_pos;
            const char *end = m_buffer.constData() + m_buffer.size();
            // The search covers only the buffered chunk, so a line that crosses a chunk boundary
            // is appended piece by piece over several turns of the loop.
            const char *stop =
                std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
            if (text) {
                // The check comes before the append, so `text` never grows past `room`.
                if (text->size() + (stop - begin) > room)
                    return Outcome::TooLong;
                text->append(begin, stop - begin);
            }
            m_pos += stop - begin;
            // No line end in this chunk: read the next chunk and go on with the same line.
            if (stop == end)
                continue;
            ++m_pos;
            // available() may read a new chunk here, so a CR at the end of one chunk and an LF at
            // the start of the next still make a single line end.
            if (*stop == '\r' && available() && m_buffer.at(m_pos) == '\n')
                ++m_pos;
            return Outcome::Line;
        }
        // Reached only when the file ends without a line end after some bytes were taken. After a
        // final line end, the next call finds nothing available and gives End, so no empty line is
        // made.
        return Outcome::Line; // the last line, without a line end
    }

    bool failed() const { return m_failed; }

private:
    static constexpr qint64 kChunkSize = 64 * 1024;

    // Whether an unread byte is at hand, reading the next chunk when needed.
    bool available()
    {
        if (m_pos < m_buffer.size())
            return true;
        if (m_end)
            return false;
        m_buffer.resize(kChunkSize);
        const qint64 got = m_file.read(m_buffer.data(), kChunkSize);
        // A read error also ends the input, since got <= 0 sets m_end; failed() lets the caller
        // tell the error from a plain end of file.
        if (got < 0)
            m_failed = true;
        m_buffer.resize(std::max<qint64>(got, 0));
        m_pos = 0;
        m_end = got <= 0;
        return got > 0;
    }

    QIODevice &m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_end = false;
    bool m_failed = false;
};

FileResult readFailure(const QString &fileName, const QString &reason)
{
    return FileResult::failure(u"Fila "_qs + fileName + u" kunne ikke leses:\n"_qs + reason,
                               reason);
}

// Creates a missing file empty; an existing one is never touched.
FileResult ensureFileExists(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        return FileResult::success();
    QFile file(fileName);
    // NewOnly fails when the file appeared since the first check, for example when another process
    // created it; the second exists check counts that as success.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || QFileInfo::exists(fileName))
        return FileResult::success();
    return FileResult::failure(u"Fila "_qs + fileName + u" kunne ikke opprettes:\n"_qs +
                                   file.errorString(),
                               file.errorString());
}

// The fingerprint of an editor file: whole for a file of the program's size,
// the first part with size and time for a huge one, so a load stays bounded.
constexpr qint64 kHashedEditorBytes = 64 * 1024;

FileResult writeText(const QString &fileName, QStringView text)
{
    return recordfile::replaceFile(fileName, encodeEditorText(text),
                                   u"Teksten ble ikke lagret."_qs);
}

} // namespace

QString editorFileName(EditorFile file)
{
    switch (file) {
    case EditorFile::Report:
        return u"RAPPORT.TXT"_qs;
    case EditorFile::Notes1:
        return u"NOTAT1.TXT"_qs;
    case EditorFile::Notes2:
        return u"NOTAT2.TXT"_qs;
    case EditorFile::Notes3:
        return u"NOTAT.TXT"_qs;
    }
    return QString();
}

std::optional<EditorFile> editorStartFile(EditorStartMode editorStartMode)
{
    switch (editorStartMode) {
    case EditorStartMode::Notes:
        return EditorFile::Notes1;
    case EditorStartMode::Report:
        return EditorFile::Report;
    case EditorStartMode::None:
        break;
    }
    return std::nullopt;
}

QString editorCaption(QStringView fileName)
{
    return u"EDITOR - "_qs + QFileInfo(fileName.toString()).fileName();
}

QString saveFileName(QStringView fileName)
{
    // Only the file's own name counts: a folder such as «ola.nordmann» says
    // nothing about the file's extension.
    if (QFileInfo(fileName.toString()).fileName().contains(u'.'))
        return fileName.toString();
    // Example: «ola.nordmann/brev» gives «ola.nordmann/brev.txt», and «BREV.TXT» stays as it is.
    return fileName.toString() + u".txt"_qs;
}

qint64 textAreaCount(QStringView text)
{
    // Example: «ab\ncd» counts 4 characters plus 1 for the break, 6 in all.
    return text.size() + text.count(u'\n');
}

QByteArray encodeEditorText(QStringView text)
{
    QByteArray bytes;
    // The tokenizer keeps empty parts, so an empty text would give one empty token and a lone CR
    // LF without this return.
    if (text.isEmpty())
        return bytes;
    // Each "\n" grows by one byte as it becomes CR LF, and the last line gets a CR LF of its own.
    // Example: «a\nb» gives 6 bytes, CR LF after each line.
    bytes.reserve(text.size() + text.count(u'\n') + 2);
    for (QStringView line : text.tokenize(u'\n')) {
        bytes += windows1252::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

QString changedFileQuestion(QStringView fileName)
{
    return fileName.toString() + u" er endret !  Vil du lagre den ?"_qs;
}

QString emptyFileQuestion(QStringView fileName)
{
    return u"Bekreft at du vil slette innholdet\npå fila: "_qs + fileName.toString();
}

const QString kTooLargeMessage = u"Tekstfila er for stor for denne editoren. \n"
                                 u"Fjern innhold (slett linjer) og hent inn resten av fila\n"
                                 u"ved å klikke aktuell filknapp på verktøylinja.\n"
                                 u"\n"
                                 u"Eller bruk en større tekstbehandler  (Word) !\n"
                                 u"Teksten må konverteres fra REN TEKST."_qs;

EditorPortion readEditorPortion(const QString &fileName, qint64 firstLine, qint64 startCount)
{
    EditorPortion portion;
    // A missing file is created first, so a new note opens empty instead of failing; notOpened
    // tells load to leave the text area and the state untouched.
    if (FileResult created = ensureFileExists(fileName); !created) {
        portion.status = created;
        portion.notOpened = true;
        return portion;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        portion.status = readFailure(fileName, file.errorString());
        portion.notOpened = true;
        return portion;
    }

    return readEditorPortion(file, fileName, firstLine, startCount);
}

EditorPortion readEditorPortion(QIODevice &device, const QString &fileName, qint64 firstLine,
                                qint64 startCount)
{
    EditorPortion portion;
    LineReader reader(device);
    qint64 line = 0;
    // Skipped lines are read without a buffer, so a line of any length is passed over without
    // being held. When the file ends first, `line` stops at the number of lines it holds.
    while (line < firstLine && reader.next(nullptr, 0) == LineReader::Outcome::Line)
        ++line;

    qint64 count = startCount;
    QByteArray text;
    for (;;) {
        // The room shrinks as lines are taken. Example: with startCount 31990, a 10-character line
        // fits, after which only empty lines still fit.
        const LineReader::Outcome outcome = reader.next(&text, kLoadLimit - count);
        if (outcome == LineReader::Outcome::End)
            break;
        if (outcome == LineReader::Outcome::TooLong) {
            portion.stoppedAtLimit = true;
            break;
        }
        ++line;
        count += text.size();
        portion.lines << windows1252::decode(text);
    }
    // The count of lines skipped plus lines taken, which is the file position a further portion
    // resumes from.
    portion.nextLine = line;
    // Checked after the loop, so on a read error the lines read before it stay in `lines` beside
    // the failure status.
    if (reader.failed())
        portion.status = readFailure(fileName, device.errorString());
    return portion;
}

void EditorFiles::open()
{
    m_currentFileName = kMemoFileName.toString();
    m_textChanged = false;
    m_resumeLine.fill(0);
}

qint64 EditorFiles::resumeLine(EditorFile file) const
{
    // The enum's value is the index, so the array holds one entry per EditorFile in declaration
    // order.
    return m_resumeLine[static_cast<int>(file)];
}

bool EditorFiles::needsSaveQuestion(EditorFile file) const
{
    // A load that continues a pending portion appends to the text rather than replacing it, so
    // nothing is lost and no question is needed.
    return m_textChanged && resumeLine(file) == 0;
}

EditorLoad EditorFiles::load(EditorFile file, QStringView currentText)
{
    const int index = static_cast<int>(file);
    const qint64 resume = m_resumeLine[index];
    const bool continued = resume > 0;
    const QString fileName = editorFileName(file);
    // Taken before the reading: a change in between shows at the save.
    const sharedfile::Fingerprint read = sharedfile::fingerprintOf(fileName, kHashedEditorBytes);
    // Only a continued load counts the text already shown against the limit; a fresh load starts
    // at 0 because it replaces that text.
    const EditorPortion portion =
        readEditorPortion(fileName, resume, continued ? textAreaCount(currentText) : 0);

    EditorLoad load;
    load.status = portion.status;
    // Returns before any state changes, so the current file, the fingerprint and every resume line
    // stay as they were.
    if (portion.notOpened) {
        load.text = currentText.toString();
        return load;
    }

    // Ends the pending portions of every file, this one included; the branches below set this
    // file's entry again when needed.
    m_resumeLine.fill(0);
    m_currentFileName = fileName;
    m_readName = fileName;
    m_read = read;
    const QString added = portion.lines.join(u'\n');
    // When the user deleted the whole text before continuing, the new lines stand alone with no
    // leading line break.
    if (continued && !currentText.isEmpty()) {
        load.text = currentText.toString();
        if (!portion.lines.isEmpty())
            load.text += u'\n' + added;
    } else {
        load.text = added;
    }

    if (!portion.status) {
        // The lines read so far stay in the text area; pressing the button
        // again goes on after them.
        m_resumeLine[index] = portion.nextLine;
        return load;
    }
    m_textChanged = false;
    load.tooLarge = portion.stoppedAtLimit;
    // A load that stopped at the limit leaves nextLine here, so pressing the same button again
    // resumes there; a complete load resets it to 0.
    m_resumeLine[index] = portion.stoppedAtLimit ? portion.nextLine : 0;
    return load;
}

FileResult EditorFiles::save(QStringView text)
{
    // The name with ".txt" becomes current even when the write below fails.
    m_currentFileName = saveFileName(m_currentFileName);
    FileResult result = writeText(m_currentFileName, text);
    if (result)
        m_textChanged = false;
    return result;
}

sharedfile::GuardedWrite EditorFiles::saveChecked(QStringView text, bool overwrite)
{
    const QString target = saveFileName(m_currentFileName);
    const QString what = u"Teksten ble ikke lagret."_qs;
    sharedfile::GuardedWrite write;
    // Overwrite skips the comparison entirely; writeOver keeps the file that is there first as a
    // backup.
    if (overwrite) {
        write = sharedfile::writeOver(target, encodeEditorText(text), what);
    } else if (target == m_readName) {
        write = sharedfile::writeIfUnchanged(target, encodeEditorText(text), m_read, what);
    } else {
        // A file this editor never read (MEMO.TXT before any load) is
        // written as Save always wrote it.
        write.result = writeText(target, text);
        write.status =
            write.result ? sharedfile::WriteStatus::Written : sharedfile::WriteStatus::Failed;
        if (write.result)
            write.now = sharedfile::fingerprintOf(target, kHashedEditorBytes);
    }
    // After any written outcome the fingerprint is taken again from disk, so the next saveChecked
    // compares against what this save wrote.
    if (write.written()) {
        m_currentFileName = target;
        m_readName = target;
        m_read = sharedfile::fingerprintOf(target, kHashedEditorBytes);
        m_textChanged = false;
    }
    return write;
}

FileResult EditorFiles::saveCopyAs(const QString &fileName, QStringView text) const
{
    // An empty name returns success without touching any file.
    if (fileName.isEmpty())
        return FileResult::success();
    return writeText(saveFileName(fileName), text);
}

FileResult EditorFiles::emptyCurrentFile(QString *backup)
{
    const QString what = u"Fila ble ikke tømt."_qs;
    bool changed = false;
    // Only the file last loaded or saved has a fingerprint; for any other file `changed` stays
    // false and it is emptied directly.
    if (m_currentFileName == m_readName) {
        const sharedfile::Fingerprint now =
            sharedfile::fingerprintOf(m_currentFileName, kHashedEditorBytes);
        // When the fingerprint cannot be taken, the file is left as it is and the failure is
        // returned before any write.
        if (!now.error.isEmpty())
            return recordfile::saveFailure(what, m_currentFileName, now.error);
        changed = !now.sameFile(m_read);
    }
    // What another program wrote since the load is not emptied unkept.
    const sharedfile::GuardedWrite write =
        changed ? sharedfile::writeOver(m_currentFileName, QByteArrayView(), what)
                : sharedfile::GuardedWrite{
                      sharedfile::WriteStatus::Written,
                      recordfile::replaceFile(m_currentFileName, QByteArrayView(), what),
                      {},
                      {}};
    if (backup)
        *backup = write.backup;
    // The fingerprint of no bytes stands for the now-empty file without reading it again.
    if (write.result) {
        m_readName = m_currentFileName;
        m_read = sharedfile::fingerprintOfBytes(QByteArrayView());
    }
    return write.result;
}

QString changedOnDiskQuestion(const QString &fileName, const sharedfile::Fingerprint &now)
{
    const QString name = QFileInfo(fileName).fileName();
    const QString changed =
        now.exists
            ? u"Fila %1 er endret av et annet program etter at den ble hentet inn."_qs.arg(name)
            : u"Fila %1 er slettet av et annet program etter at den ble hentet inn."_qs.arg(name);
    // The parts of this question are separated by "\r".
    return changed + u"\r\rNei (Enter): ingenting lagres, og teksten din blir stående. Hent "
                     u"inn fila på nytt for å se den andre utgaven.\r"
                     u"Ja: skriv over den. Den som er der nå, tas vare på som "
                     u"reservekopi (.bak)."_qs;
}

int editorFontSize(QStringView text)
{
    // Examples: «abc» and «-5» read as 0 and give 6, and «99» gives 20. A number that saturates at
    // INT32_MAX also ends at 20.
    return std::clamp(textutil::readWholeNumber(text), 6, 20);
}

int editorMargin(QStringView text)
{
    // Example: «12pt» reads as 12, which is in range.
    return std::clamp(textutil::readWholeNumber(text), 0, 30);
}
