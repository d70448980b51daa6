#pragma once

// The main window: the program's hub with its three numbered menu choices, the
// help and statutes panel, the about box button and the ways to end the
// program. It shows the report directory in its status bar and, once a report
// has been opened, the active report line above the menu.
//
// It shows the open report as the registry model tells it (a report opened,
// a directory confirmed); the directory chooser writes the directory's path:
//
//     windows.reports().setActiveReportLine(line);     // the line shown, menu choice 3 on
//     windows.reports().closeActiveReport();           // hidden, menu choice 3 off
//     windows.mainWindow()->showReportDirectory(path); // a directory was confirmed

#include "app/programwindows.h"
#include "platform/form.h"

#include <QString>

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Tserietabeller;

class Thovedprogram : public ui::Form
{
    Q_OBJECT

public:
    explicit Thovedprogram(ProgramWindows &windows);
    ~Thovedprogram() override;

    // Shows a report directory's full path in the status bar.
    void showReportDirectory(const QString &path);

    QFrame *hode = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *hovedmeny = nullptr;
    QGroupBox *inn = nullptr;
    QPushButton *SpeedButton14 = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
    // The series committee's tables, menu choice 4.
    QPushButton *serietabeller = nullptr;
    QLabel *Label12 = nullptr;
    QPushButton *SpeedButton16 = nullptr;
    QPushButton *SpeedButton15 = nullptr;
    QPushButton *SpeedButton18 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QFrame *Panel9 = nullptr;
    QLabel *Label28 = nullptr;
    QPushButton *SpeedButton23 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *utskriftsknapp = nullptr;
    QPushButton *SpeedButton2 = nullptr;

protected:
    void FormActivate() override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormKeyDown(QKeyEvent *event);

    void SpeedButton14Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void serietabellerClick();
    void SpeedButton15Click();
    void SpeedButton1Click();
    void SpeedButton23Click();
    void utskriftsknappClick();
    void SpeedButton16Click();
    void SpeedButton18Click();

    void buildControls();
    void wireHandlers();
    // The registry's open report: its line centred over the menu and shown,
    // "SKRIV / LES  RAPPORT" enabled; or, with no report open, the line
    // emptied and hidden and the menu choice disabled.
    void showOpenReport();
    void showActiveReport(const QString &line);
    void closeActiveReport();
    void showTextPanel(const QString &heading, QPlainTextEdit *text, bool printable);
    bool openWindow(ProgramWindow which);

    ProgramWindows &windows_;
    // Made on first use and kept, so its folder and tables stay between openings.
    std::unique_ptr<Tserietabeller> tables_;
};
