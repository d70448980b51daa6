#pragma once

// The main window's keyboard: the digits 1 to 4 of the main keyboard pick the
// menu choices whatever Shift, Ctrl or Alt is held, and Alt+X alone
// asks to end the program.
//
//     menuChoiceForKey(Qt::Key_2, Qt::AltModifier, 0)          == 2
//     menuChoiceForKey(Qt::Key_1, Qt::KeypadModifier, 0)       == 0  (keypad)
//     menuChoiceForKey(Qt::Key_Exclam, Qt::ShiftModifier, 10)  == 1  (Shift+1)

#include <Qt>

// 1..4 for the menu choice a key press picks, 0 for none. With Shift the
// digit keys type other characters (Shift+1 is «!» on most layouts), so the
// key is also recognised by its X keycode (10 to 13 for the digit row's first
// four keys); pass 0 when the platform has none.
int menuChoiceForKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);

// Whether the key press is X with Alt and neither Shift nor Ctrl.
bool isExitKey(int key, Qt::KeyboardModifiers modifiers);
