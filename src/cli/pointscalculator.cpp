/*
 * Dispatches pontarel-cli's subcommands and serves the points command itself. run drops the
 * program name, answers --help or -h found before "--", and forwards list, report, check and
 * select to their modules. For points with no further arguments it processes batch lines from the
 * input device. Otherwise parseSingle reads the single-result options and describeSingle formats
 * the answer. helpText assembles the whole usage text, wrapping the event names into rows and
 * appending each subcommand's help. Argument errors go to the error device with a pointer to
 * --help and end with the usage status.
 */
#include "cli/pointscalculator.h"

#include "cli/checkcommand.h"
#include "cli/reportcommand.h"
#include "cli/reportlister.h"
#include "cli/selectcommand.h"
#include "scoring/eventcatalogue.h"

#include <QIODevice>

namespace pointscalculator {

// True only when the cleaned result begins with an ASCII digit: "12,34" scores, while "x12" and an
// empty result do not.
bool scoresPoints(QStringView cleaned)
{
    return !cleaned.isEmpty() && cleaned.front() >= u'0' && cleaned.front() <= u'9';
}

QString quoted(QStringView text)
{
    return u'«' + text.toString() + u'»';
}

QString helpText()
{
    QString events;
    QString row = u"   "_qs;
    // Events 1..kEventCount are each written as a blank plus the quoted name; a row starting with
    // three blanks is flushed before an item would push it past 78 characters, e.g. a 70-character
    // row followed by a 10-character item starts a new row.
    for (int event = 1; event <= kEventCount; ++event) {
        const QString item = u" \""_qs + eventName(event).toString() + u'"';
        if (row.size() + item.size() > 78) {
            events += row + u'\n';
            row = u"   "_qs;
        }
        row += item;
    }
    events += row + u'\n';

    return uR"(Bruk:
  pontarel-cli points --gender kvinner|menn --year ÅR [--born FØDSELSÅR] [--explain]
                      ØVELSE RESULTAT
  pontarel-cli points < inndata > utdata
  pontarel-cli list [--dir KATALOG]
  pontarel-cli report [--dir KATALOG] NUMMER [--out FIL]
  pontarel-cli check [--dir KATALOG] NUMMER
  pontarel-cli print-statutes [--pdf FIL]
  pontarel-cli print-report [--dir KATALOG] NUMMER [--pdf FIL]
  pontarel-cli select [--dir KATALOG] NUMMER[,NUMMER...] RESULTATFIL [--per-group N] [--write]
  pontarel-cli --help

Regner ut aldersjusterte poeng for veteranserien med de samme tabellene og
reglene som resultatregistreringen.

Ett resultat:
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
)"_qs + events +
           u'\n' + reportlister::helpText() + u'\n' + reportcommand::helpText() + u'\n' +
           checkcommand::helpText() + u'\n' + selectcommand::helpText() + uR"(
print-statutes og print-report skriver ut statuttene og rapporten på
standardskriveren, eller som PDF-fil; se pontarel-cli print-statutes --help.

Avslutningsstatus: 0 i orden; 1 når en linje var feil eller lesing eller
skriving feilet; 2 ved feil i argumentene.
)"_qs;
}

namespace {

// Reads the single-result form's arguments (those after "points").
bool parseSingle(const QStringList &args, SingleRequest &request, QString &error)
{
    QStringList positional;
    bool optionsDone = false;
    bool haveGender = false;
    bool haveYear = false;
    bool haveBorn = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Everything after "--", every argument not starting with '-', and a lone "-" is
        // positional.
        if (optionsDone || !arg.startsWith(u'-') || arg.size() == 1) {
            positional.append(arg);
            continue;
        }
        if (arg == u"--") {
            optionsDone = true;
            continue;
        }
        // --explain takes no value; "--explain=x" falls through to the unknown-option error
        // because its name is not one of the three value options.
        if (arg == u"--explain") {
            request.explain = true;
            continue;
        }
        // Both "--year=2023" and "--year 2023" are accepted; the separate form takes the next
        // argument even if it begins with '-', and the '=' form may give an empty value.
        const qsizetype equals = arg.indexOf(u'=');
        const QString name = equals < 0 ? arg : arg.first(equals);
        if (name != u"--gender" && name != u"--year" && name != u"--born") {
            error = u"ukjent valg %1"_qs.arg(quoted(arg));
            return false;
        }
        QString value;
        if (equals >= 0) {
            value = arg.sliced(equals + 1);
        } else {
            if (i + 1 >= args.size()) {
                error = u"%1 mangler en verdi"_qs.arg(name);
                return false;
            }
            value = args[++i];
        }
        // Binds to the flag of the option just read, so a second --gender, --year or --born is
        // refused even with the same value.
        bool &seen = name == u"--gender" ? haveGender : name == u"--year" ? haveYear : haveBorn;
        if (seen) {
            error = u"%1 er gitt mer enn én gang"_qs.arg(name);
            return false;
        }
        seen = true;
        if (name == u"--gender") {
            if (value == u"kvinner") {
                request.gender = Gender::Women;
            } else if (value == u"menn") {
                request.gender = Gender::Men;
            } else {
                error = u"ugyldig --gender %1: skriv kvinner eller menn"_qs.arg(quoted(value));
                return false;
            }
        } else if (name == u"--year") {
            if (!readYear(QStringView(value), request.reportYear)) {
                error = u"ugyldig --year %1: skriv et helt tall, f.eks. 2023"_qs.arg(quoted(value));
                return false;
            }
        } else {
            // The birth year is kept as text and interpreted later, as in the batch input.
            request.birthYear = value;
        }
    }
    if (!haveGender) {
        error = u"--gender mangler (kvinner eller menn)"_qs;
        return false;
    }
    if (!haveYear) {
        error = u"--year mangler (rapportåret)"_qs;
        return false;
    }
    // Exactly two positional arguments are required, so an event name with blanks must arrive as
    // one quoted argument.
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

void writeText(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

} // namespace

int run(const QStringList &arguments, QIODevice &input, QIODevice &output, QIODevice &errors)
{
    // arguments[0] is the program name and is dropped.
    const QStringList args = arguments.mid(1);
    // The help scan stops at "--", so a later "--help" stays data; before it, --help or -h
    // anywhere, even after a subcommand name, prints the full help.
    for (const QString &arg : args) {
        if (arg == u"--")
            break;
        if (arg == u"--help" || arg == u"-h") {
            writeText(output, helpText());
            return kExitOk;
        }
    }
    const auto usage = [&errors](const QString &message) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(message));
        return kExitUsage;
    };
    if (args.isEmpty())
        return usage(u"kommandoen mangler: skriv pontarel-cli points eller pontarel-cli list"_qs);
    if (args.front() == u"list")
        return reportlister::run(args.sliced(1), output, errors);
    if (args.front() == u"report")
        return reportcommand::run(args.sliced(1), output, errors);
    if (args.front() == u"check")
        return checkcommand::run(args.sliced(1), output, errors);
    if (args.front() == u"select")
        return selectcommand::run(args.sliced(1), output, errors);
    if (args.front() != u"points")
        return usage(u"ukjent kommando %1"_qs.arg(quoted(args.front())));
    // "points" alone selects batch mode, and the batch outcome decides the exit status.
    if (args.size() == 1)
        return runBatch(input, output, errors).exitStatus();

    SingleRequest request;
    QString text;
    QString error;
    // Both parse errors and errors from describeSingle are reported as usage errors with status 2.
    if (!parseSingle(args.sliced(1), request, error) || !describeSingle(request, text, error))
        return usage(error);
    writeText(output, text);
    return kExitOk;
}

} // namespace pointscalculator
