#include "atomicfile.h"

#include "filedescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile::detail {
SyncCall dataSync = ::fdatasync;
SyncCall folderSync = ::fsync;
} // namespace AtomicFile::detail

namespace {

FileError failed(FileError::Kind kind, const QString& path, const QString& reason) {
    return {kind, path, reason};
}

QString systemReason(int error) {
    return qt_error_string(error);
}

// What stands at path: nothing, a regular file (with its group), or something else.
struct Existing {
    bool exists = false;
    bool regular = false;
    gid_t group = 0;
};

Existing existingAt(const QString& path) {
    Existing existing;
    struct stat info {};
    // Follows a symbolic link, as the save does: a link to a file is that file.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return existing;
    existing.exists = true;
    existing.regular = S_ISREG(info.st_mode);
    existing.group = info.st_gid;
    return existing;
}

// Flushes the folder that holds path, so that a rename or removal in it is on disk.
// Returns 0 or the system's error.
int syncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = AtomicFile::detail::folderSync(fd);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

FileError WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    using Kind = FileError::Kind;
    const Existing existing = existingAt(path);
    if (existing.exists && !existing.regular)
        return failed(Kind::NotRegularFile, path, {});

    QSaveFile out(path);
    // Unbuffered, so that the write below meets a full disk or the file-size limit
    // itself and the system's reason is still in errno.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(Kind::WriteFailed, path, out.errorString());
    errno = 0;
    // A short write sets no error on the device, and commit() would then rename the
    // cut file over the old one: check the count ourselves.
    if (out.write(bytes.data(), bytes.size()) != bytes.size()) {
        const int error = errno;
        const QString reason = out.error() != QFileDevice::NoError ? out.errorString()
                               : error != 0                        ? systemReason(error)
                                                                   : QString();
        out.cancelWriting();
        return failed(Kind::WriteFailed, path, reason);
    }
    // QSaveFile syncs the data too but does not look at the result: a failed flush
    // means the data may never reach the disk, so the old file must stay.
    if (AtomicFile::detail::dataSync(out.handle()) != 0) {
        const int error = errno;
        out.cancelWriting();
        return failed(Kind::WriteFailed, path, systemReason(error));
    }
    // The new file gets the user's default group; the old one may have been shared
    // with a group on purpose. Only a user allowed to set that group can keep it; for
    // any other the new file keeps the default group, which is no reason to fail.
    if (existing.exists) {
        [[maybe_unused]] const int groupKept = ::fchown(out.handle(), uid_t(-1), existing.group);
    }
    if (!out.commit())
        return failed(Kind::WriteFailed, path, out.errorString());
    if (const int error = syncFolderOf(path); error != 0)
        return failed(Kind::WriteFailed, path, systemReason(error));
    return {};
}

FileError WriteNewFileAtomically(const QString& path, QByteArrayView bytes, mode_t mode,
                                 gid_t group) {
    using Kind = FileError::Kind;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Not followed: a link at path is what gets replaced.
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return failed(Kind::NotRegularFile, path, {});

    const QFileInfo place(path);
    QByteArray temporary = QFile::encodeName(place.absolutePath() + QStringLiteral("/.") +
                                             place.fileName() + QStringLiteral(".XXXXXX"));
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC)); // 0600 to start with
    if (out.fd() < 0)
        return failed(Kind::WriteFailed, path, systemReason(errno));
    const auto failedRemoving = [&](int error) {
        ::unlink(temporary.constData());
        return failed(Kind::WriteFailed, path, systemReason(error));
    };
    if (::fchmod(out.fd(), mode & 0777) != 0)
        return failedRemoving(errno);
    // A group the user may not set is no reason to fail: the file keeps the default one.
    [[maybe_unused]] const int groupKept = ::fchown(out.fd(), uid_t(-1), group);
    if (const int error = WriteWhole(out.fd(), bytes); error != 0)
        return failedRemoving(error);
    if (AtomicFile::detail::dataSync(out.fd()) != 0)
        return failedRemoving(errno);
    // Closed before the rename: an SMB server refuses to rename a file that is still
    // open (a sharing violation, EBUSY through the FUSE client).
    if (const int error = out.close(); error != 0)
        return failedRemoving(error);
    if (::rename(temporary.constData(), name.constData()) != 0)
        return failedRemoving(errno);
    if (const int error = syncFolderOf(path); error != 0)
        return failed(Kind::WriteFailed, path, systemReason(error));
    return {};
}

FileError RemoveFileDurably(const QString& path) {
    using Kind = FileError::Kind;
    const Existing existing = existingAt(path);
    if (!existing.exists)
        return {};
    if (!existing.regular)
        return failed(Kind::NotRegularFile, path, {});
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return failed(Kind::WriteFailed, path, systemReason(errno));
    if (const int error = syncFolderOf(path); error != 0)
        return failed(Kind::WriteFailed, path, systemReason(error));
    return {};
}
