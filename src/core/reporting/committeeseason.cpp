/*
 * Builds the committee's season in one pass: it refuses a list named together with a district,
 * reads last season's list when one is named, gathers the received reports, computes the tables,
 * and adds every unreadable list line, skipped input and skipped report to `unused` as it goes.
 */
#include "reporting/committeeseason.h"

#include "rules/divisionlist.h"

#include <QFile>

namespace committeeseason {

bool Outcome::hasFindings() const
{
    for (const standings::Table &table : season.tables) {
        for (const standings::Team &team : table.teams) {
            if (!team.findings.isEmpty())
                return true;
        }
    }
    return false;
}

Outcome assemble(const Request &request)
{
    Outcome outcome;
    // A district together with a list is refused before any file is read, so the outcome then
    // holds only its status.
    if (request.district && !request.previousList.isEmpty()) {
        outcome.status = Outcome::Status::ListWithDistrict;
        return outcome;
    }
    if (!request.previousList.isEmpty()) {
        QFile file(request.previousList);
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.status = Outcome::Status::ListUnreadable;
            outcome.error = file.errorString();
            return outcome;
        }
        const divisionlist::Read read = divisionlist::parse(file.readAll());
        for (const auto &[line, reason] : read.unread)
            outcome.unused << u"%1:%2: %3"_qs.arg(request.previousList, QString::number(line),
                                                  reason);
        outcome.previous = read.teams;
    }

    outcome.received = receivedreports::gather(request.paths);
    for (const receivedreports::Problem &problem : outcome.received.problems)
        outcome.unused << problem.text();

    standings::Options options;
    options.year = request.year;
    options.district = request.district;
    // The pointer is set only when a list was named, so computeSeason is given no list at all,
    // rather than an empty one, otherwise.
    if (!request.previousList.isEmpty())
        options.previous = &outcome.previous;
    outcome.season = standings::computeSeason(outcome.received.reports, options);
    for (const standings::Skipped &skipped : outcome.season.skipped)
        outcome.unused << u"%1: %2"_qs.arg(skipped.source, skipped.reason);
    if (outcome.season.reportsUsed == 0)
        outcome.status = Outcome::Status::NoReport;
    return outcome;
}

} // namespace committeeseason
