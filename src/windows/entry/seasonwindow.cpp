/*
 * Runs the season's selection for one or more reports: it reads the results, shows each row and
 * what the best legal report takes from it, and writes that selection to the reports' group files.
 * Reading goes through LesknappClick. It recovers an interrupted write, loads the reports, reads
 * the pool from a file or pasted text, and selects. showPlan then fills the table and the totals.
 * Checking a row above 1500 points in Merknad calls resultaterItemChanged, which selects again
 * with that row included. Writing requires a successful read, no refused rows and a report not
 * opened only to look; it locks the other reports for the duration of the write. The flags
 * loaded_, showing_ and lookOnly_ gate these steps, and written_ tells the caller whether anything
 * was written.
 */
#include "entry/seasonwindow.h"

#include "common/filetransaction.h"
#include "common/reportlock.h"
#include "platform/controls.h"
#include "platform/keyrouter.h"
#include "platform/messageboxes.h"
#include "rules/seasonview.h"
#include "scoring/eventcatalogue.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// The report directory is the working directory.
const QString kHere = u"."_qs;

// The order matches the cells showPlan builds from each seasonview::Line, so a column's title and
// its contents stay paired.
const QStringList kColumns = {u"Kilde"_qs,    u"Øvelse"_qs, u"Utøver"_qs, u"F.år"_qs,
                              u"Resultat"_qs, u"Poeng"_qs,  u"Sted"_qs,   u"Dato"_qs,
                              u"Lag"_qs,      u"Gruppe"_qs, u"Merknad"_qs};
// One width per entry of kColumns, indexed the same way; the Gruppe width is only a floor, and the
// last column stretches.
constexpr int kColumnWidths[] = {45, 100, 150, 50, 75, 50, 95, 50, 40, 80, 230};
// Indexes into kColumns: 9 is «Gruppe» and 10 is «Merknad».
constexpr int kGroupColumn = 9;
constexpr int kNoteColumn = 10;

// The group column holds every group's title whole («VALGFRIE»), with the
// cell's margins: in the table's font, and in the bold that a chosen row gets
// on the application's font.
int groupColumnWidth(const QFont &tableFont)
{
    // Takes the widest title over both fonts. A default-constructed QFont is the application's
    // font, made bold here to match how a chosen row is shown.
    int widest = 0;
    QFont chosen;
    chosen.setBold(true);
    for (const QFont &font : {tableFont, chosen}) {
        const QFontMetrics metrics(font);
        for (int group = 1; group <= kGroupCount; ++group)
            widest = std::max(widest, metrics.horizontalAdvance(groupListTitle(group).toString()));
    }
    // The 16 pixels are the cell's margins. For example, a widest title of 70 pixels gives 86,
    // while one of 50 pixels gives 66, which is below the fixed 80, so 80 is kept.
    return std::max(kColumnWidths[kGroupColumn], widest + 16);
}

