/*
 * Builds the dialog messages of result entry. Each EntryMessage carries its id, its lines of text,
 * an optional fixed position on screen (none means centred) and its buttons. message() gives every
 * id a default message, and for the confirmations and file messages it hands off to their own
 * builders with empty arguments. Those builders take the row, labels or caller text that make up
 * the real message. Caller text is split into lines at "\n", and for some messages at "\r" as
 * well.
 */
#include "entry/entrymessages.h"

#include <initializer_list>

namespace entrymessages {

namespace {

// Appends the parts in the order given; an empty list gives an empty string.
QString joined(std::initializer_list<QStringView> parts)
{
    QString text;
    for (QStringView part : parts)
        text += part;
    return text;
}

// A message at a fixed point with only an Ok button.
EntryMessage at(EntryMessageId id, QStringList lines, int left, int top)
{
    return EntryMessage{id, std::move(lines), QPoint(left, top), EntryButtons::Ok};
}

// The std::nullopt position is what marks a message as centred rather than placed at a point.
EntryMessage centred(EntryMessageId id, QStringList lines)
{
    return EntryMessage{id, std::move(lines), std::nullopt, EntryButtons::Ok};
}

// Shared by M1WrongEvent and M3NoEventName, which are centred, and by NoteWrongEvent, which is
// placed at 450, 200.
QStringList wrongEventLines()
{
    return {u"Feil øvelse eller øvelse er ikke valgt!"_qs,
            u"Dobbelklikk øvelse i lista til høyre"_qs};
}

// The class label goes straight after "klasse" with no blank added, so the caller's label must
// bring its own leading blank. With the empty view that message() passes, the line simply ends in
// "klasse". The third line is left empty as a gap.
QStringList noTableLines(QStringView classLabel)
{
    return {joined({u"  Det finnes ikke tabell for klasse", classLabel}), u"  i denne øvelsen !"_qs,
            QString(), u"  SJEKK ØVELSE eller DELTAKER og FØDSELSÅR !"_qs};
}

// The first line is the verb, the row number and three trailing blanks; verb "endre" and row 3
// give "Bekreft at du vil endre registrering nr. 3   ". An empty line follows, then the bracketed
// event and athlete. Unlike the other helpers it offers Yes, No and Cancel.
EntryMessage confirmRow(EntryMessageId id, QStringView verb, int row, QStringView eventLabel,
                        QStringView athlete, int left, int top)
{
    const QString first =
        joined({u"Bekreft at du vil ", verb, u" registrering nr. ", QString::number(row), u"   "});
    const QString last = joined({u"[ ", eventLabel, u"  :  ", athlete, u" ]"});
    return EntryMessage{id, {first, QString(), last}, QPoint(left, top), EntryButtons::YesNoCancel};
}

} // namespace

// Gives the default message for an id. The ids that need caller data come back here with row 0 and
// empty texts, so callers wanting the real content call confirmChange, fileProblem and the rest
// directly.
EntryMessage message(EntryMessageId id)
{
    using Id = EntryMessageId;
    switch (id) {
    case Id::M1WrongEvent:
        return centred(id, wrongEventLines());
    case Id::M2NoEventNumber:
        return at(id,
                  {u"Øvelse må angis med en tallkode (nr) !"_qs, u"(se øvelse-lista til høyre)"_qs,
                   u"Du kan også dobbelklikke en øvelse i lista."_qs},
                  450, 190);
    case Id::M3NoEventName:
        return centred(id, wrongEventLines());
    case Id::M4BirthYear:
        return at(id,
                  {u"Fødselsåret er ikke korrekt notert !"_qs, u"Angi årstallet med 4 siffer."_qs},
                  450, 258);
    case Id::M5NoTableOnYear:
        // M5NoTableOnYear and M6NoTableOnResult share their lines and differ only in placement:
        // one at 450, 200, the other centred.
        return at(id, noTableLines({}), 450, 200);
    case Id::M6NoTableOnResult:
        return centred(id, noTableLines({}));
    case Id::M7HighPoints:
        return at(id,
                  {u"  Poengsummen tilsier at resultatet"_qs, u"  eller øvelsen kan være feil !"_qs,
                   QString(), u"  SJEKK RESULTATET eller ØVELSEN !"_qs},
                  450, 282);
    case Id::M8ResultFormat:
        return at(id,
                  {u"Ikke gyldig resultatformat !"_qs,
                   u"Et resultat skal noteres kun med en tallverdi"_qs,
                   u"eller en gyldig tidsangivelse !"_qs},
                  450, 285);
    case Id::M9NoteBirthYear:
        return at(id,
                  {u"Årstallet er ikke korrekt notert !"_qs, u"Angi årstallet med 4 siffer."_qs},
                  450, 230);
    case Id::M10Date:
        return at(id,
                  {u"Feil datoangivelse!"_qs,
                   u"Dato må angis med tall 01-31. Måned med tall 01-12"_qs,
                   u"Bruk . (punkt) mellom dag og måned f.eks. 05.09 eller 21.11"_qs},
                  450, 350);
    case Id::NoGroup:
        return centred(id, {u"Øvelse-gruppe er ikke valgt !"_qs});
    case Id::NoteWrongEvent:
        return at(id, wrongEventLines(), 450, 200);
    case Id::NoResult:
        return at(id, {u"Resultat er ikke skrevet inn !"_qs}, 450, 300);
    case Id::ConfirmChange:
        return confirmChange(0, {}, {});
    case Id::ConfirmDelete:
        return confirmDelete(0, {}, {});
    case Id::UnsavedNotes:
        return unsavedNotes();
    case Id::HelpAthleteSearch:
        return at(id,
                  {u"Dersom samme navn er skrevet inn tidligere,"_qs,
                   u"kan du søke på navnet. Skriv en eller flere"_qs,
                   u"bokstaver i navnet og tast ENTER."_qs, QString(),
                   u"NB! Søkefunksjonen skiller mellom store og små bokstaver"_qs,
                   u"dvs. at [A] og [a] betraktes som ulike bokstaver."_qs},
                  440, 220);
    case Id::HelpPlaceSearch:
        return at(id,
                  {u"Dersom samme stedsnavn er skrevet inn tidligere,"_qs,
                   u"kan du søke på stedsnavnet ved å skrive en eller flere"_qs,
                   u"bokstaver i stedsnavnet og deretter taste ENTER."_qs, QString(),
                   u"NB! Søkefunksjonen skiller mellom store [A] og små [a] bokstaver."_qs},
                  440, 316);
    case Id::HelpResultFormat:
        return at(id,
                  {u"Løp: Manuelle tider må noteres med 1 decimal,"_qs,
                   u"       elektroniske tider med 2 decimaler."_qs, QString(),
                   u"       Resultater i teksniske øvelser kan noteres i "_qs,
                   u"       meter eller centimeter."_qs},
                  440, 284);
    case Id::FileProblem:
        return fileProblem({});
    case Id::FileChanged:
        return fileChanged({});
    case Id::SharedFolder:
        return sharedFolder({});
    }
    // Reached only for a value not named in the switch; it gives a centred message with no lines.
    return centred(id, {});
}

// Keeps the position and buttons that message(id) gives and replaces only the lines. So
// M5NoTableOnYear stays at 450, 200 and M6NoTableOnResult stays centred.
EntryMessage noTable(EntryMessageId id, QStringView classLabel)
{
    EntryMessage m = message(id);
    m.lines = noTableLines(classLabel);
    return m;
}

EntryMessage confirmChange(int row, QStringView eventLabel, QStringView athlete)
{
    return confirmRow(EntryMessageId::ConfirmChange, u"endre", row, eventLabel, athlete, 450, 360);
}

EntryMessage confirmDelete(int row, QStringView eventLabel, QStringView athlete)
{
    return confirmRow(EntryMessageId::ConfirmDelete, u"slette", row, eventLabel, athlete, 300, 260);
}

// Only Yes and No, with no Cancel: a "no" in askToSaveUnsaved lets the caller go on without
// saving.
EntryMessage unsavedNotes()
{
    return EntryMessage{
        EntryMessageId::UnsavedNotes,
        {u"Resultnoteringer er ikke lagret !"_qs, u"Skal resultatnoteringene lagres ?"_qs},
        std::nullopt,
        EntryButtons::YesNo};
}

// Split only at "\n", so a "\r" stays inside its line. An empty text gives one empty line; "a\nb"
// gives two lines.
EntryMessage fileProblem(QStringView text)
{
    QStringList lines;
    for (QStringView line : text.split(u'\n'))
        lines.append(line.toString());
    return centred(EntryMessageId::FileProblem, lines);
}

namespace {

// Splits at "\n" first and then each piece at "\r". A "\r\n" pair therefore yields an extra empty
// line: "a\r\nb" becomes "a", "" and "b".
QStringList brokenLines(QStringView text)
{
    QStringList lines;
    for (QStringView line : text.split(u'\n')) {
        for (QStringView piece : line.split(u'\r'))
            lines.append(piece.toString());
    }
    return lines;
}

} // namespace

EntryMessage fileChanged(QStringView question)
{
    // The message is built centred with Ok, then switched to Yes/No because the text is a
    // question.
    EntryMessage m = centred(EntryMessageId::FileChanged, brokenLines(question));
    m.buttons = EntryButtons::YesNo;
    return m;
}

EntryMessage sharedFolder(QStringView text)
{
    return centred(EntryMessageId::SharedFolder, brokenLines(text));
}

// Reuses the SharedFolder id. The listed results follow the two fixed lines, and the closing hint
// is added only when there is at least one result.
EntryMessage setAside(const QStringList &results)
{
    QStringList lines{u"Resultatgruppen er hentet inn slik den er nå."_qs,
                      u"Disse resultatene var ikke lagret og må noteres på nytt:"_qs};
    lines += results;
    if (!results.isEmpty())
        lines += {QString(), u"Det første står i feltene; trykk «Noter resultat»."_qs};
    return centred(EntryMessageId::SharedFolder, lines);
}

} // namespace entrymessages
