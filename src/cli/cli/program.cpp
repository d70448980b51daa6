/*
 * Dispatches the pontarel-cli command line to its commands. runProcess turns argv into a
 * QStringList, opens the three standard streams as unbuffered QFiles and hands them to run. run
 * tries the caller's added commands first, then the help request, then the options allowed before
 * the command, and last the built-in commands by name. Every usage error goes through one lambda
 * that writes the message with a pointer to --help and returns status 2. helpText joins the
 * program's usage summary with each command's own help text, separated by blank lines.
 */
#include "cli/program.h"

#include "cli/checkcommand.h"
#include "cli/commandline.h"
#include "cli/pointscalculator.h"
#include "cli/reportcommand.h"
#include "cli/reportlister.h"
#include "cli/selectcommand.h"
#include "cli/standingscommand.h"
#include "startup/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace cli {

QString helpText()
{
    return uR"(Bruk:
  pontarel-cli points --gender kvinner|menn --year ÅR [--born FØDSELSÅR] [--explain]
                      ØVELSE RESULTAT
  pontarel-cli points < inndata > utdata
  pontarel-cli list [--dir KATALOG]
  pontarel-cli report [--dir KATALOG] NUMMER [--out FIL]
  pontarel-cli check [--dir KATALOG] NUMMER
  pontarel-cli print-statutes [--pdf FIL]
  pontarel-cli print-report [--dir KATALOG] NUMMER [--pdf FIL]
  pontarel-cli select [--dir KATALOG] NUMMER[,NUMMER...] RESULTATFIL [--per-group N] [--write]
  pontarel-cli standings [--year ÅR] [--previous FIL] [--district NAVN] [--next FIL]
                         [--html FIL] [--pdf FIL] STI...
  pontarel-cli --help
  pontarel-cli --version

Regner ut aldersjusterte poeng for veteranserien med de samme tabellene og
reglene som resultatregistreringen.

)"_qs + pointscalculator::helpText() +
           u'\n' + reportlister::helpText() + u'\n' + reportcommand::helpText() + u'\n' +
           checkcommand::helpText() + u'\n' + selectcommand::helpText() + u'\n' +
           standingscommand::helpText() + uR"(
print-statutes og print-report skriver ut statuttene og rapporten på
standardskriveren, eller som PDF-fil; se pontarel-cli print-statutes --help.

Avslutningsstatus: 0 i orden; 1 når en linje var feil eller lesing eller
skriving feilet; 2 ved feil i argumentene.
)"_qs;
}

int run(const QStringList &arguments, QIODevice &input, QIODevice &output, QIODevice &errors,
        const QList<Command> &added)
{
    // Drops the program name, so args.front() is the command or an option that stands before it.
    const QStringList args = arguments.mid(1);
    // Added commands are matched on the raw first argument before any parsing, so they read their
    // own options and --help themselves. A name matched here never reaches the built-in list
    // below.
    for (const Command &command : added) {
        if (!args.isEmpty() && args.front() == command.name)
            return command.run(args.sliced(1), output, errors);
    }
    // The help request is checked before the parser runs, so it wins over any unknown option or
    // command.
    if (asksForHelp(args)) {
        writeText(output, helpText());
        return kExitOk;
    }
    const auto usage = [&errors](const QString &message) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(message));
        return kExitUsage;
    };

    QCommandLineParser parser;
    // Everything from the command on is the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption version(u"version"_qs);
    // A problem here means something other than --version stood before the command. The message
    // names the first argument that is not --version.
    if (readArguments(parser, {version}, args)) {
        // What stands where the command should.
        const auto notVersion = [](const QString &arg) {
            return arg != u"--version";
        };
        return usage(u"ukjent kommando %1"_qs.arg(
            quoted(*std::find_if(args.begin(), args.end(), notVersion))));
    }
    // The parser goes on reading options after a lone «-», but the version is
    // asked for only where the command would stand.
    if (parser.isSet(version) && args.front() == u"--version") {
        writeText(output, versionLine());
        return kExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    // Reached with an empty command line or with only «--».
    if (positional.isEmpty())
        return usage(u"kommandoen mangler: skriv pontarel-cli points eller pontarel-cli list"_qs);
    const QString &command = positional.front();
    // Everything after the command name, options included, goes to the command as given.
    const QStringList rest = positional.sliced(1);
    if (command == u"points")
        return pointscalculator::run(rest, input, output, errors);
    if (command == u"list")
        return reportlister::run(rest, output, errors);
    if (command == u"report")
        return reportcommand::run(rest, output, errors);
    if (command == u"check")
        return checkcommand::run(rest, output, errors);
    if (command == u"select")
        return selectcommand::run(rest, output, errors);
    if (command == u"standings")
        return standingscommand::run(rest, output, errors);
    return usage(u"ukjent kommando %1"_qs.arg(quoted(command)));
}

// The static QCoreApplication setters need no application object, so the added commands remain
// free to create their own.
int runProcess(int argc, char *argv[], const QList<Command> &added)
{
    QCoreApplication::setApplicationName(u"pontarel-cli"_qs);
    QCoreApplication::setApplicationVersion(QStringLiteral(PONTAREL_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QFile input;
    QFile output;
    QFile errors;
    // Wraps the already open descriptors 0, 1 and 2, which QFile leaves open when it is destroyed.
    // Unbuffered makes each write reach its stream at once, so messages on standard output and
    // standard error keep their order.
    input.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
    output.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errors.open(2, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return run(arguments, input, output, errors, added);
}

} // namespace cli
