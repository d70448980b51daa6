/*
 * Turns the texts of the entry fields into decisions. Each function reads field texts, applies the
 * event, birth-year, result or date rule, and returns what the window should write back, plus an
 * optional refusal that carries a message and a focus target. leaveBirthYear and leaveResult share
 * the caller's tableExists flag. Each overwrites that flag only when the points computation
 * reports a table outcome. The note-time checks are independent of one another and return either a
 * refusal or nothing.
 */
#include "typing/fieldrules.h"

#include "common/textutil.h"
#include "report/groupresultfile.h"
#include "scoring/eventcatalogue.h"
#include "scoring/points.h"
#include "scoring/resultparsing.h"

namespace {

// Points from here on bring the warning that the result or event may be wrong.
constexpr std::int32_t kHighPoints = 1500;

EntryRefusal refuse(EntryMessageId id, EntryFocus focus)
{
    return EntryRefusal{entrymessages::message(id), focus};
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString noClassLabel()
{
    return u" KLASSE "_qs;
}

EntryFields clearedEntryFields()
{
    return EntryFields{};
}

EventCheck checkEvent(QStringView eventNumber, int activeGroup, Gender gender)
{
    EventCheck check;
    const std::int32_t n = textutil::readWholeNumber(textutil::trimSpaces(eventNumber));
    // Only the low eight bits are kept, so a typed 300 is remembered as 44, while the range test
    // below still uses the full n.
    check.currentEventNumber = static_cast<std::uint8_t>(n & 0xFF);
    // A number other than 0 that lies outside 1..kEventCount returns with neither a name nor a
    // refusal, so the event-name field keeps its text.
    if (n >= 1 && n <= kEventCount) {
        if (groupAcceptsEvent(activeGroup, gender, n))
            check.eventName = eventName(n).toString();
        else
            check.refusal = refuse(EntryMessageId::M1WrongEvent, EntryFocus::EventNumber);
    } else if (n == 0) {
        check.refusal = refuse(EntryMessageId::M2NoEventNumber, EntryFocus::EventNumber);
    }
    return check;
}

bool birthYearAcceptable(QStringView birthYear)
{
    const QString t = textutil::trimSpaces(birthYear);
    if (t.isEmpty())
        return true;
    // Both conditions must hold: «1950» passes, «0000» fails because it reads as 0, and «195»
    // fails on length.
    return textutil::readWholeNumber(t) != 0 && t.size() >= 4;
}

BirthYearExit leaveBirthYear(const ScoringBasis &basis, bool &tableExists, QStringView eventName,
                             QStringView birthYear, std::uint8_t currentEventNumber)
{
    BirthYearExit exit;
    if (!birthYearAcceptable(birthYear)) {
        exit.refusal = refuse(EntryMessageId::M4BirthYear, EntryFocus::BirthYear);
        return exit;
    }
    // The year has passed at this point, so it stays valid even if the table test below refuses
    // the entry.
    exit.birthYearValid = true;
    const int ageClass = ageClassOf(basis.reportYear, birthYear);
    exit.ageClass = ageClass;
    exit.classLabel = classLabel(ageClass, basis.gender);

    // Only for the table test; a computation that stops before the age
    // factor leaves the previous outcome standing.
    tableExists =
        computePoints(basis, eventName, u"1", birthYear).tableExists.value_or(tableExists);

    // With no table, the mark caption and mark stay unset, so the window keeps its previous ones;
    // the refusal names the class label just computed.
    if (!tableExists) {
        exit.refusal =
            EntryRefusal{entrymessages::noTable(EntryMessageId::M5NoTableOnYear, *exit.classLabel),
                         EntryFocus::EventNumber};
        return exit;
    }
    // currentEventNumber is the byte that checkEvent kept. Outside the event range the caption is
    // left as it is, but the mark is cleared.
    if (currentEventNumber >= 1 && currentEventNumber <= kEventCount) {
        exit.markCaption = markCaption(currentEventNumber).toString();
        const QStringView mark = markText(currentEventNumber, basis.gender, ageClass);
        // An event without a mark for this gender and class gives an empty mark rather than «()».
        exit.mark = mark.isEmpty() ? QString() : u"("_qs + mark.toString() + u")"_qs;
    } else {
        exit.mark = QString();
    }
    return exit;
}

std::optional<EntryRefusal> enterResult(QStringView eventName)
{
    if (eventName.isEmpty())
        return refuse(EntryMessageId::M3NoEventName, EntryFocus::EventNumber);
    return std::nullopt;
}

ResultExit leaveResult(const ScoringBasis &basis, bool &tableExists, QStringView eventName,
                       QStringView result, QStringView birthYear, QStringView classLabelShown)
{
    ResultExit exit;
    exit.result = cleanNumberText(result);
    // An empty result, or one starting with a non-digit such as «.5», is returned cleaned with
    // empty points, scored false and no refusal.
    if (exit.result.isEmpty() || !isDigit(exit.result.front()))
        return exit;

    const PointsOutcome outcome = computePoints(basis, eventName, exit.result, birthYear);
    tableExists = outcome.tableExists.value_or(tableExists);
    const std::int32_t p = outcome.points;
    exit.scored = true;
    exit.pointsValue = p;
    exit.points =
        p == kPointsCap ? u" "_qs + kOverCapText.toString() : u"  "_qs + QString::number(p);
    // The missing-table refusal comes first: with no table, even points above kHighPoints bring no
    // warning.
    if (!tableExists) {
        exit.refusal =
            EntryRefusal{entrymessages::noTable(EntryMessageId::M6NoTableOnResult, classLabelShown),
                         EntryFocus::EventNumber};
    } else if (p > kHighPoints) {
        // The focus stays, so the user may go on. highPointsWarned lets the entry keep the warned
        // points when noting.
        exit.refusal = refuse(EntryMessageId::M7HighPoints, EntryFocus::Unchanged);
        exit.highPointsWarned = true;
    }
    return exit;
}

QString leaveDate(QStringView date)
{
    return cleanNumberText(date);
}

std::optional<EntryRefusal> checkResultFormat(QStringView result)
{
    for (QChar c : result) {
        // The range from '.' to ':' holds '.', '/', the ten digits and ':'. An empty result passes
        // this check.
        if (c < u'.' || c > u':')
            return refuse(EntryMessageId::M8ResultFormat, EntryFocus::Result);
    }
    return std::nullopt;
}

std::optional<EntryRefusal> checkNoteBirthYear(QStringView birthYear)
{
    if (!birthYearAcceptable(birthYear))
        return refuse(EntryMessageId::M9NoteBirthYear, EntryFocus::BirthYear);
    return std::nullopt;
}

std::optional<EntryRefusal> checkDate(QStringView date)
{
    // Leaving the field may have made the date longer than its field in the
    // file («01'07» becomes «01'.07»): it is refused, never stored cut.
    if (date.size() >= 5 && date.size() <= ResultRecord::dateMax) {
        const std::int32_t day = textutil::readWholeNumber(date.first(2));
        const std::int32_t month = textutil::readWholeNumber(date.last(2));
        if (day >= 1 && day <= 31 && month >= 1 && month <= 12)
            return std::nullopt;
    }
    return refuse(EntryMessageId::M10Date, EntryFocus::Date);
}
