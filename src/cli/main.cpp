#include "cli/pointscalculator.h"

#include <QFile>
#include <QStringList>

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
    return pointscalculator::run(arguments, input, output, errors);
}
