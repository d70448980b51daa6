#include "app/programwindows.h"

// The windows of the other subsystems that the program is built with, each
// created in its place of the start-up order.
ProgramWindows::Creators ProgramWindows::standardCreators()
{
    return {};
}
