/*
 * Writes and reads the division list as tab-separated UTF-8 lines. compose turns a season's teams
 * into lines. parse reads such lines back into listed teams and records each line it cannot read
 * with its 1-based number. seasonOf turns those teams into a season that compose can write again.
 * Text fields pass through oneLine both ways, so a control character never splits a line into
 * extra fields.
 */
#include "rules/divisionlist.h"

#include "common/textutil.h"

#include <QStringList>

namespace divisionlist {

namespace {

// A tab or line end inside a text would break the line into other fields.
QString field(const QString &text)
{
    return textutil::oneLine(text.trimmed());
}

} // namespace

QString genderName(Gender gender)
{
    // Any gender other than Women is written as «Menn».
    return gender == Gender::Women ? u"Kvinner"_qs : u"Menn"_qs;
}

QByteArray compose(const standings::Season &season)
{
    QString text;
    for (const standings::Table &table : season.tables) {
        if (table.division == 0)
            continue;
        for (const standings::Team &team : table.teams) {
            // A team without a next division is left out, as is every team of a table whose
            // division is 0.
            if (team.nextDivision == 0)
                continue;
            text += u"%1\t%2\t%3\t%4\n"_qs.arg(genderName(team.gender),
                                               QString::number(team.nextDivision), field(team.club),
                                               field(team.divisionAndGender));
        }
    }
    return text.toUtf8();
}

Read parse(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = text.split(u'\n');
    Read read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        // Blank and refused lines are counted too, so the number matches the line in the file.
        const int number = int(i + 1);
        // A tab inside a field gives more than four fields, and the line is refused.
        if (fields.size() != 4) {
            read.unread.append({number, u"linjen har ikke de fire feltene kjønn, divisjon, klubb "
                                        u"og divisjon med kjønn skilt med TAB"_qs});
            continue;
        }
        standings::ListedTeam team;
        const QString gender = fields[0].trimmed();
        if (gender == u"Menn") {
            team.gender = Gender::Men;
        } else if (gender == u"Kvinner") {
            team.gender = Gender::Women;
        } else {
            read.unread.append({number, u"kjønnet må være Menn eller Kvinner"_qs});
            continue;
        }
        const QString division = fields[1].trimmed();
        // The division must be exactly one character, so «01» and «5» are both refused.
        if (division.size() != 1 || division[0] < u'1' || division[0] > u'4') {
            read.unread.append({number, u"divisjonen må være 1, 2, 3 eller 4"_qs});
            continue;
        }
        team.division = division[0].unicode() - u'0';
        // Read as the list is written: a control character is a blank, so a
        // club of nothing else is missing, not a name the next list loses.
        team.club = textutil::oneLine(fields[2]).trimmed();
        team.divisionAndGender = textutil::oneLine(fields[3]).trimmed();
        // An empty division-and-gender is accepted; only the club is required.
        if (team.club.isEmpty()) {
            read.unread.append({number, u"klubbnavnet mangler"_qs});
            continue;
        }
        read.teams.append(team);
    }
    return read;
}

standings::Season seasonOf(const QList<standings::ListedTeam> &teams)
{
    standings::Season season;
    for (const standings::ListedTeam &listed : teams) {
        // Each team gets a table of its own, with nextDivision equal to its listed division, so
        // compose writes it again. Teams of one division are not merged into one table.
        standings::Table table;
        table.gender = listed.gender;
        table.division = listed.division;
        standings::Team team;
        team.club = listed.club;
        team.divisionAndGender = listed.divisionAndGender;
        team.gender = listed.gender;
        team.nextDivision = listed.division;
        table.teams.append(team);
        season.tables.append(table);
    }
    return season;
}

} // namespace divisionlist
