#include "platform/focusevents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

// Enough for any real chain of handlers moving the focus on; a pair of
// handlers that keep sending it back and forth stops here instead of hanging.
constexpr int maxHandlerRounds = 64;

constexpr Qt::KeyboardModifiers heldModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

FocusEvents::FocusEvents(QWidget *window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && inWindow(now))
            settle();
    });
}

FocusEvents::~FocusEvents()
{
    qApp->removeEventFilter(this);
}

void FocusEvents::setEnterHandler(QWidget *control, Handler handler)
{
    enter_.insert(control, std::move(handler));
}

void FocusEvents::setExitHandler(QWidget *control, Handler handler)
{
    exit_.insert(control, std::move(handler));
}

void FocusEvents::setKeyDownHandler(QWidget *control, KeyDownHandler handler)
{
    keyDown_.insert(control, std::move(handler));
}

void FocusEvents::setKeyCharHandler(QWidget *control, KeyCharHandler handler)
{
    keyChar_.insert(control, std::move(handler));
}

void FocusEvents::setDefaultButton(QAbstractButton *button)
{
    defaultButton_ = button;
}

void FocusEvents::setWantsEnter(QWidget *control, bool wants)
{
    if (wants)
        wantsEnter_.insert(control);
    else
        wantsEnter_.remove(control);
}

bool FocusEvents::inWindow(const QWidget *widget) const
{
    return widget && widget->window() == window_;
}

QWidget *FocusEvents::controlFor(QWidget *widget) const
{
    // A composite control (a spin box, an editable combo box) gives the focus
    // to an inner widget; its handlers are registered on the outer one.
    for (QWidget *w = widget; w && w != window_; w = w->parentWidget()) {
        if (enter_.contains(w) || exit_.contains(w) || keyDown_.contains(w) || keyChar_.contains(w))
            return w;
        if (w->isWindow())
            break;
    }
    return widget;
}

QWidget *FocusEvents::focusedControl() const
{
    if (!window_->isVisible())
        return nullptr;
    // The window's own record of its focus child, which holds also while a
    // message box is in front and the application's focus widget is in the box.
    QWidget *focus = window_->focusWidget();
    if (!focus || !inWindow(focus))
        return nullptr;
    return controlFor(focus);
}

void FocusEvents::hold()
{
    held_ = true;
}

void FocusEvents::release()
{
    if (!held_)
        return;
    held_ = false;
    settle();
}

void FocusEvents::settle()
{
    if (busy_ || held_)
        return; // the running round compares again when its handler returns
    QWidget *target = focusedControl();
    if (!target || target == current_)
        return;

    busy_ = true;
    foreignWindowShown_ = false;
    const QPointer<QWidget> firstTarget = target;
    const QPointer<FocusEvents> alive = this;
    for (int round = 0; round < maxHandlerRounds; ++round) {
        QWidget *now = focusedControl();
        if (!now || now == current_)
            break;
        if (current_) {
            // The control left is no longer current once its exit handler
            // starts, so a handler that moves the focus on does not exit twice.
            QWidget *left = current_;
            current_ = nullptr;
            if (const auto handler = exit_.value(left))
                handler();
        } else {
            current_ = now;
            if (const auto handler = enter_.value(now))
                handler();
        }
        if (!alive)
            return;
    }
    busy_ = false;

    if (firstTarget && (focusedControl() != firstTarget || foreignWindowShown_)) {
        // The mouse press that started this move is delivered after us; it
        // must not reach a control the handlers turned the focus away from.
        refusedTarget_ = firstTarget;
        QTimer::singleShot(0, this, [this] { refusedTarget_ = nullptr; });
    }
}

void FocusEvents::forget()
{
    current_ = nullptr;
}

bool FocusEvents::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (busy_ && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget != window_)
                foreignWindowShown_ = true;
        }
        break;
    case QEvent::Hide:
        if (watched == window_ && !event->spontaneous())
            forget();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        lastKeyEvent_ = nullptr;
        break;
    case QEvent::KeyPress:
        if (watched->isWidgetType() && inWindow(static_cast<QWidget *>(watched)))
            return handleKeyPress(static_cast<QWidget *>(watched), event);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (refusedTarget_ && watched->isWidgetType() && inWindow(static_cast<QWidget *>(watched)))
            return handleMousePress(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return false;
}

bool FocusEvents::handleMousePress(QWidget *receiver)
{
    return receiver == refusedTarget_ || refusedTarget_->isAncestorOf(receiver);
}

bool FocusEvents::handleKeyPress(QWidget *receiver, QEvent *event)
{
    // A key the control ignored travels on to its parents through this
    // filter; only the first delivery counts.
    if (event == lastKeyEvent_ && lastKeyReceiver_ && receiver->isAncestorOf(lastKeyReceiver_))
        return false;
    lastKeyEvent_ = event;
    lastKeyReceiver_ = receiver;

    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false; // moves the focus; never a control's key

    // controlFor stops below the window: a handler registered on the window
    // itself hears keys only while the window holds the focus, not the keys
    // its controls pass on.
    QWidget *control = controlFor(receiver);

    const bool plainEnter = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                            (keyEvent->modifiers() & heldModifiers) == Qt::NoModifier;
    if (plainEnter) {
        if (auto *button = qobject_cast<QPushButton *>(receiver)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        QAbstractButton *const defaultButton = defaultButton_;
        if (defaultButton && defaultButton->isEnabled() && defaultButton->isVisible() &&
            !wantsEnter_.contains(control)) {
            defaultButton->click();
            return true;
        }
    }

    const QPointer<FocusEvents> alive = this;
    if (const auto handler = keyDown_.value(control)) {
        KeyDown down{key, keyEvent->modifiers() & ~Qt::KeypadModifier};
        handler(down);
        if (!alive || down.swallowed)
            return true;
    }
    if (const auto handler = keyChar_.value(control); handler && !keyEvent->text().isEmpty()) {
        KeyChar typed{keyEvent->text().front()};
        handler(typed);
        if (!alive || typed.swallowed)
            return true;
    }
    return false;
}

} // namespace ui
