#include "spool.h"

#include "filedescriptor.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef QVA_SPOOL_DIR
#error "QVA_SPOOL_DIR is set by the build"
#endif

namespace Spool {

namespace {

constexpr QByteArrayView Magic = "QVA spool 1\n";
// Readable by the delivery service's group, whatever the student's umask.
constexpr mode_t FileMode = 0640;
// A test's lines are a few kilobytes; a file far larger is none of QVA's.
constexpr qsizetype MaxFileSize = qsizetype(16) * 1024 * 1024;
const QString Suffix = QStringLiteral(".spool");

// A log's tag in the names of the files that hold lines for it: 64 bits of the
// SHA-256 of its path, so that the names say which logs wait without naming them.
QString tagOf(const QString& log) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(log), QCryptographicHash::Sha256)
            .left(8)
            .toHex());
}

// "<the time kept, 16 digits>-<16 random hex digits>-<tag>_<tag>.spool": the names sort
// in the order the tests were kept. The test's id is not in it, since the folder's
// names are seen by every user.
QString nameFor(const QList<Line>& lines) {
    QStringList tags;
    for (const Line& line : lines) {
        if (const QString tag = tagOf(line.log); !tags.contains(tag))
            tags.append(tag);
    }
    return QStringLiteral("%1-%2-%3%4")
        .arg(QDateTime::currentMSecsSinceEpoch(), 16, 10, QLatin1Char('0'))
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
        .arg(tags.join(u'_'), Suffix);
}

// The tags a file's name gives; none when it is no such name.
QSet<QString> tagsOf(const QString& name) {
    const QStringList parts = name.chopped(Suffix.size()).split(u'-');
    if (parts.size() != 3 || parts[2].isEmpty())
        return {};
    const QStringList tags = parts[2].split(u'_');
    return {tags.begin(), tags.end()};
}

QStringList spoolNames() {
    return QDir(Folder()).entryList({u'*' + Suffix}, QDir::Files | QDir::System, QDir::Name);
}

// Who must own the folder: the package's account (or root, which may have made it by
// hand), or for a test's folder, the test's own user and group.
struct Owners {
    std::optional<uid_t> user;
    gid_t group = gid_t(-1);
};

// The folder in use, read by the delivery's workers while another thread may set it
// (a test) and while the process ends: guarded, and never destroyed, since a detached
// worker may still read it after main() returned.
struct FolderInUse {
    std::mutex mutex;
    QString folder = QStringLiteral(QVA_SPOOL_DIR);
    std::optional<Owners> testOwners;
};

FolderInUse& folderInUse() {
    static auto* const inUse = new FolderInUse;
    return *inUse;
}

Owners expectedOwners() {
    {
        const std::lock_guard lock(folderInUse().mutex);
        if (folderInUse().testOwners)
            return *folderInUse().testOwners;
    }
    // The reentrant forms: a delivery's worker thread asks this beside the window's.
    Owners owners;
    char buffer[16384];
    passwd userEntry = {};
    passwd* foundUser = nullptr;
    if (::getpwnam_r(ServiceAccount, &userEntry, buffer, sizeof buffer, &foundUser) == 0 &&
        foundUser)
        owners.user = foundUser->pw_uid;
    group groupEntry = {};
    group* foundGroup = nullptr;
    if (::getgrnam_r(ServiceAccount, &groupEntry, buffer, sizeof buffer, &foundGroup) == 0 &&
        foundGroup)
        owners.group = foundGroup->gr_gid;
    return owners;
}

// The file's bytes: a header, then each line as "<log's length> <line's length>\n",
// the log's path and the line's bytes.
QByteArray encode(const QList<Line>& lines) {
    QByteArray bytes = Magic.toByteArray();
    for (const Line& line : lines) {
        const QByteArray log = QFile::encodeName(line.log);
        bytes += QByteArray::number(log.size()) + ' ' + QByteArray::number(line.bytes.size()) +
                 '\n' + log + line.bytes;
    }
    return bytes;
}

