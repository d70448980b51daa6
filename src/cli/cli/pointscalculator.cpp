/*
 * Holds the points command's entry point, its help text and the reader for single-result
 * arguments. run chooses the form: with no arguments it runs the batch form over input. Otherwise
 * parseSingle fills a SingleRequest and describeSingle builds the answer text. If either fails,
 * run writes one message and a pointer to --help on errors and returns the usage status.
 * scoresPoints is the test both forms use to decide whether a cleaned result is scored.
 */
#include "cli/pointscalculator.h"

#include "cli/commandline.h"
#include "scoring/eventcatalogue.h"

#include <QCommandLineParser>
#include <QIODevice>

namespace pointscalculator {

bool scoresPoints(QStringView cleaned)
{
    // Compares only the first UTF-16 unit with the ASCII digits. An empty text, or one that starts
    // with a blank, a sign or a digit from another script, scores nothing.
    return !cleaned.isEmpty() && cleaned.front() >= u'0' && cleaned.front() <= u'9';
}

QString helpText()
{
    // Event names are laid out in rows that start with three blanks, each name quoted and preceded
    // by a blank. A row is ended before the item that would take it past 78 characters. Events are
    // numbered from 1 to kEventCount, leaving 0 free as findEvent's not-found value.
    QString events;
    QString row = u"   "_qs;
    for (int event = 1; event <= kEventCount; ++event) {
        const QString item = u" \""_qs + eventName(event).toString() + u'"';
        if (row.size() + item.size() > 78) {
            events += row + u'\n';
            row = u"   "_qs;
        }
        row += item;
    }
    events += row + u'\n';

    return uR"(Ett resultat:
  --gender kvinner|menn  tabellen for kvinner eller for menn
  --year ÅR              rapportåret, f.eks. 2023
  --born FØDSELSÅR       utøverens fødselsår, lest som i inndataene nedenfor;
                         uten det gjelder seniorklassen
  --explain              vis hvert trinn i utregningen, for kontroll for hånd
  ØVELSE                 navnet nøyaktig som i øvelseslista («Kule(7.26)» er Kule)
  RESULTAT               slik det skrives: 12,34  12.3  2:05,34  523  1.02.03.45

  Svaret er én linje med poengene, klassen, vekt eller hekkehøyde når
  tabellen finnes, og om tiden ble lest som elektronisk eller manuell:
    $ pontarel-cli points --gender menn --year 2023 --born 1971 "100 m" 12,34
    827 poeng  MV50-54  (elektronisk tid)

Mange resultater (ingen argumenter etter points):
  Leser linjer fra standard inn (UTF-8), hver med fem felt skilt med TAB:
    kjønn  rapportår  fødselsår  øvelse  resultat
  kjønn er 0, 1 (kvinner) eller 2 (menn); rapportåret er et helt tall.
  Fødselsåret kan stå tomt (seniorklassen); ellers leses det som
  resultatregistreringen leser det: blanke foran hoppes over, så sifrene
  fram til første andre tegn ("1976a" er 1976, "19a3" er 19), og uten
  sifre er det 0, så alderen blir rapportåret. Skriver én linje for hver,
  felt skilt med TAB:
    poeng  tabellFinnes  klasse  renset resultat
  Poengfeltet står tomt når det rensede resultatet ikke begynner med et
  siffer; tabellFinnes er 1 eller 0; klassen står med sine blanke
  (" MV50-54 "). Feltene deles bare på TAB og beholder sine blanke. Linjene
  ender med LF; en CR foran LF fjernes.
  En feil linje (ikke nøyaktig fem felt, annet kjønn enn 0, 1 eller 2, et
  rapportår som ikke er et helt tall, over 1 MiB) gir linjen "error", TAB og
  årsaken, og en melding med linjenummeret på standard feil. Kjøringen går
  videre.

Øvelser:
)"_qs + events;
}

namespace {

// Reads the single-result form's arguments (those after "points").
bool parseSingle(const QStringList &args, SingleRequest &request, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption gender(u"gender"_qs, QString(), u"kvinner|menn"_qs);
    const QCommandLineOption year(u"year"_qs, QString(), u"ÅR"_qs);
    const QCommandLineOption born(u"born"_qs, QString(), u"FØDSELSÅR"_qs);
    const QCommandLineOption explain(u"explain"_qs);
    // A problem is either an unknown option or an option missing its value, and the message names
    // the argument.
    if (const cli::ArgumentProblem problem = cli::readArguments(
            parser, {gender, year, born, explain}, args, cli::OptionsEnd::Allowed)) {
        error = problem.kind == cli::ArgumentProblem::Kind::Unknown
                    ? u"ukjent valg %1"_qs.arg(cli::quoted(problem.argument))
                    : u"%1 mangler en verdi"_qs.arg(problem.argument);
        return false;
    }
    // Only the first --gender value is checked here. Whether a repeat is an error is decided by
    // cli::givenOnce just after.
    if (parser.isSet(gender)) {
        const QString value = parser.values(gender).front();
        if (value == u"kvinner") {
            request.gender = Gender::Women;
        } else if (value == u"menn") {
            request.gender = Gender::Men;
        } else {
            error = u"ugyldig --gender %1: skriv kvinner eller menn"_qs.arg(cli::quoted(value));
            return false;
        }
    }
    if (!cli::givenOnce(parser, gender, error))
        return false;
    if (parser.isSet(year)) {
        const QString value = parser.values(year).front();
        if (!readYear(QStringView(value), request.reportYear)) {
            error =
                u"ugyldig --year %1: skriv et helt tall, f.eks. 2023"_qs.arg(cli::quoted(value));
            return false;
        }
    }
    if (!cli::givenOnce(parser, year, error) || !cli::givenOnce(parser, born, error))
        return false;
    // parser.value gives an empty string when --born is absent, and the request reads that as no
    // birth year. An explicit empty --born= therefore counts the same as none.
    request.birthYear = parser.value(born);
    request.explain = parser.isSet(explain);
    // These presence checks come after the value checks, so a bad --gender or --year value is
    // reported before the other option is found missing.
    if (!parser.isSet(gender)) {
        error = u"--gender mangler (kvinner eller menn)"_qs;
        return false;
    }
    if (!parser.isSet(year)) {
        error = u"--year mangler (rapportåret)"_qs;
        return false;
    }

    // Exactly two positional arguments are required, so an event name with blanks must arrive as
    // one quoted argument.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < 2) {
        error = u"ØVELSE og RESULTAT mangler"_qs;
        return false;
    }
    if (positional.size() > 2) {
        error = u"for mange argumenter: bare ØVELSE og RESULTAT, sett øvelsesnavn "
                u"med blanke i anførselstegn"_qs;
        return false;
    }
    request.event = positional[0];
    request.result = positional[1];
    return true;
}

} // namespace

// Empty args select the batch form, whose status is 1 after any malformed line or I/O failure and
// 0 otherwise. In the single form, argument errors and scoring errors share status 2, and the
// answer goes to output only on success.
int run(const QStringList &args, QIODevice &input, QIODevice &output, QIODevice &errors)
{
    if (args.isEmpty())
        return runBatch(input, output, errors).exitStatus();

    SingleRequest request;
    QString text;
    QString error;
    // describeSingle runs only after parsing succeeded. An unknown event or an unscored result is
    // reported in the same way as an argument error.
    if (!parseSingle(args, request, error) || !describeSingle(request, text, error)) {
        cli::writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(error));
        return kExitUsage;
    }
    cli::writeText(output, text);
    return kExitOk;
}

} // namespace pointscalculator
