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

struct Arguments
{
    QString directory = u"."_qs;
    QString number;
    QString outFile; // empty: RAPPORT.TXT in the directory
};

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

// Reads the arguments after "report"; false with a message in `error`.
bool parseArguments(const QStringList &args, Arguments &parsed, QString &error)
{
    bool haveDirectory = false;
    bool haveOut = false;
    bool haveNumber = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        Option taken = takeOption(args, i, u"--dir"_qs, haveDirectory, parsed.directory, error);
        if (taken == Option::NotThis)
            taken = takeOption(args, i, u"--out"_qs, haveOut, parsed.outFile, error);
        if (taken == Option::Bad)
            return false;
        if (taken == Option::Taken)
            continue;
        const QString &arg = args[i];
        if (arg.startsWith(u'-')) {
            error = u"ukjent argument til report: «%1»"_qs.arg(arg);
            return false;
        }
        if (haveNumber) {
            error = u"report tar bare ett rapportnummer"_qs;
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

int run(const QStringList &args, QIODevice &output, QIODevice &errors)
{
    Q_UNUSED(output);
    Arguments parsed;
    QString error;
    if (!parseArguments(args, parsed, error)) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(error));
        return kExitMissing;
    }
    const QDir directory(parsed.directory);
    const int number = parsed.number.size() > 9 ? -1 : parsed.number.toInt();
    const std::optional<ReportRecord> record =
        listedReport(directory.filePath(kReportListFileName.toString()), number);
    if (!record) {
        writeText(errors, u"pontarel-cli: rapport %1 finnes ikke i %2\n"_qs.arg(
                              parsed.number, QDir::toNativeSeparators(directory.filePath(
                                                 kReportListFileName.toString()))));
        return kExitMissing;
    }

    ReportTotals totals;
    ResultList list;
    FileResult failed;
    const TotalReport report =
        buildTotalReport(totals, 0, [&](int group) {
            const GroupLoad load = readGroup(parsed.directory, parsed.number, group, list, totals);
            if (!load.status.ok && failed.ok)
                failed = load.status;
            return list;
        }).report;
    if (!failed.ok) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(failed.message));
        return kExitFailed;
    }

    const QString outFile = parsed.outFile.isEmpty()
                                ? directory.filePath(kReportTextFileName.toString())
                                : parsed.outFile;
    const FileResult written =
        writeReportTextFile(reportHeaderFromRecord(*record), report, outFile);
    if (!written.ok) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(written.message));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace reportcommand
