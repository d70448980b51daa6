/*
 * Widget-level tests of the report registry window Tstevneform, driven through its line edits,
 * gender radio buttons, the grid arrangementsliste and its buttons. Each test gets a fresh Program
 * and its window; show() activates the window and requires focus on klubbnavn. Reports go into
 * RAPPORT.VSR in the current directory as 256-byte records, so file sizes and slices at multiples
 * of 256 show which record changed. Message boxes are recorded in program->boxes and can be given
 * answers beforehand, and forms opened by the window appear in program->runner.opened. Grid cells
 * are addressed column first, then row, and row 0 is the heading.
 */
#include "app/mainwindow.h"
#include "platform/stringgrid.h"
#include "registry/registrywindow.h"
#include "report/reportlistfile.h"
#include "support/files.h"
#include "support/input.h"
#include "support/program.h"
#include "support/records.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Expected for any year that fails the format check; this box is expected at (460, 180).
const QString kBadYear = u"Årstallet er ikke korrekt notert !\nAngi årstallet med 4 siffer."_qs;

// Three reports: women, men, women.
bool writeThreeReports()
{
    // Writes three records back to back, numbered 1 to 3, giving a 768-byte file.
    return writeBytes(
        u"RAPPORT.VSR"_qs,
        encodeReportRecord(filledReport(1, u"Ås IL Lag 1"_qs, u"1. div  Kvinner"_qs)) +
            encodeReportRecord(filledReport(2, u"Ås IL Lag 2"_qs, u"2. div  Menn"_qs)) +
            encodeReportRecord(filledReport(3, u"Ås IL Lag 3"_qs, u"3. div  Kvinner"_qs)));
}

// The tests read the gender captions' text colour: red marks the chosen gender, and grey
// (0x808080) the other one.
QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class TestRegistryWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstVisitToEmptyDirectory();
    void savingNewAndChangedReports();
    void yearChecks_data();
    void yearChecks();
    void refusedSaves_data();
    void refusedSaves();
    void hundredthReportRefused();
    void failedWriteIsReported();
    void rowClickTakesReport();
    void rowWithoutDivisionIsWomen();
    void longStoredTextsSurviveASave_data();
    void longStoredTextsSurviveASave();
    void clickOnEmptyRowReloads();
    void numberFieldCorrection_data();
    void numberFieldCorrection();
    void enterInNumberGoesToReport();
    void listScrollsToTheChosenRow();
    void fieldMovesByKeys();
    void openingReport();
    void openingSavesChangedClub();
    void openingRefusals();
    void doubleClickOpens();
    void cancelKeepsOpenReport();
    void damagedListKeepsHeading();
    void helpPanel();

private:
    bool show();
    // Retypes every field except the number, with fixed values for date and contact details; the
    // number and gender are left to the caller.
    void fill(const QString &club, const QString &division, const QString &year);

    std::unique_ptr<Program> program;
    Tstevneform *w = nullptr;
};

void TestRegistryWindow::init()
{
    program = std::make_unique<Program>();
    QVERIFY(program->dir.isValid());
    w = program->windows.registryWindow();
    QVERIFY(w);
}

void TestRegistryWindow::cleanup()
{
    w = nullptr;
    program.reset();
}

bool TestRegistryWindow::show()
{
    w->showAndActivate();
    return activate(w) && QApplication::focusWidget() == w->klubbnavn;
}

void TestRegistryWindow::fill(const QString &club, const QString &division, const QString &year)
{
    retype(w->klubbnavn, club);
    retype(w->divisjon, division);
    retype(w->dato, u"31.12.2024"_qs);
    retype(w->kontaktperson, u"Åse Ødegård"_qs);
    retype(w->adresse, u"Storgata 1"_qs);
    retype(w->telefon, u"12345678"_qs);
    retype(w->mail, u"ase@lag.no"_qs);
    retype(w->krets, u"Oslo"_qs);
    retype(w->ar, year);
}

// Showing the window in an empty directory creates an empty RAPPORT.VSR. The grid then holds only
// the heading row and one empty row numbered 1. Columns 4 to 8 are hidden, and saving stays
// disabled until something is typed.
void TestRegistryWindow::firstVisitToEmptyDirectory()
{
    QVERIFY(show());
    QVERIFY(QFile::exists(u"RAPPORT.VSR"_qs));
    QCOMPARE(QFileInfo(u"RAPPORT.VSR"_qs).size(), 0);
    QCOMPARE(w->arrangementsliste->rows(), 2);
    QCOMPARE(w->arrangementsliste->cell(1, 0), u" Klubbnavn"_qs);
    QCOMPARE(w->arrangementsliste->cell(0, 1), u"1"_qs);
    QCOMPARE(w->arrangementsliste->row(), 1);
    QCOMPARE(w->nr->text(), u"1"_qs);
    QVERIFY(!w->SpeedButton2->isEnabled());
    QCOMPARE(w->windowTitle(), u"VELG / SKRIV RAPPORT"_qs);
    for (int hidden = 4; hidden <= 8; ++hidden)
        QVERIFY(w->arrangementsliste->isColumnHidden(hidden));

    // Button3 opens a report; with no reports stored it only shows a message and opens nothing.
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QCOMPARE(program->boxes.texts(),
             QStringList{u"Ingen rapport er notert!\nSkriv inn aktuelle rapportdata.\n"
                         u"Klikk deretter ÅPNE RAPPORT"_qs});
    QVERIFY(program->reports().openReport().number.isEmpty());
}

