#include "editor/editorwindow.h"

#include "editor/editorprintjob.h"
#include "platform/controls.h"
#include "platform/formkit.h"
#include "platform/messageboxes.h"
#include "platform/pictures.h"
#include "reporting/reporttextfile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextDocument>

namespace {

using namespace ui::colours;

constexpr int kClientWidth = 862;
constexpr int kMenuHeight = 22;
constexpr int kBodyHeight = 668;
const QPoint kScreenPlace(40, 40);
// Where the text area stands on the sheet, top and height; its left edge and
// width follow the margin.
constexpr int kTextTop = 58;
constexpr int kTextHeight = 592;

// The text area's left edge and width in pixels for a margin in characters,
// so that its right edge stays at 840: left 16 + T, width 824 − T,
// T = 10.39 × margin cut.
int textAreaLeft(int marginChars)
{
    return 16 + marginChars * 1039 / 100;
}

int textAreaWidth(int marginChars)
{
    return 824 - marginChars * 1039 / 100;
}
// "Slett tekst" puts the text back to this size, whatever the box shows.
constexpr int kClearedFontSize = 10;

const QString kTextFilter = u"Tekstfiler (*.txt)"_qs;

// The text of the text area as the file gets it. QPlainTextEdit::toPlainText()
// turns every non-breaking space (byte A0 in the file) into a plain blank, so
// loading a file and saving it would change it; here only the block and line
// separators become line breaks.
QString areaText(const QPlainTextEdit *area)
{
    QString text = area->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

QPushButton *makeToolButton(QWidget *parent, const char *name, int left, const QIcon &icon,
                            const QString &hint)
{
    auto *button = ui::make<QPushButton>(parent, name, left, 6, 32, 32);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setFlat(true);
    // The focus stays in the text, with its selection, when a button is used.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QComboBox *makeBox(QWidget *parent, const char *name, int left, int width, const QStringList &items,
                   const QString &text)
{
    auto *box = ui::make<QComboBox>(parent, name, left, 10, width, 24);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setEditText(text);
    return box;
}

QPlainTextEdit *makeArea(QWidget *parent, const char *name)
{
    auto *area = ui::make<QPlainTextEdit>(parent, name, 0, 0, 10, 10);
    area->setFrameShape(QFrame::NoFrame);
    ui::paint(area, Qt::white, Qt::black, ui::Reach::Areas);
    return area;
}

} // namespace

// The dialog hides itself as it is destroyed; an editable box that has the
// focus then reports its text as chosen, which must not reach this window's
// handlers once its own part is gone.
TEditor::~TEditor()
{
    for (QComboBox *box : {skrift, Stil, margbox})
        if (box)
            box->disconnect(this);
}

TEditor::TEditor(WindowSet &windows) : windows_(windows)
{
    setObjectName(u"Editor"_qs);
    setClientSize(kClientWidth, kMenuHeight + kBodyHeight);
    setCentred(false);
    buildControls();
    buildMenu();
    wireHandlers();
    FormCreate();
}

void TEditor::buildControls()
{
    client = ui::make<QWidget>(this, "client", 0, kMenuHeight, kClientWidth, kBodyHeight);
    ui::paint(client, grey, Qt::black, ui::Reach::Areas);

    Panel1 = ui::makePanel(client, "Panel1", 0, 0, kClientWidth, 44, QFrame::Raised);
    ui::paint(Panel1, silver, Qt::black, ui::Reach::Areas);
    SpeedButton1 =
        makeToolButton(Panel1, "SpeedButton1", 8, sheetIcon(u"R"_qs, Qt::red), u" Rapport "_qs);
    SpeedButton2 =
        makeToolButton(Panel1, "SpeedButton2", 42, sheetIcon(u"1"_qs, Qt::blue), u" Notater 1 "_qs);
    SpeedButton3 = makeToolButton(Panel1, "SpeedButton3", 76, sheetIcon(u"2"_qs, Qt::blue),
                                  u" Notater 2   "_qs);
    SpeedButton9 = makeToolButton(Panel1, "SpeedButton9", 110, sheetIcon(u"3"_qs, Qt::blue),
                                  u" Notater 3 "_qs);
    SpeedButton12 = makeToolButton(Panel1, "SpeedButton12", 160, sheetIcon(u"X"_qs, Qt::red),
                                   u"Slett TXT-fil"_qs);
    SpeedButton4 = makeToolButton(Panel1, "SpeedButton4", 194, diskIcon(), u"Lagre fil"_qs);
    SpeedButton7 = makeToolButton(Panel1, "SpeedButton7", 228, QIcon(), u"Lagre Som"_qs);
    SpeedButton7->setText(u"Som"_qs);
    SpeedButton7->hide();
    SpeedButton5 = makeToolButton(Panel1, "SpeedButton5", 228, printerIcon(), u"Utskrift"_qs);
    SpeedButton8 = makeToolButton(Panel1, "SpeedButton8", 278, eraseIcon(), u"Slett tekst"_qs);

    const QFont boxFont = ui::pointFont("Arial", 10);
    Label6 = ui::makeCaption(Panel1, "Label6", 340, 14, u"Marg:"_qs, boxFont);
    QStringList margins;
    for (int m = 0; m <= 30; ++m)
        margins << QString::number(m);
    margbox = makeBox(Panel1, "margbox", 384, 52, margins, u"4"_qs);
    margbox->lineEdit()->setMaxLength(2);
    Label5 = ui::makeCaption(Panel1, "Label5", 462, 14, u"Skrift:"_qs, boxFont);
    skrift = makeBox(Panel1, "skrift", 510, 56,
                     {u"6"_qs, u"7"_qs, u"8"_qs, u"9"_qs, u"10"_qs, u"11"_qs, u"12"_qs, u"14"_qs,
                      u"16"_qs, u"18"_qs, u"20"_qs},
                     u"10"_qs);
    skrift->setToolTip(u"Skrift-størrelse"_qs);
    Stil = makeBox(Panel1, "Stil", 578, 90, {u"Normal"_qs, u"Fet"_qs}, u"Normal"_qs);
    Stil->setToolTip(u"Skrift-stil"_qs);

    SpeedButton6 = ui::makeSpeedButton(Panel1, "SpeedButton6", 818, 6, 32, 32, u"X"_qs,
                                       ui::pointFont("Arial", 14, true));
    SpeedButton6->setFlat(true);
    SpeedButton6->setToolTip(u"Avslutt"_qs);
    ui::paintText(SpeedButton6, red);

    Memo3 = makeArea(client, "Memo3");
    ui::place(Memo3, 20, 54, 800, 600);
    Memo3->setEnabled(false);
    Memo3->setFont(ui::pointFont("Courier New", 12, true));
    {
        // Disabled, it still shows as the white sheet the text stands on.
        QPalette palette = Memo3->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
        palette.setColor(QPalette::Disabled, QPalette::Window, Qt::white);
        Memo3->setPalette(palette);
    }

    memo1 = makeArea(client, "memo1");
    memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the settings boxes, as in a form's text area; taking it
    // as a character would keep the keyboard in the text for good.
    memo1->setTabChangesFocus(true);
    {
        // The selection stays visible while the focus is elsewhere (a box,
        // the print panel), so that printing a selection shows what it prints.
        QPalette palette = memo1->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        memo1->setPalette(palette);
    }
    memo1->setFont(ui::pointFont("Courier New", 10));

    Memo2 = makeArea(client, "Memo2");
    Memo2->hide();

    buildPrintPanel();
}

void TEditor::buildPrintPanel()
{
    // Below the toolbar, under the print button, over the top of the text.
    Panel3 = ui::makePanel(client, "Panel3", 212, 46, 409, 105, QFrame::Raised);
    ui::paint(Panel3, silver, Qt::black, ui::Reach::Areas);

    const QFont panelFont = ui::pointFont("Arial", 9);
    Label1 =
        ui::makeCaption(Panel3, "Label1", 10, 6, u"UTSKRIFT"_qs, ui::pointFont("Arial", 10, true));
    ui::paintText(Label1, grey, ui::Reach::Window);
    Label2 = ui::makeCaption(Panel3, "Label2", 120, 8, u"Fil:"_qs, panelFont);
    Label3 = ui::makeLabel(Panel3, "Label3", 146, 8);
    Label3->setFont(ui::pointFont("Arial", 9, true));
    SpeedButton10 = ui::makeSpeedButton(Panel3, "SpeedButton10", 381, 4, 22, 22, u"X"_qs,
                                        ui::pointFont("Arial", 9, true));
    SpeedButton10->setFlat(true);

    // Each group box holds its own pair, so the range and the orientation are
    // chosen independently.
    GroupBox2 = ui::make<QGroupBox>(Panel3, "GroupBox2", 8, 28, 140, 70);
    GroupBox2->setFont(panelFont);
    RadioButton2 = ui::make<QRadioButton>(GroupBox2, "RadioButton2", 10, 18, 124, 20);
    RadioButton2->setText(u"Alt"_qs);
    RadioButton1 = ui::make<QRadioButton>(GroupBox2, "RadioButton1", 10, 42, 124, 20);
    RadioButton1->setText(u"Merket område"_qs);
    RadioButton2->setChecked(true);

    GroupBox1 = ui::make<QGroupBox>(Panel3, "GroupBox1", 156, 28, 120, 70);
    GroupBox1->setFont(panelFont);
    RadioButton3 = ui::make<QRadioButton>(GroupBox1, "RadioButton3", 10, 18, 104, 20);
    RadioButton3->setText(u"Stående"_qs);
    RadioButton4 = ui::make<QRadioButton>(GroupBox1, "RadioButton4", 10, 42, 104, 20);
    RadioButton4->setText(u"Liggende"_qs);
    RadioButton3->setChecked(true);

    Button1 = ui::make<QPushButton>(Panel3, "Button1", 296, 36, 96, 27);
    Button1->setText(u"OK"_qs);
    Button1->setFont(panelFont);
    Button2 = ui::make<QPushButton>(Panel3, "Button2", 296, 68, 96, 27);
    Button2->setText(u"Avbryt"_qs);
    Button2->setFont(panelFont);

    Panel3->hide();
}

void TEditor::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_qs);
    MainMenu1->setNativeMenuBar(false);
    ui::place(MainMenu1, 0, 0, kClientWidth, kMenuHeight);

    const auto item = [this](QMenu *menu, const char *name, const QString &text,
                             const QKeySequence &shortcut = {}) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        // Active wherever the focus is in the window, the boxes included.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };

    File1 = MainMenu1->addMenu(u"&File"_qs);
    File1->setObjectName(u"File1"_qs);
    TabellfilA1 = item(File1, "TabellfilA1", u"Tabellfil A"_qs);
    TabellfilC1 = item(File1, "TabellfilC1", u"Tabellfil C"_qs);
    TabellfilC2 = item(File1, "TabellfilC2", u"Tabellfil C"_qs);
    Notatfil1 = item(File1, "Notatfil1", u"Notatfil"_qs);
    File1->addSeparator();
    Lagre1 = item(File1, "Lagre1", u"Lagre "_qs, QKeySequence(Qt::CTRL | Qt::Key_L));
    // Ctrl+S as everywhere else; the menu shows the first, Ctrl+L.
    Lagre1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::Key_S)});
    LagreSom1 = item(File1, "LagreSom1", u"Lagre Som"_qs);
    File1->addSeparator();
    Print1 = item(File1, "Print1", u"Print"_qs, QKeySequence(Qt::CTRL | Qt::Key_P));
    File1->addSeparator();
    Avslutteditor1 = item(File1, "Avslutteditor1", u"Avslutt editor"_qs);

    Edit1 = MainMenu1->addMenu(u"&Edit"_qs);
    Edit1->setObjectName(u"Edit1"_qs);
    Klipput1 = item(Edit1, "Klipput1", u"Klipp ut"_qs, QKeySequence(Qt::CTRL | Qt::Key_X));
    Kopier1 = item(Edit1, "Kopier1", u"Kopier"_qs, QKeySequence(Qt::CTRL | Qt::Key_C));
    Liminn1 = item(Edit1, "Liminn1", u"Lim inn"_qs, QKeySequence(Qt::CTRL | Qt::Key_V));
    Slett1 = item(Edit1, "Slett1", u"Slett"_qs, QKeySequence(Qt::CTRL | Qt::Key_D));
    Edit1->addSeparator();
    Velgalt1 = item(Edit1, "Velgalt1", u"Velg alt"_qs, QKeySequence(Qt::CTRL | Qt::Key_A));
}

