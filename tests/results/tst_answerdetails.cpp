// The answer-details log as the viewer reads it: the lines taken and those counted as
// none, where it lies beside a results log, each line paired with its results line,
// and a details log that appears or grows later joining, read by the worker.

#include "detailsline.h"
#include "detailslines.h"
#include "entriesmodel.h"
#include "logfile.h"
#include "logset.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Results;
using DetailsLines::TakenTest;

namespace {

// The two items give asked 2 and right 1: question 3 answered in slot 2 and right, question 0 left
// without an answer (slot -1). Tests below search the written line for these very values, such as
// "q":3, "slot":2 and "seconds":12.4, so a change here must be followed there.
TakenTest named(const QString& firstName,
                const QString& when = QStringLiteral("22.12.2026 10:05:42")) {
    TakenTest t;
    t.firstName = firstName;
    t.when = when;
    t.items = {{3, 2, true, 12.4}, {0, -1, false, 3}};
    return t;
}

// A test of as many questions as asked, each answered, every third one right.
TakenTest withQuestions(const QString& firstName, int questions) {
    TakenTest t = named(firstName);
    t.items.clear();
    // The slot runs 0 to 3, within the four answers a format 1 question is taken to have. Question
    // 5 gets slot 1 and is wrong, question 6 gets slot 2 and is right.
    for (int q = 0; q < questions; ++q)
        t.items.append({q, q % 4, q % 3 == 0, 1.5});
    return t;
}

// Append mode creates a missing file, which the last test relies on to make a details log appear.
// A failed open or a short write gives false. The QFile closes on return, so the bytes have left
// its buffer before the caller reads the log.
bool append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Flattens the blocks into one list in the order the attempts are held. The numbers are
// results-log lines counted from 1, and 0 stands for an attempt that has no results line, so one
// comparison checks order, count and pairing together.
QList<qint64> pairedLines(const QList<AttemptBlock>& blocks) {
    QList<qint64> lines;
    for (const AttemptBlock& block : blocks) {
        for (const Attempt& attempt : *block)
            lines << attempt.resultsLine;
    }
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test itself: it fills the table of rows that the slot of the same name is then run with, once
// per row.
class AnswerDetailsTest : public QObject {
    Q_OBJECT

private slots:
    void readsALine();
    void readsEachFormat_data();
    void readsEachFormat();
    void readsWhatFormatTwoAdds();
    void refusesLinesThatAreNoDetails_data();
    void refusesLinesThatAreNoDetails();
    void liesBesideItsResultsLog_data();
    void liesBesideItsResultsLog();
    void pairsEachDetailsLineWithItsResultsLine();
    void marksAGradeThatDoesNotFollowFromItsAnswers_data();
    void marksAGradeThatDoesNotFollowFromItsAnswers();
    void countsLinesThatAreNoDetails();
    void testThatNeverEnded_data();
    void testThatNeverEnded();
    void endDeliveredLateOrTwice();
    void readsALineOfAThousandsQuestions();
    void readsALogOfManyPartsInOrder();
    void keepsEachEndedTestAsACompactAttempt_data();
    void keepsEachEndedTestAsACompactAttempt();
    void detailsLogThatAppearsOrGrowsLaterJoins();
};

// Writes a line through the shared helper, then changes its text by hand to hold what the helper
// would not write, and checks the fields read back. The name carries quotes, a line break, a
// backslash and a character outside the 16-bit range, so escapes are tested in both directions.
void AnswerDetailsTest::readsALine() {
    TakenTest t = named(QStringLiteral("Анна \"Нюра\"\nМария\\ 😀"));
    t.end = QStringLiteral("timeout");
    QByteArray line = DetailsLines::detailsLine(t);
    // Drops the line break at the end, since the parser is handed the text of one line here.
    line.chop(1);
    line.insert(1, R"("future":{"a":[1,2]},)"); // unknown keys are ignored
    line.replace(R"("group":"9Б")", R"("group":"\u0039\ud83d\ude00")");
    const std::optional<AnswerDetails> d = ParseDetailsLine(line);
    QVERIFY(d);
    QCOMPARE(d->firstName, t.firstName);
    QCOMPARE(d->when, t.when);
    QCOMPARE(d->group, QStringLiteral("9😀"));
    QCOMPARE(d->test, QStringLiteral("geography.qva"));
    QCOMPARE(d->end, DetailsLine::End::TimedOut);
    QVERIFY(!d->interrupted());
    QCOMPARE(d->asked, 2);
    QCOMPARE(d->right, 1);
    QCOMPARE(d->items.size(), 2);
    QCOMPARE(d->items[0].question, 3);
    QCOMPARE(d->items[0].slot, 2);
    QVERIFY(d->items[0].right);
    // Seconds are kept as float, and QCOMPARE needs both sides of one type, hence the f. It
    // compares floats with a tolerance.
    QCOMPARE(d->items[0].seconds, 12.4f);
    QCOMPARE(d->items[1].slot, AnsweredItem::NoSlot);
}

namespace {

// The same two items as named(), written as format 2. The event is "end" unless "start" is asked
// for; the id, the time with its offset and the question count come from the defaults of
// TakenTest.
TakenTest formatTwo(const QString& event = QStringLiteral("end")) {
    TakenTest t = named(QStringLiteral("Анна"));
    t.version = 2;
    t.event = event;
    return t;
}

// A line with one key's text replaced.
QByteArray edited(const TakenTest& t, const QByteArray& from, const QByteArray& to) {
    // Changes the first occurrence alone, so "slot":2 is the slot of the first item. Text that is
    // not found stops the whole run: otherwise a row expecting a refusal would be testing a line
    // nobody had edited.
    QByteArray line = DetailsLines::detailsLine(t).trimmed();
    const qsizetype at = line.indexOf(from);
    if (at < 0)
        qFatal("no %s in %s", from.constData(), line.constData());
    return line.replace(at, from.size(), to);
}

} // namespace

// Each format this build knows is read, a later one is told apart from a damaged line.
void AnswerDetailsTest::readsEachFormat_data() {
    // The two flags split lines into three kinds: read, newer, or neither, which means damaged. No
    // row sets both.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("newer");

    const QByteArray two = DetailsLines::detailsLine(formatTwo()).trimmed();
    QTest::newRow("format 1") << DetailsLines::detailsLine(named("Анна")) << true << false;
    QTest::newRow("format 2, end") << two << true << false;
    QTest::newRow("format 2, start")
        << DetailsLines::detailsLine(formatTwo(QStringLiteral("start"))) << true << false;
    // Nested arrays, objects and null have to be skipped as a whole, at the top level and within
    // an item. Position 1 is just behind the opening brace.
    QTest::newRow("unknown keys, also in an item")
        << edited(formatTwo(), R"("q":3)", R"("q":3,"hint":[1,{"a":null}])").insert(1, R"("x":{},)")
        << true << false;
    QTest::newRow("several answers chosen")
        << edited(formatTwo(), R"("slot":2)", R"("slots":[0,2])") << true << false;
    QTest::newRow("a later format") << edited(formatTwo(), R"("v":2)", R"("v":3)") << false << true;
    // The version alone must be enough to tell a later format, since nothing else in such a line
    // can be counted on to be familiar.
    QTest::newRow("a later format without any key this build knows")
        << QByteArray(R"({"v":7,"all":["new"]})") << false << true;
    QTest::newRow("format 0") << edited(formatTwo(), R"("v":2)", R"("v":0)") << false << false;
    // The version can be made out, but the object is never closed. Such a line counts as damaged,
    // not as newer, so the text has to be valid JSON before its version means anything.
    QTest::newRow("not JSON with a later v") << QByteArray(R"({"v":3,)") << false << false;
    // Renaming a key takes it away: "di" is an unknown key and is ignored, so what remains is a
    // line that lacks its id. The rows with "ended" and "seen" work in the same way.
    QTest::newRow("format 2 without an id")
        << edited(formatTwo(), R"("id":)", R"("di":)") << false << false;
    QTest::newRow("an id that is not 128 bits in hex")
        << edited(formatTwo(), R"("00112233445566778899aabbccddeeff")", R"("0011")") << false
        << false;
    QTest::newRow("a time without its offset")
        << edited(formatTwo(), "+03:00", "") << false << false;
    QTest::newRow("an unknown event")
        << edited(formatTwo(), R"("event":"end")", R"("event":"pause")") << false << false;
    QTest::newRow("an end without an outcome")
        << edited(formatTwo(), R"("end":"finished")", R"("ended":"finished")") << false << false;
    QTest::newRow("an end item without shown")
        << edited(formatTwo(), R"("shown":true)", R"("seen":true)") << false << false;
    QTest::newRow("slot and slots both")
        << edited(formatTwo(), R"("slot":2)", R"("slot":2,"slots":[2])") << false << false;
    // The question has 4 answers, numbered from 0, so slot 3 is the last valid one and 4 is just
    // past it.
    QTest::newRow("a slot past the question's answers")
        << edited(formatTwo(), R"("slot":2)", R"("slot":4)") << false << false;
    QTest::newRow("a slot given twice in slots")
        << edited(formatTwo(), R"("slot":2)", R"("slots":[2,2])") << false << false;
    // The first item is question 3. With a count of 3 the valid numbers are 0 to 2, so the line
    // contradicts itself.
    QTest::newRow("a question past the file's count")
        << edited(formatTwo(), R"("questions":10)", R"("questions":3)") << false << false;
}

void AnswerDetailsTest::readsEachFormat() {
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    QFETCH(bool, newer);
    // Both functions get the same line and are judged separately, so a later format must be
    // refused by the parser as well as recognized by the other check.
    QCOMPARE(ParseDetailsLine(line).has_value(), read);
    QCOMPARE(IsNewerDetailsLine(line), newer);
}

void AnswerDetailsTest::readsWhatFormatTwoAdds() {
    TakenTest t = formatTwo();
    // The last value of each item is whether it was shown. The third was on screen for 0.01 s
    // without an answer: format 2 states that it was shown, while format 1 below has to guess and
    // takes it for not shown.
    t.items = {{3, 2, true, 12.4, true}, {0, -1, false, 0, false}, {1, -1, false, 0.01, true}};
    const std::optional<AnswerDetails> end = ParseDetailsLine(DetailsLines::detailsLine(t));
    QVERIFY(end);
    QCOMPARE(end->version, 2);
    QVERIFY(!end->isStart());
    QCOMPARE(end->id, t.id);
    // The line says 10:05:42 at +03:00, which is 07:05:42 UTC. QDateTime compares moments and not
    // offsets, so the offset needs the check of its own that follows.
    QCOMPARE(end->at, QDateTime(QDate(2026, 12, 22), QTime(7, 5, 42), QTimeZone::utc()));
    QCOMPARE(end->at.offsetFromUtc(), 3 * 3600);
    QCOMPARE(end->fileQuestions, 10);
    QCOMPARE(end->items[0].answers, 4);
    // Chosen answers are a bit mask with bit n for slot n, so slot 2 gives 4.
    QCOMPARE(end->items[0].chosen, 1U << 2);
    // Shown as the line says: a question on screen for a moment is not one never reached.
    QVERIFY(!end->items[1].shown);
    QVERIFY(end->items[2].shown);

    // In format 1, shown is guessed: a slot, or at least 0.05 s on screen.
    t.version = 1;
    // The same items written as format 1, which has neither an id nor a time with an offset: the
    // id stays empty and the time invalid.
    const std::optional<AnswerDetails> old = ParseDetailsLine(DetailsLines::detailsLine(t));
    QVERIFY(old);
    QVERIFY(old->id.isEmpty() && !old->at.isValid());
    QVERIFY(old->items[0].shown);
    QVERIFY(!old->items[1].shown);
    QVERIFY(!old->items[2].shown);

    // Slots 3 and 0 give the mask 8 + 1 = 9 whatever order they are listed in. No single slot can
    // stand for two answers, so slot is NoSlot and the mask is what to read.
    const std::optional<AnswerDetails> several =
        ParseDetailsLine(edited(formatTwo(), R"("slot":2)", R"("slots":[3,0])"));
    QVERIFY(several);
    QVERIFY(several->items[0].several);
    QCOMPARE(several->items[0].slot, AnsweredItem::NoSlot);
    QCOMPARE(several->items[0].chosen, (1U << 3) | 1U);

    // A start line already tells which questions were drawn and in what order, so its items are
    // filled in, but nothing has been on screen yet and shown is false.
    t = formatTwo(QStringLiteral("start"));
    t.timeLimit = 15;
    const std::optional<AnswerDetails> start = ParseDetailsLine(DetailsLines::detailsLine(t));
    QVERIFY(start);
    QVERIFY(start->isStart());
    QCOMPARE(start->timeLimit, 15);
    QCOMPARE(start->asked, 2);
    QCOMPARE(start->items[0].question, 3);
    QVERIFY(!start->items[0].shown);
}

void AnswerDetailsTest::refusesLinesThatAreNoDetails_data() {
    // A row is one edit to a good format 1 line: the first occurrence of "from" becomes "to".
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");

    QTest::newRow("not JSON") << QByteArray("{") << QByteArray("{{");
    // The line is still written as format 1, so calling it version 2 leaves it without the id and
    // the other keys that format requires.
    QTest::newRow("a version without what it needs")
        << QByteArray(R"("v":1)") << QByteArray(R"("v":2)");
    QTest::newRow("no names") << QByteArray(R"("firstName")") << QByteArray(R"("first")");
    QTest::newRow("slot past the four") << QByteArray(R"("slot":2)") << QByteArray(R"("slot":4)");
    QTest::newRow("question not a number") << QByteArray(R"("q":3)") << QByteArray(R"("q":"3")");
    QTest::newRow("fewer items than asked")
        << QByteArray(R"("asked":2)") << QByteArray(R"("asked":3)");
    QTest::newRow("unknown end") << QByteArray(R"("end":"finished")")
                                 << QByteArray(R"("end":"done")");
    QTest::newRow("finished without a grade")
        << QByteArray(R"("grade":4)") << QByteArray(R"("grade":null)");
    QTest::newRow("number with a leading zero")
        << QByteArray(R"("asked":2)") << QByteArray(R"("asked":02)");
    // The \n here is a real line break inside a JSON string, where control characters must be
    // escaped.
    QTest::newRow("line break not escaped")
        << QByteArray(R"("group":"9Б")") << QByteArray("\"group\":\"9\nБ\"");
    // 0xD0 opens a two-byte UTF-8 sequence, but the closing quote follows where the second byte
    // should be.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray(R"("group":"9Б")") << QByteArray("\"group\":\"9\xD0\"");
    QTest::newRow("unknown escape")
        << QByteArray(R"("group":"9Б")") << QByteArray(R"("group":"9\qБ")");
    QTest::newRow("trailing comma") << QByteArray("}]") << QByteArray("},]");
    // The first object ends early, and the second one takes in the rest of the line. A reader that
    // stops at the first closing brace would miss the text behind it.
    QTest::newRow("text after the object")
        << QByteArray(R"("asked":2)") << QByteArray(R"("asked":2}x{"a":2)");
    // Readers differ on which of two values of one key they take.
    QTest::newRow("a key given twice")
        << QByteArray(R"("asked":2)") << QByteArray(R"("asked":2,"asked":2)");
    QTest::newRow("an item's key given twice")
        << QByteArray(R"("q":3)") << QByteArray(R"("q":3,"q":3)");
    QTest::newRow("an unknown key given twice")
        << QByteArray(R"("asked":2)") << QByteArray(R"("asked":2,"x":1,"x":1)");
    // A day has 86400 seconds, so this is one second too many.
    QTest::newRow("seconds beyond a day")
        << QByteArray(R"("seconds":12.4)") << QByteArray(R"("seconds":86401)");
    // 1e308 fits a double but is far beyond a float, whose largest value is about 3.4e38. The next
    // row, 1e400, is too large even for a double.
    QTest::newRow("seconds too large for a float")
        << QByteArray(R"("seconds":12.4)") << QByteArray(R"("seconds":1e308)");
    QTest::newRow("a number beyond a double")
        << QByteArray(R"("seconds":12.4)") << QByteArray(R"("seconds":1e400)");
}

void AnswerDetailsTest::refusesLinesThatAreNoDetails() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    const QByteArray good = DetailsLines::detailsLine(named(QStringLiteral("Анна"))).trimmed();
    // The unedited line must be read and must contain the text to replace. With both proven, the
    // refusal at the end can come from the edit alone.
    QVERIFY(ParseDetailsLine(good));
    QVERIFY(good.contains(from));
    QByteArray bad = good;
    bad.replace(bad.indexOf(from), from.size(), to);
    QVERIFY(!ParseDetailsLine(bad));
}

void AnswerDetailsTest::liesBesideItsResultsLog_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("details");
    QTest::newRow("extension replaced") << "/srv/lab/pc01.txt"
                                        << "/srv/lab/pc01.answers.jsonl";
    QTest::newRow("last extension only") << "/srv/lab/pc.01.log"
                                         << "/srv/lab/pc.01.answers.jsonl";
    QTest::newRow("no extension") << "/srv/lab/QVA"
                                  << "/srv/lab/QVA.answers.jsonl";
    // The extension is looked for in the file name and not in the whole path; otherwise the dot in
    // "lab.d" would cut the path in the middle.
    QTest::newRow("dot in the folder only") << "/srv/lab.d/QVA"
                                            << "/srv/lab.d/QVA.answers.jsonl";
    // A leading dot belongs to the name and starts no extension. Cut there, the log would lose its
    // name and become "/home/a/.answers.jsonl".
    QTest::newRow("hidden file") << "/home/a/.qva"
                                 << "/home/a/.qva.answers.jsonl";
}