void TestRegistryWindow::savingNewAndChangedReports()
{
    QVERIFY(show());
    // The division is typed with blanks around it; it is stored without them and joined to the
    // gender word by two blanks, giving "2. div  Kvinner".
    fill(u"Ås IL Lag 1"_qs, u"  2. div "_qs, u"2023"_qs);
    QVERIFY(w->SpeedButton2->isEnabled());
    QTest::mouseClick(w->Kvinner, Qt::LeftButton);
    QCOMPARE(textColour(w->Label4), QColor(Qt::red));
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);

    QVERIFY(program->boxes.shown.isEmpty());
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs).size(), 256);
    const ReportRecord stored = decodeReportRecord(fileBytes(u"RAPPORT.VSR"_qs));
    QCOMPARE(stored.reportNumber, 1);
    QCOMPARE(stored.clubName, u"Ås IL Lag 1"_qs);
    QCOMPARE(stored.divisionAndGender, u"2. div  Kvinner"_qs);
    QCOMPARE(stored.contactPerson, u"Åse Ødegård"_qs);
    QCOMPARE(w->arrangementsliste->cell(2, 1), u"2. div  Kvinner"_qs);
    // After the first save, the grid gains an empty row numbered 2, while the selection and the
    // number field stay on report 1.
    QCOMPARE(w->arrangementsliste->cell(0, 2), u"2"_qs);
    QCOMPARE(w->arrangementsliste->cell(1, 2), QString());
    QCOMPARE(w->arrangementsliste->rows(), 3);
    QCOMPARE(w->arrangementsliste->row(), 1);
    QCOMPARE(int(program->reports().reportCount()), 1);
    // Saving alone does not open the report.
    QVERIFY(!program->reports().openReport().isOpen());
    QCOMPARE(w->nr->text(), u"1"_qs);
    QVERIFY(!w->SpeedButton2->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w->klubbnavn);

    // Report 2 by ENTER in the year field.
    retype(w->nr, u"2"_qs);
    fill(u"Ås IL Lag 2"_qs, u"1. div"_qs, u"2024"_qs);
    QTest::mouseClick(w->Menn, Qt::LeftButton);
    w->ar->setFocus();
    QTest::keyClick(w->ar, Qt::Key_Return);
    // Two records make 512 bytes; ENTER in the year field saved just as the save button did.
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs).size(), 512);
    QCOMPARE(int(program->reports().reportCount()), 2);
    QVERIFY(!program->reports().openReport().isOpen());

    // Report 1 again: replaced in place, the size stays.
    clickCell(w->arrangementsliste, 1, 1);
    retype(w->klubbnavn, u"Ås IL Veteran"_qs);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    const QByteArray bytes = fileBytes(u"RAPPORT.VSR"_qs);
    QCOMPARE(bytes.size(), 512);
    QCOMPARE(decodeReportRecord(bytes).clubName, u"Ås IL Veteran"_qs);
    QCOMPARE(decodeReportRecord(bytes).divisionAndGender, u"2. div  Kvinner"_qs);
    QCOMPARE(decodeReportRecord(bytes.sliced(256)).clubName, u"Ås IL Lag 2"_qs);

    // The next visit shows what the file holds.
    w->hide();
    QVERIFY(show());
    QCOMPARE(w->arrangementsliste->cell(1, 1), u"Ås IL Veteran"_qs);
    QCOMPARE(w->arrangementsliste->cell(2, 2), u"1. div  Menn"_qs);
    QCOMPARE(w->nr->text(), u"3"_qs);
}

void TestRegistryWindow::yearChecks_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("saved");
    const QString confirm = u"Bekreft årstallet"_qs;
    // Always one year past the current one, so this row stays outside the accepted window
    // whichever year the test runs.
    const QString next = QString::number(QDate::currentDate().year() + 1);
    QTest::newRow("three digits") << u"202"_qs << QList<ui::Answer>{} << kBadYear << false;
    QTest::newRow("zero") << u"0000"_qs << QList<ui::Answer>{} << kBadYear << false;
    QTest::newRow("letters") << u"abcd"_qs << QList<ui::Answer>{} << kBadYear << false;
    QTest::newRow("1999, No") << u"1999"_qs << QList<ui::Answer>{ui::Answer::No} << confirm
                              << false;
    QTest::newRow("1999, Yes") << u"1999"_qs << QList<ui::Answer>{ui::Answer::Yes} << confirm
                               << true;
    // Years that need confirming ask "Bekreft årstallet", and the report is saved only if the
    // answer is Yes.
    QTest::newRow("next year, No") << next << QList<ui::Answer>{ui::Answer::No} << confirm << false;
    QTest::newRow("2000") << u"2000"_qs << QList<ui::Answer>{} << QString() << true;
}