void TEditor::wireHandlers()
{
    connect(SpeedButton1, &QPushButton::clicked, this, &TEditor::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TEditor::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TEditor::SpeedButton3Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TEditor::SpeedButton9Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TEditor::SpeedButton12Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TEditor::SpeedButton4Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TEditor::LagreSom1Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TEditor::SpeedButton5Click);
    connect(Button1, &QPushButton::clicked, this, &TEditor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEditor::Button2Click);
    connect(SpeedButton10, &QPushButton::clicked, this, &TEditor::SpeedButton10Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TEditor::SpeedButton8Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TEditor::SpeedButton6Click);

    connect(TabellfilA1, &QAction::triggered, this, &TEditor::SpeedButton1Click);
    connect(TabellfilC1, &QAction::triggered, this, &TEditor::SpeedButton2Click);
    connect(TabellfilC2, &QAction::triggered, this, &TEditor::SpeedButton3Click);
    connect(Notatfil1, &QAction::triggered, this, &TEditor::SpeedButton9Click);
    connect(Lagre1, &QAction::triggered, this, &TEditor::SpeedButton4Click);
    connect(LagreSom1, &QAction::triggered, this, &TEditor::LagreSom1Click);
    connect(Print1, &QAction::triggered, this, &TEditor::Button1Click);
    connect(Avslutteditor1, &QAction::triggered, this, &TEditor::SpeedButton6Click);
    connect(Klipput1, &QAction::triggered, memo1, &QPlainTextEdit::cut);
    connect(Kopier1, &QAction::triggered, memo1, &QPlainTextEdit::copy);
    connect(Liminn1, &QAction::triggered, memo1, &QPlainTextEdit::paste);
    connect(Slett1, &QAction::triggered, this,
            [this] { memo1->textCursor().removeSelectedText(); });
    connect(Velgalt1, &QAction::triggered, memo1, &QPlainTextEdit::selectAll);

    connect(memo1, &QPlainTextEdit::textChanged, this, &TEditor::memo1Change);
    onKeyDown(memo1, &TEditor::memo1KeyDown);

    onExit(skrift, &TEditor::skriftExit);
    onExit(Stil, &TEditor::StilExit);
    onExit(margbox, &TEditor::margboxExit);
    connect(skrift, &QComboBox::textActivated, this, &TEditor::skriftExit);
    connect(Stil, &QComboBox::textActivated, this, &TEditor::StilExit);
    connect(margbox, &QComboBox::textActivated, this, &TEditor::margboxExit);
}

