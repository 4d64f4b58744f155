#pragma once
// qva-results --csv OUT [LOG...]: the logs' entries in date order as CSV, without a
// window. Problems with a log and its unreadable lines are told on standard error;
// the CSV holds what could be read. An output that is a log (one of these, also
// through a link, or any file whose first line is a log's), or that exists without
// --force, is refused before anything is read (OutputRefusal). Returns the exit
// status: 0 when every log was read and the file written, else 1.

#include "attempt.h"
#include "attemptchoice.h"
#include "logfile.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Results {

// Where a command writes: a file ("-" for standard output), and whether a file there
// may be replaced.
struct Output {
    QString path;
    bool force = false;
};

int WriteCsvCommand(const QStringList& logs, const Output& output);

// qva-results --items OUT [LOG...]: the item analysis of every test in the logs'
// details logs (of the attempts chosen), as CSV, likewise. The details logs are inputs too: an
// output that is one of them is refused.
int WriteItemsCommand(const QStringList& logs, const Output& output,
                      AttemptChoice choice = AttemptChoice::All);

// What both do: the logs read, the output refused or written with what makeBytes
// makes of their entries and attempts.
using MakeBytes =
    std::function<QByteArray(QList<Entry> entries, const QList<AttemptBlock>& attempts)>;
int WriteFromLogsCommand(const QStringList& logs, const Output& output, const MakeBytes& makeBytes);

} // namespace Results
