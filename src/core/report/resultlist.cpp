#include "report/resultlist.h"

#include <utility>

Result &ResultList::row(int number)
{
    return rows.at(number - 1);
}

const Result &ResultList::row(int number) const
{
    return rows.at(number - 1);
}

int ResultList::firstFreeRow() const
{
    for (int number = 1; number <= kRowCount; ++number) {
        if (row(number).isEmpty())
            return number;
    }
    return 1;
}

void ResultList::sortByPoints()
{
    // Three passes put four rows in order; a strict comparison keeps equal
    // points in the order they were noted.
    for (int pass = 0; pass < kRowCount - 1; ++pass) {
        for (int i = 2; i <= kRowCount; ++i) {
            if (row(i).points.counts() > row(i - 1).points.counts())
                std::swap(row(i), row(i - 1));
        }
    }
}

void ResultList::clear()
{
    rows = {};
}
