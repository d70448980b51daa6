#pragma once

// Building a window's controls from the places and fonts its form gives:
//
//     faar = ui::make<QLineEdit>(Panel2, "faar", 85, 92, 53, 25);
//     faar->setFont(ui::pixelFont("Arial", 16, true));
//     Label3 = ui::makeLabel(Panel2, "Label33", 144, 100, u" KLASSE "_qs);
//
// The object name is the control's documented name, so tests find it with
// findChild<QLineEdit *>(u"faar"_qs).

#include <QAnyStringView>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// Places `control` at left, top within its parent with a fixed size.
void place(QWidget *control, int left, int top, int width, int height);

// Creates a control of type T in `parent`, named `name`, at a fixed place.
template <class T>
T *make(QWidget *parent, QAnyStringView name, int left, int top, int width, int height)
{
    auto *control = new T(parent);
    control->setObjectName(name.toString());
    place(control, left, top, width, height);
    return control;
}

// A label whose width and height follow its text, like a form's auto-sized
// label; keep it so with setLabelText.
QLabel *makeLabel(QWidget *parent, QAnyStringView name, int left, int top,
                  const QString &text = QString());
// Sets the text of an auto-sized label and resizes it to the text.
void setLabelText(QLabel *label, const QString &text);

// Holds whatever the user puts into `edit` in one piece (pasting with the
// keys, the context menu or the middle button, dropping, an input method) to
// the field's typing limit of `limit` characters: only the characters that
// typing would have let in are kept. Unlike QLineEdit::setMaxLength it never
// cuts a text the program itself shows with setText, so a stored text longer
// than the typing limit stays whole. Typed characters are held by the form's
// key handler.
void limitInput(QLineEdit *edit, int limit);

// Registers the free faces that stand in for the forms' fonts: Arial as
// Liberation Sans, Arial Narrow as Liberation Sans Narrow, Courier New as
// Liberation Mono, Tahoma as DejaVu Sans. Fontconfig knows most of these
// already; the substitutes make the choice the same on every machine.
// Called once at start-up (and by tests) after the application object exists.
void installFontSubstitutes();

// The forms give their fonts as character heights in pixels (the form's font
// height), not points: at those heights every caption fits its control as the
// forms lay them out, whatever the screen's resolution.
QFont pixelFont(QAnyStringView family, int pixels, bool bold = false);

// A font sized in points, for what is measured on paper: the printed pages and
// the editor's text, which is laid out as it will print.
QFont pointFont(QAnyStringView family, int points, bool bold = false);

} // namespace ui
