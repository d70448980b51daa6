/*
 * Builds and runs the report registry window: ten entry fields and two gender options sit above a
 * list of the reports in the current directory, with buttons to save, open, cancel and show help.
 * The ReportRegistry held in reports_ does the real work: loading, taking a row, going to a
 * number, saving and opening. This window reads its fields into a RegistryFields, hands that over,
 * and writes back what comes out, including a number the registry corrected. FormActivate reloads
 * the list each time the window becomes active. Opening a report claims the report's lock, then
 * closes this window and opens the entry window.
 */
#include "registry/registrywindow.h"

#include "common/builtintexts.h"
#include "common/filetransaction.h"
#include "ledger/registrytexts.h"
#include "ledger/reportlisting.h"
#include "ledger/reportregistry.h"
#include "platform/controls.h"
#include "platform/formkit.h"
#include "platform/messageboxes.h"
#include "platform/stringgrid.h"

#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

using namespace ui::colours;

// The grid has one column per report column. Row 0 holds the headings, rows 1 to count hold the
// reports, and row count + 1 is an empty row for a new report.
constexpr int kListColumns = kReportColumnCount;

// The longest text the user may type into a field (the number has no limit).
constexpr int kLongField = 34;
// The date, phone and year fields take at most 17, 8 and 4 typed characters.
constexpr int kDateField = 17;
constexpr int kPhoneField = 8;
constexpr int kYearField = 4;
// One height serves both the data rows and the heading row.
constexpr int kRowHeight = 26;
// Rows shown above the chosen one when the list is scrolled to it: after the
// list is loaded or the number field is left, and after a save.
constexpr int kRowsAboveOnExit = 8;
// After a save, seven rows stand above the saved one. For example, saving report 20 puts row 13 at
// the top, while leaving the number field on 20 puts row 12 there.
constexpr int kRowsAboveOnSave = 7;
// Where the year message stands: its top-left corner on the screen. The
// registry's other boxes stand centred.
constexpr QPoint kYearMessagePlace{460, 180};

// Only the bad-year message gets a fixed place; every other id gets a default BoxPlace.
ui::BoxPlace placeOf(RegistryMessageId id)
{
    return id == RegistryMessageId::BadYear ? ui::BoxPlace(kYearMessagePlace) : ui::BoxPlace();
}
// Columns 4 to 8 get zero width, so their cells are filled but not seen. The visible widths add up
// to 772 pixels of the grid's 800.
constexpr int kListColumnWidths[kListColumns] = {46, 251, 240, 160, 0, 0, 0, 0, 0, 75};

// The number column keeps the heading's colour, as a fixed column would.
void paintNumberCell(ui::StringGrid *grid, int row)
{
    // Grid rows count the fixed heading rows and table items do not, so the fixed-row count is
    // subtracted. A row with no item there is left unpainted.
    if (QTableWidgetItem *number = grid->item(row - grid->fixedRows(), 0))
        number->setBackground(fuchsia);
}

// All fields share a 30-pixel height and a bold 16-pixel font; a maxLength of 0 sets no limit.
QLineEdit *makeField(QWidget *parent, const char *name, int left, int top, int width, int maxLength)
{
    auto *field = ui::make<QLineEdit>(parent, name, left, top, width, 30);
    field->setFont(ui::pixelFont("Arial", 16, true));
    // The limit is for what the user types or pastes: a stored text longer
    // than it shows whole and is saved back whole.
    if (maxLength > 0)
        ui::limitInput(field, maxLength);
    return field;
}

// Shows the registry's boxes over the window. The window behind a box shows
// the number the save corrected.
class RegistryBoxes final : public RegistryPrompter
{
public:
    // The box holds a reference to the fields being saved. It lives on the stack beside them in
    // SpeedButton2Click and Button3Click, so it must not outlive that call.
    RegistryBoxes(QLineEdit *number, const RegistryFields &fields)
        : number_(number), fields_(fields)
    {}

