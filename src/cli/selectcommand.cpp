#include "cli/selectcommand.h"

#include "rules/seasonplan.h"

#include <QDir>
#include <QIODevice>

namespace selectcommand {

namespace {

void writeText(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

struct Arguments
{
    QString directory = u"."_qs;
    QStringList numbers;
    QString pool;
    int perGroup = 0;
    bool write = false;
};

// «--name VALUE» or «--name=VALUE» at args[i]; advances i past the value.
// Returns false when args[i] is not this option; `error` is set when it is
// but its value is missing.
bool takeValue(const QStringList &args, qsizetype &i, const QString &name, QString &value,
               QString &error)
{
    const QString &arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) {
            error = u"%1 mangler en verdi"_qs.arg(name);
            return true;
        }
        value = args[++i];
        return true;
    }
    if (arg.startsWith(name + u'=')) {
        value = arg.sliced(name.size() + 1);
        return true;
    }
    return false;
}

bool parse(const QStringList &args, Arguments &parsed, QString &error)
{
    QStringList positional;
    bool haveDirectory = false;
    bool havePerGroup = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        if (takeValue(args, i, u"--dir"_qs, value, error)) {
            if (!error.isEmpty())
                return false;
            if (haveDirectory || value.isEmpty()) {
                error = haveDirectory ? u"--dir er gitt mer enn én gang"_qs
                                      : u"--dir mangler en verdi"_qs;
                return false;
            }
            haveDirectory = true;
            parsed.directory = value;
        } else if (takeValue(args, i, u"--per-group"_qs, value, error)) {
            if (!error.isEmpty())
                return false;
            if (havePerGroup) {
                error = u"--per-group er gitt mer enn én gang"_qs;
                return false;
            }
            if (value.size() != 1 || value[0] < u'1' || value[0] > u'4') {
                error = u"--per-group må være 1, 2, 3 eller 4: «%1»"_qs.arg(value);
                return false;
            }
            havePerGroup = true;
            parsed.perGroup = value.toInt();
        } else if (args[i] == u"--write") {
            parsed.write = true;
        } else if (args[i].startsWith(u'-') && args[i] != u"-") {
            error = u"ukjent argument til select: «%1»"_qs.arg(args[i]);
            return false;
        } else {
            positional.append(args[i]);
        }
    }
    if (positional.size() != 2) {
        error = u"select tar et rapportnummer (eller flere, skilt med komma) og en resultatfil"_qs;
        return false;
    }
    if (!seasonplan::parseReportNumbers(positional[0], parsed.numbers, error))
        return false;
    parsed.pool = positional[1];
    return true;
}

QString sourceText(const seasonplan::SeasonPlan &plan, const seasonplan::Source &source, int team)
{
    if (!source.isStored())
        return QString::number(source.line);
    const QString place = u"%1/%2"_qs.arg(source.group).arg(source.row);
    if (source.report == team)
        return place;
    return plan.reports()[source.report].number + u':' + place;
}

} // namespace

QString helpText()
{
    return uR"(Sesongresultater (select):
  pontarel-cli select [--dir KATALOG] NUMMER[,NUMMER...] RESULTATFIL
                      [--per-group N] [--write]
  Velger den beste lovlige rapporten av sesongens resultater: RESULTATFIL er
  en tekstfil fra et regneark (kolonnene øvelse, utøver, fødselsår, resultat,
  sted, dato), og resultatene som alt står i rapportens grupper, er med. Med
  flere nummer (klubbens lag, det viktigste først) fordeles utøverne mellom
  lagene. Hver linje: gruppe, øvelse, utøver, fødselsår, resultat, poeng,
  sted, dato og kilde (linjenummer, eller g/r for rad r i lagret gruppe g),
  så TOTAL. --per-group N (1-4) setter antallet per gruppe. --write skriver
  utvalget til rapportens gruppefiler, med reservekopier (.bak) av de gamle.
  Status 1 når noen rader ble avvist (de står på standard feil), 2 ved feil
  argumenter, ukjent rapport eller en resultatfil som ikke kan brukes.
)"_qs;
}

int run(const QStringList &args, QIODevice &output, QIODevice &errors)
{
    Arguments parsed;
    QString error;
    if (!parse(args, parsed, error)) {
        writeText(errors, u"pontarel-cli: %1\nSe pontarel-cli --help.\n"_qs.arg(error));
        return kExitUsage;
    }

    seasonplan::SeasonPlan plan;
    if (!plan.loadReports(parsed.directory, parsed.numbers, parsed.perGroup)) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(plan.error()));
        return kExitUsage;
    }
    QByteArray bytes;
    if (!seasonplan::readPoolFile(parsed.pool, bytes, error)) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(error));
        return kExitUsage;
    }
    const seasonpool::SeasonPool pool =
        seasonpool::readSeasonPool(bytes, plan.gender(), plan.year());
    if (!pool.error.isEmpty()) {
        writeText(errors, u"pontarel-cli: %1: %2\n"_qs.arg(QDir::toNativeSeparators(parsed.pool),
                                                           pool.error));
        return kExitUsage;
    }
    for (const seasonpool::RefusedRow &refused : pool.refused)
        writeText(errors, u"linje %1: %2\n"_qs.arg(refused.line).arg(refused.reason));

    plan.setPool(pool);
    plan.select();

    const bool several = plan.reports().size() > 1;
    QString out;
    for (qsizetype t = 0; t < plan.teams().size(); ++t) {
        const QString prefix = several ? plan.reports()[t].number + u'\t' : QString();
        const seasonplan::Team &team = plan.teams()[t];
        for (const seasonplan::Chosen &chosen : team.chosen) {
            const seasonplan::Entry &entry = plan.entries()[chosen.entry];
            const ResultRow &row = entry.row;
            out += prefix + QString::number(chosen.group) + u'\t' + row[ResultRow::EventLabel] +
                   u'\t' + row[ResultRow::Athlete] + u'\t' + row[ResultRow::BirthYear] + u'\t' +
                   row[ResultRow::Result] + u'\t' + QString::number(rowPoints(row)) + u'\t' +
                   row[ResultRow::Place] + u'\t' + row[ResultRow::Date] + u'\t' +
                   sourceText(plan, entry.source, int(t)) + u'\n';
        }
        out += several ? u"TOTAL\t%1\t%2\n"_qs.arg(plan.reports()[t].number).arg(team.total)
                       : u"TOTAL\t%1\n"_qs.arg(team.total);
    }
    writeText(output, out);

    const int status = pool.refused.isEmpty() ? kExitOk : kExitFailed;
    if (!parsed.write)
        return status;
    if (!pool.refused.isEmpty()) {
        writeText(errors,
                  u"pontarel-cli: ingenting er skrevet, fordi %1 rad(er) ble avvist\n"_qs.arg(
                      pool.refused.size()));
        return kExitFailed;
    }
    const seasonplan::SeasonPlan::WriteOutcome written = plan.write(parsed.directory);
    for (const QString &backup : written.backups)
        writeText(errors, u"reservekopi: %1\n"_qs.arg(QDir::toNativeSeparators(backup)));
    if (!written.ok) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(written.error));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace selectcommand
