/*
 * Builds the about box by hand at fixed pixel positions: a white, sunken panel holds three
 * pictures and six captions (product, year, purpose, genders, points table, producer and contact),
 * and an OK button below it accepts the dialog. Every widget comes from the ui::make and
 * ui::makeCaption helpers with a parent, an object name and a position; the object names are what
 * the accessible-name table and other lookups match against, so renaming one changes what those
 * find.
 */
#include "app/aboutbox.h"

#include "platform/controls.h"
#include "platform/formkit.h"
#include "platform/pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The label takes the pixmap's own width and height, so the picture is shown whole with no
// cropping or padding.
QLabel *makePicture(QWidget *parent, const char *name, int left, int top, const QPixmap &pixmap)
{
    auto *label = ui::make<QLabel>(parent, name, left, top, pixmap.width(), pixmap.height());
    label->setPixmap(pixmap);
    return label;
}

} // namespace

TAboutBox::TAboutBox()
{
    setObjectName(u"AboutBox"_qs);
    setWindowTitle(u"PONTAREL"_qs);
    setClientSize(512, 256);
    setFont(ui::pixelFont("Tahoma", 11));

    Panel1 = ui::make<QFrame>(this, "Panel1", 8, 8, 496, 201);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel gets a copy of its palette with a white background and black text; without
    // setAutoFillBackground the white would not be painted.
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(white);
    Panel1->setAutoFillBackground(true);

    ProgramIcon = makePicture(Panel1, "ProgramIcon", 14, 12, stopwatchPicture(64));
    ProductName = ui::makeCaption(Panel1, "ProductName", 96, 8, u"PONTAREL"_qs,
                                  ui::pixelFont("Arial", 27, true));
    // The year caption is made at 0,0 and moved only once its size is known: 16 pixels right of
    // the product name, with its bottom 4 pixels above the product name's bottom.
    Version =
        ui::makeCaption(Panel1, "Version", 0, 0, u"2023"_qs, ui::pixelFont("Arial", 16, true));
    Version->move(ProductName->x() + ProductName->width() + 16,
                  ProductName->y() + ProductName->height() - Version->height() - 4);
    Comments = ui::makeCaption(Panel1, "Comments", 96, 58, u"Resultatrapport for veteranserien"_qs,
                               ui::pixelFont("Arial", 13, true));
    Genders = ui::makeCaption(Panel1, "Genders", 96, 82, u"MENN  og  KVINNER"_qs,
                              ui::pixelFont("Arial", 13));
    PointsTable =
        ui::makeCaption(Panel1, "PointsTable", 96, 106,
                        u"Poengtabell: forbundets tabell for veteranserien i friidrett"_qs,
                        ui::pixelFont("Arial", 10));
    Image2 = makePicture(Panel1, "Image2", 416, 12, medalPicture(64));
    Image3 = makePicture(Panel1, "Image3", 14, 124, trackPicture(64));
    Producer = ui::makeCaption(Panel1, "Producer", 96, 140,
                               u"Programmet er produsert av PONTAREL-gruppen"_qs,
                               ui::pixelFont("Arial", 10));
    Contact = ui::makeCaption(Panel1, "Contact", 96, 162,
                              u"Spørsmål og feilmeldinger: se programsidene og README"_qs,
                              ui::pixelFont("Arial", 10));

    // The button sits under the panel, which ends at 8 + 201 = 209.
    OKButton = ui::make<QPushButton>(this, "OKButton", 218, 218, 75, 30);
    OKButton->setText(u"&OK"_qs);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    // As the default button, OK is also triggered by Enter.
    setDefaultButton(OKButton);
    // Called last, after every widget exists; in this class it does nothing.
    FormCreate();
}

// accept() closes the dialog with the accepted result.
void TAboutBox::OKButtonClick()
{
    accept();
}
