#include "cli/pointscalculator.h"

#include "cli/checkcommand.h"
#include "cli/reportcommand.h"
#include "cli/reportlister.h"
#include "cli/selectcommand.h"
#include "scoring/eventcatalogue.h"
#include "scoring/points.h"
#include "scoring/resultparsing.h"
#include "scoring/textutil.h"

#include <QIODevice>

#include <charconv>
#include <cstring>
#include <limits>

namespace pointscalculator {

namespace {

constexpr qsizetype kBlockBytes = 1 << 20;

constexpr char kTooFewFields[] = "for få felt";
constexpr char kTooManyFields[] = "for mange felt";
constexpr char kBadGender[] = "ugyldig kjønn";
constexpr char kBadReportYear[] = "ugyldig rapportår";
constexpr char kLineTooLong[] = "for lang linje";

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

template <typename Char> bool readYearChars(const Char *text, qsizetype size, std::int32_t &year)
{
    qsizetype i = 0;
    const bool negative = size > 0 && text[0] == Char('-');
    if (negative)
        ++i;
    if (i == size)
        return false;
    std::int64_t value = 0;
    // One more than INT32_MAX is allowed only for the negative limit.
    const std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + negative;
    for (; i < size; ++i) {
        if (text[i] < Char('0') || text[i] > Char('9'))
            return false;
        value = value * 10 + (text[i] - Char('0'));
        if (value > limit)
            return false;
    }
    year = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

void appendNumber(QByteArray &out, std::int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendUtf8(QByteArray &out, QStringView text, QStringEncoder &encoder)
{
    const qsizetype old = out.size();
    const qsizetype n = text.size();
    qsizetype i = 0;
    out.resize(old + n);
    char *dst = out.data() + old;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            break;
        dst[i] = char(c);
    }
    if (i == n)
        return;
    // At most three bytes per UTF-16 unit.
    out.resize(old + i + 3 * (n - i));
    char *end = encoder.appendToBuffer(out.data() + old + i, text.sliced(i));
    out.resize(end - out.constData());
}

const char *appendError(QByteArray &out, const char *reason)
{
    out.append("error\t");
    out.append(reason);
    out.append('\n');
    return reason;
}

QString fieldText(QStringView label, const QString &value)
{
    return textutil::padRight(label, 20) + value + u'\n';
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QString quoted(QStringView text)
{
    return u'«' + text.toString() + u'»';
}

} // namespace

bool readYear(QByteArrayView text, std::int32_t &year)
{
    return readYearChars(text.data(), text.size(), year);
}

bool readYear(QStringView text, std::int32_t &year)
{
    return readYearChars(text.utf16(), text.size(), year);
}

BatchScorer::BatchScorer()
    : decoder_(QStringDecoder::Utf8,
               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom),
      encoder_(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless)
{
    for (std::size_t gender = 0; gender < labels_.size(); ++gender) {
        for (int ageClass = 0; ageClass < kAgeClassCount; ++ageClass)
            labels_[gender][ageClass] = classLabel(ageClass, static_cast<Gender>(gender)).toUtf8();
    }
}

void BatchScorer::decode(QByteArrayView bytes, QString &target)
{
    // UTF-16 never needs more units than UTF-8 has bytes, and most fields are
    // plain ASCII: copy those straight into the reused string.
    const qsizetype n = bytes.size();
    target.resize(n);
    QChar *dst = target.data();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80)
            break;
        dst[i] = QChar(char16_t(c));
    }
    if (i == n)
        return;
    QChar *end = decoder_.appendToBuffer(dst + i, bytes.sliced(i));
    target.resize(end - target.constData());
}

const char *BatchScorer::scoreLine(QByteArrayView line, QByteArray &out)
{
    const auto fail = [&out](const char *reason) {
        return appendError(out, reason);
    };

    if (line.size() > kMaxLineBytes)
        return fail(kLineTooLong);
    if (!line.isEmpty() && line.back() == '\r')
        line.chop(1);

    std::array<QByteArrayView, 5> fields;
    std::size_t count = 0;
    qsizetype start = 0;
    for (;;) {
        const void *tab = start < line.size()
                              ? std::memchr(line.data() + start, '\t', line.size() - start)
                              : nullptr;
        const qsizetype end = tab ? static_cast<const char *>(tab) - line.data() : line.size();
        if (count == fields.size())
            return fail(kTooManyFields);
        fields[count++] = line.sliced(start, end - start);
        if (!tab)
            break;
        start = end + 1;
    }
    if (count < fields.size())
        return fail(kTooFewFields);

    const QByteArrayView genderField = fields[0];
    if (genderField.size() != 1 || genderField[0] < '0' || genderField[0] > '2')
        return fail(kBadGender);
    const auto gender = static_cast<Gender>(genderField[0] - '0');
    std::int32_t reportYear = 0;
    if (!readYear(fields[1], reportYear))
        return fail(kBadReportYear);
    decode(fields[2], birthYear_);
    decode(fields[3], event_);
    decode(fields[4], result_);

    ReportContext context;
    context.gender = gender;
    context.reportYear = reportYear;
    context.roundAgeGraded = true;
    context.tableExists = false;

    const QString cleaned = cleanNumberText(result_);
    if (!cleaned.isEmpty() && isDigit(cleaned.front()))
        appendNumber(out, computePoints(context, event_, cleaned, birthYear_));
    out.append('\t');
    out.append(context.tableExists ? '1' : '0');
    out.append('\t');
    out.append(labels_[static_cast<std::size_t>(gender)][ageClassOf(reportYear, birthYear_)]);
    out.append('\t');
    appendUtf8(out, cleaned, encoder_);
    out.append('\n');
    return nullptr;
}

BatchSummary runBatch(QIODevice &input, QIODevice &output, QIODevice &errors)
{
    BatchSummary summary;
    BatchScorer scorer;

    // The buffer holds the unfinished line carried over from the last block
    // (never longer than a line may be) followed by the next block.
    QByteArray buffer(kMaxLineBytes + kBlockBytes, Qt::Uninitialized);
    QByteArray out;
    out.reserve(kBlockBytes + (64 << 10));
    QByteArray messages;

    const auto flush = [&](bool all) {
        if (!messages.isEmpty()) {
            errors.write(messages);
            messages.resize(0);
        }
        if (summary.ioFailed || (out.size() < kBlockBytes && !all))
            return;
        if (!out.isEmpty() && output.write(out) != out.size()) {
            summary.ioFailed = true;
            summary.ioError = u"kan ikke skrive utdata: "_qs + output.errorString();
        }
        out.resize(0);
    };
    const auto count = [&](const char *reason) {
        ++summary.lines;
        if (!reason)
            return;
        ++summary.malformed;
        messages.append("pontarel-cli: linje ");
        messages.append(QByteArray::number(summary.lines));
        messages.append(": ");
        messages.append(reason);
        messages.append('\n');
    };

    static constexpr char kBom[] = "\xEF\xBB\xBF";
    qsizetype held = 0;    // bytes of the unfinished line at the buffer's start
    bool skipping = false; // inside a line already known to be too long
    bool atStart = true;   // a byte-order mark may still come
    while (!summary.ioFailed) {
        const qint64 got = input.read(buffer.data() + held, kBlockBytes);
        if (got < 0) {
            summary.ioFailed = true;
            summary.ioError = u"kan ikke lese inndata: "_qs + input.errorString();
            break;
        }
        if (got == 0)
            break;
        const char *data = buffer.constData();
        const qsizetype size = held + got;
        qsizetype pos = 0;
        if (atStart) {
            if (size < 3 && std::memcmp(data, kBom, size) == 0) {
                held = size; // too short yet to tell
                continue;
            }
            atStart = false;
            if (std::memcmp(data, kBom, 3) == 0)
                pos = 3;
        }
        while (const void *lf = std::memchr(data + pos, '\n', size - pos)) {
            const qsizetype end = static_cast<const char *>(lf) - data;
            if (skipping) {
                skipping = false;
                count(appendError(out, kLineTooLong));
            } else {
                count(scorer.scoreLine(QByteArrayView(data + pos, end - pos), out));
            }
            pos = end + 1;
        }
        const qsizetype rest = size - pos;
        if (skipping || rest > kMaxLineBytes) {
            skipping = true;
            held = 0;
        } else {
            std::memmove(buffer.data(), data + pos, rest);
            held = rest;
        }
        flush(false);
    }
    if (!summary.ioFailed) {
        // A last line without LF.
        if (skipping)
            count(appendError(out, kLineTooLong));
        else if (held > 0)
            count(scorer.scoreLine(QByteArrayView(buffer.constData(), held), out));
    }
    flush(true);
    if (summary.ioFailed) {
        errors.write("pontarel-cli: ");
        errors.write(summary.ioError.toUtf8());
        errors.write("\n");
    }
    return summary;
}

bool describeSingle(const SingleRequest &request, QString &text, QString &error)
{
    const int event = findEvent(request.event);
    if (event == 0) {
        error = u"ukjent øvelse %1: skriv navnet nøyaktig som i øvelseslista (se --help)"_qs.arg(
            quoted(request.event));
        return false;
    }
    const QString cleaned = cleanNumberText(request.result);
    if (cleaned.isEmpty() || !isDigit(cleaned.front())) {
        error = u"resultatet %1 gir ingen poeng: renset blir det %2, som ikke begynner med et "
                u"siffer"_qs.arg(quoted(request.result), quoted(cleaned));
        return false;
    }

    ReportContext context;
    context.gender = request.gender;
    context.reportYear = request.reportYear;
    context.roundAgeGraded = true;
    context.tableExists = false;
    PointsTrace trace;
    const std::int32_t points =
        computePoints(context, request.event, cleaned, request.birthYear, &trace);
    const QString label = textutil::trimSpaces(classLabel(trace.ageClass, request.gender));

    QString line =
        (points == 2000 ? u">2000"_qs : QString::number(points)) + u" poeng  "_qs + label;
    if (context.tableExists) {
        const QStringView mark = markText(event, request.gender, trace.ageClass);
        if (!mark.isEmpty())
            line += u"  "_qs + markCaption(event).toString() + u' ' + mark.toString();
    }
    if (isTimeEvent(event))
        line += trace.electronic ? u"  (elektronisk tid)"_qs : u"  (manuell tid)"_qs;
    if (!context.tableExists)
        line += u"  Det finnes ikke tabell for klasse %1 i denne øvelsen"_qs.arg(label);
    line += u'\n';

    if (!request.explain) {
        text = line;
        return true;
    }

    const bool time = isTimeEvent(event);
    const bool jump = isJumpEvent(event);
    const QString unit = time ? u" s"_qs : u" m"_qs;
    QString steps;
    steps += fieldText(u"Øvelse:", u"%1 (nr. %2), tabell for %3, rapportår %4"_qs.arg(
                                       eventName(event), QString::number(event),
                                       request.gender == Gender::Women ? u"kvinner"_qs : u"menn"_qs,
                                       QString::number(request.reportYear)));
    steps += fieldText(u"Skrevet resultat:", quoted(request.result));
    steps += fieldText(u"Renset tekst:", cleaned);
    steps += fieldText(u"Lest prestasjon:", number(trace.parsed) + unit);
    if (time) {
        if (trace.electronic) {
            steps += fieldText(u"Tidtaking:",
                               u"elektronisk (minst to tegn etter siste punktum), uten tillegg"_qs);
        } else {
            steps += fieldText(u"Tidtaking:",
                               u"manuell: til tideler %1 s, tillegg %2 s, gir %3 s"_qs.arg(
                                   number(trace.manualRounded), number(trace.allowance),
                                   number(trace.performance)));
        }
    }
    QString classText = QString::number(trace.ageClass) + u"  "_qs + label;
    if (request.birthYear.isEmpty()) {
        classText += u"  (uten fødselsår)"_qs;
    } else {
        const std::int64_t age = std::int64_t(request.reportYear) -
                                 std::int64_t(textutil::readWholeNumber(request.birthYear));
        classText += u"  (født %1, alder %2)"_qs.arg(request.birthYear, QString::number(age));
    }
    steps += fieldText(u"Aldersklasse:", classText);

    if (trace.seniorPair) {
        steps +=
            fieldText(u"Beregning:", u"ingen: seniorklassen har ingen tabell i denne øvelsen"_qs);
    } else if (trace.reachedFactor) {
        const double factor = trace.factor / 10000.0;
        if (trace.factor == 0) {
            steps += fieldText(u"Aldersfaktor:",
                               u"0: det finnes ikke tabell for klassen i denne øvelsen"_qs);
        } else {
            steps +=
                fieldText(u"Aldersfaktor:",
                          u"%1 (%2 / 10000)"_qs.arg(number(factor), QString::number(trace.factor)));
        }
        const QString measuredUnit = jump ? u" cm"_qs : unit;
        if (jump)
            steps += fieldText(u"I centimeter:", number(trace.measured) + measuredUnit);
        steps += fieldText(u"Aldersjustert:",
                           u"%1 × %2 = %3%4"_qs.arg(number(trace.measured), number(factor),
                                                    number(trace.graded), measuredUnit));
        if (trace.graded == 0) {
            if (trace.factor != 0)
                steps += fieldText(u"Beregning:", u"ingen: prestasjonen 0 gir 0 poeng"_qs);
        } else {
            QString rounding;
            if (trace.ageClass == 0)
                rounding = u"%1%2 (seniorklassen avrundes ikke)"_qs;
            else if (time)
                rounding = u"%1%2 (opp til neste hundredel)"_qs;
            else
                rounding = u"%1%2 (ned til hele centimeter)"_qs;
            steps += fieldText(u"Avrundet:", rounding.arg(number(trace.rounded), measuredUnit));
            steps += fieldText(u"A, B, C:", u"%1, %2, %3"_qs.arg(number(trace.a), number(trace.b),
                                                                 number(trace.c)));
            QString formula;
            if (time && trace.rounded > trace.b)
                formula = u"tiden er over B, så 0"_qs;
            else if (!time && trace.rounded < trace.b)
                formula = u"resultatet er under B, så 0"_qs;
            else if (time)
                formula = u"A × (B − x)^C = %1 × (%2 − %3)^%4 = %5"_qs.arg(
                    number(trace.a), number(trace.b), number(trace.rounded), number(trace.c),
                    number(trace.formula));
            else
                formula = u"A × (x − B)^C = %1 × (%2 − %3)^%4 = %5"_qs.arg(
                    number(trace.a), number(trace.rounded), number(trace.b), number(trace.c),
                    number(trace.formula));
            if (trace.formula > 2000)
                formula += u", over 2000, så 2000"_qs;
            steps += fieldText(u"Formelen:", formula);
        }
    }
    steps += fieldText(u"Poeng:", QString::number(points) + u" (hele poeng, avkortet)"_qs);
    text = steps + u'\n' + line;
    return true;
}

QString helpText()
{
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
        if (optionsDone || !arg.startsWith(u'-') || arg.size() == 1) {
            positional.append(arg);
            continue;
        }
        if (arg == u"--") {
            optionsDone = true;
            continue;
        }
        if (arg == u"--explain") {
            request.explain = true;
            continue;
        }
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
    const QStringList args = arguments.mid(1);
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
    if (args.size() == 1)
        return runBatch(input, output, errors).exitStatus();

    SingleRequest request;
    QString text;
    QString error;
    if (!parseSingle(args.sliced(1), request, error) || !describeSingle(request, text, error))
        return usage(error);
    writeText(output, text);
    return kExitOk;
}

} // namespace pointscalculator