void TEditor::FormCreate()
{
    setCaption(files_.currentFileName());
    margboxExit();
}

void TEditor::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (!event->spontaneous())
        move(kScreenPlace);
}

void TEditor::FormActivate()
{
    move(kScreenPlace);
    files_.open();
    setCaption(files_.currentFileName());
    StilExit();
    skriftExit();
    margboxExit();
    memo1->setFocus();
    if (const std::optional<EditorFile> start = editorStartFile(windows_.context().editorStartMode))
        loadFile(*start);
}

void TEditor::setCaption(const QString &fileName)
{
    setWindowTitle(editorCaption(fileName));
}

void TEditor::hidePrintPanel()
{
    const bool hadFocus = Panel3->isAncestorOf(focusWidget());
    Panel3->hide();
    // The typing goes on in the text, not in whatever follows the panel.
    if (hadFocus)
        memo1->setFocus();
}

void TEditor::SpeedButton5Click()
{
    Panel3->show();
    Button1->setFocus();
    ui::setLabelText(Label3, files_.currentFileName());
    if (!memo1->textCursor().hasSelection()) {
        RadioButton2->setChecked(true);
        RadioButton1->setEnabled(false);
    } else {
        RadioButton1->setEnabled(true);
        RadioButton1->setChecked(true);
    }
}

