#include "platform/focusevents.h"
#include "platform/stringgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A window with three fields and two buttons whose handlers write a log.
struct Fixture
{
    QWidget window;
    QLineEdit *a = new QLineEdit(&window);
    QLineEdit *b = new QLineEdit(&window);
    QLineEdit *c = new QLineEdit(&window);
    QPushButton *button = new QPushButton(u"Knapp"_qs, &window);
    QPushButton *other = new QPushButton(u"Annen"_qs, &window);
    ui::FocusEvents events{&window};
    QStringList log;
    int clicks = 0;
    int otherClicks = 0;

    Fixture()
    {
        a->setObjectName(u"a"_qs);
        b->setObjectName(u"b"_qs);
        c->setObjectName(u"c"_qs);
        a->setGeometry(10, 10, 100, 25);
        b->setGeometry(10, 40, 100, 25);
        c->setGeometry(10, 70, 100, 25);
        button->setGeometry(10, 100, 100, 25);
        other->setGeometry(120, 100, 100, 25);
        window.resize(300, 200);
        for (QLineEdit *field : {a, b, c}) {
            const QString name = field->objectName();
            events.setEnterHandler(field, [this, name] { log << u"enter "_qs + name; });
            events.setExitHandler(field, [this, name] { log << u"exit "_qs + name; });
        }
        QObject::connect(button, &QPushButton::clicked, [this] {
            ++clicks;
            log << u"click"_qs;
        });
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
    }

    // Shows the window with the focus in `a` and an empty log.
    bool start()
    {
        a->setFocus();
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        log.clear();
        return QApplication::focusWidget() == a && events.current() == a;
    }
};

// QTest presses the modifier keys themselves before the key they modify.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta;
}

// Without a window manager nothing gives the window back its activation after
// a box has closed; the test does what the window manager would.
bool reactivate(QWidget &window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window) && window.isActiveWindow();
}

// Closes the next modal box shown, from inside its own event loop.
void closeNextBoxLater()
{
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
}

} // namespace

class TestFocusEvents : public QObject
{
    Q_OBJECT

private slots:
    void firstFocusEnters();
    void movesFireExitThenEnter_data();
    void movesFireExitThenEnter();
    void exitHandlerKeepsFocus();
    void exitHandlerSendsFocusElsewhere();
    void enterHandlerSendsFocusOn();
    void messageBoxInExitHandlerFiresNothingExtra();
    void otherWindowTakesAndGivesBackFocus();
    void refusedExitStopsTheClick();
    void acceptedExitLetsTheClickThrough();
    void refusedExitStopsTheGridPress();
    void handlerPingPongStops();
    void hiddenWindowStartsAfresh();
    void keyDownSeesKeyFirst();
    void defaultButtonTakesEnter_data();
    void defaultButtonTakesEnter();
    void focusedButtonTakesEnter();
    void windowKeyHandlerOnlyWithWindowFocus();
    void keyCharAfterKeyDown();
};

void TestFocusEvents::firstFocusEnters()
{
    Fixture f;
    f.b->setFocus();
    f.window.show();
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(f.log, QStringList{u"enter b"_qs});
    QCOMPARE(f.events.current(), f.b);
}

void TestFocusEvents::movesFireExitThenEnter_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("tab") << u"tab"_qs;
    QTest::newRow("backtab") << u"backtab"_qs;
    QTest::newRow("mouse") << u"mouse"_qs;
    QTest::newRow("code") << u"code"_qs;
}

void TestFocusEvents::movesFireExitThenEnter()
{
    QFETCH(QString, how);
    Fixture f;
    QVERIFY(f.start());
    QWidget *target = f.b;
    if (how == u"tab") {
        QTest::keyClick(f.a, Qt::Key_Tab);
    } else if (how == u"backtab") {
        f.window.setTabOrder(f.c, f.a);
        QTest::keyClick(f.a, Qt::Key_Backtab);
        target = f.c;
    } else if (how == u"mouse") {
        QTest::mouseClick(f.b, Qt::LeftButton);
    } else {
        f.b->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"enter "_qs + target->objectName()}));
    QCOMPARE(f.events.current(), target);
}