void TestRegistryWindow::yearChecks()
{
    QFETCH(QString, year);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QString, message);
    QFETCH(bool, saved);
    QVERIFY(show());
    fill(u"Ås IL"_qs, u"1. div"_qs, year);
    QTest::mouseClick(w->Menn, Qt::LeftButton);
    // Queued before the click so the confirm box, if any, takes the answer; rows that expect no
    // question queue nothing.
    program->boxes.answers.assign(answers.begin(), answers.end());
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(program->boxes.shown.isEmpty());
    } else {
        QCOMPARE(program->boxes.texts(), QStringList{message});
        if (message == kBadYear)
            QCOMPARE(program->boxes.shown[0].place, ui::BoxPlace(QPoint(460, 180)));
    }
    // 256 bytes means exactly one record was written; a refused year leaves the file empty.
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs).size(), saved ? 256 : 0);
    QCOMPARE(int(program->reports().reportCount()), saved ? 1 : 0);
    // After a refusal focus returns to the year field, the year text is kept, saving stays enabled
    // and the grid row stays empty.
    if (!saved) {
        QCOMPARE(QApplication::focusWidget(), w->ar);
        QVERIFY(w->SpeedButton2->isEnabled());
        QCOMPARE(w->ar->text(), year);
        QCOMPARE(w->arrangementsliste->cell(1, 1), QString());
    }
}

// The gender is given as the radio button's object name, and an empty focus column means focus is
// not checked. A missing club or a zero number gives the incomplete message and leaves saving
// disabled. "12. divisjon" is 12 characters, one over the women's limit, and "  1. divisjon Øst "
// is still 15 without its outer blanks, one over the men's limit.
void TestRegistryWindow::refusedSaves_data()
{
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("buttonEnabled");
    const QString incomplete = u"Du må skrive inn alle rapportdata\nfør du kan lagre !"_qs;
    const QString tooLong = u"Divisjonen er for lang !\nRapporten ble ikke lagret.\n"
                            u"Divisjonen kan ha inntil 11 tegn for kvinner og 14 tegn for menn."_qs;
    QTest::newRow("no gender") << u"Ås IL"_qs << u"1. div"_qs << QString() << u"1"_qs
                               << u"Kjønn er ikke valgt !"_qs << QString() << true;
    QTest::newRow("no club") << QString() << u"1. div"_qs << u"Menn"_qs << u"1"_qs << incomplete
                             << u"klubbnavn"_qs << false;
    QTest::newRow("number 0") << u"Ås IL"_qs << u"1. div"_qs << u"Menn"_qs << u"0"_qs << incomplete
                              << u"klubbnavn"_qs << false;
    QTest::newRow("women's division of 12") << u"Ås IL"_qs << u"12. divisjon"_qs << u"Kvinner"_qs
                                            << u"1"_qs << tooLong << u"divisjon"_qs << true;
    QTest::newRow("men's division of 15") << u"Ås IL"_qs << u"  1. divisjon Øst "_qs << u"Menn"_qs
                                          << u"1"_qs << tooLong << u"divisjon"_qs << true;
}

void TestRegistryWindow::refusedSaves()
{
    QFETCH(QString, club);
    QFETCH(QString, division);
    QFETCH(QString, gender);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, buttonEnabled);
    QVERIFY(show());
    fill(club, division, u"2023"_qs);
    if (!gender.isEmpty())
        QTest::mouseClick(w->findChild<QRadioButton *>(gender), Qt::LeftButton);
    // The save button takes no focus, so the number is not corrected first.
    retype(w->nr, number);
    // Kept so the test can show a refused save leaves the open report as it was.
    const OpenReport openBefore = program->reports().openReport();
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);

    QCOMPARE(program->boxes.texts(), QStringList{message});
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs).size(), 0);
    QCOMPARE(int(program->reports().reportCount()), 0);
    QCOMPARE(program->reports().openReport(), openBefore);
    QCOMPARE(w->arrangementsliste->cell(1, 1), QString());
    QCOMPARE(w->SpeedButton2->isEnabled(), buttonEnabled);
    // The division text is not rewritten by the refused save, outer blanks included.
    QCOMPARE(w->divisjon->text(), division);
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestRegistryWindow::hundredthReportRefused()
{
    QByteArray bytes;
    // 99 records fill the directory to its limit, so the number field proposes 100.
    for (int n = 1; n <= 99; ++n)
        bytes += encodeReportRecord(filledReport(n, u"Lag %1"_qs.arg(n), u"4. div  Menn"_qs));
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, bytes));
    QVERIFY(show());
    QCOMPARE(w->nr->text(), u"100"_qs);
    fill(u"Lag 100"_qs, u"4. div"_qs, u"2023"_qs);
    QTest::mouseClick(w->Menn, Qt::LeftButton);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QCOMPARE(program->boxes.texts().size(), 1);
    QVERIFY(program->boxes.texts()[0].startsWith(
        u"Det kan noteres inntil 99 rapporter i hver katalog."_qs));
    // The refused 100th report leaves the file byte for byte as written, and its grid row stays
    // empty.
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs), bytes);
    QCOMPARE(int(program->reports().reportCount()), 99);
    QCOMPARE(w->arrangementsliste->cell(1, 100), QString());

    // Changing one of the 99 still works.
    program->boxes.shown.clear();
    retype(w->nr, u"42"_qs);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QVERIFY(program->boxes.shown.isEmpty());
    // Report 42 is the 42nd record, starting at byte 41 × 256; the fields still hold the "Lag 100"
    // texts typed for the refused save.
    QCOMPARE(decodeReportRecord(fileBytes(u"RAPPORT.VSR"_qs).sliced(41 * 256)).clubName,
             u"Lag 100"_qs);
}

