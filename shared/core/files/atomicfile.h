#pragma once
// Replacing a file so that a reader, a crash or a power cut sees either the old content
// whole or the new content whole, never a mix and never nothing.

#include "fileerror.h"

#include <QByteArrayView>
#include <QString>
#include <sys/types.h>

// Writes bytes to a temporary file beside path, flushes it to disk, renames it over
// path and flushes the folder, so that the new name survives a power cut. A failed
// flush fails the write and the old file stays as it was. The replaced file's
// permission bits are kept, and its group where the user may set it. An existing path
// that is not a regular file (a folder, a FIFO, a device) is never replaced.
FileError WriteFileAtomically(const QString& path, QByteArrayView bytes);

// Writes bytes as a new regular file in place of whatever path names, a symbolic link
// included: the link itself is replaced, its target is never written. The temporary
// file beside path has the permission bits mode (never those of the umask) before it
// is renamed into place, and the group where the user may set it. Flushed as
// WriteFileAtomically is. An existing path that is neither a regular file nor a link
// is never replaced.
FileError WriteNewFileAtomically(const QString& path, QByteArrayView bytes, mode_t mode,
                                 gid_t group);

// Removes a regular file and flushes its folder, so that the removal survives a power
// cut. A missing file is no failure; a path that is not a regular file is not touched.
FileError RemoveFileDurably(const QString& path);

namespace AtomicFile::detail {
// The calls that flush a file's data (fdatasync) and a folder (fsync) to disk, so that
// the tests can make them fail. Both return 0 or -1 with errno set.
using SyncCall = int (*)(int fd);
extern SyncCall dataSync;
extern SyncCall folderSync;
} // namespace AtomicFile::detail
