#include "logmemory.h"

#include "atomicfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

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
    const QByteArray path = QFile::encodeName(QFileInfo(logPath).absoluteFilePath());
    m_file =
        folder() + u'/' +
        QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex()) +
        QStringLiteral(".seen");
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly) || file.readLine() != Header)
        return;
    const QList<QByteArray> identity = file.readLine().trimmed().split(' ');
    if (identity.size() >= 2) {
        m_device = dev_t(identity[0].toULongLong());
        m_inode = ino_t(identity[1].toULongLong());
    }
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break; // cut by a crash while appended: the rest is read again
        line.chop(1);
        if (line.startsWith("L\t")) {
            m_seen.append(line.sliced(2));
        } else if (line.startsWith("D\t")) {
            const QList<QByteArray> parts = line.split('\t');
            if (parts.size() < 4)
                continue;
            const Kind kind = parts[1] == "changed"    ? Kind::Changed
                              : parts[1] == "vanished" ? Kind::Vanished
                                                       : Kind::Replaced;
            const qsizetype start = parts[0].size() + parts[1].size() + parts[2].size() + 3;
            m_differences.append({kind, parts[2].toLongLong(), line.sliced(start), {}});
        }
    }
    for (Difference& d : m_differences) {
        if (d.kind == Kind::Changed && d.line >= 1 && d.line <= m_seen.size())
            d.now = m_seen[qsizetype(d.line - 1)];
    }
    m_saved = m_seen.size();
    m_onDisk = true;
}

void LogMemory::startOver(dev_t device, ino_t inode) {
    if (!enabled())
        return;
    if ((m_device != 0 || m_inode != 0) && (device != m_device || inode != m_inode) &&
        !m_seen.isEmpty())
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
    m_differences += found;
    save(m_rewrite || !found.isEmpty());
    return found;
}

void LogMemory::dismiss() {
    if (!enabled() || m_differences.isEmpty())
        return;
    m_differences.clear();
    save(true);
}

void LogMemory::save(bool whole) {
    whole |= !m_onDisk;
    if (!whole && m_saved == m_seen.size())
        return;
    // The lines name students and their grades: this teacher's alone.
    QDir().mkpath(folder());
    QFile::setPermissions(folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray bytes;
    const auto seenLine = [&bytes](const QByteArray& line) { bytes += "L\t" + line + '\n'; };
    if (!whole) {
        for (qsizetype i = m_saved; i < m_seen.size(); ++i)
            seenLine(m_seen[i]);
        QFile file(m_file);
        if (file.open(QIODevice::Append) && file.write(bytes) == bytes.size())
            m_saved = m_seen.size();
        return;
    }
    bytes = Header + QByteArray::number(qulonglong(m_device)) + ' ' +
            QByteArray::number(qulonglong(m_inode)) + '\n';
    for (const QByteArray& line : m_seen)
        seenLine(line);
    for (const Difference& d : m_differences)
        bytes += "D\t" + kindWord(d.kind) + '\t' + QByteArray::number(d.line) + '\t' + d.was + '\n';
    if (!WriteNewFileAtomically(m_file, bytes, 0600, gid_t(-1)).failed()) {
        m_saved = m_seen.size();
        m_rewrite = false;
        m_onDisk = true;
    }
}

} // namespace Results
