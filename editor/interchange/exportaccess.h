#pragma once
// Who may read an exported question bank: no more than may read the question file it
// came from. A teacher's 0600 test holds its right answers, and so does every format it
// is exported to, so the export takes the test's permission bits and group (within
// what the umask allows a new file) rather than the umask's alone.

#include <QString>
#include <sys/types.h>

namespace Interchange {

struct ExportAccess {
    mode_t mode = 0600;
    gid_t group = gid_t(-1); // -1: the user's default group
};

// Of an export of the question file at path; a document never saved (no path) gets
// what the umask gives any new file.
ExportAccess ExportAccessOf(const QString& questionFile);

} // namespace Interchange
