// The result entry window driven as a user drives it: keys into the focused
// field, clicks on the buttons and the lists, the box double answering.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "entry/entrywindow.h"
#include "entry/messageplaces.h"
#include "output/totalreportview.h"
#include "platform/controls.h"
#include "platform/stringgrid.h"
#include "report/groupresultfile.h"
#include "support/doubles.h"
#include "support/files.h"
#include "support/input.h"
#include "support/records.h"
#include "support/tempworkdir.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The report line as Label4 must show it, leading and trailing spaces included.
const QString kReportLine = u"  IL Veteran   2. divisjon   MENN   2023   "_qs;

// Every record made here has the result "12.34" and the date "08.06". Only the points differ
// between records, so the points alone decide their order in the list.
ResultRecord record(int event, const QString &athlete, const QString &points,
                    const QString &birthYear = u"1950"_qs, const QString &place = u"Bislett"_qs)
{
    return resultRecord(event, athlete, birthYear, u"12.34"_qs, points, place, u"08.06"_qs);
}

// Writes the records in their stored byte form. Tests call it before open(), so a group button
// then loads them from the file.
void writeGroupFile(const QString &name, const QList<ResultRecord> &records)
{
    QVERIFY(writeBytes(name, resultFileBytes(records)));
}

// Returns an empty list for a missing or unreadable file. Only whole records are decoded, so with
// 2.5 records' worth of bytes the loop stops after 2.
QList<ResultRecord> readGroupFile(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<ResultRecord> records;
    for (qsizetype at = 0; at + kResultRecordSize <= bytes.size(); at += kResultRecordSize)
        records << decodeResultRecord(QByteArrayView(bytes).sliced(at, kResultRecordSize));
    return records;
}

// The ways a text gets into an edit field other than typing. Pasting with the
// middle button takes the same road in QLineEdit (an insertion); the offscreen
// platform has no selection to paste from, so it is not among them.
enum class WayIn { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

} // namespace

// Lets WayIn serve as a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(WayIn)

class TestEntryWindow : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around each test function. Every test therefore gets a fresh working
    // directory, fresh recorders and fresh windows.
    void init();
    void cleanup();

    void opensForTheActiveReport_data();
    void opensForTheActiveReport();
    void groupButtonLoadsItsResults();
    void roadOfOneResult();
    void eventCheckFollowsTheGroup();
    void eventFromTheListAndWithoutNumber();
    void birthYearShowsClassAndMark();
    void wrongBirthYearReturnsToItsField();
    void resultIsCleanedAndScored_data();
    void resultIsCleanedAndScored();
    void pointsAtTheCapWarn();
    void equalPointsKeepTheirOrder();
    void fifthNoteAsksToChangeRowOne();
    void choosingARowAndChangingIt();
    void deletionKeepsTheRecordUntilTheNextSave();
    void unsavedQuestionBeforeAnotherGroup_data();
    void unsavedQuestionBeforeAnotherGroup();
    void noteRefusals();
    void dateHandsOverOnlyWithAnEvent();
    void closingAsksAboutUnsavedNotes();
    void athleteLookup();
    void placeLookup();
    void pastingObeysTheTypingLimit_data();
    void pastingObeysTheTypingLimit();
    void pastedNameIsStoredAsShown();
    void helpPanelAndMessages();
    void failedSaveIsToldAndKept();
    void noTableForTheClass();
    void blankEventRowAsksForANumber();
    void groupChangeWhileTheNoteButtonHasTheFocus();
    void mainWindowOpensIt();
    void messagePlaces_data();
    void messagePlaces();

private:
    // Sets the open report and then shows the window. Without a group chosen, the event number
    // must hold the focus at the start.
    void open(Gender gender = Gender::Men);
    // Types over what the focused field holds, its text selected as a
    // program would select it (no Ctrl+A reaches the field's key handler).
    void retype(const QString &text);
    // row counts the grid's fixed rows too, as cell() does.
    void clickRow(ui::StringGrid *grid, int row, bool twice = false);
    // Types a whole result from the event number to the date's ENTER, then
    // ENTER on "Noter resultat".
    void noteResult(const QString &event, const QString &athlete, const QString &birthYear,
                    const QString &result, const QString &place = u"Bislett"_qs,
                    const QString &date = u"0806"_qs);
    // Columns of the result list as the tests read them: 0 event name, 2 athlete, 5 points, 6
    // place, 7 date, 8 event number.
    QString cell(int col, int row) const { return w->resultatliste->cell(col, row); }

    // Group files are written under relative names, so they land in this temporary working
    // directory.
    std::unique_ptr<TempWorkDir> dir;
    // Records every message box and answers each question from its answers list.
    std::unique_ptr<RecordingBoxes> boxes;
    // Records the forms opened modally. Its whileOpen decides what happens while a form is open.
    std::unique_ptr<RecordingModalRunner> runner;
    std::unique_ptr<ProgramWindows> windows;
    // Owned by windows; it is only cleared, never deleted here.
    Tskrivresform *w = nullptr;
};

// The working directory comes first, so everything the windows create later falls inside it.
void TestEntryWindow::init()
{
    dir = std::make_unique<TempWorkDir>();
    QVERIFY(dir->isValid());
    boxes = std::make_unique<RecordingBoxes>();
    runner = std::make_unique<RecordingModalRunner>();
    windows = std::make_unique<ProgramWindows>();
    windows->quitProgram = [] {
    };
    windows->createWindows();
    w = windows->entryWindow();
    QVERIFY(w);
}

// Tears down in the reverse order of init. w is cleared before windows, which owns it, and the
// directory goes last, once nothing else in this fixture refers to it.
void TestEntryWindow::cleanup()
{
    w = nullptr;
    windows.reset();
    runner.reset();
    boxes.reset();
    dir.reset();
}

void TestEntryWindow::open(Gender gender)
{
    // The year 2023 sets the season against which the birth years are classed, so 1950 gives 73
    // years and MV70-74.
    windows->reports().setOpenReport({u"1"_qs, gender, 2023, QString()});
    windows->reports().setActiveReportLine(kReportLine);
    w->showAndActivate();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(focused(), w->oevnr);
}

// Selects the field's text so the typing replaces it rather than adding to it.
void TestEntryWindow::retype(const QString &text)
{
    if (auto *field = qobject_cast<QLineEdit *>(focused()))
        field->selectAll();
    type(text);
}

