/*
 * Implements the select command, which picks the best report from a season results file. It parses
 * the arguments, then recovers any interrupted file transaction in the directory before it reads
 * the reports, and refuses report numbers that name no file the windows use. Next it loads the
 * plan and reads the pool with the plan's gender and year, so the plan must load first. After
 * reporting refused and high-point rows it selects and prints the choice, one tab-separated line
 * per row and a TOTAL line per team. With --write it goes on to lock the reports and write them.
 */
#include "cli/selectcommand.h"

#include "cli/commandline.h"
#include "common/filetransaction.h"
#include "common/reportlock.h"
#include "rules/seasonplan.h"
#include "rules/seasonview.h"

#include <QCommandLineParser>
#include <QDir>
#include <QIODevice>

namespace selectcommand {

namespace {

using cli::writeText;

// Holds the parsed command line. perGroup stays 0 when --per-group is not given and is passed to
// loadReports as it is. numbers is filled by parseReportNumbers from the comma-separated first
// positional argument.
struct Arguments
{
    QString directory = u"."_qs;
    QStringList numbers;
    QString pool;
    int perGroup = 0;
    bool write = false;
    bool includeHigh = false;
    bool force = false;
};

bool parse(const QStringList &args, Arguments &parsed, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption directory(u"dir"_qs, QString(), u"KATALOG"_qs);
    const QCommandLineOption perGroup(u"per-group"_qs, QString(), u"N"_qs);
    const QCommandLineOption write(u"write"_qs);
    const QCommandLineOption includeHigh(u"include-high"_qs);
    const QCommandLineOption force(u"force"_qs);
    if (const cli::ArgumentProblem problem =
            cli::readArguments(parser, {directory, perGroup, write, includeHigh, force}, args)) {
        error = problem.kind == cli::ArgumentProblem::Kind::Unknown
                    ? u"ukjent argument til select: %1"_qs.arg(cli::quoted(problem.argument))
                    : u"%1 mangler en verdi"_qs.arg(problem.argument);
        return false;
    }
    if (!cli::takeValue(parser, directory, parsed.directory, error))
        return false;
    // Only a single character from 1 to 4 passes, so "10", "01" and "+2" are refused. The first
    // value is checked before givenOnce, so a bad first value is reported ahead of a repeated
    // option.
    if (parser.isSet(perGroup)) {
        const QString value = parser.values(perGroup).front();
        if (value.size() != 1 || value[0] < u'1' || value[0] > u'4') {
            error = u"--per-group må være 1, 2, 3 eller 4: %1"_qs.arg(cli::quoted(value));
            return false;
        }
        parsed.perGroup = value.toInt();
    }
    if (!cli::givenOnce(parser, perGroup, error))
        return false;
    parsed.write = parser.isSet(write);
    parsed.includeHigh = parser.isSet(includeHigh);
    parsed.force = parser.isSet(force);
    // --force only changes how the write is done, so without --write it is an error, not ignored.
    if (parsed.force && !parsed.write) {
        error = u"--force hører til --write"_qs;
        return false;
    }

    const QStringList positional = parser.positionalArguments();
    // Exactly two positional arguments are allowed: the number list and the results file.
    if (positional.size() != 2) {
        error = u"select tar et rapportnummer (eller flere, skilt med komma) og en resultatfil"_qs;
        return false;
    }
    if (!seasonplan::parseReportNumbers(positional[0], parsed.numbers, error))
        return false;
    parsed.pool = positional[1];
    return true;
}

// Formats where a chosen row came from. A row from the results file gives its line number. A row
// already stored in the team's own report gives "group/row", and one stored in another report
// gives its number as a prefix. For example, group 2 row 3 of report 04 on the team of report 03
// shows "04:2/3".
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
                      [--per-group N] [--include-high] [--write [--force]]
  Velger den beste lovlige rapporten av sesongens resultater: RESULTATFIL er
  en tekstfil fra et regneark (kolonnene øvelse, utøver, fødselsår, resultat,
  sted, dato), og resultatene som alt står i rapportens grupper, er med. Med
  flere nummer (klubbens lag, det viktigste først) fordeles utøverne mellom
  lagene. Hver linje: gruppe, øvelse, utøver, fødselsår, resultat, poeng,
  sted, dato og kilde (linjenummer, eller g/r for rad r i lagret gruppe g),
  så TOTAL. --per-group N (1-4) setter antallet per gruppe. Rader med mer
  enn 1500 poeng nevnes på standard feil (merk: linje N: ...) og er bare med
  når --include-high er gitt. --write skriver utvalget til rapportens
  gruppefiler, med reservekopier (.bak) av de gamle. Har en kopi av
  programmet rapporten åpen, eller er en gruppefil endret underveis, skrives
  ingenting (status 1, og den som har rapporten åpen, nevnes); --force
  skriver likevel, med reservekopiene. Alle rapportenes gruppefiler skrives
  samlet, alle eller ingen: stopper skrivingen underveis (full disk, en fil
  som er åpen i et annet program), er alle rapportene som før, og filen som
  stoppet den, nevnes (status 1); ble den avbrutt (strømbrudd, krasj),
  fullføres eller rulles den tilbake neste gang kommandoen kjøres eller
  sesongvinduet leser inn i katalogen, og det sies hva som ble gjort.
  Status 1 når noen rader ble avvist (de står på standard feil) eller
  rapportnummeret ikke navngir rapportens filer (01 for 1), 2 ved feil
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

