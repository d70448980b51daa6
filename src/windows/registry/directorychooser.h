#pragma once

// The report directory chooser: moves the working directory (which is the
// report directory), creates new report directories, and either confirms the
// choice, which goes straight on to the registry window, or cancels it, which
// moves the working directory back to where it was when the dialog became
// active. Closing it by its close box does neither.

#include "platform/form.h"
#include "windowset/windowset.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DirectoryList;
}

class Tvelgkatalog : public ui::Form
{
    Q_OBJECT

public:
    explicit Tvelgkatalog(WindowSet &windows);

    // The working directory when the dialog last became active.
    const QString &directoryAtActivation() const { return directoryAtActivation_; }

    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    ui::DirectoryList *DirectoryListBox1 = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label23 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *dirny = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn3 = nullptr;

protected:
    void FormActivate() override;

private:
    void buildControls();
    void wireHandlers();

    void SpeedButton1Click();
    void dirnyKeyDown(ui::KeyDown &key);
    void BitBtn1Click();
    void BitBtn3Click();

    WindowSet &windows_;
    QString directoryAtActivation_;
};
