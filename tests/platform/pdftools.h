#pragma once

// Reading a PDF back for end-to-end print tests with poppler's tools (the
// poppler-utils package, installed by scripts/setup.sh):
//
//     const PdfText text = pdfText(path);   // pdftotext -layout
//     QCOMPARE(text.pages.size(), 3);
//     QVERIFY(pdfFonts(path).contains(u"LiberationSans-Bold"_qs));

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct PdfText
{
    bool ok = false;
    QString error;
    QList<QStringList> pages; // the lines of each page, trailing empty lines dropped

    // The lines of a page that hold text, blanks at both ends and runs of
    // blanks inside made single: how far apart pdftotext sets words and lines
    // depends on the font and the page, not on what was printed.
    QStringList textLines(qsizetype page) const
    {
        QStringList lines;
        for (const QString &line : pages.value(page)) {
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        }
        return lines;
    }
};

inline QString runTool(const QString &program, const QStringList &arguments, QString &error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = program + u": "_qs + process.errorString() + u' ' +
                QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline PdfText pdfText(const QString &path)
{
    PdfText result;
    const QString text = runTool(
        u"pdftotext"_qs, {u"-layout"_qs, u"-enc"_qs, u"UTF-8"_qs, path, u"-"_qs}, result.error);
    if (!result.error.isEmpty())
        return result;
    QStringList pageTexts = text.split(u'\f');
    if (pageTexts.size() > 1 && pageTexts.back().trimmed().isEmpty())
        pageTexts.removeLast();
    for (const QString &page : pageTexts) {
        QStringList lines = page.split(u'\n');
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        result.pages.append(lines);
    }
    result.ok = true;
    return result;
}

// The embedded fonts of a PDF by their base names without the subset prefix
// («ABCDEF+LiberationSans-Bold» -> «LiberationSans-Bold»); fonts that are not
// embedded are left out.
inline QStringList pdfFonts(const QString &path, QString *error = nullptr)
{
    QString failure;
    const QString listing = runTool(u"pdffonts"_qs, {path}, failure);
    if (error)
        *error = failure;
    QStringList fonts;
    const QStringList lines = listing.split(u'\n');
    // name type encoding emb sub uni object ID; the header and rule come first.
    static const QRegularExpression row(
        uR"(^(?:[A-Z]{6}\+)?(\S+)\s+.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)"_qs);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch() && match.captured(2) == u"yes")
            fonts << match.captured(1);
    }
    fonts.removeDuplicates();
    return fonts;
}

// The non-empty text lines without their blanks: pdftotext sets the narrow
// blanks of a proportional font as it sees fit («- 2 -» comes back as «-2-»).
inline QStringList withoutBlanks(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            result << QString(line).remove(u' ').remove(u'\t');
    }
    return result;
}
