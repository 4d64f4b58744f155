// Reading results log lines back: the fields from the right, both encodings, the date
// forms decided per file, and lines that are not results.

#include "detailsline.h"
#include "detailslines.h"
#include "logfile.h"
#include "resultslogline.h"
#include "resultslogparser.h"
#include "testfiles.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using ResultsLog::ParsedLine;

// Checks how the text of a results log becomes entries again, from the smallest step to the whole
// file. The first tests hand single lines and date texts to ParseLine, ParseWhen, ParseDate and
// ChooseDateForm. The later ones write a log into a temporary folder, let a LogFile with a fixed
// locale update from it and compare its entries. The table-driven tests take their rows from a
// _data slot. The tests share no state, so each can be run alone or in another order.
class ResultsLogReadingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: the slot named like the test plus _data fills
    // the rows, and the test then runs once for each. Renaming one of a pair without the other
    // leaves the test without its columns, so its QFETCH calls fail.
    void theDetailsLinePlacesADateTheLogCannot_data();
    void theDetailsLinePlacesADateTheLogCannot();
    void parsesFields_data();
    void parsesFields();
    void refusesLinesThatAreNoResults_data();
    void refusesLinesThatAreNoResults();
    void readsWhatQvaWrites();
    void readsWindowsToolsLogAppendedByQva();
    void readsTheDateAndTimeAlone_data();
    void readsTheDateAndTimeAlone();

    void parsesDateForms_data();
    void parsesDateForms();
    void choosesOneFormPerFile_data();
    void choosesOneFormPerFile();
    void laterLineChangesHowEveryDateOfTheFileReads();
    void yearWidthIsSeenOnEachLine_data();
    void yearWidthIsSeenOnEachLine();
    void readsTheDateEveryLocaleWrites_data();
    void readsTheDateEveryLocaleWrites();
    void aMixedLogIsReadWhole();
};