    // A write over these reports that was interrupted is completed or rolled
    // back before anything reads them, and the user is told which.
    const filetransaction::Recovery recovery = filetransaction::recover(parsed.directory);
    // When recovery cannot complete or roll back, nothing is read or written. A recovery that did
    // finish is only reported as a note.
    if (recovery.stops()) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(recovery.message));
        return kExitFailed;
    }
    if (!recovery.message.isEmpty())
        writeText(errors, u"merk: %1\n"_qs.arg(recovery.message));

    // A number typed so that it names no file the windows use would make
    // files nobody sees.
    for (const QString &number : parsed.numbers) {
        // The first stray number stops the run with status 1, before any report is loaded.
        const QString stray = seasonplan::strayReportNumber(parsed.directory, number);
        if (!stray.isEmpty()) {
            writeText(errors, u"pontarel-cli: %1\n"_qs.arg(stray));
            return kExitFailed;
        }
    }

    seasonplan::SeasonPlan plan;
    // An unknown report or an unusable plan is a status 2 error, like bad arguments.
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
    // Refused rows are printed, but the selection still runs on the rest. They only turn the final
    // status into 1 and block --write.
    for (const seasonpool::RefusedRow &refused : pool.refused)
        writeText(errors,
                  u"linje %1: %2\n"_qs.arg(QString::number(refused.line), refused.reason()));
    // A row above 1500 points is a warning, not a refusal.
    QSet<int> included;
    for (const seasonpool::PoolRow &row : pool.rows) {
        if (!row.highPoints)
            continue;
        writeText(errors,
                  u"merk: linje %1: %2 (%3 poeng)%4\n"_qs.arg(
                      QString::number(row.line), seasonpool::highPointsWarning(),
                      row.row.points.text(),
                      parsed.includeHigh ? QString() : u"; ikke med uten --include-high"_qs));
        if (parsed.includeHigh)
            included.insert(row.line);
    }

    plan.setPool(pool, included);
    plan.select();
    for (const QString &same : seasonview::sameAthletes(plan))
        writeText(errors, u"merk: %1\n"_qs.arg(same));

    // With several reports, each row starts with its report number and the TOTAL line names the
    // report. A single team gets "TOTAL\t<points>".
    const bool several = plan.reports().size() > 1;
    QString out;
    for (qsizetype t = 0; t < plan.teams().size(); ++t) {
        const QString prefix = several ? plan.reports()[t].number + u'\t' : QString();
        const seasonplan::Team &team = plan.teams()[t];
        for (const seasonplan::Chosen &chosen : team.chosen) {
            const seasonplan::Entry &entry = plan.entries()[chosen.entry];
            const Result &row = entry.row;
            out += prefix + QString::number(chosen.group) + u'\t' + row.event + u'\t' +
                   row.athlete + u'\t' + row.birthYear + u'\t' + row.result + u'\t' +
                   QString::number(row.points.counts()) + u'\t' + row.place + u'\t' + row.date +
                   u'\t' + sourceText(plan, entry.source, int(t)) + u'\n';
        }
        out += several ? u"TOTAL\t%1\t%2\n"_qs.arg(plan.reports()[t].number,
                                                   QString::number(team.total))
                       : u"TOTAL\t%1\n"_qs.arg(team.total);
    }
    // The selection is printed before any writing, so it is shown even when the write is refused
    // below.
    writeText(output, out);

    const int status = pool.refused.isEmpty() ? kExitOk : kExitFailed;
    if (!parsed.write)
        return status;
    // The status is already 1 here, but the message says why nothing was written.
    if (!pool.refused.isEmpty()) {
        writeText(errors,
                  u"pontarel-cli: ingenting er skrevet, fordi %1 rad(er) ble avvist\n"_qs.arg(
                      pool.refused.size()));
        return kExitFailed;
    }
    // A copy of the program that has a report open may save its group over
    // ours: while we write, its owner file is ours, or, with --force, we
    // write beside its holder.
    const reportlock::ReportLocks locks =
        reportlock::lockReports(parsed.directory, parsed.numbers, parsed.force);
    for (const reportlock::ReportAttempt &tried : locks.attempts) {
        const LockAttempt &attempt = tried.attempt;
        // A lock taken from a holder that no longer runs is only noted. A live holder stops the
        // run unless --force was given. Any other outcome prints the lock's error and goes on
        // writing.
        if (attempt.status == LockStatus::Taken) {
            if (attempt.tookOverStale)
                writeText(errors, u"merk: rapport %1 var merket som åpen hos %2, som ikke "
                                  u"kjører lenger\n"_qs.arg(
                                      tried.number, reportlock::describeOwner(attempt.holder)));
        } else if (attempt.status == LockStatus::HeldByOther) {
            const QString holder = reportlock::describeOwner(attempt.holder);
            if (locks.refused) {
                writeText(errors,
                          u"pontarel-cli: rapport %1 er åpen hos %2; ingenting er "
                          u"skrevet (--force skriver likevel)\n"_qs.arg(tried.number, holder));
                return kExitFailed;
            }
            writeText(errors,
                      u"merk: rapport %1 er åpen hos %2; skriver likevel (--force)\n"_qs.arg(
                          tried.number, holder));
        } else {
            // A folder where no owner file can be made: the change check still
            // guards the write.
            writeText(errors, u"merk: %1\n"_qs.arg(attempt.error));
        }
    }
    // The backups are listed before a failure is reported, so a failed write still shows every
    // copy that was made.
    const seasonplan::SeasonPlan::WriteOutcome written = plan.write(parsed.force);
    for (const QString &backup : written.backups)
        writeText(errors, u"reservekopi: %1\n"_qs.arg(QDir::toNativeSeparators(backup)));
    if (!written.ok) {
        writeText(errors, u"pontarel-cli: %1\n"_qs.arg(written.error));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace selectcommand
