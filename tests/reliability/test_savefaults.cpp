// Every save of the program driven through its window while the file system
// fails it: a full disk (a file-size limit on the process, at once or in the
// middle of the write), a directory standing where the file should be (the
// tests run as root in CI, so permission bits would not stop a write), and no
// file handles left. Each save must leave the old file whole, leave no
// temporary file behind, tell the user in Norwegian with the system's reason,
// and keep what was not saved, so that the same save works once the fault is
// gone.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "common/sharedfile.h"
#include "editor/editorwindow.h"
#include "entry/entrywindow.h"
#include "output/totalreportview.h"
#include "platform/stringgrid.h"
#include "registry/registrywindow.h"
#include "reliabilitytesting.h"
#include "report/reportlistfile.h"
#include "support/input.h"
#include "support/program.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using namespace reliability;

namespace {

enum class Save { ReportList, GroupFile, ReportText, EditorSave, EditorEmpty };
enum class Fault { FullDisk, FullDiskMidway, DirectoryInTheWay, NoFileHandles };

// While it lives, the process can open no more files: the limit on file
// handles is put at the lowest free one.
class NoFileHandles
{
public:
    NoFileHandles()
    {
        // open() hands out the lowest free number.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        if (lowestFree < 0)
            return;
        ::close(lowestFree);
        if (getrlimit(RLIMIT_NOFILE, &m_old) != 0)
            return;
        rlimit limited = m_old;
        limited.rlim_cur = rlim_t(lowestFree);
        m_set = setrlimit(RLIMIT_NOFILE, &limited) == 0;
    }
    ~NoFileHandles()
    {
        if (m_set)
            setrlimit(RLIMIT_NOFILE, &m_old);
    }
    NoFileHandles(const NoFileHandles &) = delete;
    NoFileHandles &operator=(const NoFileHandles &) = delete;

