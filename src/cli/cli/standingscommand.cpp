/*
 * Parses the standings command's arguments, hands the report paths to the committee season
 * assembly, and prints its tables followed by every finding as TAB-separated lines. parse fills an
 * Arguments record and refuses option combinations the district series cannot serve. run then
 * calls committeeseason::assemble and reports unusable inputs on the error device. Only after the
 * tables are printed does it write the optional division list, HTML page and PDF. A failed write
 * does not stop the other writes; it only raises the exit status to the findings status.
 */
#include "cli/standingscommand.h"

#include "cli/commandline.h"
#include "common/recordfile.h"
#include "common/textutil.h"
#include "reporting/committeeseason.h"
#include "reporting/receivedreports.h"
#include "reporting/standingspage.h"
#include "rules/divisionlist.h"
#include "rules/standings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QIODevice>

#include <optional>

namespace standingscommand {

namespace {

using cli::writeText;

// The options as parsed: year stays 0 when --year is absent, an empty file string means that
// option was not given, and district is unset rather than empty without --district, since parse
// refuses an empty district name.
struct Arguments
{
    int year = 0;
    QString previous;
    std::optional<QString> district;
    QString next;
    QString html;
    QString pdf;
    QStringList paths;
};

// canWritePdf tells whether run received a PDF writer; on a false return, error holds the message
// and parsed may already be partly filled.
bool parse(const QStringList &args, bool canWritePdf, Arguments &parsed, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption year(u"year"_qs, QString(), u"ÅR"_qs);
    const QCommandLineOption previous(u"previous"_qs, QString(), u"FIL"_qs);
    const QCommandLineOption district(u"district"_qs, QString(), u"NAVN"_qs);
    const QCommandLineOption next(u"next"_qs, QString(), u"FIL"_qs);
    const QCommandLineOption html(u"html"_qs, QString(), u"FIL"_qs);
    const QCommandLineOption pdf(u"pdf"_qs, QString(), u"FIL"_qs);
    if (const cli::ArgumentProblem problem =
            cli::readArguments(parser, {year, previous, district, next, html, pdf}, args)) {
        // Only an unknown argument is quoted; every other problem kind is reported as a missing
        // value for the named option.
        error = problem.kind == cli::ArgumentProblem::Kind::Unknown
                    ? u"ukjent argument til standings: %1"_qs.arg(cli::quoted(problem.argument))
                    : u"%1 mangler en verdi"_qs.arg(problem.argument);
        return false;
    }
    if (parser.isSet(year)) {
        const QString text = parser.value(year);
        // Accepts exactly four ASCII digits, so "2023" passes while "23" or "20a3" fail, and toInt
        // below cannot fail on what passed.
        bool ok = text.size() == 4;
        for (const QChar c : text)
            ok = ok && c >= u'0' && c <= u'9';
        if (!ok) {
            error = u"--year må være et årstall med fire sifre: %1"_qs.arg(cli::quoted(text));
            return false;
        }
        // The value is checked before repetition, so a malformed --year is reported as malformed
        // even when it is also given twice.
        if (!cli::givenOnce(parser, year, error))
            return false;
        parsed.year = text.toInt();
    }
    // The || chain stops at the first file option that fails, keeping that option's message in
    // error.
    if (!cli::takeValue(parser, previous, parsed.previous, error) ||
        !cli::takeValue(parser, next, parsed.next, error) ||
        !cli::takeValue(parser, html, parsed.html, error) ||
        !cli::takeValue(parser, pdf, parsed.pdf, error))
        return false;
    if (parser.isSet(district)) {
        if (!cli::givenOnce(parser, district, error))
            return false;
        // A name of only blanks counts as missing, but the untrimmed value is what gets stored
        // below.
        if (parser.value(district).trimmed().isEmpty()) {
            error = u"--district mangler kretsens navn"_qs;
            return false;
        }
        parsed.district = parser.value(district);
    }
    // Both district conflicts are checked after every option has been read, so the order of the
    // options on the command line does not matter.
    if (parsed.district && !parsed.previous.isEmpty()) {
        error = u"--previous kan ikke brukes med --district: kretsserien har ingen opp- og "
                u"nedrykk"_qs;
        return false;
    }
    if (parsed.district && !parsed.next.isEmpty()) {
        error = u"--next kan ikke brukes med --district: kretsserien har ingen divisjonsliste"_qs;
        return false;
    }
    // Refused during parsing, before any report is read, so --pdf without a writer ends as a usage
    // error with nothing printed.
    if (!parsed.pdf.isEmpty() && !canWritePdf) {
        error = u"--pdf kan ikke skrives av dette programmet"_qs;
        return false;
    }
    parsed.paths = parser.positionalArguments();
    if (parsed.paths.isEmpty()) {
        error = u"standings mangler rapportene: oppgi filer eller kataloger"_qs;
        return false;
    }
    return true;
}

// Builds the TABLE and team lines in table order and collects the FINDING lines separately,
// appending them after all tables. Division 0 is printed as «?». Free text passes through
// textutil::oneLine before being placed between TABs.
QString tableLines(const standings::Season &season)
{
    QString text;
    QString findings;
    for (const standings::Table &table : season.tables) {
        text += u"TABLE\t%1\t%2\n"_qs.arg(divisionlist::genderName(table.gender),
                                          table.division == 0 ? u"?"_qs
                                                              : QString::number(table.division));
        for (const standings::Team &team : table.teams) {
            text += u"%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n"_qs.arg(
                QString::number(team.place), textutil::oneLine(team.club),
                QString::number(team.counted), QString::number(team.listed),
                QString::number(team.findings.size()), standings::markNames(team.marks),
                team.nextDivision > 0 ? QString::number(team.nextDivision) : QString(),
                textutil::oneLine(team.source));
            // Findings repeat the team's club and division-and-gender text so each FINDING line
            // can be read without its table.
            for (const standings::TeamFinding &finding : team.findings) {
                findings += u"FINDING\t%1\t%2\t%3\t%4\t%5\t%6\n"_qs.arg(
                    textutil::oneLine(team.club), textutil::oneLine(team.divisionAndGender),
                    finding.kind, QString::number(finding.group), QString::number(finding.row),
                    textutil::oneLine(finding.message));
            }
        }
    }
    return text + findings;
}

} // namespace

QString helpText()
{
    return uR"(Serietabeller (standings):
  pontarel-cli standings [--year ÅR] [--previous FIL] [--district NAVN]
                         [--next FIL] [--html FIL] [--pdf FIL] STI...
  Leser rapportene laget har sendt inn (rapportfiler som RAPPORT.TXT med
  hvilket som helst navn, rapportkataloger med RAPPORT.VSR, eller mapper med
  slike filer og kataloger, også en mappe per klubb), regner ut poengene på
  nytt, kontrollerer hvert lag mot statuttene og på tvers av lagene
  (two-teams), og skriver tabellene per kjønn og divisjon med opp- og nedrykk
  og premier:
    TABLE  kjønn  divisjon
    plass  klubb  tellende  ført  funn  merknader  neste  kilde
  og deretter hvert funn:
    FINDING  klubb  divisjon  funn  gruppe  rad  melding
  Felt skilt med TAB. --previous FIL leser fjorårets divisjonsliste, --next
  FIL skriver neste års, --html FIL en nettside med tabellene og --pdf FIL
  tabellene som PDF. --district NAVN gir kretsserien for én krets. Hver fil
  og mappe som ikke kunne brukes, nevnes på standard feil; en linje i en
  rapportfil som ikke kunne leses, er et funn (unread-line) for laget. Status 0
  uten funn, 1 med funn, hoppede filer eller linjer som ikke kunne leses, 2 ved
  feil i argumentene eller når ingen rapport for sesongen kunne leses.
)"_qs;
}