void TestEntryWindow::clickRow(ui::StringGrid *grid, int row, bool twice)
{
    // The model holds no fixed rows, so they are subtracted. With one fixed row, grid row 3 is
    // model row 2, and the click goes to the centre of column 1.
    const QPoint at = grid->visualRect(grid->model()->index(row - grid->fixedRows(), 1)).center();
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The focus is checked after each key, so a broken chain of focus moves fails at the step where it
// breaks rather than at the end.
void TestEntryWindow::noteResult(const QString &event, const QString &athlete,
                                 const QString &birthYear, const QString &result,
                                 const QString &place, const QString &date)
{
    w->oevnr->setFocus();
    QCOMPARE(focused(), w->oevnr);
    retype(event);
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->deltaker);
    retype(athlete);
    key(Qt::Key_Down);
    QCOMPARE(focused(), w->faar);
    retype(birthYear);
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->resultat);
    retype(result);
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->sted);
    retype(place);
    key(Qt::Key_Down);
    QCOMPARE(focused(), w->dato);
    retype(date);
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->Lagre);
    // The note button is enabled only once the date is handed over with an event present (see
    // dateHandsOverOnlyWithAnEvent).
    QVERIFY(w->Lagre->isEnabled());
    key(Qt::Key_Return);
}

void TestEntryWindow::opensForTheActiveReport_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("genderCaption");
    QTest::addColumn<int>("events");
    // The men's list has 34 events and the women's 32. Rows without an event stay blank.
    QTest::newRow("men") << int(Gender::Men) << u" MENN "_qs << 34;
    QTest::newRow("women") << int(Gender::Women) << u" KVINNER "_qs << 32;
}

void TestEntryWindow::opensForTheActiveReport()
{
    QFETCH(int, gender);
    QFETCH(QString, genderCaption);
    QFETCH(int, events);
    open(static_cast<Gender>(gender));

    QCOMPARE(w->windowTitle(), u"SKRIV  RAPPORT"_qs);
    QCOMPARE(w->Label31->text(), genderCaption);
    QCOMPARE(w->Label1->text(), QString());
    QCOMPARE(w->activeGroup(), 0);
    QVERIFY(!w->Lagreknapp->isEnabled());
    QCOMPARE(w->Lagreknapp->text(), u"LAGRE   RESULTATER"_qs);
    // Red only while there is something to save.
    QCOMPARE(w->Lagreknapp->palette().color(QPalette::Active, QPalette::ButtonText),
             QColor(255, 0, 0));
    // The disabled state must use another colour, so red shows only while there is something to
    // save.
    QVERIFY(w->Lagreknapp->palette().color(QPalette::Disabled, QPalette::ButtonText) !=
            QColor(255, 0, 0));
    QVERIFY(!w->Lagre->isEnabled());
    QVERIFY(!w->Panel6->isVisible());
    QCOMPARE(w->Label33->text(), u" KLASSE "_qs);
    // A group button is grey while its group is not the active one.
    for (QPushButton *b :
         {w->SpeedButton1, w->SpeedButton6, w->SpeedButton7, w->SpeedButton8, w->SpeedButton9})
        QCOMPARE(b->palette().color(QPalette::ButtonText), QColor(128, 128, 128));

    int listed = 0;
    // Counts the rows of the event list that carry a name in column 1.
    for (int row = 1; row <= 34; ++row)
        listed += w->oevliste->cell(1, row).isEmpty() ? 0 : 1;
    QCOMPARE(listed, events);
    QCOMPARE(w->oevliste->cell(0, 0), u"Nr"_qs);
    QCOMPARE(w->oevliste->topRow(), 1);

    // The report line ends 12 pixels before the bar's right edge.
    QCOMPARE(w->Label4->text(), kReportLine);
    // right() is the label's last pixel, so one more is the first pixel after it.
    QCOMPARE(w->Label4->geometry().right() + 1, w->Panel4->width() - 12);
    QCOMPARE(w->resultatliste->cell(2, 0), u" Utøver"_qs);
    QCOMPARE(w->declarationLabels[3]->text(),
             u"- Alle utøvere er startberettigede medlemmer av laget."_qs);
}

void TestEntryWindow::groupButtonLoadsItsResults()
{
    // Report 1 and group 3 (HOPP) give the file name RAPP13.VSR.
    writeGroupFile(u"RAPP13.VSR"_qs, {record(26, u"Kari"_qs, u"612"_qs)});
    open();
    QTest::mouseClick(w->SpeedButton7, Qt::LeftButton);

    QCOMPARE(w->activeGroup(), 3);
    QCOMPARE(w->Label1->text(), u"HOPP"_qs);
    QCOMPARE(w->SpeedButton7->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    QCOMPARE(w->SpeedButton1->palette().color(QPalette::ButtonText), QColor(128, 128, 128));
    QCOMPARE(w->Lagreknapp->text(), u"LAGRE  HOPP"_qs);
    QVERIFY(!w->Lagreknapp->isEnabled());
    QCOMPARE(cell(0, 1), u"Lengde"_qs);
    QCOMPARE(cell(2, 1), u"Kari"_qs);
    // After loading one stored result, the current row is the first free one, row 2.
    QCOMPARE(w->resultatliste->row(), 2);
    int listed = 0;
    for (int row = 1; row <= 34; ++row)
        listed += w->oevliste->cell(1, row).isEmpty() ? 0 : 1;
    // Only the seven jumping events are listed once HOPP is chosen.
    QCOMPARE(listed, 7);
    QCOMPARE(focused(), w->oevnr);
    // A new group's file is created empty.
    QVERIFY(QFile::exists(u"RAPP13.VSR"_qs));
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    // KAST has no file yet, so choosing it creates an empty one.
    QCOMPARE(QFile(u"RAPP14.VSR"_qs).size(), 0);
    QCOMPARE(cell(0, 1), QString());
    QCOMPARE(w->resultatliste->row(), 1);
    // Each group names itself on the save button.
    const std::pair<QPushButton *, QString> captions[] = {
        {w->SpeedButton8, u"LAGRE  KAST"_qs},
        {w->SpeedButton1, u"LAGRE  LØP 1"_qs},
        {w->SpeedButton6, u"LAGRE  LØP 2"_qs},
        {w->SpeedButton9, u"LAGRE  VALGFRIE"_qs},
    };
    for (const auto &[button, caption] : captions) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w->Lagreknapp->text(), caption);
    }

    // Another opening starts without a group and with an empty list.
    w->hide();
    w->showAndActivate();
    QCOMPARE(w->activeGroup(), 0);
    QCOMPARE(cell(2, 1), QString());
    // None of these group changes asks a question, because nothing was noted.
    QVERIFY(boxes->shown.isEmpty());
}

