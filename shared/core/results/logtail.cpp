#include "logtail.h"

#include "filedescriptor.h"
#include "filesystemkind.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype RecentBytes = 64;
constexpr qsizetype ChunkBytes = 1 << 20;
// At most this much is read per call, so that the lines of one call stay small however
// large the file is; the caller reads on while `more` is set.
constexpr qint64 MostPerCall = qint64(16) << 20;

qint64 mtimeNs(const struct stat& st) {
    return qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// Reads up to size bytes at offset; fewer at the end of the file; empty on an error.
QByteArray readAt(int fd, qint64 offset, qsizetype size, bool* failed) {
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *failed = true;
            return {};
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

void LogTail::restart() {
    m_offset = 0;
    m_recent.clear();
    m_pending.clear();
    m_pendingCut = false;
    m_afterCR = false;
    m_lineNumber = 0;
    m_mtimeNs = -1;
}

LogTail::Update LogTail::read(bool takeUnfinished) {
    Update update;
    const auto forget = [this, &update] {
        if (m_offset > 0 || m_lineNumber > 0)
            update.restarted = true;
        restart();
        m_known = false;
    };
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const FileDescriptor file(::open(QFile::encodeName(m_path).constData(),
                                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0) {
        const int error = errno;
        forget();
        update.status = error == ENOENT || error == ENOTDIR ? Status::Missing : Status::Unreadable;
        update.error = QString::fromLocal8Bit(std::strerror(error));
        return update;
    }
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
        FileSystems::IsKernelInterface(file.fd())) {
        forget();
        update.status = Status::NotRegularFile;
        return update;
    }

    if (m_known && (st.st_dev != m_device || st.st_ino != m_inode || st.st_size < m_offset)) {
        update.restarted = true;
        restart();
    }
    if (!m_recent.isEmpty() && (mtimeNs(st) != m_mtimeNs || st.st_size != m_offset)) {
        // Same file, same or greater size, but it changed: still the part we read?
        bool failed = false;
        const qint64 at = m_offset - m_recent.size();
        if (readAt(file.fd(), at, m_recent.size(), &failed) != m_recent || failed) {
            update.restarted = true;
            restart();
        }
    }
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_known = true;
    m_mtimeNs = mtimeNs(st);

    qint64 readThisCall = 0;
    while (true) {
        if (readThisCall >= MostPerCall) {
            update.more = true;
            return update; // the unfinished line waits for the next call
        }
        bool failed = false;
        const QByteArray chunk = readAt(file.fd(), m_offset, ChunkBytes, &failed);
        if (failed) {
            update.status = Status::Unreadable;
            update.error = QString::fromLocal8Bit(std::strerror(errno));
            return update;
        }
        if (chunk.isEmpty())
            break;
        update.grew = true;
        split(chunk, update.lines);
        m_offset += chunk.size();
        readThisCall += chunk.size();
        update.bytes += chunk.size();
        m_recent = (m_recent + chunk.right(RecentBytes)).right(RecentBytes);
    }
    if (takeUnfinished && hasUnfinishedLine()) {
        emitPending(update.lines);
        update.lines.last().unfinished = true;
    }
    return update;
}

void LogTail::emitPending(QList<Line>& lines) {
    lines.append(Line{m_pending, ++m_lineNumber, m_pendingCut});
    m_pending.clear();
    m_pendingCut = false;
}

void LogTail::split(QByteArrayView bytes, QList<Line>& lines) {
    qsizetype start = 0;
    if (m_afterCR && !bytes.isEmpty() && bytes[0] == '\n')
        start = 1;
    m_afterCR = false;
    while (start < bytes.size()) {
        // A line ends at LF, CR LF or CR: the first LF, unless a CR comes before it.
        const char* from = bytes.data() + start;
        const size_t left = size_t(bytes.size() - start);
        const auto* lf = static_cast<const char*>(std::memchr(from, '\n', left));
        const size_t upToLf = lf ? size_t(lf - from) : left;
        const auto* cr = static_cast<const char*>(std::memchr(from, '\r', upToLf));
        const qsizetype end = start + qsizetype(cr ? size_t(cr - from) : upToLf);
        const QByteArrayView part = bytes.sliced(start, end - start);
        const qsizetype room = m_maxLineBytes - m_pending.size();
        if (part.size() > room) {
            m_pending.append(part.first(room));
            m_pendingCut = true;
        } else {
            m_pending.append(part);
        }
        if (end == bytes.size())
            break;
        emitPending(lines);
        if (bytes[end] == '\r') {
            if (end + 1 == bytes.size()) {
                m_afterCR = true;
                break;
            }
            start = end + (bytes[end + 1] == '\n' ? 2 : 1);
            continue;
        }
        start = end + 1;
    }
}
