#include "csvcommand.h"

#include "atomicfile.h"
#include "csvexport.h"
#include "logfile.h"
#include "logmessages.h"
#include "resultstexts.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace Results {

namespace {

void tell(const QString& text) {
    std::fputs(QStringLiteral("qva-results: %1\n").arg(text).toLocal8Bit().constData(), stderr);
}

bool writeStandardOutput(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
               size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

// The log the output would replace: the same file (device and inode), also through a
// symbolic link or a second hard link. Writing the CSV there would destroy the log.
QString logAt(const QString& output, const QStringList& logs) {
    struct stat target = {};
    if (::stat(QFile::encodeName(output).constData(), &target) != 0)
        return {}; // nothing there yet, so no log either
    for (const QString& path : logs) {
        struct stat log = {};
        if (::stat(QFile::encodeName(path).constData(), &log) == 0 && log.st_dev == target.st_dev &&
            log.st_ino == target.st_ino)
            return path;
    }
    return {};
}

} // namespace

int WriteCsvCommand(const QStringList& logs, const QString& output) {
    if (output != u"-") {
        if (const QString log = logAt(output, logs); !log.isEmpty()) {
            tell(Texts::tr("%1: это файл журнала %2; CSV не записан, журнал оставлен как есть")
                     .arg(output, log));
            return 1;
        }
    }
    int status = 0;
    QList<Entry> entries;
    for (const QString& path : logs) {
        LogFile log(path);
        log.update(true); // nobody is waited for: an unfinished line is taken as it is
        if (const QString problem = problemText(log); !problem.isEmpty()) {
            tell(problem);
            status = 1;
            continue;
        }
        if (!log.unreadable().isEmpty())
            tell(Texts::tr("%1: нераспознанных строк: %n (первая — строка %2)", nullptr,
                           int(log.unreadableCount()))
                     .arg(path)
                     .arg(log.unreadable().first().line));
        entries += log.entries();
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.when < b.when; });
    const QByteArray bytes = CsvBytes(entries);
    if (output == u"-") {
        if (!writeStandardOutput(bytes)) {
            tell(Texts::tr("не удалось записать в стандартный вывод"));
            return 1;
        }
        return status;
    }
    if (const FileError error = WriteFileAtomically(output, bytes); error.failed()) {
        tell(Texts::tr("%1: не удалось записать: %2")
                 .arg(output,
                      error.reason.isEmpty() ? Texts::tr("это не обычный файл") : error.reason));
        return 1;
    }
    return status;
}

} // namespace Results
