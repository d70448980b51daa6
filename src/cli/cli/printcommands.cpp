/*
 * Adds the print-statutes, print-report and standings commands to the program's command list and
 * runs the two print commands. Each print handler first creates a QGuiApplication, defaulting to
 * the offscreen platform. run then builds a page writer for the statutes or for a stored report
 * and sends it either to a PDF file or to the default printer. standings creates the application
 * only when a PDF is asked for. Exit statuses follow kExitOk, kExitFailed and kExitUsage, and
 * every message on errors starts with the command name.
 */
#include "cli/printcommands.h"

#include "cli/commandline.h"
#include "cli/reportcommand.h"
#include "cli/standingscommand.h"
#include "common/builtintexts.h"
#include "output/reportprintjob.h"
#include "output/statutesprintjob.h"
#include "platform/controls.h"
#include "platform/printjob.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QIODevice>

#include <algorithm>

namespace printcommands {

namespace {

// Used both to register the handlers and to choose the document in run.
const QString kPrintStatutes = u"print-statutes"_qs;
const QString kPrintReport = u"print-report"_qs;

using cli::writeText;

// Reads «--pdf FILE» (or «--pdf=FILE»), if given; the last one counts. Without
// it `path` stays empty and the statutes go to the default printer.
bool readPdfPath(const QStringList &args, QString &path, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption pdf(u"pdf"_qs, QString(), u"FIL"_qs);
    if (const cli::ArgumentProblem problem = cli::readArguments(parser, {pdf}, args)) {
        error = problem.kind == cli::ArgumentProblem::Kind::Unknown
                    ? u"ukjent argument %1"_qs.arg(cli::quoted(problem.argument))
                    : u"--pdf mangler filnavnet"_qs;
        return false;
    }
    // Any positional argument is an error, because only --pdf is accepted.
    if (const QStringList other = parser.positionalArguments(); !other.isEmpty()) {
        error = u"ukjent argument %1"_qs.arg(cli::quoted(other.front()));
        return false;
    }
    path = parser.value(pdf);
    // An explicit empty --pdf= is rejected instead of falling back to the printer.
    if (parser.isSet(pdf) && path.isEmpty()) {
        error = u"oppgi PDF-fila med --pdf FIL"_qs;
        return false;
    }
    return true;
}

// A message of the print job on one line: its "\r" line breaks as blanks.
QString oneLine(const QString &text)
{
    // Copies first because replace changes the string in place.
    return QString(text).replace(u'\r', u' ');
}

// Prints on the default printer, without a PDF in its place: the status is
// 0 only when the spooler took the job.
int printOnDefaultPrinter(const QString &command, const QString &documentName,
                          const ui::PageWriter &writer, QIODevice &output, QIODevice &errors)
{
    const ui::PrintOutcome outcome =
        ui::printPages({documentName, QString(), QPageLayout::Portrait}, writer);
    // Waiting counts as success: the page count goes to output and the notice goes to errors as a
    // warning. SavedAsPdf and Failed both fall through to the failure message with outcome.error.
    switch (outcome.status) {
    case ui::PrintOutcome::Status::Printed:
        writeText(output, u"Sendt til standardskriveren (%1 sider)\n"_qs.arg(outcome.pages));
        return kExitOk;
    case ui::PrintOutcome::Status::Waiting:
        writeText(output, u"Sendt til standardskriveren (%1 sider)\n"_qs.arg(outcome.pages));
        writeText(errors,
                  u"pontarel-cli %1: advarsel: %2\n"_qs.arg(command, oneLine(outcome.notice)));
        return kExitOk;
    case ui::PrintOutcome::Status::SavedAsPdf:
    case ui::PrintOutcome::Status::Failed:
        break;
    }
    writeText(errors,
              u"pontarel-cli %1: ikke skrevet ut: %2\n"_qs.arg(command, oneLine(outcome.error)));
    return kExitFailed;
}

int usage(const QString &command, const QString &error, QIODevice &errors)
{
    // Every usage error shares this format and status 2.
    writeText(errors, u"pontarel-cli %1: %2\nSe pontarel-cli --help.\n"_qs.arg(command, error));
    return kExitUsage;
}

} // namespace

QList<cli::Command> commands(int &argc, char **argv)
{
    // argc is taken by reference and captured, so each QGuiApplication sees a reference that stays
    // valid for its whole life, as Qt requires. No application is created here, only when a
    // handler runs.
    QList<cli::Command> added;
    for (const QString &name : {kPrintStatutes, kPrintReport}) {
        // name is captured by value so each handler passes its own command to run.
        added.append({name, [name, &argc, argv](const QStringList &args, QIODevice &output,
                                                QIODevice &errors) {
                          // Fonts and the PDF writer need a GUI application; without a
                          // platform chosen it is the offscreen one, so no display is needed.
                          if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                              qputenv("QT_QPA_PLATFORM", "offscreen");
                          // The application lives only for this handler call and is destroyed
                          // after run returns.
                          QGuiApplication application(argc, argv);
                          ui::installFontSubstitutes();
                          return run(name, args, output, errors);
                      }});
    }
    // The tables need the GUI application only for a PDF.
    added.append({u"standings"_qs,
                  [&argc, argv](const QStringList &args, QIODevice &output, QIODevice &errors) {
                      // Detects --pdf in either spelling. Without it, standings runs with no GUI
                      // application.
                      const auto isPdf = [](const QString &arg) {
                          return arg == u"--pdf" || arg.startsWith(u"--pdf=");
                      };
                      // Returns an empty string on success and the error text otherwise. A
                      // relative path is resolved against the current directory.
                      const standingscommand::PdfWriter writer = [](const QString &path,
                                                                    const QString &title,
                                                                    const PrintPieces &pieces) {
                          const ui::PrintOutcome outcome = ui::writePdf(
                              QDir::current().absoluteFilePath(path), QPageLayout::Portrait, title,
                              [&pieces](ui::TextPrinter &printer) { ui::play(printer, pieces); });
                          return outcome.status == ui::PrintOutcome::Status::SavedAsPdf
                                     ? QString()
                                     : outcome.error;
                      };
                      if (std::none_of(args.begin(), args.end(), isPdf))
                          return standingscommand::run(args, output, errors, writer);
                      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                          qputenv("QT_QPA_PLATFORM", "offscreen");
                      QGuiApplication application(argc, argv);
                      ui::installFontSubstitutes();
                      return standingscommand::run(args, output, errors, writer);
                  }});
    return added;
}

QString helpText()
{
    return uR"(Utskrift:
  pontarel-cli print-statutes [--pdf FIL]
  Skriver ut statuttene slik programmet skriver dem ut: Arial 12 punkt,
  stående A4, sidenummer fra side 2, konkurransereglene på ny side.
  pontarel-cli print-report [--dir KATALOG] NUMMER [--pdf FIL]
  Skriver ut rapport NUMMER slik «Print rapport» skriver den ut, bygd som
  pontarel-cli report bygger den (se report).

  Uten --pdf går utskriften til standardskriveren, uten spørsmål.
  Avslutningsstatus 0 bare når utskriftssystemet tok imot jobben (en
  stoppet skriver som holder jobben i køen gir 0 og en advarsel); 1 med
  årsaken når ingen skriver er valgt som standardskriver (da skrives
  ingen PDF-fil), når skriveren ikke tar imot jobben, eller når
  utskriftssystemet ikke svarer innen noen sekunder.
  Med --pdf FIL skrives sidene til PDF-fila FIL i stedet; status 1 når
  fila ikke kunne skrives. Status 2 ved feil i argumentene og når
  rapporten ikke finnes i RAPPORT.VSR.
)"_qs;
}

