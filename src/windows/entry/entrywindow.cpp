/*
 * Builds the result entry window and passes its work to entry_, which holds the report, the active
 * group, its result list and what is unsaved. The window copies its fields into an EntryFields
 * (readFields), hands them to entry_, and shows the answer (writeFields, showResultList,
 * moveFocus). Questions and messages go through a BoxPrompter made for each call. FormActivate
 * starts everything over through resetEntryWindow, which also points a folder watcher at the
 * current folder. When that folder changes, checkGroupFile reloads the group file, but only while
 * nothing is unsaved.
 */
#include "entry/entrywindow.h"

#include "entry/seasonwindow.h"

#include "common/builtintexts.h"
#include "entry/boxprompter.h"
#include "grids/resultgrid.h"
#include "output/totalreportview.h"
#include "platform/controls.h"
#include "platform/formkit.h"
#include "platform/pictures.h"
#include "platform/stringgrid.h"
#include "report/resultlist.h"
#include "reporting/reporttextfile.h"
#include "scoring/eventcatalogue.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace ui::colours;

// Data rows of the event grid, below its heading row. showEventList stops at this count, so a
// group with more events shows only its first 34.
constexpr int kEventRows = 34;

// Base is the field's background and Text its typed text, so both colours follow the field whether
// or not it is read-only.
void paintField(QLineEdit *field, const QColor &background, const QColor &text)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    field->setPalette(palette);
}

// Every entry field is 25 pixels high and uses bold 16-pixel Arial; only the place and width
// differ.
QLineEdit *makeField(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *field = ui::make<QLineEdit>(parent, name, left, top, width, 25);
    field->setFont(ui::pixelFont("Arial", 16, true));
    return field;
}

// cells goes into %1 and heading into %2 with nothing added after them, so each fragment must end
// with its own semicolon. For example, "background-color: white; color: black;" gives
// "QTableWidget { background-color: white; color: black; gridline-color: #808080; }".
void styleGrid(ui::StringGrid *grid, const char *cells, const char *heading)
{
    grid->setStyleSheet(QString::fromLatin1("QTableWidget { %1 gridline-color: #808080; }"
                                            " QHeaderView::section { %2 border: 0px;"
                                            " border-right: 1px solid #808080; }")
                            .arg(QLatin1String(cells), QLatin1String(heading)));
}

} // namespace

// Controls must exist before wireHandlers connects to their pointers. FormCreate comes last
// because it writes into the grids and creates the folder watcher that resetEntryWindow relies on.
Tskrivresform::Tskrivresform(WindowSet &windows) : windows_(windows)
{
    setObjectName(u"skrivresform"_qs);
    setWindowTitle(u"Skriv rapport"_qs);
    setClientSize(844, 614);
    setFont(ui::pixelFont("Tahoma", 11));
    buildControls();
    wireHandlers();
    FormCreate();
}

Tskrivresform::~Tskrivresform() = default;

void Tskrivresform::buildControls()
{
    // Manuell holds the group buttons, the entry panel and the event list; the lower part and the
    // overlay panels are children of the window itself.
    Manuell = ui::makePanel(this, "Manuell", 24, 21, 790, 263, QFrame::Sunken);
    ui::paint(Manuell, teal, Qt::black);

    Panel1 = ui::makePanel(Manuell, "Panel1", 9, 8, 161, 246, QFrame::Raised);
    ui::paint(Panel1, silver, Qt::black);
    Label9 = ui::makeCaption(Panel1, "Label9", 12, 8, u"Velg øvelse-gruppe"_qs,
                             ui::pixelFont("Arial", 13, true));
    ui::paintText(Label9, maroon, ui::Reach::Fields);
    const QFont groupFont = ui::pixelFont("Arial", 16, true);
    // Index g holds group g + 1, because groups are counted from 1 (groupButtonCaption,
    // markActiveGroup) while the arrays start at 0.
    const int tops[kGroupCount] = {32, 72, 112, 152, 190};
    const char *names[kGroupCount] = {"SpeedButton1", "SpeedButton6", "SpeedButton7",
                                      "SpeedButton8", "SpeedButton9"};
    // These are addresses of the member pointers, so the loop fills SpeedButton1, 6, 7, 8 and 9
    // themselves; markActiveGroup lists them in the same order.
    QPushButton **buttons[kGroupCount] = {&SpeedButton1, &SpeedButton6, &SpeedButton7,
                                          &SpeedButton8, &SpeedButton9};
    for (int g = 0; g < kGroupCount; ++g) {
        *buttons[g] = ui::makeSpeedButton(Panel1, names[g], 8, tops[g], 140, 32,
                                          groupButtonCaption(g + 1).toString(), groupFont);
    }

    buildEntryPanel();

    Panel7 = ui::makePanel(Manuell, "Panel7", 600, 8, 185, 246, QFrame::Raised);
    ui::paint(Panel7, silver, Qt::black);
    oevliste = ui::make<ui::StringGrid>(Panel7, "oevliste", 8, 9, 169, 230);
    oevliste->setCols(2);
    // Row 0 is the heading ("Nr", "Øvelse", set in FormCreate), so the grid needs one row more
    // than it has events.
    oevliste->setRows(kEventRows + 1);
    oevliste->setFont(ui::pixelFont("Arial", 13));
    styleGrid(oevliste, "background-color: white; color: black;",
              "background-color: #c0c0c0; color: black;");
    oevliste->setColWidth(0, 27);
    oevliste->setColWidth(1, 122);
    oevliste->setDefaultRowHeight(18);
    oevliste->setHeadingHeight(18);
    // The list is longer than the grid's height, so the scroll bar stays on; showEventList scrolls
    // back to row 1 each time it refills.
    oevliste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    oevliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    oevliste->setFocusPolicy(Qt::ClickFocus);
    oevliste->setToolTip(u" Klikk aktuell øvelse  "_qs);

    buildLowerPart();
    buildHelpPanel();
    buildChoicePanel();
}

