#pragma once
// The printed page: the logs' names, the filter in words, the summary and the table of
// the rows shown, as HTML for a QTextDocument.

#include "logfile.h"
#include "summary.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Results {

// A row of the report's tables, its cells as plain text.
QString ReportRow(const QStringList& cells, const char* tag = "td");

QString ReportHtml(const QStringList& logs, const QString& filterText, const QList<Entry>& entries);

} // namespace Results
