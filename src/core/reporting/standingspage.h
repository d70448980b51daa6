#pragma once

// The season's tables for people: one self-contained web page (no scripts,
// no outside files, every text from a report escaped), and the same tables
// laid out for printing on A4 through the text-printing device.
//
// Each table shows place, club, counted and listed points, the number of
// findings, the marks as words with arrows («↑ opp», «↓ ned», «= likt på
// streken», «premie», «premie (kan gis)», «ingen rapport») and next season's
// division; the findings of its teams follow under it.

#include "common/printlayout.h"
#include "rules/standings.h"

#include <QString>
#include <QStringList>

namespace standingspage {

// «Serietabeller 2023», or «Kretsserien Sunnmøre 2023» for a district.
QString title(const standings::Season &season, const QString &district);

// «Menn, 1. divisjon», «Kvinner, ukjent divisjon».
QString tableTitle(const standings::Table &table);

// The marks as the page shows them: «↑ opp, premie».
QString markWords(unsigned marks);

// A finding's kind as people read it: «two-teams» is «To lag». An unknown
// kind is shown as it is.
QString findingWord(QStringView kind);

// «LØP 1 rad 2: To lag – Ola Nordmann (1971) teller også for ...»: where, if
// anywhere, then the kind's word and the message.
QString findingLine(const standings::TeamFinding &finding);

// What the columns and the marks mean, one sentence a line, as the page and
// the printout explain them below the tables.
QStringList legend();

QString html(const standings::Season &season, const QString &district);

// One team's received report as read, for looking at: its results per group
// with the points written and the points computed, and its findings.
QString teamText(const standings::Team &team, const standings::ReceivedReport *report);

// Lines of at most this many characters, in a fixed-width font.
inline constexpr int kPrintWidth = 90;
QStringList printLines(const standings::Season &season, const QString &district);
PrintPieces printPieces(const standings::Season &season, const QString &district);

} // namespace standingspage
