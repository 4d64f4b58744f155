#include "backup.h"

#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace Editor {

QString BackupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

FileError BackUp(const QString& path) {
    return CopyWhole(path, BackupPath(path));
}

FileError CopyWhole(const QString& path, const QString& copyPath) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return {FileError::Kind::Unreadable, path, source.errorString()};
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return {FileError::Kind::Unreadable, path, source.errorString()};
    // The copy may be read by whoever may read the file, and nobody else: a 0600
    // test must not become readable by every student in its .bak.
    struct stat status {};
    if (::fstat(source.handle(), &status) != 0)
        return {FileError::Kind::Unreadable, path, qt_error_string(errno)};
    return WriteNewFileAtomically(copyPath, bytes, status.st_mode, status.st_gid);
}

} // namespace Editor
