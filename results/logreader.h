#pragma once
// The reading of the open logs, done in the viewer's worker thread: each round finds
// the logs that appeared in the folders followed and reads what every log gained. It
// says what changed in reports that LogSet takes into the window's thread.

#include "logfile.h"
#include "logpattern.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <vector>

namespace Results {

// What to read: these logs (waited for while missing), and the logs of these folders,
// also those that appear later.
struct LogSources {
    QStringList paths;
    QList<LogPattern> patterns;
};

struct FileReport {
    qsizetype index = 0; // in the order the logs were found; a new log comes last
    QString path;
    LogTail::Status status = LogTail::Status::Read;
    QString error;
    bool rebuilt = false;     // blocks are all the log's; else they follow those sent
    QList<EntryBlock> blocks; // new ones
    bool unreadableChanged = false;
    QList<UnreadableLine> unreadable; // when changed: all those listed
    qint64 unreadableCount = 0;
    bool onSharedFileSystem = false;
    bool attemptsRebuilt = false; // attempts are all the log's; else they follow those sent
    QList<AttemptBlock> attempts; // new ones
    qint64 unreadableDetailsCount = 0;
    // What changed in the log since it was read, not dismissed yet: all of it.
    QList<LogMemory::Difference> changes;
};

struct ReadReport {
    QList<FileReport> files; // of the logs that changed or are new
    bool done = false;       // the round is over; else more of it follows
    qint64 bytesRead = 0;    // so far in this round
    qint64 bytesToRead = 0;  // what the logs had to read when the round began
    QStringList folders;     // the local folders followed, where they exist
};

class LogReader {
public:
    using BeforeRead = std::function<void(const QString& path)>;

    LogReader(LogSources sources, int quietMs, BeforeRead beforeRead = nullptr);
    ~LogReader();

    // One round. report() is called at its end, and before that now and then (when it
    // takes long) with the progress so far; it says false when nobody wants the rest:
    // the round then stops.
    void round(const std::function<bool(ReadReport)>& report);
    // Forgets what changed in every log since it was read (LogFile::dismissChanges);
    // the next round reports the logs whose entries that changed.
    void dismissChanges();

private:
    struct File {
        std::unique_ptr<LogFile> log;
        QElapsedTimer sinceGrowth;
        bool known = false; // reported once
        LogTail::Status status = LogTail::Status::Read;
        bool onShared = false;
        qint64 bytesRead = 0;
        qint64 unreadableDetails = 0;         // as last reported
        QList<LogMemory::Difference> changes; // as last reported
        bool dismissed = false;               // its entries are to be sent anew
    };
    void findNew();
    // Reads what every log gained into changes; false when nobody wants the rest.
    bool readAll(ReadReport& progress, const std::function<bool(ReadReport)>& report,
                 std::vector<LogFile::Change>& changes);
    void add(const QString& path);

    LogSources m_sources;
    int m_quietMs;
    BeforeRead m_beforeRead;
    std::vector<File> m_files;
    QStringList m_paths;        // of m_files
    QStringList m_rejected;     // files of a chosen folder that are no logs
    QStringList m_localFolders; // of the patterns, not on a shared file system
};

} // namespace Results
