#include "csvexport.h"

#include "entriesmodel.h"

namespace Results {

namespace {

// Unicode's White_Space, and the invisible characters a spreadsheet skips as well.
bool skippedBeforeAFormula(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

QString cell(const QString& value, char separator) {
    QString text = FormulaSafe(value);
    const bool quoted = text.contains(QLatin1Char(separator)) || text.contains(u'"') ||
                        text.contains(u'\n') || text.contains(u'\r');
    if (!quoted)
        return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

} // namespace

QString FormulaSafe(const QString& text) {
    if (text.startsWith(u'\t') || text.startsWith(u'\r'))
        return u'\'' + text;
    qsizetype start = 0;
    while (start < text.size() && skippedBeforeAFormula(text[start].unicode()))
        ++start;
    static constexpr QStringView formulaStarts = u"=+-@\uFF1D\uFF0B\uFF0D\uFF20";
    if (start < text.size() && formulaStarts.contains(text[start]))
        return u'\'' + text;
    return text;
}

char CsvSeparator(const QLocale& locale) {
    return locale.decimalPoint() == u',' ? ';' : ',';
}

QByteArray CsvBytes(const QList<Entry>& entries, const QLocale& locale) {
    const char separator = CsvSeparator(locale);
    const auto row = [separator](const QStringList& cells) {
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                line += QLatin1Char(separator);
            line += cell(cells[i], separator);
        }
        return line + QStringLiteral("\r\n");
    };
    QString text = row({QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Студент"),
                        QStringLiteral("Группа"), QStringLiteral("Правильных ответов"),
                        QStringLiteral("Оценка")});
    for (const Entry& e : entries) {
        // ISO dates: every spreadsheet reads them as dates, whatever its locale.
        text +=
            row({e.when.date().toString(Qt::ISODate), e.when.time().toString(u"HH:mm:ss"),
                 e.student, e.group, QString::number(e.rightCount), EntriesModel::gradeText(e)});
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

} // namespace Results
