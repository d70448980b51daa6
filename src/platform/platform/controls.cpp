#include "platform/controls.h"

#include "common/textutil.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace {

// QLineEdit runs its validator after every change, its own setText included.
// setText clears the undo history first (as documented), while every change
// the user makes leaves an undo step: that tells the program's own texts,
// which are never cut, from the user's.
class InputLimit final : public QValidator
{
public:
    InputLimit(QLineEdit *edit, int limit)
        : QValidator(edit), edit_(edit), limit_(limit), before_(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &text) { before_ = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        if (!edit_->isUndoAvailable())
            return Acceptable;
        const textutil::LimitedInsertion limited =
            textutil::limitInsertion(before_, input, pos, limit_);
        input = limited.text;
        pos = int(limited.cursor);
        return Acceptable;
    }

private:
    QLineEdit *edit_;
    int limit_;
    QString before_;
};

} // namespace

namespace ui {

void place(QWidget *control, int left, int top, int width, int height)
{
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
    label->adjustSize();
}

void limitInput(QLineEdit *edit, int limit)
{
    edit->setValidator(new InputLimit(edit, limit));
}

void installFontSubstitutes()
{
    QFont::insertSubstitution(u"Arial"_qs, u"Liberation Sans"_qs);
    QFont::insertSubstitution(u"Arial Narrow"_qs, u"Liberation Sans Narrow"_qs);
    QFont::insertSubstitution(u"Courier New"_qs, u"Liberation Mono"_qs);
    QFont::insertSubstitution(u"Tahoma"_qs, u"DejaVu Sans"_qs);
}

QFont pixelFont(QAnyStringView family, int pixels, bool bold)
{
    QFont result(family.toString());
    result.setPixelSize(pixels);
    result.setBold(bold);
    return result;
}

QFont pointFont(QAnyStringView family, int points, bool bold)
{
    QFont result(family.toString(), points);
    result.setBold(bold);
    return result;
}

} // namespace ui
