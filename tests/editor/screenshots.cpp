// Takes the screenshots of the editor, with and without its print panel, and
// the total report view for the README, from a small sample report written
// into a temporary directory:
//
//     xvfb-run -a -s "-screen 0 1280x1024x24"
//         build/tests/editor/pontarel-editor-screenshots docs/screenshots
//
// Not a test: it only renders the windows as the program shows them.

#include "support/screenshots.h"
#include "app/programwindows.h"
#include "editor/editorwindow.h"
#include "output/checkpanel.h"
#include "output/totalreportview.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/files.h"
#include "support/records.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

using screenshots::save;

namespace {

void writeGroup(int group, const QList<ResultRecord> &records)
{
    writeBytes(groupFileName(u"1", group), resultFileBytes(records));
}

ReportRecord sampleReport()
{
    return reportRecord(1, u"IL Veteran"_qs, u"2. divisjon  Menn"_qs,
                        {.reportDate = u"15.10.2023"_qs,
                         .contactPerson = u"Kari Nordmann"_qs,
                         .address = u"Storgata 1, 6150 Ørsta"_qs,
                         .phone = u"70 00 00 00"_qs,
                         .email = u"post@veteran.example"_qs,
                         .district = u"Sunnmøre"_qs,
                         .year = u"2023"_qs});
}

// Hosts the total report view as the result entry window does, over the
// group files of report «1», with no group selected and nothing unsaved.
class EntryHost : public ui::Form, public TotalReportHost
{
public:
    explicit EntryHost(ProgramWindows &windows)
    {
        setClientSize(844, 614);
        setWindowTitle(u"SKRIV  RAPPORT"_qs);
        view = new TotalReportView(this, windows, *this);
        view->showReportLine(u"  IL Veteran   2. divisjon   MENN   2023   "_qs);
    }

    ResultList selectGroupForReport(int group) override
    {
        list.clear();
        loadGroup(u"1", group, list, m_totals);
        return list;
    }
    int activeGroup() const override { return 0; }
    Report readReport() override { return Report::load(QString(), u"1"_qs).report; }
    void resetEntryWindow() override {}
    bool unsavedChanges() const override { return false; }
    bool askUnsavedNotes() override { return true; }
    void closeEntryWindow() override {}
    ReportHeader reportHeader() const override { return reportHeaderFromRecord(sampleReport()); }

    TotalReportView *view = nullptr;
    ResultList list;

private:
    ReportTotals m_totals;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::prepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: pontarel-editor-screenshots OUTPUT-DIRECTORY\n");
        return 2;
    }
    const std::optional<QDir> out = screenshots::outputDirectory(argv[1]);
    if (!out)
        return 1;
    const QDir &dir = *out;

    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path()))
        return 1;
    ReportListFile().write(sampleReport());
    writeGroup(1, {resultRecord(2, u"Ola Nordmann"_qs, u"1960"_qs, u"13.45"_qs, u"812"_qs,
                                u"Bergen"_qs, u"12.06"_qs),
                   resultRecord(4, u"Per Hansen"_qs, u"1955"_qs, u"61.20"_qs, u"765"_qs,
                                u"Ålesund"_qs, u"03.07"_qs)});
    writeGroup(3, {resultRecord(24, u"Ola Nordmann"_qs, u"1960"_qs, u"5.12"_qs, u"801"_qs,
                                u"Ørsta"_qs, u"20.08"_qs)});
    writeGroup(4, {resultRecord(30, u"Knut Berg"_qs, u"1948"_qs, u"11.85"_qs, u"842"_qs,
                                u"Volda"_qs, u"21.08"_qs)});

    ProgramWindows windows;
    windows.context().editorStartMode = EditorStartMode::Report;
    windows.reports().setOpenReport({u"1"_qs, Gender::Men, 0, QString()});
    TEditor *editor = windows.install(ProgramWindow::Editor, std::make_unique<TEditor>(windows));
    EntryHost host(windows);
    host.show();
    host.view->buildTotalReport();
    bool ok = save(&host, dir, u"totalreport.png"_qs);

    writeReportTextFile(reportHeaderFromRecord(sampleReport()), host.view->report());
    editor->showAndActivate();
    ok = save(editor, dir, u"editor.png"_qs) && ok;

    // The print panel over the report, a part of it selected.
    QTextCursor cursor = editor->memo1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 6);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 8);
    editor->memo1->setTextCursor(cursor);
    editor->SpeedButton5->click();
    ok = save(editor, dir, u"editor-print.png"_qs) && ok;

    // «Lagre Som»: Qt's own file chooser, in Bokmål, as the program shows it
    // where the desktop lends it none.
    {
        QFileDialog chooser(editor, u"Lagre Som"_qs, QDir(work.path()).filePath(u"MEMO.TXT"_qs),
                            u"Tekstfiler (*.txt)"_qs);
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.resize(640, 420);
        chooser.show();
        ok = save(&chooser, dir, u"filechooser.png"_qs) && ok;
    }

    // The check of a report that breaks the statutes: Ola's 100 m in LØP 1
    // and again in VALGFRIE, four results in LØP 1 where three count, and
    // one name with two birth years.
    const ResultRecord ola = resultRecord(2, u"Ola Nordmann"_qs, u"1960"_qs, u"13.45"_qs, u"812"_qs,
                                          u"Bergen"_qs, u"12.06"_qs);
    writeGroup(1, {ola,
                   resultRecord(4, u"Per Hansen"_qs, u"1955"_qs, u"61.20"_qs, u"765"_qs,
                                u"Ålesund"_qs, u"03.07"_qs),
                   resultRecord(3, u"Per Hansen"_qs, u"1956"_qs, u"27.80"_qs, u"640"_qs,
                                u"Ålesund"_qs, u"03.07"_qs),
                   resultRecord(1, u"Nils Lie"_qs, u"1950"_qs, u"8.90"_qs, u"700"_qs, u"Volda"_qs,
                                u"21.08"_qs)});
    writeGroup(5, {ola});
    host.view->buildTotalReport();
    host.view->checkPanel->kontrollClick();
    ok = save(&host, dir, u"totalreport-check.png"_qs) && ok;
    return ok ? 0 : 1;
}
