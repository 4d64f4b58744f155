#include "logset.h"

#include "mailbox.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace Results {

namespace {

constexpr std::chrono::milliseconds PollInterval(1000);

} // namespace

// What the window's LogSet and its worker thread share. The LogSet may be gone while
// the worker still reads (stuck on a dead share): it then finds `stopped` and ends.
struct LogSet::Worker {
    struct Opening {
        quint64 number;
        LogSources sources;
        int quietMs;
        LogReader::BeforeRead beforeRead;
    };

    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    bool pollNow = false;
    bool dismiss = false; // the changes since read, before the next round
    std::optional<Opening> opening;

    static void run(const std::shared_ptr<Worker>& worker, const std::shared_ptr<Mailbox>& box,
                    LogSet* owner);
};

void LogSet::Worker::run(const std::shared_ptr<Worker>& worker, const std::shared_ptr<Mailbox>& box,
                         LogSet* owner) {
    std::unique_ptr<LogReader> reader;
    quint64 number = 0;
    while (true) {
        {
            std::unique_lock lock(worker->mutex);
            worker->wake.wait_for(lock, PollInterval, [&worker] {
                return worker->stopped || worker->pollNow || worker->dismiss || worker->opening;
            });
            if (worker->stopped)
                return;
            worker->pollNow = false;
            const bool dismiss = std::exchange(worker->dismiss, false);
            if (worker->opening) {
                number = worker->opening->number;
                reader = std::make_unique<LogReader>(std::move(worker->opening->sources),
                                                     worker->opening->quietMs,
                                                     std::move(worker->opening->beforeRead));
                worker->opening.reset();
            }
            if (reader && dismiss)
                reader->dismissChanges();
        }
        if (!reader)
            continue;
        reader->round([&](ReadReport report) {
            {
                const std::lock_guard lock(worker->mutex);
                if (worker->stopped || worker->opening)
                    return false; // nobody wants the rest of this round
            }
            return box->post([owner, number, report = std::move(report)] {
                if (number == owner->m_opened)
                    owner->take(report);
            });
        });
    }
}

LogSet::LogSet(QObject* parent)
    : QObject(parent), m_worker(std::make_shared<Worker>()), m_mailbox(Mailbox::create(this)) {
    m_soon.setSingleShot(true);
    m_soon.setInterval(50);
    connect(&m_soon, &QTimer::timeout, this, &LogSet::poll);
    setWatcherEnabled(true);
    try {
        // Detached, not a QThread: a worker stuck in the kernel must not keep the
        // program from ending.
        std::thread(&Worker::run, m_worker, m_mailbox, this).detach();
    } catch (const std::system_error&) {
        qFatal("no thread to read the logs in");
    }
}

LogSet::~LogSet() {
    const std::lock_guard lock(m_worker->mutex);
    m_worker->stopped = true;
    m_worker->wake.notify_all();
}

void LogSet::setWatcherEnabled(bool enabled) {
    delete m_watcher;
    m_watcher = nullptr;
    if (!enabled)
        return;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, &m_soon, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, &m_soon, qOverload<>(&QTimer::start));
}

void LogSet::open(const QStringList& paths) {
    open(LogSources{paths, {}});
}

