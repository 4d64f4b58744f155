#include "resultslogappend.h"

#include "filedescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ResultsLog {

namespace {

using Failure = AppendResult::Failure;
using Clock = std::chrono::steady_clock;

AppendResult failed(Failure failure, int error) {
    AppendResult result;
    result.failure = failure;
    result.systemError = error;
    if (error != 0)
        result.reason = qt_error_string(error);
    return result;
}

int openWith(const QByteArray& name, int access) {
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for
    // one; a FIFO with a reader, or a device, is refused by the check after opening.
    const int flags = access | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd;
    do {
        fd = ::open(name.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Read-write first: the FUSE SMB client emulates O_APPEND by seeking to the end, which
// fails on a write-only handle. Write-only where reading is not allowed (a log the
// students may append to but not read).
int openForAppend(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = openWith(name, O_RDWR);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return openWith(name, O_WRONLY);
}

// Why a path could not be opened. ENOENT after O_CREAT means "no such folder" only
// when the folder is indeed missing; in a folder that is there it is the create that
// failed (a dangling link, a share that refuses to create the file).
Failure openFailure(const QString& path, int error) {
    if (error == ENXIO)
        return Failure::NotRegularFile;
    if (error != ENOENT)
        return Failure::OpenFailed;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat status = {};
    const bool folderExists = ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode);
    return folderExists ? Failure::CreateFailed : Failure::OpenFailed;
}

int lockOfd(int fd) {
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET; // from the start, l_len 0: to whatever end the file has
    return ::fcntl(fd, F_OFD_SETLK, &whole);
}

// A file system that has no locks at all (as opposed to a lock held elsewhere).
bool lockRefused(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// The whole file, locked with an open-file-description lock: it excludes every other
// descriptor, in this process or another, and Linux carries it over NFS to the server,
// so all the machines of a lab exclude each other. The earlier version of QVA locked
// with flock(), which on a local file system does not exclude fcntl-family locks:
// while a lab is being upgraded, an old and a new QVA do not exclude each other.
// The lock is polled rather than waited for, so that the wait has a bound.
AppendResult lockWithin(int fd, const AppendOptions& options) {
    const Clock::time_point deadline = Clock::now() + options.lockWait;
    for (;;) {
        if ((options.lock ? options.lock(fd) : lockOfd(fd)) == 0)
            return {};
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EAGAIN && error != EACCES)
            return failed(Failure::LockFailed, error);
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return failed(Failure::LockBusy, 0);
        std::this_thread::sleep_for(std::min<Clock::duration>(options.lockPoll, deadline - now));
    }
}

// Takes a failed line out again, so that the next one does not start in its middle.
bool rollBack(int fd, off_t size) {
    int result;
    do {
        result = ::ftruncate(fd, size);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

} // namespace

AppendResult Append(const QString& path, const QByteArray& line, const AppendOptions& options) {
    const FileDescriptor file(openForAppend(path)); // closing it also releases the lock
    if (file.fd() < 0) {
        const int error = errno;
        return failed(openFailure(path, error), error);
    }
    struct stat status = {};
    if (::fstat(file.fd(), &status) < 0)
        return failed(Failure::OpenFailed, errno);
    if (!S_ISREG(status.st_mode))
        return failed(Failure::NotRegularFile, 0);

    AppendResult locked = lockWithin(file.fd(), options);
    const bool withoutLock =
        locked.failure == Failure::LockFailed && lockRefused(locked.systemError);
    if (!locked.written() && !withoutLock)
        return locked;

    // Under the lock the end of the file is where this line starts: every writer
    // appends under the same lock. Without it nothing is known of where the line
    // starts, so nothing is ever cut.
    std::optional<off_t> before;
    if (!withoutLock) {
        if (::fstat(file.fd(), &status) < 0)
            return failed(Failure::WriteFailed, errno);
        before = status.st_size;
    }
    const auto failedAfterWriting = [&](Failure failure, int error) {
        AppendResult result = failed(failure, error);
        result.lockRefused = withoutLock;
        result.rolledBack = before && rollBack(file.fd(), *before);
        return result;
    };

    // One write() for the whole line: with O_APPEND it lands at the end in one piece
    // on a local file system even without the lock.
    if (const int error = WriteWhole(file.fd(), line); error != 0)
        return failedAfterWriting(Failure::WriteFailed, error);
    // The line counts as written once it is on the disk.
    const int flushed = options.flush ? options.flush(file.fd()) : ::fdatasync(file.fd());
    if (flushed != 0)
        return failedAfterWriting(Failure::FlushFailed, errno);
    // Closing cannot take back what the flush put on the disk, so an error there is no
    // failure of the append.
    AppendResult result;
    result.lockRefused = withoutLock;
    return result;
}

} // namespace ResultsLog
