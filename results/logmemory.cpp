#include "logmemory.h"

#include "atomicfile.h"
#include "filedescriptor.h"
#include "filesystemkind.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace Results {

namespace {

QString& memoryFolder() {
    static QString folder;
    return folder;
}

const QByteArray Header = "QVA Results seen 1\n";

QByteArray kindWord(LogMemory::Kind kind) {
    switch (kind) {
    case LogMemory::Kind::Changed:
        return "changed";
    case LogMemory::Kind::Vanished:
        return "vanished";
    case LogMemory::Kind::Replaced:
        break;
    }
    return "replaced";
}

// The same change, whoever found it and whatever the line reads now.
bool among(const QList<LogMemory::Difference>& list, const LogMemory::Difference& d) {
    return std::any_of(list.begin(), list.end(), [&](const LogMemory::Difference& known) {
        return known.kind == d.kind && known.line == d.line && known.was == d.was;
    });
}

} // namespace

void LogMemory::useFolder(const QString& folder) {
    memoryFolder() = folder;
}

const QString& LogMemory::folder() {
    return memoryFolder();
}

QString LogMemory::DefaultFolder() {
    // Qt 6.4 has no state location: the XDG rule itself.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QFileInfo(state).isRelative())
        state = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                QStringLiteral("/.local/state");
    return state + QStringLiteral("/qva-results/seen");
}

// One file per log, named by its path's digest:
//   the header, "<device> <inode> <path, percent-encoded>",
//   "L\t<line>" for each line read, in order,
//   "D\t<changed|vanished|replaced>\t<line number>\t<the line as it was>" for each
//   difference not dismissed.
// A line of a log never holds a line end, so each is stored as it is.
LogMemory::LogMemory(const QString& logPath) {
    if (folder().isEmpty())
        return;
    m_logPath = QFileInfo(logPath).absoluteFilePath();
    const QByteArray path = QFile::encodeName(m_logPath);
    m_file =
        folder() + u'/' +
        QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex()) +
        QStringLiteral(".seen");
    const std::optional<Remembered> remembered = load();
    if (!remembered)
        return;
    m_device = remembered->device;
    m_inode = remembered->inode;
    m_seen = remembered->seen;
    m_differences = remembered->differences;
    m_saved = m_seen.size();
    m_onDisk = true;
}

std::optional<LogMemory::Remembered> LogMemory::load() {
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly) || file.readLine() != Header)
        return std::nullopt;
    Remembered remembered;
    const QList<QByteArray> identity = file.readLine().trimmed().split(' ');
    if (identity.size() >= 2) {
        remembered.device = dev_t(identity[0].toULongLong());
        remembered.inode = ino_t(identity[1].toULongLong());
    }
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break; // cut by a crash while appended: the rest is read again
        line.chop(1);
        if (line.startsWith("L\t")) {
            remembered.seen.append(line.sliced(2));
        } else if (line.startsWith("D\t")) {
            const QList<QByteArray> parts = line.split('\t');
            if (parts.size() < 4)
                continue;
            const Kind kind = parts[1] == "changed"    ? Kind::Changed
                              : parts[1] == "vanished" ? Kind::Vanished
                                                       : Kind::Replaced;
            const qsizetype start = parts[0].size() + parts[1].size() + parts[2].size() + 3;
            remembered.differences.append({kind, parts[2].toLongLong(), line.sliced(start), {}});
        }
    }
    for (Difference& d : remembered.differences) {
        if (d.kind == Kind::Changed && d.line >= 1 && d.line <= remembered.seen.size())
            d.now = remembered.seen[qsizetype(d.line - 1)];
    }
    struct stat info {};
    if (::fstat(file.handle(), &info) == 0)
        m_disk = {info.st_ino, info.st_size};
    return remembered;
}

void LogMemory::startOver(dev_t device, ino_t inode) {
    if (!enabled())
        return;
    // Only the numbers its file system keeps from one mount to the next say that another
    // file stands in the log's place; elsewhere its lines, compared below, say the rest.
    const FileSystems::StableNumbers stable = FileSystems::StableNumbersOf(m_logPath);
    const bool anotherFile =
        (stable.device && device != m_device) || (stable.inode && inode != m_inode);
    if ((m_device != 0 || m_inode != 0) && anotherFile && !m_seen.isEmpty())
        m_found.append({Kind::Replaced, 0, {}, {}});
    if (device != m_device || inode != m_inode)
        m_rewrite = true;
    m_device = device;
    m_inode = inode;
    m_comparedTo = 0;
}

