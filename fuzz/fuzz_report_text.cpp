// A received report text file from any bytes: the reader never fails, every
// row it places names a line of the file inside the listing and keeps its
// cells within that line, and no line is both placed and reported unread.

#include "fuzzcheck.h"

#include "output/reporttextreader.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = fuzzBytes(data, size);
    const reporttext::ReadReport read = reporttext::readReportBytes(bytes);
    const QStringList lines = reporttext::decodeText(bytes).split(u'\n');
    if (!read.isReport) {
        FUZZ_CHECK(read.unread.isEmpty());
        return 0;
    }
    QSet<int> unread;
    for (const reporttext::UnreadLine &line : read.unread) {
        FUZZ_CHECK(line.line >= 1 && line.line <= lines.size());
        FUZZ_CHECK(!line.reason.isEmpty());
        unread.insert(line.line);
    }
    for (const auto &group : read.groups) {
        for (const reporttext::ReadRow &row : group) {
            FUZZ_CHECK(row.line >= 1 && row.line <= lines.size());
            FUZZ_CHECK(!unread.contains(row.line));
            const QString &line = lines[row.line - 1];
            for (const ResultRow::Cell cell :
                 {ResultRow::EventLabel, ResultRow::Athlete, ResultRow::BirthYear,
                  ResultRow::Result, ResultRow::Points, ResultRow::Place, ResultRow::Date})
                FUZZ_CHECK(line.contains(row.row[cell]));
            FUZZ_CHECK(!row.row[ResultRow::Points].isEmpty());
        }
    }
    return 0;
}
