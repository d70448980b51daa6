#include "common/builtintexts.h"

#include <QFile>

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString helpText()
{
    return resourceText(u":/texts/help.txt"_qs);
}

QString statutesText()
{
    return resourceText(u":/texts/statutes.txt"_qs);
}