void Tskrivresform::buildEntryPanel()
{
    Panel2 = ui::makePanel(Manuell, "Panel2", 180, 11, 409, 246, QFrame::Raised);
    ui::paint(Panel2, silver, Qt::black);
    const QFont labelFont = ui::pixelFont("Tahoma", 11);

    Label20 = ui::makeCaption(Panel2, "Label20", 16, 4, u"Skriv inn resultatdata:"_qs,
                              ui::pixelFont("Arial", 13, true));
    ui::paintText(Label20, maroon, ui::Reach::Fields);

    Label3 = ui::makeCaption(Panel2, "Label3", 25, 38, u"Øvelse:"_qs, labelFont);
    // The event number is typed in; oevnrKeyDown and a click in oevliste both fill the event's
    // name and mark.
    oevnr = makeField(Panel2, "oevnr", 85, 29, 35);
    oevnr->setToolTip(u" Skriv øvelse-nummer  (se tabellen til høyre)  eller klikk øvelsen "_qs);
    limitTyping(oevnr, 20);
    ovtekst = makeField(Panel2, "ovtekst", 126, 28, 117);
    // The event's name is only shown. Its focus policy keeps it out of Tab, and ovtekstEnter
    // handles a click that does put focus in it.
    ovtekst->setReadOnly(true);
    ovtekst->setFocusPolicy(Qt::ClickFocus);
    paintField(ovtekst, Qt::yellow, red);
    ovtekst->setToolTip(u" Klikk øvelse i tabellen til høyre "_qs);

    Label8 = ui::makeCaption(Panel2, "Label8", 249, 10, u"Mrk:"_qs, labelFont);
    Label8->setToolTip(u" vekt, hekkhøyde "_qs);
    mrk = makeField(Panel2, "mrk", 249, 28, 89);
    mrk->setReadOnly(true);
    // Shown, not typed in: kept from Tab like the event's name (its enter
    // handler sends the focus back to the event number, so as a tab stop it
    // kept Shift+Tab in «Øvelse» for good).
    mrk->setFocusPolicy(Qt::ClickFocus);
    paintField(mrk, Qt::yellow, red);
    mrk->setToolTip(u" vekt, hekkhøyde"_qs);

    Label10 = ui::makeCaption(Panel2, "Label10", 25, 70, u"Utøver:"_qs, labelFont);
    // deltaker, faar, resultat and dato have enter, exit and key handlers in wireHandlers; these
    // handlers drive lookups and checks through entry_.
    deltaker = makeField(Panel2, "deltaker", 85, 60, 229);
    limitTyping(deltaker, 30);
    SpeedButton17 = ui::makeSpeedButton(Panel2, "SpeedButton17", 321, 60, 25, 27, u"?"_qs,
                                        ui::pixelFont("Arial", 16, true));

    Label12 = ui::makeCaption(Panel2, "Label12", 25, 101, u"F.år:"_qs, labelFont);
    faar = makeField(Panel2, "faar", 85, 92, 53);
    paintField(faar, Qt::white, Qt::black);
    faar->setToolTip(u" Skriv fødselsåret med 4 siffer "_qs);
    limitTyping(faar, 4);
    // Label33 starts with noClassLabel() and later gets the class text from EntryFields.classLabel
    // in writeFields.
    Label33 = ui::makeCaption(Panel2, "Label33", 144, 100, noClassLabel(),
                              ui::pixelFont("Arial", 13, true));
    ui::paint(Label33, Qt::yellow, red);

    Label6 = ui::makeCaption(Panel2, "Label6", 221, 102, u"Poeng:"_qs, labelFont);
    points = makeField(Panel2, "points", 216, 122, 57);
    points->setReadOnly(true);
    points->setFocusPolicy(Qt::ClickFocus);
    paintField(points, Qt::yellow, red);
    // Label31 is switched between MENN and KVINNER by resetEntryWindow from the report's gender.
    // The MENN text here is what shows before the first reset.
    Label32 = ui::makeCaption(Panel2, "Label32", 293, 104, u" Tabell for: "_qs,
                              ui::pixelFont("Arial", 13));
    Label31 = ui::makeCaption(Panel2, "Label31", 293, 124, u" MENN "_qs,
                              ui::pixelFont("Arial", 19, true));
    ui::paint(Label31, Qt::yellow, red);

    Label11 = ui::makeCaption(Panel2, "Label11", 25, 132, u"Resultat:"_qs, labelFont);
    resultat = makeField(Panel2, "resultat", 86, 122, 93);
    paintField(resultat, Qt::white, red);
    SpeedButton20 = ui::makeSpeedButton(Panel2, "SpeedButton20", 185, 122, 25, 27, u"?"_qs,
                                        ui::pixelFont("Arial", 16, true));

    Label17 = ui::makeCaption(Panel2, "Label17", 25, 160, u"Sted:"_qs, labelFont);
    sted = makeField(Panel2, "sted", 85, 153, 165);
    limitTyping(sted, 20);
    SpeedButton19 = ui::makeSpeedButton(Panel2, "SpeedButton19", 257, 153, 25, 27, u"?"_qs,
                                        ui::pixelFont("Arial", 16, true));

    Label2 = ui::makeCaption(Panel2, "Label2", 25, 190, u"Dato:"_qs, labelFont);
    dato = makeField(Panel2, "dato", 85, 184, 53);
    dato->setToolTip(u" Skriv dato i tallformat, eks: 08.06  (dd.mm) "_qs);
    limitTyping(dato, 5);

    // «Noter resultat» starts disabled. showTakenIn enables it when set-aside fields come back,
    // and disableNoteButton turns it off again.
    Lagre = ui::make<QPushButton>(Panel2, "Lagre", 149, 184, 209, 36);
    Lagre->setText(u"Noter resultat"_qs);
    Lagre->setFont(ui::pixelFont("Arial", 16, true));
    Lagre->setToolTip(u" Noter resultat på resultatlista "_qs);
    Lagre->setEnabled(false);
    SpeedButton4 = ui::makeSpeedButton(Panel2, "SpeedButton4", 364, 185, 34, 34, QString(), font());
    SpeedButton4->setIcon(deletePicture());
    SpeedButton4->setIconSize(QSize(24, 24));
    SpeedButton4->setToolTip(u" Slett resultat "_qs);

    Label34 = ui::makeCaption(Panel2, "Label34", 19, 226,
                              u" Tast ENTER i Dato-feltet og deretter [Noter resultat]-knappen "_qs,
                              ui::pixelFont("Arial", 13));
    ui::paint(Label34, silver, maroon);

    // Kept from the form, never shown and without effect.
    Inne = ui::make<QCheckBox>(Panel2, "Inne", 250, 100, 100, 20);
    Inne->setText(u" Innendørs"_qs);
    Inne->setToolTip(u" Innendørsresultater merkes ved å krysse av i denne boksen "_qs);
    Inne->hide();

    // The walking order; the read-only fields are left out.
    setTabOrder(oevnr, deltaker);
    setTabOrder(deltaker, faar);
    setTabOrder(faar, resultat);
    setTabOrder(resultat, sted);
    setTabOrder(sted, dato);
    // Lagre ends this chain; buildLowerPart adds Sesongknapp after it.
    setTabOrder(dato, Lagre);
}

