#pragma once

// Tools for the reliability tests: a limit on file size that makes a write
// fail as on a full disk, and work done in a child process whose memory and
// reading are measured, so that a damaged file that crashed or bloated the
// loader would show in the parent as a number, not take it down.
//
//     const ChildReport child = runInChild([] { ... return ChildValues{n}; });
//     QVERIFY2(child.finished, qPrintable(child.how));
//     QVERIFY(child.peakGrowthKiB < 64 * 1024);

#include "support/files.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace reliability {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif
#else
constexpr bool kUnderAsan = false;
#endif

// Makes the file `size` bytes long without writing the new bytes: the tail is
// a hole of zero bytes that costs no disk.
inline bool extendTo(const QString &name, qint64 size)
{
    QFile file(name);
    return file.open(QIODevice::ReadWrite) && file.resize(size);
}

// While it lives, no file of this process may grow past `bytes`: a write
// beyond fails with EFBIG, as on a full disk. SIGXFSZ, which would otherwise
// end the process, is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        m_set = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        if (m_set) {
            rlimit limited = m_old;
            limited.rlim_cur = bytes;
            m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
    void (*m_handler)(int) = SIG_DFL;
};

using ChildValues = std::array<qint64, 6>;

struct ChildReport
{
    // The child ran `work` to its end and exited normally.
    bool finished = false;
    // How it ended when it did not finish: «signal 11», «exit 1», ...
    QString how;
    // Peak resident memory during the work minus the resident memory when it
    // began, in KiB.
    qint64 peakGrowthKiB = -1;
    // Bytes the child read through read() and friends during the work.
    qint64 bytesRead = -1;
    // What `work` returned.
    ChildValues values{};
};

namespace detail {

// A number from a /proc file: the value after `key` ("rchar: ") or, with an
// empty key, the `index`-th number of the first line.
inline qint64 procNumber(const char *path, const char *key, int index = 0)
{
    std::FILE *file = std::fopen(path, "r");
    if (!file)
        return -1;
    char line[256];
    qint64 value = -1;
    const size_t keyLength = std::char_traits<char>::length(key);
    while (std::fgets(line, sizeof line, file)) {
        if (keyLength == 0) {
            const char *at = line;
            char *end = nullptr;
            for (int i = 0; i <= index; ++i) {
                value = std::strtoll(at, &end, 10);
                at = end;
            }
            break;
        }
        if (std::char_traits<char>::compare(line, key, keyLength) == 0) {
            value = std::strtoll(line + keyLength, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return value;
}

inline qint64 residentKiB()
{
    const qint64 pages = procNumber("/proc/self/statm", "", 1);
    return pages < 0 ? -1 : pages * (sysconf(_SC_PAGESIZE) / 1024);
}

inline qint64 bytesReadSoFar()
{
    return procNumber("/proc/self/io", "rchar: ");
}

inline bool writeAll(int fd, const void *data, size_t size)
{
    const char *at = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace detail

// Runs `work` in a forked child and reports how it ended, what it returned,
// how much its resident memory grew at the peak and how much it read. The
// child's peak starts at its resident size when forked (the kernel starts a
// new process's high-water mark there), so the growth is the work's own.
// Call it from a QtCore test: its only other thread, the test watchdog, sleeps
// while a test function runs, so it holds no lock the child could need.
inline ChildReport runInChild(const std::function<ChildValues()> &work)
{
    struct Measured
    {
        qint64 growth;
        qint64 read;
        ChildValues values;
    };
    ChildReport report;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        report.how = QStringLiteral("no pipe");
        return report;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        report.how = QStringLiteral("no fork");
        return report;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        const qint64 residentBefore = detail::residentKiB();
        const qint64 readBefore = detail::bytesReadSoFar();
        Measured measured{};
        measured.values = work();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        measured.growth = qint64(usage.ru_maxrss) - residentBefore;
        measured.read = detail::bytesReadSoFar() - readBefore;
        const bool sent = detail::writeAll(pipeEnds[1], &measured, sizeof measured);
        // No destructors, no exit handlers: the parent owns them all.
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    Measured measured{};
    size_t got = 0;
    while (got < sizeof measured) {
        const ssize_t n =
            ::read(pipeEnds[0], reinterpret_cast<char *>(&measured) + got, sizeof measured - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        report.how = QStringLiteral("signal %1").arg(WTERMSIG(status));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        report.how = QStringLiteral("exit %1").arg(WEXITSTATUS(status));
    } else if (got == sizeof measured) {
        report.finished = true;
        report.peakGrowthKiB = measured.growth;
        report.bytesRead = measured.read;
        report.values = measured.values;
    } else {
        report.how = QStringLiteral("no report");
    }
    return report;
}

} // namespace reliability
