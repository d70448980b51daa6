// RAPPORT.VSR from any bytes: the list decoder that ReportListFile::readAll
// uses, the record decoder on a damaged (short) record, the division and
// gender reading and the listing line. Every text must stay within its field,
// every row within the list, and a decoded record must survive a save.

#include "fuzzcheck.h"

#include "ledger/reportlisting.h"
#include "report/reportlistfile.h"

#include <algorithm>

namespace {

void checkRecord(const ReportRecord &record)
{
    FUZZ_CHECK(record.clubName.size() <= ReportRecord::clubNameMax);
    FUZZ_CHECK(record.divisionAndGender.size() <= ReportRecord::divisionAndGenderMax);
    FUZZ_CHECK(record.reportDate.size() <= ReportRecord::reportDateMax);
    FUZZ_CHECK(record.contactPerson.size() <= ReportRecord::contactPersonMax);
    FUZZ_CHECK(record.address.size() <= ReportRecord::addressMax);
    FUZZ_CHECK(record.phone.size() <= ReportRecord::phoneMax);
    FUZZ_CHECK(record.email.size() <= ReportRecord::emailMax);
    FUZZ_CHECK(record.district.size() <= ReportRecord::districtMax);
    FUZZ_CHECK(record.year.size() <= ReportRecord::yearMax);

    // What was read is what a rewrite of the record stores.
    const QByteArray encoded = encodeReportRecord(record);
    FUZZ_CHECK(encoded.size() == kReportRecordSize);
    FUZZ_CHECK(decodeReportRecord(encoded) == record);

    const DivisionAndGender division = decodeDivisionAndGender(record.divisionAndGender);
    FUZZ_CHECK(division.gender == Gender::Women || division.gender == Gender::Men);
    FUZZ_CHECK(division.division.size() <= record.divisionAndGender.size());
    const QString composed = composeDivisionAndGender(division.division, division.gender);
    FUZZ_CHECK(divisionFits(division.division, division.gender) ==
               (composed.size() <= ReportRecord::divisionAndGenderMax));

    FUZZ_CHECK(!reportListLine(record).isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzzBytes(data, size);

    const int expected =
        int(std::min<qsizetype>(bytes.size() / kReportRecordSize, kMaxReportRecords));
    int visits = 0;
    QList<bool> rowTaken(expected + 1, false);
    const int records = ReportListFile::decodeAll(bytes, [&](const ReportRecord &record, int row) {
        ++visits;
        FUZZ_CHECK(row >= 1 && row <= expected);
        FUZZ_CHECK(row == visits || row == record.reportNumber);
        rowTaken[row] = true;
        checkRecord(record);
    });
    FUZZ_CHECK(records == expected);
    FUZZ_CHECK(visits == expected);

    // A record cut short anywhere (a damaged file's tail).
    checkRecord(decodeReportRecord(bytes));
    return 0;
}
