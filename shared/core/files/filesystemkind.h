#pragma once
// Whether a path lies on a file system that other machines share: a network or FUSE
// file system. On those a lock may be granted by this machine alone, so a file that
// several machines append to can lose lines; one file per machine is safe there.

#include <QString>
#include <optional>

namespace FileSystems {

// Of a statfs f_type: NFS, SMB/CIFS/SMB2, FUSE (sshfs, smbnetfs, FUSE NFS clients),
// AFS, Coda, 9p, Ceph and the other cluster and network file systems.
bool IsSharedType(qint64 fsType);

// Of the path, or of its nearest folder that exists (a log not written yet lies where
// its folder lies). Nothing when no part of the path can be looked at. May block as
// long as the file system does (a dead share): not for the window's thread.
std::optional<bool> IsOnSharedFileSystem(const QString& path);

// Which of a file's numbers name the same file from one mount of its file system to the
// next (the teacher's machine started again): on a local disk both; a network file
// system's mount gets a new device number each time, its inode numbers being the
// server's; a FUSE client (sshfs, smbnetfs) numbers its files anew at every mount, so
// neither tells which file it is. Of a path that cannot be looked at: both.
struct StableNumbers {
    bool device = true;
    bool inode = true;
};
StableNumbers StableNumbersOf(const QString& path);

// Whether the open file lies on one of the kernel's own file systems (/proc, /sys,
// debugfs, cgroup and the like): their files call themselves regular, say nothing of
// their size and may give endless bytes (/proc/self/pagemap) or act when read, so no
// log or question file is read from there. Asked of the open file, after opening, so
// that a link or a mount cannot put one in place of what was looked at.
bool IsKernelInterface(int fd);

} // namespace FileSystems
