/*
 * Runs the two commands that turn logs into CSV. Both hand WriteFromLogsCommand a function that
 * makes the bytes; it checks the output, reads the logs one by one, gathers their entries and
 * attempts, and writes what the function returns. A log that cannot be read sets the exit status
 * to 1 without stopping the others, while a refused or failed output ends the command.
 */
#include "csvcommand.h"

#include "csvexport.h"
#include "detailsline.h"
#include "exportoutput.h"
#include "itemstable.h"
#include "logfile.h"
#include "logmessages.h"
#include "resultstexts.h"

#include <algorithm>
#include <cstdio>

namespace Results {

namespace {

// Goes to standard error, so that messages do not mix with CSV written to standard output.
void tell(const QString& text) {
    std::fputs(QStringLiteral("qva-results: %1\n").arg(text).toLocal8Bit().constData(), stderr);
}

// The flush belongs to the check: fwrite may just fill the buffer, and a full disk then shows up
// when it is flushed.
bool writeStandardOutput(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
               size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

} // namespace

int WriteFromLogsCommand(const QStringList& logs, const Output& output, const MakeBytes& bytesOf) {
    const Existing existing = output.force ? Existing::Replace : Existing::Refuse;
    if (output.path != u"-") {
        if (const QString refusal = OutputRefusal(output.path, logs, existing);
            !refusal.isEmpty()) {
            tell(refusal);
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
            // Nothing of this log is added, but the remaining logs are still read.
            continue;
        }
        // Unreadable lines are told but leave the status alone; so do the details lines counted
        // below and the changes since the read.
        if (!log.unreadable().isEmpty())
            tell(Texts::tr("%1: нераспознанных строк: %n (первая — строка %2)", nullptr,
                           int(log.unreadableCount()))
                     .arg(path)
                     .arg(log.unreadable().first().line));
        // No continue here: with its details log in trouble, the log still gives its entries and
        // whatever attempts it has.
        if (const QString problem = detailsProblemText(log); !problem.isEmpty()) {
            tell(problem);
            status = 1;
        }
        if (log.unreadableDetailsCount() > 0)
            tell(Texts::tr("%1: нераспознанных строк: %n", nullptr,
                           int(log.unreadableDetailsCount()))
                     .arg(DetailsLine::PathFor(path)));
        if (log.newerDetailsCount() > 0)
            tell(Texts::tr("%1: строк более нового формата: %n", nullptr,
                           int(log.newerDetailsCount()))
                     .arg(DetailsLine::PathFor(path)));
        for (const LogMemory::Difference& change : log.changesSinceRead())
            tell(ChangeSinceReadText(path, change));
        entries += log.entries();
        attempts += log.attempts();
    }
    // Reached even when every log failed; the output is then made from empty lists and the status
    // is 1.
    const QByteArray bytes = bytesOf(entries, attempts);
    if (output.path == u"-") {
        if (!writeStandardOutput(bytes)) {
            tell(Texts::tr("не удалось записать в стандартный вывод"));
            return 1;
        }
        return status;
    }
    // Checked again as it is written: a log may have appeared there while the logs were read.
    if (const QString problem = WriteExport(output.path, logs, bytes, existing);
        !problem.isEmpty()) {
        tell(problem);
        return 1;
    }
    return status;
}

int WriteCsvCommand(const QStringList& logs, const Output& output) {
    return WriteFromLogsCommand(logs, output, [](QList<Entry> entries, const QList<AttemptBlock>&) {
        // Stable, so entries of the same time stay in the order of the logs given and of the
        // entries in them. The list is taken by value to be sorted here.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.when < b.when; });
        return CsvBytes(entries);
    });
}

int WriteItemsCommand(const QStringList& logs, const Output& output, AttemptChoice choice) {
    return WriteFromLogsCommand(
        logs, output, [choice](const QList<Entry>&, const QList<AttemptBlock>& attempts) {
            QList<TestItems> tests;
            // A test's key joins name and digest, so two tests of one name with different digests
            // are analysed apart.
            for (const TestSeen& test : TestsSeen(attempts))
                tests.append(
                    {test, AnalyseItems(attempts, test.key(), choice, test.fileQuestions), {}});
            return ItemsCsvBytes(tests);
        });
}

} // namespace Results
