/*
 * Exercises ui::Form's life cycle through a sample window: FormCreate runs once in the
 * constructor, and FormActivate runs when the window is shown and again when a modal child it
 * opened closes, but not after a message box or when the parent had closed itself first. Each test
 * builds its own window and drives it with QTest key clicks, with timers that fire inside modal
 * loops, or with the RecordingModalRunner double. It then checks the window's log of handler calls
 * and its activation count. Further cases cover Escape and Enter, the default button, fixed-size
 * centring, placement of oversized windows, font helpers, auto-sized labels and pointer moves
 * through the pointer double.
 */
#include "platform/controls.h"
#include "platform/form.h"
#include "support/doubles.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// A window as the program's windows are written: controls made in the
// constructor, handlers as member functions, FormCreate at the end.
class Tproveform : public ui::Form
{
public:
    QLineEdit *felt1 = nullptr;
    QLineEdit *felt2 = nullptr;
    QPushButton *Knapp1 = nullptr;
    QPushButton *Knapp2 = nullptr;
    // Handler names in call order. Tests compare the whole list, so any extra enter, exit, key or
    // click event makes them fail.
    QStringList log;
    // Set by FormActivate so tests can check that activation only comes once the window is
    // visible.
    bool visibleAtActivation = false;

    Tproveform()
    {
        setObjectName(u"Tproveform"_qs);
        setClientSize(400, 300);
        felt1 = ui::make<QLineEdit>(this, "felt1", 10, 10, 100, 25);
        felt2 = ui::make<QLineEdit>(this, "felt2", 10, 40, 100, 25);
        Knapp1 = ui::make<QPushButton>(this, "Knapp1", 10, 80, 100, 30);
        Knapp2 = ui::make<QPushButton>(this, "Knapp2", 120, 80, 100, 30);
        // The logged order in defaultButtonOfTheForm shows that one focus move runs felt1's exit
        // handler before felt2's enter handler.
        onExit(felt1, &Tproveform::felt1Exit);
        onEnter(felt2, &Tproveform::felt2Enter);
        onKeyDown(felt2, &Tproveform::felt2KeyDown);
        connect(Knapp1, &QPushButton::clicked, this, &Tproveform::Knapp1Click);
        connect(Knapp2, &QPushButton::clicked, this, &Tproveform::Knapp2Click);
        // Called last so the controls and handler hookups already exist.
        // createdOnceActivatedWhenShown checks that it logs before any activation.
        FormCreate();
    }

    void felt1Exit() { log << u"felt1Exit"_qs; }
    void felt2Enter() { log << u"felt2Enter"_qs; }
    void felt2KeyDown(ui::KeyDown &key) { log << u"felt2KeyDown %1"_qs.arg(key.key); }
    void Knapp1Click() { log << u"Knapp1Click"_qs; }
    void Knapp2Click() { log << u"Knapp2Click"_qs; }

protected:
    void FormCreate() { log << u"FormCreate"_qs; }
    void FormActivate() override
    {
        visibleAtActivation = isVisible();
        log << u"FormActivate"_qs;
        // createdOnceActivatedWhenShown expects felt1 to be the application's focus widget after
        // this.
        felt1->setFocus();
    }
};

// The same window whose activation puts the focus in its second field.
class Tandreform : public Tproveform
{
protected:
    // Does not set visibleAtActivation; only the log and the focus move matter. Moving the focus
    // to felt2 must log felt2Enter and no felt1Exit, as focusEventsStartAfterActivation checks.
    void FormActivate() override
    {
        log << u"FormActivate"_qs;
        felt2->setFocus();
    }
};

// Runs `action` on the next modal widget once it is shown.
void withNextModal(std::function<void(QWidget *)> action)
{
    // Two turns of the loop: the window's own activation comes first.
    QTimer::singleShot(0, [action] {
        QTimer::singleShot(0, [action] {
            // A null result means nothing modal is open. The action then never runs, and nothing
            // here ends a loop that is waiting on it.
            if (QWidget *modal = QApplication::activeModalWidget())
                action(modal);
        });
    });
}

