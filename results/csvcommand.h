#pragma once
// qva-results --csv OUT [LOG...]: the logs' entries in date order as CSV, without a
// window. Problems with a log and its unreadable lines are told on standard error;
// the CSV holds what could be read. An output that is one of the logs (also through a
// link) is refused before anything is read. Returns the exit status: 0 when every log
// was read and the file written, else 1.

#include <QString>
#include <QStringList>

namespace Results {

int WriteCsvCommand(const QStringList& logs, const QString& output);

} // namespace Results