void TestFocusEvents::exitHandlerKeepsFocus()
{
    // Leaving `a` for `b`: a's exit handler refuses and puts the focus back.
    // `b` never hears of it; `a` is entered again, wherever the focus ends.
    Fixture f;
    f.events.setExitHandler(f.a, [&f] {
        f.log << u"exit a"_qs;
        f.a->setFocus();
    });
    QVERIFY(f.start());
    QTest::keyClick(f.a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.a);
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"enter a"_qs}));
    QCOMPARE(f.events.current(), f.a);

    // The next move is an ordinary one again.
    f.events.setExitHandler(f.a, [&f] { f.log << u"exit a"_qs; });
    f.log.clear();
    f.c->setFocus();
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"enter c"_qs}));
}

void TestFocusEvents::exitHandlerSendsFocusElsewhere()
{
    Fixture f;
    f.events.setExitHandler(f.a, [&f] {
        f.log << u"exit a"_qs;
        f.c->setFocus();
    });
    QVERIFY(f.start());
    QTest::mouseClick(f.b, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.c);
    // Once: the exit handler does not run again for the move it caused.
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"enter c"_qs}));
}

void TestFocusEvents::enterHandlerSendsFocusOn()
{
    // A control that passes the focus on at once is entered and left.
    Fixture f;
    f.events.setEnterHandler(f.b, [&f] {
        f.log << u"enter b"_qs;
        f.c->setFocus();
    });
    QVERIFY(f.start());
    f.b->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.c);
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"enter b"_qs, u"exit b"_qs, u"enter c"_qs}));
}

void TestFocusEvents::messageBoxInExitHandlerFiresNothingExtra()
{
    // A real box takes the application's focus and gives it back on close:
    // neither move is a move between the window's controls.
    Fixture f;
    f.events.setExitHandler(f.a, [&f] {
        f.log << u"exit a"_qs;
        closeNextBoxLater();
        QMessageBox::information(&f.window, u"Test"_qs, u"Feil"_qs);
        f.log << u"box closed"_qs;
        f.a->setFocus();
    });
    QVERIFY(f.start());
    QTest::keyClick(f.a, Qt::Key_Tab);
    QVERIFY(reactivate(f.window));
    QCOMPARE(QApplication::focusWidget(), f.a);
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"box closed"_qs, u"enter a"_qs}));

    // A box shown outside any handler fires nothing at all.
    f.log.clear();
    closeNextBoxLater();
    QMessageBox::information(&f.window, u"Test"_qs, u"Melding"_qs);
    QVERIFY(reactivate(f.window));
    QCOMPARE(QApplication::focusWidget(), f.a);
    QCOMPARE(f.log, QStringList());
}

void TestFocusEvents::otherWindowTakesAndGivesBackFocus()
{
    Fixture f;
    QVERIFY(f.start());
    QWidget other;
    auto *field = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    other.hide();
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget(), f.a);
    QCOMPARE(f.log, QStringList());
    QCOMPARE(f.events.current(), f.a);
}

void TestFocusEvents::refusedExitStopsTheClick()
{
    // Clicking a button while the field refuses to be left: the message is
    // shown, the focus stays in the field and the button is not clicked.
    Fixture f;
    f.events.setExitHandler(f.a, [&f] {
        f.log << u"exit a"_qs;
        closeNextBoxLater();
        QMessageBox::information(&f.window, u"Test"_qs, u"Feil"_qs);
        f.a->setFocus();
    });
    QVERIFY(f.start());
    QTest::mouseClick(f.button, Qt::LeftButton);
    QVERIFY(reactivate(f.window));
    QCOMPARE(QApplication::focusWidget(), f.a);
    QCOMPARE(f.clicks, 0);
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"enter a"_qs}));

    // Once the event loop has run, a click on the button is a click again.
    f.events.setExitHandler(f.a, {});
    QTest::qWait(1);
    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(f.clicks, 1);
}

