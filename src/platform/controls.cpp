/*
 * Helpers that place controls at fixed positions, create labels sized to their text, register font
 * substitutes and build point-sized fonts.
 */
#include "platform/controls.h"

#include <QLabel>
#include <QWidget>

namespace ui {

void place(QWidget *control, int left, int top, int width, int height)
{
    // setFixedSize after setGeometry keeps layouts and resizing from changing the size the form
    // gives.
    control->setGeometry(left, top, width, height);
    control->setFixedSize(width, height);
}

QLabel *makeLabel(QWidget *parent, QAnyStringView name, int left, int top, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name.toString());
    label->move(left, top);
    setLabelText(label, text);
    return label;
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // adjustSize makes the label as large as its new text, so a longer text is not clipped at the
    // old width.
    label->adjustSize();
}

void installFontSubstitutes()
{
    QFont::insertSubstitution(u"Arial"_qs, u"Liberation Sans"_qs);
    QFont::insertSubstitution(u"Arial Narrow"_qs, u"Liberation Sans Narrow"_qs);
    QFont::insertSubstitution(u"Courier New"_qs, u"Liberation Mono"_qs);
    QFont::insertSubstitution(u"Tahoma"_qs, u"DejaVu Sans"_qs);
}

QFont font(QAnyStringView family, int pointSize, bool bold)
{
    QFont result(family.toString(), pointSize);
    result.setBold(bold);
    return result;
}

} // namespace ui
