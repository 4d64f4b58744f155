#pragma once
// Runs the results log's append away from the window's thread, so that nothing the
// log's file system does (a lock held elsewhere, a stalled network share) can freeze
// the window: the grade is on screen before the log is touched, and the outcome comes
// back as a signal in the window's thread.

#include "logs.h"

#include <QList>
#include <QObject>
#include <chrono>
#include <memory>

namespace Tester {

class LogWriter : public QObject {
    Q_OBJECT

public:
    explicit LogWriter(QObject* parent = nullptr);
    ~LogWriter() override;

    // What a line is: the results line, or a details line at a test's end or start.
    enum class Kind { Results, Details, Start };
    // One line for one log.
    struct Line {
        Kind kind;
        QString path;
        QByteArray bytes;
    };
    // What became of it: written, or kept in the machine's spool to be delivered later.
    struct Outcome {
        Kind kind;
        QString path;
        ResultsLog::AppendResult result;
        bool spooled = false;
    };

    // Starts appending the lines of the test with this id, one after the other, each
    // whatever became of those before it; the lines not written are kept in the spool
    // (on the disk before ended() says so). ended() follows with their outcomes, never
    // before this returns.
    void start(const QString& id, const QList<Line>& lines,
               const ResultsLog::AppendOptions& options);

    // Delivers what the machine's spool holds, in the background; nothing is said.
    static void deliverSpool(const ResultsLog::AppendOptions& options);
    // How often a running QVA delivers the spool: a log that comes back (a lock let go,
    // a share mounted again) gets its lines within this time.
    static constexpr std::chrono::milliseconds SpoolRound = std::chrono::minutes(1);
    // Between start() and ended().
    bool pending() const { return m_pending != 0; }

signals:
    void ended(const QList<Tester::LogWriter::Outcome>& outcomes);

protected:
    void customEvent(QEvent* event) override;

private:
    struct Link;

    std::shared_ptr<Link> m_link;
    int m_pending = 0;
};

} // namespace Tester
