/*
 * Checks the program's message boxes in two ways: real QMessageBox windows, answered from a
 * zero-delay timer that fires inside the box's own event loop, and the RecordingBoxes double,
 * which ui::boxes() returns while it lives and which answers from a script. The real-box tests
 * check the lines shown, the buttons, where the box sits and which answer each key or button
 * gives. A double's failure on an unscripted question can only be seen from outside, so one test
 * reruns this executable as a child. It picks the child's case through an environment variable and
 * reads the child's text report from a file.
 */
#include "platform/messageboxes.h"
#include "support/doubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a real box looked like while it was open.
struct SeenBox
{
    // Texts of every button on the box, in the order the box lists them.
    QStringList buttons;
    // The text the box holds; informationBox shows that a carriage return in the message arrives
    // here as a newline.
    QString text;
    // The outer frame geometry, title bar included, so its top-left is where the box was placed on
    // screen.
    QRect frame;
};

// Set in the environment of the child run by unscriptedQuestionFailsTheTest:
// what its questionsInTheChild asks.
constexpr char kChildQuestions[] = "PONTAREL_CHILD_QUESTIONS";

// Inspects the next real box once it is shown, then closes it by clicking the
// button with `press` as its text, or by ESC when `press` is empty.
void answerNextBox(SeenBox &seen, const QString &press)
{
    // The timer fires only once an event loop runs, which is the modal loop of the box the caller
    // opens next. seen is captured by reference, so it must outlive that blocking call, as a local
    // in the calling test does.
    QTimer::singleShot(0, [&seen, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box in front, nothing is read or pressed and seen stays empty.
        if (!box)
            return;
        seen.text = box->text();
        seen.frame = box->frameGeometry();
        // Buttons are recorded before any is pressed, since a click closes the box.
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // An empty press means ESC, which confirmAnswers uses to check the answer a dismissed box
        // gives.
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // Every button whose text equals press is clicked; if none matches, nothing is clicked.
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == press)
                button->click();
        }
    });
}

} // namespace

// Each slot is one Qt Test case; a slot with a _data partner runs once per row of that table.
class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void messageLines_data();
    void messageLines();
    void informationBox();
    void centredBox();
    void confirmAnswers_data();
    void confirmAnswers();
    void enterAnswersYes();
    void enterTakesTheSafeAnswer_data();
    void enterTakesTheSafeAnswer();
    void recordingDouble();
    void unscriptedQuestionFailsTheTest_data();
    void unscriptedQuestionFailsTheTest();
    // Run only as the child of unscriptedQuestionFailsTheTest.
    void questionsInTheChild();
};

// Each row pairs a message with the lines it must split into. A carriage return, a CR LF pair and
// a lone LF each end one line, so "a\r\nb\nc" gives a, b, c with no empty line for the CR LF. Two
// breaks in a row keep an empty line between them, and a break at the end gives a last empty line,
// so "a\r" becomes a and "".
void TestMessageBoxes::messageLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << u"Kjønn er ikke valgt !"_qs
                              << QStringList{u"Kjønn er ikke valgt !"_qs};
    QTest::newRow("carriage return")
        << u"Du må skrive inn alle rapportdata\rfør du kan lagre !"_qs
        << QStringList{u"Du må skrive inn alle rapportdata"_qs, u"før du kan lagre !"_qs};
    QTest::newRow("empty line between") << u"a\r\rb"_qs << QStringList{u"a"_qs, {}, u"b"_qs};
    QTest::newRow("crlf and lf") << u"a\r\nb\nc"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    QTest::newRow("trailing break") << u"a\r"_qs << QStringList{u"a"_qs, {}};
}

void TestMessageBoxes::messageLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // The whole list is compared, so both order and empty lines count.
    QCOMPARE(ui::messageLines(text), lines);
}

void TestMessageBoxes::informationBox()
{
    SeenBox seen;
    answerNextBox(seen, u"OK"_qs);
    // The point places the box's outer frame, as the check of seen.frame below shows.
    ui::boxes().information(u"Skriv inn katalognavn !\rNeste linje"_qs, QPoint(420, 326));
    QCOMPARE(seen.buttons, QStringList{u"OK"_qs});
    QCOMPARE(seen.text, u"Skriv inn katalognavn !\nNeste linje"_qs);
    QCOMPARE(seen.frame.topLeft(), QPoint(420, 326));
}

