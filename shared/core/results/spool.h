#pragma once
// The machine's spool of lines that could not be appended to their logs (a log locked
// by another program, a share that is gone, a folder that may not be written): each
// test's lines are kept in a file of their own on this machine's local disk, on the
// disk before QVA says so, and delivered to their logs in order once the logs can be
// written, by whichever QVA of the machine runs next and by the system's delivery
// service. A line delivered leaves its file at once, so that it is delivered once; a
// crash between the append and that leaves one line written twice at most, which the
// viewer counts once by the test's id.
//
// The folder is fixed by the package: owned by the delivery service's user, setgid to
// its group and sticky, so that any user creates files in it, each readable by its
// writer and that group only (another student reads no one else's result, nor removes
// it), and the service reads and removes them all. A file's name says when it was kept
// and a tag of each log its lines go to, so that a writer that may not read another
// user's file still sees that older lines for its log wait, and does not overtake them.
// A test build names its own folder.

#include "resultslogappend.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>

namespace Spool {

// One line for one log.
struct Line {
    QString log;
    QByteArray bytes;
};

QString Folder();
// Another folder for this process only: tests. It must be as the package makes its
// own, but of this process's user and group.
void UseFolderInThisProcess(const QString& folder);

// The user and group the package makes for the delivery service, who own the folder.
inline constexpr char ServiceAccount[] = "qva";

// Whether the folder is as the package makes it: a folder (no link) of root or the
// service's user, of the service's group, setgid and sticky; each program words what
// is wrong.
struct FolderCheck {
    enum class Fault { None, Missing, NotAFolder, Owner, Group, Mode };
    Fault fault = Fault::None;
    int error = 0;     // Missing: why it could not be looked at
    unsigned mode = 0; // Mode: its permission bits
    bool ok() const { return fault == Fault::None; }
};
FolderCheck CheckFolder();

// Keeps one test's lines in a file of their own, flushed to the disk with the folder
// before it returns; 0, or the errno that stopped it (EPERM: the folder is not as the
// package makes it, where other students could read or remove the file; CheckFolder
// says why).
int Keep(const QList<Line>& lines);

// Whether the spool holds lines for this log, in a file this user may read or not:
// a new line for it then goes behind them.
bool Holds(const QString& log);

struct Delivery {
    int delivered = 0; // lines appended to their logs
    int kept = 0;      // lines left for a later round, their logs still not writable
};

// Who delivers: QVA, as whichever user runs it, or the machine's delivery service.
struct Deliverer {
    // The logs it may append to (any when empty). The service appends only to the
    // lab's logs, whatever log a student's file names.
    std::function<bool(const QString& log)> mayAppendTo;
    // Files under a spool's name that are no spool file of QVA's (unreadable to the
    // service's group, not in the format, or naming logs their name does not tag) are
    // set aside under another name instead of holding back their logs' later lines
    // for ever: the service does this, a user cannot tell another's file from those.
    bool setAsideForeign = false;
};

// Delivers every kept test this user may read, oldest first, each one's lines in order;
// a log that fails keeps its lines, and the later ones for it (also those of files
// this user may not read), for the next round. A file another delivery holds is left
// to it, and holds back the later lines of its logs.
Delivery DeliverAll(const ResultsLog::AppendOptions& options = {}, const Deliverer& deliverer = {});

// What crashes and forged files leave, for the delivery service: a new file that was
// never renamed into place, once a day old, when the file it would have replaced is
// there (a crash mid-rewrite: its lines are still in that file; one cut off mid-Keep
// may hold a result's only copy and stays), and a file set aside as foreign once a
// week old (time for an administrator to look at it). A file a live writer holds
// locked is never removed. Returns how many files went.
constexpr std::chrono::seconds TemporaryAge = std::chrono::hours(24);
constexpr std::chrono::seconds ForeignAge = std::chrono::hours(24 * 7);
int RemoveLeftovers(const QDateTime& now);

} // namespace Spool
