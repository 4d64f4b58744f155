#pragma once
// Which version of a question file the Editor last read or wrote, so that a save never
// silently replaces a version someone else saved in between (another Editor, another
// teacher on the share, a copy over the file). A version is the file's identity
// (device, inode, size, modification time) and the digest of its content; the identity
// is the cheap first look, the digest decides.
//
// It is a best effort: a change made between the check and the save's rename, or one
// that keeps the size, the time and the inode on a share that caches attributes, goes
// unseen until the next check.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Editor {

struct DiskVersion {
    bool exists = false;
    bool regular = false; // only a regular file's content is read
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    QByteArray digest; // of the content; empty until read

    // The file's identity, without reading it.
    static DiskVersion identity(const QString& path);
    // The identity and the digest of the content.
    static DiskVersion read(const QString& path);

    bool sameIdentity(const DiskVersion& other) const;
};

// Whether the file at path holds another content than the version remembered (or
// appeared, or went); a path that is now no regular file is left to the save's own
// refusal. Quick takes an unchanged identity for an unchanged file; Thorough
// reads the content whatever its identity says.
enum class DiskCheck { Quick, Thorough };
bool ChangedOnDisk(const DiskVersion& remembered, const QString& path, DiskCheck how);

// A name beside path, not taken yet, for keeping another version of the file:
// "test.qva" gives "test (версия с диска 2025-03-01 10-15-00).qva".
QString OtherVersionPath(const QString& path);

} // namespace Editor
