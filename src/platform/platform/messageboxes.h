#pragma once

// Every message box, confirmation box and save dialog of the program goes
// through MessageBoxes, so that tests can put a recording double in its place
// (tests/support/doubles.h) that answers from a script.
//
// A box stands centred on the screen, or with its top-left corner at a screen
// position. Its text is a set of lines; in a text given as one QString, "\r"
// and "\n" both break lines, so message texts can be written as the windows
// quote them:
//
//     ui::boxes().information(u"Skriv inn katalognavn !"_qs, QPoint(420, 326));
//     ui::boxes().information({u"Feil øvelse eller øvelse er ikke valgt!"_qs,
//                              u"Dobbelklikk øvelse i lista til høyre"_qs});
//     if (ui::boxes().confirm(u"Bekreft at du vil avslutte."_qs) == ui::Answer::Yes)
//         ...

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui {

enum class Answer { Yes, No, Cancel };

// LookOrTakeOver is the question when another copy of the program has the
// report open: "Åpne for å se" (the default, ENTER) answers Yes, "Ta over"
// answers No; Escape answers Yes, the harmless choice. SafeNo is Yes and No
// with No as the default (ENTER and Escape), for a question whose Yes writes
// over something the user has not seen.
enum class Choices { YesNo, YesNoCancel, LookOrTakeOver, SafeNo };

// Where a box stands: centred on the screen (no value) or with its top-left
// corner at a screen position.
using BoxPlace = std::optional<QPoint>;

// The lines of a message text: "\r\n", "\r" and "\n" each break a line.
QStringList messageLines(const QString &text);

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    // An information box with an OK button.
    virtual void information(const QStringList &lines, BoxPlace place = std::nullopt) = 0;
    // A question; Escape or the close box answers No (Cancel with three choices).
    virtual Answer confirm(const QStringList &lines, Choices choices = Choices::YesNo,
                           BoxPlace place = std::nullopt) = 0;
    // The save-file dialog: the chosen file's path, or an empty text when the
    // user cancelled. `filter` as QFileDialog takes it
    // ("Tekstfiler (*.txt);;Alle filer (*)").
    virtual QString saveFileName(const QString &caption, const QString &suggestedPath,
                                 const QString &filter) = 0;

    void information(const QString &text, BoxPlace place = std::nullopt)
    {
        information(messageLines(text), place);
    }
    Answer confirm(const QString &text, Choices choices = Choices::YesNo,
                   BoxPlace place = std::nullopt)
    {
        return confirm(messageLines(text), choices, place);
    }
};

// The boxes in force: the real ones unless a test installed a double.
MessageBoxes &boxes();
// Installs `boxes` (not owned); nullptr restores the real boxes.
void setBoxes(MessageBoxes *boxes);

// The real boxes: QMessageBox with the buttons "OK", "Ja", "Nei", "Avbryt",
// and QFileDialog. Their caption is the application's display name.
class QtMessageBoxes final : public MessageBoxes
{
public:
    using MessageBoxes::confirm;
    using MessageBoxes::information;

    void information(const QStringList &lines, BoxPlace place) override;
    Answer confirm(const QStringList &lines, Choices choices, BoxPlace place) override;
    QString saveFileName(const QString &caption, const QString &suggestedPath,
                         const QString &filter) override;
};

} // namespace ui
