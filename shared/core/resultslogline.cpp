/*
 * Builds one record of the results log as UTF-8 bytes, with tabs before the two labelled fields
 * and CRLF at the end.
 */
#include "resultslogline.h"

#include <QLocale>

namespace ResultsLog {

QByteArray FormatLine(const QDateTime& when, const Entry& entry) {
    // The date takes the system locale's short form, so it varies between machines; the time does
    // not.
    const QString line = QLocale::system().toString(when.date(), QLocale::ShortFormat) + u' ' +
                         when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") +
                         entry.firstName + u' ' + entry.secondName + QStringLiteral(", ") +
                         entry.group + u'\t' + QString::fromUtf16(RightCountField) +
                         QString::number(entry.rightCount) + u'\t' +
                         QString::fromUtf16(GradeField) + entry.grade + QStringLiteral("\r\n");
    return line.toUtf8();
}

} // namespace ResultsLog
