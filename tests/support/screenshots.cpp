/*
 * Sets up the application and a working directory at a fixed path for screenshot runs, then saves
 * windows as image files. FixedReportDirectory clears its scratch folder both when made and when
 * destroyed, and makes the reports folder current. save renders a widget into the output
 * directory; grabNextBox does so from a timer while a modal box runs its loop.
 */
#include "support/screenshots.h"

#include "platform/translation.h"

#include "platform/controls.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace screenshots {

void prepareApplication()
{
    QApplication::setApplicationName(u"PONTAREL"_qs);
    ui::installFontSubstitutes();
    ui::installNorwegianTranslation();
}

std::optional<QDir> outputDirectory(const char *argument)
{
    QDir dir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argument)));
    if (!dir.mkpath(u"."_qs))
        return std::nullopt;
    return dir;
}

FixedReportDirectory::FixedReportDirectory()
    : m_scratch(QDir::temp().filePath(u"pontarel-screenshots"_qs)),
      m_reports(m_scratch.filePath(u"Veteranserien"_qs))
{
    // Removing leftovers first means each run starts empty at the same path.
    m_scratch.removeRecursively();
    m_entered = QDir().mkpath(m_reports) && QDir::setCurrent(m_reports);
}

FixedReportDirectory::~FixedReportDirectory()
{
    QDir::setCurrent(QDir::tempPath());
    m_scratch.removeRecursively();
}

bool save(QWidget *window, const QDir &dir, const QString &name)
{
    QApplication::processEvents();
    // The pause gives the window time to paint before it is grabbed.
    QTest::qWait(200);
    const QString path = dir.filePath(name);
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void grabNextBox(const QDir &dir, const QString &name, bool &ok)
{
    QTimer::singleShot(300, [dir, name, &ok] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            std::fprintf(stderr, "no message box to render\n");
            ok = false;
            return;
        }
        // Once an earlier grab failed, ok stays false; closing the box ends its modal loop so the
        // caller continues.
        ok = save(box, dir, name) && ok;
        box->close();
    });
}

} // namespace screenshots
