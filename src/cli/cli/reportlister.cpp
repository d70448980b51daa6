/*
 * Implements the list command. It reads only --dir, checks that RAPPORT.VSR in that directory is a
 * file and can be opened, and then formats each record that readListedReports returns with
 * reportListLine. All lines are collected in one UTF-8 buffer and written to the output in one
 * call. Argument errors and a missing file give status 2. An unopenable file or a short write
 * gives status 1.
 */
#include "cli/reportlister.h"

#include "cli/commandline.h"
#include "ledger/reportlisting.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace reportlister {

namespace {

using cli::writeText;

// Reads the arguments after "list"; false with a message in `error`.
bool parseArguments(const QStringList &args, QString &directory, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption dir(u"dir"_qs, QString(), u"KATALOG"_qs);
    // --dir is the only option that takes a value, so the missing-value message can name it
    // directly.
    if (const cli::ArgumentProblem problem = cli::readArguments(parser, {dir}, args)) {
        error = problem.kind == cli::ArgumentProblem::Kind::Unknown
                    ? u"ukjent argument til list: %1"_qs.arg(cli::quoted(problem.argument))
                    : u"--dir mangler en katalog"_qs;
        return false;
    }
    if (!cli::takeValue(parser, dir, directory, error, u"--dir mangler en katalog"_qs))
        return false;
    // list takes no positional argument, and only the first extra one is named.
    if (const QStringList other = parser.positionalArguments(); !other.isEmpty()) {
        error = u"ukjent argument til list: %1"_qs.arg(cli::quoted(other.front()));
        return false;
    }
    return true;
}

} // namespace

QString helpText()
{
    return uR"(Rapportlisten (list):
  pontarel-cli list [--dir KATALOG]
  Skriver rapportene i KATALOG/RAPPORT.VSR (uten --dir: katalogen det
  startes i), én linje for hver i filens rekkefølge, felt skilt med TAB:
    nummer  klubb  divisjon og kjønn  pr. dato  kontaktperson  adresse
    telefon  e-post  krets  år
  Tekstene står slik de er lagret. Bare lesing: ingenting opprettes.
  Finnes ikke RAPPORT.VSR, kommer en melding på standard feil, status 2.
)"_qs;
}

int run(const QStringList &args, QIODevice &output, QIODevice &errors)
{
    QString directory = u"."_qs;
    QString error;
    if (!parseArguments(args, directory, error)) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(error));
        return kExitMissing;
    }
    const QString path = QDir(directory).filePath(kReportListFileName.toString());
    const QFileInfo info(path);
    // A directory with the list file's name also fails this check and counts as missing.
    if (!info.isFile()) {
        writeText(errors, u"pontarel-cli: %1 finnes ikke i %2\n"_qs.arg(
                              kReportListFileName.toString(),
                              QDir::toNativeSeparators(QDir(directory).absolutePath())));
        return kExitMissing;
    }
    // The list reader shows an unreadable file as an empty list; here that is
    // an error of its own.
    QFile probe(path);
    // The file is opened only to learn whether it can be read and is closed again at once. The
    // list reader reopens it by path.
    if (!probe.open(QIODevice::ReadOnly)) {
        writeText(errors, u"pontarel-cli: kan ikke lese %1: %2\n"_qs.arg(
                              QDir::toNativeSeparators(path), probe.errorString()));
        return kExitFailed;
    }
    probe.close();

    // The whole listing is built first, so an empty list writes zero bytes and succeeds. A partial
    // write fails the size comparison below.
    QByteArray lines;
    for (const ReportRecord &record : readListedReports(ReportListFile(path))) {
        lines += reportListLine(record).toUtf8();
        lines += '\n';
    }
    if (output.write(lines) != lines.size()) {
        writeText(errors, u"pontarel-cli: skriving feilet: %1\n"_qs.arg(output.errorString()));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace reportlister
