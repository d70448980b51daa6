#pragma once

// Whose tables, event lists, class labels and marks apply. The numbers are the
// ones the program has always used (0 while no report is chosen); the report
// list stores the gender as a word after the division, never as this number.

#include <cstdint>

enum class Gender : std::uint8_t { None = 0, Women = 1, Men = 2 };
