/*
 * Reads and writes whole files as raw bytes for tests.
 */
#include "support/files.h"

#include <QFile>

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    // A short write or a failed flush returns false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}
