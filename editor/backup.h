#pragma once
// The one generation of backup a save keeps: the question file's full name with ".bak"
// appended, holding the file as it was before the save.

#include "fileerror.h"

#include <QString>

namespace Editor {

QString BackupPath(const QString& path);

// Copies the file at path over its backup so that a whole backup exists at every
// moment: the copy is written to a temporary file beside the backup, flushed to disk and
// only then renamed over the old one. The backup has the file's permission bits and,
// where the user may set it, its group. A backup that is a symbolic link (planted, or
// dangling) is replaced by the new file, its target left alone. A missing path, or one
// that is not a regular file (the save refuses those itself), leaves the backup as it
// is and is no failure.
FileError BackUp(const QString& path);

// The same copy of the file at path to copyPath, for the backup and for a version of the
// file kept beside it.
FileError CopyWhole(const QString& path, const QString& copyPath);

} // namespace Editor
