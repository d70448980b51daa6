/*
 * Holds the committee's season tables window and a plain viewer for one received report.
 * Tserietabeller takes a folder of received reports, an optional previous division list and an
 * optional district, and hands them to committeeseason::assemble. It keeps the received reports,
 * the season and the unusable items in members. The table chooser fills the team grid and the team
 * grid fills the findings. The save buttons write HTML, PDF and next year's division list beside
 * the reports, and only once computed_ is set. Tmottattrapport shows a report's text read-only.
 */
#include "output/standingswindow.h"

#include "common/recordfile.h"
#include "platform/controls.h"
#include "platform/keyrouter.h"
#include "platform/messageboxes.h"
#include "platform/printjob.h"
#include "reporting/committeeseason.h"
#include "reporting/receivedreports.h"
#include "reporting/reporttextreader.h"
#include "reporting/standingspage.h"
#include "rules/divisionlist.h"
#include "scoring/eventcatalogue.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// Column order matches the cells built in tabellvalgChange.
const QStringList kTableColumns = {u"Plass"_qs, u"Klubb"_qs,   u"Tellende"_qs, u"Ført"_qs,
                                   u"Funn"_qs,  u"Merknad"_qs, u"Neste år"_qs};
constexpr int kTableColumnWidths[] = {55, 260, 80, 70, 50, 230, 70};

// Sized to its text so that a bold caption is not clipped.
QLabel *boldCaption(QWidget *parent, const char *name, int left, int top, const QString &text,
                    QWidget *buddy)
{
    QLabel *label = ui::makeLabel(parent, name, left, top, text);
    label->setFont(ui::pointFont("Arial", 11, true));
    label->adjustSize();
    label->setBuddy(buddy);
    return label;
}

// Every button here is 30 pixels high.
QPushButton *button(QWidget *parent, const char *name, int left, int top, int width,
                    const QString &text, const QString &accessible)
{
    auto *b = ui::make<QPushButton>(parent, name, left, top, width, 30);
    b->setText(text);
    b->setAccessibleName(accessible);
    return b;
}

} // namespace

// A fixed-pitch font without wrapping keeps the report text's columns lined up.
Tmottattrapport::Tmottattrapport()
{
    setObjectName(u"mottattrapport"_qs);
    setWindowTitle(u"Mottatt rapport"_qs);
    setClientSize(900, 600);
    tekst = ui::make<QPlainTextEdit>(this, "tekst", 12, 12, 876, 530);
    tekst->setReadOnly(true);
    tekst->setLineWrapMode(QPlainTextEdit::NoWrap);
    tekst->setFont(ui::pointFont("Courier New", 10));
    tekst->setAccessibleName(u"Rapportens tekst"_qs);
    Lukkknapp = button(this, "Lukkknapp", 760, 556, 128, u"Lu&kk"_qs, u"Lukk rapporten"_qs);
    connect(Lukkknapp, &QPushButton::clicked, this, &QDialog::accept);
    ui::applyKeyList(this, {keylist::Screen::ReceivedReport});
}

// The title names the source, and the text replaces whatever was shown before.
void Tmottattrapport::showReport(const QString &title, const QString &text)
{
    setWindowTitle(u"Mottatt rapport: %1"_qs.arg(title));
    tekst->setPlainText(text);
}

void Tmottattrapport::FormActivate()
{
    tekst->setFocus();
}

