#pragma once
// Appending one line to the results log, as one piece, durably, even when many
// machines of a lab append to one file on a network share at the same moment.
//
// The append never blocks without bound where it can help it: the path is opened
// without waiting (a FIFO is refused instead of waited on), the lock is polled for a
// bounded time, and a write or flush that fails under the lock is rolled back, so the
// log only ever holds whole lines. It can still stall inside the kernel (a network
// file system that stopped answering), which is why a window runs it in a worker thread.
//
// Where the file system refuses locks altogether, the line is still written, in one
// write() at the end of the file; a failure then is never rolled back, since cutting
// the file could cut lines other writers added meanwhile. A lock that is granted is
// no promise either: FUSE clients and shares mounted without locking grant it on this
// machine alone, which is why each machine of a lab appends to a log of its own.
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
    // Tries once, without waiting, to lock the whole file: 0, or -1 with errno (EAGAIN
    // or EACCES while another descriptor holds it). Tests put their own in its place:
    // one the file system refuses, or one during which another writer appends.
    std::function<int(int fd)> lock;
};

struct AppendResult {
    enum class Failure {
        None,
        NotRegularFile, // a FIFO, a device, a socket: never written to
        OpenFailed,     // could not be opened or created (a folder, no permission...)
        CreateFailed,   // missing, and could not be created although its folder exists
        LockBusy,       // another process held the lock for the whole wait
        LockFailed,     // the lock failed otherwise than refused or busy
        WriteFailed,    // the write failed (a full disk, a size limit)
        FlushFailed,    // written but not flushed to the disk
        BehindSpool,    // not tried: older lines for this log still wait in the spool
    };
    Failure failure = Failure::None;
    int systemError = 0;      // errno of the failing call, 0 when there is none
    QString reason;           // the system's words for systemError
    bool rolledBack = true;   // false when a failed line was not taken out again
    bool lockRefused = false; // the file system refused the lock: written without it

    bool written() const { return failure == Failure::None; }
};

// Appends the line at the end of the file, creating it when missing (mode 0666, left
// to the umask and the folder's default ACL, so that the students of a lab can all
// append to a file the first of them created). The file is opened read-write where
// that is allowed (an SMB client emulates appending by a seek that a write-only handle
// cannot make) and write-only where it may only be written (a results folder the
// students may write to but not read).
AppendResult Append(const QString& path, const QByteArray& line, const AppendOptions& options = {});

} // namespace ResultsLog
