#pragma once
// Entries as a spreadsheet file: RFC 4180 (fields quoted where needed, CR LF), UTF-8
// with a byte-order mark so that spreadsheet programs show Cyrillic, and ';' between
// fields where the locale writes decimals with a comma (the spreadsheet then expects
// ';'), else ','. Columns: date, time, student, group, right answers, grade. Every
// cell goes through FormulaSafe, so that a name a student typed never runs as a
// formula.

#include "logfile.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

namespace Results {

// The text with a leading ' where a spreadsheet could take it for a formula: when,
// after any leading whitespace (Unicode White_Space) or invisible format characters
// (U+200B to U+200D, U+2060, U+FEFF), it starts with =, +, - or @ or their fullwidth
// forms, or when it starts with TAB or CR. Any other text is returned as it is. For
// every CSV file the kit writes.
QString FormulaSafe(const QString& text);

char CsvSeparator(const QLocale& locale);
QByteArray CsvBytes(const QList<Entry>& entries, const QLocale& locale = QLocale());

} // namespace Results
