#include "logreader.h"

#include "filesystemkind.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace Results {

namespace {

// A round that takes longer says how far it got this often.
constexpr qint64 ProgressEveryMs = 100;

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

void LogReader::round(const std::function<bool(ReadReport)>& report) {
    findNew();
    ReadReport progress;
    for (const File& file : m_files)
        progress.bytesToRead += qMax<qint64>(0, sizeOf(file.log->path()) - file.bytesRead);
    for (const QString& folder : m_localFolders) {
        if (QFileInfo(folder).isDir())
            progress.folders << folder;
    }

    QElapsedTimer sinceReport;
    sinceReport.start();
    ReadReport result;
    for (size_t i = 0; i < m_files.size(); ++i) {
        File& file = m_files[i];
        if (m_beforeRead)
            m_beforeRead(file.log->path());
        const bool quiet = file.log->hasUnfinishedLine() && file.sinceGrowth.elapsed() >= m_quietMs;
        bool wanted = true;
        const LogFile::Change change = file.log->update(quiet, [&](qint64 bytes) {
            progress.bytesRead += bytes;
            file.bytesRead += bytes;
            if (sinceReport.elapsed() < ProgressEveryMs)
                return true;
            sinceReport.restart();
            return wanted = report(progress);
        });
        if (!wanted)
            return;
        if (change.grew)
            file.sinceGrowth.restart();
        const bool statusChanged = file.log->status() != file.status;
        file.status = file.log->status();
        const qsizetype first = change.rebuilt ? 0 : change.firstNewBlock;
        if (file.known && !statusChanged && !change.rebuilt && !change.unreadableChanged &&
            first == file.log->blocks().size())
            continue;
        FileReport changed;
        changed.index = qsizetype(i);
        changed.path = file.log->path();
        changed.status = file.log->status();
        changed.error = file.log->error();
        changed.rebuilt = change.rebuilt;
        changed.blocks = file.log->blocks().sliced(first);
        changed.unreadableChanged = change.unreadableChanged || !file.known;
        if (changed.unreadableChanged)
            changed.unreadable = file.log->unreadable();
        changed.unreadableCount = file.log->unreadableCount();
        changed.onSharedFileSystem = file.onShared;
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
