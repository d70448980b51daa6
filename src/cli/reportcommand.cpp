#include "cli/reportcommand.h"

#include "entry/groupresultfile.h"
#include "output/reporttextfile.h"
#include "output/totalreport.h"
#include "registry/reportlistfile.h"

#include <QDir>
#include <QIODevice>

#include <optional>

namespace reportcommand {

namespace {

void writeText(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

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

enum class Option { NotThis, Taken, Bad };

// Takes `option` («--dir DIR» or «--dir=DIR») at args[i], advancing i past its
// value.
Option takeOption(const QStringList &args, qsizetype &i, const QString &option, bool &have,
                  QString &target, QString &error)
{
    const QString &arg = args[i];
    QString value;
    if (arg == option) {
        if (i + 1 >= args.size()) {
            error = u"%1 mangler en verdi"_qs.arg(option);
            return Option::Bad;
        }
        value = args[++i];
    } else if (arg.startsWith(option + u'=')) {
        value = arg.sliced(option.size() + 1);
    } else {
        return Option::NotThis;
    }
    if (have) {
        error = u"%1 er gitt mer enn én gang"_qs.arg(option);
        return Option::Bad;
    }
    if (value.isEmpty()) {
        error = u"%1 mangler en verdi"_qs.arg(option);
        return Option::Bad;
    }
    have = true;
    target = value;
    return Option::Taken;
}

// The report listed in row `row`, as the registry window places it.
std::optional<ReportRecord> listedReport(const QString &fileName, int row)
{
    std::optional<ReportRecord> found;
    ReportListFile(fileName).readAll([&](const ReportRecord &record, int listRow) {
        if (listRow == row && !found)
            found = record;
    });
    return found;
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
    bool haveDirectory = false;
    bool haveFile = false;
    bool haveNumber = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        Option taken = takeOption(args, i, u"--dir"_qs, haveDirectory, parsed.directory, error);
        if (taken == Option::NotThis && !fileOption.isEmpty())
            taken = takeOption(args, i, fileOption, haveFile, parsed.file, error);
        if (taken == Option::Bad)
            return false;
        if (taken == Option::Taken)
            continue;
        const QString &arg = args[i];
        if (arg.startsWith(u'-')) {
            error = u"ukjent argument til %1: «%2»"_qs.arg(command, arg);
            return false;
        }
        if (haveNumber) {
            error = u"%1 tar bare ett rapportnummer"_qs.arg(command);
            return false;
        }
        if (!isDigits(arg)) {
            error = u"rapportnummeret må være sifre: «%1»"_qs.arg(arg);
            return false;
        }
        parsed.number = arg;
        haveNumber = true;
    }
    if (!haveNumber) {
        error = u"rapportnummeret mangler"_qs;
        return false;
    }
    return true;
}

StoredReport readStoredReport(const ReportArguments &arguments)
{
    StoredReport stored;
    const QDir directory(arguments.directory);
    const int number = arguments.number.size() > 9 ? -1 : arguments.number.toInt();
    const QString listFile = directory.filePath(kReportListFileName.toString());
    const std::optional<ReportRecord> record = listedReport(listFile, number);
    if (!record) {
        stored.status = kExitMissing;
        stored.error = u"rapport %1 finnes ikke i %2"_qs.arg(arguments.number,
                                                             QDir::toNativeSeparators(listFile));
        return stored;
    }
    stored.header = reportHeaderFromRecord(*record);

    ReportTotals totals;
    ResultList list;
    FileResult failed;
    stored.report = buildTotalReport(totals, 0, [&](int group) {
                        const GroupLoad load =
                            readGroup(arguments.directory, arguments.number, group, list, totals);
                        if (!load.status.ok && failed.ok)
                            failed = load.status;
                        return list;
                    }).report;
    if (!failed.ok) {
        stored.status = kExitFailed;
        stored.error = failed.message;
    }
    return stored;
}

int run(const QStringList &args, QIODevice &output, QIODevice &errors)
{
    Q_UNUSED(output);
    ReportArguments parsed;
    QString error;
    if (!parseReportArguments(args, u"report"_qs, u"--out"_qs, parsed, error)) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(error));
        return kExitMissing;
    }
    const StoredReport stored = readStoredReport(parsed);
    if (stored.status != kExitOk) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(stored.error));
        return stored.status;
    }
    const QString outFile = parsed.file.isEmpty()
                                ? QDir(parsed.directory).filePath(kReportTextFileName.toString())
                                : parsed.file;
    const FileResult written = writeReportTextFile(stored.header, stored.report, outFile);
    if (!written.ok) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(written.message));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace reportcommand