void TestEntryWindow::roadOfOneResult()
{
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(focused(), w->oevnr);

    type(u"2"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->ovtekst->text(), u"100 m"_qs);
    // The trailing space is trimmed when the field is left with Down.
    type(u"Ola Nordmann "_qs);
    key(Qt::Key_Down);
    QCOMPARE(w->deltaker->text(), u"Ola Nordmann"_qs);
    type(u"1950"_qs);
    key(Qt::Key_Return);
    // 2023 − 1950 = 73 years, so the class is MV70-74.
    QCOMPARE(w->Label33->text(), u" MV70-74 "_qs);
    type(u"1234"_qs);
    key(Qt::Key_Return);
    // Four digits get a point before the last two: 1234 becomes 12.34.
    QCOMPARE(w->resultat->text(), u"12.34"_qs);
    const QString shownPoints = w->points->text();
    // The points are shown with two leading spaces; the list and the file hold the bare number.
    QVERIFY(shownPoints.startsWith(u"  "_qs));
    const int score = shownPoints.trimmed().toInt();
    QVERIFY(score > 0 && score <= 1500);
    type(u"Bislett"_qs);
    key(Qt::Key_Down);
    type(u"0806"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->dato->text(), u"08.06"_qs);
    QCOMPARE(focused(), w->Lagre);
    key(Qt::Key_Return);

    QVERIFY2(boxes->shown.isEmpty(), qPrintable(boxes->texts().join(u" | ")));
    QCOMPARE(cell(0, 1), u"100 m"_qs);
    QCOMPARE(cell(2, 1), u"Ola Nordmann"_qs);
    QCOMPARE(cell(5, 1), QString::number(score));
    // Column 8 keeps the event number typed for the note.
    QCOMPARE(cell(8, 1), u"2"_qs);
    QCOMPARE(w->resultatliste->row(), 2);
    QCOMPARE(focused(), w->oevnr);
    QVERIFY(!w->Lagre->isEnabled());
    QVERIFY(w->Lagreknapp->isEnabled());
    QVERIFY(w->unsavedChanges());
    // A note clears every entry field for the next result.
    for (QLineEdit *f :
         {w->oevnr, w->ovtekst, w->deltaker, w->faar, w->resultat, w->sted, w->dato, w->points})
        QCOMPARE(f->text(), QString());
    QCOMPARE(w->Label33->text(), u" KLASSE "_qs);
    // Noting does not write the file: it stays at the empty size from the group click until the
    // save.
    QCOMPARE(QFile(u"RAPP11.VSR"_qs).size(), 0);

    QTest::mouseClick(w->Lagreknapp, Qt::LeftButton);
    QVERIFY(!w->Lagreknapp->isEnabled());
    QVERIFY(!w->unsavedChanges());
    const QList<ResultRecord> stored = readGroupFile(u"RAPP11.VSR"_qs);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].eventNumber, 2);
    QCOMPARE(stored[0].athlete, u"Ola Nordmann"_qs);
    QCOMPARE(stored[0].birthYear, u"1950"_qs);
    QCOMPARE(stored[0].resultText, u"12.34"_qs);
    QCOMPARE(stored[0].pointsText, QString::number(score));
    QCOMPARE(stored[0].place, u"Bislett"_qs);
    QCOMPARE(stored[0].date, u"08.06"_qs);
    // 100 m carries no mark, so an empty one is stored.
    QCOMPARE(stored[0].mark, QString());
}

void TestEntryWindow::eventCheckFollowsTheGroup()
{
    open();
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    // Event 30 is Kule and belongs to KAST, so the number is accepted in this group.
    type(u"30"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->ovtekst->text(), u"Kule"_qs);
    QCOMPARE(focused(), w->deltaker);
    QVERIFY(boxes->shown.isEmpty());

    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(focused(), w->oevnr);
    // Under LØP 1 the same number is checked again on leaving the field, and it fails.
    key(Qt::Key_Down);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines, QStringList({u"Feil øvelse eller øvelse er ikke valgt!"_qs,
                                                 u"Dobbelklikk øvelse i lista til høyre"_qs}));
    // A default BoxPlace means a box centred on the screen.
    QCOMPARE(boxes->shown[0].place, ui::BoxPlace());
    QCOMPARE(focused(), w->oevnr);

    // Above 34: no message, the name stays.
    w->oevnr->selectAll();
    type(u"99"_qs);
    key(Qt::Key_Return);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(focused(), w->deltaker);
    QCOMPARE(w->ovtekst->text(), u"Kule"_qs);
}

void TestEntryWindow::eventFromTheListAndWithoutNumber()
{
    open();
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    // Row 1 of the KAST list is event 30. A single click fills in the number and the name and
    // moves on to the athlete.
    clickRow(w->oevliste, 1);
    QCOMPARE(w->oevnr->text(), u"30"_qs);
    QCOMPARE(w->ovtekst->text(), u"Kule"_qs);
    QCOMPARE(focused(), w->deltaker);
    QVERIFY(boxes->shown.isEmpty());

    // Entering the athlete field by a click without an event number.
    w->oevnr->clear();
    w->sted->setFocus();
    QTest::mouseClick(w->deltaker, Qt::LeftButton);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines.first(), u"Øvelse må angis med en tallkode (nr) !"_qs);
    QCOMPARE(boxes->shown[0].place, ui::BoxPlace(QPoint(450, 190)));
    QCOMPARE(focused(), w->oevnr);
}

void TestEntryWindow::birthYearShowsClassAndMark()
{
    open();
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    type(u"30"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    type(u"1950"_qs);
    key(Qt::Key_Return);
    // For Kule the mark is the implement weight: (4) for MV70-74.
    QCOMPARE(w->Label33->text(), u" MV70-74 "_qs);
    QCOMPARE(w->Label8->text(), u"Vekt:"_qs);
    QCOMPARE(w->mrk->text(), u"(4)"_qs);

    key(Qt::Key_Up);
    QCOMPARE(focused(), w->faar);
    // An empty birth year classes the athlete as Senior, with the 7.26 weight.
    w->faar->clear();
    key(Qt::Key_Return);
    QCOMPARE(w->Label33->text(), u" Senior "_qs);
    QCOMPARE(w->mrk->text(), u"(7.26)"_qs);
    QVERIFY(boxes->shown.isEmpty());
}

void TestEntryWindow::wrongBirthYearReturnsToItsField()
{
    open();
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    type(u"30"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    type(u"1950"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->Label33->text(), u" MV70-74 "_qs);

    // A year of three digits and one of letters are both refused the same way.
    for (const QString &wrong : {u"195"_qs, u"abcd"_qs}) {
        boxes->shown.clear();
        w->faar->setFocus();
        w->faar->selectAll();
        type(wrong);
        // However the field is left: by a key or by a click elsewhere.
        QTest::mouseClick(w->sted, Qt::LeftButton);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].lines, QStringList({u"Fødselsåret er ikke korrekt notert !"_qs,
                                                     u"Angi årstallet med 4 siffer."_qs}));
        QCOMPARE(boxes->shown[0].place, ui::BoxPlace(QPoint(450, 258)));
        QCOMPARE(focused(), w->faar);
        // The class and the mark keep what they showed.
        QCOMPARE(w->Label33->text(), u" MV70-74 "_qs);
        QCOMPARE(w->mrk->text(), u"(4)"_qs);
    }
    // The field takes no fifth character.
    w->faar->clear();
    // The field's limit of four characters drops the last two of "195012".
    type(u"195012"_qs);
    QCOMPARE(w->faar->text(), u"1950"_qs);
}