// Builds the committee window at fixed pixel places, 1000 by 700. All save buttons start disabled.
Tserietabeller::Tserietabeller()
{
    setObjectName(u"serietabellform"_qs);
    setWindowTitle(u"Serietabeller"_qs);
    setClientSize(1000, 700);
    const QFont fieldFont = ui::pointFont("Arial", 11);

    mappe = ui::make<QLineEdit>(this, "mappe", 210, 12, 620, 26);
    mappe->setAccessibleName(u"Mappe med mottatte rapporter"_qs);
    mappe->setToolTip(u" Mappen med rapportfilene og rapportkatalogene lagene har sendt "_qs);
    boldCaption(this, "Label1", 12, 16, u"&Mottatte rapporter:"_qs, mappe);
    Mappeknapp = button(this, "Mappeknapp", 840, 10, 148, u"&Velg mappe ..."_qs, u"Velg mappen"_qs);

    fjorliste = ui::make<QLineEdit>(this, "fjorliste", 210, 46, 620, 26);
    fjorliste->setAccessibleName(u"Fjorårets divisjonsliste, kan stå tom"_qs);
    fjorliste->setPlaceholderText(u"(ingen: lagene står i divisjonen rapporten oppgir)"_qs);
    boldCaption(this, "Label2", 12, 50, u"&Fjorårets liste:"_qs, fjorliste);
    Listeknapp = button(this, "Listeknapp", 840, 44, 148, u"Velg &liste ..."_qs,
                        u"Velg fjorårets divisjonsliste"_qs);

    krets = ui::make<QLineEdit>(this, "krets", 210, 80, 620, 26);
    krets->setAccessibleName(u"Krets, kan stå tom"_qs);
    krets->setPlaceholderText(u"(tom: hele serien; et kretsnavn gir kretsserien)"_qs);
    krets->setToolTip(u" Bare rapportene fra denne kretsen, uten opp- og nedrykk "_qs);
    boldCaption(this, "Label5", 12, 84, u"K&rets:"_qs, krets);

    Beregnknapp = button(this, "Beregnknapp", 210, 116, 220, u"&Beregn tabellene"_qs,
                         u"Les rapportene og beregn tabellene"_qs);
    status = ui::make<QLabel>(this, "status", 440, 116, 548, 30);
    status->setFont(fieldFont);
    status->setAccessibleName(u"Hva som ble lest"_qs);

    tabellvalg = ui::make<QComboBox>(this, "tabellvalg", 210, 156, 300, 26);
    tabellvalg->setAccessibleName(u"Tabell"_qs);
    tabellvalg->setFont(fieldFont);
    boldCaption(this, "Label3", 12, 160, u"&Tabell:"_qs, tabellvalg);

    lagtabell = ui::make<QTableWidget>(this, "lagtabell", 12, 190, 976, 236);
    lagtabell->setAccessibleName(u"Lagene i tabellen"_qs);
    lagtabell->setColumnCount(int(kTableColumns.size()));
    lagtabell->setHorizontalHeaderLabels(kTableColumns);
    for (int c = 0; c < int(kTableColumns.size()); ++c)
        lagtabell->setColumnWidth(c, kTableColumnWidths[c]);
    lagtabell->horizontalHeader()->setStretchLastSection(true);
    lagtabell->verticalHeader()->hide();
    lagtabell->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lagtabell->setSelectionBehavior(QAbstractItemView::SelectRows);
    lagtabell->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of moving between its cells, keeping the tab order set below.
    lagtabell->setTabKeyNavigation(false);
    lagtabell->setFont(fieldFont);

    funn = ui::make<QPlainTextEdit>(this, "funn", 12, 456, 976, 180);
    funn->setReadOnly(true);
    funn->setAccessibleName(u"Funn for laget"_qs);
    funn->setFont(ui::pointFont("Arial", 10));
    boldCaption(this, "Label4", 12, 434, u"F&unn:"_qs, funn);

    Apneknapp = button(this, "Apneknapp", 12, 650, 170, u"Å&pne rapport"_qs,
                       u"Åpne lagets mottatte rapport"_qs);
    Nettknapp = button(this, "Nettknapp", 196, 650, 180, u"Lagre &nettside ..."_qs,
                       u"Lagre tabellene som nettside"_qs);
    Pdfknapp = button(this, "Pdfknapp", 390, 650, 150, u"Lagre P&DF ..."_qs,
                      u"Lagre tabellene som PDF"_qs);
    Nesteknapp = button(this, "Nesteknapp", 554, 650, 230, u"Lagre div&isjonsliste ..."_qs,
                        u"Lagre neste års divisjonsliste"_qs);
    Lukkknapp = button(this, "Lukkknapp", 860, 650, 128, u"Lu&kk"_qs, u"Lukk serietabellene"_qs);
    setSaving(false);

    setTabOrder(mappe, Mappeknapp);
    setTabOrder(Mappeknapp, fjorliste);
    setTabOrder(fjorliste, Listeknapp);
    setTabOrder(Listeknapp, krets);
    setTabOrder(krets, Beregnknapp);
    setTabOrder(Beregnknapp, tabellvalg);
    setTabOrder(tabellvalg, lagtabell);
    setTabOrder(lagtabell, funn);
    setTabOrder(funn, Apneknapp);
    setTabOrder(Apneknapp, Nettknapp);
    setTabOrder(Nettknapp, Pdfknapp);
    setTabOrder(Pdfknapp, Nesteknapp);
    setTabOrder(Nesteknapp, Lukkknapp);

    connect(Mappeknapp, &QPushButton::clicked, this, &Tserietabeller::MappeknappClick);
    connect(Listeknapp, &QPushButton::clicked, this, &Tserietabeller::ListeknappClick);
    connect(Beregnknapp, &QPushButton::clicked, this, &Tserietabeller::BeregnknappClick);
    connect(tabellvalg, &QComboBox::currentIndexChanged, this, &Tserietabeller::tabellvalgChange);
    connect(lagtabell, &QTableWidget::currentCellChanged, this, &Tserietabeller::lagtabellChange);
    connect(Apneknapp, &QPushButton::clicked, this, &Tserietabeller::ApneknappClick);
    connect(Nettknapp, &QPushButton::clicked, this, &Tserietabeller::NettknappClick);
    connect(Pdfknapp, &QPushButton::clicked, this, &Tserietabeller::PdfknappClick);
    connect(Nesteknapp, &QPushButton::clicked, this, &Tserietabeller::NesteknappClick);
    connect(Lukkknapp, &QPushButton::clicked, this, &QDialog::accept);
    ui::applyKeyList(this, {keylist::Screen::Standings});
}

