#include "csvexport.h"

#include "entriesmodel.h"

namespace Results {

namespace {

QString cell(QString text, char separator) {
    if (!text.isEmpty() && QStringView(u"=+-@").contains(text[0]))
        text.prepend(u'\'');
    const bool quoted = text.contains(QLatin1Char(separator)) || text.contains(u'"') ||
                        text.contains(u'\n') || text.contains(u'\r');
    if (!quoted)
        return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

} // namespace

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
