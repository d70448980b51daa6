#pragma once

// Files as bytes, for tests that write a file as the program would find it or
// compare what the program wrote byte for byte.

#include <QByteArray>
#include <QString>

// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString &name);

// Replaces the file with `bytes`; false when any of it was not written.
bool writeBytes(const QString &name, const QByteArray &bytes);
