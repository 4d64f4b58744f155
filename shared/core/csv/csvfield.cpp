#include "csvfield.h"

namespace {

// Unicode's White_Space, the invisible characters a spreadsheet skips as well, and the
// control characters (C0, DEL, C1) that a spreadsheet may drop on import.
bool skippedBeforeAFormula(char16_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x20 || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

// Whether the text gets a mark: it looks like a formula, or it is marks before one.
bool needsMark(QStringView text) {
    while (text.startsWith(u'\''))
        text = text.sliced(1);
    return LooksLikeFormula(text);
}

} // namespace

bool LooksLikeFormula(QStringView text) {
    if (text.startsWith(u'\t') || text.startsWith(u'\r'))
        return true;
    qsizetype start = 0;
    while (start < text.size() && skippedBeforeAFormula(text[start].unicode()))
        ++start;
    // The signs, their fullwidth forms and their small forms (U+FE62, U+FE63, U+FE66,
    // U+FE6B), which a spreadsheet's normalisation turns into the signs themselves.
    static constexpr QStringView formulaStarts =
        u"=+-@\uFF1D\uFF0B\uFF0D\uFF20\uFE62\uFE63\uFE66\uFE6B";
    return start < text.size() && formulaStarts.contains(text[start]);
}

QString FormulaSafe(const QString& text) {
    return needsMark(text) ? u'\'' + text : text;
}

QString FormulaRestored(const QString& cell) {
    if (cell.startsWith(u'\'') && needsMark(QStringView(cell).sliced(1)))
        return cell.sliced(1);
    return cell;
}

char CsvSeparator(const QLocale& locale) {
    return locale.decimalPoint() == u',' ? ';' : ',';
}

QString CsvField(const QString& text, char separator) {
    QString cell = FormulaSafe(text);
    const bool quoted = cell.contains(QLatin1Char(separator)) || cell.contains(u'"') ||
                        cell.contains(u'\n') || cell.contains(u'\r');
    if (!quoted)
        return cell;
    cell.replace(u'"', QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

QString CsvRow(const QStringList& fields, char separator) {
    QStringList written;
    written.reserve(fields.size());
    for (const QString& field : fields)
        written << CsvField(field, separator);
    return CsvLine(written, separator);
}

QString CsvNumber(double value, int decimals, char separator) {
    QString number = QString::number(value, 'f', decimals);
    if (separator == ';')
        number.replace(u'.', u',');
    return number;
}

QString CsvLine(const QStringList& writtenFields, char separator) {
    return writtenFields.join(QLatin1Char(separator)) + QStringLiteral("\r\n");
}
