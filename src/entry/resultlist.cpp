/*
 * Reads and writes the result list's rows by 1-based number, finds the first empty row, clears the
 * list, and joins an event text with its mark.
 */
#include "entry/resultlist.h"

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
    // A list with no empty row gives row 1, so the next note writes over the first row.
    return 1;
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
