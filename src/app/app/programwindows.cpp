#include "app/programwindows.h"

#include "app/aboutbox.h"
#include "app/accessiblenames.h"
#include "app/mainwindow.h"
#include "common/builtintexts.h"
#include "output/statutesprintjob.h"
#include "platform/form.h"
#include "platform/keyrouter.h"

#include <QCoreApplication>

namespace {

// The keys of the key list that belong to `which`, bound and named.
void applyKeys(QWidget *window, ProgramWindow which)
{
    if (!window)
        return;
    using S = keylist::Screen;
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
    install(std::make_unique<Thovedprogram>(*this));
    install(std::make_unique<TAboutBox>());
    applyAccessibleNames(main_, ProgramWindow::Main);
    applyAccessibleNames(about_, ProgramWindow::About);
    applyKeys(main_, ProgramWindow::Main);
    applyKeys(about_, ProgramWindow::About);
}

void ProgramWindows::built(ProgramWindow which)
{
    const std::size_t slot = std::size_t(which);
    if (asked_[slot] || forms_[slot])
        return;
    // Asked once: a creator that builds nothing is not run again, and a
    // window whose constructor asks for itself does not recurse.
    asked_[slot] = true;
    const std::function<void(ProgramWindows &)> &creator = creatorOf(which);
    if (!creator)
        return;
    creator(*this);
    if (ui::Form *window = forms_[slot].get()) {
        applyAccessibleNames(window, which);
        applyKeys(window, which);
    }
}

const std::function<void(ProgramWindows &)> &ProgramWindows::creatorOf(ProgramWindow which) const
{
    static const std::function<void(ProgramWindows &)> builtAtStart;
    switch (which) {
    case ProgramWindow::Registry:
        return creators_.registryWindow;
    case ProgramWindow::DirectoryChooser:
        return creators_.directoryChooser;
    case ProgramWindow::Entry:
        return creators_.entryWindow;
    case ProgramWindow::Editor:
        return creators_.editor;
    case ProgramWindow::Main:
    case ProgramWindow::About:
        break;
    }
    return builtAtStart;
}

ui::Form *ProgramWindows::form(ProgramWindow which)
{
    built(which);
    return forms_[std::size_t(which)].get();
}

void ProgramWindows::installForm(ProgramWindow which, std::unique_ptr<ui::Form> form)
{
    asked_[std::size_t(which)] = true;
    forms_[std::size_t(which)] = std::move(form);
    // A form without its own type in a window's place: that window's own
    // accessor must not hand out the window it replaced.
    switch (which) {
    case ProgramWindow::Main:
        main_ = nullptr;
        break;
    case ProgramWindow::About:
        about_ = nullptr;
        break;
    case ProgramWindow::Registry:
        registry_ = nullptr;
        break;
    case ProgramWindow::DirectoryChooser:
        chooser_ = nullptr;
        break;
    case ProgramWindow::Entry:
        entry_ = nullptr;
        break;
    case ProgramWindow::Editor:
        editor_ = nullptr;
        break;
    }
}

void ProgramWindows::showReportDirectory(const QString &path)
{
    if (main_)
        main_->showReportDirectory(path);
}

void ProgramWindows::openOverMainWindow(ui::Form &window, ui::Form &from)
{
    if (main_)
        main_->openModal(window);
    else
        from.openModal(window);
}

namespace statutesprint {

void installStatutesPrint(ProgramWindows &windows)
{
    windows.printStatutes = [] {
        printStatutes(statutesText());
    };
}

} // namespace statutesprint
