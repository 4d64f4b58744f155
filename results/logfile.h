#pragma once
// One results log as the viewer holds it: its lines read so far (through LogTail), the
// entries they give, and the lines that are not results. The date form is decided for
// the whole file, so a line appended later may change how every date of the file
// reads; the entries are then built again.
//
// The entries are kept in blocks that never change once made, one for each read that
// brought new ones (or one for all after a rebuild): the viewer's worker thread hands
// them to the window's thread, and the table sorts them in another, all sharing the
// same blocks without copies or locks.
//
// Beside the log, its answer-details log (answerdetails.h) is read in the same call,
// before the log itself: QVA appends the results line first, so every details line
// read finds its results line already there. Each details line is paired with the
// results line of the same date-time, names and group (the k-th such details line with
// the k-th such results line); its attempts are kept in blocks as the entries are.

#include "attempt.h"
#include "logmemory.h"
#include "logtail.h"
#include "resultslogparser.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Results {

struct Entry {
    QDateTime when;
    QString student;
    QString group;
    int rightCount = 0;
    int grade = ResultsLog::InterruptedGradeValue;
    QString file;
    qint64 line = 0; // of the results line; 0 for a test that never ended
    // The line was read here before and is gone or changed since: the result as it was.
    bool removed = false;
    // Its details line says how many questions were asked and by which scale: the
    // grade is not the one its right count gives.
    bool gradeMismatch = false;
    // The date could not be placed for sure: day and month may be either way round (no
    // other line of the log tells), or it reads under no form at all (when's date is
    // then invalid and writtenDate holds it as the log has it).
    bool dateUnsure = false;
    QString writtenDate; // only when dateUnsure
    // A test that started and has no end by the time it must have ended: no result,
    // neither a grade nor an interruption.
    bool unfinished = false;

    bool interrupted() const { return !unfinished && grade == ResultsLog::InterruptedGradeValue; }
};

using EntryBlock = std::shared_ptr<const QList<Entry>>;

struct UnreadableLine {
    QString file;
    qint64 line = 0;
    QString text; // the start of the line, as far as it can be shown
};

class LogFile {
public:
    explicit LogFile(const QString& path, const QLocale& system = QLocale::system());

    struct Change {
        bool rebuilt = false;        // blocks() and unreadable() were built anew
        qsizetype firstNewBlock = 0; // else: the blocks from here on are new
        bool unreadableChanged = false;
        bool grew = false;                  // the file had new bytes
        bool attemptsRebuilt = false;       // attempts() were built anew
        qsizetype firstNewAttemptBlock = 0; // else: the attempt blocks from here on are new
    };

    // Reads what the file gained since the last call (see LogTail::read). After each
    // part read, onPart (when given) learns how many bytes the part had; when it says
    // false the reading stops there, the rest is read at the next call. The entries
    // include the tests of the details log that started and never ended, as of now.
    Change update(bool takeUnfinished = false,
                  const std::function<bool(qint64 bytes)>& onPart = nullptr,
                  const QDateTime& now = QDateTime::currentDateTimeUtc());

    const QString& path() const { return m_tail.path(); }
    const QList<EntryBlock>& blocks() const { return m_blocks; }
    QList<Entry> entries() const; // of every block, in file order
    // The unreadable lines listed (in a binary file, the first of them) and how many
    // there are in all.
    const QList<UnreadableLine>& unreadable() const { return m_unreadable; }
    qint64 unreadableCount() const { return m_unreadable.size() + m_unlisted; }
    // The details lines read, as attempts, and how many lines of the details log are
    // no such line.
    const QList<AttemptBlock>& attempts() const { return m_attempts; }
    qint64 unreadableDetailsCount() const { return m_unreadableDetails; }
    // Lines of the details log that a later format wrote, which this build cannot read.
    qint64 newerDetailsCount() const { return m_newerDetails; }
    // How the details log read: Missing is a log without one.
    LogTail::Status detailsStatus() const { return m_detailsStatus; }
    const QString& detailsError() const { return m_detailsError; }
    LogTail::Status status() const { return m_status; }
    // What changed in the log after this teacher's viewer read it (see LogMemory), not
    // yet dismissed; the results of the lines among them are kept as removed entries.
    const QList<LogMemory::Difference>& changesSinceRead() const { return m_memory.differences(); }
    void dismissChanges();
    const QString& error() const { return m_error; }
    bool hasUnfinishedLine() const; // of the log or its details log

private:
    // A results line as kept: its date by number (a log has few dates and names, each
    // kept once however many lines hold it).
    struct Line {
        qint64 number;
        QString student;
        QString group;
        QTime time;
        int date;
        int rightCount;
        int grade;
    };

