#include "app/menukeys.h"

int menuChoiceForKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    if (modifiers.testFlag(Qt::KeypadModifier))
        return 0;
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        return key - Qt::Key_0;
    // X keycodes of the digit row: 10 is the key for 1, 11 for 2, and so on.
    if (nativeScanCode >= 10 && nativeScanCode <= 13)
        return int(nativeScanCode) - 9;
    return 0;
}

bool isExitKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return key == Qt::Key_X && held == Qt::AltModifier;
}