// Each row holds a whole line and the six values expected from it. The rows mostly turn on where
// the names end and the group begins: the last ", " before the first TAB decides that, whatever
// the names contain.
void ResultsLogReadingTest::parsesFields_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("grade");

    // The two TABs in front of the count and the grade are part of the tail, so these rows differ
    // only in their head and a failure points to the date, the time, the names or the group.
    const QString tail = QStringLiteral("\tПравильных ответов: 7\tОценка: 4");
    QTest::newRow("plain") << "15.03.2006 10:05:42 - Анна Петрова, 9Б" + tail << "15.03.2006"
                           << "10:05:42"
                           << "Анна Петрова"
                           << "9Б" << 7 << 4;
    QTest::newRow("names with blanks")
        << "15.03.2006 10:05:42 - Анна Мария  Петрова-Водкина, 9Б" + tail << "15.03.2006"
        << "10:05:42"
        << "Анна Мария  Петрова-Водкина"
        << "9Б" << 7 << 4;
    // Two places could split "Ли, Иван, 9Б". Taking the last ", " gives the student "Ли, Иван" and
    // the group "9Б"; taking the first would give "Ли" and "Иван, 9Б".
    QTest::newRow("comma in a name goes to the name")
        << "15.03.2006 10:05:42 - Ли, Иван, 9Б" + tail << "15.03.2006"
        << "10:05:42"
        << "Ли, Иван"
        << "9Б" << 7 << 4;
    // Only a comma followed by a blank separates, so "9Б,вечер" stays whole.
    QTest::newRow("group with a comma but no blank")
        << "15.03.2006 10:05:42 - Анна Петрова, 9Б,вечер" + tail << "15.03.2006"
        << "10:05:42"
        << "Анна Петрова"
        << "9Б,вечер" << 7 << 4;
    // The price of splitting at the last ", ": a group written as "9Б, вечер" can't be told from a
    // name with a comma, so "9Б" ends up with the student.
    QTest::newRow("group holding \", \" stays with the names")
        << "15.03.2006 10:05:42 - Анна Петрова, 9Б, вечер" + tail << "15.03.2006"
        << "10:05:42"
        << "Анна Петрова, 9Б"
        << "вечер" << 7 << 4;
    // After the " - " that ends the head, " , " is left. Splitting it at ", " leaves one blank as
    // the student, the one that stands between first and last name, and an empty group. Neither is
    // trimmed or refused.
    QTest::newRow("empty names and group") << "15.03.2006 10:05:42 -  , " + tail << "15.03.2006"
                                           << "10:05:42"
                                           << " "
                                           << "" << 7 << 4;
    // The " - " that ends the head is the one right after the time. Looking for the last one
    // instead would cut "Анна" off the name.
    QTest::newRow("\" - \" inside a name")
        << "15.03.2006 10:05:42 - Анна - Петрова, 9Б" + tail << "15.03.2006"
        << "10:05:42"
        << "Анна - Петрова"
        << "9Б" << 7 << 4;
    // The date itself holds blanks, so it can't be ended at the first one: the time is the last
    // word before " - " and everything in front of it is the date text. The hour is written as 9
    // and expected as 09 because the test formats the parsed time with HH.
    QTest::newRow("date with blanks, one-digit hour")
        << "22 Dec 2026 9:05:42 - A B, C" + tail << "22 Dec 2026"
        << "09:05:42"
        << "A B"
        << "C" << 7 << 4;
    // The text of an interrupted test stands where the grade digit would, and is turned into a
    // number of its own. The count of right answers is still read from such a line.
    QTest::newRow("interrupted")
        << QStringLiteral(
               "15.03.2006 10:05:42 - A B, C\tПравильных ответов: 2\tОценка: Тест прерван!")
        << "15.03.2006"
        << "10:05:42"
        << "A B"
        << "C" << 2 << ResultsLog::InterruptedGradeValue;
    // Zero is a valid count and must not be mistaken for a missing one.
    QTest::newRow("zero right, grade 2")
        << QStringLiteral("15.03.2006 10:05:42 - A B, C\tПравильных ответов: 0\tОценка: 2")
        << "15.03.2006"
        << "10:05:42"
        << "A B"
        << "C" << 0 << 2;
}

// A failed QVERIFY leaves the test at once, so parsed holds a value wherever it is dereferenced
// below.
void ResultsLogReadingTest::parsesFields() {
    QFETCH(QString, line);
    const std::optional<ParsedLine> parsed = ResultsLog::ParseLine(line);
    QVERIFY(parsed);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, student);
    QFETCH(QString, group);
    QFETCH(int, right);
    QFETCH(int, grade);
    QCOMPARE(parsed->dateText, date);
    QCOMPARE(parsed->time.toString(u"HH:mm:ss"), time);
    QCOMPARE(parsed->student, student);
    QCOMPARE(parsed->group, group);
    QCOMPARE(parsed->rightCount, right);
    QCOMPARE(parsed->grade, grade);
}

