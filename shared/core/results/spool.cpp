#include "spool.h"

#include "filedescriptor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#ifndef QVA_SPOOL_DIR
#error "QVA_SPOOL_DIR is set by the build"
#endif

namespace Spool {

namespace {

constexpr QByteArrayView Magic = "QVA spool 1\n";
// Readable by the delivery service's group, whatever the student's umask.
constexpr mode_t FileMode = 0640;

QString& folderInUse() {
    static QString folder = QStringLiteral(QVA_SPOOL_DIR);
    return folder;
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
// other file has; then renamed to `name`. Returns the open file (or -1 with errno).
int writeLocked(const QString& name, const QList<Line>& lines) {
    const QByteArray temporary =
        QFile::encodeName(QDir(Folder()).filePath(QStringLiteral(".new-") + name));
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
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

} // namespace

QString Folder() {
    return folderInUse();
}

void UseFolderInThisProcess(const QString& folder) {
    folderInUse() = folder;
}

int Keep(const QString& id, const QList<Line>& lines) {
    // Named by the time kept, so that the names sort in the order the tests were kept.
    const QString name = QStringLiteral("%1-%2.spool")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 16, 10, QLatin1Char('0'))
                             .arg(id);
    const int fd = writeLocked(name, lines);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

Delivery DeliverAll(const ResultsLog::AppendOptions& options) {
    Delivery delivery;
    QDir folder(Folder());
    QStringList names = folder.entryList({QStringLiteral("*.spool")}, QDir::Files, QDir::Name);
    QSet<QString> failedLogs; // this round: their later lines wait, to stay in order
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue; // another student's: the delivery service's
        struct stat opened = {}, named = {};
        // Locked, and still the file of that name: not one another delivery replaced.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 ||
            !S_ISREG(opened.st_mode) || ::stat(path.constData(), &named) != 0 ||
            named.st_ino != opened.st_ino) {
            ::close(fd);
            continue;
        }
        std::optional<QList<Line>> lines = decode(readAll(fd));
        if (!lines) {
            ::close(fd);
            continue; // not ours to judge: left as it is
        }
        while (!lines->isEmpty()) {
            const qsizetype next = [&] {
                for (qsizetype i = 0; i < lines->size(); ++i) {
                    if (!failedLogs.contains(lines->at(i).log))
                        return i;
                }
                return qsizetype(-1);
            }();
            if (next < 0)
                break;
            const Line line = lines->at(next);
            if (!ResultsLog::Append(line.log, line.bytes, options).written()) {
                failedLogs.insert(line.log);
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
        delivery.kept += int(lines->size());
        ::close(fd);
    }
    return delivery;
}

} // namespace Spool
