/*
 * Builds every EntryMessage the result-entry window shows. message maps each id to its lines and
 * buttons. The other public functions fill in variable parts such as row numbers, class labels,
 * file names and result lists. Private helpers join text pieces, supply lines used by several ids
 * and split incoming text into lines. Nothing is kept between calls.
 */
#include "typing/entrymessages.h"

#include <initializer_list>

namespace entrymessages {

namespace {

// Joins the views end to end with nothing between them, so a class label follows «klasse» with no
// blank added.
QString joined(std::initializer_list<QStringView> parts)
{
    QString text;
    for (QStringView part : parts)
        text += part;
    return text;
}

// Messages made here get the Ok button; fileChanged and keepUnsaved replace it afterwards.
EntryMessage ok(EntryMessageId id, QStringList lines)
{
    return EntryMessage{id, std::move(lines), EntryButtons::Ok};
}

// Used for M1, M3 and NoteWrongEvent, which show the same two lines.
QStringList wrongEventLines()
{
    return {u"Feil øvelse eller øvelse er ikke valgt!"_qs,
            u"Dobbelklikk øvelse i lista til høyre"_qs};
}

// With an empty label the first line ends at «klasse», as message gives it for M5 and M6.
QStringList noTableLines(QStringView classLabel)
{
    return {joined({u"  Det finnes ikke tabell for klasse", classLabel}), u"  i denne øvelsen !"_qs,
            QString(), u"  SJEKK ØVELSE eller DELTAKER og FØDSELSÅR !"_qs};
}

EntryMessage confirmRow(EntryMessageId id, QStringView verb, int row, QStringView eventLabel,
                        QStringView athlete)
{
    // The three blanks after the row number belong to the line.
    const QString first =
        joined({u"Bekreft at du vil ", verb, u" registrering nr. ", QString::number(row), u"   "});
    const QString last = joined({u"[ ", eventLabel, u"  :  ", athlete, u" ]"});
    // An empty line stands between the question and the bracketed row.
    return EntryMessage{id, {first, QString(), last}, EntryButtons::YesNoCancel};
}

} // namespace

EntryMessage message(EntryMessageId id)
{
    using Id = EntryMessageId;
    // Every enumerator has a case, so the fallback after the switch is reached only for a value
    // outside the enumeration.
    switch (id) {
    case Id::M1WrongEvent:
        return ok(id, wrongEventLines());
    case Id::M2NoEventNumber:
        return ok(id,
                  {u"Øvelse må angis med en tallkode (nr) !"_qs, u"(se øvelse-lista til høyre)"_qs,
                   u"Du kan også dobbelklikke en øvelse i lista."_qs});
    case Id::M3NoEventName:
        return ok(id, wrongEventLines());
    case Id::M4BirthYear:
        return ok(id,
                  {u"Fødselsåret er ikke korrekt notert !"_qs, u"Angi årstallet med 4 siffer."_qs});
    case Id::M5NoTableOnYear:
        // M5 and M6 get the no-table lines without a class label; noTable puts the label in.
        return ok(id, noTableLines({}));
    case Id::M6NoTableOnResult:
        return ok(id, noTableLines({}));
    case Id::M7HighPoints:
        return ok(id,
                  {u"  Poengsummen tilsier at resultatet"_qs, u"  eller øvelsen kan være feil !"_qs,
                   QString(), u"  SJEKK RESULTATET eller ØVELSEN !"_qs});
    case Id::M8ResultFormat:
        return ok(id, {u"Ikke gyldig resultatformat !"_qs,
                       u"Et resultat skal noteres kun med en tallverdi"_qs,
                       u"eller en gyldig tidsangivelse !"_qs});
    case Id::M9NoteBirthYear:
        return ok(id,
                  {u"Årstallet er ikke korrekt notert !"_qs, u"Angi årstallet med 4 siffer."_qs});
    case Id::M10Date:
        return ok(id, {u"Feil datoangivelse!"_qs,
                       u"Dato må angis med tall 01-31. Måned med tall 01-12"_qs,
                       u"Bruk . (punkt) mellom dag og måned f.eks. 05.09 eller 21.11"_qs});
    case Id::NoGroup:
        return ok(id, {u"Øvelse-gruppe er ikke valgt !"_qs});
    case Id::NoteWrongEvent:
        return ok(id, wrongEventLines());
    case Id::NoResult:
        return ok(id, {u"Resultat er ikke skrevet inn !"_qs});
    case Id::ConfirmChange:
        // The questions and file messages come from their own functions with row 0 and empty
        // texts, so their id and buttons match what those functions give.
        return confirmChange(0, {}, {});
    case Id::ConfirmDelete:
        return confirmDelete(0, {}, {});
    case Id::UnsavedNotes:
        return unsavedNotes();
    case Id::HelpAthleteSearch:
        return ok(id, {u"Dersom samme navn er skrevet inn tidligere,"_qs,
                       u"kan du søke på navnet. Skriv en eller flere"_qs,
                       u"bokstaver i navnet og tast ENTER."_qs, QString(),
                       u"NB! Søkefunksjonen skiller mellom store og små bokstaver"_qs,
                       u"dvs. at [A] og [a] betraktes som ulike bokstaver."_qs});
    case Id::HelpPlaceSearch:
        return ok(id, {u"Dersom samme stedsnavn er skrevet inn tidligere,"_qs,
                       u"kan du søke på stedsnavnet ved å skrive en eller flere"_qs,
                       u"bokstaver i stedsnavnet og deretter taste ENTER."_qs, QString(),
                       u"NB! Søkefunksjonen skiller mellom store [A] og små [a] bokstaver."_qs});
    case Id::HelpResultFormat:
        return ok(id, {u"Løp: Manuelle tider må noteres med 1 decimal,"_qs,
                       u"       elektroniske tider med 2 decimaler."_qs, QString(),
                       u"       Resultater i teksniske øvelser kan noteres i "_qs,
                       u"       meter eller centimeter."_qs});
    case Id::FileProblem:
        return fileProblem({});
    case Id::FileChanged:
        return fileChanged({});
    case Id::SharedFolder:
        return sharedFolder({});
    }
    return ok(id, {});
}

EntryMessage noTable(EntryMessageId id, QStringView classLabel)
{
    // Starting from message keeps the id and buttons of the given id; only the lines are replaced
    // with the no-table text.
    EntryMessage m = message(id);
    m.lines = noTableLines(classLabel);
    return m;
}

EntryMessage confirmChange(int row, QStringView eventLabel, QStringView athlete)
{
    return confirmRow(EntryMessageId::ConfirmChange, u"endre", row, eventLabel, athlete);
}

EntryMessage confirmDelete(int row, QStringView eventLabel, QStringView athlete)
{
    return confirmRow(EntryMessageId::ConfirmDelete, u"slette", row, eventLabel, athlete);
}

EntryMessage unsavedNotes()
{
    return EntryMessage{
        EntryMessageId::UnsavedNotes,
        {u"Resultnoteringer er ikke lagret !"_qs, u"Skal resultatnoteringene lagres ?"_qs},
        EntryButtons::YesNo};
}

EntryMessage fileProblem(QStringView text)
{
    QStringList lines;
    // Only "\n" breaks lines here, so a "\r" stays inside its line. An empty text gives one empty
    // line, because split keeps empty parts.
    for (QStringView line : text.split(u'\n'))
        lines.append(line.toString());
    return ok(EntryMessageId::FileProblem, lines);
}

namespace {

QStringList brokenLines(QStringView text)
{
    QStringList lines;
    // Splits at "\n", then each piece at "\r": «a\r\nb» gives «a», an empty line and «b».
    for (QStringView line : text.split(u'\n')) {
        for (QStringView piece : line.split(u'\r'))
            lines.append(piece.toString());
    }
    return lines;
}

} // namespace

EntryMessage fileChanged(QStringView question)
{
    EntryMessage m = ok(EntryMessageId::FileChanged, brokenLines(question));
    // The button is set after ok, so the id and the lines stay those of the question.
    m.buttons = EntryButtons::SafeNo;
    return m;
}

EntryMessage sharedFolder(QStringView text)
{
    return ok(EntryMessageId::SharedFolder, brokenLines(text));
}

EntryMessage setAside(const QStringList &results)
{
    QStringList lines{u"Resultatgruppen er hentet inn slik den er nå."_qs,
                      u"Disse resultatene var ikke lagret og må noteres på nytt:"_qs};
    lines += results;
    // The closing hint is added only when there are results; an empty list leaves just the two
    // heading lines.
    if (!results.isEmpty())
        lines += {QString(), u"Det første står i feltene; trykk «Noter resultat»."_qs};
    // setAside, keepUnsaved, keptUnsaved and tookIn all use the SharedFolder id, the same as
    // sharedFolder itself.
    return ok(EntryMessageId::SharedFolder, lines);
}

EntryMessage keepUnsaved(QStringView refusal, const QStringList &results)
{
    // The refusal's own lines come first, split as sharedFolder splits its text, then an empty
    // line and the unsaved results.
    QStringList lines = brokenLines(refusal);
    lines += {QString(), u"Disse resultatene er ikke lagret:"_qs};
    lines += results;
    lines += {QString(), u"Ja: ta vare på dem i en egen fil ved siden av rapporten, så de kan"_qs,
              u"skrives inn på nytt."_qs, u"Nei: la dem stå i vinduet (de blir ikke lagret)."_qs};
    EntryMessage m = ok(EntryMessageId::SharedFolder, lines);
    // YesNo replaces the Ok button that ok gave.
    m.buttons = EntryButtons::YesNo;
    return m;
}

EntryMessage keptUnsaved(QStringView fileName)
{
    return ok(EntryMessageId::SharedFolder,
              {u"Resultatene som ikke var lagret, er tatt vare på i filen"_qs, fileName.toString(),
               u"i rapportkatalogen. Vinduet viser nå gruppen slik den er lagret."_qs, QString(),
               u"Når du har rapporten igjen (Registrer, «ÅPNE   RAPPORT», «Ta over»),"_qs,
               u"kan du skrive dem inn på nytt fra filen; åpne den i editoren."_qs});
}

EntryMessage tookIn(QStringView fileName, QStringView changedBy, const QStringList &gone,
                    const QStringList &came)
{
    // An empty changedBy reads «et annet program»; the file name goes in as given.
    QStringList lines{u"Filen %1 er endret av %2."_qs.arg(fileName, changedBy.isEmpty()
                                                                        ? u"et annet program"_qs
                                                                        : changedBy.toString()),
                      u"Vinduet viser den nå slik den er."_qs};
    // Each section and its heading appear only when that list has entries; with both lists empty
    // the note is just its two opening lines.
    if (!gone.isEmpty()) {
        lines += {QString(), u"Ikke lenger i lista:"_qs};
        lines += gone;
    }
    if (!came.isEmpty()) {
        lines += {QString(), u"Nytt i lista:"_qs};
        lines += came;
    }
    return ok(EntryMessageId::SharedFolder, lines);
}

} // namespace entrymessages
