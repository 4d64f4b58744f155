#pragma once
// Which files of a folder are logs to read: the ResultsLog setting with "%h" in its
// file name (one log per machine: "%h" is any one machine's name, a whole run of
// the characters MachineName allows, so that no other file of the folder is taken: a CSV saved
// there, a file a person named, other logs), or every file of a chosen folder whose
// name ends in ".txt" and whose first line is a results line.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

namespace Results {

class LogPattern {
public:
    LogPattern() = default;

    // The setting's path, "~" expanded. A "%h" in the folder part names no folder of
    // several machines: it stands for this machine's name, as it does for QVA.
    static LogPattern fromSetting(const QString& path, const QString& hostName);
    // "Открыть папку…"
    static LogPattern resultsIn(const QString& folder);

    // Names files of several machines; else path() is the one log.
    bool isWildcard() const { return m_name.isValid() && !m_name.pattern().isEmpty(); }
    const QString& path() const { return m_path; }
    const QString& folder() const { return m_folder; }
    bool needsResultsLine() const { return m_needsResultsLine; }

    bool matches(const QString& fileName) const;
    // The folder's files that match, by name.
    QStringList find() const;

private:
    QString m_path; // the setting's path (the folder part resolved)
    QString m_folder;
    QRegularExpression m_name;
    bool m_needsResultsLine = false;
};

// Whether the file's first line is a results line; nothing while that line is not
// whole yet (an empty file, a line being written).
std::optional<bool> FirstLineIsResult(const QString& path);

// What the file's first line is, whole or still being written: a results line, an
// answer-details line or neither (also for what is no regular file).
enum class LogLineKind { None, Results, Details };
LogLineKind FirstLineKind(const QString& path);

} // namespace Results
