// Writes in a shared report folder: a file changed by someone else since it
// was read is never written over silently, a file written over is kept as a
// backup that never replaces an earlier one, and a text file the user
// finished by hand is kept before the program writes its own again.

#include "common/recordfile.h"
#include "common/sharedfile.h"
#include "support/files.h"
#include "support/tempworkdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using sharedfile::WriteStatus;

namespace {

const QString kWhat = u"Resultatene ble ikke lagret."_qs;

// Sets the file's modification time apart from its bytes, as a sync client
// that writes the same bytes again does.
bool touch(const QString &name, int secondsLater)
{
    QFile file(name);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QFileInfo(name).lastModified().addSecs(secondsLater),
                            QFileDevice::FileModificationTime);
}

} // namespace

class TestSharedFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void fingerprintTellsFilesApart();
    void unreadableFileHasNoHash();
    void writeIfUnchanged_data();
    void writeIfUnchanged();
    void unreadableFileFailsTheWriteWithTheReason();
    void writeOverKeepsEveryEarlierBackup_data();
    void writeOverKeepsEveryEarlierBackup();
    void writeOverMakesNoBackupOfNothing();
    void writeOverWritesNothingWithoutItsBackup();
    void recordedWrite_data();
    void recordedWrite();
    void recordIsNoReportFileAndSurvivesSaves();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestSharedFile::fingerprintTellsFilesApart()
{
    const sharedfile::Fingerprint missing = sharedfile::fingerprintOf(u"RAPP14.VSR"_qs);
    QVERIFY(!missing.exists);
    QVERIFY(missing.sameFile(sharedfile::fingerprintOf(u"RAPP14.VSR"_qs)));

    QVERIFY(writeBytes(u"RAPP14.VSR"_qs, QByteArray(112, 'a')));
    const sharedfile::Fingerprint first = sharedfile::fingerprintOf(u"RAPP14.VSR"_qs);
    QVERIFY(first.exists);
    QCOMPARE(first.size, 112);
    QVERIFY(!first.sameFile(missing));
    QVERIFY(first.sameFile(sharedfile::fingerprintOfBytes(QByteArray(112, 'a'))));

    // The same bytes written again by a sync client: nothing anyone could lose.
    QVERIFY(touch(u"RAPP14.VSR"_qs, 90));
    const sharedfile::Fingerprint touched = sharedfile::fingerprintOf(u"RAPP14.VSR"_qs);
    QVERIFY(touched.modified != first.modified);
    QVERIFY(touched.sameFile(first));

    // Same size, one byte other.
    QByteArray other(112, 'a');
    other[57] = 'b';
    QVERIFY(writeBytes(u"RAPP14.VSR"_qs, other));
    QVERIFY(!sharedfile::fingerprintOf(u"RAPP14.VSR"_qs).sameFile(first));
}

void TestSharedFile::unreadableFileHasNoHash()
{
    QVERIFY(QDir().mkdir(u"RAPP14.VSR"_qs));
    const sharedfile::Fingerprint print = sharedfile::fingerprintOf(u"RAPP14.VSR"_qs);
    QVERIFY(print.exists);
    QVERIFY(print.hash.isEmpty());
    QVERIFY(!print.error.isEmpty());
    QVERIFY(!print.sameFile(print));
}

void TestSharedFile::writeIfUnchanged_data()
{
    QTest::addColumn<QByteArray>("read");     // the file when it was read ("-": missing)
    QTest::addColumn<QByteArray>("meantime"); // the file when it is written ("-": missing)
    QTest::addColumn<bool>("writes");
    QTest::newRow("unchanged") << QByteArray("gammel") << QByteArray("gammel") << true;
    QTest::newRow("missing, still missing") << QByteArray("-") << QByteArray("-") << true;
    QTest::newRow("changed") << QByteArray("gammel") << QByteArray("annen!") << false;
    QTest::newRow("grown") << QByteArray("gammel") << QByteArray("gammel og mer") << false;
    QTest::newRow("deleted") << QByteArray("gammel") << QByteArray("-") << false;
    QTest::newRow("made meanwhile") << QByteArray("-") << QByteArray("ny") << false;
    QTest::newRow("emptied") << QByteArray("gammel") << QByteArray() << false;
}

