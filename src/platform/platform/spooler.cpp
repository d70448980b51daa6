/*
 * Talks to the CUPS spooler through libcups with bounded waits. connectToSpooler opens an http_t
 * whose timeout callback checks a QDeadlineTimer every tenth of a second. findDefaultPrinter and
 * submitPdf each open their own connection, send IPP requests and sort libcups' failures into
 * NotRunning, NotAnswering or Refused. Connections and IPP messages are held in unique_ptrs with
 * libcups deleters, so each early return frees them. pwgMediaName and pwgMediaSize convert between
 * millimetres and PWG media names, and runAside runs a blocking call on its own thread while the
 * caller's events keep being handled.
 */
#include "platform/spooler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cups/cups.h>
#include <cups/pwg.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace spooler {

namespace {

// How often libcups looks at the deadline while it waits for the spooler.
constexpr double kPollSeconds = 0.1;

struct CloseConnection
{
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, CloseConnection>;

struct DeleteMessage
{
    void operator()(ipp_t *message) const { ippDelete(message); }
};
using Message = std::unique_ptr<ipp_t, DeleteMessage>;

// libcups calls this each kPollSeconds while a read or write is waiting. It returns 0 once the
// deadline has passed, which makes libcups give up the wait, and 1 to keep waiting.
int keepWaiting(http_t *, void *deadline)
{
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired() ? 0 : 1;
}

// Nobody sits at a terminal to type a password for a print job: a spooler
// that wants one refuses the job instead of libcups prompting on stdin.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// A connection to the spooler whose every wait ends at `deadline` (which must
// outlive it), or nullptr when there is no spooler to connect to.
Connection connectToSpooler(const QDeadlineTimer &deadline)
{
    // Set on each connect, before any request can ask for a password.
    cupsSetPasswordCB2(noPassword, nullptr);
    // httpConnect2 takes an int of milliseconds. An expired deadline still gets 1 ms instead of 0
    // or a negative value, and 3 s left gives 3000.
    const qint64 remaining = std::clamp<qint64>(deadline.remainingTime(), 1, INT_MAX);
    // Blocking connect (the 1), to the configured server and port, with any address family and the
    // configured encryption.
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 int(remaining), nullptr));
    if (http)
        httpSetTimeout(http.get(), kPollSeconds, keepWaiting,
                       const_cast<QDeadlineTimer *>(&deadline));
    return http;
}

// Whether a failed exchange failed for want of an answer (time out, a broken
// connection) rather than because the spooler answered no.
bool unanswered(http_t *http, const QDeadlineTimer &deadline)
{
    // A passed deadline or an error on the connection counts as no answer. Any other failure means
    // the spooler replied with a refusal.
    return deadline.hasExpired() || httpError(http) != 0;
}

QString attributeText(ipp_t *response, const char *name)
{
    // IPP_TAG_ZERO matches the attribute whatever its value tag. A missing attribute or value
    // gives an empty string.
    ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char *text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

// The names of the spooler's printers; false when it did not answer.
bool listPrinters(http_t *http, QStringList &names)
{
    Message request(ippNewRequest(IPP_OP_CUPS_GET_PRINTERS));
    // Only printer-name is requested; the loop below still filters by name, since the response may
    // carry other attributes.
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    // cupsDoRequest takes ownership of the request and frees it, hence release().
    Message response(cupsDoRequest(http, request.release(), "/"));
    if (!response)
        return false;
    for (ipp_attribute_t *attribute = ippFirstAttribute(response.get()); attribute;
         attribute = ippNextAttribute(response.get())) {
        if (ippGetName(attribute) && qstrcmp(ippGetName(attribute), "printer-name") == 0)
            names << QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    }
    return true;
}

} // namespace

Destination findDefaultPrinter(QDeadlineTimer deadline)
{
    Destination destination;
    const Connection http = connectToSpooler(deadline);
    if (!http) {
        destination.found = Destination::Found::NotRunning;
        destination.error = lastError();
        return destination;
    }

    // cupsGetDefault2 returns null both when there is no default, in which case the last error is
    // NOT_FOUND, and when the request failed. Only the first case, on an intact connection and
    // before the deadline, goes on.
    const char *defaultName = cupsGetDefault2(http.get());
    if (!defaultName &&
        (unanswered(http.get(), deadline) || cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)) {
        destination.found = Destination::Found::NotAnswering;
        destination.error = lastError();
        return destination;
    }
    // An instance of the user's lpoptions («Kontor/dobbeltsidig») prints on
    // its printer.
    const QString name = QString::fromUtf8(defaultName).section(u'/', 0, 0);

    Message response;
    if (!name.isEmpty()) {
        Message request(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", name.toUtf8().constData());
        ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        // Only the four attributes read below are requested.
        static const char *const wanted[] = {"printer-state", "printer-is-accepting-jobs",
                                             "printer-state-message", "media-default"};
        ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(std::size(wanted)), nullptr, wanted);
        response.reset(cupsDoRequest(http.get(), request.release(), "/"));
        if (!response) {
            destination.found = Destination::Found::NotAnswering;
            destination.error = lastError();
            return destination;
        }
    }
    // No default, or a default (from lpoptions or the environment) that is
    // no printer of this spooler: name the printers there are.
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
        if (!listPrinters(http.get(), destination.installed)) {
            destination.found = Destination::Found::NotAnswering;
            destination.error = lastError();
            return destination;
        }
        // An empty list means NoPrinter; any names mean the default is not among the existing
        // printers.
        destination.found = destination.installed.isEmpty() ? Destination::Found::NoPrinter
                                                            : Destination::Found::NoDefault;
        return destination;
    }

    destination.found = Destination::Found::Printer;
    destination.name = name;
    ipp_attribute_t *accepting =
        ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // A missing attribute counts as not accepting jobs, and a missing state counts as not stopped.
    destination.accepting = accepting && ippGetBoolean(accepting, 0);
    ipp_attribute_t *state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    destination.stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    destination.stateMessage = attributeText(response.get(), "printer-state-message");
    destination.mediaDefault = attributeText(response.get(), "media-default");
    return destination;
}

