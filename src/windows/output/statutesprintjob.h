#pragma once

// The statutes print of the main window's statutes panel.
//
// printStatutes asks "Bekreft PRINT-utskrift." (Yes, No, Cancel); only Yes
// prints. It then sets the printer to portrait and prints the statutes on the
// default printer without a dialog, or, when the system has no printer,
// writes the same pages to STATUTTER.PDF in the report directory and tells
// the user the file's full name. A failed print is told with its reason.

#include "platform/printjob.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace statutesprint {

inline constexpr char16_t kConfirmation[] = u"Bekreft PRINT-utskrift.";
inline constexpr char16_t kPdfFileName[] = u"STATUTTER.PDF";
inline constexpr char16_t kDocumentName[] = u"Statutter";

// Writes the statutes (their text split at its line breaks) through the
// device: the layout for the device's metrics of the body font.
void writeStatutes(ui::TextPrinter &printer, const QStringList &lines);

// The print operation; `text` is the statutes (statutesText()).
// Returns what became of the job, or nothing when the user did not confirm.
std::optional<ui::PrintOutcome> printStatutes(const QString &text);

} // namespace statutesprint