    void addLine(const LogTail::Line& line);
    const QString& kept(QStringView text); // the one copy of a name or group
    // A date text as read: under the file's form, else under any locale's form, the
    // order of day and month taken from the other dates of its shape in the log.
    struct Dated {
        QDate date;
        bool unsure = false;
        bool underForm = false;
        QList<QDate> readings; // when unsure: every date it may be, the likeliest first
    };
    const Dated& dateOf(int date);
    Dated resolve(const QString& text) const;
    void countDateOrders(); // of every date text: what resolve() takes an order from
    // An unsure date that only one of its readings places between the sure dates of
    // the lines around it (a log grows in time) is that one.
    void placeBetweenNeighbours();
    void addEntry(const Line& line, QList<Entry>& to);
    void rebuild();
    QList<Entry> removedEntries();

    // What pairs a details line with its results line.
    struct PairKey {
        int date;
        int msecs;
        QString student;
        QString group;
        friend bool operator==(const PairKey&, const PairKey&) = default;
        friend size_t qHash(const PairKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.date, key.msecs, key.student, key.group);
        }
    };
    bool readDetails(bool takeUnfinished, bool& grew);
    // One part of the details log read, its lines parsed: taken in file order.
    void takeDetails(const LogTail::Update& read, std::vector<std::optional<AnswerDetails>>& parsed,
                     bool& restarted, bool& grew);
    void noteDetailsDate(const AnswerDetails& details);
    // A start line as kept: who, the test's id and its times as numbers.
    struct Started {
        std::shared_ptr<const Student> student;
        AttemptId id;
        qint64 wallClockMsecs; // its "at" on the clock of the machine, counted as UTC
        qint64 endedByMsecs;   // the instant it must have ended by (mustHaveEndedBy)
    };
    // The ids of the tests started that have no end line and must have ended by now.
    QSet<AttemptId> unfinishedIds(const QDateTime& now) const;
    void addUnfinished(QList<Entry>& to) const;
    QSet<qint64> redeliveredLines() const;
    // The results lines whose grade does not follow from their right count and their
    // details line's questions asked and scale.
    QSet<qint64> gradeMismatches() const;
    void pair(Attempt& attempt);
    // The date of a date text that no results line holds, read once per text.
    QDate unlistedDate(const QString& text);
    void pairAttempts(bool all);

    LogTail m_tail;
    LogMemory m_memory;
    bool m_memoryStarted = false;
    qint64 m_lastLine = 0; // the number of the last whole line read
    TextCodec::Decoder m_windows1251{TextCodec::Encoding::Windows1251};
    QLocale m_system;
    QStringList m_forms;
    qsizetype m_form = -1;
    bool m_formFitsAll = false;         // every date text reads under it: a log of one form
    QList<Line> m_lines;                // every results line, in file order
    QList<UnreadableLine> m_notResults; // lines that are no results line at all
    qint64 m_unlisted = 0;              // more of them, counted but not listed
    QList<UnreadableLine> m_unreadable; // those, as listed
    QList<EntryBlock> m_blocks;
    QStringList m_dateTexts; // every date text of the lines, once, by number
    // Keyed by views of the texts they hold (or of m_dateTexts), so that a line's text
    // is looked up without a copy of it.
    QHash<QStringView, int> m_dateNumbers; // date text → its number
    QList<Dated> m_dates;                  // the first ones read, by number
    qsizetype m_datesCounted = 0;          // of m_dateTexts, when the orders were counted
    // Per date shape ("00/00/00"), how many of the log's dates of that shape read
    // plainly in each order of day, month and year ("dMy", "Mdy").
    QHash<QString, QHash<QString, int>> m_shapeOrders;
    QHash<QStringView, QString> m_names; // of students and groups
    AttemptTexts m_attemptTexts;         // what the attempts share
    LogTail m_detailsTail;
    // The end lines read and not yet paired, as attempts, in file order, each id once:
    // no line's text is kept, pairing again takes what it needs from the attempts.
    QList<Attempt> m_unpaired;
    QList<Started> m_starts;      // every start line read
    QSet<AttemptId> m_endIds;     // of the end lines read
    QSet<AttemptId> m_unfinished; // of the start lines made into entries
    qint64 m_unreadableDetails = 0;
    qint64 m_newerDetails = 0;
    LogTail::Status m_detailsStatus = LogTail::Status::Missing;
    QString m_detailsError;
    QList<AttemptBlock> m_attempts;
    QHash<PairKey, QList<qint64>> m_resultLines; // the results lines by key, in file order
    QHash<PairKey, int> m_pairsTaken;            // how many of each key's lines are taken
    QHash<PairKey, QSet<AttemptId>> m_idsByKey;  // the tests' ids of each key's end lines
    QSet<qint64> m_redelivered;                  // results lines left out, as the same again
    QSet<qint64> m_gradeMismatches;
    // The date of each date text as its tests' details lines' "at" gives it.
    QHash<QString, QDate> m_detailsDates;
    QHash<QString, QDate> m_unlistedDates; // see unlistedDate()
    bool m_detailsDatesGrew = false;
    qsizetype m_linesKeyed = 0; // of m_lines, in m_resultLines
    LogTail::Status m_status = LogTail::Status::Read;
    QString m_error;
};

} // namespace Results