void TestRegistryWindow::failedWriteIsReported()
{
    // A directory where the list file should be: it can be neither read nor
    // replaced.
    QVERIFY(QDir().mkdir(u"RAPPORT.VSR"_qs));
    QVERIFY(show());
    fill(u"Ås IL"_qs, u"1. div"_qs, u"2023"_qs);
    QTest::mouseClick(w->Kvinner, Qt::LeftButton);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);

    QCOMPARE(program->boxes.shown.size(), 1);
    const QStringList &lines = program->boxes.shown[0].lines;
    QCOMPARE(lines.first(), u"Rapporten ble ikke lagret."_qs);
    // The first line is fixed and at least one more line follows with the reason.
    QVERIFY(lines.size() >= 2);
    // The row does not pretend the report was stored.
    QCOMPARE(w->arrangementsliste->cell(1, 1), QString());
    QCOMPARE(int(program->reports().reportCount()), 0);
    QVERIFY(w->SpeedButton2->isEnabled());
    QCOMPARE(w->klubbnavn->text(), u"Ås IL"_qs);
}

void TestRegistryWindow::rowClickTakesReport()
{
    QVERIFY(writeThreeReports());
    const QString longMail = u"kari.aas@veteranlaget-i-aas.no"_qs;
    ReportRecord first = filledReport(1, u"Ås IL Lag 1"_qs, u"1. div  Kvinner"_qs);
    first.email = longMail;
    // Rewrites record 1 with a 30-character address, to test below how a text wider than its field
    // is shown.
    QVERIFY(ReportListFile().write(first).ok);
    QVERIFY(show());
    QCOMPARE(int(program->reports().reportCount()), 3);
    // Three reports are stored, so the number field proposes 4.
    QCOMPARE(w->nr->text(), u"4"_qs);

    clickCell(w->arrangementsliste, 1, 2);
    QCOMPARE(w->nr->text(), u"2"_qs);
    QCOMPARE(w->klubbnavn->text(), u"Ås IL Lag 2"_qs);
    // The division field shows the stored text without the gender word but keeps the two blanks
    // before it.
    QCOMPARE(w->divisjon->text(), u"2. div  "_qs);
    QVERIFY(w->Menn->isChecked());
    QCOMPARE(textColour(w->Label5), QColor(Qt::red));
    QCOMPARE(textColour(w->Label4), QColor(0x80, 0x80, 0x80));
    QVERIFY(!program->reports().openReport().isOpen());
    QCOMPARE(w->kontaktperson->text(), u"Kari Ås"_qs);
    QCOMPARE(w->krets->text(), u"Østfold"_qs);
    QCOMPARE(w->ar->text(), u"2023"_qs);
    // Loading a row leaves saving disabled until a field changes, and focus goes to the club
    // field.
    QVERIFY(!w->SpeedButton2->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w->klubbnavn);
    // A text wider than its field shows its beginning.
    clickCell(w->arrangementsliste, 1, 1);
    QCOMPARE(w->mail->text(), longMail);
    QVERIFY(w->mail->fontMetrics().horizontalAdvance(longMail) > w->mail->width());
    QCOMPARE(w->mail->cursorPosition(), 0);
    clickCell(w->arrangementsliste, 1, 2);

    // Another button takes the row too; the women's row turns the captions.
    clickCell(w->arrangementsliste, 3, 3, Qt::RightButton);
    QCOMPARE(w->klubbnavn->text(), u"Ås IL Lag 3"_qs);
    QVERIFY(w->Kvinner->isChecked());
    QVERIFY(!w->Menn->isChecked());
    QCOMPARE(textColour(w->Label4), QColor(Qt::red));
    QVERIFY(!program->reports().openReport().isOpen());

    // Copying: the first free number, left by Tab, then saved.
    retype(w->nr, u"4"_qs);
    QTest::keyClick(w->nr, Qt::Key_Tab);
    // 4 is the first free number, so leaving the field keeps it and the fields loaded from report
    // 3; saving then writes them as a fourth record.
    QCOMPARE(w->nr->text(), u"4"_qs);
    QCOMPARE(w->klubbnavn->text(), u"Ås IL Lag 3"_qs);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs).size(), 4 * 256);
    QCOMPARE(w->arrangementsliste->cell(2, 4), u"3. div  Kvinner"_qs);
}

