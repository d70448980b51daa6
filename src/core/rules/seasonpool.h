#pragma once

// A season's results as a club keeps them in a spreadsheet, read from the
// text file the spreadsheet saves, each row checked and scored as the result
// entry window checks and scores a typed result.
//
// The file: UTF-8 (a byte-order mark at the start is dropped) or, when the
// bytes are not valid UTF-8, Windows-1252; lines end in LF or CR LF. The first
// line names the columns; the separator is the leftmost of TAB, ";" and ","
// in it. A field may be quoted with '"' (a doubled '"' inside is one '"', and a
// quoted field may run over line ends). Columns are found by name in any order,
// letter case and surrounding blanks ignored: øvelse, utøver, fødselsår,
// resultat, sted, dato. Other columns are ignored; a missing one stops the
// import with a message naming it.
//
// Example (men, 2023):
//
//     Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato
//     Ola Nordmann;1971;100 m;1234;Bislett;08.06
//     Bjørn;1950;30;11,20;Moss;0906
//
// Line 2 becomes «100 m», result «12.34», 827 points. Line 3 names event 30
// («Kule»): the mark «(4)» comes from the class as in the window, the result
// becomes «11.20» (765 points) and the date «09.06».
//
// Stricter than the window, since nobody looks at a pool row as it is typed:
// the birth year must be four digits giving an age of 35..110 in the report's
// year (the series is for veterans); the date may be written as spreadsheets
// write it («8.6.2023», «08.06.23», «2023-06-08», «8.6», or as the window takes
// it, «0806»), is stored as «08.06», and must lie in the report's year; a row
// scoring above 1500 points carries the window's warning and takes part in a
// selection only when the user includes it.

#include "report/resultlist.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

#include "common/gender.h"

namespace seasonpool {

enum Column { EventColumn, AthleteColumn, BirthYearColumn, ResultColumn, PlaceColumn, DateColumn };
constexpr int kColumnCount = 6;

// The file's bytes as text: UTF-8 without its byte-order mark, or
// Windows-1252 when the bytes are not valid UTF-8.
QString decodePoolText(QByteArrayView bytes);

// One record of the table: its fields and the line (1-based) it starts on.
struct PoolRecord
{
    int line = 0;
    QStringList fields;
};

struct PoolTable
{
    QStringList header;
    QList<PoolRecord> records; // the lines after the header
};

// Splits decoded text into records with the separator the first line shows.
// A CR before a line end is dropped; an unclosed quote runs to the end.
PoolTable splitPoolTable(QStringView text);

// A row the entry window would note: the Result it would store (the event
// name with its mark, the cleaned result and date, the points trimmed) and the line it came from.
// `highPoints`: it scored above 1500, the window's warning M7 applies, and it is left out unless
// included.
struct PoolRow
{
    int line = 0;
    Result row;
    bool highPoints = false;
};

// A row that takes no part: its six texts as the file gives them (Column
// order, blanks around them dropped) and every reason, each the window's (or
// the import's, for what the window cannot be asked: an unknown event, an
// event in no group, a text longer than its field, a birth year or date
// outside the series).
struct RefusedRow
{
    int line = 0;
    QStringList texts;
    QStringList reasons;
    // The reasons as one line, separated by «; ».
    QString reason() const { return reasons.join(u"; "); }
};

// The youngest and oldest age (report year minus birth year) a pool row may
// give: the series is for veterans.
constexpr int kMinAge = 35;
constexpr int kMaxAge = 110;

// A date as spreadsheets write it, «dd.mm» for the row: «d.m.yyyy», «d.m.yy»
// (20yy), «yyyy-m-d» and «d.m», day and month of one or two digits, or what
// the entry window's date field makes «dd.mm» of («0806»). A date in another
// year than `reportYear`, or in any other form, gives its reason and an empty
// text.
QString poolDate(QStringView text, std::int32_t reportYear, QString &reason);

// The warning M7 as one line, for a row scoring above 1500 points.
QString highPointsWarning();

struct SeasonPool
{
    // Set when the file cannot be used at all (no header, a missing column);
    // rows and refused are then empty.
    QString error;
    QList<PoolRow> rows;
    QList<RefusedRow> refused;
};

// Scores one row's six texts (in Column order) for a report of `gender`
// (1 women, 2 men) and `reportYear`. A refusal leaves `row` untouched and
// returns every reason found; an empty list means the row was accepted.
// `highPoints`, when given, tells whether the row scored above 1500.
QStringList scorePoolRow(const QStringList &texts, Gender gender, std::int32_t reportYear,
                         Result &row, bool *highPoints = nullptr);

// The whole import: decode, split, find the columns, score every record.
// Records whose fields are all blank (a spreadsheet's trailing rows) are
// skipped without a word.
SeasonPool readSeasonPool(QByteArrayView bytes, Gender gender, std::int32_t reportYear);

} // namespace seasonpool
