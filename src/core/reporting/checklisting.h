#pragma once

// The check of a report as the total report view shows it: the counted total
// beside TOTALSUM, one line per finding, and which listing rows to mark. The
// view only puts these texts and rows on its controls.
//
// A finding names its rows as the entry window lists a stored group («LØP 1
// rad 2»); the listing leaves some rows out (a result without points, a group
// whose sum is 0, records past the fourth), and a finding on such a row marks
// its group's heading row instead.
//
// Example, «4. divisjon  Menn», LØP 1 holding 812, 0 and 700 points:
//
//   countedText «1512», summary «2 funn»
//   «LØP 1 rad 2: Kari (1970) i 60 m, 8.50, gir 0 poeng (...)»
//   «LØP 1 har 3 resultater, men i 4. divisjon for menn teller bare de 2 beste.»
//   findingRows {3}, uncountedRows {3}

#include "report/groupresultfile.h"
#include "report/report.h"
#include "reporting/totalreport.h"
#include "rules/reportcheck.h"

#include <QList>
#include <QString>

// The listing row (1..lastReportRow) that shows stored row `row` (1..) of
// group 1..5, whose stored rows are `groupRows`, as composeTotalReport placed
// it; the group's heading row when the listing leaves that row out; 0 when
// the report has no heading for the group.
int listingRowOf(const TotalReport &report, const QList<Result> &groupRows, int group, int row);

struct CheckListing
{
    struct Item
    {
        QString text;
        // The listing row of the finding's first row; 0 for the division.
        int listingRow = 0;

        bool operator==(const Item &) const = default;
    };

    // Why the report could not be checked (a group file that could not be
    // read); everything else is then empty.
    QString failure;
    // The counted total in decimal.
    QString countedText;
    // «Ingen funn», «1 funn», «3 funn».
    QString summary;
    // One per finding, in the check's order: the rows it concerns, unless its
    // sentence names them, and the sentence.
    QList<Item> items;
    // Listing rows holding a result with a finding, ascending, each once.
    QList<int> findingRows;
    // Listing rows holding a result that is not among its group's best.
    QList<int> uncountedRows;

    bool operator==(const CheckListing &) const = default;
};

CheckListing checkListing(const reportcheck::ReportCheck &check,
                          const reportcheck::GroupRows &groups, const TotalReport &report);

// The check of a stored report as `listing` (its totalReport()) lists it:
// every stored result and the division stored with the report in
// RAPPORT.VSR, with the gender that division gives, so that it finds what
// `pontarel-cli check` finds on the same files. A report missing from the
// list has no division. A report with a group file that could not be read is
// not checked (`failure` says why).
CheckListing checkStoredReport(const Report &report, const TotalReport &listing);