// Asks both the window and QApplication to make the window active, then waits. Returns true only
// if the window really became active. Tests call it before they check focus or send keys.
bool reactivate(QWidget &window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window) && window.isActiveWindow();
}

} // namespace

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installFontSubstitutes(); }
    void createdOnceActivatedWhenShown();
    void showModalActivatesInsideItsLoop();
    void focusEventsStartAfterActivation_data();
    void focusEventsStartAfterActivation();
    void childClosingActivatesAgain();
    void realChildClosingActivatesAgain();
    void closedParentIsNotActivated();
    void messageBoxDoesNotActivate();
    void escapeAndEnterDoNotClose();
    void defaultButtonOfTheForm();
    void fixedSizeCentred();
    void largerThanTheScreenKeepsItsTitleBarOnIt();
    void fontsResolveToFreeFaces_data();
    void fontsResolveToFreeFaces();
    void fontUnitsStayApart();
    void autoSizedLabel();
    void pointerMoves();
};

void TestForm::createdOnceActivatedWhenShown()
{
    Tproveform form;
    // Construction alone runs FormCreate and nothing else, so the activation count stays 0 until
    // the window is shown.
    QCOMPARE(form.log, QStringList{u"FormCreate"_qs});
    QCOMPARE(form.activationCount(), 0);
    form.showAndActivate();
    QCOMPARE(form.activationCount(), 1);
    QVERIFY(form.visibleAtActivation);
    // Waiting for a truly active window lets felt1, focused by FormActivate, be reported as the
    // application's focus widget.
    QVERIFY(reactivate(form));
    QCOMPARE(QApplication::focusWidget(), form.felt1);
    // make gives the control its object name, so findChild finds the same pointer under "felt2".
    QCOMPARE(form.findChild<QLineEdit *>(u"felt2"_qs), form.felt2);
}

void TestForm::showModalActivatesInsideItsLoop()
{
    Tproveform form;
    bool visibleInLoop = false;
    int activationsInLoop = -1;
    // Runs inside showModal's loop. It records whether the form is the modal widget, whether it is
    // visible and how many activations it has had, then ends the loop with 7, which showModal must
    // return.
    withNextModal([&](QWidget *modal) {
        visibleInLoop = modal == &form && form.isVisible();
        activationsInLoop = form.activationCount();
        form.done(7);
    });
    QCOMPARE(form.showModal(), 7);
    QVERIFY(visibleInLoop);
    QCOMPARE(activationsInLoop, 1);
    QCOMPARE(form.activationCount(), 1);
    QVERIFY(form.visibleAtActivation);
    QVERIFY(!form.isVisible());
}

void TestForm::focusEventsStartAfterActivation_data()
{
    // Two rows: the modal path through showModal, and a window that is shown and made active
    // before activate() is called by hand.
    QTest::addColumn<bool>("modal");
    QTest::newRow("showModal") << true;
    QTest::newRow("shown and active before activation") << false;
}

void TestForm::focusEventsStartAfterActivation()
{
    // Qt focuses the first field on showing; the activation moves the focus
    // to the second. The first field must not be entered or left for that.
    QFETCH(bool, modal);
    Tandreform form;
    QStringList logInLoop;
    if (modal) {
        withNextModal([&](QWidget *) {
            logInLoop = form.log;
            form.close();
        });
        form.showModal();
    } else {
        // A window system that activates the window at once.
        form.show();
        QVERIFY(reactivate(form));
        QCOMPARE(QApplication::focusWidget(), form.felt1);
        // Qt has already focused felt1. activate() then runs FormActivate, whose move to felt2
        // must log only felt2Enter.
        form.activate();
        logInLoop = form.log;
    }
    // The same exact log on both paths: Qt's initial focus on felt1 before activation must not
    // produce a felt1Exit.
    QCOMPARE(logInLoop, (QStringList{u"FormCreate"_qs, u"FormActivate"_qs, u"felt2Enter"_qs}));
}

