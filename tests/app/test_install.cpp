// Installs the build into a temporary prefix with `cmake --install` and checks
// what a desktop user gets: the two programs, a desktop entry that starts the
// program in its report directory, the icon, the AppStream metadata and the
// manual pages that Debian's tools accept, the README with every screenshot
// it shows, and the user guide with its own menu entry.

#include "startup/userguide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

struct Run
{
    int status = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        result.output = u"%1 did not finish: %2"_qs.arg(program, process.errorString());
        return result;
    }
    result.status = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The value of `key` in the [Desktop Entry] group.
QString desktopValue(const QString &entry, const QString &key)
{
    const QRegularExpression line(u"^"_qs + QRegularExpression::escape(key) + u"=(.*)$"_qs,
                                  QRegularExpression::MultilineOption);
    return line.match(entry).captured(1);
}

// Called last in a test: a skip or a failure here ends that test as its own
// would.
void checkDesktopFileValid(const QString &file)
{
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_qs);
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
    const Run validation = run(validator, {file});
    QVERIFY2(validation.status == 0 && validation.output.trimmed().isEmpty(),
             qPrintable(validation.output));
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programsRunFromTheirInstalledPlace_data();
    void programsRunFromTheirInstalledPlace();
    void desktopEntryStartsInTheReportDirectory();
    void iconIsScalable();
    void appStreamMetadataIsValid();
    void versionWithoutDisplay_data();
    void versionWithoutDisplay();
    void manualPagesRender_data();
    void manualPagesRender();
    void readmeFindsItsScreenshots();
    void userGuideHasItsMenuEntry();
    void installedProgramOpensTheUserGuide();

private:
    QTemporaryDir prefix_;
    QString path(const QString &relative) const { return QDir(prefix_.path()).filePath(relative); }
};

void TestInstall::initTestCase()
{
    QVERIFY(prefix_.isValid());
    const Run install =
        run(QStringLiteral(PONTAREL_CMAKE_COMMAND),
            {u"--install"_qs, QStringLiteral(PONTAREL_BINARY_DIR), u"--prefix"_qs, prefix_.path()});
    QVERIFY2(install.status == 0, qPrintable(install.output));
}

void TestInstall::programsRunFromTheirInstalledPlace_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");

    QTest::newRow("pontarel usage")
        << u"bin/pontarel"_qs << QStringList{u"--help"_qs} << u"--default-directory"_qs;
    QTest::newRow("points calculator")
        << u"bin/pontarel-cli"_qs
        << QStringList{u"points"_qs, u"--gender"_qs, u"menn"_qs,  u"--year"_qs, u"2023"_qs,
                       u"--born"_qs, u"1971"_qs,     u"100 m"_qs, u"12,34"_qs}
        << u"MV50-54"_qs;
}

void TestInstall::programsRunFromTheirInstalledPlace()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const QFileInfo info(path(program));
    QVERIFY2(info.isFile() && info.isExecutable(), qPrintable(info.filePath()));
    const Run result = run(info.filePath(), arguments);
    QVERIFY2(result.status == 0, qPrintable(result.output));
    QVERIFY2(result.output.contains(says), qPrintable(result.output));
}

void TestInstall::desktopEntryStartsInTheReportDirectory()
{
    const QString file = path(u"share/applications/pontarel.desktop"_qs);
    const QString entry = readText(file);
    QVERIFY2(!entry.isEmpty(), qPrintable(file));
    QVERIFY(entry.startsWith(u"[Desktop Entry]\n"));

    // The command is an installed program with the option that makes it
    // start in ~/Pontarel, as the start script does.
    const QStringList command = desktopValue(entry, u"Exec"_qs).split(u' ');
    QCOMPARE(command, (QStringList{u"pontarel"_qs, u"--default-directory"_qs}));
    QVERIFY(QFileInfo(path(u"bin/"_qs + command.first())).isExecutable());
    QCOMPARE(desktopValue(entry, u"Icon"_qs), u"pontarel"_qs);
    QVERIFY(desktopValue(entry, u"Name"_qs).contains(u"PONTAREL"));
    QVERIFY(desktopValue(entry, u"Comment"_qs).contains(u"veteranserien"));
    QVERIFY(desktopValue(entry, u"Categories"_qs).split(u';').contains(u"Office"_qs));

    checkDesktopFileValid(file);
}

void TestInstall::iconIsScalable()
{
    QFile icon(path(u"share/icons/hicolor/scalable/apps/pontarel.svg"_qs));
    QVERIFY2(icon.open(QIODevice::ReadOnly), qPrintable(icon.fileName()));
    QXmlStreamReader xml(&icon);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), u"svg");
    QCOMPARE(xml.namespaceUri(), u"http://www.w3.org/2000/svg");
    QVERIFY(xml.attributes().hasAttribute(u"viewBox"_qs));
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

