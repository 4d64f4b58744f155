#include "resultslogappend.h"

#include "filedescriptor.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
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

int openForAppend(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for
    // one; a FIFO with a reader, or a device, is refused by the check after opening.
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd;
    do {
        fd = ::open(name.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The whole file, locked with an open-file-description lock: it excludes every other
// descriptor, in this process or another, and Linux carries it over NFS to the server,
// so all the machines of a lab exclude each other. The earlier version of QVA locked
// with flock(), which on a local file system does not exclude fcntl-family locks:
// while a lab is being upgraded, an old and a new QVA do not exclude each other.
// The lock is polled rather than waited for, so that the wait has a bound.
AppendResult lockWithin(int fd, const AppendOptions& options) {
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET; // from the start, l_len 0: to whatever end the file has
    const Clock::time_point deadline = Clock::now() + options.lockWait;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &whole) == 0)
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

int writeAll(int fd, const QByteArray& line) {
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

} // namespace

AppendResult Append(const QString& path, const QByteArray& line, const AppendOptions& options) {
    const FileDescriptor file(openForAppend(path)); // closing it also releases the lock
    if (file.fd() < 0) {
        const int error = errno;
        return failed(error == ENXIO ? Failure::NotRegularFile : Failure::OpenFailed, error);
    }
    struct stat status = {};
    if (::fstat(file.fd(), &status) < 0)
        return failed(Failure::OpenFailed, errno);
    if (!S_ISREG(status.st_mode))
        return failed(Failure::NotRegularFile, 0);

    if (AppendResult locked = lockWithin(file.fd(), options); !locked.written())
        return locked;

    // Under the lock the end of the file is where this line starts: every writer
    // appends under the same lock.
    if (::fstat(file.fd(), &status) < 0)
        return failed(Failure::WriteFailed, errno);
    const off_t before = status.st_size;

    if (const int error = writeAll(file.fd(), line); error != 0) {
        AppendResult result = failed(Failure::WriteFailed, error);
        result.rolledBack = rollBack(file.fd(), before);
        return result;
    }
    // The line counts as written once it is on the disk.
    const int flushed = options.flush ? options.flush(file.fd()) : ::fdatasync(file.fd());
    if (flushed != 0) {
        AppendResult result = failed(Failure::FlushFailed, errno);
        result.rolledBack = rollBack(file.fd(), before);
        return result;
    }
    // Closing cannot take back what the flush put on the disk, so an error there is no
    // failure of the append.
    return {};
}

} // namespace ResultsLog
