#pragma once

// The division list: which division each team of the national series plays
// in next season, written after the season's tables and read back as «last
// season's list» a year later. UTF-8, lines ended by LF, no heading, one line
// per team in table order:
//
//     gender<TAB>division<TAB>club<TAB>division-and-gender
//
//     Menn	1	Ørsta IL	2. divisjon  Menn
//
// gender «Menn» or «Kvinner», division 1..4 (the next season's), club and
// division-and-gender as in the team's report. The table of unknown division
// is not written.

#include "rules/standings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace divisionlist {

// «Menn», «Kvinner».
QString genderName(Gender gender);

QByteArray compose(const standings::Season &season);

struct Read
{
    QList<standings::ListedTeam> teams;
    // Lines that could not be read: line number (1-based) and why.
    QList<std::pair<int, QString>> unread;
};

// Reads the list; a byte-order mark, CR LF and blank lines are accepted.
Read parse(QByteArrayView bytes);

// Teams as read, as a season that keeps each in its division: compose() of
// it writes the same teams again.
standings::Season seasonOf(const QList<standings::ListedTeam> &teams);

} // namespace divisionlist