void TEditor::Button1Click()
{
    hidePrintPanel();
    Memo2->clear();
    QStringList lines;
    if (memo1->textCursor().hasSelection() && RadioButton1->isChecked()) {
        // The selection goes through the clipboard, which keeps it afterwards.
        memo1->copy();
        Memo2->paste();
        lines = editorprint::textLines(Memo2->toPlainText());
    } else {
        lines = editorprint::textLines(memo1->toPlainText());
    }

    editorprint::PrintRequest request;
    request.lines = lines;
    request.textFont = editorprint::textFontOf(memo1->font());
    request.marginChars = marginChars_;
    request.orientation =
        RadioButton3->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
    request.fileName = files_.currentFileName();
    editorprint::printEditorText(request);
    RadioButton3->setChecked(true);
}

void TEditor::Button2Click()
{
    hidePrintPanel();
}

void TEditor::SpeedButton10Click()
{
    hidePrintPanel();
}

void TEditor::memo1Change()
{
    if (!settingText_)
        files_.markChanged();
}

void TEditor::memo1KeyDown(ui::KeyDown &key)
{
    // Ctrl+D is the menu's "Slett" (delete the selection), not the text
    // area's own deletion of the next character.
    if (key.key == Qt::Key_D && key.ctrl()) {
        key.swallow();
        Slett1->trigger();
    }
}