// Lines that must give no result at all rather than a partly filled one.
void ResultsLogReadingTest::refusesLinesThatAreNoResults_data() {
    QTest::addColumn<QString>("line");
    // This head is accepted in parsesFields, so the rows built on it are refused for what follows
    // the head.
    const QString head = QStringLiteral("15.03.2006 10:05:42 - A B, C");
    QTest::newRow("empty") << QString();
    QTest::newRow("text") << QStringLiteral("Журнал класса 9Б");
    QTest::newRow("one TAB") << head + QStringLiteral("\tОценка: 4");
    QTest::newRow("grade 6") << head + QStringLiteral("\tПравильных ответов: 7\tОценка: 6");
    // The grade field has to match to its end; a trailing blank is not trimmed away.
    QTest::newRow("grade with a blank after")
        << head + QStringLiteral("\tПравильных ответов: 7\tОценка: 4 ");
    QTest::newRow("count not a number")
        << head + QStringLiteral("\tПравильных ответов: семь\tОценка: 4");
    // Eleven digits: 12345678901 is above 2147483647, the largest 32-bit int, and has to be
    // refused instead of wrapping round to some other count.
    QTest::newRow("count too long")
        << head + QStringLiteral("\tПравильных ответов: 12345678901\tОценка: 4");
    QTest::newRow("fields swapped") << head + QStringLiteral("\tОценка: 4\tПравильных ответов: 7");
    QTest::newRow("no time") << QStringLiteral(
        "15.03.2006 - A B, C\tПравильных ответов: 7\tОценка: 4");
    // The shape of the time is right but its value is not, so matching digits and colons alone
    // would let this line through.
    QTest::newRow("hour 25") << QStringLiteral(
        "15.03.2006 25:05:42 - A B, C\tПравильных ответов: 7\tОценка: 4");
    QTest::newRow("no \", \" before the group")
        << QStringLiteral("15.03.2006 10:05:42 - A B C\tПравильных ответов: 7\tОценка: 4");
    // Latin B occurs once in this line, so the replacement turns just the last name into a NUL.
    // The rest is a well-formed line, which leaves the NUL as the only ground for refusing it.
    QTest::newRow("NUL in a name")
        << QStringLiteral("15.03.2006 10:05:42 - A B, C\tПравильных ответов: 7\tОценка: 4")
               .replace(u'B', QChar(u'\0'));
}

void ResultsLogReadingTest::refusesLinesThatAreNoResults() {
    QFETCH(QString, line);
    QVERIFY(!ResultsLog::ParseLine(line));
}

// Writes a line and reads it back. The trip does not return the same fields: first and last name
// come back joined by a blank, and since the group holds ", ", its first part "9Б" comes back at
// the end of the student.
void ResultsLogReadingTest::readsWhatQvaWrites() {
    const ResultsLog::Entry written{QStringLiteral("Анна Мария"), QStringLiteral("Петрова"),
                                    QStringLiteral("9Б, вечер"), 3,
                                    QString::fromUtf16(ResultsLog::InterruptedGrade)};
    const QDateTime when(QDate(2026, 12, 22), QTime(10, 5, 42));
    QByteArray line = ResultsLog::FormatLine(when, written);
    QVERIFY(line.endsWith("\r\n"));
    // FormatLine ends the line with CR LF, while the text decoded and parsed here must come
    // without its line end; otherwise the grade field would have two characters too many.
    line.chop(2);
    const std::optional<ParsedLine> parsed = ResultsLog::ParseLine(ResultsLog::DecodeLine(line));
    QVERIFY(parsed);
    QCOMPARE(parsed->student, QStringLiteral("Анна Мария Петрова, 9Б"));
    QCOMPARE(parsed->group, QStringLiteral("вечер"));
    QCOMPARE(parsed->grade, ResultsLog::InterruptedGradeValue);
    QCOMPARE(parsed->rightCount, 3);
    // The date is written in the form of the locale the test happens to run under, so no fixed
    // text can be expected. The form is chosen under that same locale instead, and has to give the
    // day back. The 22nd can't be a month, so day and month can't be swapped unnoticed.
    const QStringList forms = ResultsLog::DateForms(QLocale::system());
    const qsizetype form = ResultsLog::ChooseDateForm({parsed->dateText}, forms, QLocale::system());
    QCOMPARE(ResultsLog::ParseDate(parsed->dateText, forms[form], QLocale::system()), when.date());
}

