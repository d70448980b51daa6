/*
 * Renders a season's standings tables in three forms: an HTML page, monospaced lines for printing
 * that printPieces lays out, and a plain text of one team's rows by group. html and printLines
 * share title, tableTitle, markWords, nextText and legend, so both show the same columns, marks
 * and explanations. In both, a table's team findings are collected while its rows are written and
 * are emitted as one list after that table. All report texts pass through oneLine first, so line
 * breaks in a club, athlete or message cannot break a row.
 */
#include "reporting/standingspage.h"

#include "common/textutil.h"
#include "rules/divisionlist.h"
#include "scoring/eventcatalogue.h"

namespace standingspage {

namespace {

using standings::Mark;
using standings::Season;
using standings::Table;
using standings::Team;

const QString kPrintFamily = u"Courier New"_qs;
constexpr int kPrintPointSize = 9;

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A text from a report on one line.
QString oneLine(const QString &text)
{
    return textutil::oneLine(text).trimmed();
}

// Club and division on one line, followed by the group, row, kind and message from findingLine.
QString findingText(const Team &team, const standings::TeamFinding &finding)
{
    return u"%1 (%2): %3"_qs.arg(oneLine(team.club), oneLine(team.divisionAndGender),
                                 findingLine(finding));
}

// Divisions of 0 or below give an empty cell rather than a number.
QString nextText(const Team &team)
{
    return team.nextDivision > 0 ? QString::number(team.nextDivision) : QString();
}

// The row classes up, down, tie and none are the ones rowClass hands out.
const char kStyle[] = R"(body{font-family:sans-serif;margin:2em;color:#111}
h1{font-size:1.6em}h2{font-size:1.2em;margin-top:2em}
table{border-collapse:collapse;margin:.5em 0}
th,td{border-bottom:1px solid #ccc;padding:.25em .7em;text-align:left}
td.n,th.n{text-align:right}
tr.up td{background:#e8f5e9}tr.down td{background:#fdecea}tr.tie td{background:#fff8e1}
tr.none td{color:#777;font-style:italic}
ul.findings{font-size:.9em;color:#333}
)";

// Gives a row exactly one class even when several marks are set, by the order of the checks: a tie
// beats up, up beats no report, no report beats down. For example, Up|TieAtLine gives "tie".
QString rowClass(unsigned marks)
{
    if (marks & standings::TieAtLine)
        return u" class=\"tie\""_qs;
    if (marks & standings::Up)
        return u" class=\"up\""_qs;
    if (marks & standings::NoReport)
        return u" class=\"none\""_qs;
    if (marks & standings::Down)
        return u" class=\"down\""_qs;
    return QString();
}

// QString::leftJustified does not truncate by default, so a longer text widens the line and pushes
// the later columns right.
QString padRight(const QString &text, int width)
{
    return text.leftJustified(width, u' ');
}

QString padLeft(const QString &text, int width)
{
    return text.rightJustified(width, u' ');
}

// Words of `text` on lines of at most `width`, the later ones indented.
QStringList wrapped(const QString &text, int width, int indent)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line = QString(indent, u' ');
        }
        // Checks the trimmed line so that no blank is added between the indent and the first word
        // of a continuation line.
        if (!line.trimmed().isEmpty())
            line += u' ';
        line += word;
    }
    // Empty or all-blank text gives no lines at all.
    if (!line.trimmed().isEmpty())
        lines << line;
    return lines;
}

} // namespace

// A district that is only blanks counts as none and gives the general title.
QString title(const Season &season, const QString &district)
{
    if (!district.trimmed().isEmpty())
        return u"Kretsserien %1 %2"_qs.arg(district.trimmed(), QString::number(season.year));
    return u"Serietabeller %1"_qs.arg(season.year);
}

QString tableTitle(const Table &table)
{
    const QString gender = divisionlist::genderName(table.gender);
    // Division 0 stands for a team whose division is not known.
    if (table.division == 0)
        return u"%1, ukjent divisjon"_qs.arg(gender);
    return u"%1, %2. divisjon"_qs.arg(gender, QString::number(table.division));
}

// Unlike rowClass, lists every mark that is set, in this fixed order, joined by commas.
QString markWords(unsigned marks)
{
    QStringList words;
    if (marks & standings::Up)
        words << u"↑ opp"_qs;
    if (marks & standings::Down)
        words << u"↓ ned"_qs;
    if (marks & standings::TieAtLine)
        words << u"= likt på streken"_qs;
    if (marks & standings::Prize)
        words << u"premie"_qs;
    if (marks & standings::PrizeOptional)
        words << u"premie (kan gis)"_qs;
    if (marks & standings::NoReport)
        words << u"ingen rapport"_qs;
    return words.join(u", "_qs);
}

// A kind missing from the table is shown as its code, so a new finding kind still appears.
QString findingWord(QStringView kind)
{
    static const std::pair<QStringView, QStringView> words[] = {
        {u"same-event", u"Samme øvelse flere ganger"},
        {u"same-result", u"Samme resultat i flere grupper"},
        {u"over-count", u"For mange resultater i gruppen"},
        {u"wrong-group", u"Øvelsen hører ikke til gruppen"},
        {u"no-points", u"Ingen poeng"},
        {u"birth-year-mismatch", u"Ulike fødselsår"},
        {u"unknown-division", u"Ukjent divisjon"},
        {u"points-differ", u"Poengene stemmer ikke"},
        {u"unread-line", u"Linje som ikke kunne leses"},
        {u"two-teams", u"To lag"},
        {u"division-changed", u"Annen divisjon"},
    };
    for (const auto &[name, word] : words) {
        if (name == kind)
            return word.toString();
    }
    return kind.toString();
}

QString findingLine(const standings::TeamFinding &finding)
{
    QString where;
    // A row number is shown only together with a group; a row without a group gets no location
    // prefix.
    if (finding.group > 0 && finding.row > 0)
        where = u"%1 rad %2: "_qs.arg(groupListTitle(finding.group).toString()).arg(finding.row);
    else if (finding.group > 0)
        where = u"%1: "_qs.arg(groupListTitle(finding.group).toString());
    return u"%1%2 – %3"_qs.arg(where, findingWord(finding.kind), oneLine(finding.message));
}

QStringList legend()
{
    return {
        u"Tellende: summen av resultatene som teller etter statuttene, med poengene regnet ut "
        u"på nytt."_qs,
        u"Ført: summen av poengene slik rapporten fører dem (TOTALSUM)."_qs,
        u"Funn: hvor mange funn laget har; de står under tabellen."_qs,
        u"Neste år: divisjonen laget står i neste sesong."_qs,
        u"↑ opp: laget rykker opp. ↓ ned: laget rykker ned."_qs,
        u"= likt på streken: lag som deler en plass over opp- eller nedrykksstreken; de "
        u"flyttes ikke, komiteen avgjør."_qs,
        u"premie: vinneren av divisjonen. premie (kan gis): plass 2 og 3 i 1. divisjon."_qs,
        u"ingen rapport: laget står på fjorårets liste, men sendte ingen rapport; det står sist "
        u"og rykker ned først."_qs,
    };
}

// Every text from the season is HTML-escaped before it goes in. The escaped title fills both the
// <title> and the <h1> through the repeated %1.
QString html(const Season &season, const QString &district)
{
    const QString heading = escaped(title(season, district));
    QString page = u"<!DOCTYPE html>\n<html lang=\"nb\">\n<head>\n<meta charset=\"utf-8\">\n"_qs;
    page += u"<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n<h1>%1</h1>\n"_qs.arg(
        heading, QString::fromUtf8(kStyle));
    // A season without tables still gets a page: the note, then the legend.
    if (season.tables.isEmpty())
        page += u"<p>Ingen lag.</p>\n"_qs;
    for (const Table &table : season.tables) {
        page += u"<h2>%1</h2>\n<table>\n<thead><tr><th class=\"n\">Plass</th><th>Klubb</th>"
                u"<th class=\"n\">Tellende</th><th class=\"n\">Ført</th><th class=\"n\">Funn</th>"
                u"<th>Merknad</th><th class=\"n\">Neste år</th></tr></thead>\n<tbody>\n"_qs.arg(
                    escaped(tableTitle(table)));
        QStringList findings;
        for (const Team &team : table.teams) {
            // The single multi-argument arg() replaces all placeholders in one pass, so a club
            // name holding «%3» is not substituted again.
            page += u"<tr%1><td class=\"n\">%2</td><td>%3</td><td class=\"n\">%4</td>"
                    u"<td class=\"n\">%5</td><td class=\"n\">%6</td><td>%7</td>"
                    u"<td class=\"n\">%8</td></tr>\n"_qs.arg(
                        rowClass(team.marks), QString::number(team.place),
                        escaped(oneLine(team.club)), QString::number(team.counted),
                        QString::number(team.listed), QString::number(team.findings.size()),
                        escaped(markWords(team.marks)), nextText(team));
            for (const standings::TeamFinding &finding : team.findings)
                findings << u"<li>%1</li>"_qs.arg(escaped(findingText(team, finding)));
        }
        page += u"</tbody>\n</table>\n"_qs;
        if (!findings.isEmpty())
            page += u"<ul class=\"findings\">\n"_qs + findings.join(u'\n') + u"\n</ul>\n"_qs;
    }
    page += u"<h2>Forklaring</h2>\n<ul class=\"legend\">\n"_qs;
    for (const QString &line : legend())
        page += u"<li>%1</li>\n"_qs.arg(escaped(line));
    page += u"</ul>\n</body>\n</html>\n"_qs;
    return page;
}

QString teamText(const Team &team, const standings::ReceivedReport *report)
{
    QStringList lines;
    lines << u"%1 (%2)"_qs.arg(oneLine(team.club), oneLine(team.divisionAndGender));
    lines << u"Kilde: %1"_qs.arg(team.source.isEmpty() ? u"ingen rapport"_qs : team.source);
    lines << u"Tellende %1, ført %2"_qs.arg(team.counted).arg(team.listed) << QString();
    for (int g = 1; g <= kGroupCount; ++g) {
        lines << groupListTitle(g).toString();
        const QList<Result> &rows = team.rows[std::size_t(g - 1)];
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const Result &row = rows[r];
            // The written points come from the received report's group at the same row index. A
            // missing report, or one with fewer rows, gives an empty cell through value().
            const QString written =
                report ? report->groups[std::size_t(g - 1)].value(r).points.text() : QString();
            // A row without an entry in countedRows counts as not counted and gets no star.
            const bool counted = team.countedRows[std::size_t(g - 1)].value(r);
            // One pass: an athlete or place holding «%3» is printed as written.
            lines << u"%1 %2 %3 %4 %5 %6 %7 %8 %9"_qs.arg(
                QString(counted ? u'*' : u' '), padRight(oneLine(row.event), 14),
                padRight(oneLine(row.athlete), 30), padRight(oneLine(row.birthYear), 4),
                padLeft(oneLine(row.result), 10), padLeft(oneLine(written), 5),
                padLeft(row.points.text(), 5), padRight(oneLine(row.place), 25), oneLine(row.date));
        }
        if (rows.isEmpty())
            lines << u"  Ingen resultater"_qs;
    }
    // The footnote matches the two points columns above: the written points first, then the
    // computed ones.
    lines << QString() << u"* teller. Poeng: skrevet, så beregnet."_qs;
    if (!team.findings.isEmpty()) {
        lines << QString() << u"Funn:"_qs;
        for (const standings::TeamFinding &finding : team.findings)
            lines << u"- "_qs + findingText(team, finding);
    }
    return lines.join(u'\n') + u'\n';
}