void Tserietabeller::FormActivate()
{
    mappe->setFocus();
}

// Open, HTML and PDF follow the flag as a group; lagtabellChange then sets Open per team.
void Tserietabeller::setSaving(bool on)
{
    for (QPushButton *b : {Apneknapp, Nettknapp, Pdfknapp})
        b->setEnabled(on);
    // A district's series moves no team up or down: there is no list for next year.
    Nesteknapp->setEnabled(on && district_.isEmpty());
}

void Tserietabeller::MappeknappClick()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, u"Velg mappen med mottatte rapporter"_qs, mappe->text());
    if (!chosen.isEmpty())
        mappe->setText(QDir::toNativeSeparators(chosen));
    mappe->setFocus();
}

void Tserietabeller::ListeknappClick()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, u"Velg fjorårets divisjonsliste"_qs, fjorliste->text(),
                                     u"Divisjonslister (*.tsv *.txt);;Alle filer (*)"_qs);
    if (!chosen.isEmpty())
        fjorliste->setText(QDir::toNativeSeparators(chosen));
    fjorliste->setFocus();
}

void Tserietabeller::BeregnknappClick()
{
    // Cleared before the checks, so any early return leaves the saves disabled and the old tables
    // unusable.
    computed_ = false;
    setSaving(false);
    const QString folder = mappe->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ui::boxes().information({u"Velg mappen med rapportene lagene har sendt inn."_qs});
        mappe->setFocus();
        return;
    }
    const QString district = krets->text().trimmed();
    const QString listFile = fjorliste->text().trimmed();
    // A district's series has no promotion or relegation, so combining a district with last year's
    // list is refused before anything is read.
    if (!district.isEmpty() && !listFile.isEmpty()) {
        ui::boxes().information({u"Fjorårets liste kan ikke brukes med en krets:"_qs,
                                 u"kretsserien har ingen opp- og nedrykk."_qs});
        fjorliste->setFocus();
        return;
    }
    // Stored only once the input checks pass; the saves use district_ for names and content and
    // folder_ as their folder.
    district_ = district;
    folder_ = folder;
    committeeseason::Request request;
    request.paths = {folder};
    request.previousList = listFile;
    if (!district_.isEmpty())
        request.district = district_;
    committeeseason::Outcome outcome = committeeseason::assemble(request);
    // Only an unreadable list stops here; reports that cannot be used end up in outcome.unused and
    // are shown as findings.
    if (outcome.status == committeeseason::Outcome::Status::ListUnreadable) {
        ui::boxes().information({u"Fjorårets liste kan ikke leses:"_qs, outcome.error});
        fjorliste->setFocus();
        return;
    }
    received_ = std::move(outcome.received);
    season_ = std::move(outcome.season);
    problems_ = std::move(outcome.unused);

    // With no usable report, the table and chooser are emptied and the unusable items are shown in
    // Funn.
    if (season_.reportsUsed == 0) {
        tabellvalg->clear();
        lagtabell->setRowCount(0);
        funn->setPlainText(problems_.join(u'\n'));
        status->setText(u"Ingen rapport kunne leses."_qs);
        ui::boxes().information(
            {district_.isEmpty()
                 ? u"Mappen har ingen rapport som kan leses."_qs
                 : u"Mappen har ingen rapport fra kretsen %1 som kan leses."_qs.arg(district_)});
        mappe->setFocus();
        return;
    }
    computed_ = true;
    // One pass over the pattern: a district typed as «Oslo%4» stays as typed.
    status->setText(u"%1 rapporter for %2%3, %4 tabeller%5"_qs.arg(
        QString::number(season_.reportsUsed), QString::number(season_.year),
        district_.isEmpty() ? QString() : u" i kretsen "_qs + district_,
        QString::number(season_.tables.size()),
        problems_.isEmpty() ? QString()
                            : u"; %1 ting kunne ikke brukes (se Funn)"_qs.arg(problems_.size())));
    // Blocked so that clearing and refilling the chooser does not rebuild the grid for each item;
    // tabellvalgChange is called once below.
    const QSignalBlocker blocker(tabellvalg);
    tabellvalg->clear();
    for (const standings::Table &table : season_.tables)
        tabellvalg->addItem(standingspage::tableTitle(table));
    tabellvalg->setCurrentIndex(0);
    tabellvalgChange();
    // Saving is enabled only after the first table has been shown.
    setSaving(true);
    tabellvalg->setFocus();
}

