/*
 * Reads a result's points once when it is built, and builds event labels from an event name and a
 * mark.
 */
#include "report/result.h"

#include <utility>

ResultPoints::ResultPoints(QString written)
    : m_text(std::move(written)), m_read(readListedPoints(m_text))
{}

QString eventLabel(QStringView eventText, QStringView mark)
{
    QString label = eventText.toString();
    if (mark.isEmpty())
        return label;
    if (mark.contains(u'('))
        return label.append(mark);
    return label.append(u'(').append(mark).append(u')');
}
