/*
 * Tests the field rules of an entry form for results and the message texts those rules return.
 * Each check is driven with plain strings and a ScoringBasis of gender and year, and the test
 * asserts on the cleaned text, the flags and any refusal. An absent refusal is folded into the
 * sentinel id kNone, so one table column can cover both accepted and refused input. leaveBirthYear
 * and leaveResult also take a table-exists flag by reference. The tests show that they set it or
 * leave it alone, depending on how far their computation gets.
 */
#include "typing/entrymessages.h"
#include "typing/fieldrules.h"

#include <QTest>

// Registers the two enums as metatypes so QTest::addColumn and QFETCH can carry them as row
// values.
Q_DECLARE_METATYPE(EntryMessageId)
Q_DECLARE_METATYPE(EntryFocus)

namespace {

// Builds the scoring basis used by the birth year and result checks, defaulting the year so most
// rows only need to pick a gender.
ScoringBasis context(Gender gender, std::int32_t year = 2023)
{
    return {gender, year};
}

// No refusal is told apart from every message by an id outside the messages.
constexpr auto kNone = static_cast<EntryMessageId>(-1);

// Turns an optional refusal into a single comparable id, giving kNone when it is empty. QCOMPARE
// can then check accepted and refused rows against one column.
EntryMessageId idOf(const std::optional<EntryRefusal> &refusal)
{
    return refusal ? refusal->message.id : kNone;
}

} // namespace

// QTest runs each private slot as a test. A slot with a matching _data slot runs once per row
// added there, with QFETCH reading that row's columns.
class TestFieldRules : public QObject
{
    Q_OBJECT

private slots:
    void eventCheck_data();
    void eventCheck();
    void birthYearRule_data();
    void birthYearRule();
    void birthYearExitClassAndMark_data();
    void birthYearExitClassAndMark();
    void birthYearExitRefusals();
    void noTableNamesTheClassLabel();
    void tableTestKeepsOutcomeWhenLookupIsNotReached();
    void resultExit_data();
    void resultExit();
    void capAndHighPointsWarning_data();
    void capAndHighPointsWarning();
    void resultExitWithoutTable();
    void enterResultNeedsEventName();
    void resultFormat_data();
    void resultFormat();
    void date_data();
    void date();
    void messageTexts_data();
    void messageTexts();
    void questionTexts();
};

// The gender column is an int cast to Gender. Rows named for women pass 1 and rows named for men
// pass 2, so the same event number can be allowed for one gender and refused for the other.
void TestFieldRules::eventCheck_data()
{
    QTest::addColumn<QString>("oevnr");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("name"); // "-" for none
    QTest::addColumn<EntryMessageId>("message");
    QTest::addColumn<int>("eventNumber");

    // Event 30 is accepted in group 4 but refused in group 1. With group 0 it falls back to the
    // full list, so the group narrows which numbers are allowed.
    QTest::newRow("Kule in KAST") << "30" << 4 << 2 << "Kule" << kNone << 30;
    QTest::newRow("Kule in LØP 1") << "30" << 1 << 2 << "-" << EntryMessageId::M1WrongEvent << 30;
    // Leading blanks are skipped and trailing text after the digits is ignored, so "  30 " and
    // "30x" both read as 30.
    QTest::newRow("trimmed") << "  30 " << 4 << 2 << "Kule" << kNone << 30;
    QTest::newRow("digits then text") << "30x" << 4 << 2 << "Kule" << kNone << 30;
    QTest::newRow("above 34, silent") << "99" << 4 << 2 << "-" << kNone << 99;
    // Empty input, input without digits and zero all give the same refusal and leave the current
    // event number at 0.
    QTest::newRow("empty") << "" << 4 << 2 << "-" << EntryMessageId::M2NoEventNumber << 0;
    QTest::newRow("no digits") << "abc" << 1 << 2 << "-" << EntryMessageId::M2NoEventNumber << 0;
    QTest::newRow("zero") << "0" << 1 << 2 << "-" << EntryMessageId::M2NoEventNumber << 0;
    QTest::newRow("no group: full list") << "30" << 0 << 2 << "Kule" << kNone << 30;
    QTest::newRow("women 110m HK in LØP 1") << "8" << 1 << 1 << "110m HK" << kNone << 8;
    // With no group chosen, women are still refused 110m HK. The full-list fallback therefore
    // depends on gender, while group 1 lists the event for them.
    QTest::newRow("women 110m HK, no group")
        << "8" << 0 << 1 << "-" << EntryMessageId::M1WrongEvent << 8;
    QTest::newRow("women 3000m H in LØP 2")
        << "18" << 2 << 1 << "-" << EntryMessageId::M1WrongEvent << 18;
    QTest::newRow("men 3000m H in LØP 2") << "18" << 2 << 2 << "3000m H" << kNone << 18;
    // 286 gets no name and no refusal, like 99, yet the stored number becomes 286 − 256 = 30. The
    // current event number keeps only the low eight bits.
    QTest::newRow("low eight bits kept") << "286" << 4 << 2 << "-" << kNone << 30;
}

