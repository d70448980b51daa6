/*
 * Routes bound keys to a window's controls through a single event filter on the whole application.
 * That filter is created the first time a key is bound. It keeps a list of (key, control) bindings
 * for each top-level window, in the order they were bound. applyKeyList walks the key list, binds
 * the Program rows through bindKey, and names every listed control's keys in its accessible
 * description. For each key press, the filter finds the receiving widget's window and tries that
 * window's bindings in order. It acts on the first control the user can reach and consumes the
 * press; otherwise the press goes on as usual.
 */
#include "platform/keyrouter.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMap>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace ui {

namespace {

// The QPointer reads null once the control is destroyed, so a stale binding is skipped rather than
// used.
struct Binding
{
    QKeyCombination key;
    QPointer<QWidget> control;
};

// A button is pressed. A page key turns a page of a text that only a click
// would reach (a help text lying over the window's fields, which keep the
// focus). Any other key gives the control the focus (a list).
void use(QWidget *control, QKeyCombination key)
{
    // click() emits pressed, released and clicked, just as a mouse click would.
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->click();
        return;
    }
    auto *text = qobject_cast<QAbstractScrollArea *>(control);
    if (text && (key.key() == Qt::Key_PageDown || key.key() == Qt::Key_PageUp)) {
        text->verticalScrollBar()->triggerAction(key.key() == Qt::Key_PageDown
                                                     ? QAbstractSlider::SliderPageStepAdd
                                                     : QAbstractSlider::SliderPageStepSub);
        return;
    }
    control->setFocus(Qt::ShortcutFocusReason);
}

// One filter on the application: it sees a key press before the focused
// control and before the control's own key handlers.
class KeyRouter : public QObject
{
public:
    static KeyRouter &instance()
    {
        // A static local is initialised once, on the first call. The router is parented to qApp,
        // so it is deleted along with it, and the application object must already exist before the
        // first bind.
        static KeyRouter *router = [] {
            auto *made = new KeyRouter(qApp);
            qApp->installEventFilter(made);
            return made;
        }();
        return *router;
    }

    void bind(QWidget *window, QKeyCombination key, QWidget *control)
    {
        // The destroyed connection is made only when a window gets its first binding. When the
        // window dies its whole list is dropped, so a later widget at the same address does not
        // inherit the old bindings.
        if (!bindings_.contains(window)) {
            connect(window, &QObject::destroyed, this,
                    [this, window] { bindings_.remove(window); });
        }
        // Duplicate bindings are appended, not merged. The eventFilter loop stops at the first
        // reachable control in this order.
        bindings_[window].append({key, control});
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses sent to widgets are looked at. Everything else passes through
        // untouched.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        const auto found = bindings_.constFind(window);
        if (found == bindings_.constEnd())
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        // The keypad and group-switch modifiers are removed so that, for example, a digit typed on
        // the numeric keypad matches the same binding as the top-row digit.
        const QKeyCombination pressed(press->modifiers() &
                                          ~(Qt::KeypadModifier | Qt::GroupSwitchModifier),
                                      Qt::Key(press->key()));
        for (const Binding &binding : *found) {
            // The null check comes first, because canReach would otherwise be given a destroyed
            // control.
            if (binding.key == pressed && binding.control && canReach(binding.control)) {
                use(binding.control, pressed);
                // Returning true consumes the press. The focused control and its own handlers
                // never see it.
                return true;
            }
        }
        return false;
    }

private:
    using QObject::QObject;
    QHash<QWidget *, QList<Binding>> bindings_;
};

} // namespace

// childAt gives the deepest visible child at the control's centre. A panel laid over the control
// returns that panel, so the result is false. A child of the control, such as a scroll area's
// viewport, still counts as reaching the control.
bool canReach(const QWidget *control)
{
    const QWidget *window = control->window();
    if (!window->isVisible() || !control->isVisible() || !control->isEnabled())
        return false;
    const QPoint centre = control->mapTo(window, control->rect().center());
    const QWidget *top = window->childAt(centre);
    return top == control || (top && control->isAncestorOf(top));
}

void bindKey(QWidget *window, const QKeySequence &key, QWidget *control)
{
    // An empty sequence or a null control binds nothing. Only the first key combination of a
    // sequence is bound.
    if (key.isEmpty() || !control)
        return;
    KeyRouter::instance().bind(window, key[0], control);
}

void applyKeyList(QWidget *window, std::initializer_list<keylist::Screen> screens)
{
    // The texts are gathered for each control first, so a control listed more than once gets a
    // single description. For example, a close button listed with Alt+K and Esc gets «Hurtigtast:
    // Alt+K, Esc».
    QMap<QWidget *, QStringList> keysOf;
    for (const keylist::Key &key : keylist::keys()) {
        if (std::find(screens.begin(), screens.end(), key.screen) == screens.end())
            continue;
        auto *control = window->findChild<QWidget *>(QLatin1StringView(key.control));
        if (!control)
            continue;
        // Equal texts are kept only once, in the order they first appear.
        if (!keysOf[control].contains(keylist::keyText(key.keys)))
            keysOf[control].append(keylist::keyText(key.keys));
        // Rows of other bindings are still named in the description but are not bound here,
        // because their window, caption or menu already gives the key its meaning.
        if (key.binding != keylist::Binding::Program)
            continue;
        bindKey(window, QKeySequence::fromString(key.keys.toString(), QKeySequence::PortableText),
                control);
    }
    for (auto it = keysOf.cbegin(); it != keysOf.cend(); ++it)
        it.key()->setAccessibleDescription(u"Hurtigtast: "_qs + it.value().join(u", "_qs));
}

} // namespace ui
