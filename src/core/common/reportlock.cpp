#include "common/reportlock.h"

#include "common/sharedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

// Gives the new owner file `to`'s name in one step that fails when the name is
// taken. QFile::rename is no such step: when another copy takes the name
// between its check and its rename, it falls back to copying over that
// copy's file, and both copies believe they hold the report.
bool publishExclusive(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the move fails on an existing name.
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    return ::MoveFileExW(source.c_str(), target.c_str(), 0) != 0;
#else
    const QByteArray source = QFile::encodeName(from);
    if (::link(source.constData(), QFile::encodeName(to).constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    // A folder without hard links (some shared and removable ones) gets the
    // plain rename, which is exclusive but for that narrow race.
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS ||
        errno == EMLINK)
        return QFile::rename(from, to);
    return false;
#endif
}

} // namespace

namespace reportlock {

namespace {

constexpr QByteArrayView kMagic = "PONTAREL-EIER";

QString loginName()
{
    for (const char *name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return u"ukjent bruker"_qs;
}

} // namespace

QString ownerFileName(QStringView reportNumber)
{
    return u".~lock.RAPP"_qs + reportNumber.toString() + u'#';
}

ReportOwner thisProcess()
{
    ReportOwner owner;
    owner.user = loginName();
    owner.machine = QSysInfo::machineHostName();
    owner.pid = QCoreApplication::applicationPid();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    owner.since = now.addMSecs(-now.time().msec());
    owner.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return owner;
}

QByteArray encodeOwner(const ReportOwner &owner)
{
    QByteArray bytes = kMagic.toByteArray() + '\n';
    const auto line = [&](const char *key, const QString &value) {
        QString clean = value;
        clean.replace(u'\n', u' ').replace(u'\r', u' ');
        bytes += QByteArray(key) + '=' + clean.toUtf8() + '\n';
    };
    line("bruker", owner.user);
    line("maskin", owner.machine);
    line("prosess", QString::number(owner.pid));
    line("siden", owner.since.toUTC().toString(Qt::ISODate));
    line("nokkel", owner.token);
    return bytes;
}

std::optional<ReportOwner> decodeOwner(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.front().trimmed() != kMagic)
        return std::nullopt;
    ReportOwner owner;
    for (const QByteArray &raw : lines) {
        const qsizetype equals = raw.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = raw.first(equals);
        const QString value = QString::fromUtf8(raw.sliced(equals + 1)).trimmed();
        if (key == "bruker")
            owner.user = value;
        else if (key == "maskin")
            owner.machine = value;
        else if (key == "prosess")
            owner.pid = value.toLongLong();
        else if (key == "siden")
            owner.since = QDateTime::fromString(value, Qt::ISODate);
        else if (key == "nokkel")
            owner.token = value;
    }
    if (owner.token.isEmpty() || owner.machine.isEmpty())
        return std::nullopt;
    return owner;
}

bool processRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    if (pid > qint64(std::numeric_limits<DWORD>::max()))
        return false;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to ask
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
#else
    if (pid > qint64(std::numeric_limits<pid_t>::max()))
        return false;
    if (::kill(pid_t(pid), 0) == 0)
        return true;
    return errno == EPERM; // there, but another user's
#endif
}

bool isStale(const ReportOwner &owner)
{
    return owner.machine.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0 &&
           !processRunning(owner.pid);
}

bool putBack(const QString &aside, const QString &fileName)
{
    if (publishExclusive(aside, fileName))
        return true;
    QFile::remove(aside);
    return false;
}

QString describeOwner(const ReportOwner &owner)
{
    const QString since =
        owner.since.isValid()
            ? QLocale::c().toString(owner.since.toLocalTime(), u"dd.MM.yyyy 'kl.' HH.mm"_qs)
            : u"ukjent tid"_qs;
    return u"%1 på maskinen %2 siden %3"_qs.arg(
        owner.user.isEmpty() ? u"ukjent bruker"_qs : owner.user,
        owner.machine.isEmpty() ? u"ukjent"_qs : owner.machine, since);
}

QString heldQuestion(QStringView number, const ReportOwner &holder)
{
    return u"Rapport %1 er åpen hos %2.\r\r"
           u"Åpne for å se: du ser rapporten, men ingenting kan lagres.\r"
           u"Ta over: du får rapporten, og den andre får beskjed når den lagrer."_qs.arg(
               number, describeOwner(holder));
}

