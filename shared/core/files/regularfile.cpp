#include "regularfile.h"

#include "filedescriptor.h"
#include "filesystemkind.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = FileError::Kind;

RegularFile failure(Kind kind, const QString& path, int error = 0) {
    RegularFile file;
    file.error = {kind, path, error != 0 ? qt_error_string(error) : QString()};
    return file;
}

RegularFile missingFile() {
    RegularFile missing;
    missing.missing = true;
    return missing;
}

// Why a file of this kind and size is not read, or nullopt when it may be.
std::optional<Kind> refusal(const struct stat& info, qint64 largest) {
    if (!S_ISREG(info.st_mode))
        return Kind::NotRegularFile;
    if (info.st_size > largest)
        return Kind::TooLarge;
    return std::nullopt;
}

} // namespace

// A device or FIFO is not even opened (opening some has effects of its own); what the
// opened file is, is asked again of the open file, in case another was put in its
// place meanwhile, and the open does not wait for a FIFO's writer then.
RegularFile ReadRegularFile(const QString& path, qint64 largest) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return missingFile();
        return failure(Kind::Unreadable, path, error);
    }
    if (const auto kind = refusal(info, largest))
        return failure(*kind, path);

    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return missingFile();
        return failure(Kind::Unreadable, path, error);
    }
    const FileDescriptor file(fd);
    if (::fstat(fd, &info) != 0)
        return failure(Kind::Unreadable, path, errno);
    if (const auto kind = refusal(info, largest))
        return failure(*kind, path);
    if (FileSystems::IsKernelInterface(fd))
        return failure(Kind::NotRegularFile, path);

    // Sized by the file, with one byte more to see a file that grew meanwhile.
    RegularFile read;
    QByteArray& bytes = read.bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > largest)
                return failure(Kind::TooLarge, path);
            bytes.resize(qsizetype(std::min<qint64>(2 * qint64(filled), largest + 1)));
        }
        const ssize_t count = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failure(Kind::Unreadable, path, errno);
        if (count == 0)
            break;
        filled += count;
    }
    if (filled > largest)
        return failure(Kind::TooLarge, path);
    bytes.truncate(filled);
    return read;
}