// Bold 11-point caption whose & mnemonic moves focus to its buddy field.
QLabel *caption(QWidget *parent, const char *name, int left, int top, const QString &text,
                QWidget *buddy)
{
    QLabel *label = ui::makeLabel(parent, name, left, top, text);
    label->setFont(ui::pointFont("Arial", 11, true));
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Builds the dialog at fixed pixel places, 1000 by 680, with each field's caption to its left.
Tsesongform::Tsesongform()
{
    setWindowTitle(u"Sesongresultater: beste lovlige rapport"_qs);
    setClientSize(1000, 680);
    const QFont fieldFont = ui::pointFont("Arial", 11);

    rapporter = ui::make<QLineEdit>(this, "rapporter", 150, 12, 160, 26);
    rapporter->setAccessibleName(u"Rapportnummer, flere skilt med komma"_qs);
    rapporter->setToolTip(u" Ett rapportnummer, eller klubbens lag skilt med komma, "
                          u"det viktigste først (1,2) "_qs);
    caption(this, "Label1", 12, 16, u"&Rapport(er):"_qs, rapporter);

    filnavn = ui::make<QLineEdit>(this, "filnavn", 150, 46, 680, 26);
    filnavn->setAccessibleName(u"Resultatfil"_qs);
    caption(this, "Label2", 12, 50, u"Resultat&fil:"_qs, filnavn);
    Blaknapp = ui::make<QPushButton>(this, "Blaknapp", 840, 45, 148, 28);
    Blaknapp->setText(u"&Velg fil ..."_qs);
    Blaknapp->setAccessibleName(u"Velg resultatfil"_qs);

    limtekst = ui::make<QPlainTextEdit>(this, "limtekst", 150, 80, 838, 90);
    limtekst->setAccessibleName(u"Innlimte resultater"_qs);
    limtekst->setPlaceholderText(
        u"... eller lim inn radene fra regnearket her, med kolonnenavnene i første linje "
        u"(øvelse, utøver, fødselsår, resultat, sted, dato)."_qs);
    limtekst->setTabChangesFocus(true);
    limtekst->setFont(fieldFont);
    caption(this, "Label3", 12, 84, u"&Innlimt:"_qs, limtekst);

    Lesknapp = ui::make<QPushButton>(this, "Lesknapp", 150, 178, 220, 32);
    Lesknapp->setText(u"&Les inn og velg"_qs);
    Lesknapp->setAccessibleName(u"Les inn resultatene og velg den beste rapporten"_qs);

    resultater = ui::make<QTableWidget>(this, "resultater", 12, 220, 976, 340);
    resultater->setAccessibleName(u"Resultatene, med utvalget"_qs);
    resultater->setColumnCount(int(kColumns.size()));
    resultater->setHorizontalHeaderLabels(kColumns);
    for (int c = 0; c < int(kColumns.size()); ++c)
        resultater->setColumnWidth(c, kColumnWidths[c]);
    resultater->horizontalHeader()->setStretchLastSection(true);
    resultater->verticalHeader()->hide();
    // Cells cannot be edited as text; the checkbox flag that showPlan sets on the Merknad cell of
    // a high-points row still lets that box be toggled.
    resultater->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultater->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultater->setFont(fieldFont);
    // Set after the loop above, so it replaces the fixed 80, measured in the font the table was
    // just given.
    resultater->setColumnWidth(kGroupColumn, groupColumnWidth(fieldFont));
    // A refused row's reasons are shown whole, over as many lines as they need.
    resultater->setWordWrap(true);
    resultater->setToolTip(u" Rader med mer enn 1500 poeng er bare med i utvalget når de er "
                           u"krysset av i Merknad (mellomrom krysser av) "_qs);

    summer = ui::make<QLabel>(this, "summer", 12, 566, 760, 104);
    summer->setFont(ui::pointFont("Arial", 11, true));
    summer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summer->setWordWrap(true);
    summer->setAccessibleName(u"Summer"_qs);

    Skrivknapp = ui::make<QPushButton>(this, "Skrivknapp", 780, 570, 208, 34);
    Skrivknapp->setText(u"&Skriv utvalget ..."_qs);
    Skrivknapp->setAccessibleName(u"Skriv utvalget til rapportens grupper"_qs);
    // Writing stays off until a read succeeds with no refused rows.
    Skrivknapp->setEnabled(false);
    Lukkknapp = ui::make<QPushButton>(this, "Lukkknapp", 780, 630, 208, 34);
    Lukkknapp->setText(u"Lu&kk"_qs);
    Lukkknapp->setAccessibleName(u"Lukk sesongresultatene"_qs);

    setTabOrder(rapporter, filnavn);
    setTabOrder(filnavn, Blaknapp);
    setTabOrder(Blaknapp, limtekst);
    setTabOrder(limtekst, Lesknapp);
    setTabOrder(Lesknapp, resultater);
    setTabOrder(resultater, Skrivknapp);
    setTabOrder(Skrivknapp, Lukkknapp);

    connect(Blaknapp, &QPushButton::clicked, this, &Tsesongform::BlaknappClick);
    connect(Lesknapp, &QPushButton::clicked, this, &Tsesongform::LesknappClick);
    connect(Skrivknapp, &QPushButton::clicked, this, &Tsesongform::SkrivknappClick);
    connect(Lukkknapp, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged also fires when showPlan builds the table; resultaterItemChanged uses showing_
    // to tell those changes apart from the user's.
    connect(resultater, &QTableWidget::itemChanged, this, &Tsesongform::resultaterItemChanged);
    ui::applyKeyList(this, {keylist::Screen::Season});
}

void Tsesongform::setReportNumbers(const QString &numbers)
{
    rapporter->setText(numbers);
}

// written_ is cleared each time the window is activated, so written() covers only the current
// showing.
void Tsesongform::FormActivate()
{
    written_ = false;
    rapporter->setFocus();
}

void Tsesongform::BlaknappClick()
{
    // The dialog starts from whatever path is already typed; cancelling leaves the field as it
    // was.
    const QString chosen = QFileDialog::getOpenFileName(
        this, u"Velg resultatfil"_qs, filnavn->text(),
        u"Tekstfiler fra regneark (*.txt *.csv *.tsv);;Alle filer (*)"_qs);
    if (!chosen.isEmpty())
        filnavn->setText(chosen);
    filnavn->setFocus();
}

void Tsesongform::LesknappClick()
{
    // Cleared first, so a read that fails at any step below leaves nothing from an earlier read
    // writable.
    loaded_ = false;
    Skrivknapp->setEnabled(false);
    // A write of a selection in this folder that was interrupted is completed
    // or rolled back before the reports are read, and the user is told which.
    const filetransaction::Recovery recovery = filetransaction::recover(kHere);
    if (!recovery.message.isEmpty())
        ui::boxes().information({recovery.message});
    // When recovery says to stop, neither the reports nor the results are read.
    if (recovery.stops()) {
        rapporter->setFocus();
        return;
    }
    QStringList numbers;
    QString error;
    // The short-circuit means loadReports runs only on a parse that succeeded. A parse failure
    // fills error; a load failure leaves error empty, so plan_.error() is shown instead.
    if (!seasonplan::parseReportNumbers(rapporter->text(), numbers, error) ||
        !plan_.loadReports(kHere, numbers, 0)) {
        ui::boxes().information({error.isEmpty() ? plan_.error() : error});
        rapporter->setFocus();
        return;
    }
    // Kept only once the reports have loaded; SkrivknappClick locks exactly these.
    numbers_ = numbers;
    QByteArray bytes;
    // A file name, even if pasted text is also present, takes precedence; the text is used only
    // when the file field is blank after trimming.
    if (!filnavn->text().trimmed().isEmpty()) {
        if (!seasonplan::readPoolFile(filnavn->text().trimmed(), bytes, error)) {
            ui::boxes().information({error});
            filnavn->setFocus();
            return;
        }
    } else if (!limtekst->toPlainText().trimmed().isEmpty()) {
        // The pasted text goes to the same reader as a file's bytes, encoded as UTF-8.
        bytes = limtekst->toPlainText().toUtf8();
    } else {
        ui::boxes().information(
            {u"Velg en resultatfil, eller lim inn resultatene fra regnearket."_qs});
        filnavn->setFocus();
        return;
    }
    // The reports must already be loaded, since the pool is read against their gender and year.
    const seasonpool::SeasonPool pool =
        seasonpool::readSeasonPool(bytes, plan_.gender(), plan_.year());
    if (!pool.error.isEmpty()) {
        ui::boxes().information({u"Resultatene kan ikke brukes:"_qs, pool.error});
        return;
    }
    // The checked lines referred to the previous pool's line numbers, so they are dropped with it.
    includedHigh_.clear();
    plan_.setPool(pool);
    plan_.select();
    // Set before showPlan, which uses it to decide whether the write button is enabled.
    loaded_ = true;
    showPlan();
    resultater->setFocus();
}

// Acts only on the user's toggling of a checkable Merknad cell; all other item changes, and those
// raised while showPlan refills the table, are ignored.
void Tsesongform::resultaterItemChanged(QTableWidgetItem *item)
{
    if (showing_ || item == nullptr || item->column() != kNoteColumn ||
        !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    // showPlan stored the row's pool line under UserRole, so the set holds pool lines, not table
    // rows.
    const int line = item->data(Qt::UserRole).toInt();
    if (item->checkState() == Qt::Checked)
        includedHigh_.insert(line);
    else
        includedHigh_.remove(line);
    // Taken before showPlan clears and refills the table, so the cursor can be put back on the
    // same row index.
    const int row = item->row();
    // Same pool, now with the current set of included high-point lines, then a fresh selection.
    plan_.setPool(plan_.pool(), includedHigh_);
    plan_.select();
    showPlan();
    resultater->setCurrentCell(row, kNoteColumn);
}

void Tsesongform::showPlan()
{
    // Raised for the whole refill so that resultaterItemChanged treats nothing set here as a
    // user's check.
    showing_ = true;
    const QList<seasonview::Line> lines = seasonview::lines(plan_);
    resultater->clearContents();
    resultater->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const seasonview::Line &line = lines[r];
        const QStringList cells = {line.source, line.event,  line.athlete, line.birthYear,
                                   line.result, line.points, line.place,   line.date,
                                   line.team,   line.group,  line.note};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // A chosen row is bold on green. Otherwise a refused or high-points row gets red text;
            // a chosen high-points row is therefore not red.
            if (line.chosen) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(QColor(0xd8, 0xf0, 0xd0));
            } else if (line.refused || line.highPoints) {
                item->setForeground(QColor(0xb0, 0, 0));
            }
            // The full note is also a tooltip. A high-points row's note cell gets a checkbox that
            // reflects whether it is included, together with its pool line for
            // resultaterItemChanged.
            if (c == kNoteColumn) {
                item->setToolTip(line.note);
                if (line.highPoints) {
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(line.included ? Qt::Checked : Qt::Unchecked);
                    item->setData(Qt::UserRole, line.poolLine);
                }
            }
            resultater->setItem(r, c, item);
        }
    }
    // Word wrap is on, so rows grow to show a long reason whole.
    resultater->resizeRowsToContents();
    showing_ = false;
    QStringList summary = seasonview::totals(plan_);
    summary += seasonview::sameAthletes(plan_);
    // Any refused row blocks writing, both here and in SkrivknappClick.
    const qsizetype refused = plan_.pool().refused.size();
    if (refused > 0) {
        summary.append(
            u"%1 rad(er) ble avvist (se Merknad). Rett dem i regnearket og les inn "
            u"på nytt; utvalget skrives ikke før alle rader er godtatt."_qs.arg(refused));
    }
    if (!plan_.leftOut().isEmpty()) {
        summary.append(
            u"%1 rad(er) har mer enn 1500 poeng og er ikke med i utvalget; sjekk "
            u"resultatet og kryss av i Merknad for å ta dem med."_qs.arg(plan_.leftOut().size()));
    }
    if (lookOnly_) {
        summary.append(u"Rapporten er åpnet bare for å se på, fordi en annen har den åpen: "
                       u"utvalget kan ikke skrives herfra."_qs);
    }
    summer->setText(summary.join(u'\n'));
    // The three conditions SkrivknappClick checks again before writing.
    Skrivknapp->setEnabled(loaded_ && refused == 0 && !lookOnly_);
}