void Tskrivresform::buildLowerPart()
{
    Panel5 = ui::makePanel(this, "Panel5", 24, 284, 789, 47, QFrame::Raised);
    ui::paint(Panel5, grey, Qt::black);
    // AVSLUTT takes no Tab focus, so the Tab cycle never stops on closing the window.
    Button4 = ui::make<QPushButton>(Panel5, "Button4", 10, 4, 143, 39);
    Button4->setText(u"AVSLUTT"_qs);
    Button4->setFont(ui::pixelFont("Arial", 19, true));
    Button4->setFocusPolicy(Qt::ClickFocus);
    SpeedButton2 = ui::makeSpeedButton(Panel5, "SpeedButton2", 158, 6, 36, 36, QString(), font());
    SpeedButton2->setIcon(helpPicture());
    SpeedButton2->setIconSize(QSize(28, 28));
    Lagreknapp = ui::make<QPushButton>(Panel5, "Lagreknapp", 232, 6, 309, 36);
    Lagreknapp->setText(u"LAGRE   RESULTATER"_qs);
    Lagreknapp->setFont(ui::pixelFont("Arial", 21, true));
    // Red while there is something to save; disabled, it keeps the grey look.
    ui::paintSaveButton(Lagreknapp);
    Lagreknapp->setEnabled(false);
    SpeedButton12 = ui::makeSpeedButton(Panel5, "SpeedButton12", 564, 6, 217, 36,
                                        u" Totalrapport"_qs, ui::pixelFont("Arial", 19, true));
    SpeedButton12->setToolTip(u" List ut hele rapporten "_qs);

    Panel4 = ui::makePanel(this, "Panel4", 24, 330, 789, 38, QFrame::Raised);
    ui::paint(Panel4, maroon, Qt::white);
    // Label1 and Label4 share the left of Panel4. resetEntryWindow moves Label4 to the right edge
    // after setting its text, and Label1 gets the group title in selectGroup.
    Label1 = ui::makeCaption(Panel4, "Label1", 12, 8, QString(), ui::pixelFont("Arial", 21, true));
    ui::paintText(Label1, Qt::yellow, ui::Reach::Fields);
    Label4 = ui::makeCaption(Panel4, "Label4", 12, 10, QString(), ui::pixelFont("Arial", 16, true));
    ui::paintText(Label4, Qt::white, ui::Reach::Fields);
    Sesongknapp = ui::make<QPushButton>(Panel4, "Sesongknapp", 190, 4, 230, 30);
    Sesongknapp->setText(u"Sesongresultater ..."_qs);
    Sesongknapp->setFont(ui::pixelFont("Arial", 13, true));
    Sesongknapp->setToolTip(u" Les sesongens resultater og velg den beste rapporten "_qs);
    // Below «Noter resultat», so next after it in the Tab cycle.
    setTabOrder(Lagre, Sesongknapp);

    resultatliste = ui::make<ui::StringGrid>(this, "resultatliste", 24, 366, 789, 152);
    resultatliste->setCols(resultgrid::kColumnCount);
    // Row 0 holds the headings from resultgrid::headings(); rows 1 to kRowCount mirror the list's
    // rows in showResultList.
    resultatliste->setRows(ResultList::kRowCount + 1);
    resultatliste->setFont(ui::pixelFont("Arial", 16, true));
    styleGrid(resultatliste, "background-color: black; color: yellow;",
              "background-color: #ff00ff; color: yellow;");
    resultatliste->horizontalHeader()->setFont(ui::pixelFont("Arial", 16, true));
    // Columns 1, 8 and 9 get 1 to 3 pixels, so their cells are filled like the others but too
    // narrow to read. FormCreate sets column 1 to 1 again after the headings.
    const int widths[resultgrid::kColumnCount] = {136, 1, 198, 60, 92, 67, 162, 64, 2, 3};
    for (int col = 0; col < resultgrid::kColumnCount; ++col)
        resultatliste->setColWidth(col, widths[col]);
    resultatliste->setDefaultRowHeight(28);
    resultatliste->setHeadingHeight(28);
    resultatliste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultatliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultatliste->setFocusPolicy(Qt::ClickFocus);

    // Four declaration lines step down and to the right. Their texts come from declarationLines in
    // FormCreate, which uses one label per line.
    const QPoint places[4] = {{28, 536}, {94, 550}, {174, 566}, {414, 582}};
    const char *labelNames[4] = {"Label22", "Label23", "Label24", "Label25"};
    for (int i = 0; i < 4; ++i) {
        declarationLabels[i] = ui::makeCaption(this, labelNames[i], places[i].x(), places[i].y(),
                                               QString(), ui::pixelFont("Arial", 13, true));
        ui::paintText(declarationLabels[i], maroon, ui::Reach::Fields);
    }

    // Qt draws a later child above earlier siblings. The total report view therefore covers the
    // result list but lies under the help and choice panels built after it. Button1Click also
    // lowers it when hiding it.
    Panel6 = new TotalReportView(this, windows_, *this);
}