void TEditor::loadFile(EditorFile file)
{
    hidePrintPanel();
    if (files_.needsSaveQuestion(file)) {
        const ui::Answer answer = ui::boxes().confirm(changedFileQuestion(files_.currentFileName()),
                                                      ui::Choices::YesNoCancel);
        if (answer == ui::Answer::Cancel)
            return;
        // A text that could not be saved is not thrown away by the load.
        if (answer == ui::Answer::Yes && !save())
            return;
    }

    const bool continued = files_.resumeLine(file) > 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    memo1->hide();
    const EditorLoad load = files_.load(file, areaText(memo1));
    settingText_ = true;
    memo1->setPlainText(load.text);
    settingText_ = false;
    QApplication::restoreOverrideCursor();
    memo1->show();

    if (!load.status) {
        ui::boxes().information(load.status.message);
        return;
    }
    setCaption(files_.currentFileName());
    if (load.tooLarge)
        ui::boxes().information(kTooLargeMessage);
    // A fresh load shows the file's beginning; a continued one where the
    // text ends.
    memo1->moveCursor(continued ? QTextCursor::End : QTextCursor::Start);
}

void TEditor::SpeedButton1Click()
{
    loadFile(EditorFile::Report);
}

void TEditor::SpeedButton2Click()
{
    loadFile(EditorFile::Notes1);
}

void TEditor::SpeedButton3Click()
{
    loadFile(EditorFile::Notes2);
}

void TEditor::SpeedButton9Click()
{
    loadFile(EditorFile::Notes3);
}

