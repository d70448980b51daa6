#pragma once

// The two built-in points tables, one row per event 1..34.
//
// Points = A x (B - T)^C for times (T in seconds) and A x (M - B)^C for jumps
// (M in centimetres) and throws (M in metres), where the performance is first
// multiplied by the age factor of the athlete's class. A factor of 0 means no
// table exists for that class in that event.

#include <array>
#include <cstdint>

#include "scoring/eventcatalogue.h"

struct PointsTableRow
{
    double a;
    double b;
    double c;
    // Age factor x 10000 for classes 0..14.
    std::array<std::int32_t, kAgeClassCount> ageFactor;
};

struct PointsTable
{
    Gender gender;
    std::array<PointsTableRow, kEventCount> rows;

    const PointsTableRow &operator[](int index) const { return rows[index]; }
};

const PointsTable &menPointsTable();
const PointsTable &womenPointsTable();

// The women's table for Gender::Women, the men's for any other value.
const PointsTable &pointsTableFor(Gender gender);