// The software centre's description of the program: valid under AppStream's
// own validator (without the network), launched by the installed desktop entry,
// its screenshots the program's own.
void TestInstall::appStreamMetadataIsValid()
{
    const QString file = path(u"share/metainfo/no.pontarel.pontarel.metainfo.xml"_qs);
    const QString metadata = readText(file);
    QVERIFY2(metadata.contains(u"<launchable type=\"desktop-id\">pontarel.desktop</launchable>"),
             qPrintable(file));
    QVERIFY(metadata.contains(u"<summary xml:lang=\"nb\">"));
    QVERIFY(QFileInfo::exists(path(u"share/applications/pontarel.desktop"_qs)));

    // Every screenshot it names is one the package carries beside the README,
    // which is what gets published under the metadata's web address.
    const QRegularExpression image(u"<image>[^<]*/([^/<]+\\.png)</image>"_qs);
    int images = 0;
    for (auto match = image.globalMatch(metadata); match.hasNext(); ++images) {
        const QString name = match.next().captured(1);
        QVERIFY2(QFileInfo(path(u"share/doc/pontarel/docs/screenshots/"_qs + name)).size() > 0,
                 qPrintable(name));
    }
    QVERIFY(images > 0);

    const QString validator = QStandardPaths::findExecutable(u"appstreamcli"_qs);
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (package appstream)");
    const Run validation = run(validator, {u"validate"_qs, u"--no-net"_qs, u"--pedantic"_qs, file});
    QVERIFY2(validation.status == 0 && validation.output.contains(u"successful"_qs) &&
                 !validation.output.contains(u"I: "_qs) && !validation.output.contains(u"W: "_qs),
             qPrintable(validation.output));
}

void TestInstall::versionWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("line");
    QTest::newRow("pontarel") << u"pontarel"_qs << u"PONTAREL " PONTAREL_VERSION "\n"_qs;
    QTest::newRow("pontarel-cli") << u"pontarel-cli"_qs
                                  << u"pontarel-cli " PONTAREL_VERSION "\n"_qs;
}

// Each installed program tells its version, the one CMake builds, without a
// display to show windows on.
void TestInstall::versionWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, line);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs, u"QT_QPA_PLATFORM"_qs})
        environment.remove(name);
    const Run version = run(path(u"bin/"_qs + program), {u"--version"_qs}, environment);
    QCOMPARE(version.status, 0);
    QCOMPARE(version.output, line);
}

void TestInstall::manualPagesRender_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("pontarel") << u"pontarel"_qs;
    QTest::newRow("pontarel-cli") << u"pontarel-cli"_qs;
}

// Each program's manual page is installed compressed, renders without a
// warning from groff, and shows every command and option that the program's
// own --help shows in its usage lines, so the page cannot fall behind it.
void TestInstall::manualPagesRender()
{
    QFETCH(QString, program);
    const QString file = path(u"share/man/man1/%1.1.gz"_qs.arg(program));
    QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));

    const Run help = run(path(u"bin/"_qs + program), {u"--help"_qs});
    QVERIFY2(help.status == 0, qPrintable(help.output));
    // The commands («pontarel-cli report [--dir ...», not «pontarel» inside
    // «pontarel-cli») and every option the help names.
    const QRegularExpression command(u"(?<![\\w-])"_qs + QRegularExpression::escape(program) +
                                     u"(?![\\w-])[ \\t]+([a-z][a-z-]*)"_qs);
    const QRegularExpression option(u"(?<![\\w-])--[a-z][a-z-]*"_qs);
    QStringList commands;
    QStringList options;
    for (auto match = command.globalMatch(help.output); match.hasNext();)
        commands << match.next().captured(1);
    for (auto match = option.globalMatch(help.output); match.hasNext();)
        options << match.next().captured(0);
    commands.removeDuplicates();
    options.removeDuplicates();
    QVERIFY2(!options.isEmpty(), qPrintable(help.output));

    const QString man = QStandardPaths::findExecutable(u"man"_qs);
    if (man.isEmpty())
        QSKIP("man is not installed (package man-db)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
    environment.insert(u"MANWIDTH"_qs, u"80"_qs);
    const Run rendered =
        run(man, {u"--warnings"_qs, u"-E"_qs, u"UTF-8"_qs, u"-l"_qs, file}, environment);
    QVERIFY2(rendered.status == 0, qPrintable(rendered.output));
    QVERIFY2(!rendered.output.contains(u"warning"_qs), qPrintable(rendered.output));
    const auto shows = [&](const QString &pattern) {
        return QRegularExpression(pattern).match(rendered.output).hasMatch();
    };
    for (const QString &word : std::as_const(commands)) {
        QVERIFY2(shows(QRegularExpression::escape(program) + u"\\s+"_qs +
                       QRegularExpression::escape(word) + u"(?![\\w-])"_qs),
                 qPrintable(program + u' ' + word + u" is not in "_qs + file));
    }
    for (const QString &word : std::as_const(options)) {
        QVERIFY2(shows(u"(?<![\\w-])"_qs + QRegularExpression::escape(word) + u"(?![\\w-])"_qs),
                 qPrintable(word + u" is not in "_qs + file));
    }
}