// A log begun by the Windows tools (Windows-1251, CR LF) and appended to by QVA (UTF-8).
void ResultsLogReadingTest::readsWindowsToolsLogAppendedByQva() {
    // The locale is passed in, so how the dates read does not depend on the machine running the
    // test.
    Results::LogFile log(QStringLiteral(QVA_TEST_DATA "/results-windows-tools-then-qva.txt"),
                         QLocale(QLocale::Russian, QLocale::Russia));
    log.update(true);
    QCOMPARE(log.status(), LogTail::Status::Read);
    QVERIFY(log.unreadable().isEmpty());
    const QList<Results::Entry>& entries = log.entries();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[0].student, QStringLiteral("Анна Петрова"));
    QCOMPARE(entries[0].group, QStringLiteral("9Б"));
    QCOMPARE(entries[0].when, QDateTime(QDate(2006, 3, 15), QTime(10, 5, 42)));
    QCOMPARE(entries[0].grade, 4);
    QCOMPARE(entries[1].student, QStringLiteral("Иван Сергеевич Ли"));
    QVERIFY(entries[1].interrupted());
    QCOMPARE(entries[2].student, QStringLiteral("Ёлка Щукина"));
    QCOMPARE(entries[2].group, QStringLiteral("10А,вечер"));
    QCOMPARE(entries[2].rightCount, 10);
    QCOMPARE(entries[3].student, QStringLiteral("Пётр Ng"));
    QCOMPARE(entries[3].group, QStringLiteral("11 \"Б\""));
    QCOMPARE(entries[3].when.date(), QDate(2026, 12, 22));
    QCOMPARE(entries[3].line, 4);
}

// The date-time text a details line repeats reads as the results line's head does.
void ResultsLogReadingTest::readsTheDateAndTimeAlone_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("date"); // empty: not a date and a time
    QTest::addColumn<QTime>("time");
    QTest::newRow("digits") << "22.12.2026 10:05:42"
                            << "22.12.2026" << QTime(10, 5, 42);
    QTest::newRow("blanks in the date") << "22 Dec 2026 9:05:42"
                                        << "22 Dec 2026" << QTime(9, 5, 42);
    // Here the time must end the text. A caller with a whole results line has to cut it before " -
    // " first.
    QTest::newRow("more after the time") << "22.12.2026 10:05:42 - Анна"
                                         << "" << QTime();
    QTest::newRow("no such hour") << "22.12.2026 25:05:42"
                                  << "" << QTime();
    QTest::newRow("no time") << "22.12.2026"
                             << "" << QTime();
    // A time with nothing but a blank before it is refused. An accepted text thus has a date that
    // is not empty, which is why an empty date column can stand for a refusal.
    QTest::newRow("no date") << " 10:05:42"
                             << "" << QTime();
}

void ResultsLogReadingTest::readsTheDateAndTimeAlone() {
    QFETCH(QString, when);
    QFETCH(QString, date);
    QFETCH(QTime, time);
    const std::optional<ResultsLog::WhenView> read = ResultsLog::ParseWhen(when);
    // One check covers both directions: a text with an expected date must be read, and one without
    // must not.
    QCOMPARE(read.has_value(), !date.isEmpty());
    if (read) {
        QCOMPARE(read->dateText.toString(), date);
        QCOMPARE(read->time, time);
    }
}