void LogMemory::read(qint64 number, const QByteArray& bytes) {
    if (!enabled())
        return;
    const qsizetype at = qsizetype(number - 1);
    m_comparedTo = std::max(m_comparedTo, at + 1);
    if (at < m_seen.size()) {
        if (m_seen[at] == bytes)
            return;
        m_found.append({Kind::Changed, number, m_seen[at], bytes});
        m_seen[at] = bytes;
        m_rewrite = true;
        return;
    }
    while (m_seen.size() < at)
        m_seen.append(QByteArray()); // a blank line between: nothing to compare
    m_seen.append(bytes);
}

QList<LogMemory::Difference> LogMemory::finish(qint64 lines) {
    if (!enabled())
        return {};
    for (qsizetype at = qsizetype(lines); at < m_seen.size(); ++at) {
        if (!m_seen[at].isEmpty())
            m_found.append({Kind::Vanished, qint64(at) + 1, m_seen[at], {}});
    }
    if (lines < m_seen.size()) {
        m_seen.resize(qsizetype(lines));
        m_rewrite = true;
    }
    QList<Difference> found;
    found.swap(m_found);
    for (const Difference& d : found) {
        if (!among(m_differences, d)) // found again after another viewer's was taken in
            m_differences.append(d);
    }
    save(m_rewrite || !found.isEmpty());
    return found;
}

void LogMemory::dismiss() {
    if (!enabled() || m_differences.isEmpty())
        return;
    m_dismissed += m_differences;
    m_differences.clear();
    save(true);
}

// Another viewer of this teacher (a second window, a --csv run) may save the same log's
// memory at any moment: each save holds the folder's lock, appends only to the file it
// last read or wrote itself, and otherwise takes in the differences the other found
// before writing the whole file anew, so that neither's lines nor changes are lost.
void LogMemory::save(bool whole) {
    whole |= !m_onDisk;
    if (!whole && m_saved == m_seen.size())
        return;
    // The lines name students and their grades: this teacher's alone.
    QDir().mkpath(folder());
    QFile::setPermissions(folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const FileDescriptor lock(::open(QFile::encodeName(folder() + QStringLiteral("/.lock")),
                                     O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.fd() < 0 || ::flock(lock.fd(), LOCK_EX) != 0)
        return; // saved at the next reading
    struct stat info {};
    const bool present = ::stat(QFile::encodeName(m_file).constData(), &info) == 0;
    if (!present || info.st_ino != m_disk.inode || info.st_size != m_disk.size) {
        whole = true;
        if (const std::optional<Remembered> theirs = present ? load() : std::nullopt)
            takeIn(theirs->differences);
    }
    QByteArray bytes;
    const auto seenLine = [&bytes](const QByteArray& line) { bytes += "L\t" + line + '\n'; };
    if (!whole) {
        for (qsizetype i = m_saved; i < m_seen.size(); ++i)
            seenLine(m_seen[i]);
        QFile file(m_file);
        if (file.open(QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush()) {
            m_saved = m_seen.size();
            m_disk.size = file.size();
        }
        return;
    }
    bytes = Header + QByteArray::number(qulonglong(m_device)) + ' ' +
            QByteArray::number(qulonglong(m_inode)) + '\n';
    for (const QByteArray& line : m_seen)
        seenLine(line);
    for (const Difference& d : m_differences)
        bytes += "D\t" + kindWord(d.kind) + '\t' + QByteArray::number(d.line) + '\t' + d.was + '\n';
    if (!WriteNewFileAtomically(m_file, bytes, 0600, gid_t(-1)).failed() &&
        ::stat(QFile::encodeName(m_file).constData(), &info) == 0) {
        m_disk = {info.st_ino, info.st_size};
        m_saved = m_seen.size();
        m_rewrite = false;
        m_onDisk = true;
    }
}

// The differences another viewer found and this one neither knows nor dismissed. A line
// it found changed is remembered as it reads now where this viewer still holds it as it
// was: written back as it was, it would be found changed again.
void LogMemory::takeIn(const QList<Difference>& theirs) {
    for (const Difference& d : theirs) {
        if (among(m_differences, d) || among(m_dismissed, d))
            continue;
        m_differences.append(d);
        const qsizetype at = qsizetype(d.line - 1);
        if (d.kind == Kind::Changed && at >= 0 && at < m_seen.size() && m_seen[at] == d.was)
            m_seen[at] = d.now;
    }
}

} // namespace Results