    void inform(const RegistryMessage &message) override
    {
        showNumber();
        ui::boxes().information(message.text, placeOf(message.id));
    }

    bool confirm(const RegistryMessage &question) override
    {
        showNumber();
        // Yes to a list changed under the window writes over it: ENTER says No.
        const ui::Choices choices = question.id == RegistryMessageId::ListChanged
                                        ? ui::Choices::SafeNo
                                        : ui::Choices::YesNo;
        return ui::boxes().confirm(question.text, choices, placeOf(question.id)) == ui::Answer::Yes;
    }

private:
    // The registry may have corrected fields.number before asking, so the number field is brought
    // up to date before each box appears. It is written only when it differs.
    void showNumber()
    {
        if (number_->text() != fields_.number)
            number_->setText(fields_.number);
    }

    QLineEdit *number_;
    const RegistryFields &fields_;
};

} // namespace

// reports_ is bound to the window set's registry for the life of this window.
Tstevneform::Tstevneform(WindowSet &windows) : windows_(windows), reports_(windows.reports())
{
    setObjectName(u"stevneform"_qs);
    buildControls();
    wireHandlers();
    // FormCreate runs after the handlers are wired, and it disables the save button last.
    FormCreate();
}

void Tstevneform::buildControls()
{
    setWindowTitle(registry::texts::registryCaption);
    setClientSize(844, 614);
    setFont(ui::pixelFont("Tahoma", 11));

    const QFont fieldLabelFont = ui::pixelFont("Tahoma", 11, true);
    Panel1 = ui::makePanel(this, "Panel1", 20, 20, 800, 197, QFrame::Raised);
    ui::paintBackground(Panel1, silver);
    SpeedButton3 = ui::makeButton(Panel1, "SpeedButton3", 8, 8, 32, 32, u"?"_qs,
                                  ui::pixelFont("Arial", 16, true), Qt::NoFocus);
    SpeedButton3->setToolTip(u"Hjelp"_qs);

    // Three columns, read downwards: the report, its contact data, the year
    // and the gender.
    const auto label = [&](const char *name, int left, int top, const QString &text) {
        return ui::makeCaption(Panel1, name, left, top, text, fieldLabelFont);
    };
    label("Label8", 52, 15, u"Rapp. Nr.:"_qs);
    // The report number gets no typing limit.
    nr = makeField(Panel1, "nr", 140, 8, 60, 0);
    label("Label9", 52, 51, u"Klubb/Lag:"_qs);
    klubbnavn = makeField(Panel1, "klubbnavn", 140, 44, 205, kLongField);
    label("Label10", 52, 87, u"Divisjon:"_qs);
    divisjon = makeField(Panel1, "divisjon", 140, 80, 205, kLongField);
    // Label1 starts empty; FormCreate gives it its two-line text.
    Label1 = label("Label1", 52, 115, QString());
    dato = makeField(Panel1, "dato", 140, 116, 205, kDateField);

    label("Label11", 356, 15, u"Kontaktperson:"_qs);
    kontaktperson = makeField(Panel1, "kontaktperson", 462, 8, 200, kLongField);
    label("Label13", 356, 51, u"Adresse:"_qs);
    adresse = makeField(Panel1, "adresse", 462, 44, 200, kLongField);
    label("Label14", 356, 87, u"Telefon:"_qs);
    telefon = makeField(Panel1, "telefon", 462, 80, 120, kPhoneField);
    label("Label15", 356, 123, u"Mail:"_qs);
    mail = makeField(Panel1, "mail", 462, 116, 200, kLongField);
    label("Label16", 356, 159, u"Krets:"_qs);
    krets = makeField(Panel1, "krets", 462, 152, 200, kLongField);

    label("Label17", 676, 15, u"År:"_qs);
    ar = makeField(Panel1, "ar", 710, 8, 70, kYearField);
    // Each option is a bare 20-pixel button; the large caption beside it shows the choice by its
    // colour, which setGenderLabels sets.
    Kvinner = ui::make<QRadioButton>(Panel1, "Kvinner", 676, 62, 20, 24);
    Label4 =
        ui::makeCaption(Panel1, "Label4", 698, 62, u"KVINNER"_qs, ui::pixelFont("Arial", 19, true));
    Menn = ui::make<QRadioButton>(Panel1, "Menn", 676, 104, 20, 24);
    Label5 =
        ui::makeCaption(Panel1, "Label5", 698, 104, u"MENN"_qs, ui::pixelFont("Arial", 19, true));

    Panel2 = ui::makePanel(this, "Panel2", 20, 218, 800, 41, QFrame::Raised);
    const QFont buttonFont = ui::pixelFont("Arial", 19, true);
    Button2 =
        ui::makeButton(Panel2, "Button2", 8, 4, 137, 33, u"AVBRYT"_qs, buttonFont, Qt::ClickFocus);
    SpeedButton2 = ui::makeButton(Panel2, "SpeedButton2", 152, 4, 257, 34,
                                  u"LAGRE   RAPPORTDATA"_qs, buttonFont, Qt::NoFocus);
    // Red while it can be pressed; a disabled button keeps the grey look.
    ui::paintSaveButton(SpeedButton2);
    Button3 = ui::makeButton(Panel2, "Button3", 415, 5, 209, 33, u"ÅPNE   RAPPORT"_qs, buttonFont,
                             Qt::ClickFocus);
    Label6 = ui::makeCaption(Panel2, "Label6", 632, 12, u"Katalog:"_qs, ui::pixelFont("Arial", 13));
    Panel3 = ui::makePanel(Panel2, "Panel3", 684, 4, 110, 32, QFrame::Sunken);
    // Label7 shows the directory name; showDirectoryName keeps it current.
    Label7 = ui::makeLabel(Panel3, "Label7", 4, 4);

    arrangementsliste = ui::make<ui::StringGrid>(this, "arrangementsliste", 20, 260, 800, 321);
    arrangementsliste->setFont(ui::pixelFont("Arial", 16, true));
    arrangementsliste->setFocusPolicy(Qt::ClickFocus);
    arrangementsliste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    arrangementsliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    arrangementsliste->setCols(kListColumns);
    arrangementsliste->setDefaultRowHeight(kRowHeight);
    arrangementsliste->setHeadingHeight(kRowHeight);
    arrangementsliste->setStyleSheet(
        u"QTableWidget { background: black; color: yellow; gridline-color: silver; }"
        u"QTableWidget::item:selected { background: navy; color: white; }"
        u"QHeaderView::section { background: fuchsia; color: yellow; border: none;"
        u" border-right: 1px solid silver; border-bottom: 1px solid silver; }"_qs);

    // The help panel's text is read from a Qt resource. SpeedButton3 shows the panel, and both its
    // cross and its close button hide it again.
    const ui::HelpPanel help = ui::makeHelpPanel(this,
                                                 {.panel = "Panel9",
                                                  .panelPlace = {24, 21, 577, 397},
                                                  .shadow = QFrame::Raised,
                                                  .caption = "Label19",
                                                  .captionPlace = {16, 8},
                                                  .captionText = u"Hjelp : "_qs,
                                                  .captionFont = ui::pixelFont("Tahoma", 16),
                                                  .captionColour = yellow,
                                                  .text = "Memo1",
                                                  .textPlace = {16, 32, 545, 297},
                                                  .textScrollBar = Qt::ScrollBarAsNeeded,
                                                  .cross = "SpeedButton23",
                                                  .crossPlace = {544, 6},
                                                  .crossFont = ui::pixelFont("Arial", 16, true),
                                                  .close = "SpeedButton1",
                                                  .closePlace = {216, 344, 137, 33},
                                                  .closeFont = buttonFont},
                                                 resourceText(u":/registry/registryhelp.txt"_qs));
    Panel9 = help.panel;
    Label19 = help.caption;
    Memo1 = help.text;
    SpeedButton23 = help.cross;
    SpeedButton1 = help.close;

    // The tab order runs through the ten fields and then the two options. ENTER and the arrow keys
    // move focus separately, in fieldKeyDown.
    setTabOrder(nr, klubbnavn);
    setTabOrder(klubbnavn, divisjon);
    setTabOrder(divisjon, dato);
    setTabOrder(dato, kontaktperson);
    setTabOrder(kontaktperson, adresse);
    setTabOrder(adresse, telefon);
    setTabOrder(telefon, mail);
    setTabOrder(mail, krets);
    setTabOrder(krets, ar);
    setTabOrder(ar, Kvinner);
    setTabOrder(Kvinner, Menn);
}

