// What the viewer makes of the entries, without a window: sorting, the filters, the
// rules by which names and groups compare, the summary figures and the CSV bytes.

#include "comparisonrules.h"
#include "csvexport.h"
#include "entriesfilter.h"
#include "entriesmodel.h"
#include "summary.h"

#include <QSignalSpy>
#include <QTest>

using Results::EntriesFilter;
using Results::EntriesModel;
using Results::Entry;
using Outcome = EntriesFilter::Outcome;

// Checks the results viewer's logic on small hand-made lists of tests, with expected rows, figures
// and bytes written out in full. Entries go into a model, a filter on top of it picks and orders
// them, and the tests read back the filter's rows; the summary, the comparison rules and the CSV
// writer are also called directly with entries or text. One model and one filter serve the whole
// class: the rows are put back before every test, while criteria and sort order are set by the
// tests themselves. The metatype declared here lets an outcome be a column of the test data.
Q_DECLARE_METATYPE(Outcome)

namespace {

// Stands in the grade field in place of a grade, so sums and averages have to leave it out; when
// sorted it comes below 2.
constexpr int Interrupted = ResultsLog::InterruptedGradeValue;

// The time is always 10:00, which is why the CSV rows expected below all read 10:00:00. The last
// argument is the number of right answers and comes after the grade, whereas the CSV writes it
// before the grade.
Entry entry(const QString& student, const QString& group, QDate date, int grade, int right = 5) {
    Entry e;
    e.when = QDateTime(date, QTime(10, 0));
    e.student = student;
    e.group = group;
    e.rightCount = right;
    e.grade = grade;
    e.file = QStringLiteral("a.txt");
    e.line = 1;
    return e;
}

// Nine tests of two groups over three days; text order of the dates is not their order.
QList<Entry> classEntries() {
    // The expected figures below are counted from this list: seven finished tests with grades
    // adding up to 28, and two interrupted ones. A row changed here changes the filter, sort and
    // summary expectations together.
    return {entry("Анна Петрова", "9А", QDate(2026, 1, 9), 5),
            entry("Борис Ли", "9А", QDate(2025, 12, 10), 3),
            entry("Вера Ким", "9А", QDate(2026, 1, 9), Interrupted, 1),
            entry("Глеб Орлов", "9Б", QDate(2026, 1, 10), 4),
            entry("Дина Орлова", "9Б", QDate(2026, 1, 10), 4),
            entry("Ева Петрова", "9Б", QDate(2025, 12, 10), 2),
            entry("Жанна Ли", "9Б", QDate(2026, 1, 9), 5),
            entry("Зоя Ким", "9Б", QDate(2026, 1, 10), Interrupted, 0),
            entry("Илья Пётров", "9А", QDate(2026, 1, 10), 5)};
}

// Reads the rows in the order the filter shows them and keeps the first word of the name, so one
// comparison checks both which rows passed and their order. First names in the test lists must
// stay distinct for this to tell rows apart.
QStringList students(const EntriesFilter& filter) {
    QStringList list;
    for (const Entry& e : filter.shownEntries())
        list << e.student.section(u' ', 0, 0);
    return list;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared; a slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once for each row of it.
class ResultsViewsTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void sortsDatesAsDatesAndGradesAsNumbers();
    void aLargeViewIsMadeAsideAndOnlyTheLastAskedIsShown();
    void filters_data();
    void filters();
    void summaryCountsGradesPerGroupAndInAll();
    void summaryOfNothing();

    void groupsCompare_data();
    void groupsCompare();
    void nameSearch_data();
    void nameSearch();
    void groupShownInItsMostFrequentSpelling_data();
    void groupShownInItsMostFrequentSpelling();
    void spellingsOfAGroupAreOneInFilterAndSummary();
    void searchFollowsRowsAddedAndReplaced();

    void csvCells_data();
    void csvCells();
    void formulaSafe_data();
    void formulaSafe();
    void csvFileHasMarkHeaderAndLineEnds();
    void anUnsureDateIsShownAsWrittenAndMarked();

private:
    // Declared before the filter that reads from it, so it is destroyed after the filter.
    EntriesModel m_model;
    // Lives through the whole run, so a sort or criterion set in one test can still be there in
    // the next. A test should set what its expectation depends on.
    EntriesFilter m_filter;
};

// Runs before each test and before each data row. It renews the rows only and calls none of the
// filter's setters for criteria or order.
void ResultsViewsTest::init() {
    m_model.setEntries(classEntries());
    m_filter.setSourceModel(&m_model);
}

void ResultsViewsTest::sortsDatesAsDatesAndGradesAsNumbers() {
    m_filter.sort(EntriesModel::When, Qt::AscendingOrder);
    QCOMPARE(m_filter.entry(0).when.date(), QDate(2025, 12, 10));
    // Day-first text would put 10.12.2025 after 10.01.2026, so December in the first row and
    // January in the last shows that dates are compared.
    QCOMPARE(m_filter.entry(8).when.date(), QDate(2026, 1, 10));

    m_filter.sort(EntriesModel::Grade, Qt::AscendingOrder);
    // Вера and Зоя were interrupted and take the first two rows, ahead of the lowest real grade,
    // 2, at index 2.
    QVERIFY(m_filter.entry(0).interrupted());
    QVERIFY(m_filter.entry(1).interrupted());
    QCOMPARE(m_filter.entry(2).grade, 2);
    QCOMPARE(m_filter.entry(8).grade, 5);

    // A row appended later takes its place in the order.
    m_model.appendEntries({entry("Яна", "9А", QDate(2020, 1, 1), 3)});
    m_filter.sort(EntriesModel::When, Qt::DescendingOrder);
    // Ten rows now; 2020 is the oldest date, so in descending order it stands last, at index 9.
    QCOMPARE(m_filter.entry(9).student, QStringLiteral("Яна"));
}

// Views of many rows are made in a worker thread: the table goes on showing the last
// view until the new one is ready, and of views asked for in a row only the last is
// shown, with its summary.
void ResultsViewsTest::aLargeViewIsMadeAsideAndOnlyTheLastAskedIsShown() {
    EntriesFilter filter;
    // The order is asked for before there is a model; the check of the first row's date further
    // down relies on the filter keeping it when the model arrives.
    filter.sort(EntriesModel::When, Qt::AscendingOrder);
    filter.setSourceModel(&m_model);
    // Set after the model, so that the first view of nine rows is made at once under the default
    // limit. With a limit of 0 the two requests below go to the worker, even for this few rows.
    filter.setRowsMadeAtOnce(0);
    // Connected after the first view is in place, so that it counts only the changes caused by the
    // two requests below.
    QSignalSpy busy(&filter, &EntriesFilter::busyChanged);
    filter.setGroup(QStringLiteral("9А"));
    filter.sort(EntriesModel::Grade, Qt::DescendingOrder);
    // No event loop runs between the requests and the next checks, so the finished view cannot
    // take the old one's place before they are made.
    QVERIFY(filter.busy());
    QCOMPARE(filter.rowCount(), 9); // the last view still
    QCOMPARE(filter.entry(0).when.date(), QDate(2025, 12, 10));
    QTRY_VERIFY(!filter.busy());
    QCOMPARE(busy.count(), 2); // on, once, and off
    // Анна and Илья both have a 5 and stay in model order, although the sort is descending; Вера,
    // interrupted, comes last.
    QCOMPARE(students(filter), (QStringList{"Анна", "Илья", "Борис", "Вера"}));
    // The summary belongs to the shown view: three finished tests and the interrupted one of 9А.
    QCOMPARE(filter.view().summary.all.tests, 4);
    // The list of groups ignores the group filter; otherwise choosing 9А would leave no other
    // group to choose.
    QCOMPARE(filter.view().groups, (QStringList{"9А", "9Б"})); // of all rows
    QTest::qWait(50);
    QCOMPARE(students(filter).size(), 4); // no earlier view came after it
}

void ResultsViewsTest::filters_data() {
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("group"); // empty: all
    // An invalid date leaves that end of the range open.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("shown"); // first names, in model order

    QTest::newRow("nothing") << ""
                             << "" << QDate() << QDate() << Outcome::All
                             << QStringList{"Анна", "Борис", "Вера", "Глеб", "Дина",
                                            "Ева",  "Жанна", "Зоя",  "Илья"};
    QTest::newRow("name, any case, any part, ё as е")
        << "петров"
        << "" << QDate() << QDate() << Outcome::All << QStringList{"Анна", "Ева", "Илья"};
    QTest::newRow("name typed with ё")
        << "ПЁТР"
        << "" << QDate() << QDate() << Outcome::All << QStringList{"Анна", "Ева", "Илья"};
    QTest::newRow("group") << ""
                           << "9А" << QDate() << QDate() << Outcome::All
                           << QStringList{"Анна", "Борис", "Вера", "Илья"};
    // Both ends of the range are included: the same day at both ends finds the tests of that day,
    // though they were taken at 10:00.
    QTest::newRow("one day") << ""
                             << "" << QDate(2026, 1, 9) << QDate(2026, 1, 9) << Outcome::All
                             << QStringList{"Анна", "Вера", "Жанна"};
    // Two criteria must hold together: 9Б has five tests, and the date drops Ева (December) and
    // Жанна (9 January). Зоя stays, since an interrupted test passes when all outcomes are asked
    // for.
    QTest::newRow("from a day on") << ""
                                   << "9Б" << QDate(2026, 1, 10) << QDate() << Outcome::All
                                   << QStringList{"Глеб", "Дина", "Зоя"};
    QTest::newRow("up to a day") << ""
                                 << "" << QDate() << QDate(2025, 12, 31) << Outcome::All
                                 << QStringList{"Борис", "Ева"};
    QTest::newRow("finished of a group") << ""
                                         << "9Б" << QDate() << QDate() << Outcome::Finished
                                         << QStringList{"Глеб", "Дина", "Ева", "Жанна"};
    QTest::newRow("interrupted") << ""
                                 << "" << QDate() << QDate() << Outcome::Interrupted
                                 << QStringList{"Вера", "Зоя"};
    // A group is compared as a whole, unlike a name: "9" is the beginning of both groups and
    // matches neither.
    QTest::newRow("no group of that name")
        << ""
        << "9" << QDate() << QDate() << Outcome::All << QStringList{};
}

void ResultsViewsTest::filters() {
    QFETCH(QString, student);
    QFETCH(QString, group);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, shown);
    m_filter.setStudentText(student);
    // Results without a group form a group of their own in the viewer, so showing all groups has
    // its own call; the empty text means "all" only in this table.
    if (group.isEmpty())
        m_filter.setAllGroups();
    else
        m_filter.setGroup(group);
    m_filter.setDateRange(from, to);
    m_filter.setOutcome(outcome);
    // Column -1 goes back to the model's order, in which the expected names are listed; an earlier
    // test leaves the shared filter sorted by date.
    m_filter.sort(-1);
    QCOMPARE(students(m_filter), shown);
}

