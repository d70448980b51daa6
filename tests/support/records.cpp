/*
 * Builds result and report records from plain arguments and joins their encodings into file
 * contents for tests. resultRecord and reportRecord copy each argument into its matching field.
 * The file builders append each record's encoded bytes in list order, so an empty list gives an
 * empty byte array. filledReport passes fixed values for every detail field through reportRecord.
 */
#include "support/records.h"

ResultRecord resultRecord(std::int32_t event, const QString &athlete, const QString &birthYear,
                          const QString &resultText, const QString &points, const QString &place,
                          const QString &date, const QString &mark)
{
    ResultRecord record;
    record.eventNumber = event;
    record.athlete = athlete;
    record.birthYear = birthYear;
    record.resultText = resultText;
    record.pointsText = points;
    record.place = place;
    record.date = date;
    record.mark = mark;
    return record;
}

ReportRecord reportRecord(std::int32_t number, const QString &club, const QString &division,
                          const ReportDetails &details)
{
    ReportRecord record;
    record.reportNumber = number;
    record.clubName = club;
    record.divisionAndGender = division;
    // Each detail is copied as text; any field left out of a designated initializer arrives as an
    // empty string.
    record.reportDate = details.reportDate;
    record.contactPerson = details.contactPerson;
    record.address = details.address;
    record.phone = details.phone;
    record.email = details.email;
    record.district = details.district;
    record.year = details.year;
    return record;
}

QByteArray resultFileBytes(const QList<ResultRecord> &records)
{
    QByteArray bytes;
    for (const ResultRecord &record : records)
        bytes += encodeResultRecord(record);
    return bytes;
}

QByteArray reportFileBytes(const QList<ReportRecord> &records)
{
    QByteArray bytes;
    for (const ReportRecord &record : records)
        bytes += encodeReportRecord(record);
    return bytes;
}

ReportRecord filledReport(std::int32_t number, const QString &club, const QString &division)
{
    // The values are fixed, so calls with the same number, club and division produce identical
    // records.
    return reportRecord(number, club, division,
                        {u"31.12.2023"_qs, u"Kari Ås"_qs, u"Bøgata 2"_qs, u"22334455"_qs,
                         u"kari@lag.no"_qs, u"Østfold"_qs, u"2023"_qs});
}
