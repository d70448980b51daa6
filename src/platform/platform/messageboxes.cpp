/*
 * Routes every box through boxes(), which returns a double a test has installed or else a
 * file-static QtMessageBoxes. For each call, the real implementation builds a modal QMessageBox
 * with its own Norwegian buttons, parented to the active window. It places the box with placeBox,
 * runs exec() and maps the clicked button to an Answer.
 */
#include "platform/messageboxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace ui {

namespace {

// The static instance lives for the whole run, so the reference boxes() returns is always valid.
QtMessageBoxes realBoxes;
MessageBoxes *installedBoxes = nullptr;

// Places the box before it is shown: at its top-left corner, or centred on
// the screen (QMessageBox would otherwise centre over the active window).
void placeBox(QMessageBox &box, BoxPlace place)
{
    // adjustSize is called first so that the size hint used for centring reflects the text just
    // set.
    box.adjustSize();
    if (place) {
        box.move(*place);
        return;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the box is shown wherever Qt places it.
    if (!screen)
        return;
    QRect frame(QPoint(), box.sizeHint());
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
}

QString caption()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace

QStringList messageLines(const QString &text)
{
    QString unified = text;
    // "\r\n" is replaced before a lone "\r". In the other order "a\r\nb" would split into ["a",
    // "", "b"].
    unified.replace(u"\r\n"_qs, u"\n"_qs);
    unified.replace(u'\r', u'\n');
    // Empty parts are kept, so "a\n" gives ["a", ""] and an empty text gives one empty line.
    return unified.split(u'\n');
}

MessageBoxes &boxes()
{
    return installedBoxes ? *installedBoxes : static_cast<MessageBoxes &>(realBoxes);
}

void setBoxes(MessageBoxes *boxes)
{
    installedBoxes = boxes;
}

void QtMessageBoxes::information(const QStringList &lines, BoxPlace place)
{
    QMessageBox box(QMessageBox::Information, caption(), lines.join(u'\n'), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.addButton(u"OK"_qs, QMessageBox::AcceptRole);
    placeBox(box, place);
    box.exec();
}

Answer QtMessageBoxes::confirm(const QStringList &lines, Choices choices, BoxPlace place)
{
    QMessageBox box(QMessageBox::Question, caption(), lines.join(u'\n'), QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (choices == Choices::LookOrTakeOver) {
        QPushButton *look = box.addButton(u"Åpne for å se"_qs, QMessageBox::YesRole);
        QPushButton *takeOver = box.addButton(u"Ta over"_qs, QMessageBox::NoRole);
        box.setDefaultButton(look);
        box.setEscapeButton(look);
        placeBox(box, place);
        box.exec();
        // Any outcome other than "Ta over", including Escape, which presses the look button,
        // answers Yes.
        return box.clickedButton() == takeOver ? Answer::No : Answer::Yes;
    }
    QPushButton *yes = box.addButton(u"Ja"_qs, QMessageBox::YesRole);
    QPushButton *no = box.addButton(u"Nei"_qs, QMessageBox::NoRole);
    QPushButton *cancel = nullptr;
    if (choices == Choices::YesNoCancel)
        cancel = box.addButton(u"Avbryt"_qs, QMessageBox::RejectRole);
    // SafeNo makes No the default button. Every other choice defaults to Yes.
    box.setDefaultButton(choices == Choices::SafeNo ? no : yes);
    box.setEscapeButton(cancel ? cancel : no);
    placeBox(box, place);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // Esc or the close box selects the escape button, which is Avbryt when there are three
    // choices. Anything other than Ja or Nei then answers Cancel.
    if (cancel && box.clickedButton() != no)
        return Answer::Cancel;
    return Answer::No;
}

QString QtMessageBoxes::saveFileName(const QString &caption, const QString &suggestedPath,
                                     const QString &filter)
{
    // QFileDialog returns an empty string when the user cancels.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedPath,
                                        filter);
}

} // namespace ui
