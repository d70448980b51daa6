#pragma once

// Every key of every window, in one list: the keys the windows always had
// (the main window's 1, 2 and 3, ENTER in the fields, the editor's menu
// keys) and those that reach the buttons which speed buttons and mouse-only
// controls would otherwise keep from the keyboard. The windows bind the keys
// marked Binding::Program from this list, each control's accessible
// description names its key, and the user guide's key table is this list
// (a test compares them), so the three never disagree.
//
//     for (const keylist::Key &key : keylist::keys())
//         if (key.screen == keylist::Screen::Entry && key.binding == Binding::Program) ...
//
// A key may be listed for several controls of one window (Esc closes the
// help, or else the choice list, or else the total report): the first of
// them the user can reach takes it, in list order.

#include <QString>
#include <QStringView>

#include <span>

namespace keylist {

enum class Screen {
    Main,
    About,
    DirectoryChooser,
    Registry,
    Entry,
    TotalReport, // a panel of the entry window: one window, one set of keys
    Season,
    Editor,
    Standings,      // the series committee's tables
    ReceivedReport, // one received report, opened from the tables
};

// Who gives the key its meaning.
enum class Binding {
    Program,  // bound from this list: the key presses `control` when it can be reached,
              // or gives it the focus when it is no button
    Window,   // the window's own key handling, as it always was
    Mnemonic, // the underlined letter of the control's caption (Alt+letter)
    Menu,     // a menu item's shortcut
};

struct Key
{
    Screen screen;
    const char *control; // objectName of the control the key works on; "" for none
    QStringView keys;    // in Qt's portable form: "Alt+L", "F1", "Esc", "Return"
    QStringView step;    // the control's caption as the user reads it: «LØP 1», «LAGRE»
    QStringView action;  // what the key does, for the guide
    Binding binding;
};

std::span<const Key> keys();

// The window's name in the guide: «Hovedvinduet», «Resultatregistrering» ...
QString screenName(Screen screen);

// A key as the guide and the accessible description write it: "Alt+Å",
// "Enter" for Return, "Esc", "Alt+Delete".
QString keyText(QStringView portable);

// The guide's key table in Markdown: a heading row and one row per key, in
// list order: | Vindu | Knapp eller felt | Tast | Hva skjer |
QString markdownTable();

} // namespace keylist
