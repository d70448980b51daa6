#pragma once

// The report registry window: the list of the reports in the report directory
// (RAPPORT.VSR) above a form of entry fields for one report. The user creates
// a report on the first free number, changes or copies one by clicking its
// row, and opens one, which fills the report context, marks the report as
// open in the main window, closes this window and opens the result entry
// window.
//
// The list keeps its rows while the window is closed: the report's header data
// are read from the row of the open report (reportRow()).

#include "app/programwindows.h"
#include "platform/form.h"

#include <QString>
#include <QStringList>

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
    explicit Tstevneform(ProgramWindows &windows);

    // The ten cells of list row `row` (column 0 the report number); empty texts
    // for a row the list does not have.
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
    void nrKeyDown(ui::KeyDown &key);
    void nrExit();
    void klubbnavnKeyDown(ui::KeyDown &key);
    void divisjonKeyDown(ui::KeyDown &key);
    void datoKeyDown(ui::KeyDown &key);
    void kontaktpersonKeyDown(ui::KeyDown &key);
    void adresseKeyDown(ui::KeyDown &key);
    void telefonKeyDown(ui::KeyDown &key);
    void mailKeyDown(ui::KeyDown &key);
    void kretsKeyDown(ui::KeyDown &key);
    void arKeyDown(ui::KeyDown &key);
    void arKeyPress(ui::KeyChar &key);
    void SpeedButton2Click();
    void Button3Click();
    void Button2Click();
    void SpeedButton3Click();
    void SpeedButton23Click();

    void buildControls();
    void wireHandlers();

    void loadList();
    void saveReport();
    void takeRow(int row);
    void fillFields(int row);
    void takeDivision(const QString &stored);
    void setGenderLabels();
    void uncheckGender();
    std::uint8_t chosenGender() const;
    void setListRows(int count);
    void showNewReportRow(int row);
    void selectRow(int row, int topRow);
    void moveFocus(ui::KeyDown &key, QWidget *forward, QWidget *back);

    ProgramWindows &windows_;
};