void TestMessageBoxes::centredBox()
{
    SeenBox seen;
    answerNextBox(seen, u"OK"_qs);
    // Given only lines and no point, the box goes to the middle of the primary screen's available
    // area.
    ui::boxes().information(QStringList{u"Feil øvelse eller øvelse er ikke valgt!"_qs,
                                        u"Dobbelklikk øvelse i lista til høyre"_qs});
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Up to 4 pixels off, counted as x plus y, is allowed; the message names the centre that was
    // seen.
    QVERIFY2((seen.frame.center() - screenCentre).manhattanLength() <= 4,
             qPrintable(
                 u"box centre %1,%2"_qs.arg(seen.frame.center().x()).arg(seen.frame.center().y())));
}

// Each row opens a Yes/No or Yes/No/Cancel confirm and presses «Ja», «Nei» or «Avbryt» by its
// text, or ESC when press is empty. ESC gives No with two choices and Cancel with three.
void TestMessageBoxes::confirmAnswers_data()
{
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << false << u"Ja"_qs << int(ui::Answer::Yes);
    QTest::newRow("no") << false << u"Nei"_qs << int(ui::Answer::No);
    QTest::newRow("escape, two choices") << false << QString() << int(ui::Answer::No);
    QTest::newRow("yes of three") << true << u"Ja"_qs << int(ui::Answer::Yes);
    QTest::newRow("no of three") << true << u"Nei"_qs << int(ui::Answer::No);
    QTest::newRow("cancel") << true << u"Avbryt"_qs << int(ui::Answer::Cancel);
    QTest::newRow("escape, three choices") << true << QString() << int(ui::Answer::Cancel);
}

void TestMessageBoxes::confirmAnswers()
{
    QFETCH(bool, withCancel);
    QFETCH(QString, press);
    QFETCH(int, answer);
    SeenBox seen;
    answerNextBox(seen, press);
    const ui::Answer given = ui::boxes().confirm(
        u"Bekreft årstallet"_qs, withCancel ? ui::Choices::YesNoCancel : ui::Choices::YesNo,
        QPoint(100, 50));
    QCOMPARE(int(given), answer);
    const QStringList expected = withCancel ? QStringList{u"Ja"_qs, u"Nei"_qs, u"Avbryt"_qs}
                                            : QStringList{u"Ja"_qs, u"Nei"_qs};
    // Both lists are sorted before comparing, so only which buttons are there is checked, not
    // their order.
    QStringList buttons = seen.buttons;
    buttons.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(buttons, sortedExpected);
    // A confirm is placed at its given point just as an information box is.
    QCOMPARE(seen.frame.topLeft(), QPoint(100, 50));
}

void TestMessageBoxes::enterAnswersYes()
{
    // Return goes to whatever modal widget is in front; a confirm given only a text must take it
    // as Yes.
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(ui::boxes().confirm(u"Bekreft at du vil avslutte."_qs), ui::Answer::Yes);
}

// A question whose Yes writes over something unseen: ENTER and Escape both
// say No; only a press on «Ja» says Yes.
void TestMessageBoxes::enterTakesTheSafeAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    // Key_J is never sent as a key; the timer below takes it as the sign to click «Ja».
    QTest::newRow("enter") << int(Qt::Key_Return) << int(ui::Answer::No);
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(ui::Answer::No);
    QTest::newRow("ja pressed") << int(Qt::Key_J) << int(ui::Answer::Yes);
}

void TestMessageBoxes::enterTakesTheSafeAnswer()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    QTimer::singleShot(0, [key] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            if (key == Qt::Key_J) {
                // The modal widget is cast without a check, so this path holds only while the box
                // in front is the one confirm opened.
                for (QAbstractButton *button : static_cast<QMessageBox *>(box)->buttons()) {
                    if (button->text() == u"Ja"_qs)
                        button->click();
                }
                return;
            }
            // Return and Escape go in as real key presses; SafeNo must turn both into No.
            QTest::keyClick(box, Qt::Key(key));
        }
    });
    QCOMPARE(int(ui::boxes().confirm(u"Filen RAPP11.VSR er endret."_qs, ui::Choices::SafeNo)),
             answer);
}

