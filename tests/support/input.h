#pragma once

// Input as the user gives it, through real key and mouse events on the
// offscreen platform, and what a window manager would do between windows.

#include "platform/stringgrid.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

// The control that has the keyboard focus, or null.
QWidget *focused();

// A key press and release on the focused control.
void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` into the focused control, a key for each character.
void type(const QString &text);

// Types over what the focused field holds, selecting it all by the keyboard
// (Ctrl+A); an empty text deletes it.
void retype(const QString &text);

// Focuses `field`, selects its text and types over it; an empty text deletes
// it.
void retype(QLineEdit *field, const QString &text);

// Without a window manager nothing gives a window back its activation after
// another one closed; the test does what the window manager would.
bool activate(QWidget *window);

// The centre of a grid cell, in the coordinates of the grid's viewport.
QPoint cellCentre(const ui::StringGrid *grid, int column, int row);

void clickCell(ui::StringGrid *grid, int column, int row, Qt::MouseButton button = Qt::LeftButton);

// A click followed by the double-click event, as a real double click arrives
// (QTest sends only the latter).
void doubleClickCell(ui::StringGrid *grid, int column, int row);