void AnswerDetailsTest::liesBesideItsResultsLog() {
    QFETCH(QString, log);
    QFETCH(QString, details);
    QCOMPARE(DetailsLine::PathFor(log), details);
}

void AnswerDetailsTest::pairsEachDetailsLineWithItsResultsLine() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    // Two tests of one student in the same second pair in order; a group holding ", "
    // pairs as the results line reads it; a details line without its results line
    // stays unpaired.
    TakenTest comma = named(QStringLiteral("Вера"));
    comma.group = QStringLiteral("9Б, вечер");
    QVERIFY(TestFiles::writeBytes(
        log, "not a result\r\n" + DetailsLines::resultsLine(named(QStringLiteral("Анна"))) +
                 DetailsLines::resultsLine(named(QStringLiteral("Анна"))) +
                 DetailsLines::resultsLine(comma)));
    QVERIFY(TestFiles::writeBytes(
        DetailsLine::PathFor(log),
        DetailsLines::detailsLine(named(QStringLiteral("Анна"))) +
            DetailsLines::detailsLine(comma) +
            DetailsLines::detailsLine(named(QStringLiteral("Анна"))) +
            DetailsLines::detailsLine(named(QStringLiteral("Анна"))) +
            DetailsLines::detailsLine(named(QStringLiteral("Борис"), "22.12.2026 10:06:00"))));
    LogFile file(log);
    file.update();
    QCOMPARE(pairedLines(file.attempts()), (QList<qint64>{2, 4, 3, 0, 0}));
    const Attempt& first = file.attempts()[0]->at(0);
    QCOMPARE(first.log, log);
    // when() holds the wall clock as the log gives it, merely labelled UTC, so it does not depend
    // on the time zone of the machine that runs the test.
    QCOMPARE(first.when(), QDateTime(QDate(2026, 12, 22), QTime(10, 5, 42), Qt::UTC));
    QCOMPARE(file.entries().size(), 3);
    QCOMPARE(file.unreadableCount(), 1); // the results log's own, apart from the details'
    QCOMPARE(file.unreadableDetailsCount(), 0);

    // A results log written anew pairs all again, from the attempts: each once, in order.
    QVERIFY(TestFiles::writeBytes(
        log, DetailsLines::resultsLine(named(QStringLiteral("Анна"))) +
                 DetailsLines::resultsLine(named(QStringLiteral("Анна"))) +
                 DetailsLines::resultsLine(comma) +
                 DetailsLines::resultsLine(named(QStringLiteral("Борис"), "22.12.2026 10:06:00"))));
    file.update();
    QCOMPARE(pairedLines(file.attempts()), (QList<qint64>{1, 3, 2, 0, 4}));
    // A details log replaced by another holds the other's attempts alone.
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(log),
                                  DetailsLines::detailsLine(named(QStringLiteral("Вера")))));
    file.update();
    // This Вера has the plain group "9Б", while the results log has her in "9Б, вечер". Name and
    // time agree but the group does not, so she stays unpaired.
    QCOMPARE(pairedLines(file.attempts()), (QList<qint64>{0}));
}