void Tstevneform::wireHandlers()
{
    // Each key handler captures its field's index in entryFields, so fieldKeyDown can find the
    // next and previous field. textChanged also fires when code sets a text, so writeFields
    // enables the save button. That is why loading and taking a row disable it again afterwards.
    const std::array<QLineEdit *, 10> order = entryFields();
    for (std::size_t field = 0; field < order.size(); ++field) {
        connect(order[field], &QLineEdit::textChanged, this, &Tstevneform::nrChange);
        events().setKeyDownHandler(order[field],
                                   [this, field](ui::KeyDown &key) { fieldKeyDown(key, field); });
    }
    connect(arrangementsliste, &ui::StringGrid::mouseDown, this,
            &Tstevneform::arrangementslisteMouseDown);
    connect(arrangementsliste, &ui::StringGrid::dblClick, this,
            &Tstevneform::arrangementslisteDblClick);
    // A click on an option, and checking it from code, both count.
    connect(Kvinner, &QRadioButton::clicked, this, &Tstevneform::KvinnerClick);
    connect(Menn, &QRadioButton::clicked, this, &Tstevneform::MennClick);
    // uncheckGender's toggled(false) is ignored here, so it updates the labels itself.
    connect(Kvinner, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            KvinnerClick();
    });
    connect(Menn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            MennClick();
    });
    onExit(nr, &Tstevneform::nrExit);
    onKeyChar(ar, &Tstevneform::arKeyPress);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tstevneform::SpeedButton2Click);
    connect(Button3, &QPushButton::clicked, this, &Tstevneform::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &Tstevneform::Button2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tstevneform::SpeedButton3Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &Tstevneform::SpeedButton23Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tstevneform::SpeedButton23Click);
    // A directory chosen in the chooser reaches Label7 through this signal.
    connect(&reports_, &ReportRegistry::directoryNameChanged, this,
            &Tstevneform::showDirectoryName);
    // The window may be built after a directory was chosen.
    showDirectoryName(reports_.directoryName());
}

