#pragma once
// The logs open in the viewer, kept up to date while they grow. They are read in a
// worker thread of their own (LogReader), so that nothing a log's file system does (a
// large log, a stalled network share) freezes the window; the window's thread only
// takes in what the worker reports. A window that closes never waits for the worker:
// one stuck in the kernel is left behind and ends, unheard, when it can.
//
// A QFileSystemWatcher reports local writes at once; since it sees nothing that other
// machines write to a network share, the worker also polls every log's size, inode and
// modification time, and the folders followed, once a second. A log that does not
// exist yet is waited for. An unfinished last line is taken as it is (and most likely
// counted as unreadable) once the file has not grown for a few seconds.

#include "entriesmodel.h"
#include "logreader.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QFileSystemWatcher;

namespace Results {

class Mailbox;

// What the window knows of one log.
struct LogState {
    QString path;
    LogTail::Status status = LogTail::Status::Read;
    QString error;
    QList<EntryBlock> blocks;
    QList<UnreadableLine> unreadable;
    qint64 unreadableCount = 0;
    bool onSharedFileSystem = false;
    QList<AttemptBlock> attempts; // of its details log
    qint64 unreadableDetailsCount = 0;
    QList<LogMemory::Difference> changes; // since this teacher's viewer read it
};

// One change to a log after the viewer read it.
struct LogChange {
    QString path;
    LogMemory::Difference difference;
};

class LogSet : public QObject {
    Q_OBJECT

public:
    explicit LogSet(QObject* parent = nullptr);
    ~LogSet() override;

    // Replaces the open logs with these and starts reading them.
    void open(const QStringList& paths);
    void open(const LogSources& sources);

    EntriesModel* model() { return &m_model; }
    QStringList paths() const;
    const LogState& file(qsizetype i) const { return m_files[i]; }
    qsizetype fileCount() const { return m_files.size(); }
    QList<UnreadableLine> unreadable() const;
    qint64 unreadableCount() const;
    // The attempts of every log's details log, and its lines that are none.
    QList<AttemptBlock> attempts() const;
    qint64 unreadableDetailsCount() const;
    // What changed in the logs after this teacher's viewer read them, log by log, and
    // the command that forgets it: the results kept as removed then leave the table.
    QList<LogChange> changes() const;
    void dismissChanges();

    // The logs last opened are not read whole yet.
    bool reading() const { return m_reading; }

    // For tests: the watcher can be left out (polling alone), the quiet time changed
    // (before open), each read of a log preceded by a call in the worker thread.
    void setWatcherEnabled(bool enabled);
    void setQuietMilliseconds(int ms) { m_quietMs = ms; }
    void setBeforeRead(LogReader::BeforeRead beforeRead) { m_beforeRead = std::move(beforeRead); }

    // Reads every log now (the worker does this once a second).
    void poll();

signals:
    void unreadableChanged();
    void statusChanged(); // a log went missing, came back, could not be read, or joined
    void readingChanged(bool reading);
    void progress(qint64 bytesRead, qint64 bytesToRead); // of a long read
    void attemptsChanged();
    void changesChanged();

private:
    struct Worker;
    void take(const ReadReport& report);
    void watch(const QStringList& folders);

    EntriesModel m_model;
    QList<LogState> m_files;
    std::shared_ptr<Worker> m_worker;
    std::shared_ptr<Mailbox> m_mailbox;
    quint64 m_opened = 0; // how many times open() was called: reports of older ones go
    bool m_reading = false;
    QTimer m_soon; // collects a burst of watcher signals into one read
    QFileSystemWatcher* m_watcher = nullptr;
    int m_quietMs = 3000;
    LogReader::BeforeRead m_beforeRead;
};

} // namespace Results
