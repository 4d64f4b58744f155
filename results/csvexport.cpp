#include "csvexport.h"

#include "entriesmodel.h"
#include "resultstexts.h"

namespace Results {

namespace {

// ISO dates: every spreadsheet reads them as dates, whatever its locale. A date the log
// cannot tell for sure stays as the log wrote it, marked, so no spreadsheet takes it
// for a sure one.
QString dateCell(const Entry& e) {
    if (e.dateUnsure)
        return e.writtenDate + QStringLiteral(" (?)");
    return e.when.date().toString(Qt::ISODate);
}

} // namespace

QByteArray CsvBytes(const QList<Entry>& entries, const QLocale& locale) {
    const char separator = CsvSeparator(locale);
    const auto row = [separator](const QStringList& cells) { return CsvRow(cells, separator); };
    QString text = row({Texts::tr("Дата"), Texts::tr("Время"), Texts::tr("Студент"),
                        Texts::tr("Группа"), Texts::tr("Правильных ответов"), Texts::tr("Оценка")});
    for (const Entry& e : entries) {
        text += row({dateCell(e), e.when.time().toString(u"HH:mm:ss"), e.student, e.group,
                     EntriesModel::rightCountText(e), EntriesModel::gradeText(e)});
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

} // namespace Results
