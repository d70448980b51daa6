#include "report/resultlist.h"

#include "scoring/points.h"

#include <utility>

const std::array<QString, ResultRow::kCellCount> &resultListHeadings()
{
    static const std::array<QString, ResultRow::kCellCount> headings = {
        u" Øvelse"_qs, QString(),   u" Utøver"_qs, u" F.å"_qs, u" Resultat"_qs,
        u" Poeng"_qs,  u" Sted"_qs, u" Dato"_qs,   QString(),  QString(),
    };
    return headings;
}

ResultRow &ResultList::row(int number)
{
    return rows.at(number - 1);
}

const ResultRow &ResultList::row(int number) const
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
            if (rowPoints(row(i)) > rowPoints(row(i - 1)))
                std::swap(row(i), row(i - 1));
        }
    }
}

std::int32_t rowPoints(const ResultRow &row)
{
    return readListedPoints(row[ResultRow::Points]).counts;
}

void ResultList::clear()
{
    rows = {};
}

QString eventLabel(QStringView eventText, QStringView mark)
{
    QString label = eventText.toString();
    if (mark.isEmpty())
        return label;
    if (mark.contains(u'('))
        return label.append(mark);
    return label.append(u'(').append(mark).append(u')');
}
