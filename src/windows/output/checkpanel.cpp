/*
 * Shows the check of the report against the rules in the total report view. showCheck takes a new
 * listing, puts the counted total beside TOTALSUM and fills the findings list. kontrollClick opens
 * the panel and marks the grid's rows, and closeCheck hides it and clears those marks. The panel
 * keeps its own copy of the listing in listing_, which both markRows and showFindingRow read.
 * Moving through the list scrolls the grid to the finding's row.
 */
#include "output/checkpanel.h"

#include "platform/controls.h"
#include "platform/formkit.h"
#include "platform/stringgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace ui::colours;

// A finding's row is painted white on this dark red, and an uncounted result's text in this grey.
const QColor findingBackground(0xa0, 0x00, 0x00);
const QColor uncountedText(0x90, 0x90, 0x90);

const QString kTitle = u"KONTROLL MOT STATUTTENE"_qs;

// The panel covers the listing from here down, so that the rows above stay in
// view while a finding is chosen.
constexpr int kPanelTop = 232;
// Rows above a chosen finding's row when the listing scrolls to it.
constexpr int kRowsAboveFinding = 2;

} // namespace

// The panel spans the grid's width and runs from y 232 to the grid's bottom; for example, a grid
// whose bottom is at 531 gives a panel 300 pixels high. It starts hidden.
CheckPanel::CheckPanel(QWidget *view, ui::StringGrid *grid) : QFrame(view), grid_(grid)
{
    setObjectName(u"kontrollPanel"_qs);
    const QRect gridPlace = grid->geometry();
    ui::place(this, gridPlace.left(), kPanelTop, gridPlace.width(),
              gridPlace.bottom() + 1 - kPanelTop);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    ui::paintBackground(this, silver);

    // Beside TOTALSUM, right of its value.
    tellendeTekst = ui::makeCaption(view, "tellendeTekst", 310, 434, u"Tellende sum :"_qs,
                                    ui::pixelFont("Arial", 14, true));
    ui::paintText(tellendeTekst, maroon);
    tellendeSum = ui::makeLabel(view, "tellendeSum", 428, 434);
    tellendeSum->setFont(ui::pixelFont("Arial", 14, true));
    ui::paintText(tellendeSum, maroon);

    kontrollKnapp = ui::make<QPushButton>(view, "kontrollKnapp", 600, 466, 150, 36);
    kontrollKnapp->setText(u"&Kontroll"_qs);
    kontrollKnapp->setFont(ui::pixelFont("Arial", 16, true));
    kontrollKnapp->setToolTip(u" Kontroller rapporten mot statuttene "_qs);
    kontrollKnapp->setFocusPolicy(Qt::StrongFocus);

    kontrollTittel = ui::makeLabel(this, "kontrollTittel", 8, 6, kTitle);
    kontrollTittel->setFont(ui::pixelFont("Arial", 14, true));
    ui::paintText(kontrollTittel, maroon);
    // Placed from width() and height(), so the panel's own geometry must already be set above.
    lukkKontroll = ui::make<QPushButton>(this, "lukkKontroll", width() - 32, 4, 26, 24);
    lukkKontroll->setText(u"X"_qs);
    lukkKontroll->setFont(ui::pixelFont("Arial", 14, true));
    lukkKontroll->setToolTip(u"Lukk kontrollen"_qs);
    lukkKontroll->setFocusPolicy(Qt::NoFocus);
    ui::paintText(lukkKontroll, Qt::red);
    // The findings list fills the panel below the title, with 8-pixel margins.
    funnliste = ui::make<QListWidget>(this, "funnliste", 8, 32, width() - 16, height() - 40);
    funnliste->setFont(ui::pixelFont("Arial", 12));
    funnliste->setWordWrap(true);
    funnliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(kontrollKnapp, &QPushButton::clicked, this, &CheckPanel::kontrollClick);
    connect(lukkKontroll, &QPushButton::clicked, this, &CheckPanel::closeCheck);
    connect(funnliste, &QListWidget::currentRowChanged, this, &CheckPanel::showFindingRow);
    hide();
}

// Closed first, so a panel left open over an older listing does not stay open on a new one. Marks
// are redrawn from listing_ only when the panel is next opened.
void CheckPanel::showCheck(const CheckListing &listing)
{
    closeCheck();
    listing_ = listing;
    // The counted total is shown even when the check failed.
    ui::setLabelText(tellendeSum, listing_.countedText);
    funnliste->clear();
    // A failed check shows its reason as the only line, under the bare title.
    if (!listing_.failure.isEmpty()) {
        ui::setLabelText(kontrollTittel, kTitle);
        funnliste->addItem(listing_.failure);
        return;
    }
    ui::setLabelText(kontrollTittel, kTitle + u":  "_qs + listing_.summary);
    // With no findings the list holds a single explanatory line; it matches no item, so
    // showFindingRow ignores it.
    if (listing_.items.isEmpty())
        funnliste->addItem(u"Rapporten bryter ingen av reglene kontrollen kjenner."_qs);
    for (const CheckListing::Item &item : listing_.items)
        funnliste->addItem(item.text);
}

void CheckPanel::kontrollClick()
{
    // The button toggles the panel.
    if (isVisible()) {
        closeCheck();
        return;
    }
    markRows(true);
    raise();
    show();
    funnliste->setFocus();
    // Choosing the first finding fires currentRowChanged, which scrolls the grid to that finding's
    // row.
    if (funnliste->count() > 0 && funnliste->currentRow() < 0)
        funnliste->setCurrentRow(0);
}

void CheckPanel::closeCheck()
{
    // Checked before hiding, because hiding the panel moves focus out of it. Focus goes back to
    // the button only when it was inside the panel.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    markRows(false);
    if (hadFocus)
        kontrollKnapp->setFocus();
}

void CheckPanel::keyPressEvent(QKeyEvent *event)
{
    // Only an unmodified Esc closes the panel; every other key goes to QFrame.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeCheck();
        return;
    }
    QFrame::keyPressEvent(event);
}

// item is a list row index, matching listing_.items only while the list holds those items;
// out-of-range rows and findings without a listing row are ignored.
void CheckPanel::showFindingRow(int item)
{
    if (item < 0 || item >= listing_.items.size())
        return;
    const int row = listing_.items[item].listingRow;
    if (row < 1)
        return;
    // Leaves two rows above the finding in view, never scrolling above listing row 1; for example,
    // row 10 puts row 8 at the top.
    grid_->setTopRow(std::max(1, row - kRowsAboveFinding));
    grid_->setRow(row);
}

// Every row from 1 on is cleared first. Uncounted rows are greyed, then findings are painted red,
// so a row in both ends up red.
void CheckPanel::markRows(bool marked)
{
    // The listing's grid has one fixed row: listing row r is table row r - 1.
    const auto paintRow = [this](int row, const QBrush &background, const QBrush &text) {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            QTableWidgetItem *cell = grid_->item(row - 1, c);
            if (!cell) {
                // Clearing skips cells that do not exist; cells are created only when there is
                // colour to put on them.
                if (background.style() == Qt::NoBrush && text.style() == Qt::NoBrush)
                    continue;
                cell = new QTableWidgetItem;
                grid_->setItem(row - 1, c, cell);
            }
            cell->setBackground(background);
            cell->setForeground(text);
        }
    };
    for (int r = 1; r < grid_->rows(); ++r)
        paintRow(r, QBrush(), QBrush());
    if (!marked)
        return;
    for (const int r : listing_.uncountedRows)
        paintRow(r, QBrush(), uncountedText);
    for (const int r : listing_.findingRows)
        paintRow(r, findingBackground, Qt::white);
}