void Tstevneform::FormCreate()
{
    ui::setLabelText(Label1, u"Rapport\npr. dato:"_qs);
    // Two rows: the headings and an empty row 1 for the first new report.
    arrangementsliste->setRows(2);
    for (int column = 0; column < kListColumns; ++column) {
        // setCell takes the column first, then the row.
        arrangementsliste->setCell(column, 0, reportHeadings()[std::size_t(column)]);
        arrangementsliste->setColWidth(column, kListColumnWidths[column]);
    }
    showNewReportRow(1);
    setGenderLabels();
    SpeedButton2->setEnabled(false);
}

QStringList Tstevneform::reportRow(int row) const
{
    return reports_.report(row).cells();
}

int Tstevneform::reportCount() const
{
    return reports_.reportCount();
}

void Tstevneform::showReport(int number)
{
    // cells() must hold at least kListColumns entries, because each is read by column index.
    const QStringList cells = reports_.report(number).cells();
    for (int column = 0; column < kListColumns; ++column)
        arrangementsliste->setCell(column, number, cells[column]);
    // The number cell is repainted after every write of the row.
    paintNumberCell(arrangementsliste, number);
}

void Tstevneform::showListSize()
{
    const int count = reports_.reportCount();
    // With 5 reports the grid gets 7 rows: the heading, reports 1 to 5, and new row 6, which shows
    // the number 6.
    arrangementsliste->setRows(count + 2);
    showNewReportRow(count + 1);
}

