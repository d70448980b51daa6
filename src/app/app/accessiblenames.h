#pragma once

// The names a screen reader says for the controls of the program's windows.
//
// The windows name their controls as the program's own code does ("faar",
// "SpeedButton17"), and many buttons carry only a picture, an "X" or a "?".
// applyAccessibleNames() gives every control that takes the focus or can be
// pressed a Norwegian accessible name: from the table below where the control
// is listed ("faar" -> "Fødselsår", the "?" beside the athlete field ->
// "Hjelp til navnesøk"), otherwise from its caption or its hint. Controls a
// window has not built (yet) are passed over. ProgramWindows names each
// window's controls when it builds the window.

#include "app/programwindows.h"

#include <QString>

#include <span>

class QWidget;

struct AccessibleName
{
    ProgramWindow window;
    const char *control; // objectName
    const char16_t *name;
};

// The named controls of all six windows.
std::span<const AccessibleName> accessibleNameTable();

// Names the controls of every window, building those not built yet.
void applyAccessibleNames(ProgramWindows &windows);

// Names the controls below `window` with the table entries for `which`.
void applyAccessibleNames(QWidget *window, ProgramWindow which);

// Every window of the program is a dialog to Qt, and a screen reader says
// «dialog» for each. The main window stays open the whole run and is the
// program's own window: from this call on (once, before it is built) it is
// announced as a window. Calling it again does nothing.
void announceMainWindowAsWindow();

// Whether a screen reader needs a name for `widget`: it takes the focus or it
// is a button. Parts of a control that Qt builds inside it (the edit field of
// a combo box, the corner button of a grid) go by their control's name.
bool needsAccessibleName(const QWidget *widget, const QWidget *window);
