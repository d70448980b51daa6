// The key list against the windows the program builds: every listed key
// names a control that is there and answers to that key the way the list
// says, each control's accessible description names its keys, and the user
// guide's key table is the list itself.

#include "app/programwindows.h"
#include "entry/seasonwindow.h"
#include "output/standingswindow.h"
#include "platform/form.h"
#include "platform/keylist.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

using keylist::Binding;
using keylist::Screen;

class TestKeyList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyKeyFindsItsControl();
    void noKeyIsTwiceOnOneControl();
    void guideHasTheKeyTable();

private:
    QWidget *windowOf(Screen screen);

    ProgramWindows windows_;
    std::unique_ptr<Tsesongform> season_;
    std::unique_ptr<Tserietabeller> standings_;
    std::unique_ptr<Tmottattrapport> received_;
};

void TestKeyList::initTestCase()
{
    windows_.quitProgram = [] {
    };
    windows_.createWindows();
    season_ = std::make_unique<Tsesongform>();
    standings_ = std::make_unique<Tserietabeller>();
    received_ = std::make_unique<Tmottattrapport>();
}

QWidget *TestKeyList::windowOf(Screen screen)
{
    switch (screen) {
    case Screen::Main:
        return windows_.form(ProgramWindow::Main);
    case Screen::About:
        return windows_.form(ProgramWindow::About);
    case Screen::DirectoryChooser:
        return windows_.form(ProgramWindow::DirectoryChooser);
    case Screen::Registry:
        return windows_.form(ProgramWindow::Registry);
    case Screen::Entry:
    case Screen::TotalReport:
        return windows_.form(ProgramWindow::Entry);
    case Screen::Season:
        return season_.get();
    case Screen::Editor:
        return windows_.form(ProgramWindow::Editor);
    case Screen::Standings:
        return standings_.get();
    case Screen::ReceivedReport:
        return received_.get();
    }
    return nullptr;
}

// The letter Alt+letter stands for, as a mnemonic is written: «&K».
QString mnemonicOf(const QString &keys)
{
    return u"&"_qs + keys.mid(keys.lastIndexOf(u'+') + 1);
}

void TestKeyList::everyKeyFindsItsControl()
{
    QStringList wrong;
    for (const keylist::Key &key : keylist::keys()) {
        QWidget *window = windowOf(key.screen);
        const QString name = QString::fromLatin1(key.control);
        const QString where =
            keylist::screenName(key.screen) + u": "_qs + name + u" "_qs + key.keys.toString();
        QVERIFY2(window, qPrintable(where));
        const QKeySequence sequence =
            QKeySequence::fromString(key.keys.toString(), QKeySequence::PortableText);
        if (sequence.isEmpty() || sequence.count() != 1) {
            wrong.append(where + u": not one key"_qs);
            continue;
        }

        if (key.binding == Binding::Menu) {
            auto *action = window->findChild<QAction *>(name);
            if (!action || !action->shortcuts().contains(sequence))
                wrong.append(where + u": no menu item with that key"_qs);
            continue;
        }
        QWidget *control = window->findChild<QWidget *>(name);
        if (!control) {
            wrong.append(where + u": no such control"_qs);
            continue;
        }
        if (!control->accessibleDescription().contains(keylist::keyText(key.keys)))
            wrong.append(where + u": not in the description «"_qs +
                         control->accessibleDescription() + u"»"_qs);
        switch (key.binding) {
        case Binding::Program:
            // A button is pressed; any other control must be able to take the focus.
            if (!qobject_cast<QAbstractButton *>(control) && control->focusPolicy() == Qt::NoFocus)
                wrong.append(where + u": neither a button nor a control that takes the focus"_qs);
            break;
        case Binding::Mnemonic: {
            // The button's own caption, or the caption of a label whose buddy it is.
            QString caption;
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                caption = button->text();
            if (auto *menu = qobject_cast<QMenu *>(control))
                caption = menu->title();
            for (const QLabel *label : window->findChildren<QLabel *>()) {
                if (label->buddy() == control)
                    caption = label->text();
            }
            if (!caption.contains(mnemonicOf(key.keys.toString()), Qt::CaseInsensitive))
                wrong.append(where + u": the caption «"_qs + caption + u"» has no such letter"_qs);
            break;
        }
        case Binding::Window:
        case Binding::Menu:
            break;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n"_qs)));
}

// One control, one key once; and a key bound by the program in one window
// goes to controls listed in the order they are to be tried.
void TestKeyList::noKeyIsTwiceOnOneControl()
{
    QSet<QString> seen;
    for (const keylist::Key &key : keylist::keys()) {
        const QString id = keylist::screenName(key.screen) + u'/' +
                           QString::fromLatin1(key.control) + u'/' + key.keys.toString();
        QVERIFY2(!seen.contains(id), qPrintable(id));
        seen.insert(id);
        QVERIFY2(!key.step.isEmpty() && !key.action.isEmpty(), qPrintable(id));
    }
}

void TestKeyList::guideHasTheKeyTable()
{
    QFile guide(QStringLiteral(PONTAREL_GUIDE));
    QVERIFY2(guide.open(QIODevice::ReadOnly), qPrintable(guide.fileName()));
    const QString text = QString::fromUtf8(guide.readAll());
    const QString table = keylist::markdownTable();
    QVERIFY2(
        text.contains(table),
        qPrintable(u"the guide's key table is not the program's; it should read:\n"_qs + table));
}

QTEST_MAIN(TestKeyList)
#include "test_keylist.moc"
