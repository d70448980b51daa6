#include "platform/form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace ui {

namespace {

class ExecRunner final : public ModalRunner
{
public:
    int run(Form &child) override { return child.showModal(); }
};

ExecRunner execRunner;
ModalRunner *installedRunner = nullptr;

} // namespace

ModalRunner &modalRunner()
{
    return installedRunner ? *installedRunner : static_cast<ModalRunner &>(execRunner);
}

void setModalRunner(ModalRunner *runner)
{
    installedRunner = runner;
}

Form::Form(QWidget *parent) : QDialog(parent), events_(this)
{
    // A window of the program has no "What's this" button and no help hint.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Form::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}

int Form::showModal()
{
    // exec() shows the window and then runs its loop; the activation is
    // queued so that it runs inside that loop, with the window on the screen.
    const QPointer<Form> self = this;
    QTimer::singleShot(0, this, [self] {
        if (Form *form = self; form && form->isVisible())
            form->activate();
    });
    return exec();
}

void Form::showAndActivate()
{
    show();
    raise();
    activateWindow();
    activate();
}

void Form::activate()
{
    ++activations_;
    const QPointer<Form> self = this;
    FormActivate();
    if (self)
        events_.release();
}

int Form::openModal(Form &child)
{
    const QPointer<Form> self = this;
    const int result = modalRunner().run(child);
    if (self && isVisible())
        activate();
    return result;
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    events_.hold();
    if (!centred_)
        return;
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    // A window larger than the screen (a small screen, or a large display
    // scale) keeps its title bar and its top left on the screen, where it
    // can be grabbed and moved, rather than hanging over both edges.
    if (frame.width() > available.width())
        frame.moveLeft(available.left());
    if (frame.height() > available.height())
        frame.moveTop(available.top());
    move(frame.topLeft());
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close on ESC and click its default push button on ENTER;
    // neither belongs to these windows.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace ui