void TestForm::childClosingActivatesAgain()
{
    // openModal goes through this double. It records the child's object name in opened and calls
    // whileOpen, whose return value openModal hands back.
    RecordingModalRunner runner;
    Tproveform parent;
    Tproveform child;
    child.setObjectName(u"Tbarn"_qs);
    parent.showAndActivate();
    int parentActivationsWhileOpen = -1;
    runner.whileOpen = [&](ui::Form &opened) {
        opened.showAndActivate();
        // Read while the child is open: the parent must not have been activated again yet, so this
        // stays 1.
        parentActivationsWhileOpen = parent.activationCount();
        return int(QDialog::Accepted);
    };
    QCOMPARE(parent.openModal(child), int(QDialog::Accepted));
    QCOMPARE(runner.opened, QStringList{u"Tbarn"_qs});
    QCOMPARE(parentActivationsWhileOpen, 1);
    // The second activation comes from the child closing. The child activates once, from
    // showAndActivate in whileOpen.
    QCOMPARE(parent.activationCount(), 2);
    QCOMPARE(child.activationCount(), 1);
    QVERIFY(!child.isVisible());
}

void TestForm::realChildClosingActivatesAgain()
{
    // The program's own runner: a nested modal loop.
    Tproveform parent;
    Tproveform child;
    parent.showAndActivate();
    // Closes only the child; any other modal widget that is active at that moment is left alone.
    withNextModal([&](QWidget *modal) {
        if (modal == &child)
            child.close();
    });
    parent.openModal(child);
    QCOMPARE(child.activationCount(), 1);
    // One activation from showAndActivate and one when the real nested loop ended.
    QCOMPARE(parent.activationCount(), 2);
}

void TestForm::closedParentIsNotActivated()
{
    // A window that closed itself before opening the next one (the directory
    // chooser's OK) is not activated when that one closes.
    RecordingModalRunner runner;
    Tproveform parent;
    Tproveform child;
    parent.showAndActivate();
    // Closed before openModal, so the child's closing must not bring it back. The count stays 1
    // although the runner still opened the child once.
    parent.close();
    parent.openModal(child);
    QCOMPARE(parent.activationCount(), 1);
    QCOMPARE(runner.opened.size(), 1);
}

void TestForm::messageBoxDoesNotActivate()
{
    Tproveform form;
    form.showAndActivate();
    QVERIFY(reactivate(form));
    withNextModal([](QWidget *box) { box->close(); });
    // The message box runs its own modal loop, which withNextModal closes. Its closing must not
    // call FormActivate, as the log shows.
    QMessageBox::information(&form, u"Test"_qs, u"Melding"_qs);
    QVERIFY(reactivate(form));
    QCOMPARE(form.activationCount(), 1);
    QCOMPARE(form.log, (QStringList{u"FormCreate"_qs, u"FormActivate"_qs}));
}

void TestForm::escapeAndEnterDoNotClose()
{
    // Knapp1 would be QDialog's auto-default button; ENTER in a field must not
    // click it, and ESC must not close the window.
    Tproveform form;
    form.showAndActivate();
    QVERIFY(reactivate(form));
    // Escape and then Return go to felt1. Neither may close the form or click a button, so the log
    // keeps only the create and activate entries.
    QTest::keyClick(form.felt1, Qt::Key_Escape);
    QTest::keyClick(form.felt1, Qt::Key_Return);
    QVERIFY(form.isVisible());
    QCOMPARE(form.log, (QStringList{u"FormCreate"_qs, u"FormActivate"_qs}));
}

void TestForm::defaultButtonOfTheForm()
{
    Tproveform form;
    // With Knapp2 as the default, Return in a field clicks it. The log is cleared after activation
    // so that only the click remains.
    form.setDefaultButton(form.Knapp2);
    form.showAndActivate();
    QVERIFY(reactivate(form));
    form.log.clear();
    QTest::keyClick(form.felt1, Qt::Key_Return);
    QCOMPARE(form.log, QStringList{u"Knapp2Click"_qs});

    // Once disabled, the default button no longer takes Return, so the key reaches felt2's key
    // handler as Qt::Key_Return. Moving the focus first logs felt1Exit and felt2Enter.
    form.Knapp2->setEnabled(false);
    form.log.clear();
    form.felt2->setFocus();
    QTest::keyClick(form.felt2, Qt::Key_Return);
    QCOMPARE(form.log, (QStringList{u"felt1Exit"_qs, u"felt2Enter"_qs,
                                    u"felt2KeyDown %1"_qs.arg(int(Qt::Key_Return))}));
}

