#include "platform/controls.h"
#include "platform/stringgrid.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// A ten-column list as the report list is laid out: heading row, a number
// column, hidden columns in the middle.
struct Fixture
{
    QWidget window;
    ui::StringGrid *grid = ui::make<ui::StringGrid>(&window, "liste", 0, 0, 400, 200);

    Fixture()
    {
        window.resize(420, 220);
        grid->setCols(4);
        grid->setRows(6);
        grid->setDefaultRowHeight(26);
        grid->setHeadingHeight(26);
        for (int col = 0; col < 4; ++col)
            grid->setColWidth(col, 80);
        grid->setCell(0, 0, u" Nr"_qs);
        grid->setCell(1, 0, u" Klubbnavn"_qs);
        for (int row = 1; row < 6; ++row) {
            grid->setCell(0, row, QString::number(row));
            grid->setCell(1, row, u"Klubb %1"_qs.arg(row));
        }
        window.show();
    }

    QPoint centreOf(int col, int row) const
    {
        const QRect cell = grid->visualItemRect(grid->item(row - grid->fixedRows(), col));
        return cell.center();
    }
};

} // namespace

class TestStringGrid : public QObject
{
    Q_OBJECT

private slots:
    void cellsByColumnAndRow();
    void outsideTheGrid();
    void headingRowIsRowZero();
    void noFixedRow();
    void hiddenColumnsKeepData();
    void selectedAndTopRow();
    void clearing();
    void mouseDownAfterSelection();
    void doubleClick();
};

void TestStringGrid::cellsByColumnAndRow()
{
    Fixture f;
    QCOMPARE(f.grid->rows(), 6);
    QCOMPARE(f.grid->cols(), 4);
    QCOMPARE(f.grid->rowCount(), 5); // the heading row is the header, not a table row
    QCOMPARE(f.grid->cell(1, 3), u"Klubb 3"_qs);
    QCOMPARE(f.grid->item(2, 1)->text(), u"Klubb 3"_qs);
    QCOMPARE(f.grid->cell(2, 3), QString());
    f.grid->setCell(3, 5, u"2023"_qs);
    QCOMPARE(f.grid->cell(3, 5), u"2023"_qs);

    // Growing keeps what is there; shrinking drops the rows beyond.
    f.grid->setRows(8);
    QCOMPARE(f.grid->cell(1, 5), u"Klubb 5"_qs);
    QCOMPARE(f.grid->cell(1, 7), QString());
    f.grid->setRows(3);
    QCOMPARE(f.grid->rows(), 3);
    QCOMPARE(f.grid->cell(1, 2), u"Klubb 2"_qs);
    f.grid->setRows(6);
    QCOMPARE(f.grid->cell(1, 5), QString());
}

void TestStringGrid::outsideTheGrid()
{
    Fixture f;
    f.grid->setCell(4, 1, u"x"_qs);
    f.grid->setCell(0, 6, u"x"_qs);
    f.grid->setCell(-1, 1, u"x"_qs);
    f.grid->setCell(0, -1, u"x"_qs);
    QCOMPARE(f.grid->cols(), 4);
    QCOMPARE(f.grid->rows(), 6);
    QCOMPARE(f.grid->cell(4, 1), QString());
    QCOMPARE(f.grid->cell(0, 6), QString());
    QCOMPARE(f.grid->cell(-1, -1), QString());
    f.grid->setRow(0); // the heading row cannot be selected
    f.grid->setRow(9);
    QCOMPARE(f.grid->row(), -1);
}

void TestStringGrid::headingRowIsRowZero()
{
    Fixture f;
    QCOMPARE(f.grid->cell(0, 0), u" Nr"_qs);
    QCOMPARE(f.grid->horizontalHeaderItem(1)->text(), u" Klubbnavn"_qs);
    QVERIFY(f.grid->horizontalHeader()->isVisible());
    QCOMPARE(f.grid->horizontalHeader()->height(), 26);
    // Headings never set (columns 2 and 3), or set empty, show nothing, not
    // the column's number.
    f.grid->setCell(1, 0, QString());
    for (int col = 1; col < 4; ++col)
        QCOMPARE(f.grid->model()->headerData(col, Qt::Horizontal).toString(), QString());
    f.grid->setCell(1, 0, u" Klubbnavn"_qs);
    // Scrolling moves the data rows only; the headings stay.
    f.grid->setTopRow(4);
    QCOMPARE(f.grid->cell(1, 0), u" Klubbnavn"_qs);
    QCOMPARE(f.grid->cellAt(QPoint(100, 5)), QPoint(1, 0));
    f.grid->setHeadingHeight(0);
    QVERIFY(!f.grid->horizontalHeader()->isVisible());
}

