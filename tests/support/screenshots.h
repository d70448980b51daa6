#pragma once

// What the screenshot renderers share: the application set up as the program
// sets it up, the output directory from the command line, a report directory
// at a fixed place, and saving a window or the next message box as a PNG.

#include <QDir>
#include <QString>
#include <QWidget>

#include <optional>

namespace screenshots {

// Names the application as the program does and installs its font
// substitutes; call it right after making the QApplication.
void prepareApplication();

// The output directory named on the command line, made when missing; nothing
// when it cannot be made.
std::optional<QDir> outputDirectory(const char *argument);

// A report directory at the same path on every run (below the temporary
// folder), so that a window showing its path changes only when the window
// does. Made empty and entered while it lives, removed afterwards.
class FixedReportDirectory
{
public:
    FixedReportDirectory();
    ~FixedReportDirectory();
    FixedReportDirectory(const FixedReportDirectory &) = delete;
    FixedReportDirectory &operator=(const FixedReportDirectory &) = delete;

    bool isValid() const { return m_entered; }
    QString path() const { return m_reports; }

private:
    QDir m_scratch;
    QString m_reports;
    bool m_entered = false;
};

// Renders `window` into `dir`/`name` once the events are processed and the
// window has painted; prints the path, or the failure on stderr.
bool save(QWidget *window, const QDir &dir, const QString &name);

// Saves the message box that opens next, then closes it: the boxes are modal
// and run their own loop, so the picture is taken from a timer. `ok` becomes
// false when there is no box or it cannot be saved.
void grabNextBox(const QDir &dir, const QString &name, bool &ok);

} // namespace screenshots
