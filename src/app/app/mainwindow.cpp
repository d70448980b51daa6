/*
 * Builds the main window's controls at fixed places, connects the buttons to their handlers and
 * keeps the active-report line and menu choice 3 in step with the registry model through its
 * activeReportChanged signal. Menu choices open the other windows through ProgramWindows, which
 * builds each on first request, so a window that cannot be built simply does not open. The help
 * and the statutes share one panel whose two text fields are swapped. Closing the window, the exit
 * button and a confirmed Alt+X all end the program through windows_.quitProgram.
 */
#include "app/mainwindow.h"

#include "app/menukeys.h"
#include "common/builtintexts.h"
#include "output/standingswindow.h"
#include "platform/controls.h"
#include "platform/formkit.h"
#include "platform/messageboxes.h"
#include "platform/pictures.h"
#include "platform/pointer.h"
#include "startup/reportdirectory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace ui::colours;

// Where the pointer goes after the registry window has closed: over the menu.
const QPoint pointerAfterRegistry(400, 360);

// menuChoiceForKey reads native scan codes as X keycodes, so FormKeyDown passes them only on the
// xcb and Wayland platforms; elsewhere it passes 0 and only Qt's key codes pick a menu choice.
bool keyCodesAreX11()
{
    const QString platform = QGuiApplication::platformName();
    return platform == u"xcb" || platform.startsWith(u"wayland");
}

} // namespace

// Defined here rather than in the header because tables_ is a unique_ptr to Tserietabeller, which
// the header only forward-declares, and the type must be complete where it is destroyed.
Thovedprogram::~Thovedprogram() = default;

// The order matters: wireHandlers connects the buttons that buildControls creates, and FormCreate
// then disables choice 3 on the finished controls.
Thovedprogram::Thovedprogram(ProgramWindows &windows) : windows_(windows)
{
    setObjectName(u"hovedprogram"_qs);
    setWindowTitle(u"Skriv rapport for veteranserien"_qs);
    // The main window is a window of its own on the task bar, not a dialog.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setClientSize(844, 614);
    setFont(ui::pixelFont("Tahoma", 11));
    buildControls();
    wireHandlers();
    FormCreate();
}

