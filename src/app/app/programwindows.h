#pragma once

// The program's windows and the one report context, owned together so that
// every window can reach the others.
//
// createWindows() creates the main window, hidden; the about box, the
// registry window, the directory chooser, the result entry window and the
// editor are built the first time anybody asks for them (their accessor or
// form()), so that start-up builds only the window it shows. To everyone else
// the six windows are simply there. The main window and the about box are
// this folder's own; the other four come from their subsystems through
// Creators, each of which builds its window and hands it over:
//
//     ProgramWindows::Creators creators;
//     creators.registryWindow = [](ProgramWindows &windows) {
//         return std::make_unique<Tstevneform>(windows);
//     };
//
// standardCreators() (standardwindows.cpp) lists the program's own; a window
// whose creator is missing is simply not there, and the accessors return
// nullptr for it. Tests may put a stand-in form in a window's place with
// installForm().
//
// The windows see it only as a WindowSet (windows/windowset/windowset.h).

#include "windowset/windowset.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace ui {
class Form;
}

class Thovedprogram;
class TAboutBox;
class Tstevneform;
class Tvelgkatalog;
class Tskrivresform;
class TEditor;

class ProgramWindows final : public WindowSet
{
public:
    // Builds one window; nullptr builds none.
    using Creator = std::function<std::unique_ptr<ui::Form>(ProgramWindows &)>;
    struct Creators
    {
        Creator registryWindow;
        Creator directoryChooser;
        Creator entryWindow;
        Creator editor;
    };

    // The creators of the windows that the program is built with.
    static Creators standardCreators();

    ProgramWindows();
    ~ProgramWindows() override;
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Creates the main window and keeps `creators` for the others; each
    // window's controls get the names a screen reader says (accessiblenames.h)
    // and the keys of the key list when it is built. Call once.
    void createWindows(const Creators &creators = standardCreators());

    ReportContext &context() override { return context_; }
    // The reports of the report directory and the open report; the registry
    // window shows it, the main window, the entry window and the report
    // output read it.
    ReportRegistry &reports() override { return reports_; }

    // The windows by their own type, built on first use; nullptr for one
    // without a creator or whose place holds a form of another type.
    Thovedprogram *mainWindow() const;
    TAboutBox *aboutBox();
    Tstevneform *registryWindow();
    Tvelgkatalog *directoryChooser();
    Tskrivresform *entryWindow();
    TEditor *editor();

    // Any of the six as a form, for opening it modally; nullptr when absent.
    ui::Form *form(ProgramWindow which) override;

    void showReportDirectory(const QString &path) override;
    void openOverMainWindow(ui::Form &window, ui::Form &from) override;

    // Whether `which` has been built (or put in place) yet; builds nothing.
    bool isBuilt(ProgramWindow which) const { return bool(forms_[std::size_t(which)]); }

    // Takes ownership of `form` and puts it in `which`'s place, where its own
    // accessor (when it is of that window's type) and form() find it; its
    // creator is not run any more. For tests that build a window themselves.
    void installForm(ProgramWindow which, std::unique_ptr<ui::Form> form);
    template <class Window> Window *install(ProgramWindow which, std::unique_ptr<Window> window)
    {
        Window *raw = window.get();
        installForm(which, std::move(window));
        return raw;
    }

    // Prints the statutes; filled by the statutes print. Empty: the print
    // button does nothing.
    std::function<void()> printStatutes;

    // Ends the program (the application's quit unless a test replaced it).
    std::function<void()> quitProgram;

private:
    // Builds `which` with its creator the first time it is asked for.
    void built(ProgramWindow which);
    // The creator of `which`; an empty one for the windows built at start.
    const Creator &creatorOf(ProgramWindow which) const;

    ReportContext context_;
    ReportRegistry reports_{context_};

    Creators creators_;
    // Whether a window's creator has run (or a form was put in its place).
    std::array<bool, 6> asked_{};

    // Indexed by ProgramWindow; destroyed from the editor back to the main
    // window, whatever order they were built in.
    std::array<std::unique_ptr<ui::Form>, 6> forms_;
};

namespace statutesprint {

// Makes the print button of the main window's statutes panel print the
// built-in statutes, the text the panel shows.
void installStatutesPrint(ProgramWindows &windows);

} // namespace statutesprint
