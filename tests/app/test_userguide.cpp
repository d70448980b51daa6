// The user guide in HTML as the build writes it beside the program: every
// picture it shows is in its folder, the key table is the program's key list,
// and `pontarel --brukerveiledning` finds it in the places the installers put
// it and hands it to the desktop (here a handler that records the address,
// so no browser opens).

#include "app/guidelauncher.h"
#include "platform/keylist.h"
#include "startup/userguide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool makeFile(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("<!DOCTYPE html>\n") > 0;
}

// The rows of every table in `html`, each as its cells' plain text.
QList<QStringList> tableRows(const QString &html)
{
    static const QRegularExpression row(u"<tr>(.*?)</tr>"_qs,
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(u"<t[dh][^>]*>(.*?)</t[dh]>"_qs,
                                         QRegularExpression::DotMatchesEverythingOption);
    QList<QStringList> rows;
    for (auto r = row.globalMatch(html); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
            cells << QTextDocumentFragment::fromHtml(c.next().captured(1)).toPlainText().trimmed();
        rows << cells;
    }
    return rows;
}

} // namespace

// Stands in for the desktop's browser: records what it was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPictureIsBesideThePage();
    void keyTableIsTheProgramsKeyList();
    void guideIsFoundWhereItIsInstalled_data();
    void guideIsFoundWhereItIsInstalled();
    void optionOpensTheGuideInTheBrowser();
    void missingGuideIsExplained();
    void cleanup();
    void cleanupTestCase();

private:
    QString page_;
    QDir folder_{QStringLiteral(PONTAREL_USERGUIDE_DIR)};
    UrlRecorder browser_;
};

void TestUserGuide::initTestCase()
{
    page_ = readText(folder_.filePath(u"index.html"_qs));
    QVERIFY2(page_.startsWith(u"<!DOCTYPE html>"), qPrintable(folder_.filePath(u"index.html"_qs)));
    QVERIFY(page_.contains(u"<title>PONTAREL brukerveiledning</title>"));
    QDesktopServices::setUrlHandler(u"file"_qs, &browser_, "open");
}

void TestUserGuide::cleanup()
{
    browser_.opened.clear();
}

void TestUserGuide::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(u"file"_qs);
}

// The page shows every picture the Markdown guide shows, each one a picture
// in the page's own folder, so the folder can be installed anywhere.
void TestUserGuide::everyPictureIsBesideThePage()
{
    const QString markdown = readText(QStringLiteral(PONTAREL_GUIDE));
    static const QRegularExpression shown(u"!\\[[^\\]]*\\]\\(([^)]+)\\)"_qs);
    QStringList inMarkdown;
    for (auto m = shown.globalMatch(markdown); m.hasNext();)
        inMarkdown << m.next().captured(1);
    QVERIFY(inMarkdown.size() >= 5);

    static const QRegularExpression image(u"<img[^>]*\\ssrc=\"([^\"]+)\""_qs);
    QStringList inPage;
    for (auto m = image.globalMatch(page_); m.hasNext();)
        inPage << m.next().captured(1);
    QCOMPARE(inPage, inMarkdown);

    for (const QString &source : std::as_const(inPage)) {
        QVERIFY2(!QDir::isAbsolutePath(source) && !source.startsWith(u".."), qPrintable(source));
        const QImage picture(folder_.filePath(source));
        QVERIFY2(!picture.isNull() && picture.width() > 100, qPrintable(source));
    }
    // The example season file the guide links to lies beside it too.
    QVERIFY(page_.contains(u"href=\"sesong-eksempel.csv\""));
    QVERIFY(QFileInfo(folder_.filePath(u"sesong-eksempel.csv"_qs)).size() > 0);
}

