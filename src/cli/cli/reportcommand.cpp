/*
 * Implements the report command and the argument reading and report loading that other commands
 * share. parseReportArguments takes the name of the file option, so a caller can accept «--out»,
 * «--pdf» or no file option at all. readStoredReport loads the listed report with Report::load and
 * builds its header and total report from it. run chains the two. It writes the text file with
 * writeReportTextFile, which can keep a backup, into the report folder, or with replaceFile to the
 * path given by --out.
 */
#include "cli/reportcommand.h"

#include "cli/commandline.h"
#include "report/report.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QIODevice>

#include <utility>

namespace reportcommand {

namespace {

using cli::writeText;

// Accepts only the ASCII digits 0 to 9 and never anything else. For example, "03" is true, while
// "3a" and the empty string are false.
bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString helpText()
{
    return uR"(Rapportfilen (report):
  pontarel-cli report [--dir KATALOG] NUMMER [--out FIL]
  Lager totalrapporten for rapport NUMMER av resultatfilene i KATALOG (uten
  --dir: katalogen det startes i) og skriver den som tekstfil til FIL (uten
  --out: RAPPORT.TXT i KATALOG), slik registreringen skriver den. NUMMER
  står slik filene er navngitt: «03» leser RAPP031.VSR .. RAPP035.VSR.
  Hodet hentes fra rapporten i KATALOG/RAPPORT.VSR. Resultatfilene blir bare
  lest; en som mangler, er en tom gruppe. Finnes ikke rapporten, kommer en
  melding på standard feil, status 2.
)"_qs;
}

bool parseReportArguments(const QStringList &args, const QString &command,
                          const QString &fileOption, ReportArguments &parsed, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption directory(u"dir"_qs, QString(), u"KATALOG"_qs);
    QList<QCommandLineOption> options{directory};
    // "--out" becomes the option name "out". The option is only added when a name is given, so
    // options.size() > 1 later means it exists.
    if (!fileOption.isEmpty())
        options.append(QCommandLineOption(fileOption.sliced(2), QString(), u"FIL"_qs));
    if (const cli::ArgumentProblem problem = cli::readArguments(parser, options, args)) {
        // Only the option that lacks a value is named in the second message, without the command.
        error = problem.kind == cli::ArgumentProblem::Kind::Unknown
                    ? u"ukjent argument til %1: %2"_qs.arg(command, cli::quoted(problem.argument))
                    : u"%1 mangler en verdi"_qs.arg(problem.argument);
        return false;
    }
    // options.back() is the file option only when it was added. Without it, parsed.file stays
    // empty.
    if (!cli::takeValue(parser, directory, parsed.directory, error) ||
        (options.size() > 1 && !cli::takeValue(parser, options.back(), parsed.file, error)))
        return false;
    const QStringList positional = parser.positionalArguments();
    // The «-» check comes before the count check, so «03 -» is reported as an unknown argument,
    // not as a second number. For «03 04», the second pass stops with "only one report number".
    for (qsizetype i = 0; i < positional.size(); ++i) {
        const QString &arg = positional[i];
        // A lone «-» is no file here and no number.
        if (arg == u"-") {
            error = u"ukjent argument til %1: %2"_qs.arg(command, cli::quoted(arg));
            return false;
        }
        if (i > 0) {
            error = u"%1 tar bare ett rapportnummer"_qs.arg(command);
            return false;
        }
        if (!isDigits(arg)) {
            error = u"rapportnummeret må være sifre: %1"_qs.arg(cli::quoted(arg));
            return false;
        }
        parsed.number = arg;
    }
    // The loop sets no error on an empty list, so the missing number is caught here.
    if (positional.isEmpty()) {
        error = u"rapportnummeret mangler"_qs;
        return false;
    }
    return true;
}

StoredReport readStoredReport(const ReportArguments &arguments)
{
    StoredReport stored;
    ReportLoad load = Report::load(arguments.directory, arguments.number);
    // NotListed returns at once with nothing built. Unreadable falls through, so the header and
    // total report are still built from what loaded, but the status stays kExitFailed.
    switch (load.problem) {
    case ReportLoad::Problem::NotListed:
        stored.status = kExitMissing;
        stored.error = load.error;
        return stored;
    case ReportLoad::Problem::Unreadable:
        stored.status = kExitFailed;
        stored.error = load.error;
        break;
    case ReportLoad::Problem::None:
        break;
    }
    stored.header = reportHeader(load.report);
    stored.report = totalReportOf(load.report);
    stored.stored = std::move(load.report);
    return stored;
}

int run(const QStringList &args, QIODevice &output, QIODevice &errors)
{
    // The result goes to a file, never to standard output.
    Q_UNUSED(output);
    ReportArguments parsed;
    QString error;
    if (!parseReportArguments(args, u"report"_qs, u"--out"_qs, parsed, error)) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(error));
        // kExitMissing is also the status for bad arguments, the same 2 as the program's usage
        // errors.
        return kExitMissing;
    }
    const StoredReport stored = readStoredReport(parsed);
    // With any failed status nothing is written, even though an Unreadable load has built a
    // report.
    if (stored.status != kExitOk) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(stored.error));
        return stored.status;
    }
    const QString outFile = parsed.file.isEmpty()
                                ? QDir(parsed.directory).filePath(kReportTextFileName.toString())
                                : parsed.file;
    // The report folder's RAPPORT.TXT may have been finished by hand in the
    // editor: it is kept before it is replaced. A file named by --out is the
    // caller's own and is replaced as it stands.
    QString backup;
    const FileResult written =
        parsed.file.isEmpty()
            ? writeReportTextFile(stored.header, stored.report, outFile, &backup)
            : recordfile::replaceFile(outFile, encodeReportText(stored.header, stored.report),
                                      u"Rapporten ble ikke skrevet til tekstfil."_qs);
    // The backup path is reported before any write failure, so the user learns where the old file
    // went even when the new one was not written.
    if (!backup.isEmpty())
        writeText(errors, u"reservekopi: %1\n"_qs.arg(QDir::toNativeSeparators(backup)));
    if (!written.ok) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(written.message));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace reportcommand