void TestRegistryWindow::rowWithoutDivisionIsWomen()
{
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs,
                       encodeReportRecord(filledReport(1, u"Ås IL Lag 1"_qs, u"1. div  Menn"_qs)) +
                           encodeReportRecord(filledReport(2, u"Ås IL Lag 2"_qs, QString()))));
    QVERIFY(show());
    // Row 1 is loaded first so that Menn is checked, and the switch to Kvinner for the row without
    // a division can be seen.
    clickCell(w->arrangementsliste, 1, 1);
    QVERIFY(w->Menn->isChecked());
    clickCell(w->arrangementsliste, 1, 2);
    QVERIFY(w->Kvinner->isChecked());
    QVERIFY(!w->Menn->isChecked());
    QCOMPARE(textColour(w->Label4), QColor(Qt::red));
    QVERIFY(!program->reports().openReport().isOpen());
    QCOMPARE(w->divisjon->text(), QString());
    QCOMPARE(w->klubbnavn->text(), u"Ås IL Lag 2"_qs);
}

void TestRegistryWindow::longStoredTextsSurviveASave_data()
{
    // Each stored text as long as its place in RAPPORT.VSR allows, longer
    // than the field lets the user type.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("typingLimit");
    QTest::addColumn<QString>("stored");
    QTest::newRow("club") << u"klubbnavn"_qs << 34 << u"Idrettslaget Veteranene i Åsen Lag2"_qs;
    QTest::newRow("contact") << u"kontaktperson"_qs << 34
                             << u"Kari Elisabeth Åsheim-Nordmann Berg"_qs;
    QTest::newRow("address") << u"adresse"_qs << 34
                             << u"Storgata 123, oppgang B, 3. etasje, 6150 Ørsta Ves"_qs;
    QTest::newRow("phone") << u"telefon"_qs << 8 << u"+47 70012345"_qs;
    QTest::newRow("mail") << u"mail"_qs << 34 << u"kari.elisabeth@veteranlaget-aas.nox"_qs;
    QTest::newRow("district") << u"krets"_qs << 34 << u"Sogn og Fjordane og Møre og Romsdal"_qs;
}

// One field of a record is set to the full stored text, which must survive encoding before the
// window is involved. Loading the row and saving by ENTER in the year field must then give back
// the very same bytes, so loading does not cut the text to the typing limit.
void TestRegistryWindow::longStoredTextsSurviveASave()
{
    QFETCH(QString, field);
    QFETCH(int, typingLimit);
    QFETCH(QString, stored);
    ReportRecord record = filledReport(1, u"Ås IL"_qs, u"1. div  Menn"_qs);
    const QString fields[] = {u"klubbnavn"_qs, u"kontaktperson"_qs, u"adresse"_qs,
                              u"telefon"_qs,   u"mail"_qs,          u"krets"_qs};
    QString *texts[] = {&record.clubName, &record.contactPerson, &record.address,
                        &record.phone,    &record.email,         &record.district};
    // Finds the record member belonging to the field under test by its object name.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (fields[i] == field)
            *texts[i] = stored;
    }
    const QByteArray bytes = encodeReportRecord(record);
    QCOMPARE(decodeReportRecord(bytes), record);
    QVERIFY(stored.size() > typingLimit);
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, bytes));
    QVERIFY(show());
    auto *edit = w->findChild<QLineEdit *>(field);
    QVERIFY(edit);

    clickCell(w->arrangementsliste, 1, 1);
    QCOMPARE(edit->text(), stored);
    w->ar->setFocus();
    QTest::keyClick(w->ar, Qt::Key_Return);
    QVERIFY(program->boxes.shown.isEmpty());
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs), bytes);

    // The typing limit still holds for typing: nothing more goes in, and
    // once the field is empty again it stops typing at the limit.
    edit->setFocus();
    // Moves the cursor to the end without selecting, so the typed "zz" would be appended, not
    // replace the text.
    edit->end(false);
    QTest::keyClicks(edit, u"zz"_qs);
    QCOMPARE(edit->text(), stored);
    // Row 2 is the empty row for a new report; clicking it clears the fields, so typing starts
    // from nothing.
    clickCell(w->arrangementsliste, 1, 2);
    edit->setFocus();
    QTest::keyClicks(edit, QString(40, u'x'));
    QCOMPARE(edit->text().size(), typingLimit);
}