void AnswerDetailsTest::marksAGradeThatDoesNotFollowFromItsAnswers_data() {
    QTest::addColumn<QByteArray>("scale"); // the details line's gradeScale
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("right");
    QTest::addColumn<QByteArray>("grade"); // as the results line has it
    QTest::addColumn<bool>("marked");
    // Without a scale the expected grades fit 5 * right / asked, rounded half to even: 7 of 10 is
    // 3.5 and gives 4, while 5 of 10 is 2.5 and gives 2.
    QTest::newRow("five-point, as given")
        << QByteArray("null") << 10 << 7 << QByteArray("4") << false;
    QTest::newRow("five-point, half to even")
        << QByteArray("null") << 10 << 5 << QByteArray("2") << false;
    QTest::newRow("five-point, raised") << QByteArray("null") << 10 << 7 << QByteArray("5") << true;
    QTest::newRow("below 3 a 2") << QByteArray("null") << 10 << 4 << QByteArray("2") << false;
    // The scale lists the percentages needed for a 3, a 4 and a 5. Reaching one exactly is enough,
    // so 70 % is a 4.
    QTest::newRow("scale, 70 % exactly")
        << QByteArray("[50,70,85]") << 10 << 7 << QByteArray("4") << false;
    // 7 of 10 gives 4 under either rule: 85 % for a 5 is not reached.
    QTest::newRow("scale, raised")
        << QByteArray("[50,70,85]") << 10 << 7 << QByteArray("5") << true;
    // 5 of 10 is 50 %, which this scale makes a 3. The 2 would be correct under the default rule,
    // so marking it shows that the scale of the line takes precedence.
    QTest::newRow("scale, by the default rule")
        << QByteArray("[50,70,85]") << 10 << 5 << QByteArray("2") << true;
    // The percentages fall instead of rising, so no grade can be worked out from them and even a 5
    // for 7 of 10 is left unmarked.
    QTest::newRow("a scale that is none: not judged")
        << QByteArray("[85,70,50]") << 10 << 7 << QByteArray("5") << false;
    QTest::newRow("interrupted") << QByteArray("null") << 10 << 7 << QByteArray("Тест прерван!")
                                 << false;
}