void Tstevneform::showNewReportRow(int row)
{
    // The row is emptied before its number is written, so it shows only the number the next report
    // would get.
    arrangementsliste->clearRow(row);
    arrangementsliste->setCell(0, row, QString::number(row));
    paintNumberCell(arrangementsliste, row);
}

void Tstevneform::selectRow(int row, int rowsAbove)
{
    // The top row never goes above 1. For example, row 3 with 8 rows above gives top row 1, and
    // row 20 gives 12.
    arrangementsliste->setTopRow(std::max(1, row - rowsAbove));
    arrangementsliste->setRow(row);
}

RegistryFields Tstevneform::readFields() const
{
    RegistryFields fields;
    fields.number = nr->text();
    fields.clubName = klubbnavn->text();
    fields.division = divisjon->text();
    fields.reportDate = dato->text();
    fields.contactPerson = kontaktperson->text();
    fields.address = adresse->text();
    fields.phone = telefon->text();
    fields.email = mail->text();
    fields.district = krets->text();
    fields.year = ar->text();
    // With neither option checked, gender keeps the default of RegistryFields.
    if (Kvinner->isChecked())
        fields.gender = Gender::Women;
    else if (Menn->isChecked())
        fields.gender = Gender::Men;
    return fields;
}

void Tstevneform::writeFields(const RegistryFields &fields)
{
    // The number field is written only when its text differs; every other field is always written.
    if (nr->text() != fields.number)
        nr->setText(fields.number);
    klubbnavn->setText(fields.clubName);
    if (fields.gender == Gender::Men)
        Menn->setChecked(true);
    else if (fields.gender == Gender::Women)
        Kvinner->setChecked(true);
    else
        uncheckGender();
    divisjon->setText(fields.division);
    dato->setText(fields.reportDate);
    kontaktperson->setText(fields.contactPerson);
    adresse->setText(fields.address);
    telefon->setText(fields.phone);
    mail->setText(fields.email);
    krets->setText(fields.district);
    ar->setText(fields.year);
    // A loaded text longer than its field shows its beginning, not its end.
    for (QLineEdit *field : {divisjon, dato, kontaktperson, adresse, telefon, mail, krets, ar})
        field->setCursorPosition(0);
}

void Tstevneform::moveFocus(RegistryFocus focus)
{
    // Unchanged leaves focus wherever it is.
    switch (focus) {
    case RegistryFocus::Unchanged:
        break;
    case RegistryFocus::Number:
        nr->setFocus();
        break;
    case RegistryFocus::ClubName:
        klubbnavn->setFocus();
        break;
    case RegistryFocus::Division:
        divisjon->setFocus();
        break;
    case RegistryFocus::Year:
        ar->setFocus();
        break;
    }
}

void Tstevneform::setGenderLabels()
{
    ui::paintText(Label4, Kvinner->isChecked() ? red : grey);
    ui::paintText(Label5, Menn->isChecked() ? red : grey);
}

void Tstevneform::uncheckGender()
{
    // Exclusive options cannot be unchecked one by one.
    Kvinner->setAutoExclusive(false);
    Menn->setAutoExclusive(false);
    Kvinner->setChecked(false);
    Menn->setChecked(false);
    Kvinner->setAutoExclusive(true);
    Menn->setAutoExclusive(true);
    // toggled(false) does not reach the click handlers, so the labels are repainted here.
    setGenderLabels();
}

void Tstevneform::showDirectoryName(const QString &name)
{
    ui::setLabelText(Label7, name);
}

void Tstevneform::FormActivate()
{
    // Each activation reloads from the registry and replaces whatever was typed with the fields
    // load returns.
    loadList();
}

