// A season's pool file from any bytes, and the selection made from it: the
// reader never crashes, every accepted row fits the fields the group files
// keep and carries a line of the file, and the best report for one team and
// the split between two stay within the rules.

#include "fuzzcheck.h"

#include "common/textutil.h"
#include "rules/seasonpool.h"
#include "rules/selection.h"

#include <QHash>
#include <QSet>

#include <array>

namespace {

// Checks one team against the rules: each placement's group is 1..5, no group holds more than
// perGroup placements, each chosen row has positive points, no athlete and event key pair appears
// twice, and the stored total is the sum of the points.
void checkLegal(const QList<selection::Candidate> &candidates, const selection::TeamSelection &team,
                int perGroup)
{
    std::array<int, 5> used{};
    QSet<std::pair<seriesrules::Athlete, QString>> keys;
    // Summed in 64 bits, so the comparison with team.total is exact however many rows are placed.
    std::int64_t total = 0;
    for (const selection::Placement &placement : team.placements) {
        FUZZ_CHECK(placement.group >= 1 && placement.group <= 5);
        // Counted before the comparison, so with perGroup 2 the third placement in one group
        // fails.
        FUZZ_CHECK(++used[size_t(placement.group - 1)] <= perGroup);
        const selection::Candidate &c = candidates[placement.candidate];
        FUZZ_CHECK(c.points > 0);
        // Checked before the insert, so a pair placed twice is caught on its second placement.
        FUZZ_CHECK(!keys.contains({c.athlete, c.eventKey}));
        keys.insert({c.athlete, c.eventKey});
        total += c.points;
    }
    FUZZ_CHECK(total == team.total);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte only picks the gender (odd gives women); the file is the bytes after it.
    const Gender gender = data[0] % 2 ? Gender::Women : Gender::Men;
    const QByteArrayView bytes(data + 1, qsizetype(size - 1));
    // The report year is fixed at 2023, the same year the age check below subtracts from.
    const seasonpool::SeasonPool pool = seasonpool::readSeasonPool(bytes, gender, 2023);
    if (!pool.error.isEmpty()) {
        FUZZ_CHECK(pool.rows.isEmpty() && pool.refused.isEmpty());
        return 0;
    }
    QList<selection::Candidate> candidates;
    int lastLine = 1;
    for (const seasonpool::PoolRow &row : pool.rows) {
        FUZZ_CHECK(row.line > lastLine);
        lastLine = row.line;
        FUZZ_CHECK(row.row.athlete.size() <= 30);
        FUZZ_CHECK(row.row.birthYear.size() == 4);
        // For example, birth year "1950" gives 2023 - 1950 = 73, which must lie within
        // kMinAge..kMaxAge.
        const std::int32_t age = 2023 - textutil::readWholeNumber(row.row.birthYear);
        FUZZ_CHECK(age >= seasonpool::kMinAge && age <= seasonpool::kMaxAge);
        FUZZ_CHECK(row.row.result.size() <= 10);
        FUZZ_CHECK(row.row.place.size() <= 20);
        FUZZ_CHECK(row.row.date.size() == 5);
        FUZZ_CHECK(row.row.points.counts() >= 0 && row.row.points.counts() <= 2000);
        // Candidates are appended in row order, so a placement's candidate index is also the row's
        // index in pool.rows.
        selection::Candidate c;
        c.points = row.row.points.counts();
        c.event = row.row.eventNumber;
        FUZZ_CHECK(c.event >= 1 && c.event <= 34);
        c.eventKey = seriesrules::eventKey(row.row.event);
        c.athlete = seriesrules::athleteOf(row.row.athlete, row.row.birthYear);
        candidates.append(c);
    }
    for (const seasonpool::RefusedRow &refused : pool.refused)
        FUZZ_CHECK(refused.line > 1 && !refused.reasons.isEmpty() &&
                   refused.texts.size() == seasonpool::kColumnCount);

    // One team with at most two placements per group.
    checkLegal(candidates, selection::selectTeam(candidates, gender, 2), 2);
    // The split solves an integer program; keep it to pools a club could have.
    if (candidates.size() <= 60) {
        const QList<selection::TeamSelection> teams =
            selection::selectTeams(candidates, gender, {2, 1});
        FUZZ_CHECK(teams.size() == 2);
        // An athlete not seen yet defaults to the current team, so the check fails only when one
        // athlete is placed in both teams.
        QHash<seriesrules::Athlete, int> teamOf;
        for (int t = 0; t < 2; ++t) {
            checkLegal(candidates, teams[t], t == 0 ? 2 : 1);
            for (const selection::Placement &placement : teams[t].placements) {
                const seriesrules::Athlete &athlete = candidates[placement.candidate].athlete;
                FUZZ_CHECK(teamOf.value(athlete, t) == t);
                teamOf.insert(athlete, t);
            }
        }
    }
    return 0;
}
