#include "cli/checkcommand.h"

#include "cli/commandline.h"
#include "cli/reportcommand.h"
#include "common/textutil.h"
#include "reporting/checklisting.h"
#include "rules/reportcheck.h"
#include "rules/seasonplan.h"

#include <QIODevice>

namespace checkcommand {

namespace {

using cli::writeText;

} // namespace

QString helpText()
{
    return uR"(Kontroll mot statuttene (check):
  pontarel-cli check [--dir KATALOG] NUMMER
  Leser rapport NUMMER som report gjør (bare lesing) og kontrollerer den mot
  seriens statutter: samme utøver i samme øvelse (same-event), samme resultat
  i to grupper (same-result), flere resultater i en gruppe enn divisjonen
  teller (over-count), øvelse i feil gruppe (wrong-group), 0 poeng
  (no-points), samme navn med ulike fødselsår (birth-year-mismatch) og en
  divisjon som ikke kan leses (unknown-division). Skriver én linje for hver
  rad et funn gjelder, felt skilt med TAB:
    funn  gruppe  rad  melding
  sortert etter gruppe, rad og funn; deretter "counted" med summen av de
  resultatene som teller, og "listed" med TOTALSUM. Status 0 uten funn, 1 med
  funn, når en resultatfil ikke kunne leses eller når nummeret ikke navngir
  rapportens filer (01 for 1), 2 når rapporten ikke finnes eller argumentene
  er feil.
)"_qs;
}

int run(const QStringList &args, QIODevice &output, QIODevice &errors)
{
    reportcommand::ReportArguments parsed;
    QString error;
    if (!reportcommand::parseReportArguments(args, u"check"_qs, QString(), parsed, error)) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(error));
        return kExitUsage;
    }
    // A number typed so that it names no file the windows use would check an
    // empty report and call it clean.
    if (const QString stray = seasonplan::strayReportNumber(parsed.directory, parsed.number);
        !stray.isEmpty()) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(stray));
        return kExitFindings;
    }
    const reportcommand::StoredReport stored = reportcommand::readStoredReport(parsed);
    if (stored.status != reportcommand::kExitOk) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(stored.error));
        // An unreadable group file leaves nothing whole to check: never "no findings".
        return stored.status == reportcommand::kExitMissing ? kExitUsage : kExitFindings;
    }

    // Every stored record, also those past the fourth that a damaged file
    // holds and TOTALSUM counts.
    const QString &divisionText = stored.stored.divisionAndGender();
    const reportcheck::ReportCheck check =
        reportcheck::checkReport(stored.stored.groupRows(), divisionText, stored.stored.gender());

    QString text;
    for (const reportcheck::FindingLine &line : check.lines()) {
        text += u"%1\t%2\t%3\t%4\n"_qs.arg(
            reportcheck::kindName(line.kind).toString(), QString::number(line.place.group),
            QString::number(line.place.row), textutil::oneLine(line.message));
    }
    text += u"counted\t%1\nlisted\t%2\n"_qs.arg(QString::number(check.countedTotal),
                                                QString::number(check.listedTotal));
    writeText(output, text);
    return check.findings.isEmpty() ? kExitClean : kExitFindings;
}

} // namespace checkcommand