void Tstevneform::loadList()
{
    const RegistryFields fields = reports_.load();
    const int count = reports_.reportCount();
    arrangementsliste->setRows(count + 2);
    for (int number = 1; number <= count; ++number)
        showReport(number);

    // Both options are cleared before writeFields, which then checks one only if the loaded gender
    // says so. The save button is disabled last, because writeFields' setText calls enabled it.
    uncheckGender();
    showNewReportRow(count + 1);
    selectRow(count + 1, kRowsAboveOnExit);
    writeFields(fields);
    klubbnavn->setFocus();
    SpeedButton2->setEnabled(false);
}

void Tstevneform::arrangementslisteMouseDown()
{
    RegistryFields fields = readFields();
    // The grid's current row is handed over with the typed fields. None changes nothing, Reloaded
    // rebuilds the whole list, and Taken shows the fields the registry filled in.
    switch (reports_.takeRow(arrangementsliste->row(), fields)) {
    case RowChoice::None:
        return;
    case RowChoice::Reloaded:
        loadList();
        return;
    case RowChoice::Taken:
        writeFields(fields);
        klubbnavn->setFocus();
        SpeedButton2->setEnabled(false);
        return;
    }
}

void Tstevneform::arrangementslisteDblClick()
{
    Button3Click();
}

void Tstevneform::nrChange()
{
    // Every entry field is connected here, not just the number field, so any edit enables saving.
    SpeedButton2->setEnabled(true);
}

void Tstevneform::KvinnerClick()
{
    setGenderLabels();
    SpeedButton2->setEnabled(true);
}

void Tstevneform::MennClick()
{
    setGenderLabels();
    SpeedButton2->setEnabled(true);
}

std::array<QLineEdit *, 10> Tstevneform::entryFields() const
{
    return {nr, klubbnavn, divisjon, dato, kontaktperson, adresse, telefon, mail, krets, ar};
}

void Tstevneform::fieldKeyDown(ui::KeyDown &key, std::size_t field)
{
    const std::array<QLineEdit *, 10> order = entryFields();
    // In an empty number field, the handler returns before navigation, so no key moves focus from
    // it. ENTER with a number goes to that report, writes its fields, and then moves on to the
    // club name field like any other ENTER.
    if (order[field] == nr) {
        if (nr->text().isEmpty())
            return;
        if (key.isEnter()) {
            RegistryFields typed = readFields();
            reports_.goToNumber(typed);
            writeFields(typed);
        }
    }
    // The last field has no next and the first has no previous, so ENTER or Down in the year field
    // and Up in the number field are not swallowed here.
    QLineEdit *next = field + 1 < order.size() ? order[field + 1] : nullptr;
    QLineEdit *previous = field > 0 ? order[field - 1] : nullptr;
    if (next && (key.isEnter() || key.key == Qt::Key_Down)) {
        key.swallow();
        next->setFocus();
    } else if (previous && key.key == Qt::Key_Up) {
        key.swallow();
        previous->setFocus();
    }
}

void Tstevneform::nrExit()
{
    RegistryFields fields = readFields();
    // leaveNumber may correct the number and returns the row to scroll to; only the number is
    // written back.
    const int number = reports_.leaveNumber(fields);
    if (nr->text() != fields.number)
        nr->setText(fields.number);
    selectRow(number, kRowsAboveOnExit);
}

void Tstevneform::arKeyPress(ui::KeyChar &key)
{
    // ENTER in the year field has no next field to go to, so its character arrives here and saves.
    if (key.ch == u'\r') {
        key.swallow();
        SpeedButton2Click();
    }
}

void Tstevneform::SpeedButton2Click()
{
    RegistryFields fields = readFields();
    RegistryBoxes boxes(nr, fields);
    // The current year is passed in for the registry's year checks.
    const SaveOutcome outcome = reports_.save(fields, boxes, QDate::currentDate().year());
    showSave(outcome, fields);
}