void TestEntryWindow::resultIsCleanedAndScored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("scored");
    // Two digits alone become ".12". This result scores no points, and the points field is emptied
    // rather than keeping the old 999.
    QTest::newRow("digits only") << u"1234"_qs << u"12.34"_qs << true;
    QTest::newRow("two digits") << u"12"_qs << u".12"_qs << false;
    // A comma is taken as the decimal point.
    QTest::newRow("comma") << u"12,5"_qs << u"12.5"_qs << true;
}

void TestEntryWindow::resultIsCleanedAndScored()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, scored);
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    type(u"2"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    type(u"1960"_qs);
    key(Qt::Key_Return);
    // Points placed here beforehand show that a result both replaces them and clears them.
    w->points->setText(u"  999"_qs);
    type(typed);
    key(Qt::Key_Return);
    QCOMPARE(w->resultat->text(), shown);
    QCOMPARE(focused(), w->sted);
    if (scored)
        QVERIFY(w->points->text().trimmed().toInt() > 0);
    else
        QCOMPARE(w->points->text(), QString());
    QVERIFY(boxes->shown.isEmpty());
}

void TestEntryWindow::pointsAtTheCapWarn()
{
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // With no birth year the athlete is Senior. A result of "100" scores at the cap, so the
    // warning comes as the result field is left.
    noteResult(u"2"_qs, u"Rask"_qs, QString(), u"100"_qs);
    // The warning on leaving the result field; the note scores nothing anew.
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines.first(), u"  Poengsummen tilsier at resultatet"_qs);
    QCOMPARE(boxes->shown[0].place, ui::BoxPlace(QPoint(450, 282)));
    // A result at the cap is listed as ">2000" instead of a number.
    QCOMPARE(cell(5, 1), u">2000"_qs);

    // The second note raises no new box, so the box count stays at one.
    noteResult(u"2"_qs, u"Treg"_qs, QString(), u"1500"_qs);
    QCOMPARE(boxes->shown.size(), 1);
    // «>2000» reads as 0 points and sinks below a row with points.
    QCOMPARE(cell(2, 1), u"Treg"_qs);
    QCOMPARE(cell(2, 2), u"Rask"_qs);
}

void TestEntryWindow::equalPointsKeepTheirOrder()
{
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // 1500 gives fewer points than 1300 here, so Svak ends up below the two others.
    noteResult(u"2"_qs, u"Svak"_qs, u"1960"_qs, u"1500"_qs);
    noteResult(u"2"_qs, u"Forst"_qs, u"1960"_qs, u"1300"_qs);
    noteResult(u"2"_qs, u"Sist"_qs, u"1960"_qs, u"1300"_qs);
    QVERIFY(boxes->shown.isEmpty());
    // With equal points, the earlier note stays above the later one.
    QCOMPARE(cell(2, 1), u"Forst"_qs);
    QCOMPARE(cell(2, 2), u"Sist"_qs);
    QCOMPARE(cell(2, 3), u"Svak"_qs);
    QCOMPARE(cell(5, 1), cell(5, 2));
    // Three notes fill rows 1 to 3, so the next free row is 4.
    QCOMPARE(w->resultatliste->row(), 4);
}

void TestEntryWindow::fifthNoteAsksToChangeRowOne()
{
    writeGroupFile(u"RAPP11.VSR"_qs,
                   {record(2, u"A"_qs, u"500"_qs), record(2, u"B"_qs, u"400"_qs),
                    record(2, u"C"_qs, u"300"_qs), record(2, u"D"_qs, u"200"_qs)});
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // With four results loaded, the current row goes back to 1. The next note would therefore
    // replace row 1, and the window asks before doing so.
    QCOMPARE(w->resultatliste->row(), 1);
    boxes->answers = {ui::Answer::No};
    noteResult(u"2"_qs, u"E"_qs, u"1960"_qs, u"1300"_qs);

    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].kind, ShownBox::Kind::Confirm);
    QCOMPARE(boxes->shown[0].choices, ui::Choices::YesNoCancel);
    QCOMPARE(boxes->shown[0].lines,
             QStringList({u"Bekreft at du vil endre registrering nr. 1   "_qs, QString(),
                          u"[ 100 m  :  A ]"_qs}));
    QCOMPARE(boxes->shown[0].place, ui::BoxPlace(QPoint(450, 360)));
    // No leaves the four stored rows unchanged, and the list is not marked unsaved.
    for (int row = 1; row <= 4; ++row)
        QCOMPARE(cell(2, row), QString(QChar(u'A' + row - 1)));
    // The typed entry stays, the note button too.
    QCOMPARE(w->deltaker->text(), u"E"_qs);
    QVERIFY(w->Lagre->isEnabled());
    QVERIFY(!w->unsavedChanges());
}

void TestEntryWindow::choosingARowAndChangingIt()
{
    // A stored place longer than one can type stays whole.
    const QString longPlace = u"Nordre Aasen idrettspark"_qs;
    // C's place is longer than the 20 characters the field takes when typed.
    writeGroupFile(u"RAPP11.VSR"_qs, {record(2, u"A"_qs, u"500"_qs), record(2, u"B"_qs, u"400"_qs),
                                      record(2, u"C"_qs, u"300"_qs, u"1950"_qs, longPlace)});
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // Clicking a row loads it into the fields. The note button stays disabled until the fields are
    // gone through again.
    clickRow(w->resultatliste, 3);
    QCOMPARE(w->sted->text(), longPlace);
    QCOMPARE(focused(), w->oevnr);
    QCOMPARE(w->oevnr->text(), u"2"_qs);
    QCOMPARE(w->ovtekst->text(), u"100 m"_qs);
    QCOMPARE(w->deltaker->text(), u"C"_qs);
    QCOMPARE(w->points->text(), u"  300"_qs);
    QCOMPARE(w->Label33->text(), u" MV70-74 "_qs);
    QVERIFY(!w->Lagre->isEnabled());
    QVERIFY(boxes->shown.isEmpty());

    // A better result for C: change row 3, and the list sorts again.
    w->resultat->setFocus();
    w->resultat->selectAll();
    type(u"1300"_qs);
    key(Qt::Key_Return);
    // ENTER leaves the result, Down the place and ENTER the date, and that last step enables the
    // note button.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->Lagre);
    // Yes confirms the change of row 3. The list is then sorted again, with C's new points at the
    // top.
    boxes->answers = {ui::Answer::Yes};
    key(Qt::Key_Return);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines.first(), u"Bekreft at du vil endre registrering nr. 3   "_qs);
    QCOMPARE(boxes->shown[0].lines.last(), u"[ 100 m  :  C ]"_qs);
    QCOMPARE(cell(2, 1), u"C"_qs);
    QVERIFY(cell(5, 1).toInt() > 500);
    QCOMPARE(cell(2, 2), u"A"_qs);
    QCOMPARE(cell(2, 3), u"B"_qs);
    // Changing a row adds none: three rows stay, and row 4 is the next free one.
    QCOMPARE(cell(2, 4), QString());
    QCOMPARE(w->resultatliste->row(), 4);
}

