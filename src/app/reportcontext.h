#pragma once

// The one process-wide record through which the windows hand each other the
// state of the work. Created at start-up and passed by reference to whoever
// reads or writes it; never saved, never reset as a whole.

#include <QString>

#include <cstdint>

namespace Gender {
constexpr std::uint8_t None = 0;
constexpr std::uint8_t Women = 1;
constexpr std::uint8_t Men = 2;
} // namespace Gender

struct ReportContext
{
    // Full path of the report directory, also the process's working directory.
    QString reportDirectory;
    // Reports in RAPPORT.VSR as the registry window last counted or raised it.
    std::uint8_t reportCount = 0;
    // Which file the editor loads when it opens: 1 or 2 (0 before either).
    std::uint8_t editorStartMode = 0;
    // The open report's number exactly as typed («3» or «03»).
    QString activeReportNumber;
    // 1 women, 2 men, 0 no report chosen yet.
    std::uint8_t gender = Gender::None;
    std::int32_t reportYear = 0;
    // Outcome of the last points computation that reached the age factor.
    bool tableExists = false;
    // Set on when the main window is created, never turned off.
    bool roundAgeGraded = false;
};