int run(const QString &command, const QStringList &args, QIODevice &output, QIODevice &errors)
{
    // --help or -h anywhere in args is answered before any parsing.
    if (args.contains(u"--help"_qs) || args.contains(u"-h"_qs)) {
        writeText(output, helpText());
        return kExitOk;
    }
    QString path;
    QString documentName;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    ui::PageWriter writer;
    reportcommand::StoredReport stored;
    QString error;
    // Each branch sets path and writer. An empty path sends the pages to the default printer, and
    // any other path writes that PDF file.
    if (command == kPrintStatutes) {
        if (!readPdfPath(args, path, error))
            return usage(command, error, errors);
        documentName = QString::fromUtf16(statutesprint::kDocumentName);
        // The statutes text is split into lines once, and the lambda holds its own copy of them.
        writer = [lines = statutesText().split(u'\n')](ui::TextPrinter &printer) {
            statutesprint::writeStatutes(printer, lines);
        };
    } else if (command == kPrintReport) {
        reportcommand::ReportArguments parsed;
        if (!reportcommand::parseReportArguments(args, command, u"--pdf"_qs, parsed, error))
            return usage(command, error, errors);
        stored = reportcommand::readStoredReport(parsed);
        // A report that cannot be read returns the status readStoredReport chose, together with
        // its message.
        if (stored.status != reportcommand::kExitOk) {
            writeText(errors, u"pontarel-cli %1: %2\n"_qs.arg(command, stored.error));
            return stored.status;
        }
        path = parsed.file;
        documentName = QString::fromUtf16(reportprint::kDocumentName);
        // Captures stored by reference, which holds because the writer is called only inside this
        // function while stored is alive.
        writer = [&stored](ui::TextPrinter &printer) {
            reportprint::writeReport(printer, stored.header, stored.report);
        };
    } else {
        return usage(command, u"ukjent kommando «%1»"_qs.arg(command), errors);
    }

    if (path.isEmpty())
        return printOnDefaultPrinter(command, documentName, writer, output, errors);
    const ui::PrintOutcome outcome =
        ui::writePdf(QDir::current().absoluteFilePath(path), orientation, documentName, writer);
    if (outcome.status != ui::PrintOutcome::Status::SavedAsPdf) {
        writeText(errors, u"pontarel-cli %1: kunne ikke skrive %2: %3\n"_qs.arg(
                              command, QDir::toNativeSeparators(path), outcome.error));
        return kExitFailed;
    }
    // On success, output shows the absolute PDF path from the outcome in native separators, with
    // the page count.
    writeText(output, u"%1 (%2 sider)\n"_qs.arg(QDir::toNativeSeparators(outcome.pdfPath),
                                                QString::number(outcome.pages)));
    return kExitOk;
}

} // namespace printcommands
