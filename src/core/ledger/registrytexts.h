#pragma once

// The registry's own texts: captions and the messages of the directory
// chooser and the registry window. "\r" breaks a line in a message box.

#include <QString>

namespace registry::texts {

// The directory chooser.
inline const QString chooserCaption = u"velg katalog"_qs;
inline const QString chooserHint = u"Dobbelklikk ønsket katalog.\rKlikk deretter OK"_qs;
inline const QString emptyDirectoryName = u"Skriv inn katalognavn !"_qs;
inline const QString directoryExists = u"Katalogen finnes allerede!"_qs;
inline const QString badDirectoryName = u"Ugyldig filnavn !  Bruk kun bokstaver eller tall"_qs;
inline const QString directoryNotCreated = u"Katalogen ble ikke opprettet:"_qs;
inline const QString directoryGone = u"Katalogen finnes ikke lenger:"_qs;

// The registry window.
inline const QString registryCaption = u"VELG / SKRIV RAPPORT"_qs;
inline const QString badYear =
    u"Årstallet er ikke korrekt notert !\rAngi årstallet med 4 siffer."_qs;
inline const QString confirmYear = u"Bekreft årstallet"_qs;
inline const QString noGender = u"Kjønn er ikke valgt !"_qs;
inline const QString incompleteData = u"Du må skrive inn alle rapportdata\rfør du kan lagre !"_qs;
inline const QString noReports =
    u"Ingen rapport er notert!\rSkriv inn aktuelle rapportdata.\rKlikk deretter ÅPNE RAPPORT"_qs;
inline const QString chooseReport =
    u"Velg rapport ved å klikke på ønsket rapport! \rDeretter klikker du ÅPNE RAPPORT.\r\r"
    u"Du kan også åpne en rapport direkte ved å dobbel-\rklikke på rapporten i rapportlisten."_qs;
inline const QString tooManyReports =
    u"Det kan noteres inntil 99 rapporter i hver katalog.\rRapporten ble ikke lagret.\r"
    u"Velg eller opprett en annen rapportkatalog for flere rapporter."_qs;

// The division with its gender word must fit the 20 characters of the list.
inline QString divisionTooLong(qsizetype womenMax, qsizetype menMax)
{
    return u"Divisjonen er for lang !\rRapporten ble ikke lagret.\r"
           u"Divisjonen kan ha inntil %1 tegn for kvinner og %2 tegn for menn."_qs.arg(womenMax)
               .arg(menMax);
}

} // namespace registry::texts