int run(const QStringList &args, QIODevice &output, QIODevice &errors, const PdfWriter &pdf)
{
    // Help is answered before parsing, so --help works even alongside otherwise invalid arguments.
    if (cli::asksForHelp(args)) {
        writeText(output, helpText());
        return kExitClean;
    }
    Arguments parsed;
    QString error;
    const auto usage = [&errors](const QString &message) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(message));
        return kExitUsage;
    };
    // bool(pdf) is false for a default-constructed PdfWriter, which makes parse refuse --pdf.
    if (!parse(args, bool(pdf), parsed, error))
        return usage(error);

    committeeseason::Request request;
    request.paths = parsed.paths;
    request.year = parsed.year;
    request.previousList = parsed.previous;
    request.district = parsed.district;
    const committeeseason::Outcome outcome = committeeseason::assemble(request);
    // An unreadable previous division list is a usage error (status 2) and stops before any table
    // is printed.
    if (outcome.status == committeeseason::Outcome::Status::ListUnreadable)
        return usage(u"--previous: %1 kan ikke leses: %2"_qs.arg(parsed.previous, outcome.error));
    const standings::Season &season = outcome.season;
    const QStringList &problems = outcome.unused;
    // Unused inputs are reported one per line; at the end they alone are enough for the findings
    // status.
    if (!problems.isEmpty())
        writeText(errors, problems.join(u'\n') + u'\n');
    // The year appears in the message only when the assembled season knows it (greater than 0).
    if (outcome.status == committeeseason::Outcome::Status::NoReport) {
        writeText(errors,
                  season.year > 0
                      ? u"pontarel-cli: ingen rapport for %1 kunne leses\n"_qs.arg(season.year)
                      : u"pontarel-cli: ingen rapport kunne leses\n"_qs);
        return kExitUsage;
    }

    // Tables are printed before any file is written, so they still reach the output when a later
    // write fails.
    writeText(output, tableLines(season));

    bool failed = false;
    const QString district = parsed.district.value_or(QString());
    // An empty path means the option was absent and nothing is written; a failed write is reported
    // and marks failed, but the remaining files are still attempted.
    const auto save = [&](const QString &path, const QByteArray &bytes, const QString &what) {
        if (path.isEmpty())
            return;
        const FileResult written = recordfile::replaceFile(path, bytes, what);
        if (!written.ok) {
            writeText(errors, u"pontarel-cli: %1\n"_qs.arg(written.message));
            failed = true;
        }
    };
    save(parsed.next, divisionlist::compose(season), u"Divisjonslisten ble ikke skrevet."_qs);
    save(parsed.html, standingspage::html(season, district).toUtf8(),
         u"Nettsiden ble ikke skrevet."_qs);
    // The PDF goes through the injected writer rather than replaceFile; an empty returned string
    // means it succeeded.
    if (!parsed.pdf.isEmpty()) {
        const QString pdfError = pdf(parsed.pdf, standingspage::title(season, district),
                                     standingspage::printPieces(season, district));
        if (!pdfError.isEmpty()) {
            writeText(errors, u"pontarel-cli: kunne ikke skrive %1: %2\n"_qs.arg(
                                  QDir::toNativeSeparators(parsed.pdf), pdfError));
            failed = true;
        }
    }

    // Findings, a failed write or any unused input each give kExitFindings; only a run with none
    // of them is clean.
    return outcome.hasFindings() || failed || !problems.isEmpty() ? kExitFindings : kExitClean;
}

} // namespace standingscommand
