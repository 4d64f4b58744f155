#include "logreader.h"

#include "filesystemkind.h"

#include <QFileInfo>
#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace Results {

namespace {

// A round that takes longer says how far it got this often.
constexpr qint64 ProgressEveryMs = 100;
// Logs read at the same time, at most.
constexpr unsigned MostThreads = 4;

qint64 sizeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
               ? qint64(st.st_size)
               : 0;
}

} // namespace

LogReader::LogReader(LogSources sources, int quietMs, BeforeRead beforeRead)
    : m_sources(std::move(sources)), m_quietMs(quietMs), m_beforeRead(std::move(beforeRead)) {
    for (const QString& path : m_sources.paths)
        add(QFileInfo(path).absoluteFilePath());
    for (const LogPattern& pattern : m_sources.patterns) {
        if (!FileSystems::IsOnSharedFileSystem(pattern.folder()).value_or(true))
            m_localFolders << pattern.folder();
    }
}

LogReader::~LogReader() = default;

void LogReader::add(const QString& path) {
    if (m_paths.contains(path))
        return;
    File file;
    file.log = std::make_unique<LogFile>(path);
    file.sinceGrowth.start();
    file.onShared = FileSystems::IsOnSharedFileSystem(path).value_or(false);
    m_files.push_back(std::move(file));
    m_paths << path;
}

void LogReader::findNew() {
    for (const LogPattern& pattern : m_sources.patterns) {
        for (const QString& path : pattern.find()) {
            if (m_paths.contains(path) || m_rejected.contains(path))
                continue;
            if (pattern.needsResultsLine()) {
                const std::optional<bool> isLog = FirstLineIsResult(path);
                if (!isLog)
                    continue; // its first line is not whole yet: looked at again next round
                if (!*isLog) {
                    m_rejected << path;
                    continue;
                }
            }
            add(path);
        }
    }
}

bool LogReader::readAll(ReadReport& progress, const std::function<bool(ReadReport)>& report,
                        std::vector<LogFile::Change>& changes) {
    changes.resize(m_files.size());
    std::mutex mutex; // over progress, sinceReport and wanted
    QElapsedTimer sinceReport;
    sinceReport.start();
    bool wanted = true;
    std::atomic<size_t> next = 0;
    const auto readSome = [&] {
        for (size_t i; (i = next++) < m_files.size();) {
            File& file = m_files[i];
            if (m_beforeRead)
                m_beforeRead(file.log->path());
            const bool quiet =
                file.log->hasUnfinishedLine() && file.sinceGrowth.elapsed() >= m_quietMs;
            changes[i] = file.log->update(quiet, [&](qint64 bytes) {
                const std::lock_guard lock(mutex);
                progress.bytesRead += bytes;
                file.bytesRead += bytes;
                if (wanted && sinceReport.elapsed() >= ProgressEveryMs) {
                    sinceReport.restart();
                    wanted = report(progress);
                }
                return wanted;
            });
            const std::lock_guard lock(mutex);
            if (!wanted)
                return;
        }
    };
    // The logs of a lab are many and independent: a few are read at a time.
    std::vector<std::thread> helpers;
    const size_t threads =
        qMin<size_t>(m_files.size(), qBound(1u, std::thread::hardware_concurrency(), MostThreads));
    const size_t helpersWanted = threads > 0 ? threads - 1 : 0;
    try {
        while (helpers.size() < helpersWanted)
            helpers.emplace_back(readSome);
    } catch (const std::system_error&) {
        // Fewer threads: this one reads what the others leave.
    }
    readSome();
    for (std::thread& helper : helpers)
        helper.join();
    return wanted;
}

void LogReader::dismissChanges() {
    for (File& file : m_files) {
        if (file.log->changesSinceRead().isEmpty())
            continue;
        file.log->dismissChanges();
        file.dismissed = true;
    }
}

void LogReader::round(const std::function<bool(ReadReport)>& report) {
    findNew();
    ReadReport progress;
    for (const File& file : m_files)
        progress.bytesToRead += qMax<qint64>(0, sizeOf(file.log->path()) - file.bytesRead);
    for (const QString& folder : m_localFolders) {
        if (QFileInfo(folder).isDir())
            progress.folders << folder;
    }

    std::vector<LogFile::Change> changes;
    if (!readAll(progress, report, changes))
        return;
    ReadReport result;
    for (size_t i = 0; i < m_files.size(); ++i) {
        File& file = m_files[i];
        const LogFile::Change& change = changes[i];
        if (change.grew)
            file.sinceGrowth.restart();
        const bool statusChanged = file.log->status() != file.status;
        file.status = file.log->status();
        const bool rebuilt = change.rebuilt || file.dismissed;
        file.dismissed = false;
        const bool changesChanged = file.log->changesSinceRead() != file.changes;
        const qsizetype first = rebuilt ? 0 : change.firstNewBlock;
        const qsizetype firstAttempts = change.attemptsRebuilt ? 0 : change.firstNewAttemptBlock;
        const bool newAttempts = change.attemptsRebuilt ||
                                 firstAttempts != file.log->attempts().size() ||
                                 file.log->unreadableDetailsCount() != file.unreadableDetails;
        if (file.known && !statusChanged && !rebuilt && !change.unreadableChanged &&
            first == file.log->blocks().size() && !newAttempts && !changesChanged)
            continue;
        FileReport changed;
        changed.index = qsizetype(i);
        changed.path = file.log->path();
        changed.status = file.log->status();
        changed.error = file.log->error();
        changed.rebuilt = rebuilt;
        changed.blocks = file.log->blocks().sliced(first);
        changed.unreadableChanged = change.unreadableChanged || !file.known;
        if (changed.unreadableChanged)
            changed.unreadable = file.log->unreadable();
        changed.unreadableCount = file.log->unreadableCount();
        changed.onSharedFileSystem = file.onShared;
        changed.attemptsRebuilt = change.attemptsRebuilt;
        changed.attempts = file.log->attempts().sliced(firstAttempts);
        changed.unreadableDetailsCount = file.unreadableDetails =
            file.log->unreadableDetailsCount();
        changed.changes = file.changes = file.log->changesSinceRead();
        file.known = true;
        result.files.append(std::move(changed));
    }
    result.done = true;
    result.bytesRead = progress.bytesRead;
    result.bytesToRead = progress.bytesToRead;
    result.folders = progress.folders;
    report(std::move(result));
}

} // namespace Results