QString takeOverQuestion(QStringView number, const ReportOwner &holder)
{
    return u"Vil du ta over rapport %1 fra %2?\r\r"
           u"Den andre kan da ikke lagre noe mer i rapporten, bare se på den.\r"
           u"Resultater den har skrevet inn, men ikke lagret, kommer ikke inn i\r"
           u"rapporten. Den får tilbud om å legge dem i en egen fil, så de kan\r"
           u"skrives inn på nytt."_qs.arg(number, describeOwner(holder));
}

QString staleNote(QStringView number, const ReportOwner &holder)
{
    return u"Rapport %1 var merket som åpen hos %2,\r"
           u"men det programmet kjører ikke lenger. Rapporten er tatt over."_qs.arg(
               number, describeOwner(holder));
}

QString takenOverNote(QStringView number, const std::optional<ReportOwner> &newHolder)
{
    const QString who = newHolder ? u" av "_qs + describeOwner(*newHolder) : QString();
    return u"Rapport %1 er tatt over%2.\r"
           u"Her kan du nå bare se på rapporten; ingenting blir lagret i den.\r"
           u"Resultater du ikke har lagret, står fortsatt i vinduet: «LAGRE» tilbyr\r"
           u"å legge dem i en egen fil, så de kan skrives inn på nytt."_qs.arg(number, who);
}

QString refusedNote(QStringView number, const ReportHolding &holding, QStringView nothingDone)
{
    const QString who = holding.holder ? describeOwner(*holding.holder) : QString();
    switch (holding.state) {
    case ReportHolding::State::Mine:
        return {};
    case ReportHolding::State::LookOnly:
        return (who.isEmpty() ? u"Rapport %1 er åpnet bare for å se på, fordi en annen har den "
                                u"åpen."_qs.arg(number)
                              : u"Rapport %1 er åpnet bare for å se på, fordi den er åpen hos\r"
                                u"%2."_qs.arg(number, who)) +
               u'\r' + nothingDone.toString();
    case ReportHolding::State::TakenOver:
        return (who.isEmpty() ? u"Rapport %1 er tatt over av en annen."_qs.arg(number)
                              : u"Rapport %1 er tatt over av %2."_qs.arg(number, who)) +
               u"\rHer kan du bare se på rapporten. "_qs + nothingDone.toString();
    }
    return {};
}

} // namespace reportlock

namespace {

std::optional<ReportOwner> readOwner(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return reportlock::decodeOwner(file.read(4096));
}

// Moves `fileName` out of the way under a name of its own; only one of two
// processes that try at once succeeds. The new name, or empty.
QString moveAside(const QString &fileName, const QString &why)
{
    const QString aside =
        fileName + u'.' + why + u'.' + QUuid::createUuid().toString(QUuid::Id128).left(12);
    return QFile::rename(fileName, aside) ? aside : QString();
}

// Leftovers of a claim, a take-over or a release cut short: the temporary
// owner file a copy writes before giving it its name (if the copy died
// between), and owner files moved aside. Such a file lives a moment; one
// whose writer ran on this machine and no longer runs, or that nothing has
// touched for a while, is what a crash left.
constexpr qint64 kLeftoverSeconds = 10 * 60;

void removeLeftovers(const QString &fileName)
{
    const QFileInfo owner(fileName);
    const QDir dir = owner.absoluteDir();
    const QRegularExpression leftover(
        u"\\A"_qs + QRegularExpression::escape(owner.fileName()) +
        u"\\.(ny\\.[0-9a-f]{8}|(tatt|gammel|fri)\\.[0-9a-f]{12})\\z"_qs);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QString &name : names) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // A rename leaves the modification time as it was but not the
        // change time, so the later of the two is the file's last touch.
        const QDateTime touched =
            std::max(info.lastModified().toUTC(), info.metadataChangeTime().toUTC());
        const std::optional<ReportOwner> writer = readOwner(path);
        if ((writer && reportlock::isStale(*writer)) || !touched.isValid() ||
            touched.secsTo(now) > kLeftoverSeconds)
            QFile::remove(path);
    }
}

} // namespace

ReportLock::ReportLock(const QString &directory, const QString &reportNumber)
    : m_fileName(directory.isEmpty()
                     ? reportlock::ownerFileName(reportNumber)
                     : QDir(directory).filePath(reportlock::ownerFileName(reportNumber)))
{}

ReportLock::~ReportLock()
{
    release();
}

