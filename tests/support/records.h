#pragma once

// Records as the tests store them: every field given, in the order the files
// keep them, so that a test's own builder only names its values.
//
//     const ResultRecord r = resultRecord(2, u"Ola"_qs, u"1950"_qs, u"12.34"_qs, u"812"_qs,
//                                         u"Bislett"_qs, u"08.06"_qs);

#include "report/groupresultfile.h"
#include "report/reportlistfile.h"

#include <QList>
#include <QString>

#include <cstdint>

ResultRecord resultRecord(std::int32_t event, const QString &athlete, const QString &birthYear,
                          const QString &resultText, const QString &points, const QString &place,
                          const QString &date, const QString &mark = QString());

// The report's texts after its number, club and division: date, contact
// person, address, phone, e-mail, district and year.
// Any of them may be left out by name: {.year = u"2023"_qs}.
struct ReportDetails
{
    QString reportDate{};
    QString contactPerson{};
    QString address{};
    QString phone{};
    QString email{};
    QString district{};
    QString year{};
};

ReportRecord reportRecord(std::int32_t number, const QString &club, const QString &division,
                          const ReportDetails &details);

// The records one after another, as a file holds them.
QByteArray resultFileBytes(const QList<ResultRecord> &records);
QByteArray reportFileBytes(const QList<ReportRecord> &records);

// A report with every field filled, as the registry tests store it.
ReportRecord filledReport(std::int32_t number, const QString &club, const QString &division);