void TestMessageBoxes::recordingDouble()
{
    // While this double lives, ui::boxes() returns it, so every call below goes to it and none
    // opens a window.
    RecordingBoxes boxes;
    QCOMPARE(&ui::boxes(), &boxes);
    // Scripted answers are handed out in order, one per confirm: the first confirm gets Yes, the
    // second Cancel.
    boxes.answers = {ui::Answer::Yes, ui::Answer::Cancel};
    // Once the script is used up, a confirm gets this answer and is counted in unscripted.
    boxes.unscriptedAnswer = ui::Answer::No;
    // A save dialog past the scripted file names returns an empty name, and the count of 1 below
    // shows that it is not counted as unscripted.
    boxes.cancelUnscriptedSaves = true;
    // File names are handed out one per saveFileName, like answers.
    boxes.fileNames = {u"/tmp/RAPPORT.TXT"_qs};
    int seenWhileShown = 0;
    // whileShown is called once for every box of any kind, information boxes and save dialogs
    // included.
    boxes.whileShown = [&](const ShownBox &) {
        ++seenWhileShown;
    };

    ui::boxes().information(u"Feil datoangivelse!\rDato må angis med tall"_qs, QPoint(450, 350));
    QCOMPARE(ui::boxes().confirm(u"Spørsmål 1"_qs), ui::Answer::Yes);
    QCOMPARE(ui::boxes().confirm(u"Spørsmål 2"_qs, ui::Choices::YesNoCancel), ui::Answer::Cancel);
    QCOMPARE(ui::boxes().confirm(u"Spørsmål 3"_qs), ui::Answer::No); // script used up
    QCOMPARE(ui::boxes().saveFileName(u"Lagre som"_qs, u"MEMO.TXT"_qs, u"Tekst (*.txt)"_qs),
             u"/tmp/RAPPORT.TXT"_qs);
    QCOMPARE(ui::boxes().saveFileName(u"Lagre som"_qs, u"MEMO.TXT"_qs, u"Tekst (*.txt)"_qs),
             QString());

    // Six boxes: one information box, three confirms and two save dialogs, each recorded whatever
    // its answer.
    QCOMPARE(boxes.shown.size(), 6);
    QCOMPARE(seenWhileShown, 6);
    // Only the third confirm fell beyond the script.
    QCOMPARE(boxes.unscripted, 1);
    QCOMPARE(boxes.shown[0].kind, ShownBox::Kind::Information);
    // The double records the message already split into lines.
    QCOMPARE(boxes.shown[0].lines,
             (QStringList{u"Feil datoangivelse!"_qs, u"Dato må angis med tall"_qs}));
    QCOMPARE(boxes.shown[0].place, ui::BoxPlace(QPoint(450, 350)));
    // A box given no point records the default BoxPlace.
    QCOMPARE(boxes.shown[1].place, ui::BoxPlace());
    QCOMPARE(boxes.shown[2].choices, ui::Choices::YesNoCancel);
    // Index 4 is the first save dialog, and it keeps the filter it was given.
    QCOMPARE(boxes.shown[4].kind, ShownBox::Kind::SaveFile);
    QCOMPARE(boxes.shown[4].filter, u"Tekst (*.txt)"_qs);
    QCOMPARE(boxes.texts().at(1), u"Spørsmål 1"_qs);
}

// Each row's questions names a case in questionsInTheChild, and failure is text the child's report
// must hold when the child fails. beyond has one scripted Yes and then a second question;
// unscripted has no script; allowed sets unscriptedAnswer, so its question passes; scripted gives
// one answer for one question. save and cancelled open a save dialog with no file names, which the
// test lets through only in cancelled.
void TestMessageBoxes::unscriptedQuestionFailsTheTest_data()
{
    const QString question = u"a question nobody expected: Lagre endringene? Ja eller nei"_qs;
    const QString save = u"a save dialog nobody expected: Lagre som"_qs;
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("failure"); // empty: the child passes
    QTest::newRow("beyond the script") << u"beyond"_qs << question;
    QTest::newRow("no script at all") << u"unscripted"_qs << question;
    QTest::newRow("let through by the test") << u"allowed"_qs << QString();
    QTest::newRow("all scripted") << u"scripted"_qs << QString();
    QTest::newRow("save dialog") << u"save"_qs << save;
    QTest::newRow("save dialog cancelled by the test") << u"cancelled"_qs << QString();
}

