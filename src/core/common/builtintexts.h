#pragma once

// The help text and the statutes of the series, built into the program as
// resource files (texts/help.txt, texts/statutes.txt, UTF-8). Each line of a
// file ends with a line break; the text returned holds the lines joined by
// "\n", so splitting it at "\n" gives the lines back, empty ones included.
//
// The statutes keep their tab characters. Line 0 of the statutes is a single
// blank and line 1 their title; their print starts at line 1 and begins a new
// page at the line holding "KONK".

#include <QString>

// The text of a resource file built into the program, read the same way:
// its lines joined by "\n", without the line break that ends the last line.
// Empty when there is no such resource.
QString resourceText(const QString &path);

QString helpText();
QString statutesText();