QStringList printLines(const Season &season, const QString &district)
{
    QStringList lines;
    lines << title(season, district) << QString();
    for (const Table &table : season.tables) {
        lines << tableTitle(table);
        lines << padLeft(u"Plass"_qs, 5) + u"  "_qs + padRight(u"Klubb"_qs, 26) +
                     padLeft(u"Tellende"_qs, 9) + padLeft(u"Ført"_qs, 7) + padLeft(u"Funn"_qs, 5) +
                     u"  "_qs + padRight(u"Merknad"_qs, 26) + u"Neste år"_qs;
        QStringList findings;
        for (const Team &team : table.teams) {
            // The club is cut to 25 characters inside its 26-wide field because padRight does not
            // truncate, so the number columns stay aligned.
            lines << padLeft(QString::number(team.place), 5) + u"  "_qs +
                         padRight(oneLine(team.club).left(25), 26) +
                         padLeft(QString::number(team.counted), 9) +
                         padLeft(QString::number(team.listed), 7) +
                         padLeft(QString::number(team.findings.size()), 5) + u"  "_qs +
                         padRight(markWords(team.marks), 26) + nextText(team);
            for (const standings::TeamFinding &finding : team.findings)
                findings += wrapped(u"- "_qs + findingText(team, finding), kPrintWidth, 2);
        }
        if (!findings.isEmpty())
            lines << QString() << findings;
        lines << QString();
    }
    lines << u"Forklaring"_qs;
    for (const QString &line : legend())
        lines += wrapped(line, kPrintWidth, 2);
    return lines;
}

PrintPieces printPieces(const Season &season, const QString &district)
{
    PrintLayout layout;
    // The title goes out alone in the larger font; printLines always puts the title first, so
    // first() has a line to return.
    layout.setFont({kPrintFamily, kPrintPointSize + 3, true});
    const QStringList lines = printLines(season, district);
    layout.writeLine(lines.first());
    // Every line after the title, including the blank ones, is written in the base size.
    layout.setFont({kPrintFamily, kPrintPointSize});
    for (qsizetype i = 1; i < lines.size(); ++i)
        layout.writeLine(lines[i]);
    return layout.takePieces();
}

} // namespace standingspage
