#include "filewatch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace Editor {

namespace {
// A save writes a temporary file, renames it and touches the folder: one change.
constexpr int SettleMs = 200;
} // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent) {
    m_watcher = new QFileSystemWatcher(this);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMs);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::noticed);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::noticed);
    connect(m_settle, &QTimer::timeout, this, [this] {
        rewatchFile();
        emit changed();
    });
}

void FileWatch::watch(const QString& path) {
    if (const QStringList watched = m_watcher->files() + m_watcher->directories();
        !watched.isEmpty())
        m_watcher->removePaths(watched);
    m_path = path;
    if (path.isEmpty())
        return;
    m_watcher->addPath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void FileWatch::noticed() {
    m_settle->start();
}

// A file renamed over the watched one is a new inode, which the watcher does not follow:
// watch the one the name holds now.
void FileWatch::rewatchFile() {
    if (m_path.isEmpty())
        return;
    if (m_watcher->files().contains(m_path))
        m_watcher->removePath(m_path);
    if (QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
}

} // namespace Editor
