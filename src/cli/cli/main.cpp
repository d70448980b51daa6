#include "cli/printcommands.h"
#include "cli/program.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // The same bytes as on every other system: lines end in "\n", which the
    // scripts and programs reading this output expect. Windows' text mode
    // would make each "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    return cli::runProcess(argc, argv, printcommands::commands(argc, argv));
}
