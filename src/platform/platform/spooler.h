#pragma once

// The print system's spooler (CUPS), spoken to through libcups.
//
// Qt's printer hides what the spooler says: QPrinter never learns that a
// queue refused a job, and its look-ups of the default printer wait a minute
// for a spooler that does not answer. So the program asks the spooler itself:
// which printer is the default and whether it takes jobs, and then hands it
// the finished PDF and reads the answer.
//
//     const spooler::Destination printer = spooler::findDefaultPrinter(deadline);
//     if (printer.found == spooler::Destination::Found::Printer && printer.accepting) {
//         const spooler::Submission sent = spooler::submitPdf(
//             printer.name, pdf, u"Statutter"_qs, {{"orientation-requested", "3"}}, deadline);
//     }
//
// Every exchange ends by the deadline it is given: a spooler that takes no
// more requests (stopped, hung, overloaded) is reported as not answering.
// The calls block; callers on the window thread run them with runAside().

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace spooler {

// The default printer as the spooler describes it, or why there is none.
struct Destination
{
    enum class Found {
        Printer,      // `name` and its state below
        NoPrinter,    // the spooler has no printer at all
        NoDefault,    // printers (`installed`), none of them the default
        NotRunning,   // no spooler to connect to
        NotAnswering, // connected, but no answer by the deadline
    };

    Found found = Found::NotRunning;
    QString name;
    bool accepting = false; // printer-is-accepting-jobs
    bool stopped = false;   // printer-state is stopped: jobs wait in the queue
    QString stateMessage;   // printer-state-message, as the spooler words it
    QString mediaDefault;   // media-default, a PWG name; empty when not told
    QStringList installed;  // NoDefault: the printers there are
    QString error;          // NotRunning, NotAnswering: libcups' last error
};

// Asks the spooler named by the environment (CUPS_SERVER, client.conf) for the
// default printer (the user's, from LPDEST, PRINTER or lpoptions, else the
// spooler's) and its state.
Destination findDefaultPrinter(QDeadlineTimer deadline);

// What the spooler said to a job.
struct Submission
{
    enum class Result {
        Accepted,     // the job is in the queue as `jobId`
        Refused,      // the spooler answered no; `reason` says why
        NotRunning,   // no spooler to connect to
        NotAnswering, // no answer by the deadline; the job may be incomplete
    };

    Result result = Result::NotRunning;
    int jobId = 0;
    QString reason; // libcups' last error: the spooler's own words
};

using JobOptions = QList<std::pair<QByteArray, QByteArray>>;

// Sends `pdf` to `printer` as one job named `title`, with the job's `options`
// (IPP job attributes such as orientation-requested and media).
Submission submitPdf(const QString &printer, const QByteArray &pdf, const QString &title,
                     const JobOptions &options, QDeadlineTimer deadline);

// The PWG name of the paper size `widthMillimetres` × `heightMillimetres`
// (portrait), such as «iso_a4_210x297mm», and the size in millimetres of a
// PWG name; an empty name or a zero size when the name is unknown.
QByteArray pwgMediaName(double widthMillimetres, double heightMillimetres);
std::pair<double, double> pwgMediaSize(const QString &name);

// Runs `work` on a thread of its own and returns when it has finished. The
// calling thread meanwhile keeps handling its events (painting, timers) but
// no user input, so a window stays drawn while the spooler is slow and
// cannot be clicked into a second print. Without an application object,
// `work` simply runs.
void runAside(const std::function<void()> &work);

} // namespace spooler