void ResultsViewsTest::summaryCountsGradesPerGroupAndInAll() {
    const Results::Summary summary = Results::Summary::of(classEntries());
    QCOMPARE(summary.all.tests, 9);
    QCOMPARE(summary.all.interrupted, 2);
    QCOMPARE(summary.all.count(5), 3);
    QCOMPARE(summary.all.count(4), 2);
    QCOMPARE(summary.all.count(3), 1);
    QCOMPARE(summary.all.count(2), 1);
    QCOMPARE(summary.all.mean(), 28.0 / 7); // interrupted tests have no grade to average

    QCOMPARE(summary.groups.keys(), (QList<QString>{"9А", "9Б"}));
    const Results::GradeCounts& a = summary.groups["9А"];
    QCOMPARE(a.tests, 4);
    QCOMPARE(a.interrupted, 1);
    // 5 + 3 + 5 over the three finished tests; the interrupted one counts in the four tests but
    // not in the divisor.
    QCOMPARE(a.mean(), 13.0 / 3);
    const Results::GradeCounts& b = summary.groups["9Б"];
    QCOMPARE(b.tests, 5);
    // 4 + 4 + 2 + 5 = 15 over four finished tests, although the group has five.
    QCOMPARE(b.mean(), 15.0 / 4);
    // The text has two decimals and the default locale's decimal sign, so the expected text is
    // made with that locale too and the test passes under any.
    QCOMPARE(Results::meanText(b), QLocale().toString(3.75, 'f', 2));
}

