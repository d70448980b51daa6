#pragma once

// The program with the real registry windows, stand-ins for nothing else, and
// doubles for boxes, pointer and modal runs, in a fresh working directory.

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "platform/doubles.h"
#include "platform/stringgrid.h"
#include "registry/reportlistfile.h"
#include "tempworkdir.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

struct Program
{
    TempWorkDir dir;
    RecordingBoxes boxes;
    RecordingPointer pointer;
    RecordingModalRunner runner;
    ProgramWindows windows;

    Program()
    {
        windows.quitProgram = [] {
        };
        windows.createWindows();
    }

    ReportContext &context() { return windows.context(); }
};

// Without a window manager nothing gives a window back its activation; the
// test does what the window manager would.
inline bool activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The centre of a list cell, in the coordinates of the list's viewport.
inline QPoint cellCentre(ui::StringGrid *grid, int column, int row)
{
    return grid->visualRect(grid->model()->index(row - grid->fixedRows(), column)).center();
}

inline void clickCell(ui::StringGrid *grid, int column, int row,
                      Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(grid->viewport(), button, {}, cellCentre(grid, column, row));
}

inline void doubleClickCell(ui::StringGrid *grid, int column, int row)
{
    // A double click is a click followed by the double-click event; QTest
    // sends only the latter.
    clickCell(grid, column, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, column, row));
}

// Replaces a field's text as the user would: select all, type.
inline void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}