// The grade a student changed in the results log no longer follows from the right
// count, the questions asked and the scale of its details line: marked in the table's
// grade cell and in the CSV's.
void AnswerDetailsTest::marksAGradeThatDoesNotFollowFromItsAnswers() {
    QFETCH(QByteArray, scale);
    QFETCH(int, asked);
    QFETCH(int, right);
    QFETCH(QByteArray, grade);
    QFETCH(bool, marked);
    TakenTest t = named(QStringLiteral("Анна"));
    t.version = 2;
    t.items.clear();
    // The first "right" questions are right and the rest wrong. Asked is 10 in each row, so the
    // numbers run 0 to 9 and stay below the default question count of the file, 10.
    for (int i = 0; i < asked; ++i)
        t.items.append({i, 0, i < right, 1.0});
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    QByteArray results = DetailsLines::resultsLine(t);
    // Replaces what stands between the label and the two bytes of the line ending. The lengths are
    // in bytes, as the label is UTF-8 text: its six Cyrillic letters take two bytes each, 14 in
    // all with the colon and the space.
    results.replace(results.indexOf("Оценка: ") + qstrlen("Оценка: "),
                    results.size() - 2 - results.indexOf("Оценка: ") - qstrlen("Оценка: "), grade);
    QVERIFY(TestFiles::writeBytes(log, results));
    QVERIFY(TestFiles::writeBytes(
        DetailsLine::PathFor(log),
        DetailsLines::detailsLine(t).replace(R"("gradeScale":null)", "\"gradeScale\":" + scale)));
    LogFile file(log);
    file.update();
    QCOMPARE(file.entries().size(), 1);
    // Pairing must not depend on the grade: a changed one that kept its line from pairing would
    // leave nothing to compare it with.
    QCOMPARE(pairedLines(file.attempts()), QList<qint64>{1});
    const Entry entry = file.entries().first();
    QCOMPARE(entry.gradeMismatch, marked);
    QCOMPARE(EntriesModel::gradeText(entry).endsWith(u"(не по ответам)"), marked);
}

