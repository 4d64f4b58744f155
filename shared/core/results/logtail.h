#pragma once
// Reads a growing text file line by line, each call taking up where the last stopped:
// what the results viewer needs to show lines as QVA appends them. It never locks
// the file and holds it open only during a call. A file that shrank, was replaced
// (another inode) or was rewritten under the part already read is read again from the
// start, and the caller is told so. A FIFO or a folder is refused without blocking, a
// file of the kernel's own file systems (/proc, /sys) without reading it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <sys/types.h>

class LogTail {
public:
    // Longer lines are cut to this many bytes and marked; the rest is skipped.
    static constexpr qsizetype MaxLineBytes = qsizetype(1) << 20;

    struct Line {
        QByteArray bytes; // without its line end
        qint64 number = 0;
        bool cut = false;        // longer than the bound (MaxLineBytes unless named)
        bool unfinished = false; // taken without its line end (takeUnfinished)
    };

    enum class Status { Read, Missing, NotRegularFile, Unreadable };

    struct Update {
        Status status = Status::Read;
        QString error;          // for Unreadable: the system's reason
        bool restarted = false; // lines read before are gone: forget them
        bool grew = false;      // new bytes arrived
        qint64 bytes = 0;       // how many
        bool more = false;      // stopped at the bound of one call: read again
        QList<Line> lines;
    };

    // A log whose lines may be longer (one per ended test, whatever its size) names
    // its own bound.
    explicit LogTail(QString path, qsizetype maxLineBytes = MaxLineBytes)
        : m_path(std::move(path)), m_maxLineBytes(maxLineBytes) {}

    const QString& path() const { return m_path; }

    // Reads what was appended since the last call. A last line without its line end
    // waits for it, unless takeUnfinished is set (the file has stopped growing).
    Update read(bool takeUnfinished = false);

    bool hasUnfinishedLine() const { return !m_pending.isEmpty() || m_pendingCut; }
    // The file last read: its device and inode.
    dev_t device() const { return m_device; }
    ino_t inode() const { return m_inode; }

private:
    void restart();
    void split(QByteArrayView bytes, QList<Line>& lines);
    void emitPending(QList<Line>& lines);

    QString m_path;
    qsizetype m_maxLineBytes;
    qint64 m_offset = 0; // bytes consumed, into lines or m_pending
    QByteArray m_recent; // the last bytes before m_offset, to see a rewrite
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_known = false; // m_device and m_inode are set
    qint64 m_mtimeNs = -1;
    QByteArray m_pending; // the unfinished last line
    bool m_pendingCut = false;
    bool m_afterCR = false; // the last line ended with CR: an LF next belongs to it
    qint64 m_lineNumber = 0;
};
