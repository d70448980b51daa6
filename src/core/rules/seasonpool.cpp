#include "rules/seasonpool.h"

#include "common/reportcontext.h"
#include "common/textutil.h"
#include "common/windows1252.h"
#include "entry/entrymessages.h"
#include "entry/fieldrules.h"
#include "rules/seriesrules.h"
#include "scoring/eventcatalogue.h"

#include <QStringDecoder>

#include <array>

namespace seasonpool {

namespace {

constexpr std::array<QStringView, kColumnCount> kColumnNames = {
    u"øvelse", u"utøver", u"fødselsår", u"resultat", u"sted", u"dato",
};

// The longest texts the entry window's fields take (a typed text can be no
// longer), and the result as its file field keeps it.
constexpr qsizetype kAthleteMax = 30;
constexpr qsizetype kBirthYearMax = 4;
constexpr qsizetype kResultMax = 10;
constexpr qsizetype kPlaceMax = 20;
constexpr qsizetype kDateMax = 5;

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
    return u"%1 har mer enn %2 tegn: «%3»"_qs.arg(what).arg(max).arg(text);
}

// The event a pool cell names: its number 1..34 or its exact name.
int eventOfCell(QStringView text)
{
    if (isDigits(text)) {
        const std::int32_t n = textutil::readWholeNumber(text);
        return n >= 1 && n <= kEventCount ? n : 0;
    }
    const int event = findEvent(text);
    return event != 0 && eventName(event) == text ? event : 0;
}

} // namespace

QString columnName(int column)
{
    if (column < 0 || column >= kColumnCount)
        return {};
    return kColumnNames[static_cast<size_t>(column)].toString();
}

QString decodePoolText(QByteArrayView bytes)
{
    QByteArrayView body = bytes;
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
        for (QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
            const qsizetype at = first.indexOf(candidate);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                separator = candidate;
            }
        }
    }

    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool header = true;
    while (i < n) {
        PoolRecord record;
        record.line = line;
        QString field;
        bool recordEnded = false;
        while (!recordEnded) {
            field.clear();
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
                if (field.endsWith(u'\r'))
                    field.chop(1);
            }
            record.fields.append(field);
        }
        if (header) {
            table.header = record.fields;
            header = false;
        } else {
            table.records.append(record);
        }
    }
    return table;
}

QString scorePoolRow(const QStringList &texts, Gender gender, std::int32_t reportYear,
                     ResultRow &row)
{
    const auto text = [&texts](Column column) {
        return column < texts.size() ? textutil::trimSpaces(texts[column]) : QString();
    };

    const QString eventText = text(EventColumn);
    if (eventText.isEmpty())
        return u"øvelse mangler"_qs;
    const int event = eventOfCell(eventText);
    if (event == 0)
        return u"ukjent øvelse «%1»"_qs.arg(eventText);
    int group = seriesrules::ownGroup(event, gender);
    if (group == 0 && seriesrules::groupAllows(seriesrules::kChoiceGroup, gender, event))
        group = seriesrules::kChoiceGroup;
    if (group == 0) {
        return u"øvelsen «%1» står ikke i noen gruppe for %2"_qs.arg(
            eventName(event), gender == Gender::Women ? u"kvinner"_qs : u"menn"_qs);
    }
    // The event as the window's event check reads a number typed in the
    // event's own group.
    const EventCheck check = checkEvent(QString::number(event), group, gender);
    if (check.refusal || !check.eventName)
        return reasonOf(check.refusal ? check.refusal->message
                                      : entrymessages::message(EntryMessageId::M1WrongEvent));
    const QString ovtekst = *check.eventName;

    const QString athlete = text(AthleteColumn);
    if (athlete.size() > kAthleteMax)
        return tooLong(u"navnet", kAthleteMax, athlete);

    const QString faar = text(BirthYearColumn);
    if (faar.size() > kBirthYearMax)
        return reasonOf(entrymessages::message(EntryMessageId::M4BirthYear));

    // Each row is scored on its own. The table test of a senior pair stops
    // before the age factor and leaves tableExists as it was; starting from
    // "a table exists" gives such a row its 0 points instead of a refusal
    // that would depend on the row before it.
    ReportContext context;
    context.gender = gender;
    context.reportYear = reportYear;
    context.roundAgeGraded = true;
    context.tableExists = true;

    const BirthYearExit birthYear =
        leaveBirthYear(context, ovtekst, faar, check.currentEventNumber);
    if (birthYear.refusal)
        return reasonOf(birthYear.refusal->message);
    const QString mark = birthYear.mark.value_or(QString());

    const ResultExit result = leaveResult(context, ovtekst, text(ResultColumn), faar,
                                          birthYear.classLabel.value_or(noClassLabel()));
    // M7 (high points) is a warning the window notes through; M6 refuses.
    if (result.refusal && !result.highPointsWarned)
        return reasonOf(result.refusal->message);
    if (result.resultat.isEmpty())
        return reasonOf(entrymessages::message(EntryMessageId::NoResult));
    if (const auto format = checkResultFormat(result.resultat))
        return reasonOf(format->message);
    if (result.resultat.size() > kResultMax)
        return tooLong(u"resultatet", kResultMax, result.resultat);
    if (const auto noteYear = checkNoteBirthYear(faar))
        return reasonOf(noteYear->message);

    const QString typedDate = text(DateColumn);
    if (typedDate.size() > kDateMax)
        return reasonOf(entrymessages::message(EntryMessageId::M10Date));
    // Cleaning may make the date longer («01'07» becomes «01'.07»); the
    // window's own check refuses a date that no longer fits its field.
    const QString dato = leaveDate(typedDate);
    if (const auto date = checkDate(dato))
        return reasonOf(date->message);

    const QString place = text(PlaceColumn);
    if (place.size() > kPlaceMax)
        return tooLong(u"stedet", kPlaceMax, place);

    row = ResultRow{};
    row[ResultRow::EventLabel] = eventLabel(ovtekst, mark);
    row[ResultRow::Athlete] = athlete;
    row[ResultRow::BirthYear] = faar;
    row[ResultRow::Result] = result.resultat;
    row[ResultRow::Points] = textutil::trimSpaces(result.points);
    row[ResultRow::Place] = place;
    row[ResultRow::Date] = dato;
    row[ResultRow::EventNumber] = QString::number(event);
    row[ResultRow::Mark] = mark;
    return {};
}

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
        const QString reason = scorePoolRow(texts, gender, reportYear, row.row);
        if (reason.isEmpty())
            pool.rows.append(row);
        else
            pool.refused.append(RefusedRow{record.line, reason});
    }
    return pool;
}

} // namespace seasonpool
