/*
 * Turns a spreadsheet's text export into scored result rows for a season pool. The bytes are
 * decoded as UTF-8, or as Windows-1252 when that fails. They are split into records at the
 * separator that comes first in the first line. The first record is a header whose cells are
 * matched by name to the six columns. Each non-blank record goes through scorePoolRow, which runs
 * the entry window's own checks and scoring. The record then lands in pool.rows or, with every
 * reason found, in pool.refused. Record line numbers count physical lines, so a quoted field
 * spanning lines does not shift later numbers.
 */
#include "rules/seasonpool.h"

#include "common/textutil.h"
#include "common/windows1252.h"
#include "rules/seriesrules.h"
#include "scoring/eventcatalogue.h"
#include "scoring/resultparsing.h"
#include "typing/entrymessages.h"
#include "typing/fieldrules.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace seasonpool {

namespace {

// Entry i is the header of column i; readSeasonPool places each record's texts in this order, and
// scorePoolRow reads them by its Column values.
constexpr std::array<QStringView, kColumnCount> kColumnNames = {
    u"øvelse", u"utøver", u"fødselsår", u"resultat", u"sted", u"dato",
};

// The longest texts the entry window's fields take (a typed text can be no
// longer), and the result as its file field keeps it.
constexpr qsizetype kAthleteMax = 30;
constexpr qsizetype kBirthYearMax = 4;
constexpr qsizetype kResultMax = 10;
constexpr qsizetype kPlaceMax = 20;

// ASCII digits only; empty text is not digits, so an empty cell never reads as a number.
bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A window message as one line: its lines joined, runs of blanks made one.
QString reasonOf(const EntryMessage &message)
{
    return message.lines.join(u' ').simplified();
}

QString tooLong(QStringView what, qsizetype max, QStringView text)
{
    // For example tooLong(u"navnet", 30, text) gives «navnet har mer enn 30 tegn: «…»».
    return u"%1 har mer enn %2 tegn: «%3»"_qs.arg(what).arg(max).arg(text);
}

// The event a pool cell names: its number 1..34 or its exact name.
int eventOfCell(QStringView text)
{
    // A number outside 1..kEventCount gives 0, e.g. «99»; «07» gives 7.
    if (isDigits(text)) {
        const std::int32_t n = textutil::readWholeNumber(text);
        return n >= 1 && n <= kEventCount ? n : 0;
    }
    const int event = findEvent(text);
    // A name is accepted only when the catalogue's name for the event found equals the cell
    // exactly.
    return event != 0 && eventName(event) == text ? event : 0;
}

} // namespace

QString decodePoolText(QByteArrayView bytes)
{
    QByteArrayView body = bytes;
    // The byte-order mark is dropped only for the UTF-8 attempt; on any decoding error all the
    // bytes are decoded as Windows-1252 instead.
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return windows1252::decode(bytes);
}

