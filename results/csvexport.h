#pragma once
// Entries as a spreadsheet file: RFC 4180 (fields quoted where needed, CR LF), UTF-8
// with a byte-order mark so that spreadsheet programs show Cyrillic, and ';' between
// fields where the locale writes decimals with a comma (the spreadsheet then expects
// ';'), else ','. Columns: date, time, student, group, right answers, grade. Every
// cell goes through FormulaSafe (csvfield.h), so that a name a student typed never runs
// as a formula.

#include "csvfield.h"
#include "logfile.h"

#include <QByteArray>
#include <QList>
#include <QLocale>

namespace Results {

QByteArray CsvBytes(const QList<Entry>& entries, const QLocale& locale = QLocale());

} // namespace Results
