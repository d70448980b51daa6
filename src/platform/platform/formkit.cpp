#include "platform/formkit.h"

#include "platform/controls.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace ui {

void paintBackground(QWidget *widget, const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void paintText(QWidget *widget, const QColor &text, Reach reach)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    if (reach != Reach::Window)
        palette.setColor(QPalette::ButtonText, text);
    if (reach == Reach::Fields)
        palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

void paint(QWidget *widget, const QColor &background, const QColor &text, Reach reach)
{
    paintBackground(widget, background);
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

} // namespace ui
