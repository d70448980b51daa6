#pragma once

// The season window: the secretary reads the season's results (a spreadsheet's
// text file, or rows pasted from the spreadsheet), sees every row with its
// points or the reason it was refused, which rows the best legal report takes
// and for which team and group, and the new totals against the current ones;
// after a confirmation that names the files, the reports' group files are
// replaced by the selection, all of them or none (the old ones kept as
// backups); a write that was interrupted is completed or rolled back when
// the window next reads, and the user is told which.
//
// A thin view over seasonplan::SeasonPlan and seasonview: it reads its
// fields, calls them, and shows what they give. Opened modally from the
// result entry window, in the report directory (the working directory):
//
//     Tsesongform season;
//     season.setReportNumbers(openReport.number);
//     entry.openModal(season);
//     if (season.written()) ... reload what the entry shows

#include "platform/form.h"
#include "rules/seasonplan.h"

#include <QSet>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class Tsesongform : public ui::Form
{
    Q_OBJECT

public:
    Tsesongform();

    // The reports to choose for, «1» or «1,2» (highest priority first).
    void setReportNumbers(const QString &numbers);
    // The report this program has open (its owner file is ours, so the
    // selection may write it without taking it again) and whether it was
    // opened only to look, in which case nothing may be written.
    void setOpenReport(const QString &number, bool lookOnly);
    // Whether group files were written since the window was last shown.
    bool written() const { return written_; }
    const seasonplan::SeasonPlan &plan() const { return plan_; }

    QLineEdit *rapporter = nullptr;     // report numbers
    QLineEdit *filnavn = nullptr;       // the pool file
    QPushButton *Blaknapp = nullptr;    // "Velg fil ..."
    QPlainTextEdit *limtekst = nullptr; // pasted rows
    QPushButton *Lesknapp = nullptr;    // "Les inn og velg"
    QTableWidget *resultater = nullptr; // every row
    QLabel *summer = nullptr;           // totals and refused rows
    QPushButton *Skrivknapp = nullptr;  // "Skriv utvalget ..."
    QPushButton *Lukkknapp = nullptr;   // "Lukk"

    void BlaknappClick();
    void LesknappClick();
    void SkrivknappClick();
    // A row above 1500 points checked or unchecked in «Merknad»: the
    // selection is made again with or without it.
    void resultaterItemChanged(QTableWidgetItem *item);

protected:
    void FormActivate() override;

private:
    void showPlan();

    seasonplan::SeasonPlan plan_;
    QStringList numbers_; // the reports read, as typed
    QString openReport_;
    bool lookOnly_ = false;
    bool loaded_ = false;
    bool written_ = false;
    bool showing_ = false;
    QSet<int> includedHigh_; // pool lines above 1500 points the user includes
};