void TestFieldRules::eventCheck()
{
    QFETCH(QString, oevnr);
    QFETCH(int, group);
    QFETCH(int, gender);
    QFETCH(QString, name);
    QFETCH(EntryMessageId, message);
    QFETCH(int, eventNumber);

    const EventCheck check = checkEvent(oevnr, group, static_cast<Gender>(gender));
    // value_or maps a missing event name to "-", matching the placeholder used in the name column.
    QCOMPARE(check.eventName.value_or(u"-"_qs), name);
    QCOMPARE(idOf(check.refusal), message);
    // Focus is checked only when a refusal exists. Every refusal from checkEvent is expected to
    // send focus back to the event number field.
    if (check.refusal)
        QCOMPARE(check.refusal->focus, EntryFocus::EventNumber);
    QCOMPARE(int(check.currentEventNumber), eventNumber);
}

void TestFieldRules::birthYearRule_data()
{
    QTest::addColumn<QString>("faar");
    QTest::addColumn<bool>("acceptable");
    // Empty and all-blank input count as acceptable, so the birth year field may be left unfilled.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << "    " << true;
    QTest::newRow("four digits") << "1950" << true;
    QTest::newRow("blanks around") << " 1950 " << true;
    QTest::newRow("three digits") << "195" << false;
    QTest::newRow("three digits padded") << " 195 " << false;
    QTest::newRow("letters") << "abcd" << false;
    // "0000" is refused even though it has four digits. "19ab" is accepted, so the rule looks at
    // leading digits rather than the whole text.
    QTest::newRow("zeros") << "0000" << false;
    QTest::newRow("digits first") << "19ab" << true;
}

void TestFieldRules::birthYearRule()
{
    QFETCH(QString, faar);
    QFETCH(bool, acceptable);
    QCOMPARE(birthYearAcceptable(faar), acceptable);
    // Both functions are checked on each row: checkNoteBirthYear must refuse exactly when
    // birthYearAcceptable says no.
    QCOMPARE(idOf(checkNoteBirthYear(faar)), acceptable ? kNone : EntryMessageId::M9NoteBirthYear);
}

void TestFieldRules::birthYearExitClassAndMark_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("eventNumber");
    QTest::addColumn<QString>("faar");
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption"); // "-" leaves the caption as it is
    QTest::addColumn<QString>("mark");

    // Shot put for a man born in 1950, against the default year, gives class 8, label " MV70-74 ",
    // caption "Vekt:" and the mark "(4)". An empty birth year instead gives class 0, " Senior "
    // and "(7.26)".
    QTest::newRow("man 73, Kule") << 2 << "Kule" << 30 << "1950" << 8 << " MV70-74 "
                                  << "Vekt:"
                                  << "(4)";
    QTest::newRow("senior Kule") << 2 << "Kule" << 30 << "" << 0 << " Senior "
                                 << "Vekt:"
                                 << "(7.26)";
    // An event without a mark gets an empty caption and an empty mark, while the age class and
    // label are still filled in.
    QTest::newRow("100 m has no mark") << 2 << "100 m" << 1 << "1971" << 4 << " MV50-54 "
                                       << ""
                                       << "";
    // For an event number above the list, the caption is left alone (shown as "-") and the mark is
    // cleared, but class and label are still set.
    QTest::newRow("number above 34: mark emptied")
        << 2 << "Kule" << 99 << "1950" << 8 << " MV70-74 "
        << "-"
        << "";
}

