#pragma once

// The main window: the program's hub with its three numbered menu choices, the
// help and statutes panel, the about box button and the ways to end the
// program. It shows the report directory in its status bar and, once a report
// has been opened, the active report line above the menu.
//
// Other windows write into it:
//
//     windows.mainWindow()->showActiveReport(line);    // a report was opened
//     windows.mainWindow()->showReportDirectory(path); // a directory was confirmed
//     windows.mainWindow()->closeActiveReport();

#include "app/programwindows.h"
#include "platform/form.h"

#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class Thovedprogram : public ui::Form
{
    Q_OBJECT

public:
    explicit Thovedprogram(ProgramWindows &windows);

    // A report was opened: the active report line gets `line`, is centred
    // over the menu and shown, and "SKRIV / LES  RAPPORT" is enabled.
    void showActiveReport(const QString &line);
    // No report is open any more: "SKRIV / LES  RAPPORT" is disabled and the
    // active report line emptied and hidden.
    void closeActiveReport();
    // Shows a report directory's full path in the status bar.
    void showReportDirectory(const QString &path);

    QFrame *hode = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *hovedmeny = nullptr;
    QGroupBox *inn = nullptr;
    QPushButton *SpeedButton14 = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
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
    void SpeedButton15Click();
    void SpeedButton1Click();
    void SpeedButton23Click();
    void utskriftsknappClick();
    void SpeedButton16Click();
    void SpeedButton18Click();

    void buildControls();
    void wireHandlers();
    void showTextPanel(const QString &heading, QPlainTextEdit *text, bool printable);
    bool openWindow(ProgramWindow which);

    ProgramWindows &windows_;
};
