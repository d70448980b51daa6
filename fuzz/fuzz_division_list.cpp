// Last season's division list from any bytes: the reader never fails, every
// team it keeps has a gender, a division 1..4 and a club, every line it
// cannot read is named once with a line of the input, and what it keeps is
// written back and read again as the same teams.

#include "fuzzcheck.h"

#include "rules/divisionlist.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzzBytes(data, size);
    const divisionlist::Read read = divisionlist::parse(bytes);
    const qsizetype lineCount = bytes.count('\n') + 1;
    QSet<int> unread;
    for (const auto &[line, reason] : read.unread) {
        FUZZ_CHECK(line >= 1 && line <= lineCount);
        FUZZ_CHECK(!unread.contains(line));
        FUZZ_CHECK(!reason.isEmpty());
        unread.insert(line);
    }
    FUZZ_CHECK(read.teams.size() + read.unread.size() <= lineCount);

    for (const standings::ListedTeam &listed : read.teams) {
        FUZZ_CHECK(listed.division >= 1 && listed.division <= 4);
        FUZZ_CHECK(listed.gender == Gender::Men || listed.gender == Gender::Women);
        FUZZ_CHECK(!listed.club.isEmpty());
    }
    // The teams as next season's list, each division kept, read again.
    const divisionlist::Read again =
        divisionlist::parse(divisionlist::compose(divisionlist::seasonOf(read.teams)));
    FUZZ_CHECK(again.unread.isEmpty());
    FUZZ_CHECK(again.teams.size() == read.teams.size());
    for (qsizetype i = 0; i < read.teams.size(); ++i) {
        FUZZ_CHECK(again.teams[i].gender == read.teams[i].gender);
        FUZZ_CHECK(again.teams[i].division == read.teams[i].division);
    }
    return 0;
}
