#pragma once

// Enter, exit and key handlers per control, with the semantics the windows'
// rules are written for:
//
// - Enter and exit fire when the focus moves between controls of one window,
//   whichever way it moves (keys, mouse, Tab, setFocus from code). They do not
//   fire when a message box or another window takes the focus and gives it
//   back.
// - On a move, the exit handler of the control left runs first and may move
//   the focus elsewhere (typically back into itself after a message); only
//   then does the enter handler of wherever the focus ended up run. While a
//   handler runs no other handler starts; the focus is compared again once it
//   has returned.
// - A mouse press whose focus change was turned away by an exit handler (the
//   focus did not stay on the pressed control, or a box was shown) does not
//   reach the pressed control, so a button clicked while a field refuses to be
//   left is not clicked.
// - A key-down handler sees a key before the control acts on it and can
//   swallow it. ENTER without Shift, Ctrl or Alt goes to the window's default
//   button while that button is enabled and visible, before the focused
//   control's key handler; a focused push button takes ENTER itself. While the
//   default button is disabled, ENTER reaches the control.
//
// Example, in a window's constructor:
//
//     events.onExit(faar, this, &Tskrivresform::faarExit);
//     events.onKeyDown(faar, this, &Tskrivresform::faarKeyDown);
//     events.setDefaultButton(Lagre);
//
//     void Tskrivresform::faarKeyDown(ui::KeyDown &key)
//     {
//         if (key.key == Qt::Key_Down)
//             resultat->setFocus();
//     }

#include <QAbstractButton>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

namespace ui {

// A key pressed in a control, as its key-down handler sees it. `swallow()`
// keeps the key from the control (the VCL's Key := 0).
struct KeyDown
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool swallowed = false;

    void swallow() { swallowed = true; }
    bool shift() const { return modifiers.testFlag(Qt::ShiftModifier); }
    bool ctrl() const { return modifiers.testFlag(Qt::ControlModifier); }
    bool alt() const { return modifiers.testFlag(Qt::AltModifier); }
    // Return or the keypad's Enter.
    bool isEnter() const { return key == Qt::Key_Return || key == Qt::Key_Enter; }
};

// A character typed in a control, after its key-down handler let it pass.
// ENTER is typed as "\r".
struct KeyChar
{
    QChar ch;
    bool swallowed = false;

    void swallow() { swallowed = true; }
};

class FocusEvents : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using KeyDownHandler = std::function<void(KeyDown &)>;
    using KeyCharHandler = std::function<void(KeyChar &)>;

    // Watches the focus inside `window` (a top-level widget).
    explicit FocusEvents(QWidget *window);
    ~FocusEvents() override;

    void setEnterHandler(QWidget *control, Handler handler);
    void setExitHandler(QWidget *control, Handler handler);
    void setKeyDownHandler(QWidget *control, KeyDownHandler handler);
    void setKeyCharHandler(QWidget *control, KeyCharHandler handler);

    template <class T> void onEnter(QWidget *control, T *object, void (T::*handler)())
    {
        setEnterHandler(control, [object, handler] { (object->*handler)(); });
    }
    template <class T> void onExit(QWidget *control, T *object, void (T::*handler)())
    {
        setExitHandler(control, [object, handler] { (object->*handler)(); });
    }
    template <class T> void onKeyDown(QWidget *control, T *object, void (T::*handler)(KeyDown &))
    {
        setKeyDownHandler(control, [object, handler](KeyDown &k) { (object->*handler)(k); });
    }
    template <class T> void onKeyChar(QWidget *control, T *object, void (T::*handler)(KeyChar &))
    {
        setKeyCharHandler(control, [object, handler](KeyChar &k) { (object->*handler)(k); });
    }

    // The button that takes ENTER from every control of the window while it
    // is enabled and visible; nullptr for none.
    void setDefaultButton(QAbstractButton *button);
    QAbstractButton *defaultButton() const { return defaultButton_; }

    // A control that gets ENTER itself even while the default button is
    // enabled (a multi-line text, or a field whose ENTER has its own action).
    void setWantsEnter(QWidget *control, bool wants = true);

    // The control whose enter handler ran last (with or without a handler).
    QWidget *current() const { return current_; }

    // Compares where the focus is with `current` and runs the handlers due.
    // Runs by itself on every focus change inside the window; callable after
    // moving focus in a window that is not active.
    void settle();

    // Forgets `current` without running its exit handler; done when the
    // window is hidden, so it starts afresh when shown again.
    void forget();

    bool handlerRunning() const { return busy_; }

    // While held, focus changes run no handlers; releasing compares at once.
    // A form holds its events from showing until its activation handler has
    // run, so the control Qt focuses first on showing is not entered and
    // left before the activation handler puts the focus where it belongs.
    void hold();
    void release();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *focusedControl() const;
    QWidget *controlFor(QWidget *widget) const;
    bool handleKeyPress(QWidget *receiver, QEvent *event);
    bool handleMousePress(QWidget *receiver);
    bool inWindow(const QWidget *widget) const;

    QWidget *window_;
    QPointer<QWidget> current_;
    QPointer<QAbstractButton> defaultButton_;
    QHash<const QWidget *, Handler> enter_;
    QHash<const QWidget *, Handler> exit_;
    QHash<const QWidget *, KeyDownHandler> keyDown_;
    QHash<const QWidget *, KeyCharHandler> keyChar_;
    QSet<const QWidget *> wantsEnter_;
    bool busy_ = false;
    bool held_ = false;

    // Propagation of one key press to the parents passes the filter again;
    // only its first delivery is handled.
    const QEvent *lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyReceiver_;

    // Set while handlers run when another window was shown meanwhile, and
    // after a settle that did not leave the focus where it was going.
    bool foreignWindowShown_ = false;
    QPointer<QWidget> refusedTarget_;
};

} // namespace ui
