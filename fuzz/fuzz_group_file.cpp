// A group result file (RAPP<n><g>.VSR) from any bytes: the record decoder and
// what loading does with each record, both on the bytes directly and, for
// some inputs, through loadGroup on a real file. The list keeps rows 1..4,
// texts stay within their fields, and a record with a real event survives
// the row it is shown as being saved again.

#include "fuzzcheck.h"

#include "report/groupresultfile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

void checkRecord(const ResultRecord &record)
{
    FUZZ_CHECK(record.athlete.size() <= ResultRecord::athleteMax);
    FUZZ_CHECK(record.birthYear.size() <= ResultRecord::birthYearMax);
    FUZZ_CHECK(record.resultText.size() <= ResultRecord::resultTextMax);
    FUZZ_CHECK(record.pointsText.size() <= ResultRecord::pointsTextMax);
    FUZZ_CHECK(record.place.size() <= ResultRecord::placeMax);
    FUZZ_CHECK(record.date.size() <= ResultRecord::dateMax);
    FUZZ_CHECK(record.mark.size() <= ResultRecord::markMax);

    const QByteArray encoded = encodeResultRecord(record);
    FUZZ_CHECK(encoded.size() == kResultRecordSize);
    FUZZ_CHECK(decodeResultRecord(encoded) == record);

    const Result row = resultFromRecord(record);
    // A negative number reads back as 0 by the whole-number rule; every other
    // record is stored again as it was read.
    if (record.eventNumber >= 0)
        FUZZ_CHECK(recordFromResult(row) == record);
}

// The working directory of the whole run, where loadGroup makes its files.
bool enterTempDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid() || !QDir::setCurrent(dir->path()))
            std::abort();
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int group = provider.ConsumeIntegralInRange(1, kGroupCount);
    const bool throughFile = provider.ConsumeBool();
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArrayView bytes(rest.data(), qsizetype(rest.size()));

    ResultList list;
    ReportTotals totals;
    const int records = addGroupRecords(bytes, group, 0, list, totals);
    const int expected =
        int(std::min<qsizetype>(bytes.size() / kResultRecordSize, kMaxGroupRecords));
    FUZZ_CHECK(records == expected);
    FUZZ_CHECK(totals.notingCount == std::uint16_t(records));
    FUZZ_CHECK(totals.athletes.size() <= records && totals.places.size() <= records);
    for (int i = 0; i < records; ++i) {
        const ResultRecord record =
            decodeResultRecord(bytes.sliced(i * kResultRecordSize, kResultRecordSize));
        checkRecord(record);
        if (i < ResultList::kRowCount)
            FUZZ_CHECK(list.row(i + 1) == resultFromRecord(record));
    }
    for (int i = records; i < ResultList::kRowCount; ++i)
        FUZZ_CHECK(list.row(i + 1) == Result());
    const int freeRow = list.firstFreeRow();
    FUZZ_CHECK(freeRow >= 1 && freeRow <= ResultList::kRowCount);

    checkRecord(decodeResultRecord(bytes));

    if (throughFile && enterTempDir()) {
        {
            QFile file(groupFileName(u"7", group));
            FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
        }
        ResultList loaded;
        ReportTotals loadedTotals;
        const GroupLoad load = loadGroup(u"7", group, loaded, loadedTotals);
        FUZZ_CHECK(load.status.ok);
        FUZZ_CHECK(load.recordsRead == records);
        FUZZ_CHECK(loaded == list);
        FUZZ_CHECK(loadedTotals.totalPoints == totals.totalPoints);
        FUZZ_CHECK(loadedTotals.groupPoints == totals.groupPoints);
        FUZZ_CHECK(load.currentRow == freeRow);
    }
    return 0;
}
