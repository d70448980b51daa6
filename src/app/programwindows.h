#pragma once

// The program's windows and the one report context, owned together so that
// every window can reach the others.
//
// createWindows() creates the six windows once, hidden, in the start-up order:
// the main window, the about box, the registry window, the directory chooser,
// the result entry window and the editor. The main window and the about box
// are this folder's own; the other four come from their subsystems through
// Creators, each of which builds its window and hands it over with install():
//
//     ProgramWindows::Creators creators;
//     creators.registryWindow = [](ProgramWindows &windows) {
//         windows.install(std::make_unique<Tstevneform>(windows));
//     };
//
// standardCreators() (standardwindows.cpp) lists the program's own; a window
// whose creator is missing is simply not there, and the accessors return
// nullptr for it. Tests may put a stand-in form in a window's place with
// installForm().

#include "app/reportcontext.h"
#include "registry/reportregistry.h"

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

enum class ProgramWindow { Main, About, Registry, DirectoryChooser, Entry, Editor };

class ProgramWindows
{
public:
    struct Creators
    {
        std::function<void(ProgramWindows &)> registryWindow;
        std::function<void(ProgramWindows &)> directoryChooser;
        std::function<void(ProgramWindows &)> entryWindow;
        std::function<void(ProgramWindows &)> editor;
    };

    // The creators of the windows that the program is built with.
    static Creators standardCreators();

    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Creates the windows in the start-up order, then gives their controls the
    // names a screen reader says (accessiblenames.h); call once.
    void createWindows(const Creators &creators = standardCreators());

    ReportContext &context() { return context_; }
    // The reports of the report directory and the open report; the registry
    // window shows it, the main window, the entry window and the report
    // output read it.
    ReportRegistry &reports() { return reports_; }

    Thovedprogram *mainWindow() const { return main_; }
    TAboutBox *aboutBox() const { return about_; }
    Tstevneform *registryWindow() const { return registry_; }
    Tvelgkatalog *directoryChooser() const { return chooser_; }
    Tskrivresform *entryWindow() const { return entry_; }
    TEditor *editor() const { return editor_; }

    // Any of the six as a form, for opening it modally; nullptr when absent.
    ui::Form *form(ProgramWindow which) const;

    // Takes ownership of a window of the program and makes it reachable by
    // its own accessor and by form(). Called by the creators.
    template <class Window> Window *install(std::unique_ptr<Window> window)
    {
        Window *raw = window.get();
        installForm(slotOf(raw), std::move(window));
        remember(raw);
        return raw;
    }

    // Puts a form in a window's place without its own type (tests); that
    // window's own accessor then returns nullptr.
    void installForm(ProgramWindow which, std::unique_ptr<ui::Form> form);

    // Prints the statutes; filled by the statutes print. Empty: the print
    // button does nothing.
    std::function<void()> printStatutes;

    // Ends the program (the application's quit unless a test replaced it).
    std::function<void()> quitProgram;

private:
    static constexpr ProgramWindow slotOf(const Thovedprogram *) { return ProgramWindow::Main; }
    static constexpr ProgramWindow slotOf(const TAboutBox *) { return ProgramWindow::About; }
    static constexpr ProgramWindow slotOf(const Tstevneform *) { return ProgramWindow::Registry; }
    static constexpr ProgramWindow slotOf(const Tvelgkatalog *)
    {
        return ProgramWindow::DirectoryChooser;
    }
    static constexpr ProgramWindow slotOf(const Tskrivresform *) { return ProgramWindow::Entry; }
    static constexpr ProgramWindow slotOf(const TEditor *) { return ProgramWindow::Editor; }

    void remember(Thovedprogram *window) { main_ = window; }
    void remember(TAboutBox *window) { about_ = window; }
    void remember(Tstevneform *window) { registry_ = window; }
    void remember(Tvelgkatalog *window) { chooser_ = window; }
    void remember(Tskrivresform *window) { entry_ = window; }
    void remember(TEditor *window) { editor_ = window; }

    ReportContext context_;
    ReportRegistry reports_{context_};

    Thovedprogram *main_ = nullptr;
    TAboutBox *about_ = nullptr;
    Tstevneform *registry_ = nullptr;
    Tvelgkatalog *chooser_ = nullptr;
    Tskrivresform *entry_ = nullptr;
    TEditor *editor_ = nullptr;

    // Indexed by ProgramWindow; destroyed in the reverse of the creation order.
    std::array<std::unique_ptr<ui::Form>, 6> forms_;
};
