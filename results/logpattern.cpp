#include "logpattern.h"

#include "answerdetails.h"
#include "filedescriptor.h"
#include "machinename.h"
#include "resultslogparser.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>

namespace Results {

namespace {

const QString HostName = QString::fromUtf16(Settings::MachineNamePlaceholder);

// A results line is far shorter than this; a first line longer is no results line.
constexpr qsizetype FirstLineBytes = qsizetype(64) * 1024;

} // namespace

LogPattern LogPattern::fromSetting(const QString& path, const QString& hostName) {
    LogPattern pattern;
    const qsizetype slash = path.lastIndexOf(u'/');
    QString folder = slash < 0 ? QString() : path.first(slash + 1);
    const QString name = path.sliced(slash + 1);
    folder.replace(HostName, hostName);
    pattern.m_path = folder + name;
    pattern.m_folder = QDir::cleanPath(
        QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath());
    if (!name.contains(HostName))
        return pattern;
    // The first "%h" takes the name; any other must be the same name again.
    QString expression = QStringLiteral("\\A");
    const QStringList parts = name.split(HostName);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i == 1)
            expression += u'(' + MachineName::NamePattern() + u')';
        else if (i > 1)
            expression += QStringLiteral("\\1");
        expression += QRegularExpression::escape(parts[i]);
    }
    pattern.m_name = QRegularExpression(expression + QStringLiteral("\\z"));
    return pattern;
}

LogPattern LogPattern::resultsIn(const QString& folder) {
    LogPattern pattern;
    pattern.m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    pattern.m_path = pattern.m_folder;
    pattern.m_name = QRegularExpression(QStringLiteral("\\A[^/]+\\.txt\\z"),
                                        QRegularExpression::CaseInsensitiveOption);
    pattern.m_needsResultsLine = true;
    return pattern;
}

bool LogPattern::matches(const QString& fileName) const {
    return isWildcard() && m_name.match(fileName).hasMatch();
}

QStringList LogPattern::find() const {
    QStringList found;
    const QDir folder(m_folder);
    for (const QString& name :
         folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (matches(name))
            found << folder.filePath(name);
    }
    return found;
}

namespace {

// The file's first bytes up to FirstLineBytes, and whether a line end came within them;
// nothing when it is no regular file or cannot be read.
struct FirstBytes {
    QByteArray line;
    bool ended = false;
    bool full = false; // FirstLineBytes read without a line end
};

std::optional<FirstBytes> readFirstLine(const QString& path) {
    // Non-blocking, so that a FIFO does not wait for a writer; only regular files count.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    QByteArray bytes(FirstLineBytes, Qt::Uninitialized);
    const ssize_t n = ::pread(file.fd(), bytes.data(), size_t(bytes.size()), 0);
    if (n < 0)
        return std::nullopt;
    bytes.truncate(n);
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    const qsizetype lineEnd = cr >= 0 && (end < 0 || cr < end) ? cr : end;
    if (lineEnd < 0)
        return FirstBytes{bytes, false, n == FirstLineBytes};
    bytes.truncate(lineEnd);
    return FirstBytes{bytes, true, false};
}

} // namespace

std::optional<bool> FirstLineIsResult(const QString& path) {
    const std::optional<FirstBytes> first = readFirstLine(path);
    if (!first)
        return false;
    if (!first->ended)
        return first->full ? std::optional<bool>(false) : std::nullopt;
    return ResultsLog::ParseLine(ResultsLog::DecodeLine(first->line)).has_value();
}

LogLineKind FirstLineKind(const QString& path) {
    const std::optional<FirstBytes> first = readFirstLine(path);
    if (!first)
        return LogLineKind::None;
    if (ResultsLog::ParseLine(ResultsLog::DecodeLine(first->line)))
        return LogLineKind::Results;
    // A details line can be longer than the bytes read: an object begun and not ended
    // within them counts as one, since nothing the viewer writes starts so.
    if (ParseDetailsLine(first->line) || (first->full && first->line.startsWith("{\"")))
        return LogLineKind::Details;
    return LogLineKind::None;
}

} // namespace Results
