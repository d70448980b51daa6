#pragma once

// The small pictures of the main window and the about box, drawn rather than
// shipped so that they look the same on every machine.

#include <QIcon>
#include <QPixmap>

QIcon folderIcon();
QIcon printerIcon();
QPixmap stopwatchPicture(int size);
QPixmap medalPicture(int size);
QPixmap trackPicture(int size);