void Tskrivresform::buildHelpPanel()
{
    // The help panel's text comes from a built-in resource. Both its cross and its close button
    // are wired to SpeedButton27Click, which hides it.
    const ui::HelpPanel help = ui::makeHelpPanel(this,
                                                 {.panel = "Panel3",
                                                  .panelPlace = {149, 58, 561, 447},
                                                  .shadow = QFrame::Raised,
                                                  .caption = "Label5",
                                                  .captionPlace = {16, 6},
                                                  .captionText = u"Hjelp:  Skriv rapport "_qs,
                                                  .captionFont = ui::pixelFont("Tahoma", 16, true),
                                                  .captionColour = Qt::yellow,
                                                  .text = "Memo2",
                                                  .textPlace = {16, 32, 529, 353},
                                                  .textScrollBar = Qt::ScrollBarAlwaysOn,
                                                  .cross = "SpeedButton27",
                                                  .crossPlace = {531, 4},
                                                  .crossFont = ui::pixelFont("Tahoma", 16, true),
                                                  .close = "SpeedButton15",
                                                  .closePlace = {212, 396, 137, 36},
                                                  .closeFont = ui::pixelFont("Arial", 19, true)},
                                                 resourceText(u":/entrytexts/entryhelp.txt"_qs));
    Panel3 = help.panel;
    Label5 = help.caption;
    Memo2 = help.text;
    SpeedButton27 = help.cross;
    SpeedButton15 = help.close;
}