void TestFieldRules::birthYearExitClassAndMark()
{
    QFETCH(int, gender);
    QFETCH(QString, event);
    QFETCH(int, eventNumber);
    QFETCH(QString, faar);
    QFETCH(int, ageClass);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, mark);

    const ScoringBasis c = context(static_cast<Gender>(gender));
    // The flag starts false and is expected to be true afterwards, so a successful leaveBirthYear
    // writes it.
    bool tableExists = false;
    const BirthYearExit exit =
        leaveBirthYear(c, tableExists, event, faar, static_cast<std::uint8_t>(eventNumber));
    QVERIFY(!exit.refusal);
    QVERIFY(exit.birthYearValid);
    QVERIFY(tableExists);
    QCOMPARE(exit.ageClass, ageClass);
    QCOMPARE(exit.classLabel, label);
    QCOMPARE(exit.markCaption.value_or(u"-"_qs), caption);
    QCOMPARE(exit.mark, mark);
}

void TestFieldRules::birthYearExitRefusals()
{
    // A wrong birth year changes nothing but the flag: no class, no mark, and
    // no table test either.
    for (const QString &faar : {u"195"_qs, u"abcd"_qs}) {
        const ScoringBasis c = context(Gender::Men);
        bool tableExists = true;
        // The flag starts true and stays true across both bad years. This shows the table test is
        // skipped rather than run and failed.
        const BirthYearExit exit = leaveBirthYear(c, tableExists, u"110m HK", faar, 8);
        QCOMPARE(idOf(exit.refusal), EntryMessageId::M4BirthYear);
        QCOMPARE(exit.refusal->focus, EntryFocus::BirthYear);
        QVERIFY(!exit.birthYearValid);
        // On a refused birth year every optional output stays empty: class, label, mark and
        // caption.
        QVERIFY(!exit.ageClass && !exit.classLabel && !exit.mark && !exit.markCaption);
        QVERIFY(tableExists);
    }

    // Women have no table in "110m HK" (LØP 1 lists it for them all the same).
    const ScoringBasis c = context(Gender::Women);
    bool tableExists = true;
    // A valid year still yields the class label " KV50-54 " before the missing table is reported.
    // The M5 message then quotes that label, and focus goes to the event number.
    const BirthYearExit exit = leaveBirthYear(c, tableExists, u"110m HK", u"1970", 8);
    QVERIFY(!tableExists);
    QVERIFY(exit.birthYearValid);
    QCOMPARE(exit.classLabel, u" KV50-54 "_qs);
    QCOMPARE(idOf(exit.refusal), EntryMessageId::M5NoTableOnYear);
    QCOMPARE(exit.refusal->focus, EntryFocus::EventNumber);
    QCOMPARE(exit.refusal->message.lines.first(),
             u"  Det finnes ikke tabell for klasse KV50-54 "_qs);
    QVERIFY(!exit.mark && !exit.markCaption);
}

void TestFieldRules::noTableNamesTheClassLabel()
{
    // The label is inserted as given, blanks included, so " MV85-89 " gives "klasse MV85-89 " with
    // its trailing blank.
    const EntryMessage m5 = entrymessages::noTable(EntryMessageId::M5NoTableOnYear, u" MV85-89 ");
    QCOMPARE(m5.lines, QStringList({u"  Det finnes ikke tabell for klasse MV85-89 "_qs,
                                    u"  i denne øvelsen !"_qs, QString(),
                                    u"  SJEKK ØVELSE eller DELTAKER og FØDSELSÅR !"_qs}));
    QCOMPARE(m5.id, EntryMessageId::M5NoTableOnYear);
    const EntryMessage m6 = entrymessages::noTable(EntryMessageId::M6NoTableOnResult, u" MV85-89 ");
    // M5 and M6 share their text line for line and differ only in id. A caller must use the id to
    // tell the birth year exit from the result exit.
    QCOMPARE(m6.lines, m5.lines);
    QCOMPARE(m6.id, EntryMessageId::M6NoTableOnResult);
}

