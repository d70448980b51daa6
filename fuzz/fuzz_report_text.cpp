// A received report text file from any bytes: the reader never fails, every
// row it places names a line of the file inside the listing and keeps its
// cells within that line (a tab read as a blank), no line is both placed and
// reported unread, and every unread line carries its text.

#include "fuzzcheck.h"

#include "reporting/reporttextreader.h"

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
        FUZZ_CHECK(line.group >= 0 && line.group <= kGroupCount);
        FUZZ_CHECK(lines[line.line - 1].contains(line.text));
        unread.insert(line.line);
    }
    for (const auto &group : read.groups) {
        for (const reporttext::ReadRow &row : group) {
            FUZZ_CHECK(row.line >= 1 && row.line <= lines.size());
            FUZZ_CHECK(!unread.contains(row.line));
            const QString line = QString(lines[row.line - 1]).replace(u'\t', u' ');
            const Result &r = row.row;
            for (const QString *text : {&r.event, &r.athlete, &r.birthYear, &r.result,
                                        &r.points.text(), &r.place, &r.date})
                FUZZ_CHECK(line.contains(QString(*text).replace(u'\t', u' ')));
            FUZZ_CHECK(!row.row.points.text().isEmpty());
        }
    }
    return 0;
}
