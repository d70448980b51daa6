#pragma once

// The check of the report in the total report view: the counted total beside
// TOTALSUM, and the «Kontroll» button, which opens a panel over the lower part
// of the listing with one line per finding and marks the listing's rows
// (a finding's row in red, a result that does not count in grey) while the
// panel is open. Everything it shows comes from checkListing (core); the view
// hands it a new listing after every build.
//
//     checkPanel = new CheckPanel(view, StringGrid1);
//     checkPanel->showCheck(checkStoredReport(...));   // after each build
//     checkPanel->closeCheck();                         // the view closes
//
// Keys: Alt+K or the button opens and closes the panel; in the list, moving
// to a finding shows its row in the listing; Esc closes the panel.

#include "reporting/checklisting.h"

#include <QFrame>

class QLabel;
class QListWidget;
class QPushButton;
namespace ui {
class StringGrid;
}

class CheckPanel : public QFrame
{
    Q_OBJECT

public:
    // Places the counted total and the button on `view` and itself, hidden,
    // over the lower part of `grid`, both children of `view`.
    CheckPanel(QWidget *view, ui::StringGrid *grid);

    // The check of the report just built; closes the panel.
    void showCheck(const CheckListing &listing);
    // «Kontroll»: opens the panel, or closes it when open.
    void kontrollClick();
    // Hides the panel and takes the marks off the listing.
    void closeCheck();

    const CheckListing &listing() const { return listing_; }

    QLabel *tellendeTekst = nullptr;
    QLabel *tellendeSum = nullptr;
    QPushButton *kontrollKnapp = nullptr;
    QLabel *kontrollTittel = nullptr;
    QPushButton *lukkKontroll = nullptr;
    QListWidget *funnliste = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showFindingRow(int item);
    void markRows(bool marked);

    ui::StringGrid *grid_;
    CheckListing listing_;
};