    bool isActive() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
};

// One save, made ready in its window with something not yet saved.
struct Scenario
{
    // The file the save replaces, and what it holds before.
    QString target;
    QByteArray old;
    // The first line of the failure message.
    QString firstLine;
    // Bytes the save writes; 0 when it needs no room on the disk.
    qint64 newSize = 0;
    std::function<void()> save;
    // The window still holds what was not saved (QVERIFY inside).
    std::function<void()> checkUnsaved;
    // The retry after the fault saved it (QVERIFY inside).
    std::function<void()> checkSaved;
};

ReportRecord storedReport(int number)
{
    return reportRecord(number, u"Lag %1"_qs.arg(number), u"2. div  Menn"_qs,
                        {.reportDate = u"01.10.2023"_qs,
                         .contactPerson = u"Kari"_qs,
                         .address = u"Storgata 1"_qs,
                         .phone = u"12345678"_qs,
                         .email = u"post@lag.no"_qs,
                         .district = u"Oslo"_qs,
                         .year = u"2023"_qs});
}

ResultRecord storedResult(const QString &athlete, const QString &points)
{
    return resultRecord(2, athlete, u"1950"_qs, u"12.34"_qs, points, u"Bislett"_qs, u"08.06"_qs);
}

QStringList directoryEntries()
{
    return QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void prepareReportList(Program &program, Scenario &s)
{
    s.target = u"RAPPORT.VSR"_qs;
    s.old = encodeReportRecord(storedReport(1)) + encodeReportRecord(storedReport(2));
    QVERIFY(writeBytes(s.target, s.old));
    s.firstLine = u"Rapporten ble ikke lagret."_qs;
    s.newSize = 3 * kReportRecordSize;
    Tstevneform *w = program.windows.registryWindow();
    w->showAndActivate();
    QCOMPARE(w->nr->text(), u"3"_qs);
    retype(w->klubbnavn, u"Ørsta IL"_qs);
    retype(w->divisjon, u"1. div"_qs);
    retype(w->dato, u"31.12.2023"_qs);
    retype(w->kontaktperson, u"Åse"_qs);
    retype(w->adresse, u"Storgata 2"_qs);
    retype(w->telefon, u"87654321"_qs);
    retype(w->mail, u"ase@lag.no"_qs);
    retype(w->krets, u"Møre"_qs);
    retype(w->ar, u"2023"_qs);
    QTest::mouseClick(w->Kvinner, Qt::LeftButton);
    QVERIFY(w->SpeedButton2->isEnabled());

    s.save = [w] {
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    };
    s.checkUnsaved = [w, &program] {
        QCOMPARE(w->klubbnavn->text(), u"Ørsta IL"_qs);
        QCOMPARE(w->nr->text(), u"3"_qs);
        QVERIFY(w->Kvinner->isChecked());
        QVERIFY(w->SpeedButton2->isEnabled());
        QCOMPARE(int(program.windows.reports().reportCount()), 2);
        QCOMPARE(w->arrangementsliste->cell(1, 3), QString());
    };
    s.checkSaved = [w, &program] {
        const QByteArray bytes = fileBytes(u"RAPPORT.VSR"_qs);
        QCOMPARE(bytes.size(), 3 * kReportRecordSize);
        QCOMPARE(decodeReportRecord(QByteArrayView(bytes).sliced(512)).clubName, u"Ørsta IL"_qs);
        QCOMPARE(int(program.windows.reports().reportCount()), 3);
        QCOMPARE(w->arrangementsliste->cell(1, 3), u"Ørsta IL"_qs);
    };
}

void prepareGroupFile(Program &program, Scenario &s)
{
    s.target = u"RAPP11.VSR"_qs;
    s.old = encodeResultRecord(storedResult(u"A"_qs, u"500"_qs)) +
            encodeResultRecord(storedResult(u"B"_qs, u"400"_qs)) +
            encodeResultRecord(storedResult(u"C"_qs, u"300"_qs));
    QVERIFY(writeBytes(s.target, s.old));
    s.firstLine = u"Resultatene ble ikke lagret."_qs;
    s.newSize = 2 * kResultRecordSize;
    program.windows.reports().setOpenReport({u"1"_qs, Gender::Men, 2023, QString()});
    program.windows.reports().setActiveReportLine(u"  IL Veteran   MENN   2023  "_qs);
    Tskrivresform *w = program.windows.entryWindow();
    w->showAndActivate();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(w->resultatliste->cell(2, 2), u"B"_qs);

    // Result B deleted: the list differs from the file until it is saved.
    ui::StringGrid *grid = w->resultatliste;
    const QPoint row2 = grid->visualRect(grid->model()->index(2 - grid->fixedRows(), 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row2);
    program.boxes.answers = {ui::Answer::Yes};
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    QCOMPARE(w->resultatliste->cell(2, 2), u"C"_qs);
    QVERIFY(w->unsavedChanges());
    program.boxes.shown.clear();

    s.save = [w] {
        QTest::mouseClick(w->Lagreknapp, Qt::LeftButton);
    };
    s.checkUnsaved = [w] {
        QVERIFY(w->unsavedChanges());
        QVERIFY(w->Lagreknapp->isEnabled());
        QCOMPARE(w->resultatliste->cell(2, 1), u"A"_qs);
        QCOMPARE(w->resultatliste->cell(2, 2), u"C"_qs);
        QCOMPARE(w->resultatliste->cell(2, 3), QString());
    };
    s.checkSaved = [w] {
        const QByteArray bytes = fileBytes(u"RAPP11.VSR"_qs);
        QCOMPARE(bytes.size(), 2 * kResultRecordSize);
        QCOMPARE(decodeResultRecord(QByteArrayView(bytes).sliced(112)).athlete, u"C"_qs);
        QVERIFY(!w->unsavedChanges());
        QVERIFY(!w->Lagreknapp->isEnabled());
    };
}

void prepareReportText(Program &program, Scenario &s)
{
    s.target = u"RAPPORT.TXT"_qs;
    s.old = "RAPPORT fra i fjor\r\n";
    // The program's own file, not one finished by hand, which would be kept
    // as a backup first.
    QVERIFY(sharedfile::writeRecorded(s.target, s.old, QString()).result.ok);
    QVERIFY(writeBytes(u"RAPP11.VSR"_qs, encodeResultRecord(storedResult(u"Ola"_qs, u"812"_qs))));
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, encodeReportRecord(storedReport(1))));
    s.firstLine = u"Rapporten ble ikke skrevet til tekstfil."_qs;
    ReportContext &context = program.windows.context();
    program.windows.reports().setOpenReport({u"1"_qs, Gender::Men, 2023, QString()});
    context.editorStartMode = EditorStartMode::Report;
    program.windows.reports().setActiveReportLine(u"  Lag 1   MENN   2023  "_qs);
    Tskrivresform *w = program.windows.entryWindow();
    w->showAndActivate();
    QTest::mouseClick(w->SpeedButton12, Qt::LeftButton); // Totalrapport
    TotalReportView *view = w->Panel6;
    QVERIFY(view->isVisible());
    QCOMPARE(view->Label13->text(), u"812"_qs);
    s.newSize = 600; // about a page of text; the report is longer

    s.save = [view] {
        QTest::mouseClick(view->SpeedButton23, Qt::LeftButton);
    };
    s.checkUnsaved = [view, &program] {
        // The editor would show the old file as if it were this report.
        QVERIFY(program.runner.opened.isEmpty());
        QVERIFY(view->isVisible());
        QCOMPARE(view->Label13->text(), u"812"_qs);
    };
    s.checkSaved = [&program] {
        const QByteArray bytes = fileBytes(u"RAPPORT.TXT"_qs);
        QVERIFY(bytes.startsWith("\r\nRESULTATRAPPORT VETERANSERIEN"));
        QVERIFY(bytes.contains("Ola"));
        QCOMPARE(program.runner.opened, QStringList{u"Editor"_qs});
    };
}

void prepareEditor(Program &program, Scenario &s, bool emptying)
{
    s.target = u"NOTAT1.TXT"_qs;
    s.old = "gammel\r\n";
    QVERIFY(writeBytes(s.target, s.old));
    program.windows.context().editorStartMode = EditorStartMode::Notes;
    TEditor *editor = program.windows.editor();
    editor->showAndActivate();
    QCOMPARE(editor->memo1->toPlainText(), u"gammel"_qs);
    editor->memo1->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor->memo1, u"ny "_qs);
    QVERIFY(editor->textChanged());

