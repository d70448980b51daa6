#pragma once

// A CUPS spooler of the test's own: cupsd started from the cups-daemon package
// with its own configuration, spool, log and state in a temporary directory,
// listening only on a socket there. CUPS_SERVER points at that socket and HOME
// at the directory, so the program under test and the admin tools reach this
// spooler and nothing of the system's print set-up; the system's CUPS
// configuration is never read or written (no cupsctl).
//
//     PrivateSpooler spooler;
//     QVERIFY2(spooler.start(), qPrintable(spooler.error()));
//     QVERIFY(spooler.addQueue(u"Lab"_qs, true));       // to /dev/null, raw, the default
//     ...print...
//     QCOMPARE(spooler.jobs().size(), 1);                // PreserveJobFiles keeps the PDF
//
// Every wait is bounded; cupsd is killed when the spooler goes out of scope,
// and by the kernel should the test process die first.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <csignal>
#include <sys/prctl.h>

class PrivateSpooler
{
public:
    // A job as the spooler keeps it: its attributes and its spooled document.
    struct Job
    {
        int id = 0;
        QMap<QString, QString> attributes; // first value of each, as text
        QString documentPath;              // the spooled file (d<id>-001)
    };

    PrivateSpooler() : m_dir(QDir::tempPath() + u"/spool-XXXXXX"_qs) {}
    ~PrivateSpooler() { stop(); }
    PrivateSpooler(const PrivateSpooler &) = delete;
    PrivateSpooler &operator=(const PrivateSpooler &) = delete;

    static QString daemonPath()
    {
        return QStandardPaths::findExecutable(u"cupsd"_qs, {u"/usr/sbin"_qs, u"/sbin"_qs});
    }

    QString error() const { return m_error; }
    QString socketPath() const { return m_dir.filePath(u"cups.sock"_qs); }
    QString path() const { return m_dir.path(); }

    // Starts cupsd and waits (at most 15 s) until it answers; sets CUPS_SERVER
    // and HOME for this process and the programs it starts.
    bool start()
    {
        if (!m_dir.isValid())
            return fail(u"no temporary directory"_qs);
        const QDir root(m_dir.path());
        for (const QString &sub : {u"conf"_qs, u"spool"_qs, u"log"_qs, u"state"_qs, u"cache"_qs,
                                   u"tmp"_qs, u"home"_qs}) {
            if (!root.mkpath(sub))
                return fail(u"cannot make "_qs + sub);
        }
        const QString r = m_dir.path();
        if (!writeFile(u"conf/cupsd.conf"_qs, u"Listen %1\n"
                                              u"LogLevel debug\n"
                                              u"PreserveJobFiles Yes\n"
                                              u"PreserveJobHistory Yes\n"
                                              u"DirtyCleanInterval 0\n"
                                              u"WebInterface No\n"
                                              u"Browsing No\n"
                                              u"DefaultAuthType None\n"
                                              u"<Location />\nOrder allow,deny\nAllow all\n"
                                              u"</Location>\n"
                                              u"<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                              u"</Limit>\n</Policy>\n"_qs.arg(socketPath())) ||
            !writeFile(u"conf/cups-files.conf"_qs,
                       u"ServerRoot %1/conf\nRequestRoot %1/spool\nStateDir %1/state\n"
                       u"CacheDir %1/cache\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                       u"ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                       u"FileDevice Yes\n"_qs.arg(r)))
            return false;

        qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
        qputenv("HOME", root.filePath(u"home"_qs).toLocal8Bit());
        m_daemon.setProgram(daemonPath());
        m_daemon.setArguments({u"-f"_qs, u"-c"_qs, root.filePath(u"conf/cupsd.conf"_qs), u"-s"_qs,
                               root.filePath(u"conf/cups-files.conf"_qs)});
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Should the test die without unwinding, the kernel ends cupsd too.
        m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_daemon.start();
        if (!m_daemon.waitForStarted(5000))
            return fail(u"cupsd did not start: "_qs + m_daemon.errorString());

        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            if (m_daemon.state() != QProcess::Running)
                return fail(u"cupsd ended: "_qs + log());
            if (QFile::exists(socketPath()) && tool(u"lpstat"_qs, {u"-r"_qs}))
                return true;
            QThread::msleep(100);
        }
        return fail(u"cupsd did not answer within 15 s: "_qs + log());
    }