void ResultsViewsTest::summaryOfNothing() {
    const Results::Summary none = Results::Summary::of({});
    QCOMPARE(none.all.tests, 0);
    // With nothing to divide by, the mean is 0.0 as a number; the text shows a dash instead, so
    // that it is not read as a grade.
    QCOMPARE(none.all.mean(), 0.0);
    QCOMPARE(Results::meanText(none.all), QStringLiteral("—"));
    // One test but no grade: the dash depends on the number of graded tests, not on the number of
    // tests.
    const Results::Summary onlyInterrupted =
        Results::Summary::of({entry("A", "G", QDate(2026, 1, 1), Interrupted)});
    QCOMPARE(Results::meanText(onlyInterrupted.all), QStringLiteral("—"));
}

void ResultsViewsTest::groupsCompare_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("letter case") << "7Б"
                                 << "7б" << true;
    QTest::newRow("blank inside") << "7Б"
                                  << "7 Б" << true;
    QTest::newRow("blanks around, a tab") << " 7б\t"
                                          << "7Б" << true;
    QTest::newRow("Latin case") << "10a"
                                << "10A" << true;
    QTest::newRow("another letter") << "7Б"
                                    << "7В" << false;
    // The two letters look alike but are different characters; case and blanks are folded, the
    // alphabet is not.
    QTest::newRow("Latin B is not Cyrillic В") << "7B"
                                               << "7В" << false;
    QTest::newRow("blanks only are no group") << "  "
                                              << "" << true;
    // Names are searched with ё and е as one letter, groups are not, so the two kinds of key
    // cannot be exchanged.
    QTest::newRow("ё stays apart in groups") << "ё"
                                             << "е" << false;
}