void TestFocusEvents::acceptedExitLetsTheClickThrough()
{
    Fixture f;
    QVERIFY(f.start());
    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(f.clicks, 1);
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"click"_qs}));
}

void TestFocusEvents::refusedExitStopsTheGridPress()
{
    // A press on a list while the field refuses to be left neither moves the
    // list's selection nor reaches the list's press handler.
    Fixture f;
    auto *grid = new ui::StringGrid(&f.window);
    grid->setGeometry(120, 10, 150, 80);
    grid->setCols(2);
    grid->setRows(3);
    grid->setCell(1, 1, u"Kule"_qs);
    grid->setCell(1, 2, u"Diskos"_qs);
    grid->setRow(1);
    int presses = 0;
    QObject::connect(grid, &ui::StringGrid::mouseDown, [&presses] { ++presses; });
    bool refuse = true;
    f.events.setExitHandler(f.a, [&f, &refuse] {
        if (refuse)
            f.a->setFocus();
    });
    QVERIFY(f.start());
    grid->show();
    const QPoint secondRow = grid->visualItemRect(grid->item(1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, secondRow);
    QCOMPARE(QApplication::focusWidget(), f.a);
    QCOMPARE(presses, 0);
    QCOMPARE(grid->row(), 1);

    refuse = false;
    QTest::qWait(1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, secondRow);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(presses, 1);
    QCOMPARE(grid->row(), 2);
}

void TestFocusEvents::handlerPingPongStops()
{
    // Two enter handlers that keep sending the focus to each other must not
    // hang the program.
    Fixture f;
    f.events.setEnterHandler(f.b, [&f] { f.c->setFocus(); });
    f.events.setEnterHandler(f.c, [&f] { f.b->setFocus(); });
    QVERIFY(f.start());
    f.b->setFocus();
    QVERIFY(!f.events.handlerRunning());
    QVERIFY(f.log.size() < 200);
}

void TestFocusEvents::hiddenWindowStartsAfresh()
{
    // Hiding the window runs no exit; showing it again enters the focused
    // control anew.
    Fixture f;
    QVERIFY(f.start());
    f.window.hide();
    QCOMPARE(f.log, QStringList());
    QCOMPARE(f.events.current(), nullptr);
    f.window.show();
    QVERIFY(reactivate(f.window));
    QCOMPARE(f.log, QStringList{u"enter a"_qs});
}

void TestFocusEvents::keyDownSeesKeyFirst()
{
    Fixture f;
    QString seenText;
    f.events.setKeyDownHandler(f.a, [&](ui::KeyDown &key) {
        seenText = f.a->text();
        if (key.key == Qt::Key_X)
            key.swallow();
        if (key.key == Qt::Key_Down)
            f.b->setFocus();
    });
    QVERIFY(f.start());
    QTest::keyClicks(f.a, u"ab"_qs);
    QCOMPARE(seenText, u"a"_qs); // the handler of "b" ran before "b" was typed
    QTest::keyClick(f.a, Qt::Key_X);
    QCOMPARE(f.a->text(), u"ab"_qs);
    QTest::keyClick(f.a, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), f.b);
    QCOMPARE(f.log, (QStringList{u"exit a"_qs, u"enter b"_qs}));
}

