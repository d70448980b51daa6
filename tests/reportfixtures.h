#pragma once

// Stored data shared by the report tests: the example report's header and the
// full report with four results in every group.

#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "reporting/totalreport.h"
#include "support/files.h"
#include "support/records.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace reportfixtures {

// A line of the total report's listing written as the eight listing columns
// (the event, an empty column, the athlete, the birth year, the result, the
// points, the place, the date) and, for a result, the event number and the
// mark: a group's title makes a heading (with «Ingen resultater» in the
// athlete's column when it lists nothing), «SUM» a sum, no texts a blank
// line, anything else a result.
inline ListingLine listingLine(std::initializer_list<QString> texts)
{
    std::array<QString, 10> c;
    std::copy(texts.begin(), texts.end(), c.begin());
    ListingLine line;
    for (int group = 1; group <= kGroupCount; ++group) {
        if (c[0] == groupListTitle(group)) {
            line.kind = ListingLine::Kind::Heading;
            line.group = group;
            line.noResults = c[2] == kNoResultsText;
            return line;
        }
    }
    if (c[0] == kSumText) {
        line.kind = ListingLine::Kind::Sum;
        line.sum = c[5].toInt();
        return line;
    }
    if (texts.size() == 0)
        return line;
    line.kind = ListingLine::Kind::Result;
    line.result = {c[8].toInt(), c[0], c[9], c[2], c[3], c[4], ResultPoints(c[5]), c[6], c[7]};
    return line;
}

// An expected file from tests/fixtures/output.
inline QByteArray expectedOutput(const QString &name)
{
    return fileBytes(qEnvironmentVariable("PONTAREL_FIXTURES") + u"/output/"_qs + name);
}

// Report 3 of the one-result example.
inline ReportRecord orsta()
{
    return reportRecord(3, u"Ørsta IL"_qs, u"Veteran 2  Menn"_qs,
                        {u"15.10.2023"_qs, u"Kari Nordmann"_qs, u"Storgata 1, 6150 Ørsta"_qs,
                         u"70 00 00 00"_qs, u"post@orsta.example"_qs, u"Sunnmøre"_qs, u"2023"_qs});
}

inline ResultRecord result(int event, const QString &athlete, const QString &points)
{
    return resultRecord(event, athlete, u"1960"_qs, u"13.45"_qs, points, u"Bergen"_qs, u"12.06"_qs);
}

// The same four athletes in every group of report `number`, 100, 99, 98 and
// 97 points, written as the group files in the working directory.
inline bool writeFourResultsInEveryGroup(QStringView number)
{
    const int events[] = {1, 5, 24, 30, 1};
    for (int g = 1; g <= 5; ++g) {
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes += encodeResultRecord(
                result(events[g - 1], u"Utøver %1"_qs.arg(i), QString::number(100 - i)));
        if (!writeBytes(groupFileName(number, g), bytes))
            return false;
    }
    return true;
}

// The total report of report `number` composed from the group files in the
// working directory read one by one, each into a result list as the entry
// window loads it, all into one set of totals.
inline TotalReport storedReport(QStringView number)
{
    ReportTotals totals;
    std::array<ResultList, kGroupCount> lists;
    for (int group = 1; group <= kGroupCount; ++group)
        readGroup(QString(), number, group, lists[std::size_t(group - 1)], totals);
    return composeTotalReport(lists, totals);
}

} // namespace reportfixtures
