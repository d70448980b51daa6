#pragma once

// Opens the user guide in the desktop's browser: what `pontarel
// --brukerveiledning` (the menu entry «PONTAREL brukerveiledning») does
// instead of showing the windows.

#include <QString>

// Hands the guide that lies relative to `programDirectory` (see
// userguide::candidates) to the desktop to open. Empty when it was handed
// over; otherwise a Norwegian message saying where it was looked for, or that
// the desktop could not open it.
QString openUserGuide(const QString &programDirectory);
