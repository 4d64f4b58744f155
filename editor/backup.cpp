#include "backup.h"

#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>

namespace Editor {

QString BackupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

FileError BackUp(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return {FileError::Kind::Unreadable, path, source.errorString()};
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return {FileError::Kind::Unreadable, path, source.errorString()};
    return WriteFileAtomically(BackupPath(path), bytes);
}

} // namespace Editor
