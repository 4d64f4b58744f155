#pragma once
// The results log: one line per ended test, appended to a fixed file that nothing in
// the system reads. Several QVA windows, or several users of one shared home folder,
// may append at the same moment: each line goes out in one write, on a file opened
// for appending, under an exclusive lock, so no line is torn or lost.

#include "resultslogline.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

namespace Tester::ResultsLog {

// The configured log (the ResultsLog setting), else QVA.txt in the home folder.
QString Path();

using ::ResultsLog::Entry;
using ::ResultsLog::FormatLine;

struct Outcome {
    bool written = true;
    QString reason; // why not, in Russian
};

// Appends the line to the file (created when missing), as one piece.
Outcome Append(const QString& path, const QByteArray& line);

// What the window tells the student and the teacher when a line was not written.
QString FailureMessage(const QString& path, const QString& reason);

// The clock the log reads; tests set their own.
using Clock = std::function<QDateTime()>;
QDateTime SystemNow();

} // namespace Tester::ResultsLog
