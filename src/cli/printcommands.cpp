#include "cli/printcommands.h"

#include "app/builtintexts.h"
#include "app/statutesprinting.h"
#include "platform/printjob.h"

#include <QDir>
#include <QIODevice>

namespace printcommands {

namespace {

const QString kPrintStatutes = u"print-statutes"_qs;

void writeText(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

// Reads «--pdf FILE» (or «--pdf=FILE») as the only argument.
bool readPdfPath(const QStringList &args, QString &path, QString &error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--pdf") {
            if (i + 1 == args.size()) {
                error = u"--pdf mangler filnavnet"_qs;
                return false;
            }
            path = args[++i];
        } else if (arg.startsWith(u"--pdf=")) {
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

} // namespace

bool isPrintCommand(const QString &command)
{
    return command == kPrintStatutes;
}

QString helpText()
{
    return uR"(Utskrift som PDF:
  pontarel-cli print-statutes --pdf FIL
  Skriver statuttene til PDF-fila FIL slik programmet skriver dem ut:
  Arial 12 punkt, stående A4, sidenummer fra side 2, konkurransereglene
  på ny side. Avslutningsstatus 1 når fila ikke kunne skrives.
)"_qs;
}

int run(const QString &command, const QStringList &args, QIODevice &output, QIODevice &errors)
{
    if (args.contains(u"--help"_qs) || args.contains(u"-h"_qs)) {
        writeText(output, helpText());
        return kExitOk;
    }
    QString path;
    QString error;
    if (command != kPrintStatutes || !readPdfPath(args, path, error)) {
        if (error.isEmpty())
            error = u"ukjent kommando «%1»"_qs.arg(command);
        writeText(errors, u"pontarel-cli %1: %2\nSe pontarel-cli --help.\n"_qs.arg(command, error));
        return kExitUsage;
    }

    const QStringList lines = statutesText().split(u'\n');
    const ui::PrintOutcome outcome = ui::writePdf(
        QDir::current().absoluteFilePath(path), QPageLayout::Portrait,
        QString::fromUtf16(statutesprint::kDocumentName),
        [&lines](ui::TextPrinter &printer) { statutesprint::writeStatutes(printer, lines); });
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
