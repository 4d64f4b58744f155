#include "logset.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace Results {

LogSet::LogSet(QObject* parent) : QObject(parent) {
    m_pollTimer.setInterval(1000);
    connect(&m_pollTimer, &QTimer::timeout, this, &LogSet::poll);
    m_soon.setSingleShot(true);
    m_soon.setInterval(50);
    connect(&m_soon, &QTimer::timeout, this, &LogSet::poll);
    setWatcherEnabled(true);
}

LogSet::~LogSet() = default;

void LogSet::setWatcherEnabled(bool enabled) {
    delete m_watcher;
    m_watcher = nullptr;
    if (!enabled)
        return;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, &m_soon, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, &m_soon, qOverload<>(&QTimer::start));
    watch();
}

void LogSet::open(const QStringList& paths) {
    m_files.clear();
    QStringList seen;
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (seen.contains(absolute))
            continue;
        seen << absolute;
        File file;
        file.log = std::make_unique<LogFile>(absolute);
        file.sinceGrowth.start();
        m_files.push_back(std::move(file));
    }
    for (File& file : m_files) {
        file.log->update();
        file.status = file.log->status();
    }
    m_model.setEntries(allEntries());
    if (m_watcher && !m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (m_watcher && !m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    watch();
    m_pollTimer.start();
    emit unreadableChanged();
    emit statusChanged();
}

QStringList LogSet::paths() const {
    QStringList list;
    for (const File& file : m_files)
        list << file.log->path();
    return list;
}

void LogSet::watch() {
    if (!m_watcher)
        return;
    const QStringList files = m_watcher->files();
    const QStringList folders = m_watcher->directories();
    for (const File& file : m_files) {
        const QString& path = file.log->path();
        // A replaced file drops out of the watcher; a missing one is waited for in its
        // folder.
        if (!files.contains(path) && QFileInfo::exists(path))
            m_watcher->addPath(path);
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder) && QFileInfo(folder).isDir())
            m_watcher->addPath(folder);
    }
}

void LogSet::poll() {
    bool rebuilt = false;
    bool unreadable = false;
    bool status = false;
    QList<Entry> appended;
    for (File& file : m_files) {
        const bool quiet = file.log->hasUnfinishedLine() && file.sinceGrowth.elapsed() >= m_quietMs;
        const LogFile::Change change = file.log->update(quiet);
        if (change.grew)
            file.sinceGrowth.restart();
        rebuilt |= change.rebuilt;
        unreadable |= change.unreadableChanged;
        if (!change.rebuilt)
            appended += file.log->entries().sliced(change.firstAppended);
        if (file.log->status() != file.status) {
            file.status = file.log->status();
            status = true;
        }
    }
    if (rebuilt)
        m_model.setEntries(allEntries());
    else
        m_model.appendEntries(appended);
    watch();
    if (unreadable)
        emit unreadableChanged();
    if (status)
        emit statusChanged();
}

QList<Entry> LogSet::allEntries() const {
    QList<Entry> entries;
    for (const File& file : m_files)
        entries += file.log->entries();
    return entries;
}

QList<UnreadableLine> LogSet::unreadable() const {
    QList<UnreadableLine> all;
    for (const File& file : m_files)
        all += file.log->unreadable();
    return all;
}

qint64 LogSet::unreadableCount() const {
    qint64 count = 0;
    for (const File& file : m_files)
        count += file.log->unreadableCount();
    return count;
}

} // namespace Results