void TestFocusEvents::defaultButtonTakesEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("wantsEnter");
    QTest::addColumn<bool>("clicked");
    const int none = Qt::NoModifier;
    QTest::newRow("return, enabled") << int(Qt::Key_Return) << none << true << false << true;
    QTest::newRow("keypad enter, enabled")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false << true;
    QTest::newRow("return, disabled") << int(Qt::Key_Return) << none << false << false << false;
    QTest::newRow("shift+return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << false
                                  << false;
    QTest::newRow("ctrl+return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << false
                                 << false;
    QTest::newRow("control wants enter") << int(Qt::Key_Return) << none << true << true << false;
    QTest::newRow("other key") << int(Qt::Key_Down) << none << true << false << false;
}

void TestFocusEvents::defaultButtonTakesEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, enabled);
    QFETCH(bool, wantsEnter);
    QFETCH(bool, clicked);
    Fixture f;
    int handlerSaw = 0;
    f.events.setKeyDownHandler(f.a, [&](ui::KeyDown &down) {
        if (!isModifierKey(down.key))
            ++handlerSaw;
    });
    f.events.setDefaultButton(f.button);
    f.events.setWantsEnter(f.a, wantsEnter);
    f.button->setEnabled(enabled);
    QVERIFY(f.start());
    QTest::keyClick(f.a, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.clicks, clicked ? 1 : 0);
    QCOMPARE(handlerSaw, clicked ? 0 : 1);
    QCOMPARE(QApplication::focusWidget(), f.a); // a click does not move the focus
    QCOMPARE(f.log, clicked ? QStringList{u"click"_qs} : QStringList());
}

void TestFocusEvents::focusedButtonTakesEnter()
{
    Fixture f;
    f.events.setDefaultButton(f.button);
    QVERIFY(f.start());
    f.other->setFocus();
    QTest::keyClick(f.other, Qt::Key_Return);
    QCOMPARE(f.otherClicks, 1);
    QCOMPARE(f.clicks, 0);
}

void TestFocusEvents::windowKeyHandlerOnlyWithWindowFocus()
{
    // A key the focused field ignores travels on to the window; the window's
    // own handler must not hear it, only keys while the window has the focus.
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    auto *field = new QLineEdit(&window);
    ui::FocusEvents events(&window);
    QList<int> windowKeys;
    QList<int> fieldKeys;
    events.setKeyDownHandler(&window, [&](ui::KeyDown &key) {
        if (!isModifierKey(key.key))
            windowKeys << key.key;
    });
    events.setKeyDownHandler(field, [&](ui::KeyDown &key) { fieldKeys << key.key; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(windowKeys, QList<int>{Qt::Key_1});
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Up); // ignored by QLineEdit, passed to the window
    QTest::keyClick(field, Qt::Key_2);
    QCOMPARE(fieldKeys, (QList<int>{Qt::Key_Up, Qt::Key_2}));
    QCOMPARE(windowKeys, QList<int>{Qt::Key_1});
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_3);
    QCOMPARE(windowKeys, (QList<int>{Qt::Key_1, Qt::Key_3}));
}

void TestFocusEvents::keyCharAfterKeyDown()
{
    Fixture f;
    QStringList order;
    f.events.setKeyDownHandler(f.c, [&](ui::KeyDown &key) {
        order << u"down"_qs;
        if (key.key == Qt::Key_Q)
            key.swallow();
    });
    f.events.setKeyCharHandler(f.c, [&](ui::KeyChar &typed) {
        order << u"char "_qs + typed.ch;
        if (typed.ch == u'\r' || typed.ch == u'z')
            typed.swallow();
    });
    QVERIFY(f.start());
    f.c->setFocus();
    QTest::keyClick(f.c, Qt::Key_Return);
    QTest::keyClick(f.c, Qt::Key_Q);
    QTest::keyClicks(f.c, u"yz"_qs);
    QCOMPARE(order, (QStringList{u"down"_qs, u"char \r"_qs, u"down"_qs, u"down"_qs, u"char y"_qs,
                                 u"down"_qs, u"char z"_qs}));
    QCOMPARE(f.c->text(), u"y"_qs);
}

QTEST_MAIN(TestFocusEvents)
#include "test_focusevents.moc"
