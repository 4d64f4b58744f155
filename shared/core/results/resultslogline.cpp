#include "resultslogline.h"

#include <QLocale>

namespace ResultsLog {

namespace {

QString fieldText(const QString& detail) {
    QString text;
    text.reserve(detail.size());
    bool inControlRun = false;
    for (const QChar c : detail) {
        const bool control = c.category() == QChar::Other_Control;
        if (!control)
            text += c;
        else if (!inControlRun)
            text += u' ';
        inControlRun = control;
    }
    return text;
}

} // namespace

QByteArray FormatLine(const QDateTime& when, const Entry& entry) {
    const QString line = QLocale::system().toString(when.date(), QLocale::ShortFormat) + u' ' +
                         when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") +
                         fieldText(entry.firstName) + u' ' + fieldText(entry.secondName) +
                         QStringLiteral(", ") + fieldText(entry.group) + u'\t' +
                         QString::fromUtf16(RightCountField) + QString::number(entry.rightCount) +
                         u'\t' + QString::fromUtf16(GradeField) + entry.grade +
                         QStringLiteral("\r\n");
    return line.toUtf8();
}

} // namespace ResultsLog