// The form is given here and not chosen, so these rows show what a single form accepts. An invalid
// QDate as the expected value means the text must be refused.
void ResultsLogReadingTest::parsesDateForms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QDate>("date");

    QTest::newRow("dd.MM.yyyy") << "15.03.2006"
                                << "dd.MM.yyyy" << QDate(2006, 3, 15);
    QTest::newRow("dd.MM.yy is 20yy") << "15.03.06"
                                      << "dd.MM.yy" << QDate(2006, 3, 15);
    // The century has to be settled before the day is checked: 1900 was no leap year and 2000 was.
    // Reading the text as 29.02.1900 and adding a hundred years afterwards would find no such day.
    QTest::newRow("29.02.00 is a date in 2000") << "29.02.00"
                                                << "dd.MM.yy" << QDate(2000, 2, 29);
    QTest::newRow("yyyy-MM-dd") << "2026-12-22"
                                << "yyyy-MM-dd" << QDate(2026, 12, 22);
    // This row and the next read the same text, "5/3/26", as 5 March and as 3 May. The form alone
    // makes the difference.
    QTest::newRow("d/M/yy") << "5/3/26"
                            << "d/M/yy" << QDate(2026, 3, 5);
    QTest::newRow("M/d/yy") << "5/3/26"
                            << "M/d/yy" << QDate(2026, 5, 3);
    QTest::newRow("M/d/yyyy") << "12/22/2026"
                              << "M/d/yyyy" << QDate(2026, 12, 22);
    QTest::newRow("day 31 of April") << "31.04.2026"
                                     << "dd.MM.yyyy" << QDate();
    // A doubled letter asks for two digits, while the single d and M of the forms above take one
    // or two, as in "5/3/26" and "12/22/2026".
    QTest::newRow("dd needs two digits") << "5.03.2006"
                                         << "dd.MM.yyyy" << QDate();
    QTest::newRow("trailing text") << "15.03.2006x"
                                   << "dd.MM.yyyy" << QDate();
    QTest::newRow("month names") << "22 Dec 2026"
                                 << "d MMM yyyy" << QDate(2026, 12, 22);
    // The year's width is taken from the text and not from the form: this row and the next two
    // cross the widths both ways. Two or four digits are accepted, three are not.
    QTest::newRow("two digits under a four-digit form") << "15.03.06"
                                                        << "dd.MM.yyyy" << QDate(2006, 3, 15);
    QTest::newRow("four digits under a two-digit form") << "15.03.2006"
                                                        << "dd.MM.yy" << QDate(2006, 3, 15);
    QTest::newRow("month names, two-digit year") << "22 Dec 26"
                                                 << "d MMM yyyy" << QDate(2026, 12, 22);
    QTest::newRow("three digits are no year") << "15.03.206"
                                              << "dd.MM.yyyy" << QDate();
}

// The C locale has English month names on every machine, which the "Dec" rows need.
void ResultsLogReadingTest::parsesDateForms() {
    QFETCH(QString, text);
    QFETCH(QString, form);
    QFETCH(QDate, date);
    QCOMPARE(ResultsLog::ParseDate(text, form, QLocale::c()), date);
}

void ResultsLogReadingTest::choosesOneFormPerFile_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("form");

    QTest::newRow("Russian dates under any system")
        << "en_US" << QStringList{"15.03.2006", "01.04.2006"} << "dd.MM.yyyy";
    // The chosen form says yyyy although the year has two digits. That is enough, because
    // ParseDate reads either width under it.
    QTest::newRow("two-digit years") << "ru_RU" << QStringList{"15.03.06"} << "dd.MM.yyyy";
    QTest::newRow("ISO") << "ru_RU" << QStringList{"2026-12-22"} << "yyyy-MM-dd";
    // Both dates fit either order, so the locale decides. The same "5/3/26" gives the month first
    // here and the day first in the next two rows.
    QTest::newRow("ambiguous: the system puts the month first")
        << "en_US" << QStringList{"5/3/26", "6/4/26"} << "M/d/yy";
    QTest::newRow("ambiguous: the system puts the day first")
        << "en_GB" << QStringList{"5/3/26", "6/4/26"} << "d/M/yy";
    QTest::newRow("ambiguous: a Russian system puts the day first")
        << "ru_RU" << QStringList{"5/3/26"} << "d/M/yy";
    // There is no month 13, so the second date fits only with the day first. This outweighs the
    // American order, and "5/3/26" becomes 5 March along with it.
    QTest::newRow("one day above 12 decides against the system")
        << "en_US" << QStringList{"5/3/26", "13/4/26"} << "d/M/yy";
    QTest::newRow("month names of a machine without regional settings")
        << "ru_RU" << QStringList{"25 Dec 2026", "5 Mar 2024"} << "d MMM yyyy";
    // Two of the three texts fit. One damaged date must not leave the file without a form.
    QTest::newRow("none fits all: the one fitting most")
        << "ru_RU" << QStringList{"15.03.2006", "16.03.2006", "junk"} << "dd.MM.yyyy";
}