void Tskrivresform::buildChoicePanel()
{
    // This panel of alternative athletes is built hidden. Its list gets keyboard and double-click
    // handlers in wireHandlers, and its X button goes to SpeedButton21Click.
    Panel10 = ui::makePanel(this, "Panel10", 275, 98, 282, 175, QFrame::Raised);
    Panel10->setLineWidth(2);
    ui::paint(Panel10, grey, Qt::black);
    Label29 = ui::makeCaption(Panel10, "Label29", 16, 12, u"Alternative utøvere"_qs,
                              ui::pixelFont("Arial", 13, true));
    ui::paintText(Label29, Qt::white, ui::Reach::Fields);
    SpeedButton21 = ui::makeSpeedButton(Panel10, "SpeedButton21", 256, 6, 20, 20, u"X"_qs,
                                        ui::pixelFont("Tahoma", 16, true));
    ui::paintText(SpeedButton21, red, ui::Reach::Fields);
    sokeliste = ui::make<ui::StringGrid>(Panel10, "sokeliste", 16, 32, 247, 113);
    // Three columns, of which FormCreate makes the first zero-wide and the heading zero-high,
    // leaving name and birth year. Seven rows give room for about five at 21 pixels in 113.
    sokeliste->setCols(3);
    sokeliste->setRows(7);
    sokeliste->setFont(ui::pixelFont("Arial", 13, true));
    styleGrid(sokeliste, "background-color: white; color: black;",
              "background-color: #c0c0c0; color: black;");
    sokeliste->setColWidth(1, 187);
    sokeliste->setColWidth(2, 38);
    sokeliste->setDefaultRowHeight(21);
    sokeliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sokeliste->setFocusPolicy(Qt::ClickFocus);
    // Below the panel's visible area, as on the form.
    Label30 = ui::makeCaption(Panel10, "Label30", 12, 284,
                              u"Dobbelklikk eller ENTER på ønsket alternativ"_qs,
                              ui::pixelFont("Arial", 13));
    Panel10->hide();
}

void Tskrivresform::wireHandlers()
{
    // Clicking «Totalrapport» builds the report in the view directly. entryReset, sent at the end
    // of each reset, passes the active report line to the view.
    connect(SpeedButton12, &QPushButton::clicked, Panel6, &TotalReportView::buildTotalReport);
    connect(this, &Tskrivresform::entryReset, Panel6, &TotalReportView::showReportLine);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tskrivresform::SpeedButton1Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tskrivresform::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &Tskrivresform::SpeedButton7Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Tskrivresform::SpeedButton8Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &Tskrivresform::SpeedButton9Click);
    connect(Button4, &QPushButton::clicked, this, &Tskrivresform::Button4Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tskrivresform::SpeedButton2Click);
    connect(SpeedButton27, &QPushButton::clicked, this, &Tskrivresform::SpeedButton27Click);
    connect(SpeedButton15, &QPushButton::clicked, this, &Tskrivresform::SpeedButton27Click);
    connect(SpeedButton17, &QPushButton::clicked, this, &Tskrivresform::SpeedButton17Click);
    connect(SpeedButton19, &QPushButton::clicked, this, &Tskrivresform::SpeedButton19Click);
    connect(SpeedButton20, &QPushButton::clicked, this, &Tskrivresform::SpeedButton20Click);

    onKeyDown(oevnr, &Tskrivresform::oevnrKeyDown);
    onEnter(ovtekst, &Tskrivresform::ovtekstEnter);
    // The mark field shares the event name's enter handler, since both are read-only fields shown
    // after an event is chosen.
    onEnter(mrk, &Tskrivresform::ovtekstEnter);
    onEnter(points, &Tskrivresform::pointsEnter);
    onKeyDown(mrk, &Tskrivresform::mrkKeyDown);
    connect(oevliste, &ui::StringGrid::mouseDown, this, &Tskrivresform::oevlisteMouseDown);
    onEnter(deltaker, &Tskrivresform::deltakerEnter);
    onExit(deltaker, &Tskrivresform::deltakerExit);
    onKeyDown(deltaker, &Tskrivresform::deltakerKeyDown);
    onExit(faar, &Tskrivresform::faarExit);
    onKeyDown(faar, &Tskrivresform::faarKeyDown);
    onEnter(resultat, &Tskrivresform::resultatEnter);
    onExit(resultat, &Tskrivresform::resultatExit);
    onKeyDown(resultat, &Tskrivresform::resultatKeyDown);
    onKeyDown(sted, &Tskrivresform::stedKeyDown);
    onEnter(dato, &Tskrivresform::datoEnter);
    onExit(dato, &Tskrivresform::datoExit);
    onKeyDown(dato, &Tskrivresform::datoKeyDown);
    onKeyDown(Lagre, &Tskrivresform::LagreKeyDown);
    // Lagre is named the window's default button, after every field has its own key handler.
    setDefaultButton(Lagre);

    connect(Lagre, &QPushButton::clicked, this, &Tskrivresform::LagreClick);
    connect(Lagreknapp, &QPushButton::clicked, this, &Tskrivresform::LagreknappClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tskrivresform::SpeedButton4Click);
    connect(resultatliste, &ui::StringGrid::mouseDown, this,
            &Tskrivresform::resultatlisteMouseDown);
    onKeyDown(resultatliste, &Tskrivresform::resultatlisteKeyDown);
    connect(sokeliste, &ui::StringGrid::dblClick, this, &Tskrivresform::sokelisteDblClick);
    onKeyDown(sokeliste, &Tskrivresform::sokelisteKeyDown);
    connect(SpeedButton21, &QPushButton::clicked, this, &Tskrivresform::SpeedButton21Click);
    connect(Sesongknapp, &QPushButton::clicked, this, &Tskrivresform::SesongknappClick);
}

