/*
 * Lays out results and listing lines as the ten cells of the entry and total-report grids, and
 * supplies those grids' heading row. A line that is a result goes through the result overload. Any
 * other line fills the first eight cells from its own columns. Both produce a fixed-size array, so
 * the grids always get ten cells.
 */
#include "grids/resultgrid.h"

namespace resultgrid {

const Cells &headings()
{
    static const Cells headings = {
        u" Øvelse"_qs, QString(),   u" Utøver"_qs, u" F.å"_qs, u" Resultat"_qs,
        u" Poeng"_qs,  u" Sted"_qs, u" Dato"_qs,   QString(),  QString(),
    };
    return headings;
}

Cells cells(const Result &result)
{
    // A result equal to a default-constructed one counts as none and gives ten empty strings.
    if (result == Result())
        return {};
    return {result.event,     QString(),     result.athlete,
            result.birthYear, result.result, result.points.text(),
            result.place,     result.date,   QString::number(result.eventNumber),
            result.mark};
}

Cells cells(const ListingLine &line)
{
    if (line.kind == ListingLine::Kind::Result)
        return cells(line.result);
    // A heading, sum or blank line fills only the first eight cells; the hidden event number and
    // mark cells stay empty.
    Cells shown;
    const std::array<QString, 8> columns = line.columns();
    std::copy(columns.cbegin(), columns.cend(), shown.begin());
    return shown;
}

} // namespace resultgrid
