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
// The folder is fixed by the package (a setgid group the delivery service runs under:
// each file is readable by its writer and that group only, so another student reads
// no one else's result); a test build names its own.

#include "resultslogappend.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Spool {

// One line for one log.
struct Line {
    QString log;
    QByteArray bytes;
};

QString Folder();
// Another folder for this process only: tests.
void UseFolderInThisProcess(const QString& folder);

// Keeps one test's lines (its id names the file), flushed to the disk with the folder
// before it returns; 0, or the errno that stopped it.
int Keep(const QString& id, const QList<Line>& lines);

struct Delivery {
    int delivered = 0; // lines appended to their logs
    int kept = 0;      // lines left for a later round, their logs still not writable
};

// Delivers every kept test this user may read, oldest first, each one's lines in order;
// a log that fails keeps its lines, and the later ones for it, for the next round. A
// file another delivery holds is left to it.
Delivery DeliverAll(const ResultsLog::AppendOptions& options = {});

} // namespace Spool
