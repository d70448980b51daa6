#pragma once

// The about box: the product, its version and what it is for, with an OK
// button that closes it.

#include "platform/form.h"

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public ui::Form
{
    Q_OBJECT

public:
    TAboutBox();

    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Comments = nullptr;
    QLabel *Genders = nullptr;
    QLabel *PointsTable = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Producer = nullptr;
    QLabel *Contact = nullptr;
    QPushButton *OKButton = nullptr;

private:
    void FormCreate() {}
    void OKButtonClick();
};
