/*
 * Builds the controls a window's form is made of and colours them through their palettes. Each
 * paint function copies the widget's current palette, changes only the roles its reach covers and
 * sets it back, so roles coloured earlier stay as they were. The make functions place a control at
 * given pixel coordinates and then set its caption, font and focus policy. makeHelpPanel combines
 * them: it creates the panel, paints it, puts the caption, the text and both buttons on it as
 * children, and hides it before returning the five pointers.
 */
#include "platform/formkit.h"

#include "platform/controls.h"

#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ui {

void paintBackground(QWidget *widget, const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    // Without auto-fill the Window colour set above is not drawn for a widget that does not fill
    // its own background, such as a plain frame.
    widget->setAutoFillBackground(true);
}

void paintText(QWidget *widget, const QColor &text, Reach reach)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    // Buttons, Fields and Areas all add ButtonText. Only Fields adds Text, so Areas colours button
    // captions but leaves the text inside fields unchanged.
    if (reach != Reach::Window)
        palette.setColor(QPalette::ButtonText, text);
    if (reach == Reach::Fields)
        palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

void paint(QWidget *widget, const QColor &background, const QColor &text, Reach reach)
{
    paintBackground(widget, background);
    // Only Areas also fills Base, the role text areas paint their background with, so a memo takes
    // on the panel's colour.
    if (reach == Reach::Areas) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, background);
        widget->setPalette(palette);
    }
    paintText(widget, text, reach);
}

void paintSaveButton(QPushButton *button)
{
    QPalette palette = button->palette();
    // Only the Active and Inactive groups are set; the Disabled group keeps its own colour, which
    // gives a disabled save button the usual grey caption.
    palette.setColor(QPalette::Active, QPalette::ButtonText, colours::red);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colours::red);
    button->setPalette(palette);
}

QFrame *makePanel(QWidget *parent, const char *name, int left, int top, int width, int height,
                  QFrame::Shadow shadow)
{
    auto *panel = make<QFrame>(parent, name, left, top, width, height);
    panel->setFrameStyle(QFrame::Panel | shadow);
    return panel;
}

QPushButton *makeSpeedButton(QWidget *parent, const char *name, int left, int top, int width,
                             int height, const QString &caption, const QFont &font)
{
    auto *button = make<QPushButton>(parent, name, left, top, width, height);
    button->setText(caption);
    button->setFont(font);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *makeButton(QWidget *parent, const char *name, int left, int top, int width, int height,
                        const QString &caption, const QFont &font, Qt::FocusPolicy focus)
{
    auto *button = make<QPushButton>(parent, name, left, top, width, height);
    button->setText(caption);
    button->setFont(font);
    button->setFocusPolicy(focus);
    // Without this, a focused button in a QDialog would become its default and take ENTER away
    // from the focus events.
    button->setAutoDefault(false);
    return button;
}

QLabel *makeCaption(QWidget *parent, const char *name, int left, int top, const QString &text,
                    const QFont &font)
{
    QLabel *label = makeLabel(parent, name, left, top);
    label->setFont(font);
    setLabelText(label, text);
    return label;
}

QPlainTextEdit *makeReadOnlyText(QWidget *parent, const char *name, const QRect &place,
                                 Qt::ScrollBarPolicy verticalScrollBar, const QString &text)
{
    auto *memo =
        make<QPlainTextEdit>(parent, name, place.x(), place.y(), place.width(), place.height());
    memo->setFont(pixelFont("Arial", 13));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(verticalScrollBar);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Click focus lets a click reach the text while Tab skips it.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setPlainText(text);
    return memo;
}

HelpPanel makeHelpPanel(QWidget *parent, const HelpPanelForm &form, const QString &text)
{
    HelpPanel help;
    const QRect &p = form.panelPlace;
    help.panel = makePanel(parent, form.panel, p.x(), p.y(), p.width(), p.height(), form.shadow);
    paintBackground(help.panel, colours::grey);
    help.caption = makeCaption(help.panel, form.caption, form.captionPlace.x(),
                               form.captionPlace.y(), form.captionText, form.captionFont);
    paintText(help.caption, form.captionColour);
    help.text = makeReadOnlyText(help.panel, form.text, form.textPlace, form.textScrollBar, text);
    // The cross is always 24 by 24 pixels; the form gives only its place.
    help.cross = makeButton(help.panel, form.cross, form.crossPlace.x(), form.crossPlace.y(), 24,
                            24, u"X"_qs, form.crossFont, Qt::NoFocus);
    paintText(help.cross, colours::red);
    help.cross->setToolTip(u"Lukk"_qs);
    const QRect &c = form.closePlace;
    help.close = makeButton(help.panel, form.close, c.x(), c.y(), c.width(), c.height(), u"LUKK"_qs,
                            form.closeFont, Qt::NoFocus);
    // The panel starts hidden; the window shows it when help is asked for.
    help.panel->hide();
    return help;
}

} // namespace ui
