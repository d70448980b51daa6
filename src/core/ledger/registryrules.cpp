/*
 * Puts into practice the registry rules that need no window: checking and creating report
 * directory names, reading typed report numbers and years, the checks before a report is saved and
 * the report line of the main window. Every number is read through textutil::readWholeNumber.
 * readNumber adds whether the text was clean, and the report-number, year and save checks all
 * build on it.
 */
#include "ledger/registryrules.h"

#include "common/reportcontext.h"
#include "common/textutil.h"
#include "report/reportlistfile.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace registry {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// The gender word's length is taken off the record's limit, so the longer women's word leaves a
// shorter division.
qsizetype maxDivisionLength(Gender gender)
{
    return ReportRecord::divisionAndGenderMax -
           (gender == Gender::Women ? kWomenWord : kMenWord).size();
}

QString lastPathComponent(QStringView path)
{
    // Native separators become "/" first. A path with no slash is returned whole, and one ending
    // in a slash gives an empty name.
    const QString normal = QDir::fromNativeSeparators(path.toString());
    const qsizetype slash = normal.lastIndexOf(u'/');
    return slash < 0 ? normal : normal.sliced(slash + 1);
}

bool isAllowedDirectoryNameChar(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'-':
    case u'\u00C6': // Æ
    case u'\u00D8': // Ø
    case u'\u00C5': // Å
    case u'\u00E6': // æ
    case u'\u00F8': // ø
    case u'\u00E5': // å
        return true;
    default:
        return isDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    }
}

NewDirectoryProblem checkNewDirectoryName(QStringView name, const QDir &parent)
{
    // The checks come in the order the header gives, so an existing directory is reported before
    // any bad character in its name.
    if (name.isEmpty())
        return NewDirectoryProblem::EmptyName;
    if (QFileInfo(parent, name.toString()).isDir())
        return NewDirectoryProblem::AlreadyExists;
    if (!std::all_of(name.begin(), name.end(), isAllowedDirectoryNameChar))
        return NewDirectoryProblem::BadCharacter;
    return NewDirectoryProblem::None;
}

QString createDirectory(const QDir &parent, const QString &name)
{
    const std::filesystem::path path(
        QDir::toNativeSeparators(parent.filePath(name)).toStdU16String());
    std::error_code error;
    // create_directory gives false without an error when the directory already exists. file_exists
    // then supplies a reason, so a failure never comes back as an empty string.
    if (std::filesystem::create_directory(path, error))
        return {};
    if (!error)
        error = std::make_error_code(std::errc::file_exists);
    return QString::fromLocal8Bit(error.message());
}

// The value comes from readWholeNumber over the whole text. Clean needs at least one digit after
// the leading blanks and nothing after the digits: "  12" is clean, while "12a", "" and "  " are
// not.
NumberReading readNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype firstDigit = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return {textutil::readWholeNumber(text), i > firstDigit && i == text.size()};
}

int reportNumberForGoTo(QStringView text, int reportCount)
{
    const int n = readNumber(text).value;
    // With three reports, "2" gives 2, while "7" and "0" both give 4.
    return n < 1 || n > reportCount + 1 ? reportCount + 1 : n;
}

int reportNumberOnExit(QStringView text, int reportCount)
{
    const NumberReading reading = readNumber(text);
    // A text that is not clean gives reportCount + 1 before its value is looked at.
    if (!reading.clean)
        return reportCount + 1;
    return reportNumberForGoTo(text, reportCount);
}

bool isBadYear(QStringView text)
{
    // The length counts every character, blanks included.
    return text.isEmpty() || readNumber(text).value == 0 || text.size() < 4;
}

YearCheck checkYear(QStringView text, int currentYear)
{
    if (isBadYear(text))
        return YearCheck::Bad;
    const int year = readNumber(text).value;
    // With currentYear as the upper bound, 1999 asks for confirmation, and 2000 up to currentYear
    // is accepted.
    return year < 2000 || year > currentYear ? YearCheck::Confirm : YearCheck::Ok;
}

SaveCheck checkSave(QStringView numberText, QStringView clubName, QStringView division,
                    Gender chosenGender, int reportCount)
{
    SaveCheck check;
    // The checks run in order: gender, then number and club, then the number correction, then the
    // report limit, then the division. Only the first problem found is returned.
    if (chosenGender == Gender::None) {
        check.problem = SaveProblem::NoGender;
        return check;
    }
    check.number = readNumber(numberText).value;
    if (check.number < 1 || clubName.isEmpty()) {
        check.problem = SaveProblem::Incomplete;
        return check;
    }
    // With three reports, a typed 7 is saved as 4 with numberCorrected set. With 99 reports, any
    // number past 99 becomes 100 and is then refused as TooManyReports.
    if (check.number > reportCount + 1) {
        check.number = reportCount + 1;
        check.numberCorrected = true;
    }
    if (check.number > kMaxReports)
        check.problem = SaveProblem::TooManyReports;
    else if (!::divisionFits(division, chosenGender))
        check.problem = SaveProblem::DivisionTooLong;
    return check;
}

QString composeReportLine(QStringView clubName, QStringView division, Gender gender,
                          QStringView year)
{
    const QString gap = u"   "_qs;
    const QString word = gender == Gender::Women ? u"KVINNER"_qs : u"MENN"_qs;
    // Two leading blanks, then each part followed by a three-blank gap, the year included.
    QString line = u"  "_qs;
    line.append(clubName).append(gap).append(division).append(gap);
    line.append(word).append(gap).append(year).append(gap);
    return line;
}

} // namespace registry
