// The bound keys: they press the first button the user can reach, and leave
// every other key, and a key with no reachable button, to the control.

#include "platform/keyrouter.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestKeyRouter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window_.reset(); }
    void keyPressesTheFirstReachableButton();
    void keyWithoutReachableButtonGoesToTheControl();
    void otherKeysAndOtherWindowsAreLeftAlone();
    void keyGivesAListTheFocus();
    void pageKeysTurnAHelpText();
    void descriptionsNameTheKeys();

private:
    std::unique_ptr<QWidget> window_;
    QLineEdit *field_ = nullptr;
    QPushButton *help_ = nullptr; // on a panel that covers `close_` when shown
    QPushButton *close_ = nullptr;
    QFrame *panel_ = nullptr;
};

void TestKeyRouter::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 200);
    field_ = new QLineEdit(window_.get());
    field_->setGeometry(10, 10, 100, 24);
    close_ = new QPushButton(u"Lukk"_qs, window_.get());
    close_->setGeometry(150, 100, 80, 30);
    close_->setFocusPolicy(Qt::NoFocus);
    panel_ = new QFrame(window_.get());
    panel_->setGeometry(120, 50, 170, 140);
    panel_->setAutoFillBackground(true);
    help_ = new QPushButton(u"LUKK"_qs, panel_);
    help_->setGeometry(10, 10, 80, 30);
    help_->setFocusPolicy(Qt::NoFocus);
    panel_->hide();
    // Esc closes the panel while it is shown, otherwise the window.
    ui::bindKey(window_.get(), QKeySequence(Qt::Key_Escape), help_);
    ui::bindKey(window_.get(), QKeySequence(Qt::Key_Escape), close_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    field_->setFocus();
}

void TestKeyRouter::keyPressesTheFirstReachableButton()
{
    QSignalSpy helpClicks(help_, &QPushButton::clicked);
    QSignalSpy closeClicks(close_, &QPushButton::clicked);

    QTest::keyClick(field_, Qt::Key_Escape);
    QCOMPARE(helpClicks.size(), 0);
    QCOMPARE(closeClicks.size(), 1);

    // The shown panel covers the window's button: the panel's takes the key.
    panel_->show();
    QVERIFY(ui::canReach(help_));
    QVERIFY(!ui::canReach(close_));
    QTest::keyClick(field_, Qt::Key_Escape);
    QCOMPARE(helpClicks.size(), 1);
    QCOMPARE(closeClicks.size(), 1);

    // A disabled button is passed over.
    help_->setEnabled(false);
    QTest::keyClick(field_, Qt::Key_Escape);
    QCOMPARE(helpClicks.size(), 1);
    QCOMPARE(closeClicks.size(), 1);
}

void TestKeyRouter::keyWithoutReachableButtonGoesToTheControl()
{
    ui::bindKey(window_.get(), QKeySequence(u"Alt+L"_qs), close_);
    close_->setEnabled(false);
    // The field sees the key as if nothing were bound.
    bool seen = false;
    struct Watch : QObject
    {
        bool *seen;
        explicit Watch(bool *s) : seen(s) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                *seen = true;
            return false;
        }
    } watch(&seen);
    field_->installEventFilter(&watch);
    QTest::keyClick(field_, Qt::Key_L, Qt::AltModifier);
    QVERIFY(seen);
    field_->removeEventFilter(&watch);
}

void TestKeyRouter::otherKeysAndOtherWindowsAreLeftAlone()
{
    QSignalSpy closeClicks(close_, &QPushButton::clicked);
    QTest::keyClicks(field_, u"abc"_qs);
    QTest::keyClick(field_, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(field_->text(), u"abc"_qs);
    QCOMPARE(closeClicks.size(), 0);

    QWidget other;
    auto *otherField = new QLineEdit(&other);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::keyClick(otherField, Qt::Key_Escape);
    QCOMPARE(closeClicks.size(), 0);
}

// A list that only a click could reach takes the focus from its key, and
// nothing when the help panel lies over it.
void TestKeyRouter::keyGivesAListTheFocus()
{
    auto *list = new QListWidget(window_.get());
    list->setGeometry(130, 60, 120, 100);
    list->setFocusPolicy(Qt::ClickFocus);
    list->stackUnder(panel_);
    list->show();
    ui::bindKey(window_.get(), QKeySequence(u"Alt+V"_qs), list);

    panel_->show();
    QTest::keyClick(field_, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(window_->focusWidget(), field_);

    panel_->hide();
    QTest::keyClick(field_, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(window_->focusWidget(), list);
}

// A help text lying over the fields turns its pages while the focus stays in
// the field; hidden, it leaves the page keys to the field.
void TestKeyRouter::pageKeysTurnAHelpText()
{
    auto *text = new QPlainTextEdit(panel_);
    text->setGeometry(10, 45, 150, 80);
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::ClickFocus);
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << u"Linje %1"_qs.arg(i);
    text->setPlainText(lines.join(u'\n'));
    ui::bindKey(window_.get(), QKeySequence(Qt::Key_PageDown), text);
    ui::bindKey(window_.get(), QKeySequence(Qt::Key_PageUp), text);
    const QScrollBar *bar = text->verticalScrollBar();

    QTest::keyClick(field_, Qt::Key_PageDown);
    QCOMPARE(bar->value(), 0);

    panel_->show();
    QTest::keyClick(field_, Qt::Key_PageDown);
    const int firstPage = bar->value();
    QVERIFY(firstPage > 0);
    QTest::keyClick(field_, Qt::Key_PageDown);
    QVERIFY(bar->value() > firstPage);
    QTest::keyClick(field_, Qt::Key_PageUp);
    QCOMPARE(bar->value(), firstPage);
    QCOMPARE(window_->focusWidget(), field_);
}

void TestKeyRouter::descriptionsNameTheKeys()
{
    auto *save = new QPushButton(u"LAGRE"_qs, window_.get());
    save->setObjectName(u"Lagreknapp"_qs);
    save->setGeometry(10, 150, 80, 30);
    auto *field = new QLineEdit(window_.get());
    field->setObjectName(u"oevnr"_qs);
    field->setGeometry(10, 50, 80, 24);
    ui::applyKeyList(window_.get(), {keylist::Screen::Entry});
    QCOMPARE(save->accessibleDescription(), u"Hurtigtast: Alt+L"_qs);
    QCOMPARE(field->accessibleDescription(), u"Hurtigtast: Enter"_qs);
    save->show();
    field->show();
    QSignalSpy clicks(save, &QPushButton::clicked);
    QTest::keyClick(field_, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(clicks.size(), 1);
}

QTEST_MAIN(TestKeyRouter)
#include "test_keyrouter.moc"
