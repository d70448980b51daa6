/*
 * Gives screen readers a name for the controls of the program's six windows. A fixed table pairs a
 * window and a control's object name with a Norwegian name. applyAccessibleNames walks every
 * descendant of a window, keeps those needsAccessibleName allows, takes the name from the table or
 * else from the button caption or tooltip, and sets it, also on the typing field of an editable
 * combo box. announceMainWindowAsWindow installs, once per process, a factory that makes the main
 * window class report the Window role. accessibleNameTable exposes the same table for other code.
 */
#include "app/accessiblenames.h"

#include "platform/form.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <array>

namespace {

using W = ProgramWindow;

// clang-format off
constexpr std::array kNames = {
    // The main window.
    AccessibleName{W::Main, "SpeedButton14", u"Velg rapportkatalog"},
    AccessibleName{W::Main, "SpeedButton7", u"Opprett eller aktiver rapport"},
    AccessibleName{W::Main, "SpeedButton8", u"Skriv eller les rapport"},
    AccessibleName{W::Main, "serietabeller", u"Serietabeller for seriekomiteen"},
    AccessibleName{W::Main, "SpeedButton16", u"Om programmet"},
    AccessibleName{W::Main, "SpeedButton15", u"Hjelp"},
    AccessibleName{W::Main, "SpeedButton18", u"Avslutt programmet"},
    AccessibleName{W::Main, "SpeedButton1", u"Statutter"},
    AccessibleName{W::Main, "SpeedButton23", u"Lukk teksten"},
    AccessibleName{W::Main, "SpeedButton2", u"Lukk teksten"},
    AccessibleName{W::Main, "Memo1", u"Veiledning"},
    AccessibleName{W::Main, "Memo2", u"Statutter for veteranseriene"},
    AccessibleName{W::Main, "utskriftsknapp", u"Skriv ut statuttene"},

    // The about box.
    AccessibleName{W::About, "OKButton", u"OK, lukk"},

    // The report registry window.
    AccessibleName{W::Registry, "SpeedButton3", u"Hjelp"},
    AccessibleName{W::Registry, "nr", u"Rapportnummer"},
    AccessibleName{W::Registry, "klubbnavn", u"Klubb eller lag"},
    AccessibleName{W::Registry, "divisjon", u"Divisjon"},
    AccessibleName{W::Registry, "dato", u"Rapport per dato"},
    AccessibleName{W::Registry, "kontaktperson", u"Kontaktperson"},
    AccessibleName{W::Registry, "adresse", u"Adresse"},
    AccessibleName{W::Registry, "telefon", u"Telefon"},
    AccessibleName{W::Registry, "mail", u"E-post"},
    AccessibleName{W::Registry, "krets", u"Krets"},
    AccessibleName{W::Registry, "ar", u"År"},
    AccessibleName{W::Registry, "Kvinner", u"Kvinner"},
    AccessibleName{W::Registry, "Menn", u"Menn"},
    AccessibleName{W::Registry, "Button2", u"Avbryt"},
    AccessibleName{W::Registry, "SpeedButton2", u"Lagre rapportdata"},
    AccessibleName{W::Registry, "Button3", u"Åpne rapport"},
    AccessibleName{W::Registry, "arrangementsliste", u"Rapportene i katalogen"},
    AccessibleName{W::Registry, "SpeedButton23", u"Lukk hjelpen"},
    AccessibleName{W::Registry, "SpeedButton1", u"Lukk hjelpen"},
    AccessibleName{W::Registry, "Memo1", u"Hjelp"},

    // The directory chooser.
    AccessibleName{W::DirectoryChooser, "DirectoryListBox1", u"Rapportkataloger"},
    AccessibleName{W::DirectoryChooser, "dirny", u"Navn på ny rapportkatalog"},
    AccessibleName{W::DirectoryChooser, "SpeedButton1", u"Opprett ny rapportkatalog"},
    AccessibleName{W::DirectoryChooser, "BitBtn1", u"OK, bruk valgt katalog"},
    AccessibleName{W::DirectoryChooser, "BitBtn3", u"Avbryt"},

    // The result entry window: groups, fields, lists and buttons.
    AccessibleName{W::Entry, "SpeedButton1", u"Øvelsesgruppe løp 1"},
    AccessibleName{W::Entry, "SpeedButton6", u"Øvelsesgruppe løp 2 og kappgang"},
    AccessibleName{W::Entry, "SpeedButton7", u"Øvelsesgruppe hopp"},
    AccessibleName{W::Entry, "SpeedButton8", u"Øvelsesgruppe kast"},
    AccessibleName{W::Entry, "SpeedButton9", u"Øvelsesgruppe valgfrie"},
    AccessibleName{W::Entry, "oevnr", u"Øvelsesnummer"},
    AccessibleName{W::Entry, "ovtekst", u"Øvelse"},
    AccessibleName{W::Entry, "mrk", u"Merke: vekt eller hekkhøyde"},
    AccessibleName{W::Entry, "deltaker", u"Utøver"},
    AccessibleName{W::Entry, "SpeedButton17", u"Hjelp til navnesøk"},
    AccessibleName{W::Entry, "faar", u"Fødselsår"},
    AccessibleName{W::Entry, "points", u"Poeng"},
    AccessibleName{W::Entry, "resultat", u"Resultat"},
    AccessibleName{W::Entry, "SpeedButton20", u"Hjelp til resultatformat"},
    AccessibleName{W::Entry, "sted", u"Sted"},
    AccessibleName{W::Entry, "SpeedButton19", u"Hjelp til stedssøk"},
    AccessibleName{W::Entry, "dato", u"Dato"},
    AccessibleName{W::Entry, "Lagre", u"Noter resultat"},
    AccessibleName{W::Entry, "SpeedButton4", u"Slett resultat"},
    AccessibleName{W::Entry, "Inne", u"Innendørs"},
    AccessibleName{W::Entry, "oevliste", u"Øvelsene i gruppen"},
    AccessibleName{W::Entry, "Button4", u"Avslutt"},
    AccessibleName{W::Entry, "SpeedButton2", u"Hjelp"},
    AccessibleName{W::Entry, "Lagreknapp", u"Lagre resultatene i gruppen"},
    AccessibleName{W::Entry, "SpeedButton12", u"Totalrapport"},
    AccessibleName{W::Entry, "resultatliste", u"Resultatliste"},
    AccessibleName{W::Entry, "Memo2", u"Hjelp"},
    AccessibleName{W::Entry, "SpeedButton27", u"Lukk hjelpen"},
    AccessibleName{W::Entry, "SpeedButton15", u"Lukk hjelpen"},
    AccessibleName{W::Entry, "sokeliste", u"Alternativer"},
    AccessibleName{W::Entry, "SpeedButton21", u"Lukk alternativene"},
    // The total report view inside it.
    AccessibleName{W::Entry, "StringGrid1", u"Totalrapport"},
    AccessibleName{W::Entry, "SpeedButton3", u"Lukk totalrapporten"},
    AccessibleName{W::Entry, "SpeedButton13", u"Skriv ut rapporten"},
    AccessibleName{W::Entry, "SpeedButton23", u"Skriv rapporten til tekstfil og åpne editoren"},
    AccessibleName{W::Entry, "SpeedButton18", u"Åpne teksteditoren"},
    AccessibleName{W::Entry, "Button1", u"Skriv resultater"},
    AccessibleName{W::Entry, "Button2", u"Avslutt"},
    // The check against the statutes inside the view.
    AccessibleName{W::Entry, "kontrollKnapp", u"Kontroll mot statuttene"},
    AccessibleName{W::Entry, "funnliste", u"Funn i kontrollen"},
    AccessibleName{W::Entry, "lukkKontroll", u"Lukk kontrollen"},

    // The editor: toolbar, text and print panel.
    AccessibleName{W::Editor, "SpeedButton1", u"Åpne rapportfilen"},
    AccessibleName{W::Editor, "SpeedButton2", u"Åpne notater 1"},
    AccessibleName{W::Editor, "SpeedButton3", u"Åpne notater 2"},
    AccessibleName{W::Editor, "SpeedButton9", u"Åpne notater 3"},
    AccessibleName{W::Editor, "SpeedButton12", u"Tøm tekstfilen"},
    AccessibleName{W::Editor, "SpeedButton4", u"Lagre fil"},
    AccessibleName{W::Editor, "SpeedButton7", u"Lagre som"},
    AccessibleName{W::Editor, "SpeedButton5", u"Utskrift"},
    AccessibleName{W::Editor, "SpeedButton8", u"Slett teksten"},
    AccessibleName{W::Editor, "margbox", u"Utskriftsmarg"},
    AccessibleName{W::Editor, "skrift", u"Skriftstørrelse"},
    AccessibleName{W::Editor, "Stil", u"Skriftstil"},
    AccessibleName{W::Editor, "SpeedButton6", u"Avslutt editoren"},
    AccessibleName{W::Editor, "memo1", u"Tekst"},
    AccessibleName{W::Editor, "Memo3", u"Ark"},
    AccessibleName{W::Editor, "Memo2", u"Utskriftstekst"},
    AccessibleName{W::Editor, "RadioButton2", u"Skriv ut alt"},
    AccessibleName{W::Editor, "RadioButton1", u"Skriv ut merket område"},
    AccessibleName{W::Editor, "RadioButton3", u"Stående"},
    AccessibleName{W::Editor, "RadioButton4", u"Liggende"},
    AccessibleName{W::Editor, "Button1", u"Skriv ut"},
    AccessibleName{W::Editor, "Button2", u"Avbryt utskrift"},
    AccessibleName{W::Editor, "SpeedButton10", u"Lukk utskriftspanelet"},
};
// clang-format on

// A caption or hint as a name: "&OK" -> "OK", " Skriv øvelse-nummer  (se ..." -> one
// blank between words.
QString cleaned(QString text)
{
    // Every '&' goes, not only the mnemonic marker; simplified() then also turns tabs and newlines
    // into blanks and trims both ends.
    text.remove(u'&');
    return text.simplified();
}

// May return an empty string when the widget has neither a usable caption nor a tooltip.
QString fallbackName(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        // A caption of one character after cleaning, such as a lone symbol, names nothing, so the
        // tooltip is used instead.
        if (QString caption = cleaned(button->text()); caption.size() > 1)
            return caption;
    }
    return cleaned(widget->toolTip());
}

} // namespace

