#pragma once

// The print button of the total report view: asks "Bekreft printutskrift av
// resultatrapporten ?" (Yes, No, Cancel); only Yes prints. The report goes
// to the default printer without a dialog, in the printer's own orientation,
// or, when the system has no printer, to RAPPORT.PDF in the report directory,
// whose full name the user is then told. A failed print is told with its
// reason; nothing is told as printed that was not.

#include "platform/printjob.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"

#include <optional>

namespace reportprint {

inline constexpr char16_t kConfirmation[] = u"Bekreft printutskrift av resultatrapporten ?";
inline constexpr char16_t kPdfFileName[] = u"RAPPORT.PDF";
inline constexpr char16_t kDocumentName[] = u"Resultatrapport";

// Writes the report through the device, the listing size chosen from the
// device's own measure of each font.
void writeReport(ui::TextPrinter &printer, const ReportHeader &header, const TotalReport &report);

// The print operation. Returns what became of the job, or nothing when the
// user did not confirm.
std::optional<ui::PrintOutcome> printReport(const TotalReport &report, const ReportHeader &header);

} // namespace reportprint
