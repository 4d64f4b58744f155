#pragma once
// An open file descriptor that is closed when it goes out of scope, whatever path the
// code takes out of it, and the whole write the callers share.

#include <QByteArrayView>
#include <cerrno>
#include <unistd.h>

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int fd() const { return m_fd; }
    // Closes it now; 0, or the errno of a close that failed (a network file system
    // may report a write it could not make only here).
    int close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Writes all the bytes, in one write() where the system takes them at once, going on
// after a short write. Returns 0, or the errno that stopped it (ENOSPC for a write
// that took nothing without an error).
inline int WriteWhole(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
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
