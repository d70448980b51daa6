#pragma once

// The base of every window of the program: a dialog created once at start-up
// and shown modally as often as it is needed, with the activation the
// windows' rules expect.
//
// - Creation: a window's constructor builds its controls (ui::make), wires
//   its handlers and ends by calling its own FormCreate().
// - Activation: FormActivate() runs each time the window is shown, and again
//   when a window of the program that it opened with openModal() has closed.
//   It never runs because a message box opened or closed (Qt's
//   WindowActivate is not used). The focus events of a window that is being
//   shown start once its FormActivate has run: only the control that
//   FormActivate gives the focus to is entered.
// - Size and place: a fixed client size in pixels; centred on the screen each
//   time it is shown unless placed otherwise with setCentred(false).
// - Keys: ESC does not close the window and ENTER never clicks a button on
//   its own; the focus events decide (see focusevents.h).
//
// Example:
//
//     class Tvelgkatalog : public ui::Form
//     {
//     public:
//         Tvelgkatalog() {
//             setClientSize(494, 333);
//             BitBtn1 = ui::make<QPushButton>(this, "BitBtn1", 55, 280, 129, 33);
//             setDefaultButton(BitBtn1);
//             connect(BitBtn1, &QPushButton::clicked, this, &Tvelgkatalog::BitBtn1Click);
//             FormCreate();
//         }
//     protected:
//         void FormActivate() override;
//     };
//
//     main window:   velgkatalog.showModal();
//     from a window: openModal(stevneform);   // FormActivate of this runs again after

#include "platform/focusevents.h"

#include <QDialog>

#include <functional>

class QAbstractButton;

namespace ui {

class Form;

// How one window opens another modally. The program's runner shows the child
// with Form::showModal(); tests install a runner that records the opening and
// drives the child without a nested event loop.
class ModalRunner
{
public:
    virtual ~ModalRunner() = default;
    virtual int run(Form &child) = 0;
};

// The runner in force; the program's own unless a test installed another.
ModalRunner &modalRunner();
// Installs `runner` (not owned); nullptr restores the program's own.
void setModalRunner(ModalRunner *runner);

class Form : public QDialog
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    // Fixed client area of width x height pixels.
    void setClientSize(int width, int height);
    // Centre on the screen when shown (the default).
    void setCentred(bool centred) { centred_ = centred; }

    // Shows the window modally and returns when it has closed; FormActivate
    // runs once the window is on the screen.
    int showModal();
    // Shows the window without a modal loop and runs FormActivate at once:
    // for the main window at start-up and for tests that drive a window.
    // (A plain show() leaves the focus events held until activate() runs.)
    void showAndActivate();
    // Runs FormActivate now.
    void activate();

    // Opens `child` modally through the modal runner; when it has closed and
    // this window is still shown, FormActivate of this window runs again.
    int openModal(Form &child);

    FocusEvents &events() { return events_; }
    // The button that takes ENTER (see FocusEvents::setDefaultButton).
    void setDefaultButton(QAbstractButton *button) { events_.setDefaultButton(button); }

    // Handler wiring for the window's own member functions.
    template <class W> void onEnter(QWidget *control, void (W::*handler)())
    {
        events_.onEnter(control, static_cast<W *>(this), handler);
    }
    template <class W> void onExit(QWidget *control, void (W::*handler)())
    {
        events_.onExit(control, static_cast<W *>(this), handler);
    }
    template <class W> void onKeyDown(QWidget *control, void (W::*handler)(KeyDown &))
    {
        events_.onKeyDown(control, static_cast<W *>(this), handler);
    }
    template <class W> void onKeyChar(QWidget *control, void (W::*handler)(KeyChar &))
    {
        events_.onKeyChar(control, static_cast<W *>(this), handler);
    }

    // How often FormActivate has run; for tests.
    int activationCount() const { return activations_; }

protected:
    virtual void FormActivate() {}

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    FocusEvents events_;
    bool centred_ = true;
    int activations_ = 0;
};

} // namespace ui
