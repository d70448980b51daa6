#pragma once

// The pieces every window builds its form from: the forms' colours by name,
// the ways a control is coloured, and the panels, speed buttons and captions
// the forms are made of. A window's own choices (a panel's shadow, the font
// of a caption, how far a colour reaches) are arguments, so two windows that
// differ say so where they build the control.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ui {

// The forms' colours, named as the forms name them.
namespace colours {
inline constexpr QColor maroon(0x80, 0x00, 0x00);
inline constexpr QColor teal(0x00, 0x80, 0x80);
inline constexpr QColor silver(0xc0, 0xc0, 0xc0);
inline constexpr QColor grey(0x80, 0x80, 0x80);
inline constexpr QColor red(0xff, 0x00, 0x00);
inline constexpr QColor yellow(0xff, 0xff, 0x00);
inline constexpr QColor fuchsia(0xff, 0x00, 0xff);
inline constexpr QColor navy(0x00, 0x00, 0x80);
} // namespace colours

// How far a colour reaches beyond the control's own background and text. The
// palette passes on to the control's children, so a panel painted with
// Buttons also colours the captions of the buttons on it.
enum class Reach {
    Window,  // the background and the plain text (labels, panels)
    Buttons, // and the text on buttons
    Fields,  // and the text on buttons and in fields
    Areas,   // and the text on buttons and the background of text areas
};

// Fills the control's background and colours its text.
void paint(QWidget *widget, const QColor &background, const QColor &text,
           Reach reach = Reach::Window);

// Fills the control's background; its text keeps the colour it has.
void paintBackground(QWidget *widget, const QColor &background);

// Colours the control's text, leaving its background alone.
void paintText(QWidget *widget, const QColor &text, Reach reach = Reach::Buttons);

// A save button's caption is red while the button can be pressed; disabled,
// it keeps the grey look of any disabled button.
void paintSaveButton(QPushButton *button);

// A panel: a frame with the given shadow.
QFrame *makePanel(QWidget *parent, const char *name, int left, int top, int width, int height,
                  QFrame::Shadow shadow);

// A speed button never takes the keyboard focus, so a click leaves the focus
// where the user was typing.
QPushButton *makeSpeedButton(QWidget *parent, const char *name, int left, int top, int width,
                             int height, const QString &caption, const QFont &font);

// A button that Enter presses only while it has the focus (never the
// dialog's default), taking the focus as `focus` says.
QPushButton *makeButton(QWidget *parent, const char *name, int left, int top, int width, int height,
                        const QString &caption, const QFont &font, Qt::FocusPolicy focus);

// A caption: a label that sizes itself to its text in the given font.
QLabel *makeCaption(QWidget *parent, const char *name, int left, int top, const QString &text,
                    const QFont &font);

// A window's help panel: a grey panel with a caption at its top left, a
// read-only text, a red X at its top right and a LUKK button below the text,
// built hidden. The text is reached by a click and skipped by Tab; neither
// button takes the focus, so closing the help leaves the focus where the user
// was. The window connects both buttons to its closing handler; the key list
// binds Esc to LUKK by its name. The names are the form's object names.
struct HelpPanelForm
{
    const char *panel = nullptr;
    QRect panelPlace;
    QFrame::Shadow shadow = QFrame::Raised;

    const char *caption = nullptr;
    QPoint captionPlace;
    QString captionText;
    QFont captionFont;
    QColor captionColour;

    const char *text = nullptr;
    QRect textPlace;
    Qt::ScrollBarPolicy textScrollBar = Qt::ScrollBarAsNeeded;

    const char *cross = nullptr;
    QPoint crossPlace;
    QFont crossFont;

    const char *close = nullptr;
    QRect closePlace;
    QFont closeFont;
};

struct HelpPanel
{
    QFrame *panel = nullptr;
    QLabel *caption = nullptr;
    QPlainTextEdit *text = nullptr;
    QPushButton *cross = nullptr; // "X"
    QPushButton *close = nullptr; // "LUKK"
};

HelpPanel makeHelpPanel(QWidget *parent, const HelpPanelForm &form, const QString &text);

// A read-only text in Arial 13 that wraps its lines and is reached by a click
// only: the help panel's, and any other text a panel shows the same way.
QPlainTextEdit *makeReadOnlyText(QWidget *parent, const char *name, const QRect &place,
                                 Qt::ScrollBarPolicy verticalScrollBar, const QString &text);

} // namespace ui
