#pragma once

// The series committee's window «Serietabeller»: the member chooses the
// folder of received reports (and, if there is one, last season's division
// list), and sees each table with its places, points and marks, each team's
// findings, and what could not be read. A received report can be opened to
// look at; the page, the PDF and next season's list are saved from here.
//
// A thin view over committeeseason, divisionlist and standingspage: it reads its fields, calls
// them, and shows what they give. Opened modally from the main window:
//
//     Tserietabeller tables;
//     main.openModal(tables);

#include "platform/form.h"
#include "reporting/receivedreports.h"
#include "rules/standings.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// A received report to look at, read only.
class Tmottattrapport : public ui::Form
{
    Q_OBJECT

public:
    Tmottattrapport();
    void showReport(const QString &title, const QString &text);

    QPlainTextEdit *tekst = nullptr;
    QPushButton *Lukkknapp = nullptr;

protected:
    void FormActivate() override;
};

class Tserietabeller : public ui::Form
{
    Q_OBJECT

public:
    Tserietabeller();

    const standings::Season &season() const { return season_; }

    QLineEdit *mappe = nullptr;         // the folder of received reports
    QPushButton *Mappeknapp = nullptr;  // "Velg mappe ..."
    QLineEdit *fjorliste = nullptr;     // last season's list, optional
    QPushButton *Listeknapp = nullptr;  // "Velg liste ..."
    QLineEdit *krets = nullptr;         // a district for its own series, optional
    QPushButton *Beregnknapp = nullptr; // "Beregn tabellene"
    QComboBox *tabellvalg = nullptr;    // which table
    QTableWidget *lagtabell = nullptr;  // the chosen table's teams
    QPlainTextEdit *funn = nullptr;     // the chosen team's findings, what was not read
    QLabel *status = nullptr;           // a line of what was read
    QPushButton *Apneknapp = nullptr;   // "Åpne rapport"
    QPushButton *Nettknapp = nullptr;   // "Lagre nettside ..."
    QPushButton *Pdfknapp = nullptr;    // "Lagre PDF ..."
    QPushButton *Nesteknapp = nullptr;  // "Lagre divisjonsliste ..."
    QPushButton *Lukkknapp = nullptr;   // "Lukk"

    void MappeknappClick();
    void ListeknappClick();
    void BeregnknappClick();
    void tabellvalgChange();
    void lagtabellChange();
    void ApneknappClick();
    void NettknappClick();
    void PdfknappClick();
    void NesteknappClick();

protected:
    void FormActivate() override;

private:
    const standings::Team *chosenTeam() const;
    void setSaving(bool on);
    // «serietabeller-2023.html», or «kretsserien-sunnmøre-2023.html» for a district.
    QString suggestedName(const QString &suffix) const;
    QString inFolder(const QString &name) const;

    receivedreports::Received received_;
    // The folder of received reports the tables were computed from.
    QString folder_;
    standings::Season season_;
    QStringList problems_;
    QString district_; // the district the tables were computed for; empty: the whole series
    bool computed_ = false;
};
