#pragma once
// Appending one line to the results log, as one piece, durably, even when many
// machines of a lab append to one file on a network share at the same moment.
//
// The append never blocks without bound where it can help it: the path is opened
// without waiting (a FIFO is refused instead of waited on), the lock is polled for a
// bounded time, and a write or flush that fails is rolled back, so the log only ever
// holds whole lines. It can still stall inside the kernel (a network file system that
// stopped answering), which is why a window runs it in a worker thread.
//
// What failed is reported as a kind and the system's reason; the programs word it.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

namespace ResultsLog {

struct AppendOptions {
    // How long another process may hold the log locked before the append gives up.
    std::chrono::milliseconds lockWait{5000};
    std::chrono::milliseconds lockPoll{50};
    // Flushes the written line to the disk; tests put a failing one in its place.
    std::function<int(int fd)> flush;
};

struct AppendResult {
    enum class Failure {
        None,
        NotRegularFile, // a FIFO, a device, a socket: never written to
        OpenFailed,     // could not be opened or created (a folder, no permission...)
        LockBusy,       // another process held the lock for the whole wait
        LockFailed,     // the file system refused the lock
        WriteFailed,    // the write failed (a full disk, a size limit): rolled back
        FlushFailed,    // written but not flushed to the disk: rolled back
    };
    Failure failure = Failure::None;
    int systemError = 0;    // errno of the failing call, 0 when there is none
    QString reason;         // the system's words for systemError
    bool rolledBack = true; // false when a failed line could not be taken out again

    bool written() const { return failure == Failure::None; }
};

// Appends the line at the end of the file, creating it when missing (mode 0666, left
// to the umask and the folder's default ACL, so that the students of a lab can all
// append to a file the first of them created).
AppendResult Append(const QString& path, const QByteArray& line, const AppendOptions& options = {});

} // namespace ResultsLog
