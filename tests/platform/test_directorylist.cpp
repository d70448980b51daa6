#include "platform/directorylist.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestDirectoryList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsParentsAndSubdirectories();
    void doubleClickEnters();
    void doubleClickOnParentGoesUp();
    void setDirectoryFailsWithoutChange();
    void rereadShowsNewDirectory();
    void enterKeyDoesNotEnter();
    void rootShowsItsPath();

private:
    // base/lag1, base/Lag 2 (sorted without letter case: blank before digit), base/Ølen,
    // base/.skjult, and a file that is no directory.
    QString makeTree();
    int rowOf(const ui::DirectoryList &list, const QString &name) const;
    void doubleClickRow(ui::DirectoryList &list, int row);

    QString startDir_;
    QTemporaryDir temp_;
};

void TestDirectoryList::init()
{
    startDir_ = QDir::currentPath();
}

void TestDirectoryList::cleanup()
{
    QDir::setCurrent(startDir_);
}

QString TestDirectoryList::makeTree()
{
    QDir base(temp_.path());
    base.mkpath(u"base/lag1"_qs);
    base.mkpath(u"base/Lag 2"_qs);
    base.mkpath(u"base/Ølen"_qs);
    base.mkpath(u"base/.skjult"_qs);
    QFile file(base.filePath(u"base/RAPPORT.VSR"_qs));
    file.open(QIODevice::WriteOnly);
    return QDir(base.filePath(u"base"_qs)).canonicalPath();
}

int TestDirectoryList::rowOf(const ui::DirectoryList &list, const QString &name) const
{
    return int(list.names().indexOf(name));
}

void TestDirectoryList::doubleClickRow(ui::DirectoryList &list, int row)
{
    // A real double click is a click followed by the double-click event;
    // QTest sends only the latter.
    const QRect rect = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

void TestDirectoryList::showsParentsAndSubdirectories()
{
    const QString base = makeTree();
    QVERIFY(QDir::setCurrent(base));
    ui::DirectoryList list;
    QLabel label;
    list.setPathLabel(&label);

    QCOMPARE(list.directory(), QDir::toNativeSeparators(base));
    QCOMPARE(label.text(), list.directory());

    const QStringList names = list.names();
    const int depth = int(QDir::fromNativeSeparators(base).count(u'/'));
    QCOMPARE(names.size(), depth + 1 + 3);
    // The root of the drive the directory is on: «/» here, «Z:\» for a test
    // under Wine, whose system drive C: is another.
    const QString root = QDir::fromNativeSeparators(base).section(u'/', 0, 0) + u'/';
    QCOMPARE(names.first(), QDir::toNativeSeparators(root));
    QCOMPARE(names.at(depth), u"base"_qs);
    QCOMPARE(names.mid(depth + 1), (QStringList{u"Lag 2"_qs, u"lag1"_qs, u"Ølen"_qs}));
    QCOMPARE(list.currentRow(), depth);
    QCOMPARE(list.item(depth + 1)->data(ui::DirectoryList::DepthRole).toInt(), depth + 1);
}

void TestDirectoryList::doubleClickEnters()
{
    const QString base = makeTree();
    QVERIFY(QDir::setCurrent(base));
    ui::DirectoryList list;
    QLabel label;
    list.setPathLabel(&label);
    list.resize(300, 600);
    list.show();
    QSignalSpy changed(&list, &ui::DirectoryList::directoryChanged);

    doubleClickRow(list, rowOf(list, u"Ølen"_qs));
    const QString expected = QDir::toNativeSeparators(base + u"/Ølen"_qs);
    QCOMPARE(QDir::currentPath(), QDir::fromNativeSeparators(expected));
    QCOMPARE(list.directory(), expected);
    QCOMPARE(label.text(), expected);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(list.names().last(), u"Ølen"_qs); // no subdirectories below it
}

void TestDirectoryList::doubleClickOnParentGoesUp()
{
    const QString base = makeTree();
    QVERIFY(QDir::setCurrent(base + u"/lag1"_qs));
    ui::DirectoryList list;
    list.resize(300, 600);
    list.show();
    doubleClickRow(list, rowOf(list, u"base"_qs));
    QCOMPARE(QDir::currentPath(), base);
    QVERIFY(list.names().contains(u"Lag 2"_qs));
}

void TestDirectoryList::setDirectoryFailsWithoutChange()
{
    const QString base = makeTree();
    QVERIFY(QDir::setCurrent(base));
    ui::DirectoryList list;
    QLabel label;
    list.setPathLabel(&label);
    QSignalSpy changed(&list, &ui::DirectoryList::directoryChanged);

    QVERIFY(!list.setDirectory(base + u"/finnes ikke"_qs));
    QVERIFY(!list.setDirectory(base + u"/RAPPORT.VSR"_qs));
    QCOMPARE(QDir::currentPath(), base);
    QCOMPARE(list.directory(), QDir::toNativeSeparators(base));
    QCOMPARE(changed.size(), 0);

    QVERIFY(list.setDirectory(base + u"/Lag 2"_qs));
    QCOMPARE(QDir::currentPath(), base + u"/Lag 2"_qs);
    QCOMPARE(label.text(), QDir::toNativeSeparators(base + u"/Lag 2"_qs));

    // The list keeps its own directory when the working directory is moved
    // behind its back, and going back to it works.
    QVERIFY(QDir::setCurrent(base));
    QCOMPARE(list.directory(), QDir::toNativeSeparators(base + u"/Lag 2"_qs));
    QVERIFY(list.setDirectory(base));
    QCOMPARE(changed.size(), 2);
}

void TestDirectoryList::rereadShowsNewDirectory()
{
    const QString base = makeTree();
    QVERIFY(QDir::setCurrent(base));
    ui::DirectoryList list;
    QVERIFY(QDir().mkdir(u"Nytt lag"_qs));
    QVERIFY(!list.names().contains(u"Nytt lag"_qs));
    list.reread();
    QVERIFY(list.names().contains(u"Nytt lag"_qs));
    QCOMPARE(QDir::currentPath(), base); // not entered
}

void TestDirectoryList::enterKeyDoesNotEnter()
{
    const QString base = makeTree();
    QVERIFY(QDir::setCurrent(base));
    ui::DirectoryList list;
    list.show();
    list.setCurrentRow(rowOf(list, u"lag1"_qs));
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(QDir::currentPath(), base);
}

void TestDirectoryList::rootShowsItsPath()
{
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
    ui::DirectoryList list;
    QCOMPARE(list.directory(), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(list.names().first(), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(list.currentRow(), 0);
}

QTEST_MAIN(TestDirectoryList)
#include "test_directorylist.moc"
