#include "filesystemkind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <sys/vfs.h>

namespace FileSystems {

namespace {

// The magic numbers of linux/magic.h and of the file systems' own sources.
constexpr qint64 FuseType = 0x65735546;

constexpr qint64 SharedTypes[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    FuseType,
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x73757245, // Coda
    0x01021997, // 9p
    0x00C36400, // Ceph
    0x564C,     // NCP
    0x0BD00BD0, // Lustre
    0x01161970, // GFS2
    0x7461636F, // OCFS2
    0x19830326, // FhGFS / BeeGFS
    0x47504653, // GPFS
    0x13661366, // OrangeFS
    0x5A3C69F0, // AuriStor
};

constexpr qint64 KernelInterfaceTypes[] = {
    0x9FA0,     // proc
    0x62656572, // sysfs
    0x64626720, // debugfs
    0x74726163, // tracefs
    0x73636673, // securityfs
    0x0027E0EB, // cgroup
    0x63677270, // cgroup2
    0x62656570, // configfs
    0xCAFE4A11, // bpf
    0x6165676C, // pstore
    0xDE5E81E4, // efivarfs
    0x1CD1,     // devpts
    0x42494E4D, // binfmt_misc
};

bool isAnyOf(qint64 fsType, const auto& types) {
    // f_type is a signed word on some systems: compare its low 32 bits.
    const qint64 type = fsType & 0xFFFFFFFF;
    for (const qint64 listed : types) {
        if (type == listed)
            return true;
    }
    return false;
}

} // namespace

bool IsKernelInterface(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && isAnyOf(qint64(fs.f_type), KernelInterfaceTypes);
}

bool IsSharedType(qint64 fsType) {
    return isAnyOf(fsType, SharedTypes);
}

std::optional<bool> IsOnSharedFileSystem(const QString& path) {
    QString at = QFileInfo(path).absoluteFilePath();
    while (true) {
        struct statfs fs {};
        if (::statfs(QFile::encodeName(at).constData(), &fs) == 0)
            return IsSharedType(qint64(fs.f_type));
        if (errno != ENOENT && errno != ENOTDIR)
            return std::nullopt;
        const QString parent = QFileInfo(at).absolutePath();
        if (parent == at)
            return std::nullopt;
        at = parent;
    }
}

StableNumbers StableNumbersOf(const QString& path) {
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return {};
    if (isAnyOf(qint64(fs.f_type), std::array{FuseType}))
        return {false, false};
    return {!IsSharedType(qint64(fs.f_type)), true};
}

} // namespace FileSystems
