/*
 * Implements print-statutes and print-report, which render the statutes or a stored report to a
 * PDF file. run reads each command's arguments and chooses a document name and a writer callback
 * that draws the pages. It hands both to ui::writePdf with the path resolved against the working
 * directory. On success it prints the PDF's path and page count. Argument errors give the usage
 * status, a report that cannot be read passes on the report command's status, and a failed PDF
 * gives the failed status.
 */
#include "cli/printcommands.h"

#include "app/builtintexts.h"
#include "app/statutesprinting.h"
#include "cli/reportcommand.h"
#include "output/reportprinting.h"
#include "platform/printjob.h"

#include <QDir>
#include <QIODevice>

namespace printcommands {

namespace {

const QString kPrintStatutes = u"print-statutes"_qs;
const QString kPrintReport = u"print-report"_qs;

void writeText(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

// Reads «--pdf FILE» (or «--pdf=FILE») as the only argument.
bool readPdfPath(const QStringList &args, QString &path, QString &error)
{
    // Any argument other than the two --pdf forms is refused; a repeated --pdf is accepted and the
    // last one wins.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--pdf") {
            if (i + 1 == args.size()) {
                error = u"--pdf mangler filnavnet"_qs;
                return false;
            }
            path = args[++i];
        } else if (arg.startsWith(u"--pdf=")) {
            // sliced(6) drops "--pdf=", so "--pdf=a.pdf" gives "a.pdf" and "--pdf=" gives an empty
            // path, refused below.
            path = arg.sliced(6);
        } else {
            error = u"ukjent argument «%1»"_qs.arg(arg);
            return false;
        }
    }
    if (path.isEmpty()) {
        error = u"oppgi PDF-fila med --pdf FIL"_qs;
        return false;
    }
    return true;
}

int usage(const QString &command, const QString &error, QIODevice &errors)
{
    writeText(errors, u"pontarel-cli %1: %2\nSe pontarel-cli --help.\n"_qs.arg(command, error));
    return kExitUsage;
}

} // namespace

bool isPrintCommand(const QString &command)
{
    return command == kPrintStatutes || command == kPrintReport;
}

QString helpText()
{
    return uR"(Utskrift som PDF:
  pontarel-cli print-statutes --pdf FIL
  Skriver statuttene til PDF-fila FIL slik programmet skriver dem ut:
  Arial 12 punkt, stående A4, sidenummer fra side 2, konkurransereglene
  på ny side. Avslutningsstatus 1 når fila ikke kunne skrives.
  pontarel-cli print-report [--dir KATALOG] NUMMER --pdf FIL
  Skriver rapport NUMMER til PDF-fila FIL slik «Print rapport» skriver den
  ut, bygd som pontarel-cli report bygger den (se report). Status 2 når
  rapporten ikke finnes, 1 når en fil ikke kunne leses eller skrives.
)"_qs;
}

int run(const QString &command, const QStringList &args, QIODevice &output, QIODevice &errors)
{
    if (args.contains(u"--help"_qs) || args.contains(u"-h"_qs)) {
        writeText(output, helpText());
        return kExitOk;
    }
    QString path;
    QString documentName;
    // Both commands print in portrait orientation.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    ui::PageWriter writer;
    reportcommand::StoredReport stored;
    QString error;
    if (command == kPrintStatutes) {
        if (!readPdfPath(args, path, error))
            return usage(command, error, errors);
        documentName = QString::fromUtf16(statutesprint::kDocumentName);
        // The statute lines are split on LF once and captured by value into the writer.
        writer = [lines = statutesText().split(u'\n')](ui::TextPrinter &printer) {
            statutesprint::writeStatutes(printer, lines);
        };
    } else if (command == kPrintReport) {
        reportcommand::ReportArguments parsed;
        if (!reportcommand::parseReportArguments(args, command, u"--pdf"_qs, parsed, error))
            return usage(command, error, errors);
        // --pdf is passed as the report parser's file option, so an empty file means --pdf was not
        // given.
        if (parsed.file.isEmpty())
            return usage(command, u"oppgi PDF-fila med --pdf FIL"_qs, errors);
        stored = reportcommand::readStoredReport(parsed);
        // Any status other than kExitOk is returned unchanged as the exit status after its
        // message.
        if (stored.status != reportcommand::kExitOk) {
            writeText(errors, u"pontarel-cli %1: %2\n"_qs.arg(command, stored.error));
            return stored.status;
        }
        path = parsed.file;
        documentName = QString::fromUtf16(reportprint::kDocumentName);
        // stored is declared before the branches and captured by reference, so it must outlive the
        // writePdf call below that invokes this writer.
        writer = [&stored](ui::TextPrinter &printer) {
            reportprint::writeReport(printer, stored.header, stored.report);
        };
    } else {
        return usage(command, u"ukjent kommando «%1»"_qs.arg(command), errors);
    }

    // A relative --pdf path is resolved against the current working directory.
    const ui::PrintOutcome outcome =
        ui::writePdf(QDir::current().absoluteFilePath(path), orientation, documentName, writer);
    // Every outcome other than SavedAsPdf counts as a failure and gives kExitFailed.
    if (outcome.status != ui::PrintOutcome::Status::SavedAsPdf) {
        writeText(errors, u"pontarel-cli %1: kunne ikke skrive %2: %3\n"_qs.arg(
                              command, QDir::toNativeSeparators(path), outcome.error));
        return kExitFailed;
    }
    writeText(
        output,
        u"%1 (%2 sider)\n"_qs.arg(QDir::toNativeSeparators(outcome.pdfPath)).arg(outcome.pages));
    return kExitOk;
}

} // namespace printcommands