void AnswerDetailsTest::countsLinesThatAreNoDetails() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    QVERIFY(TestFiles::writeBytes(log, DetailsLines::resultsLine(named(QStringLiteral("Анна")))));
    QVERIFY(TestFiles::writeBytes(
        DetailsLine::PathFor(log),
        "[1,2]\n\n{\"v\":1}\n" + DetailsLines::detailsLine(named(QStringLiteral("Анна"))) +
            QByteArray(LogTail::MaxLineBytes + 10, 'x') + "\n\x01\x02\n"));
    LogFile file(log);
    file.update();
    // The good line between the bad ones is still read and paired. The four counted are the array,
    // the object without its keys, the overlong run of x and the control bytes; a line of any
    // length counts once.
    QCOMPARE(pairedLines(file.attempts()), QList<qint64>{1});
    QCOMPARE(file.unreadableDetailsCount(), 4); // the blank line is none of them
    QCOMPARE(file.entries().size(), 1);
    QCOMPARE(file.unreadableCount(), 0);
}

namespace {

// 12:00 at the machine that wrote the lines, three hours east of UTC.
const QDateTime Now(QDate(2026, 12, 22), QTime(9, 0), QTimeZone::utc());

// Builds a start line written the given number of minutes before Now, with the offset that format
// 2 requires. 119 minutes before 12:00 at +03:00 gives 10:01:00+03:00.
TakenTest startedAgo(int minutes, int timeLimit, const QString& id) {
    TakenTest t = formatTwo(QStringLiteral("start"));
    t.id = id;
    t.timeLimit = timeLimit;
    t.at = Now.addSecs(qint64(-60) * minutes).toOffsetFromUtc(3 * 3600).toString(Qt::ISODate);
    return t;
}

QList<Entry> unfinishedOf(const LogFile& file) {
    QList<Entry> found;
    for (const Entry& entry : file.entries()) {
        if (entry.unfinished)
            found.append(entry);
    }
    return found;
}

// Two ids of the required 32 hex digits, so tests of the same student and second can be told
// apart.
const QString IdA = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const QString IdB = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");

} // namespace