std::optional<QList<Line>> decode(const QByteArray& bytes) {
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    QList<Line> lines;
    qsizetype at = Magic.size();
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', at);
        const QList<QByteArray> sizes = bytes.mid(at, end - at).split(' ');
        bool logOk = false, lineOk = false;
        const qsizetype logSize = sizes.value(0).toLongLong(&logOk);
        const qsizetype lineSize = sizes.value(1).toLongLong(&lineOk);
        if (end < 0 || sizes.size() != 2 || !logOk || !lineOk || logSize < 0 || lineSize < 0 ||
            end + 1 + logSize + lineSize > bytes.size())
            return std::nullopt;
        lines.append({QFile::decodeName(bytes.mid(end + 1, logSize)),
                      bytes.mid(end + 1 + logSize, lineSize)});
        at = end + 1 + logSize + lineSize;
    }
    return lines;
}

int syncFolder() {
    const FileDescriptor folder(
        ::open(QFile::encodeName(Folder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd() < 0)
        return errno;
    return ::fsync(folder.fd()) == 0 ? 0 : errno;
}

// A new file of these lines, locked for this delivery, on the disk under a name no
// other file has (a random one, so that a temporary file a crash left behind never
// stops the rewrite of a file whose lines went out); then renamed to `name`. Returns
// the open file (or -1 with errno).
int writeLocked(const QString& name, const QList<Line>& lines) {
    const QByteArray temporary = QFile::encodeName(QDir(Folder()).filePath(
        QStringLiteral(".new-%1-")
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')) +
        name));
    const int fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, FileMode);
    if (fd < 0)
        return -1;
    const auto fail = [&](int error) {
        ::unlink(temporary.constData());
        ::close(fd);
        errno = error;
        return -1;
    };
    if (::fchmod(fd, FileMode) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(errno);
    if (const int error = WriteWhole(fd, encode(lines)); error != 0)
        return fail(error);
    if (::fsync(fd) != 0)
        return fail(errno);
    const QByteArray target = QFile::encodeName(QDir(Folder()).filePath(name));
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    if (const int error = syncFolder(); error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

QByteArray readAll(int fd) {
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() <= MaxFileSize) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
    return {}; // no spool file: its decoding fails
}

// A foreign file leaves the spool's names, kept beside them for whoever looks.
void setAside(const QString& name) {
    const QDir folder(Folder());
    ::rename(QFile::encodeName(folder.filePath(name)).constData(),
             QFile::encodeName(folder.filePath(name + QStringLiteral(".foreign"))).constData());
}

} // namespace

QString Folder() {
    const std::lock_guard lock(folderInUse().mutex);
    return folderInUse().folder;
}

void UseFolderInThisProcess(const QString& folder) {
    const std::lock_guard lock(folderInUse().mutex);
    folderInUse().folder = folder;
    folderInUse().testOwners = Owners{::geteuid(), ::getegid()};
}

FolderCheck CheckFolder() {
    using Fault = FolderCheck::Fault;
    struct stat info = {};
    if (::lstat(QFile::encodeName(Folder()).constData(), &info) != 0)
        return {Fault::Missing, errno};
    if (!S_ISDIR(info.st_mode))
        return {Fault::NotAFolder};
    const Owners owners = expectedOwners();
    if (info.st_uid != 0 && (!owners.user || info.st_uid != *owners.user))
        return {Fault::Owner};
    if (owners.group == gid_t(-1) || info.st_gid != owners.group)
        return {Fault::Group};
    if ((info.st_mode & (S_ISGID | S_ISVTX)) != (S_ISGID | S_ISVTX))
        return {Fault::Mode, 0, unsigned(info.st_mode & 07777)};
    return {};
}

int Keep(const QList<Line>& lines) {
    // Kept there, a file would take its writer's group, which the lab's students share,
    // or could be removed by another student: not kept at all.
    if (!CheckFolder().ok())
        return EPERM;
    const int fd = writeLocked(nameFor(lines), lines);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

bool Holds(const QString& log) {
    const QString tag = tagOf(log);
    const QStringList names = spoolNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return tagsOf(name).contains(tag); });
}

Delivery DeliverAll(const ResultsLog::AppendOptions& options, const Deliverer& deliverer) {
    Delivery delivery;
    QDir folder(Folder());
    // This round's logs that wait: their later lines wait too, to stay in order.
    QSet<QString> waiting;
    for (const QString& name : spoolNames()) {
        const QSet<QString> tags = tagsOf(name);
        if (tags.isEmpty()) {
            if (deliverer.setAsideForeign)
                setAside(name);
            continue;
        }
        const auto foreign = [&] {
            if (deliverer.setAsideForeign)
                setAside(name);
            else
                waiting.unite(tags);
        };
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            // Another user's: this user cannot tell it from a foreign one.
            if (errno == EACCES || errno == ELOOP)
                foreign();
            else
                waiting.unite(tags);
            continue;
        }
        struct stat opened = {}, named = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            foreign();
            continue;
        }
        // Locked, and still the file of that name: not one another delivery replaced.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::stat(path.constData(), &named) != 0 ||
            named.st_ino != opened.st_ino) {
            ::close(fd);
            waiting.unite(tags);
            continue;
        }
        std::optional<QList<Line>> lines = decode(readAll(fd));
        if (!lines || std::any_of(lines->begin(), lines->end(), [&](const Line& line) {
                return !tags.contains(tagOf(line.log));
            })) {
            ::close(fd);
            foreign();
            continue;
        }
        while (!lines->isEmpty()) {
            const qsizetype next = [&] {
                for (qsizetype i = 0; i < lines->size(); ++i) {
                    if (!waiting.contains(tagOf(lines->at(i).log)))
                        return i;
                }
                return qsizetype(-1);
            }();
            if (next < 0)
                break;
            const Line line = lines->at(next);
            if ((deliverer.mayAppendTo && !deliverer.mayAppendTo(line.log)) ||
                !ResultsLog::Append(line.log, line.bytes, options).written()) {
                waiting.insert(tagOf(line.log));
                continue;
            }
            ++delivery.delivered;
            lines->removeAt(next);
            // The line leaves the spool at once: delivered once, whatever comes next.
            if (lines->isEmpty()) {
                ::unlink(path.constData());
                syncFolder();
            } else if (const int replaced = writeLocked(name, *lines); replaced >= 0) {
                ::close(fd);
                fd = replaced;
            } else {
                break; // the rest stays as it was: delivered again at worst, and counted once
            }
        }
        for (const Line& line : *lines)
            waiting.insert(tagOf(line.log));
        delivery.kept += int(lines->size());
        ::close(fd);
    }
    return delivery;
}