void Thovedprogram::buildControls()
{
    hode = ui::makePanel(this, "hode", 20, 18, 796, 121, QFrame::Sunken);
    ui::paint(hode, maroon, Qt::white);
    // Fills the header panel inside a two-pixel margin; the top line below is laid over its upper
    // part.
    auto *caption = ui::make<QLabel>(hode, "hodeTekst", 2, 2, 792, 117);
    caption->setText(u"RESULTATRAPPORT       VETERANSERIEN"_qs);
    caption->setFont(ui::pixelFont("Arial", 32, true));
    caption->setAlignment(Qt::AlignCenter);
    ui::paintText(caption, Qt::white);
    auto *topLine = ui::make<QLabel>(hode, "hodeLinje", 2, 6, 792, 20);
    topLine->setText(u"Lagserien i friidrett for veteraner  -  menn og kvinner"_qs);
    topLine->setFont(ui::pixelFont("Arial", 11, true));
    topLine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::paintText(topLine, silver);
    Label2 = ui::makeCaption(hode, "Label2", 0, 88, u"POENGTABELL   2023"_qs,
                             ui::pixelFont("Arial", 16, true));
    ui::paintText(Label2, silver);
    // Centred horizontally and set 6 pixels above the panel's bottom edge from the caption's own
    // size: in the 796 by 121 panel, a caption 200 wide and 20 high lands at x 298, y 95.
    Label2->move((hode->width() - Label2->width()) / 2, hode->height() - Label2->height() - 6);

    hovedmeny = ui::makePanel(this, "hovedmeny", 24, 146, 785, 397, QFrame::Sunken);
    // The group box holds menu choices 1 to 4, the same four that FormKeyDown maps the digit keys
    // to.
    inn = ui::make<QGroupBox>(hovedmeny, "inn", 136, 90, 513, 225);
    SpeedButton14 = ui::makeSpeedButton(inn, "SpeedButton14", 136, 13, 241, 36,
                                        u"Velg  rapportkatalog"_qs, ui::pixelFont("Arial", 16));
    SpeedButton14->setIcon(folderIcon());
    SpeedButton14->setIconSize(QSize(24, 24));
    SpeedButton7 =
        ui::makeSpeedButton(inn, "SpeedButton7", 80, 72, 369, 50, u"OPPRETT / AKTIVER RAPPORT"_qs,
                            ui::pixelFont("Arial", 21, true));
    SpeedButton8 =
        ui::makeSpeedButton(inn, "SpeedButton8", 80, 134, 369, 50, u"SKRIV / LES  RAPPORT"_qs,
                            ui::pixelFont("Arial", 27, true));
    serietabeller = ui::makeSpeedButton(inn, "serietabeller", 136, 190, 241, 30,
                                        u"Serietabeller"_qs, ui::pixelFont("Arial", 16));
    serietabeller->setToolTip(u" Seriekomiteens tabeller av de innsendte rapportene (4) "_qs);

    // The active-report line stays hidden until showActiveReport fills it and centres it; its y of
    // 34 is kept.
    Label12 = ui::makeLabel(hovedmeny, "Label12", 0, 34);
    Label12->setFont(ui::pixelFont("Arial", 21, true));
    ui::paint(Label12, Qt::blue, Qt::yellow);
    Label12->hide();

    SpeedButton16 =
        ui::makeSpeedButton(hovedmeny, "SpeedButton16", 56, 321, 90, 36, u"  Om "_qs, font());
    SpeedButton15 =
        ui::makeSpeedButton(hovedmeny, "SpeedButton15", 176, 321, 81, 36, u" Hjelp"_qs, font());
    SpeedButton18 = ui::makeSpeedButton(hovedmeny, "SpeedButton18", 288, 315, 241, 49,
                                        u" AVSLUTT"_qs, ui::pixelFont("Arial", 27, true));
    SpeedButton1 =
        ui::makeSpeedButton(hovedmeny, "SpeedButton1", 568, 321, 169, 36, u" Statutter"_qs, font());

    Panel2 = ui::makePanel(this, "Panel2", 20, 548, 796, 47, QFrame::Sunken);
    ui::paint(Panel2, maroon, Qt::white);
    Label3 = ui::makeCaption(Panel2, "Label3", 16, 16, u"RAPPORTKATALOG:"_qs,
                             ui::pixelFont("Arial", 16, true));
    ui::paint(Label3, teal, Qt::white);
    Label4 = ui::makeCaption(Panel2, "Label4", 192, 16, u"?"_qs, ui::pixelFont("Arial", 16));
    ui::paintText(Label4, Qt::white);

    // One panel for the help and the statutes: the caption says which, and
    // only the statutes have the print button.
    const ui::HelpPanel help = ui::makeHelpPanel(this,
                                                 {.panel = "Panel9",
                                                  .panelPlace = {24, 154, 585, 377},
                                                  .shadow = QFrame::Sunken,
                                                  .caption = "Label28",
                                                  .captionPlace = {16, 8},
                                                  .captionText = u"Hjelp : "_qs,
                                                  .captionFont = ui::pixelFont("Arial", 16, true),
                                                  .captionColour = Qt::white,
                                                  .text = "Memo1",
                                                  .textPlace = {16, 41, 553, 281},
                                                  .textScrollBar = Qt::ScrollBarAlwaysOn,
                                                  .cross = "SpeedButton23",
                                                  .crossPlace = {552, 6},
                                                  .crossFont = ui::pixelFont("Arial", 16, true),
                                                  .close = "SpeedButton2",
                                                  .closePlace = {216, 328, 137, 33},
                                                  .closeFont = ui::pixelFont("Arial", 19, true)},
                                                 helpText());
    // Kept as members for the handlers: Label28 takes the heading, and SpeedButton23 and
    // SpeedButton2 both close the panel.
    Panel9 = help.panel;
    Label28 = help.caption;
    Memo1 = help.text;
    SpeedButton23 = help.cross;
    SpeedButton2 = help.close;
    // The statutes sit on the same panel almost exactly over Memo1, one pixel lower, so
    // showTextPanel hides one whenever it shows the other.
    Memo2 = ui::makeReadOnlyText(Panel9, "Memo2", {16, 42, 553, 281}, Qt::ScrollBarAlwaysOn,
                                 statutesText());
    // The statutes line their columns up with tabs.
    for (QPlainTextEdit *memo : {Memo1, Memo2})
        memo->setTabStopDistance(8 * memo->fontMetrics().averageCharWidth());
    // An icon-only button with no caption; showTextPanel makes it visible only for the statutes.
    utskriftsknapp =
        ui::makeSpeedButton(Panel9, "utskriftsknapp", 20, 338, 24, 24, QString(), font());
    utskriftsknapp->setIcon(smallPrinterIcon());
    utskriftsknapp->setIconSize(QSize(20, 20));
    utskriftsknapp->setToolTip(u"Print statutter "_qs);
}