void TestEntryWindow::deletionKeepsTheRecordUntilTheNextSave()
{
    writeGroupFile(u"RAPP11.VSR"_qs, {record(2, u"A"_qs, u"500"_qs), record(2, u"B"_qs, u"400"_qs),
                                      record(2, u"C"_qs, u"300"_qs)});
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // Selects B in row 2, the row SpeedButton4 will offer to delete.
    clickRow(w->resultatliste, 2);

    boxes->answers = {ui::Answer::No};
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    QCOMPARE(cell(2, 2), u"B"_qs);
    // No keeps the row, so there is nothing new to save.
    QVERIFY(!w->Lagreknapp->isEnabled());

    boxes->answers = {ui::Answer::Yes};
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    QCOMPARE(boxes->shown.size(), 2);
    QCOMPARE(boxes->shown[1].lines,
             QStringList({u"Bekreft at du vil slette registrering nr. 2   "_qs, QString(),
                          u"[ 100 m  :  B ]"_qs}));
    QCOMPARE(boxes->shown[1].place, ui::BoxPlace(QPoint(300, 260)));
    QCOMPARE(cell(2, 1), u"A"_qs);
    QCOMPARE(cell(2, 2), u"C"_qs);
    QCOMPARE(cell(0, 3), QString());
    QCOMPARE(w->resultatliste->row(), 3);
    QVERIFY(w->Lagreknapp->isEnabled());
    QCOMPARE(w->deltaker->text(), QString());
    // The deletion is only in the list: the file still holds three records.
    QCOMPARE(QFile(u"RAPP11.VSR"_qs).size(), 3 * kResultRecordSize);

    QTest::mouseClick(w->Lagreknapp, Qt::LeftButton);
    // The save rewrites the file with the two remaining records.
    QCOMPARE(QFile(u"RAPP11.VSR"_qs).size(), 2 * kResultRecordSize);
}

void TestEntryWindow::unsavedQuestionBeforeAnotherGroup_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves") << true;
    QTest::newRow("No drops the note") << false;
}

void TestEntryWindow::unsavedQuestionBeforeAnotherGroup()
{
    QFETCH(bool, yes);
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    noteResult(u"2"_qs, u"Ola"_qs, u"1950"_qs, u"1500"_qs);
    boxes->answers = {yes ? ui::Answer::Yes : ui::Answer::No};
    // With a note unsaved, a click on another group asks first.
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);

    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines, QStringList({u"Resultnoteringer er ikke lagret !"_qs,
                                                 u"Skal resultatnoteringene lagres ?"_qs}));
    QCOMPARE(boxes->shown[0].choices, ui::Choices::YesNo);
    QCOMPARE(boxes->shown[0].place, ui::BoxPlace());
    // Either answer moves on to KAST. Yes writes the note before the move, and No drops it.
    QCOMPARE(w->activeGroup(), 4);
    QCOMPARE(w->Label1->text(), u"KAST"_qs);
    QVERIFY(!w->unsavedChanges());
    QCOMPARE(readGroupFile(u"RAPP11.VSR"_qs).size(), yes ? 1 : 0);

    // Back to LØP 1: the file decides what the list holds.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // The LØP 1 list is reloaded from its file, so it shows the note only if Yes saved it.
    QCOMPARE(cell(2, 1), yes ? u"Ola"_qs : QString());
    // Nothing is unsaved by now, so the return to LØP 1 asks nothing.
    QCOMPARE(boxes->shown.size(), 1);
}

void TestEntryWindow::noteRefusals()
{
    open();
    // Without a group, points are found but nothing is noted.
    noteResult(u"2"_qs, u"Ola"_qs, u"1950"_qs, u"1500"_qs);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines, QStringList({u"Øvelse-gruppe er ikke valgt !"_qs}));
    QCOMPARE(focused(), w->oevnr);
    // A refused note leaves the note button enabled, so the corrected entry can be noted again.
    QVERIFY(w->Lagre->isEnabled());
    QCOMPARE(cell(0, 1), QString());

    // A wrong date: refused with the date message, the focus in the date.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    boxes->shown.clear();
    // Day 32 is refused when the result is noted.
    noteResult(u"2"_qs, u"Ola"_qs, u"1950"_qs, u"1500"_qs, u"Bislett"_qs, u"3206"_qs);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines.first(), u"Feil datoangivelse!"_qs);
    QCOMPARE(boxes->shown[0].place, ui::BoxPlace(QPoint(450, 350)));
    QCOMPARE(focused(), w->dato);
    QVERIFY(w->Lagre->isEnabled());

    // ENTER in the corrected field notes at once: the note button is the
    // window's default button while it is enabled. The date is checked as it
    // stands, since the field was not left.
    w->dato->selectAll();
    type(u"0806"_qs);
    key(Qt::Key_Return);
    QCOMPARE(boxes->shown.size(), 2);
    QCOMPARE(boxes->shown[1].lines.first(), u"Feil datoangivelse!"_qs);
    QCOMPARE(cell(0, 1), QString());
    w->dato->selectAll();
    // A date already written with its point passes as it stands.
    type(u"08.06"_qs);
    key(Qt::Key_Return);
    QCOMPARE(boxes->shown.size(), 2);
    QCOMPARE(cell(2, 1), u"Ola"_qs);
    QCOMPARE(cell(7, 1), u"08.06"_qs);
    QCOMPARE(focused(), w->oevnr);
}

void TestEntryWindow::dateHandsOverOnlyWithAnEvent()
{
    open();
    w->dato->setFocus();
    type(u"0806"_qs);
    // Without an event number, ENTER does not hand the date over: the note button stays disabled
    // and the focus stays put.
    key(Qt::Key_Return);
    QVERIFY(!w->Lagre->isEnabled());
    QCOMPARE(focused(), w->dato);
    key(Qt::Key_Up);
    QCOMPARE(focused(), w->dato);
    QCOMPARE(w->dato->text(), u"0806"_qs);
    // Leaving the field cleans the date.
    w->sted->setFocus();
    // Leaving the date field puts the point in: 0806 becomes 08.06.
    QCOMPARE(w->dato->text(), u"08.06"_qs);
    // The read-only fields send the focus to the event number.
    QTest::mouseClick(w->points, Qt::LeftButton);
    QCOMPARE(focused(), w->oevnr);
    QVERIFY(boxes->shown.isEmpty());
}

