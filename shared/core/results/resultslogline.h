#pragma once
// One line of the results log: what QVA appends for every ended test and what the
// results viewer reads back. The fixed words are part of the file format.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace ResultsLog {

inline constexpr char16_t RightCountField[] = u"Правильных ответов: ";
inline constexpr char16_t GradeField[] = u"Оценка: ";
inline constexpr char16_t InterruptedGrade[] = u"Тест прерван!";

struct Entry {
    QString firstName;
    QString secondName;
    QString group;
    int rightCount = 0;
    QString grade; // "2" to "5", or InterruptedGrade
};

// Date (the system's short form), time HH:mm:ss, " - ", the names, TAB, the count,
// TAB, the grade, CR LF; UTF-8. In the first name, surname and group each run of
// control characters (line breaks and TABs pasted in among them) is written as one
// blank, so that what a student types can neither split a line nor forge a field.
QByteArray FormatLine(const QDateTime& when, const Entry& entry);

// The parts of the line the answer-details log repeats, so that the two pair up: the
// date and time as the line starts, and a detail as the line holds it.
QString WhenText(const QDateTime& when);
QString FieldText(const QString& detail);
// The student and group as the line names them, between " - " and the first TAB:
// first name and surname joined by a blank, ", ", the group, each as FieldText makes it.
QString PeopleText(const QString& firstName, const QString& surname, const QString& group);

} // namespace ResultsLog
