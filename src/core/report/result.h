#pragma once

// One result as the program holds it, whatever it was read from or shown in:
// the entry window's fields, a group file's record, a line of a report text
// file, a row of a season's pool. The windows show it in their grids through
// an adapter of their own; the core never sees a grid's cells.
//
// The texts stay as they were typed or stored, so that a result read and
// written again gives the same bytes (a group file, RAPPORT.TXT); what is
// counted is read from them once, here.

#include "scoring/points.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// The points of one result: the form they were written in («827», the group
// file's «>200», the entry window's «>2000», a damaged file's text) and what
// that form counts, read once by readListedPoints (points.h): a number, or
// over the cap (counts 0). Nothing else reads the written form for a number.
class ResultPoints
{
public:
    ResultPoints() = default;
    explicit ResultPoints(QString written);

    // The points as they were written, for the files and listings that show
    // them as they stand.
    const QString &text() const { return m_text; }
    // What the result counts: 0 over the cap, for no points and for a text
    // that holds no number.
    std::int32_t counts() const { return m_read.counts; }
    bool overCap() const { return m_read.overCap; }
    // No points written at all (a result noted without them lists nothing).
    bool isEmpty() const { return m_text.isEmpty(); }
    // Both at once, as the committee's tables compare them with a recount.
    const ListedPoints &listed() const { return m_read; }

    bool operator==(const ResultPoints &other) const { return m_text == other.m_text; }

private:
    QString m_text;
    ListedPoints m_read;
};

struct Result
{
    // 1..34 for an event of the catalogue; 0 (or what a damaged file holds)
    // for none.
    std::int32_t eventNumber = 0;
    // The event as shown and listed: its name followed by the mark,
    // «Kule(7.26)» (see eventLabel). A result without it is no result.
    QString event;
    // The implement's mark as typed in the entry field, «7.26» or «(7.26)».
    QString mark;
    QString athlete;
    QString birthYear;
    // As typed (after the field's cleaning) or as stored: «12.34», «1.23.45».
    QString result;
    ResultPoints points;
    QString place;
    // «dd.mm».
    QString date;

    bool isEmpty() const { return event.isEmpty(); }

    bool operator==(const Result &) const = default;
};

// The event label: `eventText` followed, when `mark` is not empty, by `mark`
// as it stands if it contains "(", else by "(" + mark + ")".
QString eventLabel(QStringView eventText, QStringView mark);
