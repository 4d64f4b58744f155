#pragma once
// qva-results --csv OUT [LOG...]: the logs' entries in date order as CSV, without a
// window. Problems with a log and its unreadable lines are told on standard error;
// the CSV holds what could be read. An output that is one of the logs (also through a
// link) is refused before anything is read. Returns the exit status: 0 when every log
// was read and the file written, else 1.

#include "answerdetails.h"
#include "logfile.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Results {

int WriteCsvCommand(const QStringList& logs, const QString& output);

// qva-results --items OUT [LOG...]: the item analysis of every test in the logs'
// details logs (all attempts), as CSV, likewise. The details logs are inputs too: an
// output that is one of them is refused.
int WriteItemsCommand(const QStringList& logs, const QString& output);

// The log or details log (of these logs) that writing to output would replace: the
// same file (device and inode), also through a symbolic link or a second hard link.
// Writing there would destroy it. Empty when there is none.
QString InputAt(const QString& output, const QStringList& logs);

// What both do: the logs read, the output refused or written with what makeBytes
// makes of their entries and attempts.
using MakeBytes =
    std::function<QByteArray(QList<Entry> entries, const QList<AttemptBlock>& attempts)>;
int WriteFromLogsCommand(const QStringList& logs, const QString& output,
                         const MakeBytes& makeBytes);

} // namespace Results