int RemoveLeftovers(const QDateTime& now) {
    const QDir folder(Folder());
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    int removed = 0;
    const auto old = [&now](const struct stat& info, std::chrono::seconds age) {
        return S_ISREG(info.st_mode) && info.st_mtime < now.toSecsSinceEpoch() - age.count();
    };
    // A rewrite is locked by its delivery from before it holds a byte: one this service
    // cannot lock is still being written. Only a rewrite whose file is still there goes:
    // its lines are in that file. Without it, the leftover may be the only copy of a
    // result whose keeping a crash cut off, and it stays for an administrator.
    const qsizetype prefix = QStringLiteral(".new-").size() + 17; // 16 hex digits and '-'
    for (const QString& name : folder.entryList({QStringLiteral(".new-*")}, files)) {
        if (!folder.exists(name.mid(prefix)))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const FileDescriptor file(
            ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat info = {};
        if (file.fd() >= 0 && ::fstat(file.fd(), &info) == 0 && old(info, TemporaryAge) &&
            ::flock(file.fd(), LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0)
            ++removed;
    }
    // Only a delivery names a file so, and no one writes it after: whether this service
    // may read it (one it set aside because it could not) does not matter.
    for (const QString& name :
         folder.entryList({u'*' + Suffix + QStringLiteral(".foreign")}, files)) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat info = {};
        if (::lstat(path.constData(), &info) == 0 && old(info, ForeignAge) &&
            ::unlink(path.constData()) == 0)
            ++removed;
    }
    if (removed != 0)
        syncFolder();
    return removed;
}

} // namespace Spool