// The character limit is kept twice: by ui::limitInput and by a key handler that swallows a
// printable character once no room is left.
void Tskrivresform::limitTyping(QLineEdit *edit, int maximum)
{
    ui::limitInput(edit, maximum);
    events().setKeyCharHandler(edit, [edit, maximum](ui::KeyChar &typed) {
        // Control characters (below 0x20) and DEL pass untouched, so Backspace, Enter and Tab keep
        // working in a full field.
        if (typed.ch.unicode() < 0x20 || typed.ch.unicode() == 0x7f)
            return;
        // A selection is replaced by the typed character, so it counts as free room. With maximum
        // 4, "1987" and "87" selected gives 4 - 2 = 2, and the key passes; with nothing selected,
        // 4 >= 4 swallows it.
        if (edit->text().size() - edit->selectedText().size() >= maximum)
            typed.swallow();
    });
}

void Tskrivresform::FormCreate()
{
    for (std::size_t i = 0; i < declarationLines.size(); ++i)
        ui::setLabelText(declarationLabels[i], declarationLines[i].toString());

    // Headings go in once here. showResultList writes only rows 1 and below, so they are never
    // overwritten.
    for (int col = 0; col < resultgrid::kColumnCount; ++col)
        resultatliste->setCell(col, 0, resultgrid::headings()[std::size_t(col)]);
    resultatliste->setColWidth(1, 1);

    // Only the name and the birth year of an alternative show.
    sokeliste->setColWidth(0, 0);
    sokeliste->setHeadingHeight(0);

    oevliste->setCell(0, 0, u"Nr"_qs);
    oevliste->setCell(1, 0, u"Øvelse"_qs);

    // A save replaces a file by renaming a new one into its place, which a
    // watch on the file itself would lose: the folder is watched instead.
    folderWatcher_ = new QFileSystemWatcher(this);
    // Any change in the folder calls checkGroupFile, which itself decides whether the group file
    // changed and may be reloaded.
    connect(folderWatcher_, &QFileSystemWatcher::directoryChanged, this,
            &Tskrivresform::checkGroupFile);
}

void Tskrivresform::SesongknappClick()
{
    // The season window may replace the group files, and this window starts
    // over when it closes: unsaved notes are offered their save first.
    if (!angreClick())
        return;
    // The season window gets the open report's number both as the report to list and as the open
    // report, along with whether entry is look-only. It runs modally, so this handler returns only
    // after it closes.
    Tsesongform season;
    season.setReportNumbers(entry_.report().number);
    season.setOpenReport(entry_.report().number, entry_.lookOnly());
    openModal(season);
}

void Tskrivresform::FormActivate()
{
    // Each activation resets the window completely, dropping any fields typed but not noted.
    resetEntryWindow();
}

QString Tskrivresform::activeReportLine() const
{
    // This is Label4's text, which resetEntryWindow sets from the report set's active report line.
    return Label4->text();
}

void Tskrivresform::resetEntryWindow()
{
    // The total report view is hidden first and the title restored, so a reset never leaves the
    // report covering the entry.
    Button1Click();
    Lagreknapp->setEnabled(false);
    ui::setLabelText(Label1, QString());

    ui::setLabelText(Label4, windows_.reports().activeReportLine());
    // The label is moved after its text is set, so its right edge sits 12 pixels from Panel4's
    // right edge at the width it then has.
    Label4->move(Panel4->width() - Label4->width() - 12, Label4->y());

    EntryFields fields;
    entry_.setReport(windows_.reports().openReport());
    // The empty EntryFields is filled by entry_.reset and shown by writeFields further down, after
    // the group buttons and Note button are updated.
    entry_.reset(fields);
    // The lambda reads holding() each time entry_ calls it, so it follows the report set rather
    // than the state at reset.
    entry_.setHoldingCheck([this] { return windows_.reports().holding(); });
    // Earlier folders are dropped before the current one is added, so after a change of working
    // folder only one folder is watched.
    if (const QStringList watched = folderWatcher_->directories(); !watched.isEmpty())
        folderWatcher_->removePaths(watched);
    folderWatcher_->addPath(QDir::currentPath());
    markActiveGroup();
    Lagreknapp->show();
    disableNoteButton();
    writeFields(fields);
    showResultList();
    // The cursor starts on the first data row, below the headings.
    resultatliste->setRow(1);

    const bool women = entry_.report().gender == Gender::Women;
    ui::setLabelText(Label31, women ? u" KVINNER "_qs : u" MENN "_qs);

    // Group 0 means no group yet, which showEventList turns into the full event list.
    showEventList(0);
    oevnr->setFocus();
    // Sent last, after Label4 has its new text, so the report view receives the current line.
    emit entryReset(Label4->text());
}

