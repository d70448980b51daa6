#pragma once

// The five result files of a report, one per event group, each a run of up to
// four 112-byte ResultRecords in the order of the result list (no header, no
// trailer). Texts are a length byte and up to the field's maximum of
// Windows-1252 characters; numbers little-endian.
//
//   offset size field
//        0    4 eventNumber   signed 32-bit, 1..34
//        4   31 athlete       30 characters
//       35    5 birthYear     4
//       40   11 resultText    10 («1.23.45»)
//       51    5 pointsText    4 (« >2000» is stored as «>200»)
//       56   26 place         25
//       82    6 date          5 («dd.mm»)
//       88   21 mark          20 («(7.26)»)
//      109    3 (unused, written as 0)
//
// The file of report «3», group 2 is «RAPP32.VSR»; a report opened as «03»
// has «RAPP032.VSR», another file. Files are opened by their bare names in
// the working directory, the report directory, and never held open.

#include "common/recordfile.h"
#include "common/sharedfile.h"
#include "report/reporttotals.h"
#include "report/resultlist.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

constexpr qsizetype kResultRecordSize = 112;

// A damaged file is read up to this many whole records, so reading stays
// quick and bounded whatever its size.
constexpr int kMaxGroupRecords = 65535;

struct ResultRecord
{
    static constexpr int athleteMax = 30;
    static constexpr int birthYearMax = 4;
    static constexpr int resultTextMax = 10;
    static constexpr int pointsTextMax = 4;
    static constexpr int placeMax = 25;
    static constexpr int dateMax = 5;
    static constexpr int markMax = 20;

    std::int32_t eventNumber = 0;
    QString athlete;
    QString birthYear;
    QString resultText;
    QString pointsText;
    QString place;
    QString date;
    QString mark;

    bool operator==(const ResultRecord &) const = default;
};

// Exactly kResultRecordSize bytes; texts cut to their fields, unused bytes 0.
QByteArray encodeResultRecord(const ResultRecord &record);

// Any bytes decode: missing bytes count as 0, bytes past 112 are ignored, a
// length byte larger than its field is taken as the field's maximum.
ResultRecord decodeResultRecord(QByteArrayView bytes);

// The result a record holds. Its event label is the event's name (empty for
// a number outside 1..34, which makes it no result) with the mark (see
// eventLabel).
Result resultFromRecord(const ResultRecord &record);

// The record a result is stored as: the texts as they stand (cut to their
// fields when encoded), the points as they were written.
ResultRecord recordFromResult(const Result &result);

// "RAPP" + the report number exactly as given + the group digit + ".VSR".
QString groupFileName(QStringView reportNumber, int group);

struct GroupLoad
{
    // The row the next note writes: the first empty one, 1 when all are full.
    int currentRow = 1;
    // Whole records read (and counted into the totals), also those past row 4.
    int recordsRead = 0;
    // A file that could not be created or read. The list then holds what was
    // read; the window may tell the user, so that a later save does not
    // silently replace a file that could not be shown.
    FileResult status;
    // The file as it was read, taken before reading: a save hands it back so
    // that a change made meanwhile by another program is not written over.
    sharedfile::Fingerprint fingerprint;
};

// Loads group 1..5 of report `reportNumber` (the open report's number as typed)
// in `directory` (the working directory when empty): creates the file empty
// when missing, empties `list` and fills rows 1..4 from the first four records
// in file order; every record read adds what its points count
// (ResultPoints) and itself to `totals`, its athlete (name and birth year) and its
// place to the two lists, and, given `stored`, its row (as resultFromRecord reads
// it) to `stored`. Does not sort. Another group number touches nothing and
// fails. Report::loadGroup is the way the program loads a group to edit it.
GroupLoad loadGroup(const QString &directory, QStringView reportNumber, int group, ResultList &list,
                    ReportTotals &totals, QList<Result> *stored = nullptr);
// The same in the working directory.
GroupLoad loadGroup(QStringView reportNumber, int group, ResultList &list, ReportTotals &totals);

// What loadGroup does with the bytes it reads: the whole records of `bytes`
// (a short tail is not a record) are numbered on from `recordsRead` and taken
// into `list` and `totals` as loadGroup takes them, until kMaxGroupRecords
// have been read. Returns the new number of records read. `group` is 1..5.
int addGroupRecords(QByteArrayView bytes, int group, int recordsRead, ResultList &list,
                    ReportTotals &totals);

// loadGroup without changing anything on disk: reads the group's file in
// `directory` (the working directory when empty), and a missing file is an
// empty group, neither created nor an error.
GroupLoad readGroup(const QString &directory, QStringView reportNumber, int group, ResultList &list,
                    ReportTotals &totals);

// Every result stored in a group's file, for a reader of the whole report
// that must see what the result list leaves out (records past the fourth).
struct StoredGroup
{
    // The whole records in file order, at most kMaxGroupRecords, each as
    // resultFromRecord reads it; a short tail is not a record.
    QList<Result> rows;
    FileResult status;
    // The file as it was read (see GroupLoad::fingerprint): of the bytes read,
    // its time taken before reading; a missing file's is a missing one.
    sharedfile::Fingerprint fingerprint;
};

// Reads group 1..5 of report `reportNumber` in `directory` (the working
// directory when empty) without changing anything on disk: a missing file
// has no rows and is no error. Another group number fails.
StoredGroup readStoredGroup(const QString &directory, QStringView reportNumber, int group);

// The bytes of a group file holding the results of `list` (rows that are not
// empty), in order, without gaps.
QByteArray encodeGroup(const ResultList &list);

// Replaces the group's file in `directory` (the working directory when empty)
// with encodeGroup(list). Through QSaveFile: on failure the old file stays
// whole and the result carries the Norwegian message with the system's reason.
// Report::saveGroup is the way the program saves a group.
FileResult saveGroup(const QString &directory, QStringView reportNumber, int group,
                     const ResultList &list);
// The same in the working directory.
FileResult saveGroup(QStringView reportNumber, int group, const ResultList &list);

// saveGroup for a list read from the file as `read` (GroupLoad::fingerprint):
// writes only when the file is still that one, and answers Changed otherwise.
// With `overwrite` it writes over whatever the file holds, keeping it first
// as a backup (sharedfile::writeOver).
// `directory` as for saveGroup.
sharedfile::GuardedWrite saveGroupChecked(const QString &directory, QStringView reportNumber,
                                          int group, const ResultList &list,
                                          const sharedfile::Fingerprint &read,
                                          bool overwrite = false);