// Every key of the program's list is a row of the page's key table, as the
// Markdown guide's table is (test_keylist); a browser shows a run of blanks as
// one.
void TestUserGuide::keyTableIsTheProgramsKeyList()
{
    const QList<QStringList> rows = tableRows(page_);
    const QStringList heading{u"Vindu"_qs, u"Knapp eller felt"_qs, u"Tast"_qs, u"Hva skjer"_qs};
    const qsizetype first = rows.indexOf(heading);
    QVERIFY2(first >= 0, "no key table");
    qsizetype at = first + 1;
    for (const keylist::Key &key : keylist::keys()) {
        const QStringList expected{keylist::screenName(key.screen),
                                   u"«"_qs + key.step.toString().simplified() + u"»"_qs,
                                   keylist::keyText(key.keys), key.action.toString().simplified()};
        QVERIFY2(at < rows.size(), qPrintable(u"missing: "_qs + expected.join(u" | "_qs)));
        QCOMPARE(rows.at(at), expected);
        ++at;
    }
}

void TestUserGuide::guideIsFoundWhereItIsInstalled_data()
{
    QTest::addColumn<QStringList>("files"); // below the temporary folder
    QTest::addColumn<QString>("program");   // the program's folder
    QTest::addColumn<QString>("found");     // empty: none

    const QString beside = u"PONTAREL/brukerveiledning/index.html"_qs;
    const QString shared = u"usr/share/pontarel/brukerveiledning/index.html"_qs;
    QTest::newRow("beside the program (Windows, build tree)")
        << QStringList{beside} << u"PONTAREL"_qs << beside;
    QTest::newRow("under share (Debian package)")
        << QStringList{shared, u"usr/bin/pontarel"_qs} << u"usr/bin"_qs << shared;
    QTest::newRow("beside the program comes first")
        << QStringList{u"usr/bin/brukerveiledning/index.html"_qs, shared} << u"usr/bin"_qs
        << u"usr/bin/brukerveiledning/index.html"_qs;
    QTest::newRow("another program's share")
        << QStringList{u"usr/share/annet/brukerveiledning/index.html"_qs} << u"usr/bin"_qs
        << QString();
    QTest::newRow("nothing installed") << QStringList() << u"usr/bin"_qs << QString();
}

void TestUserGuide::guideIsFoundWhereItIsInstalled()
{
    QFETCH(QStringList, files);
    QFETCH(QString, program);
    QFETCH(QString, found);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &file : std::as_const(files))
        QVERIFY(makeFile(root.filePath(file)));
    QVERIFY(QDir(root.path()).mkpath(program));

    const QString guide = userguide::find(root.filePath(program));
    if (found.isEmpty()) {
        QVERIFY2(guide.isEmpty(), qPrintable(guide));
        return;
    }
    QCOMPARE(QFileInfo(guide).canonicalFilePath(),
             QFileInfo(root.filePath(found)).canonicalFilePath());
}

// The option hands the desktop the guide's own file, found from the folder
// the program runs from.
void TestUserGuide::optionOpensTheGuideInTheBrowser()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString guide = root.filePath(u"Programmer/PONTAREL/brukerveiledning/index.html"_qs);
    QVERIFY(makeFile(guide));

    QCOMPARE(openUserGuide(root.filePath(u"Programmer/PONTAREL"_qs)), QString());
    QCOMPARE(browser_.opened, QList<QUrl>{QUrl::fromLocalFile(guide)});

    // The guide the build writes beside the program is found the same way.
    browser_.opened.clear();
    QCOMPARE(openUserGuide(QFileInfo(folder_.path()).path()), QString());
    QCOMPARE(browser_.opened, QList<QUrl>{QUrl::fromLocalFile(folder_.filePath(u"index.html"_qs))});
}

// Without the guide nothing is opened, and the message says where it was
// looked for.
void TestUserGuide::missingGuideIsExplained()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(u"usr/bin"_qs));
    const QString message = openUserGuide(root.filePath(u"usr/bin"_qs));
    QVERIFY(browser_.opened.isEmpty());
    QVERIFY2(message.startsWith(u"Fant ikke brukerveiledningen."), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(
                 root.filePath(u"usr/share/pontarel/brukerveiledning/index.html"_qs))),
             qPrintable(message));
    QVERIFY(message.contains(u"Installer PONTAREL på nytt"));
}

QTEST_MAIN(TestUserGuide)
#include "test_userguide.moc"
