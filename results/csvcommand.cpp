#include "csvcommand.h"

#include "atomicfile.h"
#include "csvexport.h"
#include "itemstable.h"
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

} // namespace

QString InputAt(const QString& output, const QStringList& logs) {
    struct stat target = {};
    if (::stat(QFile::encodeName(output).constData(), &target) != 0)
        return {}; // nothing there yet, so no log either
    QStringList inputs = logs;
    for (const QString& path : logs)
        inputs << DetailsLogPath(path);
    for (const QString& path : inputs) {
        struct stat log = {};
        if (::stat(QFile::encodeName(path).constData(), &log) == 0 && log.st_dev == target.st_dev &&
            log.st_ino == target.st_ino)
            return path;
    }
    return {};
}

int WriteFromLogsCommand(const QStringList& logs, const QString& output, const MakeBytes& bytesOf) {
    if (output != u"-") {
        if (const QString log = InputAt(output, logs); !log.isEmpty()) {
            tell(Texts::tr("%1: это файл журнала %2; CSV не записан, журнал оставлен как есть")
                     .arg(output, log));
            return 1;
        }
    }
    int status = 0;
    QList<Entry> entries;
    QList<AttemptBlock> attempts;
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
        if (const QString problem = detailsProblemText(log); !problem.isEmpty()) {
            tell(problem);
            status = 1;
        }
        if (log.unreadableDetailsCount() > 0)
            tell(Texts::tr("%1: нераспознанных строк: %n", nullptr,
                           int(log.unreadableDetailsCount()))
                     .arg(DetailsLogPath(path)));
        entries += log.entries();
        attempts += log.attempts();
    }
    const QByteArray bytes = bytesOf(entries, attempts);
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

int WriteCsvCommand(const QStringList& logs, const QString& output) {
    return WriteFromLogsCommand(logs, output, [](QList<Entry> entries, const QList<AttemptBlock>&) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.when < b.when; });
        return CsvBytes(entries);
    });
}

int WriteItemsCommand(const QStringList& logs, const QString& output) {
    return WriteFromLogsCommand(
        logs, output, [](const QList<Entry>&, const QList<AttemptBlock>& attempts) {
            QList<TestItems> tests;
            for (const TestSeen& test : TestsSeen(attempts))
                tests.append({test, AnalyseItems(attempts, test.key(), AttemptChoice::All), {}});
            return ItemsCsvBytes(tests);
        });
}

} // namespace Results