void TestRegistryWindow::clickOnEmptyRowReloads()
{
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    // An edit made to a loaded row is dropped when the empty row is clicked: the fields clear, the
    // number becomes 4, no gender is chosen, and grid row 1 still shows the stored club.
    clickCell(w->arrangementsliste, 1, 1);
    retype(w->klubbnavn, u"Endret"_qs);
    clickCell(w->arrangementsliste, 1, 4);
    QCOMPARE(w->klubbnavn->text(), QString());
    QCOMPARE(w->divisjon->text(), QString());
    QCOMPARE(w->nr->text(), u"4"_qs);
    QVERIFY(!w->Kvinner->isChecked() && !w->Menn->isChecked());
    QCOMPARE(w->arrangementsliste->cell(1, 1), u"Ås IL Lag 1"_qs);
    QVERIFY(!w->SpeedButton2->isEnabled());
}

// Three reports are stored, so out-of-range, malformed or empty numbers become 4 on leaving the
// field, and row 4 is selected. A number in range is kept as typed, leading zero included, while
// the row it names is selected.
void TestRegistryWindow::numberFieldCorrection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("selected");
    QTest::newRow("beyond") << u"7"_qs << u"4"_qs << 4;
    QTest::newRow("zero") << u"0"_qs << u"4"_qs << 4;
    QTest::newRow("letter after digits") << u"2a"_qs << u"4"_qs << 4;
    QTest::newRow("empty") << QString() << u"4"_qs << 4;
    QTest::newRow("in the list") << u"2"_qs << u"2"_qs << 2;
    QTest::newRow("leading zero stays") << u"03"_qs << u"03"_qs << 3;
}

void TestRegistryWindow::numberFieldCorrection()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, selected);
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    retype(w->nr, typed);
    QTest::keyClick(w->nr, Qt::Key_Tab);
    QCOMPARE(w->nr->text(), shown);
    QCOMPARE(w->arrangementsliste->row(), selected);
}

void TestRegistryWindow::enterInNumberGoesToReport()
{
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    retype(w->nr, u"2"_qs);
    QTest::keyClick(w->nr, Qt::Key_Return);
    QCOMPARE(w->klubbnavn->text(), u"Ås IL Lag 2"_qs);
    QCOMPARE(w->divisjon->text(), u"2. div  "_qs);
    QVERIFY(w->Menn->isChecked());
    QCOMPARE(QApplication::focusWidget(), w->klubbnavn);
    QCOMPARE(w->arrangementsliste->row(), 2);
    // Unlike a row click, ENTER in the number field leaves saving enabled after loading the
    // report.
    QVERIFY(w->SpeedButton2->isEnabled());

    // Beyond the list: the empty row of a new report, with no gender chosen
    // (the one of report 2 is not kept for it).
    retype(w->nr, u"9"_qs);
    QTest::keyClick(w->nr, Qt::Key_Return);
    // 9 is beyond the three reports, so it is corrected to 4, the empty row of a new report.
    QCOMPARE(w->nr->text(), u"4"_qs);
    QCOMPARE(w->klubbnavn->text(), QString());
    QCOMPARE(w->divisjon->text(), QString());
    QVERIFY(!w->Menn->isChecked());
    QVERIFY(!w->Kvinner->isChecked());
    QCOMPARE(w->arrangementsliste->row(), 4);
    // Saved so, the new team is asked its gender, not stored as men.
    const QByteArray listBefore = fileBytes(u"RAPPORT.VSR"_qs);
    fill(u"Ås IL Kvinnelag"_qs, u"1. div"_qs, u"2023"_qs);
    program->boxes.shown.clear();
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QCOMPARE(program->boxes.texts(), QStringList{u"Kjønn er ikke valgt !"_qs});
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs), listBefore);

    // An empty number field ignores ENTER and the arrow.
    retype(w->nr, QString());
    QTest::keyClick(w->nr, Qt::Key_Return);
    QTest::keyClick(w->nr, Qt::Key_Down);
    // Focus stays in the empty number field after both keys.
    QCOMPARE(QApplication::focusWidget(), w->nr);
}

void TestRegistryWindow::listScrollsToTheChosenRow()
{
    QByteArray bytes;
    for (int n = 1; n <= 40; ++n)
        bytes += encodeReportRecord(filledReport(n, u"Lag %1"_qs.arg(n), u"4. div  Menn"_qs));
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, bytes));
    QVERIFY(show());
    // 40 reports are stored, so the empty row 41 is selected at first.
    QCOMPARE(w->arrangementsliste->row(), 41);

    // Leaving the number field: eight rows above the chosen one.
    retype(w->nr, u"20"_qs);
    QTest::keyClick(w->nr, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->klubbnavn);
    QCOMPARE(w->arrangementsliste->row(), 20);
    QCOMPARE(w->arrangementsliste->topRow(), 12);

    // After a save: seven.
    retype(w->klubbnavn, u"Lag tjue"_qs);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QVERIFY(program->boxes.shown.isEmpty());
    QCOMPARE(w->arrangementsliste->row(), 20);
    QCOMPARE(w->arrangementsliste->topRow(), 13);

    // Near the top, the first row.
    retype(w->nr, u"3"_qs);
    QTest::keyClick(w->nr, Qt::Key_Return);
    QCOMPARE(w->arrangementsliste->row(), 3);
    // Three rows up from 3 would pass the first data row, so the list stops there.
    QCOMPARE(w->arrangementsliste->topRow(), 1);
}

