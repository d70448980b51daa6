#include "cli/commandline.h"

#include <QCommandLineParser>
#include <QIODevice>

namespace cli {

namespace {

// Whether `arg`, as typed, names the option `name` that the parser did not
// know: «--name», «--name=...», or a letter of «-abc».
bool spells(const QString &arg, const QString &name)
{
    if (arg.startsWith(u"--"))
        return arg.sliced(2).section(u'=', 0, 0) == name;
    return arg.startsWith(u'-') && name.size() == 1 && arg.sliced(1).contains(name);
}

} // namespace

ArgumentProblem readArguments(QCommandLineParser &parser, const QList<QCommandLineOption> &options,
                              const QStringList &args, OptionsEnd optionsEnd)
{
    parser.addOptions(options);
    // The parser skips the program's name in front.
    if (!parser.parse(QStringList{QString()} + args)) {
        // The first argument, as typed, that the parser refused: an option it
        // does not know, or a flag given a value («--write=1»).
        const QStringList unknown = parser.unknownOptionNames();
        for (const QString &arg : args) {
            for (const QString &name : unknown) {
                if (spells(arg, name))
                    return {ArgumentProblem::Kind::Unknown, arg};
            }
            if (!arg.startsWith(u"--") || !arg.contains(u'='))
                continue;
            const QString name = arg.sliced(2).section(u'=', 0, 0);
            for (const QCommandLineOption &option : options) {
                if (option.valueName().isEmpty() && option.names().contains(name))
                    return {ArgumentProblem::Kind::Unknown, arg};
            }
        }
        // Otherwise the line ends with an option whose value should follow.
        return {ArgumentProblem::Kind::MissingValue, args.back()};
    }
    if (optionsEnd == OptionsEnd::Refused) {
        // The parser drops a «--» that ends the options and keeps one that is
        // a value or comes after the end: one missing was an end.
        qsizetype kept = parser.positionalArguments().count(u"--"_qs);
        for (const QCommandLineOption &option : options)
            kept += parser.values(option).count(u"--"_qs);
        if (args.count(u"--"_qs) > kept)
            return {ArgumentProblem::Kind::Unknown, u"--"_qs};
    }
    return {};
}

QString optionText(const QCommandLineOption &option)
{
    return u"--"_qs + option.names().front();
}

bool givenOnce(const QCommandLineParser &parser, const QCommandLineOption &option, QString &error)
{
    if (parser.values(option).size() <= 1)
        return true;
    error = u"%1 er gitt mer enn én gang"_qs.arg(optionText(option));
    return false;
}

bool takeValue(const QCommandLineParser &parser, const QCommandLineOption &option, QString &target,
               QString &error, const QString &missing)
{
    const QStringList values = parser.values(option);
    if (values.isEmpty())
        return true;
    if (values.front().isEmpty()) {
        error = missing.isEmpty() ? u"%1 mangler en verdi"_qs.arg(optionText(option)) : missing;
        return false;
    }
    if (!givenOnce(parser, option, error))
        return false;
    target = values.front();
    return true;
}

bool asksForHelp(const QStringList &args)
{
    for (const QString &arg : args) {
        if (arg == u"--")
            return false;
        if (arg == u"--help" || arg == u"-h")
            return true;
    }
    return false;
}

QString quoted(QStringView text)
{
    return u'«' + text.toString() + u'»';
}

void writeText(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

} // namespace cli
