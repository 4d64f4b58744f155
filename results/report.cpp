/*
 * Builds the printed report as one HTML string: a heading, a table of counts by group with a total
 * row, then a table with a row per entry. Both tables go through ReportRow, which escapes the
 * cells, so callers hand it plain text. The log names and the filter text stand outside the tables
 * and are escaped where they are inserted.
 */
#include "report.h"

#include "entriesmodel.h"
#include "resultstexts.h"

#include <QLocale>

namespace Results {

QString ReportRow(const QStringList& cells, const char* tag) {
    QString html = QStringLiteral("<tr>");
    // Both values go into one arg() call, so a cell that itself holds "%1" is kept as it is and
    // not filled in again.
    for (const QString& cell : cells)
        html += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), cell.toHtmlEscaped());
    return html + QStringLiteral("</tr>");
}

namespace {

QString row(const QStringList& cells, const char* tag = "td") {
    return ReportRow(cells, tag);
}

} // namespace

QString ReportHtml(const QStringList& logs, const QString& filterText,
                   const QList<Entry>& entries) {
    const Summary summary = Summary::of(entries);
    QString html = Texts::tr("<html><body><h2>Результаты тестов QVA</h2>");
    html += Texts::tr("<p>Журналы: %1<br>%2</p>")
                .arg(logs.join(QStringLiteral(", ")).toHtmlEscaped(), filterText.toHtmlEscaped());
    html += QStringLiteral("<table border=1 cellspacing=0 cellpadding=3>");
    html += row(countsHeader(), "th");
    for (auto it = summary.groups.cbegin(); it != summary.groups.cend(); ++it)
        html += row(countsRow(it.key(), it.value()));
    html += row(countsRow(Texts::tr("Всего"), summary.all));
    html += QStringLiteral("</table><p></p><table border=1 cellspacing=0 cellpadding=3>");
    html += row({Texts::tr("Дата и время"), Texts::tr("Студент"), Texts::tr("Группа"),
                 Texts::tr("Правильных ответов"), Texts::tr("Оценка")},
                "th");
    // The entries keep the order of the list handed in; nothing is sorted here.
    for (const Entry& e : entries)
        html += row({QLocale().toString(e.when, QLocale::ShortFormat), e.student, e.group,
                     EntriesModel::rightCountText(e), EntriesModel::gradeText(e)});
    return html + QStringLiteral("</table></body></html>");
}

} // namespace Results