Report Tskrivresform::readReport()
{
    BoxPrompter prompter;
    // The report is read through entry_, with any messages or questions shown in boxes.
    return entry_.readReport(prompter);
}

// This changes the window itself: the group, event list, title and result list all switch before
// the list is returned.
ResultList Tskrivresform::selectGroupForReport(int group)
{
    selectGroup(group);
    return resultList();
}

ReportHeader Tskrivresform::reportHeader() const
{
    return reportHeaderFromRecord(windows_.reports().activeReport());
}

void Tskrivresform::selectGroup(int g)
{
    BoxPrompter prompter;
    const std::optional<GroupLoad> load = entry_.selectGroup(g, prompter);
    // With no load the group is not switched. Entries that entry_ set aside are offered back, and
    // the save button follows what is still unsaved.
    if (!load) {
        showTakenIn();
        syncSaveButton();
        return;
    }
    showEventList(g);
    disableNoteButton();
    ui::setLabelText(Label1, groupListTitle(g).toString());
    oevnr->setFocus();
    markActiveGroup();
    // For example, the save button reads "LAGRE  " plus the group's list title, so it names the
    // list it would save.
    Lagreknapp->setText(u"LAGRE  "_qs + groupListTitle(g).toString());
    showResultList();
    selectCurrentRow();
    syncSaveButton();
}

void Tskrivresform::markActiveGroup()
{
    QPushButton *buttons[kGroupCount] = {SpeedButton1, SpeedButton6, SpeedButton7, SpeedButton8,
                                         SpeedButton9};
    // Only the active group's button is red. With active group 0, after a reset, all five stay
    // grey.
    for (int g = 1; g <= kGroupCount; ++g)
        ui::paintText(buttons[g - 1], g == entry_.activeGroup() ? red : grey, ui::Reach::Fields);
}

// Returns what askToSaveUnsaved decides: false means the caller must stop, as SesongknappClick and
// Button4Click do. Either way, set-aside entries are offered back and the save button is synced.
bool Tskrivresform::angreClick()
{
    BoxPrompter prompter;
    const bool kept = entry_.askToSaveUnsaved(prompter);
    showTakenIn();
    syncSaveButton();
    return kept;
}

void Tskrivresform::showTakenIn()
{
    // Does nothing unless entry_ took entries in and set the fields aside.
    if (!entry_.tookIn())
        return;
    // The fields on screen are read first, so restoreSetAside can replace them with the set-aside
    // ones.
    EntryFields fields = readFields();
    BoxPrompter prompter;
    const bool restored = entry_.restoreSetAside(fields, prompter);
    showResultList();
    selectCurrentRow();
    // The fields are written and Note enabled only when the set-aside fields are taken back.
    if (restored) {
        writeFields(fields);
        Lagre->setEnabled(true);
    }
    syncSaveButton();
}

void Tskrivresform::checkGroupFile()
{
    // A hidden window ignores folder changes; the next activation resets and rereads anyway.
    if (!isVisible())
        return;
    BoxPrompter prompter;
    // The shared-folder note is shown on each folder change while visible, before and apart from
    // any reload.
    if (const QString note = windows_.reports().takenOverNote(); !note.isEmpty())
        prompter.inform(entrymessages::sharedFolder(note));
    // Unsaved notes are never replaced by the file's contents, and an unchanged file is not
    // reread.
    if (entry_.unsavedChanges() || !entry_.groupFileChanged())
        return;
    if (entry_.reloadGroup(prompter)) {
        showResultList();
        selectCurrentRow();
    }
}

void Tskrivresform::Button4Click()
{
    // Notes whose save just failed are not thrown away by closing.
    if (entry_.unsavedChanges() && !angreClick())
        return;
    close();
}

void Tskrivresform::Button1Click()
{
    // The view is lowered as well as hidden, so when it is shown again it must be raised.
    hidePanel(Panel6);
    Panel6->lower();
    setWindowTitle(u"SKRIV  RAPPORT"_qs);
}

void Tskrivresform::SpeedButton2Click()
{
    // Raised so the help covers the report view and the entry panels, whichever is on top.
    Panel3->show();
    Panel3->raise();
}