void TestInstall::readmeFindsItsScreenshots()
{
    const QDir docs(path(u"share/doc/pontarel"_qs));
    const QString readme = readText(docs.filePath(u"README.md"_qs));
    QVERIFY(readme.contains(u"# PONTAREL"));

    // Every picture the README shows or links, found beside the installed README.
    const QRegularExpression picture(u"\\]\\((docs/screenshots/[^)]+\\.png)\\)"_qs);
    int pictures = 0;
    for (auto match = picture.globalMatch(readme); match.hasNext(); ++pictures) {
        const QString relative = match.next().captured(1);
        QVERIFY2(QFileInfo(docs.filePath(relative)).size() > 0, qPrintable(relative));
    }
    QVERIFY(pictures > 0);
}

// The guide's menu entry asks the installed program to open the guide, and
// the program finds it from its own folder, with every picture it shows.
void TestInstall::userGuideHasItsMenuEntry()
{
    const QString file = path(u"share/applications/pontarel-brukerveiledning.desktop"_qs);
    const QString entry = readText(file);
    QVERIFY2(entry.startsWith(u"[Desktop Entry]\n"), qPrintable(file));
    QCOMPARE(desktopValue(entry, u"Name"_qs), u"PONTAREL brukerveiledning"_qs);
    QCOMPARE(desktopValue(entry, u"Exec"_qs), u"pontarel --brukerveiledning"_qs);
    QCOMPARE(desktopValue(entry, u"Icon"_qs), u"pontarel"_qs);

    const QString guide = userguide::find(path(u"bin"_qs));
    QCOMPARE(guide, path(u"share/pontarel/brukerveiledning/index.html"_qs));
    const QString page = readText(guide);
    const QRegularExpression image(u"<img[^>]*\\ssrc=\"([^\"]+)\""_qs);
    int images = 0;
    for (auto match = image.globalMatch(page); match.hasNext(); ++images) {
        const QString source = match.next().captured(1);
        QVERIFY2(QFileInfo(QFileInfo(guide).dir().filePath(source)).size() > 0, qPrintable(source));
    }
    QVERIFY(images > 0);

    checkDesktopFileValid(file);
}

// The installed program, started as the menu entry starts it on a desktop
// (a virtual X display here), hands the desktop the installed guide. The
// desktop's opener is a stand-in `xdg-open` first on PATH, which writes down
// what it was given instead of starting a browser.
void TestInstall::installedProgramOpensTheUserGuide()
{
    const QString xvfbRun = QStandardPaths::findExecutable(u"xvfb-run"_qs);
    if (xvfbRun.isEmpty())
        QSKIP("xvfb-run is not installed (package xvfb)");
    QTemporaryDir fake;
    QVERIFY(fake.isValid());
    const QString opener = fake.filePath(u"xdg-open"_qs);
    const QString opened = fake.filePath(u"opened"_qs);
    {
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
    }
    QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         {u"QT_QPA_PLATFORM"_qs, u"XDG_CURRENT_DESKTOP"_qs, u"DESKTOP_SESSION"_qs,
          u"KDE_FULL_SESSION"_qs, u"GNOME_DESKTOP_SESSION_ID"_qs, u"BROWSER"_qs})
        environment.remove(name);
    environment.insert(u"PATH"_qs, fake.path() + u':' + environment.value(u"PATH"_qs));
    const Run result = run(xvfbRun,
                           {u"-a"_qs, u"-s"_qs, u"-screen 0 640x480x24"_qs,
                            path(u"bin/pontarel"_qs), u"--brukerveiledning"_qs},
                           environment);
    QVERIFY2(result.status == 0, qPrintable(result.output));

    // The opener runs on its own; give it a moment to write.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(opened).size() > 0, 10000);
    QCOMPARE(
        readText(opened).trimmed(),
        QUrl::fromLocalFile(path(u"share/pontarel/brukerveiledning/index.html"_qs)).toString());
}

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
