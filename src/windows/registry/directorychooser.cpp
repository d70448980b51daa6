/*
 * Builds and runs the report directory chooser: a directory list on the left, a box for making a
 * new directory on the right, and OK and AVBRYT buttons below. FormActivate records the list's
 * directory, so that AVBRYT can move back to it. The name field's ENTER and the Ny rapportkatalog
 * button both go through SpeedButton1Click, which checks the name, creates the directory and
 * rereads the list. OK writes the chosen path into the shared report context and the window set,
 * closes this dialog and then opens the registry window modally.
 */
#include "registry/directorychooser.h"

#include "ledger/registryrules.h"
#include "ledger/registrytexts.h"
#include "platform/controls.h"
#include "platform/directorylist.h"
#include "platform/formkit.h"
#include "platform/messageboxes.h"
#include "platform/pointer.h"
#include "startup/reportdirectory.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Where the messages about a new directory's name stand on the screen.
const QPoint nameMessagePlace(420, 326);
// The already-exists message stands four pixels below the other two name messages.
const QPoint existsMessagePlace(420, 330);
// Where the pointer goes once the registry window opened from here has closed.
const QPoint pointerAfterRegistry(400, 360);

} // namespace

Tvelgkatalog::Tvelgkatalog(WindowSet &windows) : windows_(windows)
{
    setObjectName(u"velgkatalog"_qs);
    buildControls();
    wireHandlers();
}

void Tvelgkatalog::buildControls()
{
    setWindowTitle(registry::texts::chooserCaption);
    setClientSize(494, 333);
    setFont(ui::pixelFont("Tahoma", 11));

    Label2 = ui::makeCaption(this, "Label2", 22, 32, u"Velg rapportkatalog:"_qs,
                             ui::pixelFont("Arial", 16));
    Label1 = ui::makeCaption(this, "Label1", 168, 34, QString(), ui::pixelFont("Arial", 13, true));
    DirectoryListBox1 = ui::make<ui::DirectoryList>(this, "DirectoryListBox1", 28, 72, 185, 164);
    DirectoryListBox1->setPathLabel(Label1);
    Label3 = ui::makeCaption(this, "Label3", 28, 242, QString(), ui::pixelFont("Arial", 13));

    Bevel1 = ui::make<QFrame>(this, "Bevel1", 240, 72, 212, 164);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Label22 = ui::makeCaption(this, "Label22", 272, 88, u"Opprett raportkatalog"_qs,
                              ui::pixelFont("Arial", 16));
    Label23 =
        ui::makeCaption(this, "Label23", 272, 112, u"KATALOGNAVN:"_qs, ui::pixelFont("Tahoma", 11));
    Label5 = ui::makeCaption(this, "Label5", 272, 134, u"( bokstaver og / eller tall )"_qs,
                             ui::pixelFont("Arial Narrow", 13));
    dirny = ui::make<QLineEdit>(this, "dirny", 272, 156, 148, 30);
    dirny->setFont(ui::pixelFont("Arial", 19, true));
    // The typed name is capped at the registry's maximum directory name length; the cast is needed
    // because setMaxLength takes an int.
    dirny->setMaxLength(int(registry::kMaxDirectoryNameLength));
    SpeedButton1 = ui::makeButton(this, "SpeedButton1", 272, 192, 148, 33, u"Ny rapportkatalog"_qs,
                                  ui::pixelFont("Tahoma", 11), Qt::StrongFocus);
    // This overrides the StrongFocus given just above. Clicking the button therefore leaves
    // keyboard focus where it was, usually in the name field, which every failure path sets focus
    // to again.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);

    BitBtn1 = ui::makeButton(this, "BitBtn1", 55, 280, 129, 33, u" OK"_qs,
                             ui::pixelFont("Arial", 19, true), Qt::StrongFocus);
    BitBtn3 = ui::makeButton(this, "BitBtn3", 280, 280, 129, 33, u"AVBRYT"_qs,
                             ui::pixelFont("Arial", 19, true), Qt::StrongFocus);
    // ENTER anywhere except the name field confirms the choice, because dirnyKeyDown swallows
    // ENTER there.
    setDefaultButton(BitBtn1);

    setTabOrder(DirectoryListBox1, dirny);
    setTabOrder(dirny, BitBtn1);
    setTabOrder(BitBtn1, BitBtn3);
}

