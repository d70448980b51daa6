/*
 * Shows a text grid addressed as (col, row) on top of a QTableWidget, where row 0 can be a heading
 * row kept in the horizontal header items. fixedRows_ (0 or 1) is the offset between grid rows and
 * table rows: grid row r is table row r - fixedRows_, and with a heading row, grid row 0 is the
 * heading. Every cell read and write goes through inside() and itemFor(), so out-of-range reads
 * give empty text and out-of-range writes are dropped. Presses on cells or on the heading both
 * come out as mouseDown in the grid's own coordinates.
 */
#include "platform/stringgrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace ui {

// The vertical header is hidden, so the only heading visible is the optional heading row. Fixed
// sections with a minimum size of 0 let widths and heights be set to any value, down to nothing.
StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    // Presses on the heading never reach mousePressEvent, so this filter routes them to
    // eventFilter, which turns them into mouseDown.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setRowSelect(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
}

int StringGrid::rows() const
{
    // Counts the heading row as a row. For example, fixedRows_ 1 and 4 table rows gives 5.
    return rowCount() + fixedRows_;
}

void StringGrid::setRows(int count)
{
    // The heading row takes no table row. With a heading, setRows(1) leaves 0 table rows; counts
    // below that are clamped to 0.
    setRowCount(std::max(0, count - fixedRows_));
}

void StringGrid::setCols(int count)
{
    setColumnCount(std::max(0, count));
    // A heading without an item shows the column's number; a grid's
    // headings are empty until they are set.
    for (int col = 0; col < columnCount(); ++col) {
        // Creating items only where none exist keeps any heading texts that were already set.
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem);
    }
}

void StringGrid::setFixedRows(int count)
{
    // Any positive count becomes 1, so fixedRows_ is always 0 or 1.
    const int wanted = count > 0 ? 1 : 0;
    if (wanted == fixedRows_)
        return;
    // The total is taken before the offset changes, so the grid keeps its row count. For example,
    // 5 rows with a heading are 4 table rows; turning the heading off gives 5 table rows. Heading
    // texts stay in the header items and are not moved into a row.
    const int total = rows();
    fixedRows_ = wanted;
    horizontalHeader()->setVisible(fixedRows_ == 1);
    setRows(total);
}

bool StringGrid::inside(int col, int row) const
{
    return col >= 0 && col < columnCount() && row >= 0 && row < rows();
}

QTableWidgetItem *StringGrid::itemFor(int col, int row, bool create)
{
    // With a heading row, row 0 maps to the column's header item rather than a table item.
    if (row < fixedRows_) {
        QTableWidgetItem *heading = horizontalHeaderItem(col);
        if (!heading && create) {
            heading = new QTableWidgetItem;
            setHorizontalHeaderItem(col, heading);
        }
        return heading;
    }
    QTableWidgetItem *cellItem = item(row - fixedRows_, col);
    if (!cellItem && create) {
        cellItem = new QTableWidgetItem;
        setItem(row - fixedRows_, col, cellItem);
    }
    return cellItem;
}

QString StringGrid::cell(int col, int row) const
{
    if (!inside(col, row))
        return {};
    const QTableWidgetItem *found =
        row < fixedRows_ ? horizontalHeaderItem(col) : item(row - fixedRows_, col);
    return found ? found->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    if (!inside(col, row))
        return;
    // Writing empty text to a data cell that has no item creates none, so clearing does not
    // allocate. Heading items are always created.
    QTableWidgetItem *target = itemFor(col, row, !text.isEmpty() || row < fixedRows_);
    if (target)
        target->setText(text);
}

void StringGrid::clearRow(int row)
{
    for (int col = 0; col < columnCount(); ++col)
        setCell(col, row, QString());
}

void StringGrid::clearCells()
{
    // Starts below the heading row, so headings keep their texts.
    for (int row = fixedRows_; row < rows(); ++row)
        clearRow(row);
}

void StringGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= columnCount())
        return;
    // Hiding leaves the stored width alone. Only a positive width sets it again.
    setColumnHidden(col, width <= 0);
    if (width > 0)
        setColumnWidth(col, width);
}

int StringGrid::colWidth(int col) const
{
    // A hidden column reads as width 0, matching what setColWidth(col, 0) wrote.
    if (col < 0 || col >= columnCount() || isColumnHidden(col))
        return 0;
    return columnWidth(col);
}

void StringGrid::setDefaultRowHeight(int height)
{
    // The default only affects rows added later, so existing table rows are resized one by one.
    // The heading's height is set separately by setHeadingHeight.
    verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height);
}

void StringGrid::setHeadingHeight(int height)
{
    // Without a heading row the header stays hidden, whatever height is asked for.
    if (fixedRows_ == 0)
        return;
    horizontalHeader()->setVisible(height > 0);
    if (height > 0)
        horizontalHeader()->setFixedHeight(height);
}

void StringGrid::setRowSelect(bool wholeRows)
{
    setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows
                                   : QAbstractItemView::SelectItems);
}

int StringGrid::row() const
{
    const int current = currentRow();
    // Maps the table's current row back to grid numbering. -1 (no current row) passes through
    // unchanged.
    return current < 0 ? -1 : current + fixedRows_;
}

void StringGrid::setRow(int row)
{
    // The heading row and rows past the end cannot be selected. The current column is kept, or
    // column 0 when there is none.
    if (row < fixedRows_ || row >= rows())
        return;
    const int col = std::max(0, currentColumn());
    setCurrentCell(row - fixedRows_, col);
}

int StringGrid::topRow() const
{
    // With ScrollPerItem the scroll value counts rows. For example, a value of 3 with a heading
    // row is grid row 4.
    return verticalScrollBar()->value() + fixedRows_;
}

void StringGrid::setTopRow(int row)
{
    // The scroll range follows row changes only at the next layout; bring it
    // up to date so that a row just added can be scrolled to at once.
    updateGeometries();
    // Rows at or above the heading clamp to 0. The scroll bar clamps values past its maximum.
    verticalScrollBar()->setValue(std::max(0, row - fixedRows_));
}

QPoint StringGrid::cellAt(QPoint position) const
{
    // The heading sits above the viewport, so a point on it gets a negative y here.
    const QPoint inViewport = viewport()->mapFrom(this, position);
    const int col = columnAt(inViewport.x());
    if (col < 0)
        return {-1, -1};
    if (inViewport.y() < 0) {
        const QHeaderView *heading = horizontalHeader();
        // The header's geometry is relative to the grid, which is why it is compared with the
        // unmapped position.
        if (fixedRows_ == 1 && heading->isVisible() && heading->geometry().contains(position))
            return {col, 0};
        return {-1, -1};
    }
    const int tableRow = rowAt(inViewport.y());
    if (tableRow < 0)
        return {-1, -1};
    return {col, tableRow + fixedRows_};
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    // The grid takes the focus before it acts on the press. When the control
    // it takes the focus from refuses to be left (its exit handler puts the
    // focus back), the press is dropped: no new selection, no mouseDown.
    if ((focusPolicy() & Qt::ClickFocus) && !hasFocus()) {
        setFocus(Qt::MouseFocusReason);
        // The focus change may have been refused during setFocus. Comparing the window's focus
        // widget detects that.
        if (window()->focusWidget() != this)
            return;
    }
    QTableWidget::mousePressEvent(event);
    // Emitted after the base class handled the press, so the selection has already moved. The
    // point is mapped from viewport to grid coordinates.
    emit mouseDown(event->button(), viewport()->mapTo(this, event->position().toPoint()));
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit dblClick();
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the heading row is a press on the grid, as on a form's grid.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The cast is sound because the event type was checked just above.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        emit mouseDown(mouse->button(),
                       horizontalHeader()->viewport()->mapTo(this, mouse->position().toPoint()));
    }
    // The press still goes on to the header itself.
    return QTableWidget::eventFilter(watched, event);
}

} // namespace ui