void Tserietabeller::tabellvalgChange()
{
    const int index = tabellvalg->currentIndex();
    // Blocked so that refilling and setting the current cell do not fire lagtabellChange midway;
    // it is called once at the end.
    const QSignalBlocker blocker(lagtabell);
    lagtabell->clearContents();
    // With no season computed or no valid table chosen, the grid is left empty.
    if (!computed_ || index < 0 || index >= season_.tables.size()) {
        lagtabell->setRowCount(0);
        return;
    }
    const standings::Table &table = season_.tables[index];
    lagtabell->setRowCount(int(table.teams.size()));
    for (int r = 0; r < table.teams.size(); ++r) {
        const standings::Team &team = table.teams[r];
        const QStringList cells = {QString::number(team.place),
                                   team.club.trimmed(),
                                   QString::number(team.counted),
                                   QString::number(team.listed),
                                   QString::number(team.findings.size()),
                                   standingspage::markWords(team.marks),
                                   team.nextDivision > 0 ? QString::number(team.nextDivision)
                                                         : QString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Numbers are right-aligned: place, counted, listed and findings.
            if (c == 0 || (c >= 2 && c <= 4))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // One colour per row, in this precedence: a tie at the line, then up, then down or no
            // report.
            if (team.marks & standings::TieAtLine)
                item->setBackground(QColor(0xff, 0xf3, 0xc4));
            else if (team.marks & standings::Up)
                item->setBackground(QColor(0xd8, 0xf0, 0xd0));
            else if (team.marks & (standings::Down | standings::NoReport))
                item->setBackground(QColor(0xf8, 0xdc, 0xd8));
            lagtabell->setItem(r, c, item);
        }
    }
    // When the table has teams, this chooses the first one; when it has none, chosenTeam gives
    // null and Funn shows only the unusable items.
    lagtabell->setCurrentCell(0, 0);
    lagtabellChange();
}

// Null when nothing is computed, no table is chosen or no row is current; the pointer refers into
// season_ and is valid only until the next computation.
const standings::Team *Tserietabeller::chosenTeam() const
{
    const int index = tabellvalg->currentIndex();
    if (!computed_ || index < 0 || index >= season_.tables.size())
        return nullptr;
    const standings::Table &table = season_.tables[index];
    const int row = lagtabell->currentRow();
    if (row < 0 || row >= table.teams.size())
        return nullptr;
    return &table.teams[row];
}

void Tserietabeller::lagtabellChange()
{
    QStringList lines;
    if (const standings::Team *team = chosenTeam()) {
        if (team->findings.isEmpty())
            lines << u"%1: ingen funn."_qs.arg(team->club.trimmed());
        for (const standings::TeamFinding &finding : team->findings)
            lines << standingspage::findingLine(finding);
        // Opening is possible only for a team that has a source.
        Apneknapp->setEnabled(!team->source.isEmpty());
    }
    // The unusable items are shown under every team, after a blank line.
    if (!problems_.isEmpty())
        lines << QString() << u"Ikke brukt eller ikke lest:"_qs << problems_;
    funn->setPlainText(lines.join(u'\n'));
}

