#pragma once

// Reading a report text file back: RAPPORT.TXT as the program writes it (see
// reporttextfile.h), received by the series committee by mail, perhaps
// renamed, perhaps finished by hand in an editor.
//
// The bytes are Windows-1252 as written, or UTF-8 (with or without a
// byte-order mark) when that is what they are; lines end in CR LF or LF.
//
// What is read:
//   - the year from the title line «RESULTATRAPPORT VETERANSERIEN  2023»;
//   - the eight header values after «Klubbnavn         :  » and so on, each
//     the text after the colon and its two blanks, as written;
//   - the results of each group, each line placed by its content where it
//     can: the event label a name of the catalogue (with its mark), then the
//     athlete, the birth year (four digits), the result, the points (a whole
//     number or «>200»), the place and the date (digits and a point). Tabs
//     count as blanks. A line that holds two such results one after the other
//     gives both. Where the content cannot decide (no catalogue event, a name
//     with digits and no birth year, two ways to read it), the line is placed
//     by the columns of the listing. The
//     widths differ from file to file; they are found again from the lines
//     themselves: the athlete column starts after the run of six or more
//     blanks that ends every event label, the points of a SUM line end where
//     every result's points end, results and points are right-aligned before
//     them, birth year and date are single words at the end of their column
//     pair. Names and places may hold blanks; place and date may be empty.
//   - TOTALSUM's value. Nothing after the TOTALSUM line is read.
//
// Texts are read without trailing blanks: the file cannot tell a trailing
// blank of a name from the padding after it. A result's event number is the
// number of the event the label names, 0 for none; its mark is the label's
// text from its first "(".
//
// A file that was changed by hand is read as far as its lines can be placed
// (also when the editor removed trailing blanks or moved a column). A line
// that cannot be placed is reported with its line number, group and text and
// left out; nothing is guessed.
// The SUM and TOTALSUM lines are not compared with the results.
//
// Example: the lines
//
//   LØP 1
//   100 m         Ola Nordmann       1960   13.45   812   Bergen   12.06
//   SUM                                             812
//
// give group 1 one row «100 m», «», «Ola Nordmann», «1960», «13.45», «812»,
// «Bergen», «12.06», «3», «» from line 14 of its file.

#include "report/report.h"
#include "report/reportlistfile.h"
#include "report/resultlist.h"
#include "scoring/eventcatalogue.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>

namespace reporttext {

// One result read, with the file's line it came from (1-based).
struct ReadRow
{
    Result row;
    int line = 0;

    bool operator==(const ReadRow &) const = default;
};

// A line that could not be placed, and why (Norwegian): the group it stands
// in (0 before the first) and its text without outer blanks.
struct UnreadLine
{
    int line = 0;
    QString reason;
    int group = 0;
    QString text;

    bool operator==(const UnreadLine &) const = default;
};

struct ReadReport
{
    // Whether the text has the title line at all; everything else is empty
    // when it has not.
    bool isReport = false;
    // The title line's year, trimmed, as written.
    QString year;
    // The eight header values and the year; reportNumber is 0.
    ReportRecord header;
    // Groups 1..5 (index 0 is LØP 1): the listed results in file order.
    std::array<QList<ReadRow>, kGroupCount> groups;
    // TOTALSUM's value as written, trimmed; empty without the line.
    QString totalPoints;
    QList<UnreadLine> unread;

    // The rows of a group without their line numbers.
    QList<Result> rowsOf(int group) const;
};

// The text of a file's bytes: UTF-8 after a byte-order mark or when the bytes
// are valid UTF-8, else Windows-1252.
QString decodeText(QByteArrayView bytes);

ReadReport readReportText(QStringView text);
ReadReport readReportBytes(QByteArrayView bytes);

// The report a text file holds, as the one report object: its header (the
// title line's year in it) and its five groups, each row's source the line
// it was read from. It belongs to no report folder: directory and number are
// empty.
Report toReport(const ReadReport &read);

} // namespace reporttext
