#pragma once
// What this teacher's viewer has read of each log, kept in the teacher's own state
// folder: the lines themselves by number, and which file (device and inode) held them.
// A student who can write a log can empty it, change a grade in place or put another
// file there; the viewer cannot stop that, but the next reading compares the log with
// what was read before and says what changed, keeping the results that vanished
// (as removed) until the teacher dismisses them. It cannot see a change made before
// this viewer first read the log, nor a forged line appended to it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace Results {

class LogMemory {
public:
    // The folder all logs are remembered in; empty (the default) remembers nothing.
    // The programs set it once at start (DefaultFolder); tests name their own.
    static void useFolder(const QString& folder);
    static const QString& folder();
    // $XDG_STATE_HOME/qva-results/seen, or ~/.local/state/qva-results/seen.
    static QString DefaultFolder();

    enum class Kind { Changed, Vanished, Replaced };
    struct Difference {
        Kind kind = Kind::Changed;
        qint64 line = 0; // 0 for Replaced: the whole file
        QByteArray was;  // the line as read before
        QByteArray now;  // of a changed line: as read since
        bool operator==(const Difference&) const = default;
    };

    explicit LogMemory(const QString& logPath); // loads what was remembered
    bool enabled() const { return !m_file.isEmpty(); }

    // The log was read from its first line again (or for the first time), held by this
    // file: the lines compared from here on start at line 1.
    void startOver(dev_t device, ino_t inode);
    // A line as read now, in order.
    void read(qint64 number, const QByteArray& bytes);
    // The reading reached the log's end with this many lines: what was remembered
    // beyond them vanished. Then remembers the log as read, and says what differed.
    QList<Difference> finish(qint64 lines);

    // Every difference found and not yet dismissed, across readings.
    const QList<Difference>& differences() const { return m_differences; }
    void dismiss();

private:
    // What a memory file holds.
    struct Remembered {
        dev_t device = 0;
        ino_t inode = 0;
        QList<QByteArray> seen;
        QList<Difference> differences;
    };
    // The memory file, as it is on disk now; notes which file that was.
    std::optional<Remembered> load();
    void save(bool whole);
    void takeIn(const QList<Difference>& theirs);

    QString m_logPath;
    QString m_file; // of this log's memory, or empty
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QList<QByteArray> m_seen;   // the lines read, line n at n - 1
    qsizetype m_saved = 0;      // of m_seen, on disk
    qsizetype m_comparedTo = 0; // lines compared in this reading
    bool m_rewrite = false;     // m_seen changed under what is saved
    bool m_onDisk = false;      // the file holds the header and identity
    QList<Difference> m_found;  // in this reading
    QList<Difference> m_differences;
    QList<Difference> m_dismissed; // by this viewer: not taken in again from another's save
    // The memory file as this viewer last read or wrote it: another viewer's save
    // since then shows as another file or size.
    struct {
        ino_t inode = 0;
        off_t size = -1;
    } m_disk;
};

} // namespace Results