void ResultsLogReadingTest::choosesOneFormPerFile() {
    QFETCH(QString, system);
    QFETCH(QStringList, dates);
    QFETCH(QString, form);
    const QLocale locale(system);
    // The list of forms depends on the locale too, and the choice is an index into exactly this
    // list, so it must be checked before it is used and not be applied to a list made for another
    // locale.
    const QStringList forms = ResultsLog::DateForms(locale);
    const qsizetype chosen = ResultsLog::ChooseDateForm(dates, forms, locale);
    QVERIFY(chosen >= 0);
    QCOMPARE(forms[chosen], form);
}

// "05/06/26" reads day-first on a British system, until a line with "06/13/26" shows
// the whole file is month-first: the earlier entry moves from June to May.
void ResultsLogReadingTest::laterLineChangesHowEveryDateOfTheFileReads() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QVA.txt"));
    const QByteArray tail = "\tПравильных ответов: 7\tОценка: 4\r\n";
    QVERIFY(TestFiles::writeBytes(path, "05/06/26 10:00:00 - A B, C" + tail));
    Results::LogFile log(path, QLocale(QStringLiteral("en_GB")));
    log.update();
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries()[0].when.date(), QDate(2026, 6, 5));

    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("06/13/26 10:00:00 - D E, C" + tail);
    // Closing writes out what QFile still buffers; without it the update below might not see the
    // new line.
    file.close();
    const Results::LogFile::Change change = log.update();
    // The second update doesn't only add an entry, it also changes the first one. The rebuilt flag
    // is what tells a caller that the entries it already has no longer hold.
    QVERIFY(change.rebuilt);
    QCOMPARE(log.entries().size(), 2);
    QCOMPARE(log.entries()[0].when.date(), QDate(2026, 5, 6));
    QCOMPARE(log.entries()[1].when.date(), QDate(2026, 6, 13));
}

// Machines with other regional settings append to one log: the year's width is read
// on each line, the order of day and month once for the file.
void ResultsLogReadingTest::yearWidthIsSeenOnEachLine_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QList<QDate>>("expected");
    QTest::newRow("Russian dates, both widths")
        << "ru_RU" << QStringList{"05.03.2024", "06.03.24", "07.03.2024"}
        << QList<QDate>{{2024, 3, 5}, {2024, 3, 6}, {2024, 3, 7}};
    // The short year comes first, so a width taken from the first line and applied to the rest
    // would go wrong here.
    QTest::newRow("the minority form first") << "ru_RU" << QStringList{"06.03.24", "05.03.2024"}
                                             << QList<QDate>{{2024, 3, 6}, {2024, 3, 5}};
    QTest::newRow("month first on an American system")
        << "en_US" << QStringList{"3/5/2024", "3/6/24"} << QList<QDate>{{2024, 3, 5}, {2024, 3, 6}};
    QTest::newRow("day first on a British system")
        << "en_GB" << QStringList{"05/03/2024", "06/03/24"}
        << QList<QDate>{{2024, 3, 5}, {2024, 3, 6}};
    QTest::newRow("month names on a Russian system")
        << "ru_RU" << QStringList{"25 Dec 2026", "5 Mar 24"}
        << QList<QDate>{{2026, 12, 25}, {2024, 3, 5}};
    // American order alone would make "5/3/2024" the 3rd of May. The 13 on the other line rules
    // that out for the whole file, although the two lines differ in the year's width: 5 March and
    // 13 April.
    QTest::newRow("a day above 12 on a short-year line settles the order for all")
        << "en_US" << QStringList{"5/3/2024", "13/4/24"}
        << QList<QDate>{{2024, 3, 5}, {2024, 4, 13}};
}