void Tskrivresform::SpeedButton27Click()
{
    hidePanel(Panel3);
}

void Tskrivresform::SpeedButton17Click()
{
    BoxPrompter().inform(entrymessages::message(EntryMessageId::HelpAthleteSearch));
}

void Tskrivresform::SpeedButton19Click()
{
    BoxPrompter().inform(entrymessages::message(EntryMessageId::HelpPlaceSearch));
}

void Tskrivresform::SpeedButton20Click()
{
    BoxPrompter().inform(entrymessages::message(EntryMessageId::HelpResultFormat));
}

void Tskrivresform::hidePanel(QWidget *panel)
{
    // When focus sits inside the panel, it moves to the window first so it does not stay on a
    // hidden control. This happens only while the window is visible.
    if (QWidget *focused = focusWidget(); focused && panel->isAncestorOf(focused) && isVisible())
        setFocus();
    panel->hide();
}

void Tskrivresform::showEventList(int group)
{
    // All rows are cleared first, so a shorter list leaves no events from the previous group.
    for (int row = 1; row <= kEventRows; ++row) {
        oevliste->setCell(0, row, QString());
        oevliste->setCell(1, row, QString());
    }
    // Without a group every event is offered, as in the last group.
    const QList<EventListRow> events =
        groupEventList(group == 0 ? kGroupCount : group, entry_.report().gender);
    // Events fill rows 1 to 34 in order. Of 40 events, for example, the last six are not shown.
    for (int i = 0; i < events.size() && i < kEventRows; ++i) {
        oevliste->setCell(0, i + 1, events[i].number);
        oevliste->setCell(1, i + 1, events[i].name);
    }
    oevliste->setTopRow(1);
}

void Tskrivresform::showResultList()
{
    const ResultList &list = entry_.list();
    for (int row = 1; row <= ResultList::kRowCount; ++row) {
        // Each row is turned into cells by resultgrid, so the grid shows what resultgrid renders
        // of the list, not the list's raw fields.
        const resultgrid::Cells cells = resultgrid::cells(list.row(row));
        for (int col = 0; col < resultgrid::kColumnCount; ++col)
            resultatliste->setCell(col, row, cells[std::size_t(col)]);
    }
}

void Tskrivresform::selectCurrentRow()
{
    resultatliste->setRow(entry_.currentRow());
}

void Tskrivresform::disableNoteButton()
{
    // Focus is moved before disabling, so it lands on the event number rather than wherever Qt
    // would send it from a disabled button.
    if (Lagre->hasFocus())
        oevnr->setFocus();
    Lagre->setEnabled(false);
}

void Tskrivresform::syncSaveButton()
{
    // The save button's enabled state follows entry_.unsavedChanges() alone.
    Lagreknapp->setEnabled(entry_.unsavedChanges());
}

EntryFields Tskrivresform::readFields() const
{
    // Besides the line edits, the class label and the mark caption are read from their labels, so
    // entry_ sees everything writeFields can set.
    EntryFields fields;
    fields.eventNumber = oevnr->text();
    fields.eventName = ovtekst->text();
    fields.mark = mrk->text();
    fields.athlete = deltaker->text();
    fields.birthYear = faar->text();
    fields.result = resultat->text();
    fields.place = sted->text();
    fields.date = dato->text();
    fields.points = points->text();
    fields.classLabel = Label33->text();
    fields.markCaption = Label8->text();
    return fields;
}

void Tskrivresform::writeFields(const EntryFields &fields)
{
    // A field is written only when its text differs, so a field already right keeps its cursor and
    // selection; setText would move the cursor to the end.
    const auto put = [](QLineEdit *field, const QString &text) {
        if (field->text() != text)
            field->setText(text);
    };
    put(oevnr, fields.eventNumber);
    put(ovtekst, fields.eventName);
    put(mrk, fields.mark);
    put(deltaker, fields.athlete);
    put(faar, fields.birthYear);
    put(resultat, fields.result);
    put(sted, fields.place);
    put(dato, fields.date);
    put(points, fields.points);
    ui::setLabelText(Label33, fields.classLabel);
    ui::setLabelText(Label8, fields.markCaption);
}

void Tskrivresform::moveFocus(EntryFocus focus)
{
    switch (focus) {
    // Unchanged leaves focus where it is, for example when an entry step needs no move.
    case EntryFocus::Unchanged:
        return;
    case EntryFocus::EventNumber:
        oevnr->setFocus();
        return;
    case EntryFocus::Athlete:
        deltaker->setFocus();
        return;
    case EntryFocus::BirthYear:
        faar->setFocus();
        return;
    case EntryFocus::Result:
        resultat->setFocus();
        return;
    case EntryFocus::Place:
        sted->setFocus();
        return;
    case EntryFocus::Date:
        dato->setFocus();
        return;
    case EntryFocus::Alternatives:
        sokeliste->setFocus();
        return;
    }
}
