/*
 * Starts the command-line program with its print commands from argv.
 */
#include "cli/printcommands.h"
#include "cli/program.h"

int main(int argc, char *argv[])
{
    return cli::runProcess(argc, argv, printcommands::commands(argc, argv));
}
