#pragma once

// Reading a command's arguments with QCommandLineParser, and what the commands
// share in answering them.
//
// Every command reads «--name VALUE» and «--name=VALUE», with options before,
// between or after its other arguments. A lone «-» is an ordinary argument.
// There are no short options: «-x» is unknown, and so is «-abc». Only `points`
// takes «--» as the end of the options (what follows is taken as it stands,
// also when it begins with '-'); to the other commands it is an unknown
// argument, as it has always been.
//
// QCommandLineParser's own texts are English and never reach the user: a
// problem is handed back as the argument it concerns, and each command words
// its message in Norwegian, as it always has.
//
//     QCommandLineParser parser;
//     const QCommandLineOption dir(u"dir"_qs, QString(), u"KATALOG"_qs);
//     const cli::ArgumentProblem problem = cli::readArguments(parser, {dir}, args);
//     if (problem.kind == cli::ArgumentProblem::Kind::Unknown)
//         ... u"ukjent argument «%1»"_qs.arg(problem.argument) ...

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;
class QIODevice;

namespace cli {

struct ArgumentProblem
{
    enum class Kind {
        None,
        Unknown,      // an option the command does not have, or a flag given a value
        MissingValue, // the last argument is an option that takes a value
    };
    Kind kind = Kind::None;
    // Unknown: the argument as typed («--fast», «-x», «--write=1»);
    // MissingValue: the option's name with its dashes («--dir»).
    QString argument;

    explicit operator bool() const { return kind != Kind::None; }
};

enum class OptionsEnd { Refused, Allowed };

// Adds `options` to `parser` and reads `args` (the arguments after the
// command, without the program's name). With several problems, the parser's
// own (in the order typed) come before a refused «--».
ArgumentProblem readArguments(QCommandLineParser &parser, const QList<QCommandLineOption> &options,
                              const QStringList &args, OptionsEnd optionsEnd = OptionsEnd::Refused);

// «--name», as the messages name an option.
QString optionText(const QCommandLineOption &option);

// Whether `option` was given at most once; otherwise false with «--name er
// gitt mer enn én gang» in `error`. A command checks the first value before
// this, so a wrong value is named before its repetition.
bool givenOnce(const QCommandLineParser &parser, const QCommandLineOption &option, QString &error);

// The value of an option that names a directory or a file, into `target` when
// given: not empty (else `missing`, by default «--name mangler en verdi») and
// given once.
bool takeValue(const QCommandLineParser &parser, const QCommandLineOption &option, QString &target,
               QString &error, const QString &missing = QString());

// Whether `args` ask for help: «--help» or «-h» anywhere before a «--», also
// where it would otherwise be an option's value, so help is never refused.
bool asksForHelp(const QStringList &args);

// «text»: how the messages quote what the user wrote.
QString quoted(QStringView text);

void writeText(QIODevice &device, const QString &text);

} // namespace cli
