/*
 * Owns one form per ProgramWindow in forms_, indexed by the enum's value. createWindows stores the
 * creators and builds only the main window. Each other window is built by its creator the first
 * time form() or a typed accessor asks for it, and every window built here gets its accessible
 * names and key list. asked_ marks each slot already tried, so no creator runs twice. Printing the
 * statutes is a separate hook that installStatutesPrint sets.
 */
#include "app/programwindows.h"

#include "app/aboutbox.h"
#include "app/accessiblenames.h"
#include "app/mainwindow.h"
#include "common/builtintexts.h"
#include "editor/editorwindow.h"
#include "entry/entrywindow.h"
#include "output/statutesprintjob.h"
#include "platform/form.h"
#include "platform/keyrouter.h"
#include "registry/directorychooser.h"
#include "registry/registrywindow.h"

#include <QCoreApplication>

namespace {

// The keys of the key list that belong to `which`, bound and named.
void applyKeys(QWidget *window, ProgramWindow which)
{
    if (!window)
        return;
    using S = keylist::Screen;
    // Each window gets only its own screens' keys; Entry alone takes two screens.
    switch (which) {
    case ProgramWindow::Main:
        ui::applyKeyList(window, {S::Main});
        break;
    case ProgramWindow::About:
        ui::applyKeyList(window, {S::About});
        break;
    case ProgramWindow::Registry:
        ui::applyKeyList(window, {S::Registry});
        break;
    case ProgramWindow::DirectoryChooser:
        ui::applyKeyList(window, {S::DirectoryChooser});
        break;
    case ProgramWindow::Entry:
        // The total report is a panel of the entry window.
        ui::applyKeyList(window, {S::Entry, S::TotalReport});
        break;
    case ProgramWindow::Editor:
        ui::applyKeyList(window, {S::Editor});
        break;
    }
}

} // namespace

// quitProgram starts out as a call that ends Qt's event loop.
ProgramWindows::ProgramWindows() : quitProgram([] { QCoreApplication::quit(); }) {}

ProgramWindows::~ProgramWindows()
{
    // The main window goes last: the others may still refer to it.
    for (auto slot = forms_.rbegin(); slot != forms_.rend(); ++slot)
        slot->reset();
}

void ProgramWindows::createWindows(const Creators &creators)
{
    creators_ = creators;
    // Runs before the main window is built, as announceMainWindowAsWindow requires.
    announceMainWindowAsWindow();
    // installForm marks the slot as asked, so built() never makes a second main window.
    installForm(ProgramWindow::Main, std::make_unique<Thovedprogram>(*this));
    ui::Form *main = forms_[std::size_t(ProgramWindow::Main)].get();
    applyAccessibleNames(main, ProgramWindow::Main);
    applyKeys(main, ProgramWindow::Main);
}

void ProgramWindows::built(ProgramWindow which)
{
    const std::size_t slot = std::size_t(which);
    // Runs at most once per slot: a slot that already holds a window, or was already tried,
    // returns at once.
    if (asked_[slot] || forms_[slot])
        return;
    // Asked once: a creator that builds nothing is not run again, and a
    // window whose constructor asks for itself does not recurse.
    asked_[slot] = true;
    const Creator &creator = creatorOf(which);
    // An empty creator, such as the one creatorOf gives for Main, leaves the slot empty for good,
    // because asked_ is already set.
    if (!creator)
        return;
    std::unique_ptr<ui::Form> window = creator(*this);
    if (!window)
        return;
    // Names and keys go on before the window is stored, so every window stored here has both.
    applyAccessibleNames(window.get(), which);
    applyKeys(window.get(), which);
    forms_[slot] = std::move(window);
}

const ProgramWindows::Creator &ProgramWindows::creatorOf(ProgramWindow which) const
{
    // Function-local statics, so the returned reference outlives each call; the empty one serves
    // Main, which only createWindows builds.
    static const Creator builtAtStart;
    // Not needed to show the main window: built when first opened.
    static const Creator aboutBox = [](ProgramWindows &) {
        return std::make_unique<TAboutBox>();
    };
    switch (which) {
    case ProgramWindow::Registry:
        return creators_.registryWindow;
    case ProgramWindow::DirectoryChooser:
        return creators_.directoryChooser;
    case ProgramWindow::Entry:
        return creators_.entryWindow;
    case ProgramWindow::Editor:
        return creators_.editor;
    case ProgramWindow::About:
        return aboutBox;
    case ProgramWindow::Main:
        break;
    }
    return builtAtStart;
}

// Null when the window cannot be built.
ui::Form *ProgramWindows::form(ProgramWindow which)
{
    built(which);
    return forms_[std::size_t(which)].get();
}

// Never builds anything: null before createWindows, or when the stored form is not a
// Thovedprogram.
Thovedprogram *ProgramWindows::mainWindow() const
{
    return qobject_cast<Thovedprogram *>(forms_[std::size_t(ProgramWindow::Main)].get());
}

TAboutBox *ProgramWindows::aboutBox()
{
    // Each typed accessor builds on demand through form() and yields null when nothing was built
    // or the form is of another class.
    return qobject_cast<TAboutBox *>(form(ProgramWindow::About));
}

Tstevneform *ProgramWindows::registryWindow()
{
    return qobject_cast<Tstevneform *>(form(ProgramWindow::Registry));
}

Tvelgkatalog *ProgramWindows::directoryChooser()
{
    return qobject_cast<Tvelgkatalog *>(form(ProgramWindow::DirectoryChooser));
}

Tskrivresform *ProgramWindows::entryWindow()
{
    return qobject_cast<Tskrivresform *>(form(ProgramWindow::Entry));
}

TEditor *ProgramWindows::editor()
{
    return qobject_cast<TEditor *>(form(ProgramWindow::Editor));
}

void ProgramWindows::installForm(ProgramWindow which, std::unique_ptr<ui::Form> form)
{
    asked_[std::size_t(which)] = true;
    forms_[std::size_t(which)] = std::move(form);
}

void ProgramWindows::showReportDirectory(const QString &path)
{
    if (Thovedprogram *main = mainWindow())
        main->showReportDirectory(path);
}

void ProgramWindows::openOverMainWindow(ui::Form &window, ui::Form &from)
{
    // Falls back to `from` while no main window exists.
    if (Thovedprogram *main = mainWindow())
        main->openModal(window);
    else
        from.openModal(window);
}

namespace statutesprint {

void installStatutesPrint(ProgramWindows &windows)
{
    // Prints the same built-in statutes text that the main window's statutes field shows.
    windows.printStatutes = [] {
        printStatutes(statutesText());
    };
}

} // namespace statutesprint