void TestRegistryWindow::fieldMovesByKeys()
{
    QVERIFY(show());
    // The order in which ENTER and Down move forward and Up moves back. The loop starts at index 1
    // because ENTER in nr loads a report instead (see enterInNumberGoesToReport), and stops before
    // ar because ENTER there saves.
    QLineEdit *const order[] = {w->nr,      w->klubbnavn, w->divisjon, w->dato,  w->kontaktperson,
                                w->adresse, w->telefon,   w->mail,     w->krets, w->ar};
    for (std::size_t i = 1; i + 1 < std::size(order); ++i) {
        order[i]->setFocus();
        QTest::keyClick(order[i], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
        QTest::keyClick(order[i + 1], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), order[i]);
        QTest::keyClick(order[i], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }
    // At the ends, Down in the year field and Up in the number field keep focus, while Down in the
    // number field moves on to the club field.
    w->ar->setFocus();
    QTest::keyClick(w->ar, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w->ar);
    w->nr->setFocus();
    QTest::keyClick(w->nr, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), w->nr);
    QTest::keyClick(w->nr, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w->klubbnavn);
}

void TestRegistryWindow::openingReport()
{
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    clickCell(w->arrangementsliste, 1, 1);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QVERIFY(program->boxes.shown.isEmpty());
    // Opening takes the number, year and gender from the fields. It enables the main window's
    // SpeedButton8 and shows the composed report line in Label12, but does not write the list
    // file.
    QCOMPARE(program->reports().openReport().number, u"1"_qs);
    QCOMPARE(program->reports().openReport().year, 2023);
    QCOMPARE(program->reports().openReport().gender, Gender::Women);
    Thovedprogram *main = program->windows.mainWindow();
    QVERIFY(main->SpeedButton8->isEnabled());
    QVERIFY(!main->Label12->isHidden());
    // The division after a row click keeps its two blanks: five before the word.
    QCOMPARE(main->Label12->text(), u"  Ås IL Lag 1   1. div     KVINNER   2023   "_qs);
    QCOMPARE(fileBytes(u"RAPPORT.VSR"_qs).size(), 3 * 256);
    // This window closes and the entry window opens.
    QVERIFY(!w->isVisible());
    QCOMPARE(program->runner.opened, QStringList{u"skrivresform"_qs});
    // The entry form "skrivresform" is opened in Report mode, whereas confirming a directory opens
    // "stevneform" in Notes mode.
    QCOMPARE(program->context().editorStartMode, EditorStartMode::Report);

    // A number typed with a leading zero is the active number as typed.
    QVERIFY(show());
    retype(w->nr, u"02"_qs);
    QTest::keyClick(w->nr, Qt::Key_Return);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QCOMPARE(program->reports().openReport().number, u"02"_qs);
    // Report 2 is a men's team, so the line says MENN.
    QCOMPARE(main->Label12->text(), u"  Ås IL Lag 2   2. div     MENN   2023   "_qs);
}

void TestRegistryWindow::openingSavesChangedClub()
{
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    clickCell(w->arrangementsliste, 1, 3);
    retype(w->klubbnavn, u"Ås IL Veteran"_qs);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QVERIFY(program->boxes.shown.isEmpty());
    // Opening saves the changed club into the third record, at byte 512, and updates the grid
    // before opening.
    QCOMPARE(decodeReportRecord(fileBytes(u"RAPPORT.VSR"_qs).sliced(512)).clubName,
             u"Ås IL Veteran"_qs);
    QCOMPARE(w->arrangementsliste->cell(1, 3), u"Ås IL Veteran"_qs);
    QCOMPARE(program->reports().openReport().number, u"3"_qs);

    // A save refused on the way does not stop the opening.
    QVERIFY(show());
    clickCell(w->arrangementsliste, 1, 3);
    retype(w->klubbnavn, u"Nytt navn"_qs);
    // "1. divisjon Vest" is 16 characters, too long even for men, so the save on the way is
    // refused.
    retype(w->divisjon, u"1. divisjon Vest"_qs);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 1);
    QVERIFY(program->boxes.texts()[0].startsWith(u"Divisjonen er for lang !"_qs));
    QCOMPARE(decodeReportRecord(fileBytes(u"RAPPORT.VSR"_qs).sliced(512)).clubName,
             u"Ås IL Veteran"_qs);
    // The report is opened anyway, and the report line uses the club as typed, not as stored.
    QVERIFY(program->windows.mainWindow()->Label12->text().startsWith(u"  Nytt navn   "_qs));
    QCOMPARE(program->runner.opened.size(), 2);
}

