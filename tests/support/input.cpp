/*
 * Drives widgets with QTest key and mouse events, aimed at whichever control holds the focus, or
 * at a cell's centre in a grid's viewport.
 */
#include "support/input.h"

#include <QApplication>
#include <QTest>

QWidget *focused()
{
    return QApplication::focusWidget();
}

void key(int k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focused(), Qt::Key(k), modifiers);
}

void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

void retype(const QString &text)
{
    // Ctrl+A selects everything so the typed text replaces it; with nothing to type, Delete clears
    // the selection instead.
    key(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        key(Qt::Key_Delete);
    else
        type(text);
}

void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

bool activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

QPoint cellCentre(const ui::StringGrid *grid, int column, int row)
{
    // Grid rows count the fixed rows but the model's do not: row 3 with one fixed row becomes
    // model row 2.
    return grid->visualRect(grid->model()->index(row - grid->fixedRows(), column)).center();
}

void clickCell(ui::StringGrid *grid, int column, int row, Qt::MouseButton button)
{
    QTest::mouseClick(grid->viewport(), button, {}, cellCentre(grid, column, row));
}

void doubleClickCell(ui::StringGrid *grid, int column, int row)
{
    clickCell(grid, column, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, column, row));
}