void ResultsLogReadingTest::yearWidthIsSeenOnEachLine() {
    QFETCH(QString, system);
    QFETCH(QStringList, dates);
    QFETCH(QList<QDate>, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QVA.txt"));
    QByteArray content;
    for (const QString& date : dates)
        content += date.toUtf8() + " 10:00:00 - A B, C\tПравильных ответов: 7\tОценка: 4\r\n";
    QVERIFY(TestFiles::writeBytes(path, content));
    Results::LogFile log(path, QLocale(system));
    log.update();
    QCOMPARE(log.unreadableCount(), 0);
    QList<QDate> read;
    for (const Results::Entry& entry : log.entries())
        read.append(entry.when.date());
    QCOMPARE(read, expected);
}

namespace {

// Builds one whole log line in UTF-8 with the time, group, count and grade fixed. The time
// 10:00:00 matters to the details test below, which repeats it.
QByteArray resultLine(const QString& date, const char* student) {
    return date.toUtf8() + " 10:00:00 - " + student + ", 9Б\tПравильных ответов: 7\tОценка: 4\r\n";
}

} // namespace

// QVA writes the date under the regional settings of whoever runs it: one student with
// another locale appends a line of that locale's form to a log of Russian lines.
void ResultsLogReadingTest::readsTheDateEveryLocaleWrites_data() {
    QTest::addColumn<QString>("locale");
    QStringList names;
    // If the command can't be started or takes too long, names stays empty here and the rows come
    // from Qt's own locales alone.
    QProcess installed; // the system's own, as a student may set them
    installed.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    if (installed.waitForFinished(10000))
        names = QString::fromLocal8Bit(installed.readAllStandardOutput())
                    .split(u'\n', Qt::SkipEmptyParts);
    // And one locale of each date form and digits Qt knows, which any installed locale
    // takes its form from.
    QSet<QString> forms;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        // The zero digit is part of the key because two locales may share a date form and still
        // write it with different digits; both are then kept.
        if (!forms.contains(locale.dateFormat(QLocale::ShortFormat) + locale.zeroDigit())) {
            forms.insert(locale.dateFormat(QLocale::ShortFormat) + locale.zeroDigit());
            names.append(locale.name());
        }
    }
    // The date form is part of the row's name, so a failure shows at once which form was not read.
    for (const QString& name : names)
        QTest::newRow(qPrintable(name + u' ' + QLocale(name).dateFormat(QLocale::ShortFormat)))
            << name;
}

void ResultsLogReadingTest::readsTheDateEveryLocaleWrites() {
    QFETCH(QString, locale);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pc01.txt"));
    // The 23rd is written between Russian lines of the 22nd and the 24th, so the date under test
    // stands in its natural order and its day can't be taken for a month.
    const QString written = QLocale(locale).toString(QDate(2026, 12, 23), QLocale::ShortFormat);
    QVERIFY(TestFiles::writeBytes(path, resultLine("22.12.2026", "А Б") +
                                            resultLine(written, "В Г") +
                                            resultLine("24.12.2026", "Д Е")));
    Results::LogFile log(path, QLocale(QStringLiteral("ru_RU")));
    log.update();
    QCOMPARE(log.unreadableCount(), 0);
    const QList<Results::Entry> entries = log.entries();
    QCOMPARE(entries.size(), 3);
    // The date must be right and also not marked unsure. The message shows the text as written,
    // which the locale's name alone wouldn't tell.
    QVERIFY2(entries[1].when.date() == QDate(2026, 12, 23) && !entries[1].dateUnsure,
             qPrintable(written + QStringLiteral(" → ") + entries[1].when.toString(Qt::ISODate)));
}