void TestSharedFile::writeIfUnchanged()
{
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, meantime);
    QFETCH(bool, writes);
    const QString name = u"RAPP14.VSR"_qs;
    if (read != "-")
        QVERIFY(writeBytes(name, read));
    const sharedfile::Fingerprint wasRead = sharedfile::fingerprintOf(name);
    QFile::remove(name);
    if (meantime != "-")
        QVERIFY(writeBytes(name, meantime));

    const sharedfile::GuardedWrite w = sharedfile::writeIfUnchanged(name, "nytt", wasRead, kWhat);
    if (writes) {
        QCOMPARE(w.status, WriteStatus::Written);
        QVERIFY(w.result.ok);
        QCOMPARE(fileBytes(name), QByteArray("nytt"));
        // The next save starts from what was written.
        QVERIFY(w.now.sameFile(sharedfile::fingerprintOf(name)));
    } else {
        QCOMPARE(w.status, WriteStatus::Changed);
        QCOMPARE(QFileInfo::exists(name), meantime != "-");
        if (meantime != "-")
            QCOMPARE(fileBytes(name), meantime);
        // What is there now, for the question.
        QCOMPARE(w.now.exists, meantime != "-");
        QCOMPARE(w.now.size, meantime == "-" ? 0 : meantime.size());
        const QString question = sharedfile::changedQuestion(name, w.now);
        QVERIFY(question.contains(name));
        QVERIFY(question.contains(u"Ja: skriv over den"_qs));
        QVERIFY(question.contains(u"Nei (Enter): hent inn filen"_qs)); // the default
    }
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList());
}

void TestSharedFile::unreadableFileFailsTheWriteWithTheReason()
{
    QVERIFY(writeBytes(u"RAPP14.VSR"_qs, "gammel"));
    const sharedfile::Fingerprint wasRead = sharedfile::fingerprintOf(u"RAPP14.VSR"_qs);
    QVERIFY(QFile::remove(u"RAPP14.VSR"_qs));
    QVERIFY(QDir().mkdir(u"RAPP14.VSR"_qs));

    const sharedfile::GuardedWrite w =
        sharedfile::writeIfUnchanged(u"RAPP14.VSR"_qs, "nytt", wasRead, kWhat);
    QCOMPARE(w.status, WriteStatus::Failed);
    QVERIFY(w.result.message.startsWith(kWhat));
    QVERIFY(w.result.message.contains(u"RAPP14.VSR"_qs));
    QVERIFY(!w.result.reason.isEmpty());
    QVERIFY(QFileInfo(u"RAPP14.VSR"_qs).isDir());
}

void TestSharedFile::writeOverKeepsEveryEarlierBackup_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("the working folder") << QString();
    // A folder's name is never read as a placeholder: the backups stay in it.
    QTest::newRow("a folder named lag%2") << u"lag%2"_qs;
    QTest::newRow("a folder named %1 %2") << u"klubb %1 %2"_qs;
}

void TestSharedFile::writeOverKeepsEveryEarlierBackup()
{
    QFETCH(QString, folder);
    const QString in = folder.isEmpty() ? QString() : folder + u'/';
    QVERIFY(folder.isEmpty() || QDir().mkdir(folder));
    const QString name = in + u"RAPP14.VSR"_qs;
    QVERIFY(writeBytes(name, "første"));
    // A backup of the same name made by someone else stays as it is.
    QVERIFY(writeBytes(in + u"RAPP14.VSR.1.bak"_qs, "fremmed"));

    QStringList backups;
    for (const char *next : {"andre", "tredje", "fjerde"}) {
        const sharedfile::GuardedWrite w = sharedfile::writeOver(name, next, kWhat);
        QCOMPARE(w.status, WriteStatus::Written);
        backups.append(w.backup);
        QCOMPARE(fileBytes(name), QByteArray(next));
    }
    QCOMPARE(backups, (QStringList{in + u"RAPP14.VSR.bak"_qs, in + u"RAPP14.VSR.2.bak"_qs,
                                   in + u"RAPP14.VSR.3.bak"_qs}));
    QCOMPARE(fileBytes(in + u"RAPP14.VSR.bak"_qs), QByteArray("første"));
    QCOMPARE(fileBytes(in + u"RAPP14.VSR.1.bak"_qs), QByteArray("fremmed"));
    QCOMPARE(fileBytes(in + u"RAPP14.VSR.2.bak"_qs), QByteArray("andre"));
    QCOMPARE(fileBytes(in + u"RAPP14.VSR.3.bak"_qs), QByteArray("tredje"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             folder.isEmpty() ? 5 : 1);

    const QString note = sharedfile::backupNote(name, backups.first());
    QVERIFY(note.contains(u"RAPP14.VSR.bak"_qs));
}

void TestSharedFile::writeOverMakesNoBackupOfNothing()
{
    QVERIFY(sharedfile::writeOver(u"RAPP14.VSR"_qs, "ny", kWhat).backup.isEmpty());
    QVERIFY(writeBytes(u"RAPP24.VSR"_qs, QByteArray()));
    QVERIFY(sharedfile::writeOver(u"RAPP24.VSR"_qs, "ny", kWhat).backup.isEmpty());
    QCOMPARE(fileBytes(u"RAPP14.VSR"_qs), QByteArray("ny"));
    QCOMPARE(fileBytes(u"RAPP24.VSR"_qs), QByteArray("ny"));
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files), QStringList());
}

