#include "cli/pointscalculator.h"
#include "cli/printcommands.h"
#include "platform/controls.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

namespace {

// The print commands draw with fonts and need a GUI application; without a
// platform chosen they take the offscreen one, so they run without a display.
int runPrintCommand(int argc, char *argv[], const QStringList &arguments, QIODevice &output,
                    QIODevice &errors)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ui::installFontSubstitutes();
    return printcommands::run(arguments[1], arguments.mid(2), output, errors);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QFile input;
    QFile output;
    QFile errors;
    input.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
    output.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errors.open(2, QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (arguments.size() > 1 && printcommands::isPrintCommand(arguments[1]))
        return runPrintCommand(argc, argv, arguments, output, errors);
    return pointscalculator::run(arguments, input, output, errors);
}