void Thovedprogram::wireHandlers()
{
    connect(SpeedButton14, &QPushButton::clicked, this, &Thovedprogram::SpeedButton14Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &Thovedprogram::SpeedButton7Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Thovedprogram::SpeedButton8Click);
    connect(serietabeller, &QPushButton::clicked, this, &Thovedprogram::serietabellerClick);
    connect(SpeedButton15, &QPushButton::clicked, this, &Thovedprogram::SpeedButton15Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Thovedprogram::SpeedButton1Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &Thovedprogram::SpeedButton23Click);
    // The panel's cross and its close button run the same handler, which only hides the panel.
    connect(SpeedButton2, &QPushButton::clicked, this, &Thovedprogram::SpeedButton23Click);
    connect(utskriftsknapp, &QPushButton::clicked, this, &Thovedprogram::utskriftsknappClick);
    connect(SpeedButton16, &QPushButton::clicked, this, &Thovedprogram::SpeedButton16Click);
    connect(SpeedButton18, &QPushButton::clicked, this, &Thovedprogram::SpeedButton18Click);
    // Every change of the registry's active report redraws the report line and choice 3 from the
    // model, so the window keeps no report state of its own.
    connect(&windows_.reports(), &ReportRegistry::activeReportChanged, this,
            &Thovedprogram::showOpenReport);
}

void Thovedprogram::FormCreate()
{
    // Only showActiveReport turns choice 3 on.
    SpeedButton8->setEnabled(false);
}

void Thovedprogram::FormActivate()
{
    // Each run reads the directory afresh and stores it in the shared context before showing it;
    // the registry gets only its last path component.
    ReportContext &context = windows_.context();
    context.reportDirectory = currentReportDirectory();
    showReportDirectory(context.reportDirectory);
    windows_.reports().setDirectoryName(lastPathComponent(context.reportDirectory));
}

void Thovedprogram::showOpenReport()
{
    const ReportRegistry &reports = windows_.reports();
    if (reports.reportOpen())
        showActiveReport(reports.activeReportLine());
    else
        closeActiveReport();
}

void Thovedprogram::showActiveReport(const QString &line)
{
    ui::setLabelText(Label12, line);
    // Centres with integer halves of the menu panel's and the label's widths and keeps y: with the
    // menu 785 wide and the label 300 wide, x is 392 - 150 = 242.
    Label12->move(hovedmeny->width() / 2 - Label12->width() / 2, Label12->y());
    Label12->show();
    SpeedButton8->setEnabled(true);
}

void Thovedprogram::closeActiveReport()
{
    SpeedButton8->setEnabled(false);
    ui::setLabelText(Label12, QString());
    Label12->hide();
}

void Thovedprogram::showReportDirectory(const QString &path)
{
    ui::setLabelText(Label4, path);
}

// Returns false when ProgramWindows cannot build the window, because it has no creator or its
// creator made nothing; the window is then not opened, and callers skip their follow-up steps.
bool Thovedprogram::openWindow(ProgramWindow which)
{
    ui::Form *form = windows_.form(which);
    if (!form)
        return false;
    openModal(*form);
    return true;
}

void Thovedprogram::SpeedButton14Click()
{
    openWindow(ProgramWindow::DirectoryChooser);
}

void Thovedprogram::SpeedButton7Click()
{
    // The start mode goes into the shared context before the window opens, so it is already in
    // place for that window.
    windows_.context().editorStartMode = EditorStartMode::Notes;
    // The pointer moves to the fixed point over the menu only when the registry window was
    // actually opened.
    if (openWindow(ProgramWindow::Registry))
        ui::pointer().moveTo(pointerAfterRegistry);
}

