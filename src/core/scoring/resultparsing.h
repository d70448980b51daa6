#pragma once

// Reading results as athletes and officials type them: «12,34», «12.3»,
// «2:05,34», «523», «1.02.03.45». Times come out in seconds, jumps and throws
// in metres, as 8-byte floats.

#include <QString>
#include <QStringView>

// Trimmed and normalised («1234» -> «12.34», « 12,34 » -> «12.34»); an empty
// text, or one of blanks only, comes back empty.
QString cleanNumberText(QStringView text);

// The result as seconds (events 1..22) or metres (events 23..34). Expects a
// cleaned text, except the bare "1" with which the entry window only asks
// whether a table exists. Decimals beyond hundredths are dropped; nine or more
// characters are read as a clock time «h.mm.ss.hh». Texts outside these forms
// are read up to the first character that does not belong to a number, so
// every text yields a finite, non-negative value.
double parseResult(QStringView resultText, int event);

// Seconds added to a manual time: 0.20, 0.24 or 0.14 for the short events
// 1..11, 0 for every other event.
double manualAllowance(int event);
