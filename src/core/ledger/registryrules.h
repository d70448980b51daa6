#pragma once

// The rules of the report registry that need no window: the report directory's
// name, new directory names, reading the report number and the year, the
// division with its gender word, the checks before a report is saved and the
// report line the main window shows for an open report.
//
// Example: with three reports in the directory, «7» typed as the report number
// and left is corrected to 4 (the first free number); a women's division
// «2. div» is stored as «2. div  Kvinner» and read back as women with the
// division «2. div  » (the two blanks before the gender word stay).

#include <QDir>
#include <QString>
#include <QStringView>

#include <cstdint>

#include "common/gender.h"

namespace registry {

// The help text promises room for 99 reports in each directory.
constexpr int kMaxReports = 99;

// The longest division (after trimming) that leaves room for the gender word
// in RAPPORT.VSR: 11 characters for women, 14 for men.
qsizetype maxDivisionLength(Gender gender);

// The name of the report directory as the registry window shows it: the part
// after the last path separator; empty for the root directory.
QString lastPathComponent(QStringView path);

// A new report directory's name: blanks, hyphens, digits, A-Z, a-z and the
// six Norwegian letters ÆØÅæøå, 1 to 30 characters.
constexpr qsizetype kMaxDirectoryNameLength = 30;
bool isAllowedDirectoryNameChar(QChar c);

enum class NewDirectoryProblem { None, EmptyName, AlreadyExists, BadCharacter };

// The checks before a directory is created in `parent`, in the order the user
// meets them: an empty name, then a directory of that name, then the
// characters from the first to the last.
NewDirectoryProblem checkNewDirectoryName(QStringView name, const QDir &parent);

// Creates `name` in `parent`. Empty on success, otherwise the system's reason.
QString createDirectory(const QDir &parent, const QString &name);

// A typed report number or year: the whole number (the program's one reading
// rule) and whether the text is clean, that is, leading blanks and then digits
// and nothing else. An empty text reads as 0 and is not clean.
struct NumberReading
{
    std::int32_t value = 0;
    bool clean = false;
};
NumberReading readNumber(QStringView text);

// The report number to show for a typed number when the user presses Enter in
// the number field: outside 1..reportCount + 1 becomes reportCount + 1.
int reportNumberForGoTo(QStringView text, int reportCount);

// The same when the number field is left; a text that is not clean also
// becomes reportCount + 1.
int reportNumberOnExit(QStringView text, int reportCount);

// The year of a report: Bad when empty, read as 0 or shorter than four
// characters; Confirm when below 2000 or after `currentYear`; Ok otherwise.
enum class YearCheck { Ok, Bad, Confirm };
bool isBadYear(QStringView text);
YearCheck checkYear(QStringView text, int currentYear);

// What stops a save once the year is accepted. `chosenGender` is 0 while
// neither gender option is checked.
enum class SaveProblem { None, NoGender, Incomplete, TooManyReports, DivisionTooLong };
struct SaveCheck
{
    SaveProblem problem = SaveProblem::None;
    // The report number to save as: the typed number, or reportCount + 1 when
    // the typed one lies beyond it.
    int number = 0;
    bool numberCorrected = false;
};
SaveCheck checkSave(QStringView numberText, QStringView clubName, QStringView division,
                    Gender chosenGender, int reportCount);

// The main window's line for the open report:
// "  " club "   " division "   " KVINNER|MENN "   " year "   ".
QString composeReportLine(QStringView clubName, QStringView division, Gender gender,
                          QStringView year);

} // namespace registry
