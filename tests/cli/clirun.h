#pragma once

// Runs the pontarel-cli executable built with the tests (PONTAREL_CLI) with
// no input, for its exit status and both streams.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

struct ProcessRun
{
    int exitCode = -1; // -1 when it did not start or did not end normally
    QByteArray out;
    QByteArray err;
};

inline ProcessRun runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PONTAREL_CLI), arguments);
    if (!process.waitForStarted())
        return {};
    process.closeWriteChannel();
    process.waitForFinished(60000);
    ProcessRun run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