bool TEditor::save()
{
    // RAPPORT.TXT is the open report's: a copy that only looks at the report
    // leaves it to the copy that has it.
    if (QFileInfo(saveFileName(files_.currentFileName()))
            .fileName()
            .compare(kReportTextFileName, Qt::CaseInsensitive) == 0) {
        if (const ReportHolding holding = windows_.reports().holding(); !holding.mayWrite()) {
            ui::boxes().information(
                reportlock::refusedNote(windows_.reports().openReport().number, holding,
                                        u"RAPPORT.TXT er ikke lagret; teksten står i editoren."));
            return false;
        }
    }
    const QString text = areaText(memo1);
    sharedfile::GuardedWrite saved = files_.saveChecked(text);
    if (saved.status == sharedfile::WriteStatus::Changed) {
        // Another program wrote the file since it was loaded: written over
        // only when the user says so, and then kept as a backup.
        const QString name = saveFileName(files_.currentFileName());
        if (ui::boxes().confirm(changedOnDiskQuestion(name, saved.now), ui::Choices::SafeNo) !=
            ui::Answer::Yes)
            return false;
        saved = files_.saveChecked(text, true);
        if (saved.written() && !saved.backup.isEmpty())
            ui::boxes().information(sharedfile::backupNote(name, saved.backup));
    }
    if (!saved.written()) {
        ui::boxes().information(saved.result.message);
        return false;
    }
    return true;
}

void TEditor::SpeedButton4Click()
{
    save();
}

void TEditor::LagreSom1Click()
{
    hidePrintPanel();
    const QString workingDirectory = QDir::currentPath();
    const QString current = files_.currentFileName();
    if (current.isEmpty())
        return;
    const QString chosen = ui::boxes().saveFileName(u"Lagre Som"_qs, current, kTextFilter);
    if (!chosen.isEmpty()) {
        const FileResult saved = files_.saveCopyAs(chosen, areaText(memo1));
        if (!saved)
            ui::boxes().information(saved.message);
    }
    // The dialog may have moved the working directory, through which the
    // report's files are found.
    QDir::setCurrent(workingDirectory);
}

void TEditor::clearText()
{
    memo1->clear();
    QFont font = memo1->font();
    font.setPointSize(kClearedFontSize);
    memo1->setFont(font);
    files_.markChanged();
}

void TEditor::SpeedButton8Click()
{
    clearText();
}

void TEditor::SpeedButton12Click()
{
    const ui::Answer answer =
        ui::boxes().confirm(emptyFileQuestion(files_.currentFileName()), ui::Choices::YesNoCancel);
    if (answer != ui::Answer::Yes)
        return;
    QString backup;
    const FileResult emptied = files_.emptyCurrentFile(&backup);
    if (!emptied) {
        ui::boxes().information(emptied.message);
        return;
    }
    if (!backup.isEmpty())
        ui::boxes().information(sharedfile::backupNote(files_.currentFileName(), backup));
    clearText();
    files_.markUnchanged();
}

bool TEditor::mayClose()
{
    if (!files_.textChanged())
        return true;
    switch (ui::boxes().confirm(kCloseQuestion.toString(), ui::Choices::YesNoCancel)) {
    case ui::Answer::Yes:
        return save();
    case ui::Answer::No:
        return true;
    case ui::Answer::Cancel:
        break;
    }
    return false;
}

void TEditor::SpeedButton6Click()
{
    if (mayClose())
        accept();
}

void TEditor::closeEvent(QCloseEvent *event)
{
    // The title bar's close box asks like "Avslutt" does: closing there must
    // not drop the changes without a word.
    if (mayClose())
        ui::Form::closeEvent(event);
    else
        event->ignore();
}

void TEditor::skriftExit()
{
    const int size = editorFontSize(skrift->currentText());
    skrift->setEditText(QString::number(size));
    QFont font = memo1->font();
    font.setPointSize(size);
    memo1->setFont(font);
}

void TEditor::StilExit()
{
    QFont font = memo1->font();
    font.setBold(Stil->currentText() == u"Fet");
    memo1->setFont(font);
}

void TEditor::margboxExit()
{
    marginChars_ = editorMargin(margbox->currentText());
    margbox->setEditText(QString::number(marginChars_));
    ui::place(memo1, textAreaLeft(marginChars_), kTextTop, textAreaWidth(marginChars_),
              kTextHeight);
}
