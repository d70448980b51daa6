#pragma once

// The program's windows as the windows themselves see them: the one report
// context, the registry's model, and the other windows by their place.
// The program that owns the six (app/programwindows.h) implements it; a
// window is handed this interface and never names that owner, so the windows
// build without it.
//
//     if (ui::Form *entry = windows_.form(ProgramWindow::Entry))
//         windows_.openOverMainWindow(*entry, *this);

#include "common/reportcontext.h"
#include "ledger/reportregistry.h"

#include <QString>

namespace ui {
class Form;
}

enum class ProgramWindow { Main, About, Registry, DirectoryChooser, Entry, Editor };

class WindowSet
{
public:
    virtual ~WindowSet() = default;

    virtual ReportContext &context() = 0;
    // The reports of the report directory and the open report.
    virtual ReportRegistry &reports() = 0;

    // Any of the six as a form, built on first use; nullptr when absent.
    virtual ui::Form *form(ProgramWindow which) = 0;

    // Shows a confirmed report directory's full path in the main window's
    // status bar; nothing when there is no main window.
    virtual void showReportDirectory(const QString &path) = 0;

    // Opens `window` modally over the main window, which is activated again
    // when it closes; over `from` when there is no main window.
    virtual void openOverMainWindow(ui::Form &window, ui::Form &from) = 0;
};
