#pragma once
// Fields of the spreadsheet files the kit writes and reads (RFC 4180), and the one rule
// that keeps a text out of a spreadsheet's formulas: a cell a spreadsheet could take for
// a formula is written with a leading ', which the spreadsheet shows as text. Every CSV
// file the kit writes goes through FormulaSafe, and every one it reads through
// FormulaRestored.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// Whether a spreadsheet could take a cell holding this text for a formula: when, after
// any leading whitespace (Unicode White_Space), invisible format characters (U+200B to
// U+200D, U+2060, U+FEFF) or control characters (DEL among them), it starts with =, +,
// - or @ or their fullwidth or small forms, or when it starts with TAB or CR.
bool LooksLikeFormula(QStringView text);

// The text with a leading ' where it looks like a formula, or where it is already one
// or more ' before such a text (reading it back would take one of them away). Any
// other text is returned as it is.
QString FormulaSafe(const QString& text);

// The text a FormulaSafe cell stood for: its one leading ' goes where the rest needed
// it, so that FormulaRestored(FormulaSafe(t)) is t for every text.
QString FormulaRestored(const QString& cell);

// ';' where the locale writes decimals with a comma (the spreadsheet then expects ';'
// between fields), else ','.
char CsvSeparator(const QLocale& locale);

// The field as written between separators: FormulaSafe, and quoted (with its quotes
// doubled) where it holds the separator, a quote or a line break.
QString CsvField(const QString& text, char separator);

// A row of such fields between separators, ended by CR LF.
QString CsvRow(const QStringList& fields, char separator);

// A number the kit computed, as a spreadsheet of the separator's locale reads it: the
// decimals given, ',' before them where the separator is ';' (else '.'), no grouping of
// digits and no formula mark (a number is never a formula, also when negative).
QString CsvNumber(double value, int decimals, char separator);

// Fields already written (CsvField, CsvNumber) between separators, ended by CR LF.
QString CsvLine(const QStringList& writtenFields, char separator);