// Lines of several regional forms in one log: each is read; a date whose day and month
// nothing places is shown marked, never left out.
void ResultsLogReadingTest::aMixedLogIsReadWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pc01.txt"));
    QVERIFY(TestFiles::writeBytes(
        path, resultLine("05/06/26", "Один") +      // day or month first: nothing tells
                  resultLine("11.12.2026", "Два") + // Russian
                  resultLine("12/11/26", "Три") +   // placed by the lines around it
                  resultLine("13.12.2026", "Четыре") + resultLine("21/12/2026", "Пять") + // en_GB
                  resultLine("12/22/26", "Шесть") +                                       // en_US
                  resultLine("22 Dec 2026", "Семь") +                                     // C
                  resultLine("99/99/99", "Восемь")));
    Results::LogFile log(path, QLocale(QStringLiteral("ru_RU")));
    log.update();
    QCOMPARE(log.unreadableCount(), 0);
    const QList<Results::Entry> entries = log.entries();
    QCOMPARE(entries.size(), 8);
    // An empty date stands for an entry that must be marked unsure. "12/11/26" could be 12
    // November, but 11 December fits between the 11th and the 13th around it. "12/22/26" needs no
    // neighbours, as there is no month 22.
    const QList<QDate> sure{{},
                            {2026, 12, 11},
                            {2026, 12, 11},
                            {2026, 12, 13},
                            {2026, 12, 21},
                            {2026, 12, 22},
                            {2026, 12, 22},
                            {}};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const bool unsure = !sure[i].isValid();
        QVERIFY2(entries[i].dateUnsure == unsure, qPrintable(QString::number(i)));
        if (!unsure)
            QCOMPARE(entries[i].when.date(), sure[i]);
    }
    QCOMPARE(entries[0].writtenDate, QStringLiteral("05/06/26"));
    // Although unsure, the entry still carries one of its two possible dates. The test accepts
    // either, since the mark and the text as written are what count.
    QVERIFY(QList<QDate>({{2026, 6, 5}, {2026, 5, 6}}).contains(entries[0].when.date()));
    // This text is no date in any order, yet it stays in the log as an entry with the text kept,
    // and is not counted as unreadable.
    QCOMPARE(entries[7].writtenDate, QStringLiteral("99/99/99"));
}

void ResultsLogReadingTest::theDetailsLinePlacesADateTheLogCannot_data() {
    QTest::addColumn<QString>("at"); // the details line's, on the machine's clock
    QTest::addColumn<QDate>("date"); // invalid: still unsure
    QTest::newRow("5 June") << "2026-06-05T10:00:01+03:00" << QDate(2026, 6, 5);
    QTest::newRow("6 May") << "2026-05-06T10:00:01-05:00" << QDate(2026, 5, 6);
    // 1 July is neither 5 June nor 6 May. The details line may only choose between the readings
    // the log's text allows, not bring in a date of its own, so the entry stays unsure.
    QTest::newRow("neither reading") << "2026-07-01T10:00:01+03:00" << QDate();
}

// "05/06/26" in a log whose other date is of another form, so that nothing there tells
// day from month: its test's details line (format 2) says them.
void ResultsLogReadingTest::theDetailsLinePlacesADateTheLogCannot() {
    QFETCH(QString, at);
    QFETCH(QDate, date);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pc01.txt"));
    QVERIFY(TestFiles::writeBytes(path, resultLine("05/06/26", "Анна Петрова") +
                                            resultLine("11.12.2026", "Вера")));
    DetailsLines::TakenTest t;
    t.version = 2;
    // Repeats the head of the first results line, with the time resultLine writes. Change one and
    // the other has to follow.
    t.when = QStringLiteral("05/06/26 10:00:00");
    t.at = at;
    t.items = {{0, 1, true, 3.0}};
    // The path of the details file is derived from the log's path, and the file has to be there
    // before update() runs.
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(path), DetailsLines::detailsLine(t)));
    Results::LogFile log(path, QLocale(QStringLiteral("ru_RU")));
    log.update();
    // Shows that the details line was really read. Without this check the row that stays unsure
    // would pass even if the file had been ignored.
    QCOMPARE(log.attempts().size(), 1);
    const QList<Results::Entry> entries = log.entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].dateUnsure, !date.isValid());
    if (date.isValid())
        QCOMPARE(entries[0].when.date(), date);
}

// Runs the tests under a QCoreApplication, so no display is needed. The include after it brings in
// the meta-object code, which a Q_OBJECT class declared in a .cpp file needs in order to link.
QTEST_GUILESS_MAIN(ResultsLogReadingTest)
#include "tst_resultslogreading.moc"
