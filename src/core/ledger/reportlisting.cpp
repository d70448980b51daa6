/*
 * Builds the registry's ten-column view of report records: fixed headings, a record's texts in
 * heading order, and one tab-joined line. The reading renumbers each record by its place in the
 * list file, so the number shown is the position and not the stored value.
 */
#include "ledger/reportlisting.h"

#include <QStringList>

const ReportTexts &reportHeadings()
{
    // Built once on first call; every caller gets a reference to the same array.
    static const ReportTexts headings = {
        u" Nr"_qs,      u" Klubbnavn"_qs, u" Divisjon"_qs, u" Pr. dato"_qs, u" Kontaktperson"_qs,
        u" Adresse"_qs, u" Telefon"_qs,   u" E-post"_qs,   u" Krets"_qs,    u" År"_qs,
    };
    return headings;
}

ReportTexts reportTexts(const ReportRecord &record)
{
    return {QString::number(record.reportNumber),
            record.clubName,
            record.divisionAndGender,
            record.reportDate,
            record.contactPerson,
            record.address,
            record.phone,
            record.email,
            record.district,
            record.year};
}

QList<ReportRecord> readListedReports(const ReportListFile &file)
{
    QList<ReportRecord> records;
    file.readAll([&records](const ReportRecord &record, int) {
        records.append(record);
        // After the append, size() is the record's 1-based place. The third record read gets 3,
        // whatever number it stored.
        records.last().reportNumber = static_cast<std::int32_t>(records.size());
    });
    return records;
}

QString reportListLine(const ReportRecord &record)
{
    const ReportTexts texts = reportTexts(record);
    return QStringList(texts.begin(), texts.end()).join(u'\t');
}