void LogSet::open(const LogSources& sources) {
    m_files.clear();
    m_model.setBlocks({});
    emit attemptsChanged();
    emit changesChanged();
    if (m_watcher && !m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (m_watcher && !m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    {
        const std::lock_guard lock(m_worker->mutex);
        m_worker->opening = Worker::Opening{++m_opened, sources, m_quietMs, m_beforeRead};
        m_worker->wake.notify_all();
    }
    if (!m_reading) {
        m_reading = true;
        emit readingChanged(true);
    }
    emit unreadableChanged();
    emit statusChanged();
}

QList<LogChange> LogSet::changes() const {
    QList<LogChange> all;
    for (const LogState& file : m_files) {
        for (const LogMemory::Difference& difference : file.changes)
            all.append({file.path, difference});
    }
    return all;
}

void LogSet::dismissChanges() {
    const std::lock_guard lock(m_worker->mutex);
    m_worker->dismiss = true;
    m_worker->wake.notify_all();
}

void LogSet::poll() {
    const std::lock_guard lock(m_worker->mutex);
    m_worker->pollNow = true;
    m_worker->wake.notify_all();
}

QStringList LogSet::paths() const {
    QStringList list;
    for (const LogState& file : m_files)
        list << file.path;
    return list;
}

void LogSet::take(const ReadReport& report) {
    if (!report.done) {
        emit progress(report.bytesRead, report.bytesToRead);
        return;
    }
    bool rebuilt = false;
    bool unreadable = false;
    bool status = false;
    bool attempts = false;
    bool changes = false;
    QList<EntryBlock> appended;
    for (const FileReport& changed : report.files) {
        if (changed.index >= m_files.size()) {
            m_files.append(LogState{changed.path,
                                    changed.status,
                                    changed.error,
                                    {},
                                    {},
                                    0,
                                    changed.onSharedFileSystem,
                                    {},
                                    0,
                                    {}});
            status = true;
        }
        LogState& file = m_files[changed.index];
        status |= file.status != changed.status || file.error != changed.error;
        file.status = changed.status;
        file.error = changed.error;
        if (changed.rebuilt) {
            file.blocks = changed.blocks;
            rebuilt = true;
        } else {
            file.blocks += changed.blocks;
            appended += changed.blocks;
        }
        if (changed.unreadableChanged) {
            file.unreadable = changed.unreadable;
            unreadable = true;
        }
        unreadable |= file.unreadableCount != changed.unreadableCount;
        file.unreadableCount = changed.unreadableCount;
        attempts |= changed.attemptsRebuilt || !changed.attempts.isEmpty() ||
                    file.unreadableDetailsCount != changed.unreadableDetailsCount;
        if (changed.attemptsRebuilt)
            file.attempts = changed.attempts;
        else
            file.attempts += changed.attempts;
        file.unreadableDetailsCount = changed.unreadableDetailsCount;
        changes |= file.changes != changed.changes;
        file.changes = changed.changes;
    }
    if (rebuilt) {
        QList<EntryBlock> all;
        for (const LogState& file : m_files)
            all += file.blocks;
        m_model.setBlocks(all);
    } else {
        m_model.appendBlocks(appended);
    }
    watch(report.folders);
    if (unreadable)
        emit unreadableChanged();
    if (status)
        emit statusChanged();
    if (attempts)
        emit attemptsChanged();
    if (changes)
        emit changesChanged();
    if (m_reading) {
        m_reading = false;
        emit readingChanged(false);
    }
}

void LogSet::watch(const QStringList& folders) {
    if (!m_watcher)
        return;
    const QStringList files = m_watcher->files();
    QStringList wanted = folders;
    for (const LogState& file : m_files) {
        // The watcher hears nothing another machine writes to a share, and asking it to
        // watch there could block on a dead one: those are left to the worker's poll.
        if (file.onSharedFileSystem)
            continue;
        // A replaced file drops out of the watcher; a missing one is waited for in its
        // folder.
        if (file.status == LogTail::Status::Read && !files.contains(file.path))
            m_watcher->addPath(file.path);
        wanted << QFileInfo(file.path).absolutePath();
    }
    const QStringList watched = m_watcher->directories();
    for (const QString& folder : wanted) {
        if (!watched.contains(folder) && QFileInfo(folder).isDir())
            m_watcher->addPath(folder);
    }
}

QList<UnreadableLine> LogSet::unreadable() const {
    QList<UnreadableLine> all;
    for (const LogState& file : m_files)
        all += file.unreadable;
    return all;
}

qint64 LogSet::unreadableCount() const {
    qint64 count = 0;
    for (const LogState& file : m_files)
        count += file.unreadableCount;
    return count;
}

QList<AttemptBlock> LogSet::attempts() const {
    QList<AttemptBlock> all;
    for (const LogState& file : m_files)
        all += file.attempts;
    return all;
}

qint64 LogSet::unreadableDetailsCount() const {
    qint64 count = 0;
    for (const LogState& file : m_files)
        count += file.unreadableDetailsCount;
    return count;
}

} // namespace Results