void ResultsViewsTest::groupsCompare() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // Only the equality of the keys is checked, so the form of a key may change as long as the
    // same spellings still meet.
    QCOMPARE(Results::groupKey(a) == Results::groupKey(b), same);
}

void ResultsViewsTest::nameSearch_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<bool>("found");
    QTest::newRow("е finds ё") << "Пётр Ng"
                               << "петр" << true;
    QTest::newRow("ё finds е") << "Петров"
                               << "пётр" << true;
    QTest::newRow("capital Ё") << "Ёлкин"
                               << "елк" << true;
    QTest::newRow("capital Е typed finds ё") << "Алёна"
                                             << "ЛЕН" << true;
    QTest::newRow("Latin case") << "Anna Ng"
                                << "NG" << true;
    QTest::newRow("other letters") << "Павел"
                                   << "петр" << false;
    // In decomposed Unicode й is и with a mark, as ё is е with one. Folding ё by dropping all
    // marks would wrongly make this row match.
    QTest::newRow("й is not и") << "Андрей"
                                << "андреи" << false;
}

void ResultsViewsTest::nameSearch() {
    QFETCH(QString, name);
    QFETCH(QString, searched);
    QFETCH(bool, found);
    // Both texts are folded first, the name as well as what was typed; the matching itself is
    // given keys, with the name's key first.
    QCOMPARE(Results::nameMatches(Results::searchKey(name), Results::searchKey(searched)), found);
}

