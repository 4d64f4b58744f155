#pragma once
// The private folders the deletion round trip works in. Each lives in the user's
// temporary folder under a name of our own prefix, and while it is in use its owner
// holds an flock on the lock file inside it. An Editor that was killed leaves its
// folder behind with the lock released: the next start removes it.

#include "fileerror.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace Editor {

// The folder named by TEMP, else the system's temporary folder.
QString ScratchParentFolder();

class ScratchFolder {
public:
    // Makes a fresh private folder in parent and takes its lock; check error().
    explicit ScratchFolder(const QString& parent);
    // Removes the folder, then lets the lock go.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const FileError& error() const { return m_error; }
    QString filePath(const QString& name) const { return m_folder->filePath(name); }

private:
    int m_lock = -1;                         // closed last: the folder goes while it is held
    std::unique_ptr<QTemporaryDir> m_folder; // removed first, in the destructor
    FileError m_error;
};

// Removes the folders of our prefix in parent that are left behind: only real folders
// (a link is never followed) owned by this user whose lock file can be locked. A folder
// in use, or one without a lock file yet, is kept. Returns how many were removed.
int RemoveAbandonedScratchFolders(const QString& parent);

namespace detail {
inline constexpr char ScratchPrefix[] = "qva-editor-";
inline constexpr char ScratchLockName[] = "lock";
} // namespace detail

} // namespace Editor
