// Qt's own dialogs and buttons speak Bokmål once the program's translation is
// loaded, and no window a secretary can reach shows an English word beyond
// the few texts the program keeps as they always were.

#include "app/programwindows.h"
#include "entry/seasonwindow.h"
#include "platform/form.h"
#include "platform/translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// English words a secretary could meet in Qt's dialogs and menus, none of
// them a Norwegian word too.
const QStringList kEnglish = {
    u"Look"_qs,     u"in"_qs,        u"File"_qs,    u"name"_qs,   u"Files"_qs,   u"of"_qs,
    u"type"_qs,     u"Open"_qs,      u"Save"_qs,    u"Cancel"_qs, u"Back"_qs,    u"Forward"_qs,
    u"Parent"_qs,   u"Directory"_qs, u"Create"_qs,  u"New"_qs,    u"Folder"_qs,  u"View"_qs,
    u"Detail"_qs,   u"Sidebar"_qs,   u"Name"_qs,    u"Size"_qs,   u"Date"_qs,    u"Modified"_qs,
    u"Rename"_qs,   u"Delete"_qs,    u"Show"_qs,    u"hidden"_qs, u"places"_qs,  u"Recent"_qs,
    u"Computer"_qs, u"Go"_qs,        u"Change"_qs,  u"mode"_qs,   u"Choose"_qs,  u"Yes"_qs,
    u"No"_qs,       u"Close"_qs,     u"Help"_qs,    u"Undo"_qs,   u"Redo"_qs,    u"Cut"_qs,
    u"Copy"_qs,     u"Paste"_qs,     u"Select"_qs,  u"All"_qs,    u"Insert"_qs,  u"Print"_qs,
    u"Edit"_qs,     u"the"_qs,       u"and"_qs,     u"Scroll"_qs, u"Details"_qs, u"Abort"_qs,
    u"Retry"_qs,    u"Ignore"_qs,    u"Discard"_qs, u"Apply"_qs,  u"Reset"_qs,   u"Unknown"_qs,
};

// The texts the program keeps in English, as they always were.
const QStringList kKept = {u"&File"_qs, u"&Edit"_qs, u"Print"_qs, u"Print rapport"_qs,
                           u"Print statutter"_qs};

// The English words of `text`.
QStringList englishWords(const QString &text)
{
    // A kept text passes whole; it is compared after trimming but before '&' is removed, so
    // "&File" passes while "File" alone is reported.
    if (kKept.contains(text.trimmed()))
        return {};
    QStringList found;
    // Mnemonic ampersands are dropped, so "&Open" is matched as "Open".
    const QString plain = QString(text).remove(u'&');
    // Any run of characters that are not letters splits words, so "Files of type:" gives "Files",
    // "of" and "type". The match is case-sensitive, and a repeated word is listed each time.
    for (const QString &word :
         plain.split(QRegularExpression(u"[^\\p{L}]+"_qs), Qt::SkipEmptyParts)) {
        if (kEnglish.contains(word))
            found.append(word);
    }
    return found;
}

// Every text a user sees in `window`: captions, labels, hints, menu items,
// list headings and the title.
QStringList visibleTexts(QWidget *window)
{
    // The window title counts too, and findChildren walks all descendants, not only direct
    // children.
    QStringList texts{window->windowTitle()};
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Every widget's tooltip is taken whatever its type, so one widget can add more than one
        // text.
        texts.append(widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.append(label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts.append(button->text());
        if (auto *menu = qobject_cast<QMenu *>(widget))
            texts.append(menu->title());
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            texts.append(line->placeholderText());
        if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            // A header without a model has no section texts to read.
            if (header->model()) {
                for (int s = 0; s < header->count(); ++s)
                    texts.append(header->model()->headerData(s, header->orientation()).toString());
            }
        }
    }
    // Actions are searched separately because they are not widgets; this is how menu items get
    // checked.
    for (QAction *action : window->findChildren<QAction *>()) {
        texts.append(action->text());
        // A tooltip equal to the text without '&' is left out, so the same words are not reported
        // twice.
        texts.append(action->toolTip() == QString(action->text()).remove(u'&') ? QString()
                                                                               : action->toolTip());
    }
    // Empty texts, from widgets without a caption or tooltip, are removed.
    texts.removeAll(QString());
    return texts;
}

