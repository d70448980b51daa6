/*
 * Holds the program's one list of keys, window by window, as a table of fixed rows in static
 * storage, and turns those rows into the wording the guide uses. keys() hands the table out
 * unchanged. screenName and keyText turn a row's window and portable key text into the guide's
 * words. markdownTable joins them into one Markdown row per key. ui::applyKeyList reads keys() in
 * list order and binds each row in that order. The router tries a window's bindings in the order
 * they were bound, so moving a row can change which control a shared key such as Esc reaches
 * first.
 */
#include "platform/keylist.h"

#include <array>

namespace keylist {

namespace {

using S = Screen;
using B = Binding;

// In the order the guide lists them: window by window along the road of one
// result. Within a window, a key listed for several controls goes to the
// first that can be reached.
// clang-format off
constexpr std::array kKeys = {
    Key{S::Main, "SpeedButton14", u"1", u"Velg rapportkatalog", u"velger eller oppretter rapportkatalogen (også Alt+1)", B::Window},
    Key{S::Main, "SpeedButton7", u"2", u"OPPRETT / AKTIVER RAPPORT", u"åpner rapportregisteret (også Alt+2)", B::Window},
    Key{S::Main, "SpeedButton8", u"3", u"SKRIV / LES  RAPPORT", u"åpner den åpne rapporten for resultater (også Alt+3)", B::Window},
    Key{S::Main, "serietabeller", u"4", u"Serietabeller", u"viser serieutvalgets tabeller over de innsendte rapportene (også Alt+4)", B::Window},
    Key{S::Main, "SpeedButton15", u"F1", u"Hjelp", u"viser veiledningen", B::Program},
    Key{S::Main, "SpeedButton1", u"Alt+S", u"Statutter", u"viser statuttene", B::Program},
    Key{S::Main, "utskriftsknapp", u"Alt+P", u"Print statutter", u"skriver ut statuttene mens de vises", B::Program},
    Key{S::Main, "SpeedButton2", u"Esc", u"LUKK", u"lukker hjelpen eller statuttene", B::Program},
    Key{S::Main, "Memo1", u"PgDown", u"Veiledning", u"blar en side fram i veiledningen", B::Program},
    Key{S::Main, "Memo1", u"PgUp", u"Veiledning", u"blar en side tilbake i veiledningen", B::Program},
    Key{S::Main, "Memo2", u"PgDown", u"Statutter", u"blar en side fram i statuttene", B::Program},
    Key{S::Main, "Memo2", u"PgUp", u"Statutter", u"blar en side tilbake i statuttene", B::Program},
    Key{S::Main, "SpeedButton16", u"Alt+O", u"Om", u"viser hvem som har laget programmet", B::Program},
    Key{S::Main, "SpeedButton18", u"Alt+X", u"AVSLUTT", u"spør, og avslutter programmet på Ja", B::Window},

    Key{S::About, "OKButton", u"Alt+O", u"OK", u"lukker vinduet (også Enter)", B::Mnemonic},

    Key{S::DirectoryChooser, "DirectoryListBox1", u"Space", u"katalogliste", u"går inn i den merkede katalogen (piltastene merker)", B::Window},
    Key{S::DirectoryChooser, "dirny", u"Return", u"Ny rapportkatalog", u"oppretter katalogen med navnet i feltet", B::Window},
    Key{S::DirectoryChooser, "SpeedButton1", u"Alt+N", u"Ny rapportkatalog", u"oppretter katalogen med navnet i feltet", B::Program},
    Key{S::DirectoryChooser, "BitBtn1", u"Return", u"OK", u"bruker katalogen og åpner rapportregisteret", B::Window},
    Key{S::DirectoryChooser, "BitBtn3", u"Esc", u"AVBRYT", u"lukker uten å bytte katalog", B::Program},

    Key{S::Registry, "nr", u"Return", u"Nr.", u"viser rapporten med nummeret i feltet", B::Window},
    Key{S::Registry, "ar", u"Return", u"År", u"lagrer rapportdataene, som LAGRE   RAPPORTDATA", B::Window},
    Key{S::Registry, "SpeedButton2", u"Alt+L", u"LAGRE   RAPPORTDATA", u"lagrer rapportdataene", B::Program},
    Key{S::Registry, "Button3", u"Alt+Å", u"ÅPNE   RAPPORT", u"åpner rapporten for resultater", B::Program},
    Key{S::Registry, "SpeedButton3", u"F1", u"?", u"viser hjelpen", B::Program},
    Key{S::Registry, "SpeedButton1", u"Esc", u"LUKK", u"lukker hjelpen", B::Program},
    Key{S::Registry, "Memo1", u"PgDown", u"Hjelp", u"blar en side fram i hjelpen", B::Program},
    Key{S::Registry, "Memo1", u"PgUp", u"Hjelp", u"blar en side tilbake i hjelpen", B::Program},
    Key{S::Registry, "Button2", u"Esc", u"AVBRYT", u"lukker registeret når hjelpen ikke vises", B::Program},

    Key{S::Entry, "SpeedButton1", u"Alt+1", u"LØP 1", u"velger gruppen LØP 1", B::Program},
    Key{S::Entry, "SpeedButton6", u"Alt+2", u"LØP 2 + K.GANG", u"velger gruppen LØP 2 + K.GANG", B::Program},
    Key{S::Entry, "SpeedButton7", u"Alt+3", u"HOPP", u"velger gruppen HOPP", B::Program},
    Key{S::Entry, "SpeedButton8", u"Alt+4", u"KAST", u"velger gruppen KAST", B::Program},
    Key{S::Entry, "SpeedButton9", u"Alt+5", u"VALGFRIE", u"velger gruppen VALGFRIE", B::Program},
    Key{S::Entry, "oevnr", u"Return", u"Øvelse", u"går videre til Utøver (også pil ned)", B::Window},
    Key{S::Entry, "deltaker", u"Return", u"Utøver", u"søker navnet blant dem som er skrevet før; pil ned går videre uten søk", B::Window},
    Key{S::Entry, "faar", u"Return", u"F.år", u"går videre til Resultat (også pil ned)", B::Window},
    Key{S::Entry, "resultat", u"Return", u"Resultat", u"går videre til Sted (også pil ned)", B::Window},
    Key{S::Entry, "sted", u"Return", u"Sted", u"søker stedet blant dem som er skrevet før; pil ned går videre uten søk", B::Window},
    Key{S::Entry, "dato", u"Return", u"Dato", u"går til Noter resultat", B::Window},
    Key{S::Entry, "Lagre", u"Return", u"Noter resultat", u"noterer resultatet på resultatlista", B::Window},
    Key{S::Entry, "resultatliste", u"Alt+V", u"resultatlista", u"går til resultatlista; piltastene merker en rad", B::Program},
    Key{S::Entry, "resultatliste", u"Return", u"resultatlista", u"henter den merkede raden til feltene for retting eller sletting", B::Window},
    Key{S::Entry, "SpeedButton4", u"Alt+Del", u"Slett resultat", u"sletter den valgte raden på resultatlista", B::Program},
    Key{S::Entry, "Lagreknapp", u"Alt+L", u"LAGRE", u"lagrer gruppens resultater", B::Program},
    Key{S::Entry, "SpeedButton12", u"Alt+T", u"Totalrapport", u"viser hele rapporten med summer", B::Program},
    Key{S::Entry, "Sesongknapp", u"Alt+N", u"Sesongresultater ...", u"leser sesongens resultater og velger den beste rapporten", B::Program},
    Key{S::Entry, "SpeedButton2", u"F1", u"?", u"viser hjelpen", B::Program},
    Key{S::Entry, "SpeedButton15", u"Esc", u"LUKK", u"lukker hjelpen", B::Program},
    Key{S::Entry, "Memo2", u"PgDown", u"Hjelp", u"blar en side fram i hjelpen", B::Program},
    Key{S::Entry, "Memo2", u"PgUp", u"Hjelp", u"blar en side tilbake i hjelpen", B::Program},
    Key{S::Entry, "SpeedButton21", u"Esc", u"X", u"lukker lista over alternative navn (det første står i feltet)", B::Program},
    Key{S::Entry, "Button4", u"Alt+A", u"AVSLUTT", u"lukker vinduet (spør først om ulagrede resultater)", B::Program},

    Key{S::TotalReport, "kontrollKnapp", u"Alt+K", u"Kontroll", u"kontrollerer rapporten mot statuttene", B::Mnemonic},
    Key{S::TotalReport, "lukkKontroll", u"Esc", u"X", u"lukker kontrollen", B::Program},
    Key{S::TotalReport, "SpeedButton23", u"Alt+R", u"RAPPORT.TXT", u"skriver RAPPORT.TXT og åpner den i editoren", B::Program},
    Key{S::TotalReport, "SpeedButton13", u"Alt+P", u"Print rapport", u"skriver ut rapporten (spør først)", B::Program},
    Key{S::TotalReport, "SpeedButton18", u"Alt+E", u"Editor", u"åpner editoren", B::Program},
    Key{S::TotalReport, "Button1", u"Alt+S", u"SKRIV  RESULTATER", u"tilbake til resultatene", B::Program},
    Key{S::TotalReport, "SpeedButton3", u"Esc", u"X", u"lukker totalrapporten", B::Program},
    Key{S::TotalReport, "Button2", u"Alt+A", u"AVSLUTT", u"lukker vinduet", B::Program},

    Key{S::Season, "rapporter", u"Alt+R", u"Rapport(er)", u"til feltet for rapportnummer", B::Mnemonic},
    Key{S::Season, "filnavn", u"Alt+F", u"Resultatfil", u"til feltet for resultatfilen", B::Mnemonic},
    Key{S::Season, "Blaknapp", u"Alt+V", u"Velg fil ...", u"velger resultatfilen", B::Mnemonic},
    Key{S::Season, "limtekst", u"Alt+I", u"Innlimt", u"til feltet for innlimte rader", B::Mnemonic},
    Key{S::Season, "Lesknapp", u"Alt+L", u"Les inn og velg", u"leser resultatene og velger", B::Mnemonic},
    Key{S::Season, "resultater", u"Space", u"Merknad", u"tar med eller utelater en rad med mer enn 1500 poeng", B::Window},
    Key{S::Season, "Skrivknapp", u"Alt+S", u"Skriv utvalget ...", u"skriver utvalget til rapportens grupper (spør først)", B::Mnemonic},
    Key{S::Season, "Lukkknapp", u"Alt+K", u"Lukk", u"lukker vinduet", B::Mnemonic},
    Key{S::Season, "Lukkknapp", u"Esc", u"Lukk", u"lukker vinduet", B::Program},

    Key{S::Editor, "Lagre1", u"Ctrl+L", u"Lagre", u"lagrer filen", B::Menu},
    Key{S::Editor, "Lagre1", u"Ctrl+S", u"Lagre", u"lagrer filen", B::Menu},
    Key{S::Editor, "Print1", u"Ctrl+P", u"Print", u"skriver ut med valgene i utskriftspanelet", B::Menu},
    Key{S::Editor, "File1", u"Alt+F", u"File", u"åpner filmenyen (filene, Lagre Som, Avslutt editor)", B::Mnemonic},
    Key{S::Editor, "Edit1", u"Alt+E", u"Edit", u"åpner redigeringsmenyen", B::Mnemonic},
    Key{S::Editor, "Klipput1", u"Ctrl+X", u"Klipp ut", u"klipper ut det merkede", B::Menu},
    Key{S::Editor, "Kopier1", u"Ctrl+C", u"Kopier", u"kopierer det merkede", B::Menu},
    Key{S::Editor, "Liminn1", u"Ctrl+V", u"Lim inn", u"limer inn", B::Menu},
    Key{S::Editor, "Slett1", u"Ctrl+D", u"Slett", u"sletter det merkede", B::Menu},
    Key{S::Editor, "Velgalt1", u"Ctrl+A", u"Velg alt", u"merker hele teksten", B::Menu},
    Key{S::Editor, "SpeedButton5", u"Alt+U", u"Utskrift", u"viser utskriftspanelet", B::Program},
    Key{S::Editor, "SpeedButton10", u"Esc", u"X", u"lukker utskriftspanelet", B::Program},
    Key{S::Editor, "SpeedButton6", u"Alt+X", u"X", u"avslutter editoren (spør om ulagret tekst)", B::Program},

    Key{S::Standings, "mappe", u"Alt+M", u"Mottatte rapporter", u"til feltet for mappen med rapportene lagene har sendt", B::Mnemonic},
    Key{S::Standings, "Mappeknapp", u"Alt+V", u"Velg mappe ...", u"velger mappen", B::Mnemonic},
    Key{S::Standings, "fjorliste", u"Alt+F", u"Fjorårets liste", u"til feltet for fjorårets divisjonsliste (kan stå tomt)", B::Mnemonic},
    Key{S::Standings, "Listeknapp", u"Alt+L", u"Velg liste ...", u"velger fjorårets divisjonsliste", B::Mnemonic},
    Key{S::Standings, "krets", u"Alt+R", u"Krets", u"til feltet for kretsen: tomt gir hele serien, et kretsnavn kretsserien for den kretsen", B::Mnemonic},
    Key{S::Standings, "Beregnknapp", u"Alt+B", u"Beregn tabellene", u"leser rapportene og beregner tabellene", B::Mnemonic},
    Key{S::Standings, "tabellvalg", u"Alt+T", u"Tabell", u"til valget av tabell; piltastene bytter tabell", B::Mnemonic},
    Key{S::Standings, "funn", u"Alt+U", u"Funn", u"til funnene for laget som er merket i tabellen", B::Mnemonic},
    Key{S::Standings, "Apneknapp", u"Alt+P", u"Åpne rapport", u"viser lagets mottatte rapport", B::Mnemonic},
    Key{S::Standings, "Nettknapp", u"Alt+N", u"Lagre nettside ...", u"lagrer tabellene som nettside", B::Mnemonic},
    Key{S::Standings, "Pdfknapp", u"Alt+D", u"Lagre PDF ...", u"lagrer tabellene som PDF", B::Mnemonic},
    Key{S::Standings, "Nesteknapp", u"Alt+I", u"Lagre divisjonsliste ...", u"lagrer neste års divisjonsliste", B::Mnemonic},
    Key{S::Standings, "Lukkknapp", u"Alt+K", u"Lukk", u"lukker vinduet", B::Mnemonic},
    Key{S::Standings, "Lukkknapp", u"Esc", u"Lukk", u"lukker vinduet", B::Program},

    Key{S::ReceivedReport, "Lukkknapp", u"Alt+K", u"Lukk", u"lukker rapporten", B::Mnemonic},
    Key{S::ReceivedReport, "Lukkknapp", u"Esc", u"Lukk", u"lukker rapporten", B::Program},
};
// clang-format on

} // namespace

// The table is a constexpr array with internal linkage, and every text view in it points at a
// string literal. The span therefore stays valid for the whole run, and callers may keep it or
// iterate it as often as they like.
std::span<const Key> keys()
{
    // The array converts to a span of const Key over all of its rows. Nothing is copied, and the
    // rows can't be changed through the span.
    return kKeys;
}

// These are the window names for the guide's first column, one for each Screen value.
// markdownTable calls this once for every row.
QString screenName(Screen screen)
{
    // The switch has a case for every enumerator and no default. A compiler that warns on
    // unhandled enumerators will then flag a new Screen value until it gets its own name here.
    switch (screen) {
    case Screen::Main:
        return u"Hovedvinduet"_qs;
    case Screen::About:
        return u"Om programmet"_qs;
    case Screen::DirectoryChooser:
        return u"Velg rapportkatalog"_qs;
    case Screen::Registry:
        return u"Rapportregisteret"_qs;
    case Screen::Entry:
        return u"Resultatregistrering"_qs;
    case Screen::TotalReport:
        return u"Totalrapport"_qs;
    case Screen::Season:
        return u"Sesongresultater"_qs;
    case Screen::Editor:
        return u"Editor"_qs;
    case Screen::Standings:
        return u"Serietabeller"_qs;
    case Screen::ReceivedReport:
        return u"Mottatt rapport"_qs;
    }
    // This is reached only by a value outside the enumerators, for example one made with a cast.
    // The row then gets an empty window name instead of undefined behaviour.
    return {};
}

// This rewrites Qt's portable key names into the spelled-out forms the guide and the accessible
// descriptions use. The replacements are plain substring swaps applied one after another, so parts
// such as "Alt+" pass through unchanged.
QString keyText(QStringView portable)
{
    // Copy the view into an owned QString so the replacements can edit it in place.
    QString text = portable.toString();
    // "Return" becomes "Enter". Texts with no matching part, such as "Alt+Å" or "F1", come out
    // exactly as given.
    text.replace(u"Return"_qs, u"Enter"_qs);
    text.replace(u"Space"_qs, u"Mellomrom"_qs);
    // Only the substring is swapped, so "Alt+Del" becomes "Alt+Delete".
    text.replace(u"Del"_qs, u"Delete"_qs);
    // Neither of the page-key names contains "Return", "Space" or "Del", so the earlier swaps
    // leave them whole. "PgDown" becomes "Page Down" and "PgUp" becomes "Page Up".
    text.replace(u"PgDown"_qs, u"Page Down"_qs);
    text.replace(u"PgUp"_qs, u"Page Up"_qs);
    return text;
}

// This builds the whole key table the guide shows, with a heading row, a separator row and then
// one row per key in list order. The key table is meant to be this list, so its row order and
// wording come straight from the table above.
QString markdownTable()
{
    // The separator line after the heading is what makes Markdown treat the first line as a table
    // header.
    QString table = u"| Vindu | Knapp eller felt | Tast | Hva skjer |\n|---|---|---|---|\n"_qs;
    // The loop walks the array directly, in the same order keys() returns, so the guide lists keys
    // in the order the router tries them.
    for (const Key &key : kKeys) {
        // arg() with several arguments fills %1 to %4 in a single pass, so a percent sign inside a
        // caption or action is not expanded again. simplified() collapses runs of spaces in the
        // caption, so «LAGRE   RAPPORTDATA» appears as «LAGRE RAPPORTDATA». The action text is
        // used exactly as written.
        table += u"| %1 | «%2» | %3 | %4 |\n"_qs.arg(screenName(key.screen),
                                                     key.step.toString().simplified(),
                                                     keyText(key.keys), key.action.toString());
    }
    // Every row, including the last one, ends with a newline.
    return table;
}

} // namespace keylist
