#pragma once

// The one process-wide record through which the windows hand each other the
// state of the work. Created at start-up and passed by reference to whoever
// reads or writes it; never saved, never reset as a whole.

#include <QString>

#include <cstdint>

#include "common/gender.h"

// Which file the editor loads when it opens: the first note file after the
// registry was opened from the main menu, RAPPORT.TXT after the report was.
enum class EditorStartMode : std::uint8_t { None = 0, Notes = 1, Report = 2 };

struct ReportContext
{
    // Full path of the report directory, also the process's working directory.
    QString reportDirectory;
    // Which file the editor loads when it opens (None before either).
    EditorStartMode editorStartMode = EditorStartMode::None;
    // The open report's number exactly as typed («3» or «03»).
    QString activeReportNumber;
    // None while no report is chosen yet.
    Gender gender = Gender::None;
    std::int32_t reportYear = 0;
};
