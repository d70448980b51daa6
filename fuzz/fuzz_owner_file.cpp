// An owner file («.~lock.RAPP1#») from any bytes: the reading never fails,
// an owner it gives has a machine and a token, and what it gives is written
// and read back as the same owner (a carriage return inside a value is
// written as a blank, so that a value is always one line).

#include "fuzzcheck.h"

#include "common/reportlock.h"

namespace {

QString oneLine(QString text)
{
    return text.replace(u'\r', u' ').trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size).toByteArray();
    const std::optional<ReportOwner> owner = reportlock::decodeOwner(bytes);
    if (!owner)
        return 0;
    FUZZ_CHECK(!owner->machine.isEmpty());
    FUZZ_CHECK(!owner->token.isEmpty());
    const std::optional<ReportOwner> again =
        reportlock::decodeOwner(reportlock::encodeOwner(*owner));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->machine == oneLine(owner->machine));
    FUZZ_CHECK(again->token == oneLine(owner->token));
    FUZZ_CHECK(again->user == oneLine(owner->user));
    FUZZ_CHECK(again->pid == owner->pid);
    // The description for people never fails either.
    FUZZ_CHECK(!reportlock::describeOwner(*owner).isEmpty());
    return 0;
}