void Tserietabeller::ApneknappClick()
{
    const standings::Team *team = chosenTeam();
    if (!team || team->source.isEmpty())
        return;
    // Looks up the received report with the team's source; with several matches the last one is
    // kept, and none leaves it null.
    const standings::ReceivedReport *report = nullptr;
    for (const standings::ReceivedReport &r : received_.reports) {
        if (r.source == team->source)
            report = &r;
    }
    QString text;
    QFile file(team->source);
    // A source containing '#' is never opened as a file. That case, and a file that cannot be
    // opened, show text composed from the team and its report instead.
    if (!team->source.contains(u'#') && file.open(QIODevice::ReadOnly))
        text = reporttext::decodeText(file.readAll());
    else
        text = standingspage::teamText(*team, report);
    Tmottattrapport view;
    view.showReport(QDir::toNativeSeparators(team->source), text);
    // Modal; focus returns to the grid when the viewer closes.
    openModal(view);
    lagtabell->setFocus();
}

void Tserietabeller::NettknappClick()
{
    if (!computed_)
        return;
    // The suggested name sits in the reports' folder; an empty path means the user cancelled.
    const QString path =
        ui::boxes().saveFileName(u"Lagre tabellene som nettside"_qs,
                                 inFolder(suggestedName(u"html"_qs)), u"Nettsider (*.html)"_qs);
    if (path.isEmpty())
        return;
    // The file is written through recordfile::replaceFile, and its message is shown only on
    // failure.
    const FileResult written = recordfile::replaceFile(
        path, standingspage::html(season_, district_).toUtf8(), u"Nettsiden ble ikke skrevet."_qs);
    if (!written.ok)
        ui::boxes().information({written.message});
}

void Tserietabeller::PdfknappClick()
{
    if (!computed_)
        return;
    const QString path = ui::boxes().saveFileName(
        u"Lagre tabellene som PDF"_qs, inFolder(suggestedName(u"pdf"_qs)), u"PDF-filer (*.pdf)"_qs);
    if (path.isEmpty())
        return;
    const PrintPieces pieces = standingspage::printPieces(season_, district_);
    // A relative path is resolved against the working directory. Tables are always portrait,
    // whatever the printer's orientation.
    const ui::PrintOutcome outcome =
        ui::writePdf(QDir::current().absoluteFilePath(path), QPageLayout::Portrait,
                     standingspage::title(season_, district_),
                     [&pieces](ui::TextPrinter &printer) { ui::play(printer, pieces); });
    // Any status other than saved as PDF counts as a failure and is told with its error.
    if (outcome.status != ui::PrintOutcome::Status::SavedAsPdf)
        ui::boxes().information({u"PDF-fila ble ikke skrevet."_qs, outcome.error});
}

// The name carries the season year; a district's name is lowercased and each character that is not
// a letter or digit becomes a hyphen, so «Nord Vest» gives «kretsserien-nord-vest-» followed by
// the year and suffix.
QString Tserietabeller::suggestedName(const QString &suffix) const
{
    if (district_.isEmpty())
        return u"serietabeller-%1.%2"_qs.arg(season_.year).arg(suffix);
    // The district's name as typed may hold characters a file name must not.
    QString name;
    for (const QChar c : district_)
        name += c.isLetterOrNumber() ? c.toLower() : u'-';
    return u"kretsserien-%1-%2.%3"_qs.arg(name).arg(season_.year).arg(suffix);
}

QString Tserietabeller::inFolder(const QString &name) const
{
    // The committee keeps the tables beside the reports they came from, not
    // in the club's own report folder the program runs in.
    return QDir(folder_).absoluteFilePath(name);
}

void Tserietabeller::NesteknappClick()
{
    // The button's conditions checked again: a computed season with no district.
    if (!computed_ || !district_.isEmpty())
        return;
    const QString path = ui::boxes().saveFileName(
        u"Lagre neste års divisjonsliste"_qs,
        inFolder(u"divisjoner-%1.tsv"_qs.arg(season_.year + 1)), u"Divisjonslister (*.tsv)"_qs);
    if (path.isEmpty())
        return;
    const FileResult written = recordfile::replaceFile(path, divisionlist::compose(season_),
                                                       u"Divisjonslisten ble ikke skrevet."_qs);
    if (!written.ok)
        ui::boxes().information({written.message});
}
