#pragma once

// The report registry window: the list of the reports in the report directory
// (RAPPORT.VSR) above a form of entry fields for one report. The user creates
// a report on the first free number, changes or copies one by clicking its
// row, and opens one, which fills the report context, marks the report as
// open in the main window, closes this window and opens the result entry
// window.
//
// The window is a view of the program's ReportRegistry (windows.reports()):
// its list shows the registry's reports, its handlers read the fields, call
// one operation of the registry and write back what it gives. The list keeps
// its rows while the window is closed.

#include "ledger/reportregistry.h"
#include "platform/form.h"
#include "windowset/windowset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class StringGrid;
}

class Tstevneform : public ui::Form
{
    Q_OBJECT

public:
    explicit Tstevneform(WindowSet &windows);

    // The ten cells of the registry's report `row` (column 0 the report
    // number); empty texts for a row the list does not have.
    QStringList reportRow(int row) const;
    // Reports in the list as last loaded or saved.
    int reportCount() const;

    QFrame *Panel1 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QLineEdit *nr = nullptr;
    QLineEdit *klubbnavn = nullptr;
    QLineEdit *divisjon = nullptr;
    QLineEdit *dato = nullptr;
    QLineEdit *kontaktperson = nullptr;
    QLineEdit *adresse = nullptr;
    QLineEdit *telefon = nullptr;
    QLineEdit *mail = nullptr;
    QLineEdit *krets = nullptr;
    QLineEdit *ar = nullptr;
    QLabel *Label1 = nullptr; // the date field's two-line label
    QRadioButton *Kvinner = nullptr;
    QRadioButton *Menn = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *Panel2 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *Button3 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Label7 = nullptr;
    ui::StringGrid *arrangementsliste = nullptr;
    QFrame *Panel9 = nullptr;
    QLabel *Label19 = nullptr;
    QPushButton *SpeedButton23 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

protected:
    void FormActivate() override;

private:
    void FormCreate();
    void arrangementslisteMouseDown();
    void arrangementslisteDblClick();
    void nrChange();
    void KvinnerClick();
    void MennClick();
    // The key-down handler of every entry field, `field` its place in
    // entryFields(): ENTER and Down go to the next field, Up to the one before.
    // ENTER in the number first fills the form from the report it names; an
    // empty number keeps its keys; the year's ENTER saves (arKeyPress).
    void fieldKeyDown(ui::KeyDown &key, std::size_t field);
    void nrExit();
    void arKeyPress(ui::KeyChar &key);
    void SpeedButton2Click();
    void Button3Click();
    // Claims the report just opened for this copy, or, when another copy has
    // it, asks whether to look at it or take it over.
    void claimOpenReport();
    void Button2Click();
    void SpeedButton3Click();
    void SpeedButton23Click();

    void buildControls();
    void wireHandlers();

    void loadList();
    RegistryFields readFields() const;
    void writeFields(const RegistryFields &fields);
    void showSave(const SaveOutcome &outcome, const RegistryFields &fields);
    void showReport(int number);
    void showListSize();
    void showNewReportRow(int row);
    // Selects `row` with the list scrolled to show `rowsAbove` rows above it
    // (fewer near the top).
    void selectRow(int row, int rowsAbove);
    void setGenderLabels();
    void uncheckGender();
    void moveFocus(RegistryFocus focus);
    // The entry fields from top to bottom of each column, left to right:
    // the order ENTER and the arrow keys walk them in.
    std::array<QLineEdit *, 10> entryFields() const;
    void showDirectoryName(const QString &name);

    WindowSet &windows_;
    ReportRegistry &reports_;
};