LockAttempt ReportLock::create(bool replace)
{
    LockAttempt attempt;
    const ReportOwner me = reportlock::thisProcess();
    const QString temporary = m_fileName + u".ny."_qs + me.token.left(8);
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(reportlock::encodeOwner(me)) < 0 || !file.flush()) {
            attempt.error = file.errorString();
            file.close();
            QFile::remove(temporary);
            return attempt;
        }
    }
    sharedfile::setHidden(temporary);
    if (replace) {
        const QString aside = moveAside(m_fileName, u"tatt"_qs);
        if (!aside.isEmpty())
            QFile::remove(aside);
    }
    // The name is given in one step that never replaces an existing file, so
    // exactly one of several copies gets the lock.
    if (publishExclusive(temporary, m_fileName)) {
        attempt.status = LockStatus::Taken;
        m_holding = me;
        return attempt;
    }
    QFile::remove(temporary);
    if (QFileInfo::exists(m_fileName)) {
        attempt.status = LockStatus::HeldByOther;
        attempt.holder = readOwner(m_fileName).value_or(ReportOwner{});
        return attempt;
    }
    attempt.error = u"eierfilen %1 kunne ikke lages"_qs.arg(QDir::toNativeSeparators(m_fileName));
    return attempt;
}

LockAttempt ReportLock::acquire()
{
    if (held()) {
        LockAttempt again;
        again.status = LockStatus::Taken;
        return again;
    }
    m_holding.reset();
    removeLeftovers(m_fileName);
    std::optional<ReportOwner> stale;
    // A few rounds: another copy may take or free the lock between our steps.
    for (int round = 0; round < 5; ++round) {
        LockAttempt attempt = create(false);
        if (attempt.status != LockStatus::HeldByOther) {
            if (stale && attempt.status == LockStatus::Taken) {
                attempt.tookOverStale = true;
                attempt.holder = *stale;
            }
            return attempt;
        }
        if (attempt.holder.token.isEmpty() || !reportlock::isStale(attempt.holder))
            return attempt;
        // Its holder is gone: move the file aside, and remove it only when it
        // is still that holder's (another copy may have replaced it meanwhile).
        const QString aside = moveAside(m_fileName, u"gammel"_qs);
        if (aside.isEmpty())
            continue;
        const std::optional<ReportOwner> moved = readOwner(aside);
        if (moved && moved->token == attempt.holder.token) {
            QFile::remove(aside);
            stale = attempt.holder;
        } else {
            reportlock::putBack(aside, m_fileName);
        }
    }
    LockAttempt busy;
    busy.status = LockStatus::HeldByOther;
    busy.holder = currentOwner().value_or(ReportOwner{});
    return busy;
}

LockAttempt ReportLock::takeOver()
{
    removeLeftovers(m_fileName);
    return create(true);
}

std::optional<ReportOwner> ReportLock::currentOwner() const
{
    if (m_fileName.isEmpty())
        return std::nullopt;
    return readOwner(m_fileName);
}

bool ReportLock::held() const
{
    if (!m_holding)
        return false;
    const std::optional<ReportOwner> owner = currentOwner();
    return owner && owner->token == m_holding->token;
}

void ReportLock::release()
{
    if (!held()) {
        m_holding.reset();
        return;
    }
    const QString aside = moveAside(m_fileName, u"fri"_qs);
    if (!aside.isEmpty()) {
        const std::optional<ReportOwner> moved = readOwner(aside);
        if (moved && moved->token == m_holding->token)
            QFile::remove(aside);
        else
            reportlock::putBack(aside, m_fileName);
    }
    m_holding.reset();
}

namespace reportlock {

ReportLocks lockReports(const QString &directory, const QStringList &numbers, bool writeBeside,
                        const QString &alreadyHeld)
{
    ReportLocks locks;
    for (const QString &number : numbers) {
        if (!alreadyHeld.isEmpty() && number == alreadyHeld)
            continue;
        auto lock = std::make_unique<ReportLock>(directory, number);
        const LockAttempt attempt = lock->acquire();
        locks.attempts.append(ReportAttempt{number, attempt});
        if (attempt.status == LockStatus::Taken) {
            locks.held.push_back(std::move(lock));
        } else if (attempt.status == LockStatus::HeldByOther && !writeBeside) {
            locks.refused = true;
            return locks;
        }
    }
    return locks;
}

} // namespace reportlock
