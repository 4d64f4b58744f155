#pragma once
// One results log as the viewer holds it: its lines read so far (through LogTail), the
// entries they give, and the lines that are not results. The date form is decided for
// the whole file, so a line appended later may change how every date of the file
// reads; the entries are then built again.

#include "logtail.h"
#include "resultslogparser.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

namespace Results {

struct Entry {
    QDateTime when;
    QString student;
    QString group;
    int rightCount = 0;
    int grade = ResultsLog::InterruptedGradeValue;
    QString file;
    qint64 line = 0;

    bool interrupted() const { return grade == ResultsLog::InterruptedGradeValue; }
};

struct UnreadableLine {
    QString file;
    qint64 line = 0;
    QString text; // the start of the line, as far as it can be shown
};

class LogFile {
public:
    explicit LogFile(const QString& path, const QLocale& system = QLocale::system());

    struct Change {
        bool rebuilt = false;        // entries() and unreadable() were built anew
        qsizetype firstAppended = 0; // else: entries from here on are new
        bool unreadableChanged = false;
        bool grew = false; // the file had new bytes
    };

    // Reads what the file gained since the last call (see LogTail::read).
    Change update(bool takeUnfinished = false);

    const QString& path() const { return m_tail.path(); }
    const QList<Entry>& entries() const { return m_entries; }
    // The unreadable lines listed (in a binary file, the first of them) and how many
    // there are in all.
    const QList<UnreadableLine>& unreadable() const { return m_unreadable; }
    qint64 unreadableCount() const { return m_unreadable.size() + m_unlisted; }
    LogTail::Status status() const { return m_status; }
    const QString& error() const { return m_error; }
    bool hasUnfinishedLine() const { return m_tail.hasUnfinishedLine(); }

private:
    struct Line {
        qint64 number;
        ResultsLog::ParsedLine fields;
    };

    void addLine(const LogTail::Line& line);
    QDate dateOf(const QString& text); // under the file's form; a file has few dates
    bool addEntry(const Line& line);   // false when its date does not read under the form
    void rebuild();

    LogTail m_tail;
    QLocale m_system;
    QStringList m_forms;
    qsizetype m_form = -1;
    QList<Line> m_lines;                // every results line, in file order
    QList<UnreadableLine> m_notResults; // lines that are no results line at all
    qint64 m_unlisted = 0;              // more of them, counted but not listed
    QList<UnreadableLine> m_unreadable; // those and the lines whose date does not read
    QList<Entry> m_entries;
    QStringList m_dateTexts;       // of m_lines, for choosing the form
    QHash<QString, QDate> m_dates; // dates read under the form
    LogTail::Status m_status = LogTail::Status::Read;
    QString m_error;
};

} // namespace Results
