/*
 * Builds the answer for a single result. describeSingle checks the event and the cleaned result,
 * runs computePoints with a PointsTrace, and formats one answer line from the outcome and the
 * trace. With explain set it also lists each recorded step, one labelled line per step, and puts
 * the answer line after them. fieldText and number keep the labels in one column and the numbers
 * in one format.
 */
#include "cli/pointscalculator.h"

#include "cli/commandline.h"

#include "common/textutil.h"
#include "scoring/eventcatalogue.h"
#include "scoring/points.h"
#include "scoring/resultparsing.h"

// The single-result form: the answer line, and with --explain every step of
// the computation as the computation itself recorded it.

namespace pointscalculator {

namespace {

QString fieldText(QStringView label, const QString &value)
{
    // Pads the label to 20 characters so all values start in the same column. Every step line ends
    // in LF.
    return textutil::padRight(label, 20) + value + u'\n';
}

QString number(double value)
{
    // Ten significant digits in 'g' form, so 12.34 prints as «12.34» and a whole value such as
    // 2000 prints with no decimal part.
    return QString::number(value, 'g', 10);
}

} // namespace

bool describeSingle(const SingleRequest &request, QString &text, QString &error)
{
    // 0 is findEvent's not-found value. The name must match an event name exactly.
    const int event = findEvent(request.event);
    if (event == 0) {
        error = u"ukjent øvelse %1: skriv navnet nøyaktig som i øvelseslista (se --help)"_qs.arg(
            cli::quoted(request.event));
        return false;
    }
    // The same cleaning and digit test as the batch form, so both forms score the same text.
    const QString cleaned = cleanNumberText(request.result);
    if (!scoresPoints(cleaned)) {
        error = u"resultatet %1 gir ingen poeng: renset blir det %2, som ikke begynner med et "
                u"siffer"_qs.arg(cli::quoted(request.result), cli::quoted(cleaned));
        return false;
    }

    const ScoringBasis basis{request.gender, request.reportYear};
    // The trace records the steps computePoints takes. The explain lines below read only from the
    // trace, the outcome and the request.
    PointsTrace trace;
    const PointsOutcome outcome =
        computePoints(basis, request.event, cleaned, request.birthYear, &trace);
    const std::int32_t points = outcome.points;
    const bool tableExists = outcome.tableExists.value_or(false);
    // Trimmed for display here, whereas the batch form keeps the label's blanks.
    const QString label = textutil::trimSpaces(classLabel(trace.ageClass, request.gender));

    // Points at or above kPointsCap are shown as kOverCapText instead of a number.
    QString line = (points >= kPointsCap ? kOverCapText.toString() : QString::number(points)) +
                   u" poeng  "_qs + label;
    if (tableExists) {
        // The mark is added only when a table exists and markText has text for this event, gender
        // and class.
        const QStringView mark = markText(event, request.gender, trace.ageClass);
        if (!mark.isEmpty())
            line += u"  "_qs + markCaption(event).toString() + u' ' + mark.toString();
    }
    using Timing = PointsTrace::Timing;
    if (trace.timing != Timing::NotATime)
        line +=
            trace.timing == Timing::Electronic ? u"  (elektronisk tid)"_qs : u"  (manuell tid)"_qs;
    // Without a table the line still carries the computed points and the class, followed by the
    // notice.
    if (!tableExists)
        line += u"  Det finnes ikke tabell for klasse %1 i denne øvelsen"_qs.arg(label);
    line += u'\n';

    if (!request.explain) {
        text = line;
        return true;
    }

    // Time events are measured in seconds and the others in metres. Jump events also get an extra
    // line in centimetres before the factor is applied.
    const bool time = isTimeEvent(event);
    const bool jump = isJumpEvent(event);
    const QString unit = time ? u" s"_qs : u" m"_qs;
    QString steps;
    steps += fieldText(u"Øvelse:", u"%1 (nr. %2), tabell for %3, rapportår %4"_qs.arg(
                                       eventName(event), QString::number(event),
                                       request.gender == Gender::Women ? u"kvinner"_qs : u"menn"_qs,
                                       QString::number(request.reportYear)));
    steps += fieldText(u"Skrevet resultat:", cli::quoted(request.result));
    steps += fieldText(u"Renset tekst:", cleaned);
    steps += fieldText(u"Lest prestasjon:", number(trace.parsed) + unit);
    if (trace.timing != Timing::NotATime) {
        if (trace.timing == Timing::Electronic) {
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
        // The age is recomputed with the whole-number reading of the birth year: report year 2023
        // with «1971a» gives 52, and a birth year with no digits gives the report year itself.
        // 64-bit arithmetic keeps extreme years from overflowing.
        const std::int64_t age = std::int64_t(request.reportYear) -
                                 std::int64_t(textutil::readWholeNumber(request.birthYear));
        classText += u"  (født %1, alder %2)"_qs.arg(request.birthYear, QString::number(age));
    }
    steps += fieldText(u"Aldersklasse:", classText);

    using End = PointsTrace::End;
    using Rounding = PointsTrace::Rounding;
    // SeniorPair has no table to compute from. NotScored shows neither factor nor formula and goes
    // straight to the points line.
    if (trace.end == End::SeniorPair) {
        steps +=
            fieldText(u"Beregning:", u"ingen: seniorklassen har ingen tabell i denne øvelsen"_qs);
    } else if (trace.end != End::NotScored) {
        // trace.factor is in ten-thousandths, so 9137 shows as 0.9137.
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
        // With a zero factor the no-table line already explains the zero, so the zero-performance
        // note is printed only for a non-zero factor.
        if (trace.end == End::ZeroGraded) {
            if (trace.factor != 0)
                steps += fieldText(u"Beregning:", u"ingen: prestasjonen 0 gir 0 poeng"_qs);
        } else {
            QString rounding;
            switch (trace.rounding) {
            case Rounding::None:
                rounding = trace.ageClass == 0 ? u"%1%2 (seniorklassen avrundes ikke)"_qs
                                               : u"%1%2 (ikke avrundet)"_qs;
                break;
            case Rounding::UpToHundredth:
                rounding = u"%1%2 (opp til neste hundredel)"_qs;
                break;
            case Rounding::DownToWholeCentimetre:
            // Both centimetre rounding kinds are described the same way.
            case Rounding::DownToCentimetre:
                rounding = u"%1%2 (ned til hele centimeter)"_qs;
                break;
            }
            steps += fieldText(u"Avrundet:", rounding.arg(number(trace.rounded), measuredUnit));
            steps += fieldText(u"A, B, C:", u"%1, %2, %3"_qs.arg(number(trace.a), number(trace.b),
                                                                 number(trace.c)));
            QString formula;
            // OutsideDomain means the formula was not applied: a time above B, or a distance below
            // B, scores 0. Otherwise time events subtract x from B and the others subtract B from
            // x, as the printed formulas show.
            if (trace.end == End::OutsideDomain && time)
                formula = u"tiden er over B, så 0"_qs;
            else if (trace.end == End::OutsideDomain)
                formula = u"resultatet er under B, så 0"_qs;
            else if (time)
                formula = u"A × (B − x)^C = %1 × (%2 − %3)^%4 = %5"_qs.arg(
                    number(trace.a), number(trace.b), number(trace.rounded), number(trace.c),
                    number(trace.formula));
            else
                formula = u"A × (x − B)^C = %1 × (%2 − %3)^%4 = %5"_qs.arg(
                    number(trace.a), number(trace.rounded), number(trace.b), number(trace.c),
                    number(trace.formula));
            // The cap note follows the formula's own value.
            if (trace.end == End::Capped)
                formula += u", over 2000, så 2000"_qs;
            steps += fieldText(u"Formelen:", formula);
        }
    }
    // The steps always end with the points line, then a blank line, then the answer line.
    steps += fieldText(u"Poeng:", QString::number(points) + u" (hele poeng, avkortet)"_qs);
    text = steps + u'\n' + line;
    return true;
}

} // namespace pointscalculator