void TestRegistryWindow::openingRefusals()
{
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QCOMPARE(program->boxes.shown.size(), 1);
    // With no row chosen, opening is refused with this message and focus goes to the club field.
    QVERIFY(program->boxes.texts()[0].startsWith(
        u"Velg rapport ved å klikke på ønsket rapport! \nDeretter klikker du ÅPNE RAPPORT."_qs));
    QCOMPARE(QApplication::focusWidget(), w->klubbnavn);

    clickCell(w->arrangementsliste, 1, 2);
    // A two-digit year stops the opening with the bad-year box, focus on the year field, nothing
    // opened and the window still shown.
    retype(w->ar, u"23"_qs);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QCOMPARE(program->boxes.texts().last(), kBadYear);
    QCOMPARE(program->boxes.shown.last().place, ui::BoxPlace(QPoint(460, 180)));
    QCOMPARE(QApplication::focusWidget(), w->ar);
    QVERIFY(program->reports().openReport().number.isEmpty());
    QVERIFY(!program->windows.mainWindow()->SpeedButton8->isEnabled());
    QVERIFY(program->runner.opened.isEmpty());
    QVERIFY(w->isVisible());
}

void TestRegistryWindow::doubleClickOpens()
{
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    // A double click on a row opens that report directly, without Button3.
    doubleClickCell(w->arrangementsliste, 1, 2);
    QVERIFY(program->boxes.shown.isEmpty());
    QCOMPARE(program->reports().openReport().number, u"2"_qs);
    QCOMPARE(program->reports().openReport().gender, Gender::Men);
    QVERIFY(program->windows.mainWindow()->SpeedButton8->isEnabled());
    QCOMPARE(program->runner.opened, QStringList{u"skrivresform"_qs});
}

void TestRegistryWindow::cancelKeepsOpenReport()
{
    QVERIFY(writeThreeReports());
    QVERIFY(show());
    clickCell(w->arrangementsliste, 1, 1);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    const QString line = program->windows.mainWindow()->Label12->text();
    QVERIFY(show());
    clickCell(w->arrangementsliste, 1, 2);
    // Button2 closes the window without opening the report from row 2.
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(program->reports().openReport().number, u"1"_qs);
    QCOMPARE(program->windows.mainWindow()->Label12->text(), line);
    // The row click changed only the fields: report 1 stays open as a women's team.
    QCOMPARE(program->reports().openReport().gender, Gender::Women);
    // The list stays filled while the window is closed.
    QCOMPARE(w->reportRow(1)[1], u"Ås IL Lag 1"_qs);
}

void TestRegistryWindow::damagedListKeepsHeading()
{
    // Wild numbers, a length byte over its field, a short tail.
    QByteArray bytes = encodeReportRecord(filledReport(0, u"Null"_qs, u"1. div  Menn"_qs)) +
                       encodeReportRecord(filledReport(-3, u"Minus"_qs, u"2. div  Kvinner"_qs)) +
                       encodeReportRecord(filledReport(1000000, u"Stor"_qs, u"3. div  Menn"_qs));
    // Byte 40 of the third record is set to 250; 100 filler bytes then follow, less than a full
    // 256-byte record.
    bytes[2 * 256 + 40] = char(250);
    bytes += QByteArray(100, 'x');
    QVERIFY(writeBytes(u"RAPPORT.VSR"_qs, bytes));
    QVERIFY(show());
    // The short tail is not counted as a report: three reports give five grid rows, the heading,
    // the three reports and the empty row.
    QCOMPARE(int(program->reports().reportCount()), 3);
    QCOMPARE(w->arrangementsliste->rows(), 5);
    QCOMPARE(w->arrangementsliste->cell(0, 0), u" Nr"_qs);
    QCOMPARE(w->arrangementsliste->cell(1, 0), u" Klubbnavn"_qs);
    const QString clubs[] = {u"Null"_qs, u"Minus"_qs, u"Stor"_qs};
    // Rows are numbered by position, 1 to 3, whatever numbers the records hold.
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(w->arrangementsliste->cell(0, row), QString::number(row));
        QCOMPARE(w->arrangementsliste->cell(1, row), clubs[row - 1]);
    }
    // The third row's division cell holds exactly 20 characters.
    QCOMPARE(w->arrangementsliste->cell(2, 3).size(), 20);
    QCOMPARE(w->nr->text(), u"4"_qs);
}

void TestRegistryWindow::helpPanel()
{
    QVERIFY(show());
    // SpeedButton3 shows the help panel; both SpeedButton23 and SpeedButton1 hide it again.
    QVERIFY(w->Panel9->isHidden());
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    QVERIFY(w->Panel9->isVisible());
    const QStringList lines = w->Memo1->toPlainText().split(u'\n');
    // 24 lines counted both by splitting the text and by the document's block count.
    QCOMPARE(lines.size(), 24);
    QCOMPARE(w->Memo1->document()->blockCount(), 24);
    QCOMPARE(lines[0], u"  SKRIV / ÅPNE RAPPORT"_qs);
    QVERIFY(lines.contains(u"\tDet kan noteres inntil 99 rapporter i hver katalog."_qs));
    QTest::mouseClick(w->SpeedButton23, Qt::LeftButton);
    QVERIFY(w->Panel9->isHidden());
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QVERIFY(w->Panel9->isHidden());
}

QTEST_MAIN(TestRegistryWindow)
#include "test_registrywindow.moc"
