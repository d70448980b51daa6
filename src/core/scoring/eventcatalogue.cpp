/*
 * Holds the fixed tables of events, age classes, implement marks and entry groups, and answers
 * lookups on them. Number-to-text calls index the arrays directly after a range check, while
 * findEvent and groupAcceptsEvent go the other way by exact string equality. Group event lists are
 * built fresh from number ranges on each call, with events 8 and 18 blanked or dropped for women,
 * and groupAcceptsEvent rebuilds such a list every time it is asked.
 */
#include "scoring/eventcatalogue.h"

#include "common/textutil.h"

namespace {

// Indexed by event number minus one, so the order here fixes every number: "100 m" is event 2 and
// "Vektkast" is event 34.
constexpr std::array<QStringView, kEventCount> kEventNames{
    u"60 m",     u"100 m",    u"200 m",       u"400 m",     u"60m HK",       u"80m HK",
    u"100m HK",  u"110m HK",  u"200m HK",     u"300m HK",   u"400m HK",      u"800 m",
    u"1500 m",   u"3000 m",   u"5000 m",      u"10000 m",   u"2000m H",      u"3000m H",
    u"3000m KG", u"5000m KG", u"10000m KG",   u"20000m KG", u"Høyde",        u"Høyde u.t.",
    u"Stav",     u"Lengde",   u"Lengde u.t.", u"Tresteg",   u"Tresteg u.t.", u"Kule",
    u"Diskos",   u"Spyd",     u"Slegge",      u"Vektkast",
};

// Indexed by age class; classLabel uses index 0 on its own and puts a gender prefix before each of
// the others.
constexpr std::array<QStringView, kAgeClassCount> kClassLabels{
    u" Senior ", u"35-39 ", u"40-44 ", u"45-49 ", u"50-54 ", u"55-59 ", u"60-64 ", u"65-69 ",
    u"70-74 ",   u"75-79 ", u"80-84 ", u"85-89 ", u"90-94 ", u"95-99 ", u"100- ",
};

// One event and gender's marks by age class; an empty view means nothing is shown for that class.
struct MarkRow
{
    int event;
    Gender gender;
    std::array<QStringView, kAgeClassCount> marks;
};

// Hurdle heights in centimetres, implement weights in kilograms (javelin in
// grams); shown as they stand, so "4.0" stays "4.0".
// clang-format off
constexpr MarkRow kMarkRows[] = {
    {5,  Gender::Women, {u"84", u"84", u"76", u"76", u"76", u"76", u"68", u"68", u"68", u"68", u"68", u"68", u"68", u"68", u"68"}},
    {5,  Gender::Men,   {u"106", u"99", u"99", u"99", u"91", u"91", u"84", u"84", u"76", u"76", u"68", u"68", u"68", u"68", u"68"}},
    {6,  Gender::Women, {u"", u"", u"76", u"76", u"76", u"76", u"68", u"68", u"68", u"68", u"68", u"68", u"68", u"68", u"68"}},
    {6,  Gender::Men,   {u"", u"", u"", u"", u"", u"", u"", u"", u"76", u"76", u"68", u"68", u"68", u"68", u"68"}},
    {7,  Gender::Women, {u"84", u"84", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
    {7,  Gender::Men,   {u"", u"", u"", u"", u"91", u"91", u"84", u"84", u"", u"", u"", u"", u"", u"", u""}},
    {8,  Gender::Men,   {u"106", u"99", u"99", u"99", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
    {9,  Gender::Women, {u"", u"", u"", u"", u"", u"", u"", u"", u"68", u"68", u"68", u"68", u"68", u"68", u"68"}},
    {9,  Gender::Men,   {u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"68", u"68", u"68", u"68", u"68"}},
    {10, Gender::Women, {u"", u"", u"", u"", u"76", u"76", u"68", u"68", u"", u"", u"", u"", u"", u"", u""}},
    {10, Gender::Men,   {u"", u"", u"", u"", u"", u"", u"76", u"76", u"68", u"68", u"", u"", u"", u"", u""}},
    {11, Gender::Women, {u"76", u"76", u"76", u"76", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
    {11, Gender::Men,   {u"91", u"91", u"91", u"91", u"84", u"84", u"", u"", u"", u"", u"", u"", u"", u"", u""}},
    {30, Gender::Women, {u"4", u"4", u"4", u"4", u"3", u"3", u"3", u"3", u"3", u"2", u"2", u"2", u"2", u"2", u"2"}},
    {30, Gender::Men,   {u"7.26", u"7.26", u"7.26", u"7.26", u"6", u"6", u"5", u"5", u"4", u"4", u"3", u"3", u"3", u"3", u"3"}},
    {31, Gender::Women, {u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"0.75", u"0.75", u"0.75", u"0.75", u"0.75", u"0.75"}},
    {31, Gender::Men,   {u"2", u"2", u"2", u"2", u"1.5", u"1.5", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1"}},
    {32, Gender::Women, {u"600", u"600", u"600", u"600", u"500", u"500", u"500", u"500", u"500", u"400", u"400", u"400", u"400", u"400", u"400"}},
    {32, Gender::Men,   {u"800", u"800", u"800", u"800", u"700", u"700", u"600", u"600", u"500", u"500", u"400", u"400", u"400", u"400", u"400"}},
    {33, Gender::Women, {u"4", u"4", u"4", u"4", u"3", u"3", u"3", u"3", u"3", u"2", u"2", u"2", u"2", u"2", u"2"}},
    {33, Gender::Men,   {u"7.26", u"7.26", u"7.26", u"7.26", u"6", u"6", u"5", u"5", u"4", u"4", u"3", u"3", u"3", u"3", u"3"}},
    {34, Gender::Women, {u"9.08", u"9.08", u"9.08", u"9.08", u"7.26", u"7.26", u"5.45", u"5.45", u"5.45", u"4.0", u"4.0", u"4.0", u"4.0", u"4.0", u"4.0"}},
    {34, Gender::Men,   {u"15.88", u"15.88", u"15.88", u"15.88", u"11.34", u"11.34", u"9.08", u"9.08", u"7.26", u"7.26", u"5.45", u"5.45", u"5.45", u"5.45", u"5.45"}},
};
// clang-format on

struct GroupInfo
{
    QStringView caption;
    QStringView title;
};

// Indexed by group minus one; only group 2's caption differs from its title.
constexpr std::array<GroupInfo, kGroupCount> kGroups{{
    {u"LØP 1", u"LØP 1"},
    {u"LØP 2 + K.GANG", u"LØP 2"},
    {u"HOPP", u"HOPP"},
    {u"KAST", u"KAST"},
    {u"VALGFRIE", u"VALGFRIE"},
}};

// Event 18 in kEventNames: a blank row in women's group 2 and absent from the women's full list.
constexpr int kWomen3000mSteeple = 18;
// Event 8 is left out of the women's full list only; group 1's range still holds it for women.
constexpr int kMen110mHurdles = 8;

bool womenSkip(int event)
{
    return event == kMen110mHurdles || event == kWomen3000mSteeple;
}

// Called only with 1..34, so the name is never empty.
EventListRow rowFor(int event)
{
    return {QString::number(event), eventName(event).toString()};
}

} // namespace

QStringView eventName(int event)
{
    if (event < 1 || event > kEventCount)
        return {};
    return kEventNames[event - 1];
}

EventKind eventKind(int event)
{
    if (isJumpEvent(event))
        return EventKind::Jump;
    if (isThrowEvent(event))
        return EventKind::Throw;
    return EventKind::Time;
}

int findEvent(QStringView eventText)
{
    // Only the text before the first "(" counts, so «Kule(7.26)» finds event 30; the first equal
    // name wins.
    const qsizetype bracket = eventText.indexOf(u'(');
    const QStringView name = bracket < 0 ? eventText : eventText.first(bracket);
    for (int event = 1; event <= kEventCount; ++event) {
        if (kEventNames[event - 1] == name)
            return event;
    }
    return 0;
}

int ageClassOf(std::int32_t reportYear, QStringView birthYearText)
{
    if (birthYearText.isEmpty())
        return 0;
    // 64 bits: a wild report year and birth year must not overflow the age.
    const std::int64_t age =
        std::int64_t(reportYear) - std::int64_t(textutil::readWholeNumber(birthYearText));
    // A negative age, from a birth year after the report year, also lands in class 0.
    if (age < 35)
        return 0;
    // Report 2023, birth 1971: age 52 and (52 - 30) / 5 = 4, label "50-54 "; age 35 gives 1, and
    // age 105 would give 15, held at 14.
    return static_cast<int>(qMin<std::int64_t>((age - 30) / 5, 14));
}

QString classLabel(int ageClass, Gender gender)
{
    if (ageClass < 0 || ageClass >= kAgeClassCount)
        return {};
    if (ageClass == 0)
        return kClassLabels[0].toString();
    // Only this prefix depends on gender; the class text after it is shared.
    QString label = gender == Gender::Women ? u" KV"_qs : u" MV"_qs;
    return label.append(kClassLabels[ageClass]);
}

QStringView markCaption(int event)
{
    if (event >= 5 && event <= 11)
        return u"Hekkehøyde:";
    if (isThrowEvent(event))
        return u"Vekt:";
    return {};
}

QStringView markText(int event, Gender gender, int ageClass)
{
    if (ageClass < 0 || ageClass >= kAgeClassCount)
        return {};
    // The first row matching event and gender wins; its entry for the class may itself be empty.
    for (const MarkRow &row : kMarkRows) {
        if (row.event == event && row.gender == gender)
            return row.marks[ageClass];
    }
    return {};
}

QList<EventListRow> groupEventList(int group, Gender gender)
{
    const bool women = gender == Gender::Women;
    QList<EventListRow> rows;
    // Appends first..last inclusive in number order, so row k is event first + k - 1.
    const auto range = [&rows](int first, int last) {
        for (int event = first; event <= last; ++event)
            rows.append(rowFor(event));
    };
    switch (group) {
    case 1:
        range(1, 11);
        break;
    case 2:
        range(12, 22);
        if (women)
            rows[kWomen3000mSteeple - 12] = EventListRow{};
        break;
    case 3:
        range(23, 29);
        break;
    case 4:
        range(30, 34);
        break;
    default:
        // Groups other than 1..4, group 5 and invalid numbers alike, get all 34 events; for women
        // events 8 and 18 are removed outright, so the rows after them shift up.
        for (int event = 1; event <= kEventCount; ++event) {
            if (!(women && womenSkip(event)))
                rows.append(rowFor(event));
        }
        break;
    }
    return rows;
}

bool groupAcceptsEvent(int group, Gender gender, int event)
{
    const QStringView name = eventName(event);
    // Rejecting an empty name first keeps an out-of-range event from matching a blank row's empty
    // name.
    if (name.isEmpty())
        return false;
    for (const EventListRow &row : groupEventList(group, gender)) {
        if (row.name == name)
            return true;
    }
    return false;
}

QStringView groupButtonCaption(int group)
{
    if (group < 1 || group > kGroupCount)
        return {};
    return kGroups[group - 1].caption;
}

QStringView groupListTitle(int group)
{
    if (group < 1 || group > kGroupCount)
        return {};
    return kGroups[group - 1].title;
}
