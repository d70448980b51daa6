#pragma once

// The committee's season in one call, for the command line and the window
// alike: the received reports gathered from the paths given, last season's
// division list read when one is named, the district's series when a district
// is named, and the season's tables computed. The faces only present what
// comes back.
//
// Everything that takes no part is named in `unused`, in this order: lines of
// last season's list that could not be read («LIST:LINE: reason»), inputs
// and lines of the received reports not read (receivedreports.h), and reports
// of another year or of a team received twice.
//
// Example: paths {«innkommet»} holding a folder per club, no list, no
// district: every club's report read, the tables per gender and division,
// and a file in a club's folder that is no report named in `unused`.

#include "reporting/receivedreports.h"
#include "rules/standings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace committeeseason {

struct Request
{
    QStringList paths;
    // 0: the year most reports carry.
    int year = 0;
    // Last season's division list; empty for none.
    QString previousList;
    // The district's series (prizes only, no list); none for the national one.
    std::optional<QString> district;
};

struct Outcome
{
    enum class Status {
        Computed,
        // A district's series moves no team: last season's list has no use.
        ListWithDistrict,
        // The list named cannot be opened; `error` says why.
        ListUnreadable,
        // No report of the season could be read.
        NoReport,
    };
    Status status = Status::Computed;
    QString error;
    receivedreports::Received received;
    QList<standings::ListedTeam> previous;
    standings::Season season;
    QStringList unused;

    // Whether any team of the tables has a finding.
    bool hasFindings() const;
};

Outcome assemble(const Request &request);

} // namespace committeeseason
