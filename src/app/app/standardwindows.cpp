#include "app/programwindows.h"
#include "editor/editorwindow.h"
#include "entry/entrywindow.h"
#include "registry/directorychooser.h"
#include "registry/registrywindow.h"

#include <memory>

// The windows of the other subsystems that the program is built with, each
// created in its place of the start-up order.
ProgramWindows::Creators ProgramWindows::standardCreators()
{
    Creators creators;
    creators.registryWindow = [](ProgramWindows &windows) {
        return std::make_unique<Tstevneform>(windows);
    };
    creators.directoryChooser = [](ProgramWindows &windows) {
        return std::make_unique<Tvelgkatalog>(windows);
    };
    creators.entryWindow = [](ProgramWindows &windows) {
        return std::make_unique<Tskrivresform>(windows);
    };
    creators.editor = [](ProgramWindows &windows) {
        return std::make_unique<TEditor>(windows);
    };
    return creators;
}