void TestFieldRules::tableTestKeepsOutcomeWhenLookupIsNotReached()
{
    // An event text that names no event stops the computation before the
    // factor lookup: the outcome of the computation before stands, and the
    // message follows it.
    const ScoringBasis c = context(Gender::Men);
    bool tableExists = false;
    // With an empty event text the refusal follows whatever the flag held before the call. False
    // stays false and yields M5, while true stays true and yields no refusal with an empty mark.
    QCOMPARE(idOf(leaveBirthYear(c, tableExists, u"", u"1950", 0).refusal),
             EntryMessageId::M5NoTableOnYear);
    QVERIFY(!tableExists);
    tableExists = true;
    const BirthYearExit exit = leaveBirthYear(c, tableExists, u"", u"1950", 0);
    QVERIFY(tableExists);
    QVERIFY(!exit.refusal);
    QCOMPARE(exit.mark, QString());
    QVERIFY(!exit.markCaption);
}

void TestFieldRules::resultExit_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("scored");

    // Digits without a separator get two implied decimals: "1234" becomes "12.34" and "523"
    // becomes "5.23". Only two digits give ".12", which scores no points.
    QTest::newRow("implied decimals") << "100 m"
                                      << "1234"
                                      << "12.34" << true;
    QTest::newRow("two digits: no points") << "100 m"
                                           << "12"
                                           << ".12" << false;
    // A comma is turned into a point and no implied decimals are added, so "12,5" shows as "12.5".
    QTest::newRow("comma") << "100 m"
                           << "12,5"
                           << "12.5" << true;
    QTest::newRow("blanks only") << "100 m"
                                 << "   "
                                 << "" << false;
    QTest::newRow("empty") << "100 m"
                           << ""
                           << "" << false;
    // A leading letter is kept and still gets the implied point ("a12" becomes "a.12"), yet it
    // scores nothing and is not refused here.
    QTest::newRow("letter first") << "100 m"
                                  << "a12"
                                  << "a.12" << false;
    QTest::newRow("centimetres") << "Lengde"
                                 << "523"
                                 << "5.23" << true;
}

void TestFieldRules::resultExit()
{
    QFETCH(QString, event);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, scored);

    // tableExists starts true and the class label is passed in directly, so these rows test
    // formatting and scoring only.
    bool tableExists = true;
    const ResultExit exit =
        leaveResult(context(Gender::Men), tableExists, event, typed, u"1971", u" MV50-54 ");
    QCOMPARE(exit.result, shown);
    QCOMPARE(exit.scored, scored);
    QVERIFY(!exit.refusal);
    if (scored) {
        QVERIFY(exit.pointsValue > 0);
        // Points are shown as two blanks followed by the number, and only when the result scored
        // above zero. Otherwise the points text is empty.
        QCOMPARE(exit.points, u"  "_qs + QString::number(exit.pointsValue));
    } else {
        QCOMPARE(exit.points, QString());
    }
}

void TestFieldRules::capAndHighPointsWarning_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("faar");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("warned");

    // Points past the cap show as " >2000", which is six characters like "  1500", so the points
    // column keeps one width.
    QTest::newRow("cap") << "60 m"
                         << "1920"
                         << "8.00"
                         << " >2000" << true;
    // The warning threshold is strict: 1500 points pass silently and 1501 raise M7. That refusal
    // leaves focus unchanged instead of moving it to a field.
    QTest::newRow("1500: no warning") << "Kule"
                                      << "1953"
                                      << "2023"
                                      << "  1500" << false;
    QTest::newRow("1501: warning") << "Kule"
                                   << "1953"
                                   << "2024"
                                   << "  1501" << true;
}

void TestFieldRules::capAndHighPointsWarning()
{
    QFETCH(QString, event);
    QFETCH(QString, faar);
    QFETCH(QString, result);
    QFETCH(QString, points);
    QFETCH(bool, warned);

    bool tableExists = true;
    const ResultExit exit =
        leaveResult(context(Gender::Men), tableExists, event, result, faar, u" MV70-74 ");
    QCOMPARE(exit.points, points);
    QCOMPARE(exit.highPointsWarned, warned);
    QCOMPARE(idOf(exit.refusal), warned ? EntryMessageId::M7HighPoints : kNone);
    if (warned) {
        QCOMPARE(exit.refusal->focus, EntryFocus::Unchanged);
    }
}