// A test that started and has no end line is one that never ended once its time limit
// and a margin have passed, or two hours without a limit; never before.
void AnswerDetailsTest::testThatNeverEnded_data() {
    // The rows lie a minute on either side of each boundary. With a 15-minute limit, 29 minutes is
    // too early and 31 is late enough. The last row shows that the two-hour rule gives way to a
    // longer limit: 300 minutes is well within 1440.
    QTest::addColumn<int>("minutesAgo");
    QTest::addColumn<int>("timeLimit");
    QTest::addColumn<bool>("unfinished");
    QTest::newRow("no limit, within two hours") << 119 << 0 << false;
    QTest::newRow("no limit, past two hours") << 121 << 0 << true;
    QTest::newRow("15 minutes, within the margin") << 29 << 15 << false;
    QTest::newRow("15 minutes, past the margin") << 31 << 15 << true;
    QTest::newRow("a day's limit, past two hours") << 300 << 1440 << false;
}

void AnswerDetailsTest::testThatNeverEnded() {
    QFETCH(int, minutesAgo);
    QFETCH(int, timeLimit);
    QFETCH(bool, unfinished);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    // The results log exists but is empty, so an entry found below can only come from the start
    // line.
    QVERIFY(TestFiles::writeBytes(log, QByteArray()));
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(log), DetailsLines::detailsLine(startedAgo(
                                                                 minutesAgo, timeLimit, IdA))));
    LogFile file(log);
    // Now is passed in, so the outcome does not depend on the clock of the machine running the
    // test.
    file.update(true, nullptr, Now);
    QCOMPARE(file.unreadableDetailsCount(), 0);
    const QList<Entry> found = unfinishedOf(file);
    QCOMPARE(found.size(), unfinished ? 1 : 0);
    if (!unfinished)
        return;
    const Entry& entry = found[0];
    QCOMPARE(entry.student, QStringLiteral("Анна Петрова"));
    QCOMPARE(entry.group, QStringLiteral("9Б"));
    QCOMPARE(entry.file, log);
    QVERIFY(!entry.interrupted());
    // The wall clock of the machine, as its results lines give it.
    QCOMPARE(entry.when.time(), QTime(12, 0).addSecs(-60 * minutesAgo));
    // An unfinished entry has no attempt behind it, so looking one up by its line must find
    // nothing; code that opens the details of an entry has to allow for that.
    QVERIFY(!FindAttempt(file.attempts(), log, entry.line));
}

