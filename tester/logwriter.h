#pragma once
// Runs the results log's append away from the window's thread, so that nothing the
// log's file system does (a lock held elsewhere, a stalled network share) can freeze
// the window: the grade is on screen before the log is touched, and the outcome comes
// back as a signal in the window's thread.

#include "logs.h"

#include <QList>
#include <QObject>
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
    // What became of it.
    struct Outcome {
        Kind kind;
        QString path;
        ResultsLog::AppendResult result;
    };

    // Starts appending the lines, one after the other, each whatever became of those
    // before it; ended() follows with their outcomes, never before this returns.
    void start(const QList<Line>& lines, const ResultsLog::AppendOptions& options);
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