Submission submitPdf(const QString &printer, const QByteArray &pdf, const QString &title,
                     const JobOptions &options, QDeadlineTimer deadline)
{
    Submission submission;
    const Connection http = connectToSpooler(deadline);
    if (!http) {
        submission.result = Submission::Result::NotRunning;
        submission.reason = lastError();
        return submission;
    }
    // Each failure after connecting is sorted by unanswered() into NotAnswering or Refused. jobId
    // keeps whatever value it had reached.
    const auto failed = [&] {
        submission.result = unanswered(http.get(), deadline) ? Submission::Result::NotAnswering
                                                             : Submission::Result::Refused;
        submission.reason = lastError();
        return submission;
    };

    const QByteArray name = printer.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t *jobOptions = nullptr;
    int optionCount = 0;
    // cupsAddOption returns the new count and may reallocate jobOptions, so both are carried
    // through the loop. A repeated option name replaces the earlier value.
    for (const auto &[option, value] : options)
        optionCount =
            cupsAddOption(option.constData(), value.constData(), optionCount, &jobOptions);
    const int jobId =
        cupsCreateJob(http.get(), name.constData(), jobTitle.constData(), optionCount, jobOptions);
    // The options are freed right after the create call, before any early return can skip freeing
    // them.
    cupsFreeOptions(optionCount, jobOptions);
    // libcups reports a failed job creation as job id 0.
    if (jobId == 0)
        return failed();
    submission.jobId = jobId;

    // The final 1 marks this as the job's only document. HTTP_STATUS_CONTINUE means the spooler is
    // ready for the data.
    if (cupsStartDocument(http.get(), name.constData(), jobId, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return failed();
    // The PDF is written in 64 KiB pieces: a 150 000-byte PDF goes as 65 536, 65 536 and 18 928
    // bytes.
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; at < pdf.size(); at += kChunk) {
        const qsizetype length = std::min(kChunk, pdf.size() - at);
        if (cupsWriteRequestData(http.get(), pdf.constData() + at, size_t(length)) !=
            HTTP_STATUS_CONTINUE)
            return failed();
    }
    // The IPP status of the whole document: anything above OK_CONFLICTING fails the job even
    // though all the data was sent.
    if (cupsFinishDocument(http.get(), name.constData()) > IPP_STATUS_OK_CONFLICTING)
        return failed();
    submission.result = Submission::Result::Accepted;
    return submission;
}

QByteArray pwgMediaName(double widthMillimetres, double heightMillimetres)
{
    // PWG sizes are in hundredths of a millimetre.
    pwg_media_t *media = pwgMediaForSize(int(std::lround(widthMillimetres * 100)),
                                         int(std::lround(heightMillimetres * 100)));
    return media && media->pwg ? QByteArray(media->pwg) : QByteArray();
}

std::pair<double, double> pwgMediaSize(const QString &name)
{
    const QByteArray pwg = name.toUtf8();
    // An empty name is never looked up, and an unknown name also yields {0, 0}.
    pwg_media_t *media = name.isEmpty() ? nullptr : pwgMediaForPWG(pwg.constData());
    if (!media)
        return {0, 0};
    // For example, a width of 21000 and a length of 29700 return 210 × 297.
    return {media->width / 100.0, media->length / 100.0};
}

void runAside(const std::function<void()> &work)
{
    // Without a QCoreApplication there is no event loop to run, so the work runs on the caller's
    // thread.
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create(work));
    // Connected before start(), so that a very short piece of work cannot finish unnoticed.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // Paint and timer events are handled while the thread runs; clicks and key presses wait until
    // the loop ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // wait() makes sure the thread has fully stopped before the unique_ptr deletes the QThread.
    thread->wait();
}

} // namespace spooler
