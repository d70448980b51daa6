#pragma once

// The small pictures of the windows, drawn rather than shipped so that they
// look the same on every machine.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The main window and the about box.
QIcon folderIcon();
QIcon smallPrinterIcon();
QPixmap stopwatchPicture(int size);
QPixmap medalPicture(int size);
QPixmap trackPicture(int size);

// The toolbar pictures of the total report and the editor, 24 by 24.
QIcon printerIcon();
QIcon textFileIcon();
QIcon sheetIcon(const QString &mark, const QColor &colour);
QIcon diskIcon();
QIcon eraseIcon();

// The entry window's help and delete buttons.
QIcon helpPicture();
QIcon deletePicture();