void Tstevneform::showSave(const SaveOutcome &outcome, const RegistryFields &fields)
{
    // The possibly corrected number is shown first, so the list and the field agree.
    if (nr->text() != fields.number)
        nr->setText(fields.number);
    if (outcome.listReloaded) {
        // The list as another program left it; what was typed stays.
        for (int number = 1; number <= reports_.reportCount(); ++number)
            showReport(number);
        showListSize();
    }
    // A save may add a report, so the list is resized and given a new empty row before the saved
    // row is selected.
    if (outcome.saved) {
        showReport(outcome.number);
        showListSize();
        selectRow(outcome.number, kRowsAboveOnSave);
    }
    moveFocus(outcome.focus);
    // The save button is disabled only when the registry reports nothing to save; a refused save
    // keeps it enabled.
    if (outcome.nothingToSave)
        SpeedButton2->setEnabled(false);
}

void Tstevneform::Button3Click()
{
    RegistryFields fields = readFields();
    RegistryBoxes boxes(nr, fields);
    // Opening may save first; that save's outcome is shown the same way as a plain save's before
    // focus moves.
    const OpenOutcome outcome = reports_.open(fields, boxes, QDate::currentDate().year());
    if (outcome.save)
        showSave(*outcome.save, fields);
    moveFocus(outcome.focus);
    if (!outcome.opened)
        return;
    // The lock is claimed before this window closes. Even when the user only looks, the entry
    // window still opens.
    claimOpenReport();

    // This window closes first; the entry window opens over the main window,
    // which is activated again when it closes.
    accept();
    if (ui::Form *entry = windows_.form(ProgramWindow::Entry))
        windows_.openOverMainWindow(*entry, *this);
}

void Tstevneform::claimOpenReport()
{
    const QString number = reports_.openReport().number;
    // A selection's write over the folder's reports that was interrupted is
    // completed or rolled back before the report is opened, and the user is
    // told which (the folder is the working directory).
    const filetransaction::Recovery recovery = filetransaction::recover(QString());
    if (!recovery.message.isEmpty())
        ui::boxes().information(recovery.message);
    // A HeldByOther status asks two questions. Taking over needs No to the first (whose default
    // only looks) and then Yes to the second. The second question is asked only after that No.
    LockAttempt attempt = reports_.claimActiveReport();
    if (attempt.status == LockStatus::HeldByOther) {
        // ENTER, the default, only looks; taking over is asked once more.
        const bool takeOver =
            ui::boxes().confirm(reportlock::heldQuestion(number, attempt.holder),
                                ui::Choices::LookOrTakeOver) == ui::Answer::No &&
            ui::boxes().confirm(reportlock::takeOverQuestion(number, attempt.holder),
                                ui::Choices::SafeNo) == ui::Answer::Yes;
        if (!takeOver) {
            reports_.openToLook();
            return;
        }
        // A takeover can still meet a holder. It can also end Failed, which is handled below like
        // a failed first claim.
        attempt = reports_.takeOverActiveReport();
        if (attempt.status == LockStatus::HeldByOther) { // a third copy was quicker
            reports_.openToLook();
            return;
        }
    }
    if (attempt.status == LockStatus::Failed) {
        // A folder where nothing can be made: the report opens, and every
        // save still checks its file first.
        ui::boxes().information(
            u"Eierfilen for rapport %1 kunne ikke lages (%2).\r"
            u"En annen kopi av programmet får ikke vite at rapporten er åpen her."_qs.arg(
                number, attempt.error));
    } else if (attempt.tookOverStale) {
        ui::boxes().information(reportlock::staleNote(number, attempt.holder));
    }
}

void Tstevneform::Button2Click()
{
    // Cancelling only closes the window; nothing typed is saved.
    reject();
}

void Tstevneform::SpeedButton3Click()
{
    Panel9->show();
    // The panel is raised so that it stands over the fields and the list.
    Panel9->raise();
}

void Tstevneform::SpeedButton23Click()
{
    // The panel's cross and its close button both end here.
    Panel9->hide();
}
