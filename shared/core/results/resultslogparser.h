#pragma once
// Reading a results log line back into its fields, the inverse of FormatLine. The
// fields are taken from the right: the grade after the last TAB, the count after the
// TAB before it, then the time and " - " that follow the date, and the group after the
// last ", ". Names with blanks and groups with commas survive; a group holding ", "
// cannot be told apart from the names and stays with them.
//
// The date stays text here: its form is decided once per file (DateForms,
// ChooseDateForm), because "05/06/26" means nothing until the other lines of the same
// file tell whether days or months come first. Whether the year has two digits or
// four is seen on each line, since machines with other regional settings may append
// to one log.

#include "textcodec.h"

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace ResultsLog {

inline constexpr int InterruptedGradeValue = 0;

struct ParsedLine {
    QString dateText;
    QTime time;
    QString student; // first name and surname as written, joined by their blank
    QString group;
    int rightCount = 0;
    int grade = InterruptedGradeValue; // 2 to 5, or InterruptedGradeValue
};

// One line's bytes without its line end: UTF-8 when they are valid UTF-8 (what QVA
// writes), else Windows-1251 (what the Windows tools wrote); a log may hold both.
QString DecodeLine(QByteArrayView bytes);
// The same with a Windows-1251 decoder kept by a reader of many lines (one is costly
// to make).
QString DecodeLine(QByteArrayView bytes, TextCodec::Decoder& windows1251);

// The fields of a line, or nothing when it is not a results line. A line holding NUL
// characters is never one.
std::optional<ParsedLine> ParseLine(QStringView line);

// The same with the texts left in the line, for a reader that keeps each distinct
// text once instead of a copy per line.
struct ParsedView {
    QStringView dateText;
    QTime time;
    QStringView student;
    QStringView group;
    int rightCount = 0;
    int grade = InterruptedGradeValue;
};
std::optional<ParsedView> ParseLineView(QStringView line);

// The student and the group of a line's PeopleText: the group after the last ", ".
struct PeopleView {
    QStringView student;
    QStringView group;
};
std::optional<PeopleView> SplitPeople(QStringView people);

// A line's date and time alone, as they start it (WhenText): the answer-details log
// repeats them to name the results line of the same test.
struct WhenView {
    QStringView dateText;
    QTime time;
};
std::optional<WhenView> ParseWhen(QStringView when);

// The date forms a log may use, in the order they are tried: the system's short form,
// dd.MM.yyyy, yyyy-MM-dd, then day-first and month-first with slashes, in the order
// the system's own form puts day and month, and last the C locale's "d MMM yyyy", with
// English month names. Forms that differ only in the year's width are listed once.
QStringList DateForms(const QLocale& system);

// The date under one form, its year of two digits or four whatever the form says; a
// two-digit year is 20yy.
QDate ParseDate(QStringView text, const QString& form, const QLocale& system);

// The first form under which every one of the dates parses; when none fits them all,
// the one that fits the most. -1 when there are no dates.
qsizetype ChooseDateForm(const QStringList& dateTexts, const QStringList& forms,
                         const QLocale& system);

// A date text read under the short form of every locale there is (QVA writes the date
// under the regional settings of whoever runs it, so one log may hold any of them):
// each distinct date it gives, with the order of day, month and year of the form that
// read it ("dMy", "Mdy", "yMd"). Digits of other scripts and the marks that order a
// right-to-left text are read as well.
struct DateReading {
    QDate date;
    QString order;
    friend bool operator==(const DateReading&, const DateReading&) = default;
};
QList<DateReading> ReadUnderAnyLocale(QStringView text);

// The order in which a form puts day, month and year: "dMy", "Mdy", "yMd", ...
QString DateOrder(const QString& form);

// The text with each run of digits made one '0' and each run of letters one 'a': the
// dates of one shape ("0/0/0") in one log come from machines that write them one way.
QString DateShape(QStringView text);

} // namespace ResultsLog
