// Takes the screenshots of the season window for the README (run by
// scripts/screenshots.sh):
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/entry/pontarel-season-screenshots
//     docs/screenshots
//
// Not a test: in a directory of its own it makes a club with two men's
// teams, one stored result and a season's spreadsheet, reads it as a user
// would and renders the window with its selection, the window with a refused
// row, and the confirmation before writing.

#include "entry/seasonwindow.h"
#include "report/groupresultfile.h"
#include "report/reportlistfile.h"
#include "support/records.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

using screenshots::grabNextBox;
using screenshots::save;

namespace {

ReportRecord team(std::int32_t number, const QString &division)
{
    return reportRecord(number, u"IL Veteran"_qs, division, {.year = u"2023"_qs});
}

const char kSeason[] = "Utøver;Fødselsår;Øvelse;Resultat;Sted;Dato\r\n"
                       "Ola Nordmann;1958;100 m;13,05;Bislett;08.06\r\n"
                       "Ola Nordmann;1958;200 m;27,10;Bislett;08.06\r\n"
                       "Ola Nordmann;1958;Lengde;4,95;Moss;15.06\r\n"
                       "Per Hansen;1965;100 m;12,90;Moss;10.06\r\n"
                       "Per Hansen;1965;Kule;11,50;Moss;10.06\r\n"
                       "Per Hansen;1965;Diskos;36,40;Moss;10.06\r\n"
                       "Knut Lie;1949;1500 m;5.32,10;Bergen;22.07\r\n"
                       "Knut Lie;1949;Høyde;1,35;Bergen;22.07\r\n"
                       "Knut Lie;1949;Spyd;31,20;Bergen;22.07\r\n"
                       "Arne Bakke;1962;800 m;2.21,4;Oslo;01.08\r\n"
                       "Arne Bakke;1962;Tresteg;10,40;Oslo;01.08\r\n"
                       "Arne Bakke;1962;5000 m;19.40,00;Oslo;02.08\r\n"
                       "Lars Berg;1955;Slegge;38,10;Florø;12.08\r\n"
                       "Lars Berg;1955;60 m;9,10;Florø;12.08\r\n";

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::prepareApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::optional<QDir> outputDirectory = screenshots::outputDirectory(argv[1]);
    if (!outputDirectory)
        return 1;
    const QDir &out = *outputDirectory;
    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path()))
        return 1;
    const ReportListFile list;
    if (!list.write(team(1, u"2. divisjon  Menn"_qs)).ok ||
        !list.write(team(2, u"4. divisjon  Menn"_qs)).ok)
        return 1;
    ResultRecord stored;
    stored.eventNumber = 12;
    stored.athlete = u"Arne Bakke"_qs;
    stored.birthYear = u"1962"_qs;
    stored.resultText = u"2.24.10"_qs;
    stored.pointsText = u"701"_qs;
    stored.place = u"Oslo"_qs;
    stored.date = u"12.05"_qs;
    ResultList stored2;
    stored2.row(1) = resultFromRecord(stored);
    if (!saveGroup(u"1", 2, stored2).ok)
        return 1;

    QFile pool(u"sesong2023.txt"_qs);
    if (!pool.open(QIODevice::WriteOnly) || pool.write(kSeason) < 0)
        return 1;
    pool.close();

    Tsesongform season;
    season.setReportNumbers(u"1,2"_qs);
    season.showAndActivate();
    season.filnavn->setText(u"sesong2023.txt"_qs);
    season.Lesknapp->click();
    bool ok = save(&season, out, u"seasonwindow.png"_qs);

    // The box is closed unanswered: No, nothing is written.
    grabNextBox(out, u"seasonwindow-confirm.png"_qs, ok);
    season.Skrivknapp->click();

    QFile bad(u"sesong2023.txt"_qs);
    if (!bad.open(QIODevice::Append) ||
        bad.write(
            "Per Hansen;65;Spyd;35,00;Moss;10.06\r\nLars Berg;1955;Kule;10,10;Florø;32.08\r\n") < 0)
        return 1;
    bad.close();
    season.Lesknapp->click();
    ok = save(&season, out, u"seasonwindow-refused.png"_qs) && ok;
    return ok ? 0 : 1;
}