void TestSharedFile::writeOverWritesNothingWithoutItsBackup()
{
    // A name that leaves no room for the backup's: the file keeps its bytes.
    const QString name = QString(250, u'r') + u".VSR"_qs;
    QVERIFY(writeBytes(name, "gammel"));
    const sharedfile::GuardedWrite w = sharedfile::writeOver(name, "nytt", kWhat);
    QCOMPARE(w.status, WriteStatus::Failed);
    QVERIFY(w.result.message.startsWith(kWhat));
    QVERIFY(w.result.message.contains(u"Reservekopien"_qs));
    QVERIFY(w.backup.isEmpty());
    QCOMPARE(fileBytes(name), QByteArray("gammel"));

    // So too for the text file the user finished by hand.
    const QString text = QString(250, u't') + u".TXT"_qs;
    QVERIFY(writeBytes(text, "for hånd"));
    const sharedfile::RecordedWrite r = sharedfile::writeRecorded(text, "ny", kWhat);
    QVERIFY(!r.result.ok);
    QVERIFY(r.backup.isEmpty());
    QCOMPARE(fileBytes(text), QByteArray("for hånd"));
}

void TestSharedFile::recordedWrite_data()
{
    QTest::addColumn<QByteArray>("before"); // "-": no file
    QTest::addColumn<bool>("recordFirst");  // the program wrote `before` there
    QTest::addColumn<QByteArray>("byHand"); // then this was saved over it ("-": nothing)
    QTest::addColumn<bool>("kept");
    QTest::newRow("no file") << QByteArray("-") << false << QByteArray("-") << false;
    QTest::newRow("empty file") << QByteArray() << false << QByteArray("-") << false;
    QTest::newRow("as the program wrote it")
        << QByteArray("rapport\r\n") << true << QByteArray("-") << false;
    QTest::newRow("finished by hand")
        << QByteArray("rapport\r\n") << true << QByteArray("rapport\r\nunderskrevet\r\n") << true;
    QTest::newRow("no record") << QByteArray("rapport\r\n") << false << QByteArray("-") << true;
}

void TestSharedFile::recordedWrite()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, recordFirst);
    QFETCH(QByteArray, byHand);
    QFETCH(bool, kept);
    const QString name = u"RAPPORT.TXT"_qs;
    if (recordFirst)
        QVERIFY(sharedfile::writeRecorded(name, before, kWhat).result.ok);
    else if (before != "-")
        QVERIFY(writeBytes(name, before));
    if (byHand != "-")
        QVERIFY(writeBytes(name, byHand));
    const QByteArray old = fileBytes(name);
    QCOMPARE(sharedfile::isAsLastWritten(name), !kept);

    const sharedfile::RecordedWrite w = sharedfile::writeRecorded(name, "ny rapport\r\n", kWhat);
    QVERIFY(w.result.ok);
    QCOMPARE(fileBytes(name), QByteArray("ny rapport\r\n"));
    QCOMPARE(w.backup.isEmpty(), !kept);
    if (kept) {
        QCOMPARE(w.backup, u"RAPPORT.TXT.bak"_qs);
        QCOMPARE(fileBytes(w.backup), old);
    }
    QVERIFY(sharedfile::isAsLastWritten(name));

    // Written again as it stands: nothing more to keep.
    QVERIFY(sharedfile::writeRecorded(name, "ny rapport\r\n", kWhat).backup.isEmpty());
    QCOMPARE(QDir().entryList({u"*.bak"_qs}, QDir::Files).size(), kept ? 1 : 0);
}

void TestSharedFile::recordIsNoReportFileAndSurvivesSaves()
{
    const QString name = u"RAPPORT.TXT"_qs;
    QVERIFY(sharedfile::writeRecorded(name, "rapport\r\n", kWhat).result.ok);
    const QString record = sharedfile::writtenRecordName(name);
    QCOMPARE(record, u".RAPPORT.TXT.sha256"_qs);
    QVERIFY(QFileInfo::exists(record));
    QCOMPARE(sharedfile::writtenRecordName(u"ut/RAPPORT.TXT"_qs), u"ut/.RAPPORT.TXT.sha256"_qs);
    // Not among the folder's files as the editor's chooser and a listing see
    // them, and not cleared away as a save's leftover.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{name});
    QCOMPARE(QDir().entryList({u"*.txt"_qs, u"*.TXT"_qs, u"*.VSR"_qs, u"*.bak"_qs},
                              QDir::Files | QDir::Hidden),
             QStringList{name});
    QCOMPARE(recordfile::removeLeftoverTemporaries(name), 0);
    QVERIFY(recordfile::replaceFile(name, "for hånd\r\n", kWhat).ok);
    QVERIFY(QFileInfo::exists(record));
    QVERIFY(!sharedfile::isAsLastWritten(name));
}

QTEST_GUILESS_MAIN(TestSharedFile)
#include "test_sharedfile.moc"
