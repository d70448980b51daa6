#pragma once

// What the program's windows really share: the report directory in use and
// which file the editor starts with. The open report is not here: it is a
// value the registry holds (report/openreport.h), set only by opening a
// report, so browsing or saving another report cannot change the gender or
// year the open report is scored with.

#include <QString>

#include <cstdint>

// Which file the editor loads when it opens: the first note file after the
// registry was opened from the main menu, RAPPORT.TXT after the report was.
enum class EditorStartMode : std::uint8_t { None = 0, Notes = 1, Report = 2 };

struct ReportContext
{
    // Full path of the report directory, also the process's working directory.
    QString reportDirectory;
    // Which file the editor loads when it opens (None before either).
    EditorStartMode editorStartMode = EditorStartMode::None;
};