// Key 3 also reaches this handler, but FormKeyDown passes it on only while the button is enabled.
void Thovedprogram::SpeedButton8Click()
{
    windows_.context().editorStartMode = EditorStartMode::Report;
    openWindow(ProgramWindow::Entry);
}

void Thovedprogram::serietabellerClick()
{
    // Built on first use, by click or by key 4, and reused afterwards; this window owns it, not
    // ProgramWindows.
    if (!tables_)
        tables_ = std::make_unique<Tserietabeller>();
    openModal(*tables_);
}

void Thovedprogram::showTextPanel(const QString &heading, QPlainTextEdit *text, bool printable)
{
    ui::setLabelText(Label28, heading);
    // The text field not asked for is hidden, then the chosen one is shown and raised above it.
    QPlainTextEdit *other = text == Memo1 ? Memo2 : Memo1;
    other->hide();
    text->show();
    text->raise();
    // The print button shows only for the statutes; the panel is raised last so it lies above the
    // main menu it overlaps.
    utskriftsknapp->setVisible(printable);
    Panel9->show();
    Panel9->raise();
}

void Thovedprogram::SpeedButton15Click()
{
    showTextPanel(u"Veiledning"_qs, Memo1, false);
}

void Thovedprogram::SpeedButton1Click()
{
    // The statutes get an empty heading, replacing whatever the caption held before, such as
    // «Veiledning».
    showTextPanel(QString(), Memo2, true);
}

void Thovedprogram::SpeedButton23Click()
{
    Panel9->hide();
}

void Thovedprogram::utskriftsknappClick()
{
    // printStatutes stays empty until installStatutesPrint sets it, and until then this check
    // makes the button do nothing.
    if (windows_.printStatutes)
        windows_.printStatutes();
}

void Thovedprogram::SpeedButton16Click()
{
    openWindow(ProgramWindow::About);
}

void Thovedprogram::SpeedButton18Click()
{
    // Uses the same quit action as closeEvent and a confirmed Alt+X.
    windows_.quitProgram();
}

void Thovedprogram::keyPressEvent(QKeyEvent *event)
{
    // The keys belong to the window only while no text has the focus; a click
    // into the help or the statutes takes it there.
    QWidget *focused = focusWidget();
    // FormKeyDown ignores the keys it leaves alone, so those fall through to the base handler; the
    // keys it handles stay accepted and stop here.
    if (focused != Memo1 && focused != Memo2) {
        FormKeyDown(event);
        if (event->isAccepted())
            return;
    }
    ui::Form::keyPressEvent(event);
}

void Thovedprogram::FormKeyDown(QKeyEvent *event)
{
    const quint32 scanCode = keyCodesAreX11() ? event->nativeScanCode() : 0;
    // A digit gives 1 to 4, and each case runs one menu button's handler; 0 falls through to the
    // exit check.
    switch (menuChoiceForKey(event->key(), event->modifiers(), scanCode)) {
    case 1:
        SpeedButton14Click();
        return;
    case 2:
        SpeedButton7Click();
        return;
    case 3:
        // While the button is disabled, key 3 does nothing, yet the event stays accepted, so it is
        // swallowed rather than passed to the base handler.
        if (SpeedButton8->isEnabled())
            SpeedButton8Click();
        return;
    case 4:
        serietabellerClick();
        return;
    default:
        break;
    }
    // Alt+X alone asks for confirmation first; the key counts as handled whether the answer is yes
    // or no.
    if (isExitKey(event->key(), event->modifiers())) {
        if (ui::boxes().confirm(u"Bekreft at du vil avslutte."_qs) == ui::Answer::Yes)
            windows_.quitProgram();
        return;
    }
    // Marks the key as not handled, so keyPressEvent passes it on to ui::Form.
    event->ignore();
}

void Thovedprogram::closeEvent(QCloseEvent *event)
{
    // The base class sees the close first, and the program then ends whatever the base handler did
    // with the event.
    ui::Form::closeEvent(event);
    windows_.quitProgram();
}
