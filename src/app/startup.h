#pragma once

// Checks made before the application object exists.

#include <QString>

// A message in Norwegian and English telling how to start the program when
// there is no display to show its windows on (no DISPLAY, no WAYLAND_DISPLAY
// and no QT_QPA_PLATFORM chosen); empty when a display may be there.
QString missingDisplayMessage();