void TestEntryWindow::closingAsksAboutUnsavedNotes()
{
    open();
    // Button4 closes the window. With nothing noted, it closes without a question.
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QVERIFY(boxes->shown.isEmpty());

    w->showAndActivate();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    noteResult(u"2"_qs, u"Ola"_qs, u"1950"_qs, u"1500"_qs);
    // Yes saves the note, and then the window closes.
    boxes->answers = {ui::Answer::Yes};
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines.first(), u"Resultnoteringer er ikke lagret !"_qs);
    QVERIFY(!w->isVisible());
    QCOMPARE(readGroupFile(u"RAPP11.VSR"_qs).size(), 1);
}

void TestEntryWindow::athleteLookup()
{
    // The three stored athletes are used as the names to look up.
    writeGroupFile(u"RAPP11.VSR"_qs, {record(2, u"Ab Cd"_qs, u"500"_qs, u"1950"_qs),
                                      record(2, u"Ef Gh"_qs, u"400"_qs, u"1960"_qs),
                                      record(2, u"Ij Ab"_qs, u"300"_qs, u"1970"_qs)});
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    type(u"2"_qs);
    key(Qt::Key_Return);

    // "Ab" matches "Ab Cd" and "Ij Ab". The first match fills in the athlete with its birth year,
    // and the alternatives panel takes the focus.
    type(u"Ab"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->deltaker->text(), u"Ab Cd"_qs);
    QCOMPARE(w->faar->text(), u"1950"_qs);
    QCOMPARE(w->Label33->text(), u" MV70-74 "_qs);
    QVERIFY(w->Panel10->isVisible());
    QCOMPARE(w->Panel10->geometry().topLeft(), QPoint(275, 136));
    QCOMPARE(w->Label29->text(), u"Alternative utøvere"_qs);
    QCOMPARE(w->sokeliste->cell(1, 1), u"Ab Cd"_qs);
    QCOMPARE(w->sokeliste->cell(1, 2), u"Ij Ab"_qs);
    QCOMPARE(w->sokeliste->cell(2, 2), u"1970"_qs);
    // The alternatives list has seven rows, whatever the number of matches.
    QCOMPARE(w->sokeliste->rows(), 7);
    QCOMPARE(focused(), w->sokeliste);

    // ENTER on the second alternative takes it.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(w->deltaker->text(), u"Ij Ab"_qs);
    QCOMPARE(w->faar->text(), u"1970"_qs);
    QCOMPARE(w->Label33->text(), u" MV50-54 "_qs);
    QVERIFY(!w->Panel10->isVisible());
    QCOMPARE(focused(), w->resultat);

    // A double click does the same.
    w->deltaker->setFocus();
    w->deltaker->selectAll();
    type(u"Ab"_qs);
    key(Qt::Key_Return);
    clickRow(w->sokeliste, 2, true);
    QCOMPARE(w->deltaker->text(), u"Ij Ab"_qs);
    QCOMPARE(focused(), w->resultat);

    // Small letters find nothing; the focus goes on to the birth year.
    w->deltaker->setFocus();
    w->deltaker->selectAll();
    // The lower-case "ab" matches none of the stored names. ENTER then passes to the birth year as
    // usual.
    type(u"ab"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->deltaker->text(), u"ab"_qs);
    QVERIFY(!w->Panel10->isVisible());
    QCOMPARE(focused(), w->faar);

    // One match fills in and moves on to the result.
    w->deltaker->setFocus();
    w->deltaker->selectAll();
    // The words are found in either order. A single match opens no panel and goes straight on to
    // the result.
    type(u"Gh Ef"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->deltaker->text(), u"Ef Gh"_qs);
    QCOMPARE(focused(), w->resultat);
    QVERIFY(boxes->shown.isEmpty());
}

void TestEntryWindow::placeLookup()
{
    // "Arena" is stored twice but listed once among the alternatives.
    writeGroupFile(u"RAPP11.VSR"_qs, {record(2, u"A"_qs, u"500"_qs, u"1950"_qs, u"Arena"_qs),
                                      record(2, u"B"_qs, u"400"_qs, u"1950"_qs, u"Arena Nord"_qs),
                                      record(2, u"C"_qs, u"300"_qs, u"1950"_qs, u"Arena"_qs)});
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    w->sted->setFocus();
    type(u"Arena"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->sted->text(), u"Arena"_qs);
    QVERIFY(w->Panel10->isVisible());
    // The panel opens lower for the place than for the athlete.
    QCOMPARE(w->Panel10->geometry().topLeft(), QPoint(275, 198));
    QCOMPARE(w->Label29->text(), u"Alternative stedsnavn"_qs);
    QCOMPARE(w->sokeliste->cell(1, 2), u"Arena Nord"_qs);
    QCOMPARE(w->sokeliste->cell(1, 3), QString());
    QCOMPARE(focused(), w->sokeliste);

    // "X" closes the panel and keeps the first match.
    QTest::mouseClick(w->SpeedButton21, Qt::LeftButton);
    QVERIFY(!w->Panel10->isVisible());
    QCOMPARE(w->sted->text(), u"Arena"_qs);

    w->sted->setFocus();
    w->sted->selectAll();
    // "Nord" fits only "Arena Nord", which is filled in, and the focus goes on to the date.
    type(u"Nord"_qs);
    key(Qt::Key_Return);
    QCOMPARE(w->sted->text(), u"Arena Nord"_qs);
    QCOMPARE(focused(), w->dato);

    // ENTER in an empty field does nothing.
    w->sted->setFocus();
    w->sted->clear();
    // ENTER in an empty place field neither searches nor moves on.
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->sted);
    QVERIFY(boxes->shown.isEmpty());
}

void TestEntryWindow::pastingObeysTheTypingLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::addColumn<WayIn>("way");

    const struct
    {
        const char *name;
        int limit;
    } fields[] = {{"oevnr", 20}, {"deltaker", 30}, {"faar", 4}, {"sted", 20}, {"dato", 5}};
    const struct
    {
        const char *name;
        WayIn way;
    } ways[] = {{"Ctrl+V", WayIn::CtrlV},
                {"Shift+Insert", WayIn::ShiftInsert},
                {"context menu", WayIn::ContextMenu},
                {"drop", WayIn::Drop},
                {"input method", WayIn::InputMethod}};
    // Each of the 5 fields is tried with each of the 5 ways in, giving 25 rows.
    for (const auto &field : fields)
        for (const auto &way : ways)
            QTest::addRow("%s %s", field.name, way.name)
                << QString::fromLatin1(field.name) << field.limit << way.way;
}

