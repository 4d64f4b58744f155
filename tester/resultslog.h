#pragma once
// The results log: one line per ended test, appended to a fixed file that nothing in
// the system reads. Several QVA windows, or several users of one shared home folder,
// may append at the same moment: each line goes out in one write, on a file opened
// for appending, under an exclusive lock, so no line is torn or lost.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

namespace Tester::ResultsLog {

// "C:\QVA.txt" on Windows; elsewhere, with no drive C:, QVA.txt in the home folder.
QString Path();

struct Entry {
    QString firstName;
    QString secondName;
    QString group;
    int rightCount = 0;
    QString grade; // "2" to "5", or "Тест прерван!"
};

// Date (the system's short form), time HH:mm:ss, " - ", the names, TAB, the count,
// TAB, the grade, CR LF; UTF-8.
QByteArray FormatLine(const QDateTime& when, const Entry& entry);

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
