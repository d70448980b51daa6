#pragma once

// Keys that press a window's buttons from wherever the focus is in it, for
// the buttons the classic toolkit's speed buttons kept from the keyboard
// (they are no tab stops), the lists only a click reached and the pages of
// the help texts, and the accessible description that names them.
//
//     ui::applyKeyList(entryWindow, {keylist::Screen::Entry, keylist::Screen::TotalReport});
//
// A bound key is looked at before the focused control sees it. It presses the
// first of its buttons the user can reach (canReach), in the order they were
// bound; when none can be reached, the key goes on to the control as if it
// were not bound, so Esc or Alt+1 keep any meaning they have there.

#include "platform/keylist.h"

#include <QKeySequence>

#include <initializer_list>

class QWidget;

namespace ui {

// Shown, enabled, in a shown window, and not covered by another control at
// its centre (a panel laid over it, such as a help text).
bool canReach(const QWidget *control);

// From now on `key` (one key with its modifiers) pressed anywhere in
// `window` clicks `control` while the user can reach it, or gives it the
// focus when it is no button (a list that only the mouse could reach). Page
// Up and Page Down turn the pages of a text (a help text) instead.
void bindKey(QWidget *window, const QKeySequence &key, QWidget *control);

// Binds the keys of `screens` marked keylist::Binding::Program to the
// window's controls of those names, and gives every listed control an
// accessible description naming its keys («Hurtigtast: Alt+L»). Controls
// the window does not have are passed over.
void applyKeyList(QWidget *window, std::initializer_list<keylist::Screen> screens);

} // namespace ui