// Whatever way a text comes in, the field keeps the characters that typing
// would have let in, and so shows what a save will store.
void TestEntryWindow::pastingObeysTheTypingLimit()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    QFETCH(WayIn, way);

    open();
    // The field is found by its object name, which must match the name in the table.
    auto *edit = w->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    const QString pasted = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_qs;
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(pasted);
    // The cursor is left after the "1", so anything pasted goes after it.
    edit->setText(u"1"_qs);

    switch (way) {
    case WayIn::CtrlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case WayIn::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case WayIn::ContextMenu: {
        // QLineEdit pops its menu up without waiting for it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(),
                                edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(u"&Paste"_qs))
                paste = action;
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        menu->close();
        break;
    }
    case WayIn::Drop: {
        QMimeData data;
        data.setText(pasted);
        // The drop lands near the right edge, after the "1", so the dropped text follows it.
        const QPointF at(edit->width() - 2, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        break;
    }
    case WayIn::InputMethod: {
        QInputMethodEvent event;
        // A committed text is inserted at the cursor just as a paste is.
        event.setCommitString(pasted);
        QApplication::sendEvent(edit, &event);
        break;
    }
    }
    // For faar, with a limit of 4, the field must read "1ABC": the "1" plus 3 pasted letters.
    QCOMPARE(edit->text(), u'1' + pasted.first(limit - 1));

    // A full field takes nothing more, the same way.
    edit->setText(u"1"_qs.repeated(limit));
    // A field already at its limit takes nothing from a paste.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), u"1"_qs.repeated(limit));
}

// A pasted name longer than the field is noted, listed and saved as the field
// shows it, so the list and a later start of the program agree.
void TestEntryWindow::pastedNameIsStoredAsShown()
{
    const QString longPlace = u"Nordre Aasen idrettspark"_qs; // 24, typing takes 20
    writeGroupFile(u"RAPP11.VSR"_qs, {record(2, u"A"_qs, u"500"_qs, u"1950"_qs, longPlace)});
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);

    // 35 characters, where the athlete field takes 30.
    const QString name = u"Bjørnstjerne Martinius Bjørnson-Lie"_qs; // 35
    QApplication::clipboard()->setText(name);
    w->oevnr->setFocus();
    retype(u"2"_qs);
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->deltaker);
    w->deltaker->clear();
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->deltaker->text(), name.first(30));
    key(Qt::Key_Down);
    retype(u"1950"_qs);
    key(Qt::Key_Return);
    retype(u"1234"_qs);
    key(Qt::Key_Return);
    QCOMPARE(focused(), w->sted);
    w->sted->clear();
    QApplication::clipboard()->setText(longPlace);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_Down);
    retype(u"0806"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    // The new note sorts above or below A according to its points, so its row is found rather than
    // assumed.
    const int noted = cell(2, 1) == u"A"_qs ? 2 : 1;
    QCOMPARE(cell(2, noted), name.first(30));
    QCOMPARE(cell(6, noted), longPlace.first(20));

    QTest::mouseClick(w->Lagreknapp, Qt::LeftButton);
    const QList<ResultRecord> stored = readGroupFile(u"RAPP11.VSR"_qs);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored[noted - 1].athlete, name.first(30));
    QCOMPARE(stored[noted - 1].place, longPlace.first(20));
    // A's stored place keeps all 24 characters after the save.
    QCOMPARE(stored[2 - noted].place, longPlace);

    // The stored place longer than the typing limit shows whole; a paste adds nothing.
    clickRow(w->resultatliste, 3 - noted);
    QCOMPARE(w->sted->text(), longPlace);
    QApplication::clipboard()->setText(u" Nord"_qs);
    // The cursor is put at the end with nothing selected, so a paste could only add text, and it
    // adds none.
    w->sted->end(false);
    QTest::keyClick(w->sted, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->sted->text(), longPlace);
    QVERIFY(boxes->shown.isEmpty());
}

void TestEntryWindow::helpPanelAndMessages()
{
    open();
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QVERIFY(w->Panel3->isVisible());
    QVERIFY(w->Memo2->toPlainText().contains(u"VETERANSERIEN   -   INNSKRIVING AV RAPPORT:"_qs));
    // The help ends with an empty line below its last rule, as the window has
    // always shown it.
    const QStringList helpLines = w->Memo2->toPlainText().split(u'\n');
    // 56 lines of help and an empty 57th after the last rule.
    QCOMPARE(helpLines.size(), 57);
    QCOMPARE(helpLines.last(), QString());
    QCOMPARE(helpLines[55], u"   - Alle utøvere må være startberettigede medlemmer av laget."_qs);
    // SpeedButton15 and SpeedButton27 both close the help panel.
    QTest::mouseClick(w->SpeedButton15, Qt::LeftButton);
    QVERIFY(!w->Panel3->isVisible());
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(w->SpeedButton27, Qt::LeftButton);
    QVERIFY(!w->Panel3->isVisible());

    const struct
    {
        QPushButton *button;
        QPoint place;
        QString first;
    } table[] = {
        {w->SpeedButton17, {440, 220}, u"Dersom samme navn er skrevet inn tidligere,"_qs},
        {w->SpeedButton19, {440, 316}, u"Dersom samme stedsnavn er skrevet inn tidligere,"_qs},
        {w->SpeedButton20, {440, 284}, u"Løp: Manuelle tider må noteres med 1 decimal,"_qs},
    };
    // The focus is put in the birth year, so the test can see that the help buttons leave it
    // there.
    w->faar->setFocus();
    for (const auto &row : table) {
        boxes->shown.clear();
        QTest::mouseClick(row.button, Qt::LeftButton);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].lines.first(), row.first);
        QCOMPARE(boxes->shown[0].place, ui::BoxPlace(row.place));
        // The help leaves the focus in the field.
        QCOMPARE(focused(), w->faar);
    }
}

void TestEntryWindow::failedSaveIsToldAndKept()
{
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    noteResult(u"2"_qs, u"Ola"_qs, u"1950"_qs, u"1500"_qs);
    // The group file's place is taken by a directory: the save cannot replace it.
    QVERIFY(QFile::remove(u"RAPP11.VSR"_qs));
    QVERIFY(QDir().mkdir(u"RAPP11.VSR"_qs));

    QTest::mouseClick(w->Lagreknapp, Qt::LeftButton);
    // The failure is told in one box, and the notes stay unsaved.
    QCOMPARE(boxes->shown.size(), 1);
    QVERIFY(w->unsavedChanges());
    QVERIFY(w->Lagreknapp->isEnabled());

    // Closing asks; Yes fails to save again, so the window stays open.
    boxes->answers = {ui::Answer::Yes};
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    // Closing shows the question and then the failure box for the second attempt, making three
    // boxes in all.
    QCOMPARE(boxes->shown.size(), 3);
    QVERIFY(w->isVisible());
    QCOMPARE(cell(2, 1), u"Ola"_qs);

    // Another group: Yes fails too, and the group stays with its notes.
    boxes->answers = {ui::Answer::Yes};
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    // The change of group again shows a question and a failure. With five boxes, the window stays
    // in LØP 1.
    QCOMPARE(boxes->shown.size(), 5);
    QCOMPARE(w->activeGroup(), 1);
    QCOMPARE(w->Label1->text(), u"LØP 1"_qs);
    QCOMPARE(cell(2, 1), u"Ola"_qs);
    QVERIFY(w->Lagreknapp->isEnabled());
}