// A view over the static table, valid for the whole run.
std::span<const AccessibleName> accessibleNameTable()
{
    return kNames;
}

// Unnamed widgets and Qt's own internal children (object names starting with "qt_") get no name. A
// widget placed under a named ancestor that takes the focus is skipped. Otherwise any widget that
// takes the focus qualifies, and so does any button, even one that takes no focus.
bool needsAccessibleName(const QWidget *widget, const QWidget *window)
{
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
        return false;
    // The walk stops at the window, so the window's own focus policy and name never exclude a
    // control.
    for (const QWidget *above = widget->parentWidget(); above && above != window;
         above = above->parentWidget()) {
        // A control inside a named control that takes the focus (the
        // viewport of a text area) is part of it.
        if (above->focusPolicy() != Qt::NoFocus && !above->objectName().isEmpty())
            return false;
    }
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(widget);
}

namespace {

// Returns nullptr for every other class, which leaves Qt to build its usual interface.
QAccessibleInterface *mainWindowInterface(const QString &className, QObject *object)
{
    // Only the main window class "Thovedprogram" is turned into an interface with the Window role.
    if (className == u"Thovedprogram"_qs && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void announceMainWindowAsWindow()
{
    // The static local is initialised once (thread-safe by the language), so repeated calls do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(mainWindowInterface);
        return true;
    }();
    // The flag only exists to run the installation once.
    Q_UNUSED(installed);
}

void applyAccessibleNames(QWidget *window, ProgramWindow which)
{
    // findChildren is recursive, so controls nested in panels and frames are visited as well.
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!needsAccessibleName(control, window))
            continue;
        QString name;
        // A linear scan of the whole table for each control. It does not stop at a match, so if
        // one window ever had two entries for the same object name, the later one would win.
        for (const AccessibleName &entry : kNames) {
            // The object name is compared with the table's Latin-1 key, and only entries of this
            // window count; "dato", for instance, has one name in the registry and another in the
            // entry window.
            if (entry.window == which && control->objectName() == QLatin1StringView(entry.control))
                name = QString::fromUtf16(entry.name);
        }
        // The table takes precedence; the caption or tooltip is used only for controls the table
        // does not list.
        if (name.isEmpty())
            name = fallbackName(control);
        // A control with nothing to be named by keeps whatever accessible name it had.
        if (name.isEmpty())
            continue;
        control->setAccessibleName(name);
        // The field of a box that can be typed in is a control of its own to
        // a screen reader, which reads it by the box's name.
        if (const auto *box = qobject_cast<QComboBox *>(control); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(name);
    }
}

// Goes through the six windows in a fixed order. A window whose form(which) is null, for example
// one not yet created, is skipped, so this can be called again later to name windows created
// afterwards.
void applyAccessibleNames(ProgramWindows &windows)
{
    for (const ProgramWindow which :
         {W::Main, W::About, W::Registry, W::DirectoryChooser, W::Entry, W::Editor}) {
        if (ui::Form *form = windows.form(which))
            applyAccessibleNames(form, which);
    }
}