// The double fails the running test itself, so the failure is seen from
// outside: this test runs itself as a child, which asks the questions.
void TestMessageBoxes::unscriptedQuestionFailsTheTest()
{
    QFETCH(QString, questions);
    QFETCH(QString, failure);
    const bool fails = !failure.isEmpty();
    // The process is a local, so waitForFinished below must see it end, waiting up to a minute.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildQuestions), questions);
    child.setProcessEnvironment(environment);
    // The child's report goes to a file: a Windows test under Wine passes no
    // standard output on.
    const QString report = QDir::current().absoluteFilePath(u"child-%1.txt"_qs.arg(questions));
    // The child is this same executable, told to run only questionsInTheChild; "-o file,txt" is Qt
    // Test's option for a plain-text report written to that file.
    child.start(QCoreApplication::applicationFilePath(),
                {u"questionsInTheChild"_qs, u"-o"_qs, report + u",txt"_qs});
    QVERIFY(child.waitForFinished(60000));
    QFile reportFile(report);
    QVERIFY(reportFile.open(QIODevice::ReadOnly));
    const QString output = QString::fromUtf8(reportFile.readAll());
    // A crash would give CrashExit; a failed check only makes the exit code non-zero.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode() != 0, fails);
    // FAIL! is Qt Test's mark for a failed check in its text report.
    QCOMPARE(output.contains(u"FAIL!"_qs), fails);
    if (fails)
        QVERIFY2(output.contains(failure), qPrintable(output));
    // "nobody expected" is shared by the question and save failure texts, so it appears exactly
    // when the child fails.
    QCOMPARE(output.contains(u"nobody expected"_qs), fails);
    // The test goes on after the question, as the program does.
    QVERIFY2(output.contains(u"after the question"_qs), qPrintable(output));
}

void TestMessageBoxes::questionsInTheChild()
{
    // Empty in a normal run of the whole suite, so the slot skips there.
    const QString questions = qEnvironmentVariable(kChildQuestions);
    if (questions.isEmpty())
        QSKIP("run only by unscriptedQuestionFailsTheTest");
    // The double lives until the function returns, so it covers every box below.
    RecordingBoxes boxes;
    if (questions == u"save"_qs || questions == u"cancelled"_qs) {
        // Only in cancelled does the test let an unscripted save through, as an empty name.
        boxes.cancelUnscriptedSaves = questions == u"cancelled"_qs;
        QCOMPARE(ui::boxes().saveFileName(u"Lagre som"_qs, u"MEMO.TXT"_qs, u"Tekst (*.txt)"_qs),
                 QString());
        qInfo("after the question");
        return;
    }
    if (questions == u"beyond"_qs || questions == u"scripted"_qs)
        boxes.answers = {ui::Answer::Yes};
    if (questions == u"allowed"_qs)
        boxes.unscriptedAnswer = ui::Answer::Yes;
    // With no script the double answers No; in every other case the first question gets Yes, from
    // the script or from unscriptedAnswer.
    QCOMPARE(ui::boxes().confirm(u"Lagre endringene?\rJa eller nei"_qs),
             questions == u"unscripted"_qs ? ui::Answer::No : ui::Answer::Yes);
    if (questions == u"beyond"_qs)
        QCOMPARE(ui::boxes().confirm(u"Lagre endringene?\rJa eller nei"_qs), ui::Answer::No);
    qInfo("after the question");
    // The save cases have returned above; of the rest, only scripted asks nothing beyond its
    // script.
    QCOMPARE(boxes.unscripted, questions == u"scripted"_qs ? 0 : 1);
}

QTEST_MAIN(TestMessageBoxes)
#include "test_messageboxes.moc"