void TestFieldRules::resultExitWithoutTable()
{
    bool tableExists = true;
    // Without a table the result is still formatted ("1500" becomes "15.00") and the points show "
    // 0". Refusal M6 quotes the class label and moves focus to the event number.
    const ResultExit exit = leaveResult(context(Gender::Women), tableExists, u"110m HK", u"1500",
                                        u"1970", u" KV50-54 ");
    QVERIFY(!tableExists);
    QCOMPARE(exit.result, u"15.00"_qs);
    QCOMPARE(exit.points, u"  0"_qs);
    QVERIFY(!exit.highPointsWarned);
    QCOMPARE(idOf(exit.refusal), EntryMessageId::M6NoTableOnResult);
    QCOMPARE(exit.refusal->focus, EntryFocus::EventNumber);
    QCOMPARE(exit.refusal->message.lines.first(),
             u"  Det finnes ikke tabell for klasse KV50-54 "_qs);
}

void TestFieldRules::enterResultNeedsEventName()
{
    // An empty event name gives M3, whose lines are the same text as M1. Any non-empty name, such
    // as "Kule", gives no refusal.
    const auto refusal = enterResult(u"");
    QCOMPARE(idOf(refusal), EntryMessageId::M3NoEventName);
    QCOMPARE(refusal->focus, EntryFocus::EventNumber);
    QCOMPARE(refusal->message.lines, entrymessages::message(EntryMessageId::M1WrongEvent).lines);
    QVERIFY(!enterResult(u"Kule"));
}

void TestFieldRules::resultFormat_data()
{
    QTest::addColumn<QString>("resultat");
    QTest::addColumn<bool>("valid");
    // The accepted characters are digits, '.', '/' and ':', which sit next to each other in ASCII.
    // The last two rows probe the neighbours just outside that range on each side.
    QTest::newRow("decimal") << "12.34" << true;
    QTest::newRow("clock") << "1.02.03.45" << true;
    QTest::newRow("slash and colon") << "1/2:3" << true;
    // A comma is refused here, so a result must pass through the result exit's comma-to-point
    // cleaning before this check accepts it.
    QTest::newRow("comma left over") << "12,34" << false;
    QTest::newRow("letter") << "12.3a" << false;
    QTest::newRow("blank") << "12 34" << false;
    QTest::newRow("sign") << "-1.00" << false;
    QTest::newRow("just below the point") << "12-3" << false;
    QTest::newRow("just above the colon") << "12;3" << false;
}

void TestFieldRules::resultFormat()
{
    QFETCH(QString, resultat);
    QFETCH(bool, valid);
    const auto refusal = checkResultFormat(resultat);
    QCOMPARE(idOf(refusal), valid ? kNone : EntryMessageId::M8ResultFormat);
    if (refusal)
        QCOMPARE(refusal->focus, EntryFocus::Result);
}

void TestFieldRules::date_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<bool>("valid");
    // leaveDate inserts a point into four bare digits and turns a comma into a point. checkDate
    // then needs the dd.mm form with day 1–31 and month 1–12.
    QTest::newRow("digits only") << "0806"
                                 << "08.06" << true;
    QTest::newRow("with point") << "08.06"
                                << "08.06" << true;
    QTest::newRow("last day of year") << "31.12"
                                      << "31.12" << true;
    QTest::newRow("day 32") << "32.06"
                            << "32.06" << false;
    QTest::newRow("month 13") << "08.13"
                              << "08.13" << false;
    // "8.6" is left as typed and refused, so single-digit day and month are not padded.
    QTest::newRow("short") << "8.6"
                           << "8.6" << false;
    QTest::newRow("day 0") << "00.06"
                           << "00.06" << false;
    QTest::newRow("month 0") << "08.00"
                             << "08.00" << false;
    QTest::newRow("comma becomes point") << "08,06"
                                         << "08.06" << true;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("letters") << "ab.cd"
                             << "ab.cd" << false;
    // The cleaning adds a point after «'»; the result no longer fits the file's
    // five characters and would be stored cut as «01'.0».
    QTest::newRow("longer after cleaning") << "01'07"
                                           << "01'.07" << false;
}

void TestFieldRules::date()
{
    QFETCH(QString, typed);
    QFETCH(QString, cleaned);
    QFETCH(bool, valid);
    // The cleaned text from leaveDate is what checkDate receives, matching the order in which the
    // field is left and then checked.
    const QString shown = leaveDate(typed);
    QCOMPARE(shown, cleaned);
    const auto refusal = checkDate(shown);
    QCOMPARE(idOf(refusal), valid ? kNone : EntryMessageId::M10Date);
    if (refusal)
        QCOMPARE(refusal->focus, EntryFocus::Date);
}

