#include "logwriter.h"

#include "logs.h"
#include "spool.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace Tester {

namespace {

// The outcome of one append, on its way to the window's thread.
class AppendEnded : public QEvent {
public:
    static QEvent::Type type() {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit AppendEnded(QList<LogWriter::Outcome> outcomes)
        : QEvent(type()), outcomes(std::move(outcomes)) {}

    const QList<LogWriter::Outcome> outcomes;
};

} // namespace

// What a worker shares with the writer that started it. The writer may be gone when
// the worker ends (the window closed after waiting in vain): then the outcome goes
// nowhere.
struct LogWriter::Link {
    std::mutex mutex;
    LogWriter* writer = nullptr;
};

LogWriter::LogWriter(QObject* parent) : QObject(parent), m_link(std::make_shared<Link>()) {
    m_link->writer = this;
}

LogWriter::~LogWriter() {
    const std::lock_guard lock(m_link->mutex);
    m_link->writer = nullptr;
}

namespace {

// Detached, not a QThread or the global pool: a worker stuck in the kernel must not
// keep the program from ending once the window stopped waiting.
template <typename Work> void runDetached(Work work) {
    try {
        std::thread(work).detach();
    } catch (const std::system_error&) {
        work(); // no thread to be had: saving the result matters more than waiting
    }
}

// A line goes behind the older lines the spool holds for its log, delivered first where
// they can be: a log takes its lines in the order the tests ended.
ResultsLog::AppendResult appendBehindSpool(const LogWriter::Line& line,
                                           const ResultsLog::AppendOptions& options) {
    if (Spool::Holds(line.path)) {
        Spool::DeliverAll(options);
        if (Spool::Holds(line.path)) {
            ResultsLog::AppendResult behind;
            behind.failure = ResultsLog::AppendResult::Failure::BehindSpool;
            return behind;
        }
    }
    return ResultsLog::Append(line.path, line.bytes, options);
}

} // namespace

void LogWriter::deliverSpool(const ResultsLog::AppendOptions& options) {
    static std::atomic_bool running = false;
    if (running.exchange(true))
        return; // the last round is still on its way
    runDetached([options] {
        Spool::DeliverAll(options);
        running = false;
    });
}

void LogWriter::start(const QString& id, const QList<Line>& lines,
                      const ResultsLog::AppendOptions& options) {
    ++m_pending;
    auto work = [link = m_link, id, lines, options] {
        QList<Outcome> outcomes;
        QList<Spool::Line> kept;
        for (const Line& line : lines) {
            outcomes.append({line.kind, line.path, appendBehindSpool(line, options)});
            if (!outcomes.last().result.written())
                kept.append({line.path, line.bytes});
        }
        if (!kept.isEmpty() && Spool::Keep(kept) == 0) {
            for (Outcome& outcome : outcomes)
                outcome.spooled = !outcome.result.written();
        } else if (const Spool::FolderCheck check =
                       kept.isEmpty() ? Spool::FolderCheck{} : Spool::CheckFolder();
                   !check.ok()) {
            // For the administrator, in the session's journal; the student is told that
            // the result is not saved.
            qWarning("%s", qPrintable(Logs::SpoolFolderMessage(Spool::Folder(), check)));
        }
        // Posted under the mutex: the writer either still exists, and then its
        // destructor drops the posted event with it, or it is already null here.
        const std::lock_guard lock(link->mutex);
        if (LogWriter* writer = link->writer)
            QCoreApplication::postEvent(writer, new AppendEnded(std::move(outcomes)));
    };
    runDetached(work);
}

void LogWriter::customEvent(QEvent* event) {
    if (event->type() != AppendEnded::type())
        return QObject::customEvent(event);
    const auto* ended = static_cast<AppendEnded*>(event);
    --m_pending;
    emit this->ended(ended->outcomes);
}

} // namespace Tester
