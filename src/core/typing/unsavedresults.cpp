/*
 * Builds and writes the file that keeps results a copy could not save. plainName turns each part
 * of the name into plain file-name characters, and fileName joins the report number, the user and
 * the local time. line and encode render the heading and one line per result as Windows-1252 text
 * with CRLF line ends. keep writes those bytes under the first name not yet taken, opening with
 * NewOnly so an existing file is never touched, and tries numbered variants when the name is
 * taken.
 */
#include "typing/unsavedresults.h"

#include "common/windows1252.h"
#include "scoring/eventcatalogue.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace unsavedresults {

namespace {

// Each character that is not a letter, a digit, «-» or «_» becomes «_», so "Ola Nordmann" gives
// "Ola_Nordmann"; an empty input gives «ukjent», so no part of the name is ever blank.
QString plainName(QStringView text)
{
    QString plain;
    for (const QChar c : text)
        plain += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : QChar(u'_');
    return plain.isEmpty() ? u"ukjent"_qs : plain;
}

} // namespace

QString fileName(QStringView reportNumber, QStringView user, const QDateTime &at)
{
    // The C locale keeps the time digits the same whatever the user's language; the time is turned
    // into local time first, so a UTC value still names the local clock.
    return u"ikke-lagret-RAPP%1-%2-%3.txt"_qs.arg(
        plainName(reportNumber), plainName(user),
        QLocale::c().toString(at.toLocalTime(), u"yyyyMMdd-HHmmss"_qs));
}

QString line(int group, const Result &row)
{
    const QStringList fields{groupListTitle(group).toString(),
                             row.event,
                             row.athlete,
                             row.birthYear,
                             row.result,
                             row.place,
                             row.date};
    return fields.join(u"; "_qs);
}

QByteArray encode(QStringView reportNumber, int group, const QList<Result> &rows,
                  const QString &why)
{
    QString flat = why;
    // CRLF is replaced first so it becomes one space rather than two; any lone CR or LF left over
    // is then replaced.
    flat.replace(u"\r\n"_qs, u" "_qs).replace(u'\r', u' ').replace(u'\n', u' ');
    QString text = u"Resultater som ikke ble lagret i rapport %1.\r\n"_qs.arg(reportNumber);
    text += flat + u"\r\n"_qs;
    for (const Result &row : rows)
        text += line(group, row) + u"\r\n"_qs;
    return windows1252::encode(text);
}

Kept keep(const QString &directory, QStringView reportNumber, int group, const QList<Result> &rows,
          const QString &why, QStringView user, const QDateTime &at)
{
    const QString what = u"Resultatene som ikke er lagret, ble ikke tatt vare på."_qs;
    const QByteArray bytes = encode(reportNumber, group, rows, why);
    QString name = fileName(reportNumber, user, at);
    const QString stem = name.chopped(4);
    Kept kept;
    // The first pass tries the plain name, and each pass that finds its name taken builds the next
    // one, so at most 998 names are tried: the plain one, then «-2» through «-998».
    for (int n = 2; n < 1000; ++n) {
        kept.fileName = directory.isEmpty() ? name : QDir(directory).filePath(name);
        QFile file(kept.fileName);
        // NewOnly: a file of that name, whoever made it, is never replaced.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A short write, a failed flush or an error reported at close all fall through to
            // removing the partial file, so a failed write leaves nothing behind.
            if (file.write(bytes) == bytes.size() && file.flush()) {
                file.close();
                if (file.error() == QFileDevice::NoError)
                    return kept;
            }
            const QString reason = file.errorString();
            file.close();
            file.remove();
            kept.result = recordfile::saveFailure(what, kept.fileName, reason);
            return kept;
        }
        // The open failed but no file has the name, so the cause is not a clash (for example a
        // folder that may not be written), and another name would not help.
        if (!QFile::exists(kept.fileName)) {
            kept.result = recordfile::saveFailure(what, kept.fileName, file.errorString());
            return kept;
        }
        // stem is the first name without ".txt", so every retry derives from it, as in
        // "...-231502.txt" becoming "...-231502-2.txt", never "...-2-3.txt".
        name = u"%1-%2.txt"_qs.arg(stem, QString::number(n));
    }
    // Reached only when every name tried is taken.
    kept.result = recordfile::saveFailure(what, kept.fileName, u"ingen ledig filnavn"_qs);
    return kept;
}

} // namespace unsavedresults
