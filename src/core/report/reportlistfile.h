#pragma once

// RAPPORT.VSR, the list of the reports kept in a report directory: one
// 256-byte ReportRecord per report, report N at byte offset 256 × (N − 1), no
// header, no trailer. Texts are a length byte and up to the field's maximum of
// Windows-1252 characters; numbers little-endian.
//
//   offset size field
//        0    4 reportNumber        signed 32-bit
//        4   36 clubName            35 characters
//       40   21 divisionAndGender   20 («Veteran 2  Kvinner»)
//       61   16 reportDate          15
//       77   36 contactPerson       35
//      113   51 address             50
//      164   13 phone               12
//      177   36 email               35
//      213   36 district            35
//      249    5 year                4
//      254    2 (unused, written as 0)
//
// The file is opened by its bare name, so it lies in the working directory,
// which is the report directory. It is never held open between operations.

#include "common/gender.h"
#include "common/recordfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

constexpr qsizetype kReportRecordSize = 256;

// More whole records than this are not read: the report count is 8-bit.
constexpr int kMaxReportRecords = 255;

inline constexpr QStringView kReportListFileName = u"RAPPORT.VSR";

struct ReportRecord
{
    // Longest text each field stores; a longer text is cut at the end.
    static constexpr int clubNameMax = 35;
    static constexpr int divisionAndGenderMax = 20;
    static constexpr int reportDateMax = 15;
    static constexpr int contactPersonMax = 35;
    static constexpr int addressMax = 50;
    static constexpr int phoneMax = 12;
    static constexpr int emailMax = 35;
    static constexpr int districtMax = 35;
    static constexpr int yearMax = 4;

    std::int32_t reportNumber = 0;
    QString clubName;
    // The trimmed division followed by "  Kvinner" or "  Menn".
    QString divisionAndGender;
    QString reportDate;
    QString contactPerson;
    QString address;
    QString phone;
    QString email;
    QString district;
    QString year;

    bool operator==(const ReportRecord &) const = default;
};

// Exactly kReportRecordSize bytes; texts cut to their fields, unused bytes 0.
QByteArray encodeReportRecord(const ReportRecord &record);

// Any bytes decode: missing bytes count as 0, bytes past 256 are ignored, a
// length byte larger than its field is taken as the field's maximum.
ReportRecord decodeReportRecord(QByteArrayView bytes);

// The gender words as they follow the division.
inline constexpr QStringView kWomenWord = u"  Kvinner";
inline constexpr QStringView kMenWord = u"  Menn";

// The stored divisionAndGender for a typed division: trimmed of blanks, then
// "  Kvinner" for women, "  Menn" for any other gender.
QString composeDivisionAndGender(QStringView division, Gender gender);

// Whether the trimmed division and its gender word fit the 20 characters of
// the field; when not, the stored record would lose (part of) the gender word.
bool divisionFits(QStringView division, Gender gender);

struct DivisionAndGender
{
    QString division;
    Gender gender = Gender::None;

    bool operator==(const DivisionAndGender &) const = default;
};

// Reading a stored divisionAndGender back: men when "Menn" occurs anywhere,
// otherwise women. The division is the text before the first "Menn" (men) or
// the first "Kvin" (women), the separating blanks included; a women's text
// without "Kvin" gives an empty division.
DivisionAndGender decodeDivisionAndGender(QStringView stored);

class ReportListFile
{
public:
    // `visitor` gets each record as stored and the list row it belongs in:
    // its stored number when that lies in 1..(number of records read), else
    // its 1-based position in the file. So a record with a wild number (0,
    // negative, huge) is shown where it stands, never in the heading row and
    // never past the end of the list.
    using Visitor = std::function<void(const ReportRecord &record, int row)>;

    // The default is the bare name in the working directory; another path
    // serves a reader of some other directory.
    explicit ReportListFile(QString fileName = kReportListFileName.toString());

    const QString &fileName() const { return m_fileName; }

    // Creates the file empty (0 bytes) when it does not exist.
    FileResult ensureExists() const;

    // Hands the whole records to `visitor` in file order, at most
    // kMaxReportRecords of them, and returns how many it handed over. A
    // missing or unreadable file gives 0; a short tail is not a record.
    int readAll(const Visitor &visitor) const;

    // What readAll does with the file's bytes: the same visits and count for
    // `contents` taken as the whole file.
    static int decodeAll(QByteArrayView contents, const Visitor &visitor);

    // Stores `record` at position reportNumber − 1: replaces that report, or
    // appends one when the number is one past the last whole record. The file
    // is rewritten through QSaveFile, so it is either replaced whole or left
    // as it was. Refused (nothing written) for a number below 1 or one that
    // would leave a gap.
    FileResult write(const ReportRecord &record) const;

private:
    QString m_fileName;
};

// The report the registry lists in row `row` of `file`; the first one when
// several records claim that row, none when no record does.
std::optional<ReportRecord> listedReport(const ReportListFile &file, int row);