void Tvelgkatalog::wireHandlers()
{
    connect(SpeedButton1, &QPushButton::clicked, this, &Tvelgkatalog::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tvelgkatalog::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tvelgkatalog::BitBtn3Click);
    // ENTER in the name field creates the directory; it does not confirm.
    events().setWantsEnter(dirny);
    onKeyDown(dirny, &Tvelgkatalog::dirnyKeyDown);
}

void Tvelgkatalog::FormActivate()
{
    DirectoryListBox1->setFocus();
    // This is recorded on every activation, not only at construction, so AVBRYT returns to the
    // directory shown when the dialog last became active.
    directoryAtActivation_ = DirectoryListBox1->directory();
    // The hint's carriage returns become line feeds, so the label breaks its lines there.
    ui::setLabelText(Label3, QString(registry::texts::chooserHint).replace(u'\r', u'\n'));
}

void Tvelgkatalog::SpeedButton1Click()
{
    namespace texts = registry::texts;
    using registry::NewDirectoryProblem;
    const QString name = dirny->text();
    const QDir here(DirectoryListBox1->directory());
    // For each problem a message is shown and focus goes back to the name field, with the text
    // kept there for correcting; nothing is created.
    switch (registry::checkNewDirectoryName(name, here)) {
    case NewDirectoryProblem::EmptyName:
        ui::boxes().information(texts::emptyDirectoryName, nameMessagePlace);
        dirny->setFocus();
        return;
    case NewDirectoryProblem::AlreadyExists:
        ui::boxes().information(texts::directoryExists, existsMessagePlace);
        dirny->setFocus();
        return;
    case NewDirectoryProblem::BadCharacter:
        ui::boxes().information(texts::badDirectoryName, nameMessagePlace);
        dirny->setFocus();
        return;
    case NewDirectoryProblem::None:
        break;
    }
    // An empty reason means the directory was made. Otherwise the reason is shown under the name,
    // and the field keeps its text.
    const QString reason = registry::createDirectory(here, name);
    if (!reason.isEmpty()) {
        ui::boxes().information(QStringList{texts::directoryNotCreated, name, reason});
        dirny->setFocus();
        return;
    }
    // The list is reread so the new directory appears in it; the name field is cleared only after
    // a successful creation.
    DirectoryListBox1->reread();
    dirny->clear();
}

void Tvelgkatalog::dirnyKeyDown(ui::KeyDown &key)
{
    if (key.isEnter()) {
        // The key is swallowed so that this ENTER does not also confirm the dialog through its
        // default button.
        key.swallow();
        SpeedButton1Click();
    }
}

void Tvelgkatalog::BitBtn1Click()
{
    ReportContext &context = windows_.context();
    const QString path = DirectoryListBox1->directory();
    // The path is stored in three places in turn: the shared context, the window set's shown
    // directory, and the report registry, which is given only its last component.
    context.reportDirectory = path;
    windows_.showReportDirectory(path);
    windows_.reports().setDirectoryName(lastPathComponent(path));
    // The active report is closed before the dialog closes, so the registry window starts with no
    // report open from the old directory.
    windows_.reports().closeActiveReport();
    // This dialog closes before the registry window opens, so the registry does not stand over it.
    // The editor start mode is set only after that. If the window set has no registry form,
    // nothing opens, but the pointer still moves.
    accept();
    context.editorStartMode = EditorStartMode::Notes;
    if (ui::Form *registry = windows_.form(ProgramWindow::Registry))
        openModal(*registry);
    // openModal returns only once the registry window has closed, so the pointer moves afterwards.
    ui::pointer().moveTo(pointerAfterRegistry);
}

void Tvelgkatalog::BitBtn3Click()
{
    // setDirectory is tried only when the list has moved. If it fails, the message shows the old
    // path with native separators, and the dialog is cancelled all the same.
    if (DirectoryListBox1->directory() != directoryAtActivation_ &&
        !DirectoryListBox1->setDirectory(directoryAtActivation_)) {
        // The directory has gone meanwhile: say so, and stay where the list is.
        ui::boxes().information(QStringList{registry::texts::directoryGone,
                                            QDir::toNativeSeparators(directoryAtActivation_)});
    }
    reject();
}