    s.checkUnsaved = [editor] {
        QCOMPARE(editor->memo1->toPlainText(), u"ny gammel"_qs);
        QVERIFY(editor->textChanged());
        QCOMPARE(editor->windowTitle(), u"EDITOR - NOTAT1.TXT"_qs);
    };
    if (emptying) {
        s.firstLine = u"Fila ble ikke tømt."_qs;
        s.newSize = 0;
        s.save = [editor, &program] {
            program.boxes.answers = {ui::Answer::Yes};
            editor->SpeedButton12->click();
            // The question came first; the tests look at what followed it.
            if (!program.boxes.shown.isEmpty() &&
                program.boxes.shown.first().kind == ShownBox::Kind::Confirm)
                program.boxes.shown.removeFirst();
        };
        s.checkSaved = [editor] {
            QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray());
            QVERIFY(QFileInfo(u"NOTAT1.TXT"_qs).isFile());
            QCOMPARE(editor->memo1->toPlainText(), QString());
            QVERIFY(!editor->textChanged());
        };
    } else {
        s.firstLine = u"Teksten ble ikke lagret."_qs;
        s.newSize = 11;
        s.save = [editor] {
            editor->SpeedButton4->click();
        };
        s.checkSaved = [editor] {
            QCOMPARE(fileBytes(u"NOTAT1.TXT"_qs), QByteArray("ny gammel\r\n"));
            QVERIFY(!editor->textChanged());
        };
    }
}

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void faultySave_data();
    void faultySave();
};

void TestSaveFaults::faultySave_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("fault");
    const struct
    {
        Save save;
        const char *name;
    } saves[] = {
        {Save::ReportList, "report list"},      {Save::GroupFile, "group file"},
        {Save::ReportText, "RAPPORT.TXT"},      {Save::EditorSave, "editor save"},
        {Save::EditorEmpty, "editor emptying"},
    };
    const struct
    {
        Fault fault;
        const char *name;
    } faults[] = {
        {Fault::FullDisk, "disk full"},
        {Fault::FullDiskMidway, "disk full midway"},
        {Fault::DirectoryInTheWay, "directory in the way"},
        {Fault::NoFileHandles, "no file handles"},
    };
    for (const auto &save : saves) {
        for (const auto &fault : faults) {
            // Emptying a file writes nothing: a full disk does not stop it.
            if (save.save == Save::EditorEmpty && fault.fault == Fault::FullDiskMidway)
                continue;
            QTest::addRow("%s, %s", save.name, fault.name) << int(save.save) << int(fault.fault);
        }
    }
}