PoolTable splitPoolTable(QStringView text)
{
    PoolTable table;
    QChar separator = u'\t';
    {
        const qsizetype end = text.indexOf(u'\n');
        const QStringView first = end < 0 ? text : text.first(end);
        qsizetype best = -1;
        // Of tab, semicolon and comma, the one found earliest in the first line wins; with none of
        // them, tab. «øvelse;utøver,…» splits at semicolons.
        for (QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
            const qsizetype at = first.indexOf(candidate);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                separator = candidate;
            }
        }
    }

    // The line on which each record starts, counted from 1.
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool header = true;
    // A final LF ends the loop without an empty record; empty text gives an empty header and no
    // records.
    while (i < n) {
        PoolRecord record;
        record.line = line;
        QString field;
        bool recordEnded = false;
        while (!recordEnded) {
            field.clear();
            // A quote counts as special only at the start of a field; inside a quoted field a
            // doubled quote is one quote.
            if (i < n && text[i] == u'"') {
                ++i;
                while (i < n) {
                    if (text[i] == u'"') {
                        if (i + 1 < n && text[i + 1] == u'"') {
                            field.append(u'"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A line break inside quotes is kept in the field and still counted, so the
                    // next record's line matches the file.
                    if (text[i] == u'\n')
                        ++line;
                    field.append(text[i]);
                    ++i;
                }
            }
            // Unquoted text, or what follows a closing quote, up to the separator.
            while (i < n && text[i] != separator && text[i] != u'\n') {
                field.append(text[i]);
                ++i;
            }
            if (i < n && text[i] == separator) {
                ++i;
            } else {
                recordEnded = true;
                if (i < n) {
                    ++i; // the LF
                    ++line;
                }
                // Only the CR of a CRLF ending is removed; a CR before a separator stays in its
                // field.
                if (field.endsWith(u'\r'))
                    field.chop(1);
            }
            record.fields.append(field);
        }
        // The first record becomes the header and is never scored.
        if (header) {
            table.header = record.fields;
            header = false;
        } else {
            table.records.append(record);
        }
    }
    return table;
}

QString highPointsWarning()
{
    return reasonOf(entrymessages::message(EntryMessageId::M7HighPoints));
}

// Takes d.m, d.m.yy, d.m.yyyy, yyyy-m-d, or what leaveDate makes of the text in dd.mm form. The
// result is zero-padded dd.mm, or empty with a reason. Example: «3.7.24» in report year 2024 gives
// day 3, month 7, year 2024 and returns «03.07».
QString poolDate(QStringView text, std::int32_t reportYear, QString &reason)
{
    static const QRegularExpression dayMonthYear(
        uR"(^(\d{1,2})\.(\d{1,2})(?:\.(\d{2}|\d{4}))?$)"_qs);
    static const QRegularExpression isoDate(uR"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"_qs);
    static const QRegularExpression windowDate(uR"(^(\d{2})\.(\d{2})$)"_qs);

    const QString trimmed = textutil::trimSpaces(text);
    int day = 0;
    int month = 0;
    int year = 0; // 0: none given
    if (const QRegularExpressionMatch m = dayMonthYear.match(trimmed); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        if (m.hasCaptured(3))
            year = m.captured(3).size() == 2 ? 2000 + m.captured(3).toInt() : m.captured(3).toInt();
    } else if (const QRegularExpressionMatch iso = isoDate.match(trimmed); iso.hasMatch()) {
        year = iso.captured(1).toInt();
        month = iso.captured(2).toInt();
        day = iso.captured(3).toInt();
    } else if (const QRegularExpressionMatch typed = windowDate.match(leaveDate(trimmed));
               typed.hasMatch()) {
        day = typed.captured(1).toInt();
        month = typed.captured(2).toInt();
    }
    // Only coarse ranges are checked here; checkDate below refuses days the month does not have.
    if (day < 1 || day > 31 || month < 1 || month > 12) {
        reason = reasonOf(entrymessages::message(EntryMessageId::M10Date));
        return {};
    }
    // A year is only needed to match the report's year; a date without one is taken as that
    // year's.
    if (year != 0 && year != reportYear) {
        reason = u"datoen «%1» er fra %2, ikke fra rapportens år %3 (serien går fra 1. januar "
                 u"til 31. desember)"_qs.arg(trimmed, QString::number(year),
                                             QString::number(reportYear));
        return {};
    }
    const QString date = u"%1.%2"_qs.arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
    // The window's own check, so that a pool date is never one it would refuse.
    if (checkDate(date)) {
        reason = reasonOf(entrymessages::message(EntryMessageId::M10Date));
        return {};
    }
    // Cleared on success, so a caller can tell the outcome from reason alone.
    reason.clear();
    return date;
}

// Every check runs and appends its reason, so a refused row lists all its problems at once. row
// and *highPoints are written only when there is no reason at all, and *highPoints is reset to
// false first. Missing columns read as empty text.
QStringList scorePoolRow(const QStringList &texts, Gender gender, std::int32_t reportYear,
                         Result &row, bool *highPoints)
{
    const auto text = [&texts](Column column) {
        return column < texts.size() ? textutil::trimSpaces(texts[column]) : QString();
    };
    if (highPoints)
        *highPoints = false;
    QStringList reasons;

    // The event, as the window's event check reads a number typed in the
    // event's own group.
    const QString eventText = text(EventColumn);
    int event = 0;
    std::optional<EventCheck> check;
    if (eventText.isEmpty()) {
        reasons.append(u"øvelse mangler"_qs);
    } else if (event = eventOfCell(eventText); event == 0) {
        reasons.append(u"ukjent øvelse «%1»"_qs.arg(eventText));
    } else {
        // The event's own group for the gender comes first; failing that, the choice group when it
        // allows the event.
        int group = seriesrules::ownGroup(event, gender);
        if (group == 0 && seriesrules::groupAllows(seriesrules::kChoiceGroup, gender, event))
            group = seriesrules::kChoiceGroup;
        if (group == 0) {
            reasons.append(u"øvelsen «%1» står ikke i noen gruppe for %2"_qs.arg(
                eventName(event), gender == Gender::Women ? u"kvinner"_qs : u"menn"_qs));
        } else {
            check = checkEvent(QString::number(event), group, gender);
            if (check->refusal || !check->eventName) {
                reasons.append(reasonOf(
                    check->refusal ? check->refusal->message
                                   : entrymessages::message(EntryMessageId::M1WrongEvent)));
                // Dropping the check keeps the scoring below from running for an event already
                // refused.
                check.reset();
            }
        }
    }

    const QString athlete = text(AthleteColumn);
    if (athlete.size() > kAthleteMax)
        reasons.append(tooLong(u"navnet", kAthleteMax, athlete));

    // A veteran's birth year: four digits, age kMinAge..kMaxAge. The window
    // takes an empty one (senior) and reads «19xx» as 19; a pool row has no
    // one to look at it as it is typed.
    const QString born = text(BirthYearColumn);
    bool birthYearGood = false;
    // Unlike the window, an empty birth year is refused here.
    if (born.isEmpty()) {
        reasons.append(u"fødselsår mangler"_qs);
    } else if (born.size() != kBirthYearMax || !isDigits(born)) {
        reasons.append(reasonOf(entrymessages::message(EntryMessageId::M4BirthYear)));
    } else {
        // For example, report year 2024 and birth year 1960 give age 64, which must lie within
        // kMinAge..kMaxAge.
        const std::int32_t age = reportYear - textutil::readWholeNumber(born);
        if (age < kMinAge || age > kMaxAge) {
            reasons.append(u"fødselsåret %1 gir alder %2 i %3; serien er for veteraner fra %4 "
                           u"til %5 år"_qs.arg(born, QString::number(age),
                                               QString::number(reportYear),
                                               QString::number(kMinAge), QString::number(kMaxAge)));
        } else {
            birthYearGood = true;
        }
    }

    // Each row is scored on its own. The table test of a senior pair stops
    // before the age factor and leaves tableExists as it was; starting from
    // "a table exists" gives such a row its 0 points instead of a refusal
    // that would depend on the row before it.
    const ScoringBasis basis{gender, reportYear};
    bool tableExists = true;

    QString mark;
    // The cleaned cell text stands in when no scoring ran (bad event or birth year), so the
    // result's format is still checked.
    QString cleanedResult = cleanNumberText(text(ResultColumn));
    QString points;
    bool high = false;
    bool tableFound = true;
    // Scoring runs only with an accepted event and birth year; leaveBirthYear supplies the mark
    // and class label that leaveResult uses.
    if (check && birthYearGood) {
        const QString eventTitle = *check->eventName;
        const BirthYearExit birthYear =
            leaveBirthYear(basis, tableExists, eventTitle, born, check->currentEventNumber);
        if (birthYear.refusal) {
            reasons.append(reasonOf(birthYear.refusal->message));
            tableFound = false;
        } else {
            mark = birthYear.mark.value_or(QString());
            const ResultExit result =
                leaveResult(basis, tableExists, eventTitle, text(ResultColumn), born,
                            birthYear.classLabel.value_or(noClassLabel()));
            // M7 (high points) is a warning; M6 refuses.
            if (result.refusal && !result.highPointsWarned) {
                reasons.append(reasonOf(result.refusal->message));
                tableFound = false;
            }
            // The scored result text replaces the cleaned cell text, including for a row that only
            // raised the high-points warning.
            cleanedResult = result.result;
            points = textutil::trimSpaces(result.points);
            high = result.highPointsWarned;
        }
    }
    // Skipped after a scoring refusal, whose own reason already covers the result.
    if (tableFound) {
        if (cleanedResult.isEmpty())
            reasons.append(reasonOf(entrymessages::message(EntryMessageId::NoResult)));
        else if (const auto format = checkResultFormat(cleanedResult))
            reasons.append(reasonOf(format->message));
        else if (cleanedResult.size() > kResultMax)
            reasons.append(tooLong(u"resultatet", kResultMax, cleanedResult));
    }

    QString dateReason;
    const QString date = poolDate(text(DateColumn), reportYear, dateReason);
    if (!dateReason.isEmpty())
        reasons.append(dateReason);

    const QString place = text(PlaceColumn);
    if (place.size() > kPlaceMax)
        reasons.append(tooLong(u"stedet", kPlaceMax, place));

    if (!reasons.isEmpty())
        return reasons;

    // *check is set here, since each path that leaves it empty appended a reason.
    row = Result{};
    row.event = eventLabel(*check->eventName, mark);
    row.athlete = athlete;
    row.birthYear = born;
    row.result = cleanedResult;
    row.points = ResultPoints(points);
    row.place = place;
    row.date = date;
    row.eventNumber = event;
    row.mark = mark;
    if (highPoints)
        *highPoints = high;
    return {};
}

// With any of the six columns missing, pool.error is set and no record is read. A header cell
// matches when it equals the column's name after trimming, ignoring case; the first match wins and
// other columns are ignored. A record whose six cells are all blank is skipped rather than
// refused. A short record reads its missing cells as empty.
SeasonPool readSeasonPool(QByteArrayView bytes, Gender gender, std::int32_t reportYear)
{
    SeasonPool pool;
    const PoolTable table = splitPoolTable(decodePoolText(bytes));

    std::array<qsizetype, kColumnCount> at;
    at.fill(-1);
    QStringList missing;
    for (int column = 0; column < kColumnCount; ++column) {
        for (qsizetype i = 0; i < table.header.size(); ++i) {
            if (table.header[i].trimmed().compare(kColumnNames[size_t(column)],
                                                  Qt::CaseInsensitive) == 0) {
                at[size_t(column)] = i;
                break;
            }
        }
        if (at[size_t(column)] < 0)
            missing.append(u"«"_qs + kColumnNames[size_t(column)].toString() + u"»"_qs);
    }
    if (!missing.isEmpty()) {
        // One missing column takes the singular message; several are joined with commas in column
        // order.
        pool.error = missing.size() == 1
                         ? u"kolonnen %1 mangler i første linje"_qs.arg(missing.front())
                         : u"kolonnene %1 mangler i første linje"_qs.arg(missing.join(u", "_qs));
        return pool;
    }

    for (const PoolRecord &record : table.records) {
        QStringList texts;
        bool blank = true;
        for (int column = 0; column < kColumnCount; ++column) {
            texts.append(record.fields.value(at[size_t(column)]));
            if (!texts.back().trimmed().isEmpty())
                blank = false;
        }
        if (blank)
            continue;
        PoolRow row;
        row.line = record.line;
        const QStringList reasons =
            scorePoolRow(texts, gender, reportYear, row.row, &row.highPoints);
        if (reasons.isEmpty()) {
            pool.rows.append(row);
        } else {
            // A refused row keeps its six trimmed texts in column order, beside its line and
            // reasons.
            QStringList own;
            for (const QString &t : texts)
                own.append(textutil::trimSpaces(t));
            pool.refused.append(RefusedRow{record.line, own, reasons});
        }
    }
    return pool;
}

} // namespace seasonpool
