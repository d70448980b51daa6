#pragma once

// The report that is open for result entry, as a value: what opening a report
// in the registry took from its header. Only opening a report sets it, and
// saving that same report's own header data; browsing, choosing or saving
// any other report leaves it as it is. The entry window, the total report,
// its check, the editor and printing read their gender and year from here
// (through the registry that holds it), never from the registry's fields.
//
//     const OpenReport &open = registry.openReport();
//     computePoints(open.scoring(), u"100 m", u"14,20", u"1955");

#include "common/gender.h"
#include "scoring/points.h"

#include <QString>

#include <cstdint>

struct OpenReport
{
    // The number exactly as typed («3» or «03»): the group files' names
    // follow it. Empty while no report is open.
    QString number;
    // From the report's own header: None before any report is opened.
    Gender gender = Gender::None;
    // The year as a whole number, 0 when the header holds none.
    std::int32_t year = 0;
    // The division without its gender word.
    QString division;

    bool isOpen() const { return !number.isEmpty(); }
    ScoringBasis scoring() const { return {gender, year}; }

    bool operator==(const OpenReport &) const = default;
};