QStringList englishIn(const QStringList &texts)
{
    QStringList wrong;
    for (const QString &text : texts) {
        // Each offending text becomes one entry, such as «Open»: Open, so a failure shows both the
        // text and the words in it.
        if (const QStringList words = englishWords(text); !words.isEmpty())
            wrong.append(u"«"_qs + text + u"»: "_qs + words.join(u", "_qs));
    }
    return wrong;
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    // The translation is installed once for all the tests; if this fails, the whole test case
    // stops here.
    void initTestCase() { QVERIFY(ui::installNorwegianTranslation()); }
    void fileChooserSpeaksBokmal_data();
    void fileChooserSpeaksBokmal();
    void standardButtonsSpeakBokmal();
    void textMenusSpeakBokmal();
    void programWindowsHaveNoEnglishWord();
};

void TestTranslation::fileChooserSpeaksBokmal_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Velg resultatfil") << false;
    QTest::newRow("Lagre Som") << true;
}

// The choosers of the season window and the editor, as the program opens
// them where the desktop lends it none of its own.
void TestTranslation::fileChooserSpeaksBokmal()
{
    QFETCH(bool, save);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFileDialog chooser(nullptr, save ? u"Lagre Som"_qs : u"Velg resultatfil"_qs, dir.path(),
                        save ? u"Tekstfiler (*.txt)"_qs
                             : u"Tekstfiler fra regneark (*.txt *.csv *.tsv);;Alle filer (*)"_qs);
    // Only Qt's own dialog has child widgets that visibleTexts can read.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const QStringList texts = visibleTexts(&chooser);
    QStringList wrong = englishIn(texts);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n"_qs)));
    // Every expected Bokmål caption must also be present, so the check fails when a text is absent
    // and not only when it is English.
    for (const QString &expected :
         {u"Se i:"_qs, u"Fil&navn:"_qs, u"Filtype:"_qs, u"Avbryt"_qs, u"Tilbake"_qs,
          u"Overordnet mappe"_qs, u"Opprett ny mappe"_qs, u"Liste"_qs, u"Detaljer"_qs,
          save ? u"&Lagre"_qs : u"&Åpne"_qs, u"Navn"_qs, u"Størrelse"_qs, u"Endret"_qs})
        QVERIFY2(texts.contains(expected), qPrintable(expected + u"\n"_qs + texts.join(u" | "_qs)));
}

void TestTranslation::standardButtonsSpeakBokmal()
{
    QMessageBox box(QMessageBox::Question, u"PONTAREL"_qs, u"Bekreft at du vil avslutte."_qs,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    QStringList captions;
    for (QAbstractButton *button : box.buttons())
        captions.append(button->text());
    // Sorting removes the platform's button order; '&' sorts before letters, giving "&Ja", "&Nei",
    // "Avbryt", "OK".
    captions.sort();
    QCOMPARE(captions, (QStringList{u"&Ja"_qs, u"&Nei"_qs, u"Avbryt"_qs, u"OK"_qs}));
}

// The context menus of the fields and of the editor's text.
void TestTranslation::textMenusSpeakBokmal()
{
    QLineEdit field;
    field.setText(u"Ola"_qs);
    QPlainTextEdit text;
    text.setPlainText(u"Ola"_qs);
    for (QMenu *menu : {field.createStandardContextMenu(), text.createStandardContextMenu()}) {
        QStringList items;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                items.append(action->text().section(u'\t', 0, 0));
        }
        // englishIn runs a second time only to build the failure message.
        QVERIFY2(englishIn(items).isEmpty(), qPrintable(englishIn(items).join(u"\n"_qs)));
        QVERIFY2(items.contains(u"&Kopier"_qs) && items.contains(u"&Lim inn"_qs) &&
                     items.contains(u"Merk alt"_qs),
                 qPrintable(items.join(u" | "_qs)));
        // The menus from createStandardContextMenu belong to the caller, so each one is deleted
        // here.
        delete menu;
    }
}

void TestTranslation::programWindowsHaveNoEnglishWord()
{
    ProgramWindows windows;
    // With quitProgram doing nothing, a call to it during the checks cannot end the test run.
    windows.quitProgram = [] {
    };
    windows.createWindows();
    QStringList wrong;
    for (const ProgramWindow which :
         {ProgramWindow::Main, ProgramWindow::About, ProgramWindow::Registry,
          ProgramWindow::DirectoryChooser, ProgramWindow::Entry, ProgramWindow::Editor}) {
        ui::Form *form = windows.form(which);
        QVERIFY(form);
        wrong += englishIn(visibleTexts(form));
    }
    // The season window is built on its own here, outside the six forms looked up through windows.
    Tsesongform season;
    wrong += englishIn(visibleTexts(&season));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n"_qs)));
}

QTEST_MAIN(TestTranslation)
#include "test_translation.moc"