// Only stored; lookOnly_ takes effect in the next showPlan and in SkrivknappClick.
void Tsesongform::setOpenReport(const QString &number, bool lookOnly)
{
    openReport_ = number;
    lookOnly_ = lookOnly;
}

void Tsesongform::SkrivknappClick()
{
    // The button's own conditions, checked again because this slot is public and can be called
    // directly.
    if (!loaded_ || !plan_.pool().refused.isEmpty() || lookOnly_)
        return;
    if (ui::boxes().confirm(seasonview::confirmation(plan_)) != ui::Answer::Yes)
        return;
    // Another copy of the program that has one of the other reports open
    // would save its group over the selection: while we write, their owner
    // files are ours, and a report a live copy holds is not written at all.
    const reportlock::ReportLocks locks =
        reportlock::lockReports(kHere, numbers_, false, openReport_);
    if (locks.refused) {
        // The last attempt is taken as the one that was refused and named to the user, together
        // with its holder.
        const reportlock::ReportAttempt &held = locks.attempts.back();
        ui::boxes().information({u"Utvalget ble ikke skrevet."_qs,
                                 u"Rapport %1 er åpen hos %2."_qs.arg(
                                     held.number, reportlock::describeOwner(held.attempt.holder))});
        return;
    }
    // A folder where no owner file can be made: the change check of the
    // write still guards every file.
    const seasonplan::SeasonPlan::WriteOutcome outcome = plan_.write();
    if (!outcome.ok) {
        ui::boxes().information({u"Utvalget ble ikke skrevet."_qs, outcome.error});
        return;
    }
    // Set only on a successful write; the caller reads it through written() after the window
    // closes.
    written_ = true;
    // The stored results have changed; a second write needs a new reading.
    loaded_ = false;
    Skrivknapp->setEnabled(false);
    QStringList told{u"Utvalget er skrevet til rapportens grupper."_qs};
    // Only the backups' file names are shown; they sit beside the group files in the report
    // folder.
    if (!outcome.backups.isEmpty()) {
        told.append(u"Reservekopier:"_qs);
        for (const QString &backup : outcome.backups)
            told.append(QFileInfo(backup).fileName());
    }
    ui::boxes().information(told);
    Lukkknapp->setFocus();
}