void TestForm::fixedSizeCentred()
{
    Tproveform form;
    form.showAndActivate();
    // The size comes from setClientSize(400, 300) in the constructor, and equal minimum and
    // maximum sizes make it fixed. Children keep the rectangles given to make.
    QCOMPARE(form.size(), QSize(400, 300));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.felt2->geometry(), QRect(10, 40, 100, 25));
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    // Allows 2 pixels of Manhattan distance for rounding when sizes are odd.
    QVERIFY((form.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

void TestForm::largerThanTheScreenKeepsItsTitleBarOnIt()
{
    Tproveform form;
    const QRect available = form.screen()->availableGeometry();
    // Taller than the screen only: centred across, at the top.
    form.setClientSize(available.width() / 2, available.height() + 100);
    form.showAndActivate();
    QCOMPARE(form.frameGeometry().top(), available.top());
    QVERIFY(qAbs(form.frameGeometry().center().x() - available.center().x()) <= 2);
    // Hidden so that the second showAndActivate shows the form afresh at its new size.
    form.hide();

    // Wider and taller: the top left corner of the screen.
    form.setClientSize(available.width() + 60, available.height() + 40);
    form.showAndActivate();
    QCOMPARE(form.frameGeometry().topLeft(), available.topLeft());
}

void TestForm::fontsResolveToFreeFaces_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    // Each row pairs a requested family with the face QFontInfo must report once initTestCase has
    // installed the substitutes.
    QTest::newRow("Arial") << u"Arial"_qs << u"Liberation Sans"_qs;
    QTest::newRow("Arial Narrow") << u"Arial Narrow"_qs << u"Liberation Sans Narrow"_qs;
    QTest::newRow("Courier New") << u"Courier New"_qs << u"Liberation Mono"_qs;
    QTest::newRow("Tahoma") << u"Tahoma"_qs << u"DejaVu Sans"_qs;
}

void TestForm::fontsResolveToFreeFaces()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    // Asks for 16 points in bold. The resolved face must be bold too, not just the request.
    const QFont font = ui::pointFont(family, 16, true);
    QCOMPARE(font.pointSize(), 16);
    QVERIFY(font.bold());
    QCOMPARE(QFontInfo(font).family(), face);
    QVERIFY(QFontInfo(font).bold());
}

void TestForm::fontUnitsStayApart()
{
    // A form's size is a pixel height and a printed size is points; each
    // helper sets only its own unit, so the same number never means the other.
    const QFont pixels = ui::pixelFont(u"Arial"_qs, 13);
    QCOMPARE(pixels.pixelSize(), 13);
    // -1 is Qt's value for the unit not in use, so a pixel font has no point size and a point font
    // has no pixel size.
    QCOMPARE(pixels.pointSize(), -1);
    QVERIFY(!pixels.bold());
    const QFont points = ui::pointFont(u"Arial"_qs, 13);
    QCOMPARE(points.pointSize(), 13);
    QCOMPARE(points.pixelSize(), -1);
    QVERIFY(!points.bold());
}

void TestForm::autoSizedLabel()
{
    QWidget parent;
    // makeLabel sets the name and position and sizes the label to its text. setLabelText must
    // widen it to exactly the new sizeHint width.
    QLabel *label = ui::makeLabel(&parent, "Label12", 30, 34, u"kort"_qs);
    QCOMPARE(label->objectName(), u"Label12"_qs);
    QCOMPARE(label->pos(), QPoint(30, 34));
    const int shortWidth = label->width();
    ui::setLabelText(label, u"  Friidrettsklubben   1. divisjon   MENN   2023   "_qs);
    QVERIFY(label->width() > shortWidth);
    QCOMPARE(label->width(), label->sizeHint().width());
}

void TestForm::pointerMoves()
{
    {
        // Scoped so the double is gone before the real move below. Inside the scope, moveTo only
        // appends to moves.
        RecordingPointer recorded;
        ui::pointer().moveTo(QPoint(400, 360));
        QCOMPARE(recorded.moves, QList<QPoint>{QPoint(400, 360)});
    }
    // Without the double the real pointer moves.
    ui::pointer().moveTo(QPoint(123, 45));
    QCOMPARE(QCursor::pos(), QPoint(123, 45));
}

QTEST_MAIN(TestForm)
#include "test_form.moc"
