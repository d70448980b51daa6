#pragma once

// A grid of text cells addressed by column and row, as the windows' lists
// are described: cell(col, row), row 0 the heading row, the selected row, the
// top row, hidden columns that keep their data.
//
// With one fixed row (the default) row 0 is the heading row: its texts are
// the column headings, which stay in place while the rows scroll, and it is
// never selected. rows() counts it; rows 1 .. rows()-1 hold the data. With no
// fixed row, row 0 is an ordinary row.
//
//     auto *arrangementsliste = ui::make<ui::StringGrid>(this, "arrangementsliste",
//                                                        20, 260, 800, 321);
//     arrangementsliste->setCols(10);
//     arrangementsliste->setRows(2);
//     arrangementsliste->setCell(1, 0, u" Klubbnavn"_qs);
//     arrangementsliste->setColWidth(4, 0);              // hidden, keeps its data
//     arrangementsliste->setCell(0, 1, u"1"_qs);
//     arrangementsliste->setRow(1);
//     connect(arrangementsliste, &ui::StringGrid::mouseDown, this, &Tstevneform::...);
//
// Reads outside the grid give an empty text; writes outside it are dropped.

#include <QPoint>
#include <QTableWidget>

namespace ui {

class StringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit StringGrid(QWidget *parent = nullptr);

    // Rows and columns, the heading row included.
    int rows() const;
    void setRows(int count);
    int cols() const { return columnCount(); }
    void setCols(int count);

    // 0 or 1: whether row 0 is the heading row.
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Empties every cell of `row` (the headings of row 0 too).
    void clearRow(int row);
    // Empties every cell below the heading row; counts stay.
    void clearCells();

    // Width 0 hides the column; its cells keep their texts.
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    // Height of every data row, and of the heading row (0 hides it).
    void setDefaultRowHeight(int height);
    void setHeadingHeight(int height);

    // Selecting whole rows (the default) or single cells.
    void setRowSelect(bool wholeRows);

    // The selected row in the grid's numbering, -1 when none.
    int row() const;
    void setRow(int row);
    // The first data row shown at the top; setTopRow scrolls as far as it can.
    int topRow() const;
    void setTopRow(int row);

    // The cell under a point in the grid's own coordinates, as
    // QPoint(col, row); (-1, -1) when the point is on no cell. A point on the
    // heading row gives row 0.
    QPoint cellAt(QPoint position) const;

signals:
    // A mouse button went down on the grid, after the grid moved its
    // selection for it; `position` in the grid's own coordinates.
    void mouseDown(Qt::MouseButton button, QPoint position);
    // A double click anywhere on the cells, after the grid handled it.
    void dblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inside(int col, int row) const;
    QTableWidgetItem *itemFor(int col, int row, bool create);

    int fixedRows_ = 1;
};

} // namespace ui