void ResultsViewsTest::groupShownInItsMostFrequentSpelling_data() {
    QTest::addColumn<QStringList>("counted");
    QTest::addColumn<QStringList>("shown"); // one a group, in the order first counted
    // 7б and 7 Б are counted once each, 7Б twice, so 7Б is shown. Its group still comes before 9А,
    // because the place is set by the first spelling counted.
    QTest::newRow("the most frequent, wherever it comes")
        << QStringList{"7б", "7 Б", "7Б", "9А", "7Б"} << QStringList{"7Б", "9А"};
    // Both spellings end at two. 7Б reached two earlier, but the tie goes to the spelling that was
    // met first.
    QTest::newRow("a tie: the first counted")
        << QStringList{"7 б", "7Б", "7Б", "7 б"} << QStringList{"7 б"};
    QTest::newRow("overtaken later") << QStringList{"7б", "7Б", "7Б"} << QStringList{"7Б"};
    // 9А wins over 9а by two to one, while 9б and 9 Б tie at one each and the first stays; the
    // counts of one group do not touch the other's.
    QTest::newRow("each group its own")
        << QStringList{"9а", "9б", "9 Б", "9А", "9А"} << QStringList{"9А", "9б"};
}

void ResultsViewsTest::groupShownInItsMostFrequentSpelling() {
    QFETCH(QStringList, counted);
    QFETCH(QStringList, shown);
    Results::GroupSpellings spellings;
    for (const QString& group : counted)
        spellings.add(group);
    QStringList groups;
    for (const QString& key : spellings.keys())
        groups << spellings.shown(key);
    QCOMPARE(groups, shown);
    // A key that was never counted gives an empty text.
    QCOMPARE(spellings.shown(Results::groupKey("not counted")), QString());
}

void ResultsViewsTest::spellingsOfAGroupAreOneInFilterAndSummary() {
    m_model.setEntries(
        {entry("Анна", "7Б", QDate(2026, 1, 9), 5), entry("Борис", "7б", QDate(2026, 1, 9), 3),
         entry("Вера", "7 Б", QDate(2026, 1, 9), Interrupted),
         entry("Глеб", "7Б", QDate(2026, 1, 9), 4), entry("Дина", "7А", QDate(2026, 1, 9), 2)});
    // None of the entries is spelled this way; the four rows are found because the filter compares
    // group keys.
    m_filter.setGroup("7 б");
    m_filter.sort(-1);
    QCOMPARE(students(m_filter), (QStringList{"Анна", "Борис", "Вера", "Глеб"}));

    m_filter.setAllGroups();
    const Results::Summary summary = Results::Summary::of(m_filter.shownEntries());
    // The groups come out sorted, 7А first although its only test is the last entry. The
    // fourth-grade and other tests are gathered under 7Б, the spelling used twice, against once
    // each for 7б and 7 Б.
    QCOMPARE(summary.groups.keys(), (QList<QString>{"7А", "7Б"}));
    QCOMPARE(summary.groups["7Б"].tests, 4);
    QCOMPARE(summary.groups["7Б"].interrupted, 1);
    // 5 + 3 + 4 over three finished tests, taken from three different spellings of the group.
    QCOMPARE(summary.groups["7Б"].mean(), 12.0 / 3);
    QCOMPARE(summary.groups["7А"].tests, 1);
}

// The filter keeps the names' folded forms: rows added or put in place of others are
// searched as they now read.
void ResultsViewsTest::searchFollowsRowsAddedAndReplaced() {
    // The search text is set once; the later changes of rows must reach the filter through the
    // model alone.
    m_filter.setStudentText("ёж");
    QCOMPARE(m_filter.rowCount(), 0);
    m_model.appendEntries({entry("Ежов", "9А", QDate(2026, 1, 9), 5)});
    QCOMPARE(students(m_filter), QStringList{"Ежов"});
    m_model.setEntries(
        {entry("Ёжиков", "9А", QDate(2026, 1, 9), 5), entry("Анна", "9А", QDate(2026, 1, 9), 5)});
    QCOMPARE(students(m_filter), QStringList{"Ёжиков"});
    // The first row was Ёжиков and is now Анна. A folded name still kept for that row from before
    // would match here.
    m_model.setEntries({entry("Анна", "9А", QDate(2026, 1, 9), 5)});
    QCOMPARE(m_filter.rowCount(), 0);
}

