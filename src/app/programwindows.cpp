#include "app/programwindows.h"

#include "app/aboutbox.h"
#include "app/accessiblenames.h"
#include "app/mainwindow.h"
#include "platform/form.h"

#include <QCoreApplication>

ProgramWindows::ProgramWindows() : quitProgram([] { QCoreApplication::quit(); }) {}

ProgramWindows::~ProgramWindows()
{
    // The main window goes last: the others may still refer to it.
    for (auto slot = forms_.rbegin(); slot != forms_.rend(); ++slot)
        slot->reset();
}

void ProgramWindows::createWindows(const Creators &creators)
{
    install(std::make_unique<Thovedprogram>(*this));
    install(std::make_unique<TAboutBox>());
    for (const auto *creator : {&creators.registryWindow, &creators.directoryChooser,
                                &creators.entryWindow, &creators.editor}) {
        if (*creator)
            (*creator)(*this);
    }
    applyAccessibleNames(*this);
}

ui::Form *ProgramWindows::form(ProgramWindow which) const
{
    return forms_[std::size_t(which)].get();
}

void ProgramWindows::installForm(ProgramWindow which, std::unique_ptr<ui::Form> form)
{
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