void TestFieldRules::messageTexts_data()
{
    QTest::addColumn<EntryMessageId>("id");
    QTest::addColumn<QString>("firstLine");

    using Id = EntryMessageId;
    // Each id is checked by its first line only. M1, M3 and NoteWrongEvent share the same first
    // line.
    QTest::newRow("M1") << Id::M1WrongEvent << "Feil øvelse eller øvelse er ikke valgt!";
    QTest::newRow("M2") << Id::M2NoEventNumber << "Øvelse må angis med en tallkode (nr) !";
    QTest::newRow("M3") << Id::M3NoEventName << "Feil øvelse eller øvelse er ikke valgt!";
    QTest::newRow("M4") << Id::M4BirthYear << "Fødselsåret er ikke korrekt notert !";
    QTest::newRow("M7") << Id::M7HighPoints << "  Poengsummen tilsier at resultatet";
    QTest::newRow("M8") << Id::M8ResultFormat << "Ikke gyldig resultatformat !";
    QTest::newRow("M9") << Id::M9NoteBirthYear << "Årstallet er ikke korrekt notert !";
    QTest::newRow("M10") << Id::M10Date << "Feil datoangivelse!";
    QTest::newRow("no group") << Id::NoGroup << "Øvelse-gruppe er ikke valgt !";
    QTest::newRow("note: wrong event")
        << Id::NoteWrongEvent << "Feil øvelse eller øvelse er ikke valgt!";
    QTest::newRow("note: no result") << Id::NoResult << "Resultat er ikke skrevet inn !";
    QTest::newRow("help athlete") << Id::HelpAthleteSearch
                                  << "Dersom samme navn er skrevet inn tidligere,";
    QTest::newRow("help place") << Id::HelpPlaceSearch
                                << "Dersom samme stedsnavn er skrevet inn tidligere,";
    QTest::newRow("help result") << Id::HelpResultFormat
                                 << "Løp: Manuelle tider må noteres med 1 decimal,";
}

void TestFieldRules::messageTexts()
{
    QFETCH(EntryMessageId, id);
    QFETCH(QString, firstLine);
    const EntryMessage m = entrymessages::message(id);
    QCOMPARE(m.id, id);
    QCOMPARE(m.lines.first(), firstLine);
    // Every plain message built by entrymessages::message carries only the Ok button.
    QCOMPARE(m.buttons, EntryButtons::Ok);
}

void TestFieldRules::questionTexts()
{
    const EntryMessage change = entrymessages::confirmChange(1, u"Kule(7.26)", u"Ola Nordmann");
    // text() joins the lines with newlines. The confirm questions put the record number after the
    // verb, then a blank line, then the two names in brackets separated by "  :  ".
    QCOMPARE(change.text(), u"Bekreft at du vil endre registrering nr. 1   \n\n"
                            "[ Kule(7.26)  :  Ola Nordmann ]"_qs);
    QCOMPARE(change.id, EntryMessageId::ConfirmChange);
    // The change and delete confirmations offer Yes, No and Cancel, while the unsaved-notes
    // question offers only Yes and No.
    QCOMPARE(change.buttons, EntryButtons::YesNoCancel);

    const EntryMessage del = entrymessages::confirmDelete(2, u"100 m", u"Kari");
    QCOMPARE(del.text(),
             u"Bekreft at du vil slette registrering nr. 2   \n\n[ 100 m  :  Kari ]"_qs);
    QCOMPARE(del.id, EntryMessageId::ConfirmDelete);
    QCOMPARE(del.buttons, EntryButtons::YesNoCancel);

    const EntryMessage unsaved = entrymessages::unsavedNotes();
    QCOMPARE(unsaved.text(),
             u"Resultnoteringer er ikke lagret !\nSkal resultatnoteringene lagres ?"_qs);
    QCOMPARE(unsaved.id, EntryMessageId::UnsavedNotes);
    QCOMPARE(unsaved.buttons, EntryButtons::YesNo);
}

// Runs the test without a GUI application object, since the rules under test need no widgets.
QTEST_GUILESS_MAIN(TestFieldRules)
#include "test_fieldrules.moc"