void ResultsViewsTest::csvCells_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("row"); // the data row, with its CR LF

    // The separator follows the locale's decimal sign: a comma where decimals have a point, a
    // semicolon where they have a comma. Dates and times are written the same way under both.
    QTest::newRow("comma under a point locale")
        << "en_US"
        << "Анна Петрова"
        << "9Б" << QByteArray("2026-01-09,10:00:00,Анна Петрова,9Б,5,4\r\n");
    QTest::newRow("semicolon under a comma locale")
        << "ru_RU"
        << "Анна Петрова"
        << "9Б" << QByteArray("2026-01-09;10:00:00;Анна Петрова;9Б;5;4\r\n");
    QTest::newRow("the separator quotes")
        << "en_US"
        << "Ли, Иван"
        << "9Б" << QByteArray("2026-01-09,10:00:00,\"Ли, Иван\",9Б,5,4\r\n");
    // Quoting depends on the separator in use: under a semicolon the comma in the name needs no
    // quotes, while the group "9;Б" does.
    QTest::newRow("a comma is plain under ;")
        << "ru_RU"
        << "Ли, Иван"
        << "9;Б" << QByteArray("2026-01-09;10:00:00;Ли, Иван;\"9;Б\";5;4\r\n");
    QTest::newRow("quotes doubled")
        << "en_US"
        << "Анна \"Ас\""
        << "9Б" << QByteArray("2026-01-09,10:00:00,\"Анна \"\"Ас\"\"\",9Б,5,4\r\n");
    // The apostrophe is put before the text first and the cell is quoted afterwards, so it stands
    // inside the quotes; the quotes of the text itself are doubled.
    QTest::newRow("formula =") << "en_US"
                               << "=HYPERLINK(\"x\")"
                               << "9Б"
                               << QByteArray(
                                      "2026-01-09,10:00:00,\"'=HYPERLINK(\"\"x\"\")\",9Б,5,4\r\n");
    // The group is guarded like the name. An apostrophe alone is no reason to quote the cell.
    QTest::newRow("formula + and @") << "en_US"
                                     << "+1"
                                     << "@A1" << QByteArray("2026-01-09,10:00:00,'+1,'@A1,5,4\r\n");
    QTest::newRow("formula -") << "ru_RU"
                               << "-2+3"
                               << "9Б" << QByteArray("2026-01-09;10:00:00;'-2+3;9Б;5;4\r\n");
    // A line break left bare would end the row in the middle of a cell.
    QTest::newRow("a line feed quotes")
        << "en_US"
        << "Анна\nПетрова"
        << "9Б" << QByteArray("2026-01-09,10:00:00,\"Анна\nПетрова\",9Б,5,4\r\n");
    QTest::newRow("a carriage return quotes")
        << "ru_RU"
        << "Анна"
        << "9\rБ" << QByteArray("2026-01-09;10:00:00;Анна;\"9\rБ\";5;4\r\n");
    QTest::newRow("= later in a cell is text")
        << "en_US"
        << "A=B"
        << "9Б" << QByteArray("2026-01-09,10:00:00,A=B,9Б,5,4\r\n");
}

void ResultsViewsTest::csvCells() {
    QFETCH(QString, locale);
    QFETCH(QString, student);
    QFETCH(QString, group);
    QFETCH(QByteArray, row);
    const QByteArray bytes =
        Results::CsvBytes({entry(student, group, QDate(2026, 1, 9), 4)}, QLocale(locale));
    // Cuts off the mark and the header, which end at the first CR LF; a bare LF or CR inside a
    // cell is not taken for that end.
    const qsizetype headerEnd = bytes.indexOf("\r\n") + 2;
    QCOMPARE(bytes.sliced(headerEnd), row);
}