// An end line that comes late (delivered from the spool) takes the test out of the
// unfinished ones; one delivered twice (a crash before the spool let go of it), and a
// start line delivered twice, count once.
void AnswerDetailsTest::endDeliveredLateOrTwice() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    const QString details = DetailsLine::PathFor(log);
    const QByteArray startA = DetailsLines::detailsLine(startedAgo(300, 0, IdA));
    const QByteArray startB = DetailsLines::detailsLine(startedAgo(300, 0, IdB));
    QVERIFY(TestFiles::writeBytes(log, QByteArray()));
    QVERIFY(TestFiles::writeBytes(details, startA + startB + startB));
    LogFile file(log);
    file.update(true, nullptr, Now);
    // Three start lines make two tests, as B's second line repeats its id. Both began 300 minutes
    // ago without a limit, so they are past the two hours.
    QCOMPARE(unfinishedOf(file).size(), 2);

    TakenTest end = formatTwo();
    end.id = IdA;
    const QByteArray results = DetailsLines::resultsLine(end);
    QVERIFY(append(log, results + results));
    QVERIFY(append(details, DetailsLines::detailsLine(end) + DetailsLines::detailsLine(end)));
    // A's unfinished entry has to disappear, so the update is more than new entries at the end,
    // and the change must say that the list was rebuilt.
    const LogFile::Change change = file.update(true, nullptr, Now);
    QVERIFY(change.rebuilt);
    const QList<Entry> left = unfinishedOf(file);
    QCOMPARE(left.size(), 1);
    // The unfinished test B, and A's result once: its line twice is one test by its id.
    QCOMPARE(file.entries().size(), 2);
    QCOMPARE(pairedLines(file.attempts()), QList<qint64>{1});

    // Another test of the same second, student and group has an id of its own.
    TakenTest again = end;
    again.id = IdB;
    // The results log now holds three identical lines for two tests. The end line with IdB also
    // ends test B, which was still unfinished until now.
    QVERIFY(append(log, results));
    QVERIFY(append(details, DetailsLines::detailsLine(again)));
    file.update(true, nullptr, Now);
    QCOMPARE(file.entries().size(), 2); // B ended: two results
    QVERIFY(unfinishedOf(file).isEmpty());
    // The lines are the same text: the first two count, whichever test wrote which.
    QCOMPARE(pairedLines(file.attempts()), (QList<qint64>{1, 2}));
}

void AnswerDetailsTest::readsALineOfAThousandsQuestions() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    const TakenTest big = withQuestions(QStringLiteral("Анна"), 30000);
    const QByteArray line = DetailsLines::detailsLine(big);
    // Keeps the test meaningful: if the limit were raised beyond this line, reading it would no
    // longer show that details lines are allowed to be longer.
    QVERIFY(line.size() > LogTail::MaxLineBytes); // longer than a results line may be
    QVERIFY(TestFiles::writeBytes(log, DetailsLines::resultsLine(big)));
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(log), line));
    LogFile file(log);
    file.update();
    QCOMPARE(file.unreadableDetailsCount(), 0);
    QCOMPARE(pairedLines(file.attempts()), QList<qint64>{1});
    QCOMPARE(file.attempts()[0]->at(0).items.size(), 30000);
}

void AnswerDetailsTest::readsALogOfManyPartsInOrder() {
    // A log is read 16 MB a call, each part parsed while the one before is taken: the
    // attempts come in file order across the parts, none lost or taken twice.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    const TakenTest t = withQuestions(QStringLiteral("NAME"), 1000);
    const QByteArray line = DetailsLines::detailsLine(t);
    QByteArray lines;
    constexpr int Lines = 800; // about 40 MB
    // The replacement works in place, so each turn starts from a fresh copy of the line. The
    // number that takes the place of NAME is the line's position, 0 to 799, and lets the check
    // below recognize it.
    for (int i = 0; i < Lines; ++i)
        lines += QByteArray(line).replace("NAME", QByteArray::number(i));
    // More than twice 16 MB means at least three parts, so there are lines that run across the
    // boundary of a part and a part with neighbours on both sides.
    QVERIFY(lines.size() > 2 * (qsizetype(16) << 20));
    QVERIFY(TestFiles::writeBytes(log, QByteArray()));
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(log), lines));
    LogFile file(log);
    file.update();
    QCOMPARE(file.unreadableDetailsCount(), 0);
    QStringList names;
    for (const AttemptBlock& block : file.attempts()) {
        for (const Attempt& attempt : *block)
            names << attempt.student->firstName;
    }
    QCOMPARE(names.size(), Lines);
    // With the count right and the name at place i equal to i, no line can be missing, repeated or
    // out of order.
    for (int i = 0; i < Lines; ++i)
        QCOMPARE(names[i], QString::number(i));
}

void AnswerDetailsTest::keepsEachEndedTestAsACompactAttempt_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("newer");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("hasId");
    // Of the attempt's first question: the answers chosen as bits, how many it had,
    // whether it was shown and has several right answers.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("answers");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("several");

    // Slots 0, 3 and 4 of five answers give the bits 1 + 8 + 16, the 0b11001 expected below.
    TakenTest several = formatTwo();
    several.items = {{0, -1, true, 4, true, 5, true, {0, 3, 4}}};
    // Slot 9 is valid because this question has ten answers: in format 2 the limit is the
    // question's own count, not four.
    TakenTest ten = formatTwo();
    ten.items = {{9, 9, true, 2, true, 10}};
    TakenTest notShown = formatTwo();
    notShown.items = {{3, -1, false, 0, false}};
    TakenTest first = named(QStringLiteral("Анна"));
    first.items = {{3, -1, false, 0.02}}; // no slot, under 0.05 s: taken for not shown
    // A line of a later format with a name this build could read. It must still give no attempt
    // and be counted apart from the unreadable ones.
    const QByteArray newer = R"({"v":3,"firstName":"Анна"})"
                             "\n";
    QTest::newRow("several right") << DetailsLines::detailsLine(several) << 1 << 0 << 2 << true
                                   << 0b11001 << 5 << true << true;
    QTest::newRow("ten answers") << DetailsLines::detailsLine(ten) << 1 << 0 << 2 << true
                                 << (1 << 9) << 10 << true << false;
    QTest::newRow("not shown") << DetailsLines::detailsLine(notShown) << 1 << 0 << 2 << true << 0
                               << 4 << false << false;
    QTest::newRow("format 1") << DetailsLines::detailsLine(first) << 1 << 0 << 1 << false << 0 << 4
                              << false << false;
    QTest::newRow("an id twice is one test")
        << DetailsLines::detailsLine(ten) + DetailsLines::detailsLine(ten) << 1 << 0 << 2 << true
        << (1 << 9) << 10 << true << false;
    QTest::newRow("a newer format apart") << newer + DetailsLines::detailsLine(ten) + newer << 1
                                          << 2 << 2 << true << (1 << 9) << 10 << true << false;
}