void TestStringGrid::noFixedRow()
{
    Fixture f;
    f.grid->setFixedRows(0);
    QCOMPARE(f.grid->rows(), 6);
    QVERIFY(!f.grid->horizontalHeader()->isVisible());
    f.grid->setCell(1, 0, u"første"_qs);
    QCOMPARE(f.grid->item(0, 1)->text(), u"første"_qs);
    f.grid->setRow(0);
    QCOMPARE(f.grid->row(), 0);
}

void TestStringGrid::hiddenColumnsKeepData()
{
    Fixture f;
    f.grid->setCell(2, 1, u"Kari Nordmann"_qs);
    f.grid->setColWidth(2, 0);
    QVERIFY(f.grid->isColumnHidden(2));
    QCOMPARE(f.grid->colWidth(2), 0);
    QCOMPARE(f.grid->cell(2, 1), u"Kari Nordmann"_qs);
    f.grid->setCell(2, 2, u"Skrevet skjult"_qs);
    QCOMPARE(f.grid->cell(2, 2), u"Skrevet skjult"_qs);
    QCOMPARE(f.grid->colWidth(1), 80);
    f.grid->setColWidth(2, 60);
    QVERIFY(!f.grid->isColumnHidden(2));
    QCOMPARE(f.grid->colWidth(2), 60);
}

void TestStringGrid::selectedAndTopRow()
{
    Fixture f;
    f.grid->setRow(3);
    QCOMPARE(f.grid->row(), 3);
    QCOMPARE(f.grid->currentRow(), 2);
    // Whole-row selection: every cell of row 3 is selected.
    QCOMPARE(f.grid->selectedItems().size(), 2); // the two filled cells
    f.grid->setRows(30);
    f.grid->setTopRow(12);
    QCOMPARE(f.grid->topRow(), 12);
    QCOMPARE(f.grid->rowAt(0), 11);
    f.grid->setTopRow(-5);
    QCOMPARE(f.grid->topRow(), 1);
}

void TestStringGrid::clearing()
{
    Fixture f;
    f.grid->clearRow(2);
    QCOMPARE(f.grid->cell(0, 2), QString());
    QCOMPARE(f.grid->cell(1, 2), QString());
    QCOMPARE(f.grid->cell(1, 3), u"Klubb 3"_qs);
    f.grid->clearCells();
    for (int row = 1; row < 6; ++row)
        QCOMPARE(f.grid->cell(1, row), QString());
    QCOMPARE(f.grid->cell(1, 0), u" Klubbnavn"_qs);
    QCOMPARE(f.grid->rows(), 6);
}

void TestStringGrid::mouseDownAfterSelection()
{
    // The handler of a press reads the row the press selected.
    Fixture f;
    f.grid->setRow(1);
    int rowSeen = -1;
    QPoint cellSeen;
    QObject::connect(f.grid, &ui::StringGrid::mouseDown, [&](Qt::MouseButton, QPoint at) {
        rowSeen = f.grid->row();
        cellSeen = f.grid->cellAt(at);
    });
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.centreOf(1, 4));
    QCOMPARE(rowSeen, 4);
    QCOMPARE(cellSeen, QPoint(1, 4));

    // A press below the last row is on no cell and keeps the selection.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 190));
    QCOMPARE(cellSeen, QPoint(-1, -1));
    QCOMPARE(rowSeen, 4);

    // A press on the heading row reports row 0 and selects nothing new.
    QTest::mouseClick(f.grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
    QCOMPARE(cellSeen, QPoint(1, 0));
    QCOMPARE(rowSeen, 4);
}

void TestStringGrid::doubleClick()
{
    Fixture f;
    QSignalSpy spy(f.grid, &ui::StringGrid::dblClick);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.centreOf(1, 2));
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, f.centreOf(1, 2));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(f.grid->row(), 2);
}

QTEST_MAIN(TestStringGrid)
#include "test_stringgrid.moc"