void ResultsViewsTest::formulaSafe_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("neutralised");
    QTest::newRow("plain text") << "Анна" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("= later in the text") << "A=B" << false;
    QTest::newRow("blanks alone") << "  " << false;
    QTest::newRow("a dash after a letter") << "Петрова-Водкина" << false;
    // The four signs =, +, - and @ in their ordinary, fullwidth and small Unicode forms.
    for (const char16_t start : {u'=', u'+', u'-', u'@', u'\uFF1D', u'\uFF0B', u'\uFF0D', u'\uFF20',
                                 u'\uFE62', u'\uFE63', u'\uFE66', u'\uFE6B'})
        QTest::addRow("starts with U+%04X", unsigned(start))
            << QString(QChar(start)) + "1+1" << true;
    // What a spreadsheet skips before it looks for the formula sign.
    for (const char16_t before :
         {u' ', u'\u00A0', u'\u2003', u'\u3000', u'\u0085', u'\u200B', u'\u200C', u'\u200D',
          u'\u2060', u'\uFEFF', u'\n', u'\v', u'\u007F', u'\u0001', u'\u009F'})
        QTest::addRow("U+%04X before =", unsigned(before)) << QString(QChar(before)) + "=1" << true;
    // Different kinds of skipped characters may come mixed, and the sign after them may be a
    // fullwidth one.
    QTest::newRow("several before a fullwidth =")
        << QString::fromUtf16(u" \u200B\u00A0\uFF1DHYPERLINK()") << true;
    // A leading TAB or CR is enough by itself, with no formula sign after it; the blanks alone
    // further up are left as they are.
    QTest::newRow("a TAB first, whatever follows") << "\tАнна" << true;
    QTest::newRow("a CR first, whatever follows") << "\rАнна" << true;
    QTest::newRow("a visible character before =") << "x=1" << false;
}

void ResultsViewsTest::formulaSafe() {
    QFETCH(QString, text);
    QFETCH(bool, neutralised);
    // The apostrophe goes before the whole text and nothing is removed, not even the characters
    // skipped in looking for the sign.
    QCOMPARE(FormulaSafe(text), neutralised ? u'\'' + text : text);
}

void ResultsViewsTest::anUnsureDateIsShownAsWrittenAndMarked() {
    Entry unsure = entry("A", "G", QDate(2026, 6, 5), 4);
    unsure.dateUnsure = true;
    // Written like this, the date can be 5 June or 6 May, so the text from the log is shown
    // instead of the parsed date. The time is still taken from the parsed value.
    unsure.writtenDate = QStringLiteral("05/06/26");
    QCOMPARE(EntriesModel::cellData(unsure, EntriesModel::When, Qt::DisplayRole).toString(),
             QStringLiteral("05/06/26 10:00:00 (?)"));
    QVERIFY(EntriesModel::cellData(unsure, EntriesModel::When, Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("«05/06/26»")));
    const QByteArray bytes = Results::CsvBytes({unsure}, QLocale(QStringLiteral("en_US")));
    // The line end before the date ties it to the start of a row: the date cell holds the written
    // text with its mark, not the year-first form.
    QVERIFY2(bytes.contains("\r\n05/06/26 (?),10:00:00,A,G,5,4\r\n"), bytes.constData());
}

void ResultsViewsTest::csvFileHasMarkHeaderAndLineEnds() {
    const QByteArray bytes = Results::CsvBytes({entry("A", "G", QDate(2026, 1, 9), Interrupted, 2),
                                                entry("B", "G", QDate(2026, 1, 9), 3, 4)},
                                               QLocale(QStringLiteral("de_DE")));
    // The three bytes of the UTF-8 mark come first, so that a spreadsheet can tell the encoding.
    // German changes only the separator; the headings stay Russian. An interrupted test keeps its
    // right answers and has a word in place of the grade.
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF"
                               "Дата;Время;Студент;Группа;Правильных ответов;Оценка\r\n"
                               "2026-01-09;10:00:00;A;G;2;прерван\r\n"
                               "2026-01-09;10:00:00;B;G;4;3\r\n"));
    // With no entries the mark and the header are still written, with the separator of the locale.
    QCOMPARE(Results::CsvBytes({}, QLocale(QStringLiteral("en_US"))),
             QByteArray("\xEF\xBB\xBF"
                        "Дата,Время,Студент,Группа,Правильных ответов,Оценка\r\n"));
}

// Runs without a GUI application, as nothing here makes a widget; the core application still
// supplies the event loop that the worker thread test waits in.
QTEST_GUILESS_MAIN(ResultsViewsTest)
#include "tst_resultsviews.moc"
