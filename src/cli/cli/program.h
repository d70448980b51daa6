#pragma once

// The program pontarel-cli: the first argument names the command, the rest
// are that command's own.
//
//     pontarel-cli COMMAND [ARGUMENTS...]
//     pontarel-cli --help       the whole help, also as «-h» anywhere before «--»
//     pontarel-cli --version    «pontarel-cli 0.1.0», the version CMake builds
//
// A command that is not known, or an option before the command other than
// --help and --version, is a usage error (status 2, a Norwegian message on
// standard error). «--» before the command only ends the options.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2; // no command, an unknown one, or an unknown option before it

// A command the caller adds to the program, which reads its own arguments
// (the help option too): the print commands, which need a GUI application
// and the platform layer that the rest of the program does without.
struct Command
{
    QString name;
    std::function<int(const QStringList &args, QIODevice &output, QIODevice &errors)> run;
};

// The whole help text.
QString helpText();

// The program: `arguments` as main receives them (program name first).
// Returns the exit status.
int run(const QStringList &arguments, QIODevice &input, QIODevice &output, QIODevice &errors,
        const QList<Command> &added = {});

// main(): names the program and its version, and runs it on the process's
// arguments and standard streams.
int runProcess(int argc, char *argv[], const QList<Command> &added);

} // namespace cli
