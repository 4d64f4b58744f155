#include "diskversion.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace Editor {

DiskVersion DiskVersion::identity(const QString& path) {
    DiskVersion version;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return version;
    version.exists = true;
    version.regular = S_ISREG(status.st_mode);
    version.device = status.st_dev;
    version.inode = status.st_ino;
    version.size = status.st_size;
    version.modifiedNs = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return version;
}

DiskVersion DiskVersion::read(const QString& path) {
    DiskVersion version = identity(path);
    if (!version.regular)
        return version; // a FIFO would block, a folder has no content
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Blake2b_256); // fast: a 16 MB bank in ~15 ms
    if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
        version.digest = hash.result();
    return version;
}

bool DiskVersion::sameIdentity(const DiskVersion& other) const {
    return exists == other.exists && regular == other.regular && device == other.device &&
           inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
}

bool ChangedOnDisk(const DiskVersion& remembered, const QString& path, DiskCheck how) {
    const DiskVersion now = DiskVersion::identity(path);
    // A folder or a FIFO in the file's place is no version of a test: the save refuses
    // it with its own message.
    if (now.exists && !now.regular)
        return false;
    if (now.exists != remembered.exists)
        return true;
    if (!now.exists)
        return false;
    if (how == DiskCheck::Quick && now.sameIdentity(remembered))
        return false;
    // A file rewritten with the same content (a save without changes) is the same test.
    return DiskVersion::read(path).digest != remembered.digest;
}

QString OtherVersionPath(const QString& path) {
    const QFileInfo info(path);
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral(" (версия с диска ") + stamp;
    QString candidate = stem + QLatin1Char(')') + suffix;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = stem + QStringLiteral(" %1)").arg(n) + suffix;
    return candidate;
}

} // namespace Editor
