#pragma once
// The logs open in the viewer, kept up to date while they grow. A QFileSystemWatcher
// reports local writes at once; since it sees nothing that other machines write to a
// network share, every log's size, inode and modification time are also polled once a
// second. A log that does not exist yet is waited for. An unfinished last line is
// taken as it is (and most likely counted as unreadable) once the file has not grown
// for a few seconds.

#include "entriesmodel.h"
#include "logfile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class QFileSystemWatcher;

namespace Results {

class LogSet : public QObject {
    Q_OBJECT

public:
    explicit LogSet(QObject* parent = nullptr);
    ~LogSet() override;

    // Replaces the open logs with these and reads them.
    void open(const QStringList& paths);

    EntriesModel* model() { return &m_model; }
    QStringList paths() const;
    const LogFile& file(qsizetype i) const { return *m_files[size_t(i)].log; }
    qsizetype fileCount() const { return qsizetype(m_files.size()); }
    QList<UnreadableLine> unreadable() const;
    qint64 unreadableCount() const;

    // For tests: the watcher can be left out (polling alone), the quiet time changed.
    void setWatcherEnabled(bool enabled);
    void setQuietMilliseconds(int ms) { m_quietMs = ms; }

    // Reads every log now (the poll does this once a second).
    void poll();

signals:
    void unreadableChanged();
    void statusChanged(); // a log went missing, came back, or could not be read

private:
    struct File {
        std::unique_ptr<LogFile> log;
        QElapsedTimer sinceGrowth;
        LogTail::Status status = LogTail::Status::Read;
    };
    void watch();
    QList<Entry> allEntries() const; // every log's entries, in the order the logs were given

    EntriesModel m_model;
    std::vector<File> m_files;
    QTimer m_pollTimer;
    QTimer m_soon; // collects a burst of watcher signals into one read
    QFileSystemWatcher* m_watcher = nullptr;
    int m_quietMs = 3000;
};

} // namespace Results