void TestEntryWindow::noTableForTheClass()
{
    open(Gender::Women);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    type(u"8"_qs);
    key(Qt::Key_Return);
    // Event 8 for women is 110m HK.
    QCOMPARE(w->ovtekst->text(), u"110m HK"_qs);
    key(Qt::Key_Down);
    type(u"1950"_qs);
    // Tab leaves the birth year, and the check then finds no table for KV70-74 in this event. The
    // focus goes back to the event number.
    key(Qt::Key_Tab);
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(
        boxes->shown[0].lines,
        QStringList({u"  Det finnes ikke tabell for klasse KV70-74 "_qs, u"  i denne øvelsen !"_qs,
                     QString(), u"  SJEKK ØVELSE eller DELTAKER og FØDSELSÅR !"_qs}));
    QCOMPARE(boxes->shown[0].place, ui::BoxPlace(QPoint(450, 200)));
    QCOMPARE(focused(), w->oevnr);
}

void TestEntryWindow::groupChangeWhileTheNoteButtonHasTheFocus()
{
    open();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    type(u"2"_qs);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    // Right leaves the date for the note button, although the athlete, the year and the result are
    // all empty.
    key(Qt::Key_Right);
    QCOMPARE(focused(), w->Lagre);
    // Disabling the focused note button sends the focus to the event number
    // without passing through another field's checks.
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    QVERIFY(!w->Lagre->isEnabled());
    QCOMPARE(focused(), w->oevnr);
    QVERIFY2(boxes->shown.isEmpty(), qPrintable(boxes->texts().join(u" | ")));
}

void TestEntryWindow::blankEventRowAsksForANumber()
{
    open(Gender::Women);
    QTest::mouseClick(w->SpeedButton6, Qt::LeftButton);
    int blank = 0;
    // Looks for a blank row that has an event below it, that is, a gap inside the list and not the
    // empty rows after its end.
    for (int row = 1; row <= 34 && blank == 0; ++row) {
        if (w->oevliste->cell(1, row).isEmpty() && !w->oevliste->cell(1, row + 1).isEmpty())
            blank = row;
    }
    QVERIFY(blank > 0);
    w->oevnr->setText(u"13"_qs);
    w->ovtekst->setText(u"1500 m"_qs);
    // A blank row clears both event fields and asks for a number.
    clickRow(w->oevliste, blank);
    QCOMPARE(w->oevnr->text(), QString());
    QCOMPARE(w->ovtekst->text(), QString());
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown[0].lines.first(), u"Øvelse må angis med en tallkode (nr) !"_qs);
    QCOMPARE(focused(), w->oevnr);
}

void TestEntryWindow::mainWindowOpensIt()
{
    Thovedprogram *main = windows->mainWindow();
    // The report year is 0 here, while the report line is still expected on Label4.
    windows->reports().setOpenReport({u"1"_qs, Gender::Men, 0, QString()});
    windows->reports().setActiveReportLine(kReportLine);
    QString shownLine;
    // While the entry form is open, this shows it, reads its report line and answers Accepted.
    runner->whileOpen = [&](ui::Form &child) {
        child.showAndActivate();
        shownLine = w->Label4->text();
        return int(QDialog::Accepted);
    };
    main->showAndActivate();
    QTest::mouseClick(main->SpeedButton8, Qt::LeftButton);
    // Only the entry window is opened, and only once.
    QCOMPARE(runner->opened, QStringList({w->objectName()}));
    QCOMPARE(windows->context().editorStartMode, EditorStartMode::Report);
    QCOMPARE(shownLine, kReportLine);
}

void TestEntryWindow::messagePlaces_data()
{
    QTest::addColumn<EntryMessageId>("id");
    QTest::addColumn<QPoint>("topLeft"); // (-1, -1) for centred

    // (-1, -1) marks a box with no fixed place, which is centred.
    const QPoint centred(-1, -1);
    using Id = EntryMessageId;
    QTest::newRow("M1") << Id::M1WrongEvent << centred;
    QTest::newRow("M2") << Id::M2NoEventNumber << QPoint(450, 190);
    QTest::newRow("M3") << Id::M3NoEventName << centred;
    QTest::newRow("M4") << Id::M4BirthYear << QPoint(450, 258);
    QTest::newRow("M5") << Id::M5NoTableOnYear << QPoint(450, 200);
    QTest::newRow("M6") << Id::M6NoTableOnResult << centred;
    QTest::newRow("M7") << Id::M7HighPoints << QPoint(450, 282);
    QTest::newRow("M8") << Id::M8ResultFormat << QPoint(450, 285);
    QTest::newRow("M9") << Id::M9NoteBirthYear << QPoint(450, 230);
    QTest::newRow("M10") << Id::M10Date << QPoint(450, 350);
    QTest::newRow("no group") << Id::NoGroup << centred;
    QTest::newRow("note: wrong event") << Id::NoteWrongEvent << QPoint(450, 200);
    QTest::newRow("note: no result") << Id::NoResult << QPoint(450, 300);
    QTest::newRow("change a row") << Id::ConfirmChange << QPoint(450, 360);
    QTest::newRow("delete a row") << Id::ConfirmDelete << QPoint(300, 260);
    QTest::newRow("unsaved notes") << Id::UnsavedNotes << centred;
    QTest::newRow("help athlete") << Id::HelpAthleteSearch << QPoint(440, 220);
    QTest::newRow("help place") << Id::HelpPlaceSearch << QPoint(440, 316);
    QTest::newRow("help result") << Id::HelpResultFormat << QPoint(440, 284);
    QTest::newRow("file problem") << Id::FileProblem << centred;
    QTest::newRow("file changed") << Id::FileChanged << centred;
    QTest::newRow("shared folder") << Id::SharedFolder << centred;
}

void TestEntryWindow::messagePlaces()
{
    QFETCH(EntryMessageId, id);
    QFETCH(QPoint, topLeft);
    // An empty place from entryMessagePlace is compared as (-1, -1), the mark the table uses for
    // centred.
    QCOMPARE(entryMessagePlace(id).value_or(QPoint(-1, -1)), topLeft);
}

// Builds main with a QApplication, as the widgets need one.
QTEST_MAIN(TestEntryWindow)
#include "test_entrywindow.moc"