void AnswerDetailsTest::keepsEachEndedTestAsACompactAttempt() {
    QFETCH(QByteArray, lines);
    QFETCH(int, attempts);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    QVERIFY(TestFiles::writeBytes(log, QByteArray()));
    QVERIFY(TestFiles::writeBytes(DetailsLine::PathFor(log), lines));
    LogFile file(log);
    file.update();
    QCOMPARE(pairedLines(file.attempts()).size(), attempts);
    // QTEST compares with the named column of the current row. The value must have the column's
    // type, hence the casts here and below.
    QTEST(int(file.newerDetailsCount()), "newer");
    QCOMPARE(file.unreadableDetailsCount(), 0);
    const Attempt& attempt = file.attempts()[0]->at(0);
    QTEST(int(attempt.version), "version");
    QFETCH(bool, hasId);
    // 32 hex digits as two 64-bit words, high first.
    const AttemptId id = hasId ? AttemptId{0x0011223344556677, 0x8899aabbccddeeff} : AttemptId();
    QCOMPARE(attempt.id, id);
    QCOMPARE(attempt.student->firstName, QStringLiteral("Анна"));
    QCOMPARE(attempt.student->group, QStringLiteral("9Б"));
    // The key joins the file name and a 64-character value from the line with a slash.
    QCOMPARE(attempt.test->key, QStringLiteral("geography.qva/") + QString(64, u'a'));
    QCOMPARE(attempt.whenText(), QStringLiteral("22.12.2026 10:05:42"));
    QCOMPARE(attempt.when(), QDateTime(QDate(2026, 12, 22), QTime(10, 5, 42), Qt::UTC));
    QCOMPARE(attempt.items.size(), 1);
    const AnsweredItem& item = attempt.items[0];
    QTEST(int(item.chosen), "chosen");
    QTEST(int(item.answers), "answers");
    QTEST(bool(item.shown), "shown");
    QTEST(bool(item.several), "several");
}

void AnswerDetailsTest::detailsLogThatAppearsOrGrowsLaterJoins() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("pc01.txt"));
    QVERIFY(TestFiles::writeBytes(log, DetailsLines::resultsLine(named(QStringLiteral("Анна")))));
    LogSet logs;
    logs.setWatcherEnabled(false); // the poll alone, as for a share
    logs.open(LogSources{{}, {LogPattern::resultsIn(dir.path())}});
    // The reading is done by a worker, so the result is waited for: QTRY_VERIFY keeps the event
    // loop running until the condition holds or its time is up.
    QTRY_VERIFY(!logs.reading());
    QCOMPARE(logs.model()->rowCount(), 1);
    QVERIFY(pairedLines(logs.attempts()).isEmpty());

    // This append creates the details log. The results log has not changed, yet the entry already
    // read has to gain its attempt at a later poll.
    QVERIFY(append(DetailsLine::PathFor(log),
                   DetailsLines::detailsLine(named(QStringLiteral("Анна")))));
    QTRY_COMPARE(pairedLines(logs.attempts()), QList<qint64>{1});

    const TakenTest later = named(QStringLiteral("Борис"), "22.12.2026 10:07:00");
    QVERIFY(append(log, DetailsLines::resultsLine(later)));
    // Both logs grow by a line, and the new pair must join without disturbing the first. The
    // garbage adds one to the unreadable details and nothing to the rows of the table.
    QVERIFY(append(DetailsLine::PathFor(log), DetailsLines::detailsLine(later) + "garbage\n"));
    QTRY_COMPARE(pairedLines(logs.attempts()), (QList<qint64>{1, 2}));
    QTRY_COMPARE(logs.unreadableDetailsCount(), 1);
    QCOMPARE(logs.model()->rowCount(), 2);
    QCOMPARE(logs.fileCount(), 1); // the details log is never taken for a machine's log
}

// Gives main() a QCoreApplication without a GUI, enough for the event loop the last test waits on.
// The moc file has to be included below because the Q_OBJECT class is defined in this .cpp and not
// in a header.
QTEST_GUILESS_MAIN(AnswerDetailsTest)
#include "tst_answerdetails.moc"