    // Kills cupsd (also when it was paused) and waits for it.
    void stop()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_daemon.processId()), SIGCONT);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    // Pauses and resumes cupsd: a spooler that accepts connections but
    // answers nothing.
    void pause() { ::kill(pid_t(m_daemon.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(m_daemon.processId()), SIGCONT); }

    // A raw queue to /dev/null, enabled and accepting, made the default when
    // `makeDefault`.
    bool addQueue(const QString &name, bool makeDefault)
    {
        if (!tool(u"lpadmin"_qs, {u"-p"_qs, name, u"-E"_qs, u"-v"_qs, u"file:///dev/null"_qs,
                                  u"-m"_qs, u"raw"_qs}))
            return false;
        return !makeDefault || tool(u"lpadmin"_qs, {u"-d"_qs, name});
    }

    // Runs one of the cups-client tools (lpadmin, cupsreject, cupsdisable,
    // lpstat) against this spooler, at most 10 s; false with `error()` set
    // when it failed.
    bool tool(const QString &name, const QStringList &arguments)
    {
        const QString program = QStandardPaths::findExecutable(
            name, {u"/usr/sbin"_qs, u"/usr/bin"_qs, u"/sbin"_qs, u"/bin"_qs});
        if (program.isEmpty())
            return fail(name + u" not found"_qs);
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(2000);
            return fail(name + u" did not finish within 10 s"_qs);
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return fail(name + u": "_qs + QString::fromLocal8Bit(process.readAllStandardError()));
        return true;
    }

    // Every job the spooler knows, oldest first, asked over IPP (at most 5 s
    // a request). Get-Jobs only lists the ids: cupsd puts a finished job's
    // attributes away within a second or two and, asked for "all" in Get-Jobs,
    // answers from the little it keeps in memory (no name, no options) without
    // reading them back. Get-Job-Attributes always reads the job back from its
    // control file, so each job is asked for on its own.
    QList<Job> jobs()
    {
        QList<Job> result;
        const QByteArray server = socketPath().toLocal8Bit();
        http_t *http = httpConnect2(server.constData(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
        if (!http) {
            fail(u"no connection to the spooler"_qs);
            return result;
        }
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     "ipp://localhost/");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-id");
        QList<int> ids;
        if (ipp_t *response = cupsDoRequest(http, request, "/")) {
            for (ipp_attribute_t *a = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER); a;
                 a = ippFindNextAttribute(response, "job-id", IPP_TAG_INTEGER))
                ids << ippGetInteger(a, 0);
            ippDelete(response);
        } else {
            fail(u"the spooler did not answer Get-Jobs"_qs);
        }
        std::sort(ids.begin(), ids.end());
        for (const int id : std::as_const(ids)) {
            ipp_t *jobRequest = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
            ippAddString(jobRequest, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                         "ipp://localhost/");
            ippAddInteger(jobRequest, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
            // As the jobs' owner, who may see their names.
            ippAddString(jobRequest, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name",
                         nullptr, cupsUser());
            ippAddString(jobRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         nullptr, "all");
            ipp_t *response = cupsDoRequest(http, jobRequest, "/");
            if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
                fail(u"the spooler did not answer Get-Job-Attributes for job %1: %2"_qs.arg(id).arg(
                    QString::fromUtf8(cupsLastErrorString())));
                ippDelete(response);
                continue;
            }
            Job job;
            job.id = id;
            job.documentPath =
                QDir(m_dir.path()).filePath(u"spool/d%1-001"_qs.arg(id, 5, 10, QChar(u'0')));
            for (ipp_attribute_t *a = ippFirstAttribute(response); a;
                 a = ippNextAttribute(response)) {
                if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
                    continue;
                char value[1024];
                ippAttributeString(a, value, sizeof value);
                job.attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
            }
            ippDelete(response);
            result << job;
        }
        httpClose(http);
        return result;
    }

    QString log() const
    {
        QFile file(QDir(m_dir.path()).filePath(u"log/error_log"_qs));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll().right(4000));
    }

private:
    bool fail(const QString &error)
    {
        m_error = error;
        return false;
    }

    bool writeFile(const QString &name, const QString &text)
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return fail(u"cannot write "_qs + name);
        return true;
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_error;
};