void TestSaveFaults::faultySave()
{
    QFETCH(int, save);
    QFETCH(int, fault);
    const Fault f = Fault(fault);
    Program program;
    QVERIFY(program.dir.isValid());
    Scenario s;
    switch (Save(save)) {
    case Save::ReportList:
        prepareReportList(program, s);
        break;
    case Save::GroupFile:
        prepareGroupFile(program, s);
        break;
    case Save::ReportText:
        prepareReportText(program, s);
        break;
    case Save::EditorSave:
        prepareEditor(program, s, false);
        break;
    case Save::EditorEmpty:
        prepareEditor(program, s, true);
        break;
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY(program.boxes.shown.isEmpty());

    // A directory in the way holds a file of its own, which must survive.
    const QString inner = s.target + u"/inne.txt"_qs;
    if (f == Fault::DirectoryInTheWay) {
        QVERIFY(QFile::remove(s.target));
        QVERIFY(QDir().mkdir(s.target));
        QVERIFY(writeBytes(inner, s.old));
    }
    const QStringList entriesBefore = directoryEntries();

    QString expectedReason;
    {
        std::unique_ptr<FileSizeLimit> sizeLimit;
        std::unique_ptr<NoFileHandles> noHandles;
        switch (f) {
        case Fault::FullDisk:
            sizeLimit = std::make_unique<FileSizeLimit>(0);
            QVERIFY(sizeLimit->isActive());
            expectedReason = QString::fromLocal8Bit(std::strerror(EFBIG));
            break;
        case Fault::FullDiskMidway:
            sizeLimit = std::make_unique<FileSizeLimit>(rlim_t(s.newSize / 2));
            QVERIFY(sizeLimit->isActive());
            expectedReason = QString::fromLocal8Bit(std::strerror(EFBIG));
            break;
        case Fault::DirectoryInTheWay:
            break;
        case Fault::NoFileHandles:
            noHandles = std::make_unique<NoFileHandles>();
            QVERIFY(noHandles->isActive());
            expectedReason = QString::fromLocal8Bit(std::strerror(EMFILE));
            break;
        }
        s.save();
    }

    const bool needsRoom = s.newSize > 0;
    if (f == Fault::FullDisk && !needsRoom) {
        // Nothing to write, nothing to fail: the file is emptied.
        QVERIFY(program.boxes.shown.isEmpty());
        s.checkSaved();
        return;
    }

    // Told, in Norwegian, with the system's reason last.
    QCOMPARE(program.boxes.shown.size(), 1);
    const ShownBox &box = program.boxes.shown.first();
    QCOMPARE(box.kind, ShownBox::Kind::Information);
    QCOMPARE(box.lines.first(), s.firstLine);
    QVERIFY(box.lines.size() >= 3);
    QVERIFY2(box.text.contains(s.target), qPrintable(box.text));
    QVERIFY2(!box.lines.last().isEmpty(), qPrintable(box.text));
    if (!expectedReason.isEmpty())
        QVERIFY2(box.lines.last().contains(expectedReason), qPrintable(box.text));

    // The old file whole, nothing left beside it.
    if (f == Fault::DirectoryInTheWay) {
        QVERIFY(QFileInfo(s.target).isDir());
        QCOMPARE(fileBytes(inner), s.old);
    } else {
        QCOMPARE(fileBytes(s.target), s.old);
    }
    QCOMPARE(directoryEntries(), entriesBefore);

    s.checkUnsaved();
    if (QTest::currentTestFailed())
        return;

    // The fault gone, the same save goes through.
    if (f == Fault::DirectoryInTheWay) {
        QVERIFY(QDir(s.target).removeRecursively());
        QVERIFY(writeBytes(s.target, s.old));
    }
    program.boxes.shown.clear();
    s.save();
    QCOMPARE(program.boxes.texts(), QStringList());
    s.checkSaved();
}

QTEST_MAIN(TestSaveFaults)
#include "test_savefaults.moc"
