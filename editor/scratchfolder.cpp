#include "scratchfolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Editor {

namespace {

QString systemReason(int error) {
    return qt_error_string(error);
}

// Empties the folder open as fd and closes fd, never following a link: a link inside
// is removed as a name, and subfolders are entered by descriptor. Returns true when
// every entry went.
bool emptyFolder(int fd) {
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return false;
    }
    bool emptied = true;
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat info {};
        if (::fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            emptied = false;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            const int inner = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0 || !emptyFolder(inner) || ::unlinkat(fd, name, AT_REMOVEDIR) != 0)
                emptied = false;
        } else if (::unlinkat(fd, name, 0) != 0) {
            emptied = false;
        }
    }
    ::closedir(folder); // closes fd
    return emptied;
}

// Removes the entry name of parentFd when it is an abandoned scratch folder.
bool removeIfAbandoned(int parentFd, const char* name) {
    struct stat info {};
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    const int folder = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    // The same folder that was checked, not one swapped in since.
    struct stat opened {};
    if (::fstat(folder, &opened) != 0 || opened.st_dev != info.st_dev ||
        opened.st_ino != info.st_ino) {
        ::close(folder);
        return false;
    }
    const int lock =
        ::openat(folder, detail::ScratchLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (lock >= 0)
            ::close(lock);
        ::close(folder);
        return false; // in use, or not yet set up by its owner
    }
    const bool emptied = emptyFolder(folder); // closes folder
    const bool removed = emptied && ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
    ::close(lock);
    return removed;
}

} // namespace

QString ScratchParentFolder() {
    const QString temp = qEnvironmentVariable("TEMP");
    return temp.isEmpty() ? QDir::tempPath() : temp;
}

ScratchFolder::ScratchFolder(const QString& parent)
    : m_folder(std::make_unique<QTemporaryDir>(
          QDir(parent).filePath(QString::fromLatin1(detail::ScratchPrefix) + "XXXXXX"))) {
    if (!m_folder->isValid()) {
        m_error = {FileError::Kind::WriteFailed, parent, m_folder->errorString()};
        return;
    }
    const QByteArray lockPath =
        QFile::encodeName(filePath(QString::fromLatin1(detail::ScratchLockName)));
    m_lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0)
        m_error = {FileError::Kind::WriteFailed, QFile::decodeName(lockPath), systemReason(errno)};
}

ScratchFolder::~ScratchFolder() {
    m_folder.reset();
    if (m_lock >= 0)
        ::close(m_lock);
}

int RemoveAbandonedScratchFolders(const QString& parent) {
    const int parentFd =
        ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return 0;
    DIR* folder = ::fdopendir(parentFd);
    if (!folder) {
        ::close(parentFd);
        return 0;
    }
    // Names first, removal after: the listing is not changed while it is read.
    QList<QByteArray> candidates;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strncmp(entry->d_name, detail::ScratchPrefix,
                         std::strlen(detail::ScratchPrefix)) == 0)
            candidates.append(QByteArray(entry->d_name));
    }
    int removed = 0;
    for (const QByteArray& name : candidates)
        removed += removeIfAbandoned(::dirfd(folder), name.constData()) ? 1 : 0;
    ::closedir(folder);
    return removed;
}

} // namespace Editor
