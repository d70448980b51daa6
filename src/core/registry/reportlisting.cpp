/*
 * Reads the report list into records and writes one record as a tab-separated line, report number
 * first.
 */
#include "registry/reportlisting.h"

#include <QStringList>

QList<ReportRecord> readListedReports(const ReportListFile &file)
{
    QList<ReportRecord> records;
    file.readAll([&records](const ReportRecord &record, int) {
        records.append(record);
        // Overwrites the stored number with the record's 1-based position in the file, so the
        // third record read becomes report 3.
        records.last().reportNumber = static_cast<std::int32_t>(records.size());
    });
    return records;
}

QString reportListLine(const ReportRecord &record)
{
    return QStringList{QString::number(record.reportNumber),
                       record.clubName,
                       record.divisionAndGender,
                       record.reportDate,
                       record.contactPerson,
                       record.address,
                       record.phone,
                       record.email,
                       record.district,
                       record.year}
        .join(u'\t');
}
