/*
 * Builds the text of a results line. FormatLine joins what WhenText and PeopleText return, and
 * PeopleText cleans each detail with FieldText before adding its own separators.
 */
#include "resultslogline.h"

#include <QLocale>

namespace ResultsLog {

QString FieldText(const QString& detail) {
    QString text;
    text.reserve(detail.size());
    // Set while inside a run, so that a pasted CR LF gives one blank; ordinary blanks are all
    // kept.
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

QString PeopleText(const QString& firstName, const QString& surname, const QString& group) {
    return FieldText(firstName) + u' ' + FieldText(surname) + QStringLiteral(", ") +
           FieldText(group);
}

// The date follows the system's locale but the time is fixed, since dateAndTime finds the date's
// end by the time after it.
QString WhenText(const QDateTime& when) {
    return QLocale::system().toString(when.date(), QLocale::ShortFormat) + u' ' +
           when.time().toString(QStringLiteral("HH:mm:ss"));
}

// ParseLineView looks for the two TABs from the end, so the count and grade must stay last.
QByteArray FormatLine(const QDateTime& when, const Entry& entry) {
    const QString line = WhenText(when) + QStringLiteral(" - ") +
                         PeopleText(entry.firstName, entry.secondName, entry.group) + u'\t' +
                         QString::fromUtf16(RightCountField) + QString::number(entry.rightCount) +
                         u'\t' + QString::fromUtf16(GradeField) + entry.grade +
                         QStringLiteral("\r\n");
    return line.toUtf8();
}

} // namespace ResultsLog
