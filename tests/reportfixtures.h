#pragma once

// Stored data shared by the report tests: the example report's header, the
// full report with four results in every group, and plain file access.

#include "entry/groupresultfile.h"
#include "output/totalreport.h"
#include "registry/reportlistfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace reportfixtures {

inline QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An expected file from tests/fixtures/output.
inline QByteArray expectedOutput(const QString &name)
{
    return fileBytes(qEnvironmentVariable("PONTAREL_FIXTURES") + u"/output/"_qs + name);
}

// Report 3 of the one-result example.
inline ReportRecord orsta()
{
    ReportRecord record;
    record.reportNumber = 3;
    record.clubName = u"Ørsta IL"_qs;
    record.divisionAndGender = u"Veteran 2  Menn"_qs;
    record.reportDate = u"15.10.2023"_qs;
    record.contactPerson = u"Kari Nordmann"_qs;
    record.address = u"Storgata 1, 6150 Ørsta"_qs;
    record.phone = u"70 00 00 00"_qs;
    record.email = u"post@orsta.example"_qs;
    record.district = u"Sunnmøre"_qs;
    record.year = u"2023"_qs;
    return record;
}

inline ResultRecord result(int event, const QString &athlete, const QString &points)
{
    ResultRecord record;
    record.eventNumber = event;
    record.athlete = athlete;
    record.birthYear = u"1960"_qs;
    record.resultText = u"13.45"_qs;
    record.pointsText = points;
    record.place = u"Bergen"_qs;
    record.date = u"12.06"_qs;
    return record;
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

// The total report of report `number` built from the group files in the
// working directory, as the entry window builds it.
inline TotalReport storedReport(QStringView number)
{
    ReportTotals totals;
    ResultList list;
    return buildTotalReport(totals, 0,
                            [&](int group) {
                                list.clear();
                                loadGroup(number, group, list, totals);
                                return list;
                            })
        .report;
}

} // namespace reportfixtures
