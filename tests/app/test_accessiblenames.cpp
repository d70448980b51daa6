// Builds all six windows as the program does and checks what a screen reader
// would say for their controls.

#include "app/accessiblenames.h"
#include "app/programwindows.h"
#include "platform/form.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

const char *windowName(ProgramWindow which)
{
    switch (which) {
    case ProgramWindow::Main:
        return "main window";
    case ProgramWindow::About:
        return "about box";
    case ProgramWindow::Registry:
        return "registry window";
    case ProgramWindow::DirectoryChooser:
        return "directory chooser";
    case ProgramWindow::Entry:
        return "result entry window";
    case ProgramWindow::Editor:
        return "editor";
    }
    return "?";
}

constexpr ProgramWindow kWindows[] = {ProgramWindow::Main,     ProgramWindow::About,
                                      ProgramWindow::Registry, ProgramWindow::DirectoryChooser,
                                      ProgramWindow::Entry,    ProgramWindow::Editor};

// Qt's own parts of a control (the corner button of a grid, the edit field and
// list of a combo box) are told through the control they belong to.
bool isQtPart(const QWidget *widget)
{
    return widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_");
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlHasAName();
    void namesAreNorwegian_data();
    void namesAreNorwegian();
    void screenReaderSaysTheName();

private:
    ProgramWindows windows_;
    QWidget *control(ProgramWindow which, const QString &name);
};

void TestAccessibleNames::initTestCase()
{
    windows_.quitProgram = [] {
    };
    windows_.createWindows();
    for (const ProgramWindow which : kWindows)
        QVERIFY2(windows_.form(which), windowName(which));
}

QWidget *TestAccessibleNames::control(ProgramWindow which, const QString &name)
{
    return windows_.form(which)->findChild<QWidget *>(name);
}

// Every control that takes the focus or can be pressed has a name, and the
// name is words, not the control's name in the code.
void TestAccessibleNames::everyControlHasAName()
{
    // "faar", "SpeedButton17", "memo1": a control's name in the code, not
    // a name that begins as a word in a sentence.
    const QRegularExpression identifier(u"[a-z][A-Z]|[A-Za-z][0-9]"_qs);
    QStringList missing;
    QStringList codeLike;
    int named = 0;
    for (const ProgramWindow which : kWindows) {
        for (const QWidget *widget : windows_.form(which)->findChildren<QWidget *>()) {
            const bool control = widget->focusPolicy() != Qt::NoFocus ||
                                 qobject_cast<const QAbstractButton *>(widget);
            if (!control || isQtPart(widget))
                continue;
            const QString where =
                QString::fromLatin1(windowName(which)) + u": "_qs + widget->objectName();
            const QString name = widget->accessibleName();
            if (name.isEmpty()) {
                missing.append(where);
                continue;
            }
            ++named;
            if (!name.front().isUpper() || identifier.match(name).hasMatch())
                codeLike.append(where + u" -> "_qs + name);
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(u"without a name: "_qs + missing.join(u", "_qs)));
    QVERIFY2(codeLike.isEmpty(), qPrintable(u"named like code: "_qs + codeLike.join(u", "_qs)));
    QVERIFY(named > 60);
}

void TestAccessibleNames::namesAreNorwegian_data()
{
    QTest::addColumn<ProgramWindow>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    const struct
    {
        ProgramWindow window;
        const char *control;
        const char16_t *name;
    } spotChecks[] = {
        {ProgramWindow::Entry, "faar", u"Fødselsår"},
        {ProgramWindow::Entry, "deltaker", u"Utøver"},
        {ProgramWindow::Entry, "oevnr", u"Øvelsesnummer"},
        // Buttons that show only a picture, a "?" or an "X".
        {ProgramWindow::Entry, "SpeedButton4", u"Slett resultat"},
        {ProgramWindow::Entry, "SpeedButton17", u"Hjelp til navnesøk"},
        {ProgramWindow::Entry, "SpeedButton13", u"Skriv ut rapporten"},
        {ProgramWindow::Main, "utskriftsknapp", u"Skriv ut statuttene"},
        {ProgramWindow::Main, "SpeedButton23", u"Lukk teksten"},
        {ProgramWindow::Registry, "SpeedButton3", u"Hjelp"},
        {ProgramWindow::Registry, "ar", u"År"},
        // Option buttons whose words stand in a label beside them.
        {ProgramWindow::Registry, "Kvinner", u"Kvinner"},
        {ProgramWindow::DirectoryChooser, "dirny", u"Navn på ny rapportkatalog"},
        {ProgramWindow::Editor, "SpeedButton2", u"Åpne notater 1"},
        {ProgramWindow::Editor, "skrift", u"Skriftstørrelse"},
        // A caption that changes with the group keeps one name.
        {ProgramWindow::Entry, "Lagreknapp", u"Lagre resultatene i gruppen"},
    };
    for (const auto &check : spotChecks) {
        QTest::addRow("%s %s", windowName(check.window), check.control)
            << check.window << QString::fromLatin1(check.control) << QString::fromUtf16(check.name);
    }
}

void TestAccessibleNames::namesAreNorwegian()
{
    QFETCH(ProgramWindow, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget *widget = this->control(window, control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(widget->accessibleName(), name);
}

// What assistive technology reads through Qt's accessibility interface, for
// a field, a picture button and a control that is named from its hint only.
void TestAccessibleNames::screenReaderSaysTheName()
{
    const struct
    {
        ProgramWindow window;
        const char *control;
        const char16_t *says;
    } cases[] = {
        {ProgramWindow::Entry, "faar", u"Fødselsår"},
        {ProgramWindow::Editor, "SpeedButton5", u"Utskrift"},
        {ProgramWindow::Entry, "Inne", u"Innendørs"},
    };
    for (const auto &c : cases) {
        QWidget *widget = control(c.window, QString::fromLatin1(c.control));
        QVERIFY2(widget, c.control);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(reader, c.control);
        QCOMPARE(reader->text(QAccessible::Name), QString::fromUtf16(c.says));
    }

    // The field of a box that can be typed in says the box's name.
    int boxes = 0;
    for (const ProgramWindow which : kWindows) {
        for (const QComboBox *box : windows_.form(which)->findChildren<QComboBox *>()) {
            if (!box->lineEdit() || isQtPart(box))
                continue;
            ++boxes;
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(box->lineEdit());
            QVERIFY2(reader, qPrintable(box->objectName()));
            QCOMPARE(reader->text(QAccessible::Name), box->accessibleName());
        }
    }
    QCOMPARE(boxes, 3); // the editor's margin, font size and style

    // The main window is the program's window; the others are dialogs.
    QAccessibleInterface *main =
        QAccessible::queryAccessibleInterface(windows_.form(ProgramWindow::Main));
    QVERIFY(main);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), u"Skriv rapport for veteranserien"_qs);
    QAccessibleInterface *registry =
        QAccessible::queryAccessibleInterface(windows_.form(ProgramWindow::Registry));
    QVERIFY(registry);
    QCOMPARE(registry->role(), QAccessible::Dialog);
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessiblenames.moc"
