// The answer-details line of an ended test: where it goes, what it holds, read back as
// JSON, and what it must never hold (the questions', the answers' and the right
// answers' texts); written after the results line, whose writing it never stops.

#include "answerdetails.h"
#include "detailsline.h"
#include "encryption.h"
#include "fouranswercolumns.h"
#include "logs.h"
#include "logwriter.h"
#include "testfile.h"
#include "testplan.h"
#include "testsession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using Tester::Student;
using Tester::TestSession;
using namespace std::chrono_literals;

namespace {
// A fixed id of 32 lowercase hex digits, the form idsAndTimes checks for NewId(), so that
// lineReadsBack can compare the line's "id" with a known value.
const QString Id = QStringLiteral("0123456789abcdef0123456789abcdef");
}

namespace {

// Texts that would give the key away if they were in the line.
FourAnswerColumns secretSet() {
    // Each text carries its question's number, and each answer its slot as well, so no two are
    // alike and a search of the line for any one of them is exact.
    FourAnswerColumns set;
    for (int i = 0; i < 3; ++i) {
        set.QuestionNames << QStringLiteral("Столица страны №%1?").arg(i);
        for (int k = 0; k < 4; ++k)
            set.answers(k) << QStringLiteral("Город-%1-%2").arg(i).arg(k);
        // The right slots of questions 0, 1 and 2 are 2, 3 and 0. interruptedTest counts on the
        // last of these: slot 0 is right for question 2.
        set.RightAnswers << QString::number((i + 2) % 4);
    }
    return set;
}

// The line as a JSON object. Bytes that do not parse give a warning with the parser's reason and
// an empty object, so the caller's comparisons are what fails.
QJsonObject parsed(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("%s", qPrintable(error.errorString()));
    return document.object();
}

} // namespace

// Each test builds its own question set, session and files, and there is no init() or cleanup(),
// so any of them can be run alone. Sessions are driven by direct calls, without a window.
class DetailsLineTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test takes a slot ending in _data as the table of rows for the slot of the same name, not
    // as a test.
    void pathBesideTheResultsLog_data();
    void pathBesideTheResultsLog();
    void lineReadsBack();
    void gradeScaleInForceIsWrittenAndGrades();
    void interruptedTest();
    void startLineNamesTheQuestionsDrawnAndNoAnswer();
    void idsAndTimes();
    void digestIsOfTheBytesLoaded();
    void failedDetailsLineLeavesTheResultsLine();
};

void DetailsLineTest::pathBesideTheResultsLog_data() {
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("details");
    QTest::newRow("a machine's log") << "/srv/lab/results/pc01.txt"
                                     << "/srv/lab/results/pc01.answers.jsonl";
    QTest::newRow("no extension") << "/srv/lab/QVA"
                                  << "/srv/lab/QVA.answers.jsonl";
    // Only the file name is searched for an extension. Cutting at the last dot of the whole path
    // would give "/srv/lab.answers.jsonl".
    QTest::newRow("a dot in a folder only") << "/srv/lab.v2/QVA"
                                            << "/srv/lab.v2/QVA.answers.jsonl";
    // Only the last extension is replaced; "old" stays part of the name.
    QTest::newRow("two dots") << "/home/a/QVA.old.txt"
                              << "/home/a/QVA.old.answers.jsonl";
    // A leading dot starts a name, not an extension: taken as one, it would leave
    // "/home/a/.answers.jsonl".
    QTest::newRow("a hidden name") << "/home/a/.qva"
                                   << "/home/a/.qva.answers.jsonl";
    QTest::newRow("relative") << "QVA.txt"
                              << "QVA.answers.jsonl";
}

void DetailsLineTest::pathBesideTheResultsLog() {
    QFETCH(QString, results);
    QFETCH(QString, details);
    QCOMPARE(DetailsLine::PathFor(results), details);
}

void DetailsLineTest::lineReadsBack() {
    const FourAnswerColumns set = secretSet();
    QRandomGenerator random(11);
    // Both shuffles on, two questions drawn of three, a limit of 15 and no grade scale. The
    // expectations below come from the session's own order() and fileSlot(), so they hold whatever
    // the seed draws.
    const Settings::TestOptions options{true, true, 2, 15, {}};
    // The session's clock: the lambda reads this variable by reference, so time passes only where
    // the test adds to it, and the variable has to outlive the session.
    std::chrono::milliseconds now{0};
    // Characters that could break the line or its JSON. The quotes and the backslash have to come
    // back unchanged, while the newline and the tab come back as spaces.
    const Student student{"Анна \"Аня\"", "Петрова\nСидорова", "9Б\t\\"};
    TestSession session(set, Tester::PlanTest(set, options, random), student, options,
                        [&now] { return now; });
    // 12340 ms and then 2960 ms, expected below as 12.3 and 3.0: seconds are rounded to tenths.
    now += 12340ms;
    session.choose(3);
    session.next();
    now += 2960ms;
    session.choose(0);
    session.next();
    const QDateTime when(QDate(2026, 12, 22), QTime(10, 5, 42));
    const QString digest = QString(64, u'a');
    const QByteArray line = DetailsLine::FormatLine(
        Tester::Logs::DetailsFor(session, Id, when, "/srv/тесты/geo.qva", digest));

    QVERIFY(line.endsWith('\n'));
    // One record is one line: the newline inside the surname must not split it in two.
    QCOMPARE(line.count('\n'), 1);
    const QJsonObject object = parsed(line);
    QCOMPARE(object.value("v").toInt(), 2);
    QCOMPARE(object.value("id").toString(), Id);
    QCOMPARE(object.value("event").toString(), "end");
    QCOMPARE(object.value("at").toString(), DetailsLine::AtText(when));
    // The number of questions in the file, whereas "asked" below is the two drawn from it.
    QCOMPARE(object.value("questions").toInt(), 3);
    QVERIFY(object.value("gradeScale").isNull());
    // "when" must equal the text before " - " in the results line for the same moment, so that a
    // record in one log can be matched to its line in the other.
    const QByteArray resultsLine = ResultsLog::FormatLine(when, Tester::Logs::EntryFor(session));
    QCOMPARE(object.value("when").toString(),
             QString::fromUtf8(resultsLine.left(resultsLine.indexOf(" - "))));
    QCOMPARE(object.value("firstName").toString(), "Анна \"Аня\"");
    QCOMPARE(object.value("surname").toString(), "Петрова Сидорова");
    QCOMPARE(object.value("group").toString(), "9Б \\");
    // The value depends on the machine running the test, so it is only checked not to be empty.
    QVERIFY(!object.value("machine").toString().isEmpty());
    // The file's name alone, without the folder it was loaded from.
    QCOMPARE(object.value("test").toString(), "geo.qva");
    QCOMPARE(object.value("sha256").toString(), digest);
    const QJsonObject expectedOptions{{"shuffleQuestions", true},
                                      {"shuffleAnswers", true},
                                      {"questionCount", 2},
                                      {"timeLimit", 15}};
    QCOMPARE(object.value("options").toObject(), expectedOptions);
    QCOMPARE(object.value("asked").toInt(), 2);
    QCOMPARE(object.value("right").toInt(), session.RightCount());
    QCOMPARE(object.value("end").toString(), "finished");
    // grade() is an optional; it holds a value here because both questions were answered and the
    // test finished.
    QCOMPARE(object.value("grade").toInt(), *session.grade());

    const QJsonArray items = object.value("items").toArray();
    QCOMPARE(items.size(), 2);
    const double seconds[] = {12.3, 3.0};
    for (qsizetype place = 0; place < 2; ++place) {
        const QJsonObject item = items[place].toObject();
        // keys() comes sorted, so the list is in alphabetical order. Comparing all of it makes any
        // added field fail here.
        QCOMPARE(item.keys(), (QStringList{"answers", "q", "right", "seconds", "shown", "slot"}));
        QCOMPARE(item.value("answers").toInt(), 4);
        QVERIFY(item.value("shown").toBool());
        const qsizetype q = session.order()[place];
        // "q" is the question's index in the file, not its place on screen, so it stays meaningful
        // after a shuffle.
        QCOMPARE(item.value("q").toInteger(), q);
        // The file's slot of what was chosen on screen, and whether it is the right one.
        const int slot = session.fileSlot(place, place == 0 ? 3 : 0);
        QCOMPARE(item.value("slot").toInt(), slot);
        QCOMPARE(item.value("right").toBool(), QString::number(slot) == set.RightAnswers[q]);
        QCOMPARE(item.value("seconds").toDouble(), seconds[place]);
    }

    // The viewer reads it as written.
    const std::optional<Results::AnswerDetails> read = Results::ParseDetailsLine(line);
    // Ends the test if the line was not accepted, before the optional is dereferenced below.
    QVERIFY(read);
    QCOMPARE(read->surname, "Петрова Сидорова");
    QCOMPARE(read->items.size(), 2);
    QCOMPARE(read->items[1].question, session.order()[1]);
    QCOMPARE(read->items[1].slot, session.fileSlot(1, 0));

    // No text of the file, and nothing under a name that could hold the right answer.
    const QString text = QString::fromUtf8(line);
    // All three questions are searched for, including the one that was not drawn.
    for (qsizetype i = 0; i < set.size(); ++i) {
        QVERIFY(!text.contains(set.QuestionNames[i]));
        for (int k = 0; k < 4; ++k)
            QVERIFY(!text.contains(set.answers(k)[i]));
    }
    // The full list of fields, sorted. A new field has to be added here as well, which is the
    // moment to check that it gives no answer away.
    QCOMPARE(object.keys(),
             (QStringList{"asked", "at", "end", "event", "firstName", "grade", "gradeScale",
                          "group", "id", "items", "machine", "options", "questions", "right",
                          "sha256", "surname", "test", "v", "when"}));
}

void DetailsLineTest::interruptedTest() {
    const FourAnswerColumns set = secretSet();
    // Asked in the order 2, 0, 1, with no options given, so the line is expected to carry them all
    // as off or zero.
    TestSession session(set, {2, 0, 1}, Student{"Иван", "Сидоров", "9Б"});
    session.choose(0); // right: question 2's answer is slot 0
    session.next();
    session.choose(1); // chosen, then stopped: not given
    session.interrupt();
    const QJsonObject object = parsed(DetailsLine::FormatLine(
        Tester::Logs::DetailsFor(session, Id, QDateTime::currentDateTime(), "t.qva", {})));
    QCOMPARE(object.value("end").toString(), "interrupted");
    QVERIFY(object.value("grade").isNull());
    // All the questions planned count as asked, not just the two that came on screen.
    QCOMPARE(object.value("asked").toInt(), 3);
    const QJsonArray items = object.value("items").toArray();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].toObject().value("slot").toInt(), 0);
    QCOMPARE(items[0].toObject().value("right").toBool(), true);
    for (const int place : {1, 2}) {
        // Checked with isNull() because toInt() gives 0 for null too, which would look like an
        // answer in slot 0.
        QVERIFY(items[place].toObject().value("slot").isNull());
        QCOMPARE(items[place].toObject().value("right").toBool(), false);
        // On screen when stopped, or never reached.
        QCOMPARE(items[place].toObject().value("shown").toBool(), place == 1);
    }
    QCOMPARE(items[2].toObject().value("seconds").toDouble(), 0.0);
    const QJsonObject none{{"shuffleQuestions", false},
                           {"shuffleAnswers", false},
                           {"questionCount", 0},
                           {"timeLimit", 0}};
    QCOMPARE(object.value("options").toObject(), none);
}

void DetailsLineTest::startLineNamesTheQuestionsDrawnAndNoAnswer() {
    const FourAnswerColumns set = secretSet();
    // Question 1 is left out, and the other two are asked in reverse of the file's order; "items"
    // must show both facts.
    TestSession session(set, {2, 0}, Student{"Иван", "Сидоров", "9Б"});
    // A fixed offset of three hours, so the expected text does not depend on the time zone of the
    // machine.
    const QDateTime at(QDate(2026, 12, 22), QTime(10, 0), QTimeZone(3 * 3600));
    const QByteArray line = DetailsLine::FormatLine(
        Tester::Logs::StartFor(session, Id, at, "/srv/t.qva", QString(64, u'b')));
    const QJsonObject object = parsed(line);
    // Unlike the end line, there is no "end", "grade", "right" or "when": nothing has been
    // answered yet.
    QCOMPARE(object.keys(),
             (QStringList{"asked", "at", "event", "firstName", "gradeScale", "group", "id", "items",
                          "machine", "options", "questions", "sha256", "surname", "test", "v"}));
    QCOMPARE(object.value("event").toString(), "start");
    QCOMPARE(object.value("at").toString(), "2026-12-22T10:00:00+03:00");
    QCOMPARE(object.value("asked").toInt(), 2);
    const QJsonArray items = object.value("items").toArray();
    QCOMPARE(items.size(), 2);
    // The whole object is compared, so a slot or a right answer slipping into the start line fails
    // here.
    QCOMPARE(items[0].toObject(), (QJsonObject{{"q", 2}, {"answers", 4}}));
    QCOMPARE(items[1].toObject(), (QJsonObject{{"q", 0}, {"answers", 4}}));
}

void DetailsLineTest::idsAndTimes() {
    const QString a = DetailsLine::NewId();
    QCOMPARE(a.size(), 32);
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(a).hasMatch());
    QVERIFY(a != DetailsLine::NewId());
    const QDate day(2026, 12, 22);
    // UTC is written as a numeric offset, +00:00, where Qt's own ISO format would put Z.
    QCOMPARE(DetailsLine::AtText(QDateTime(day, QTime(9, 5, 7), QTimeZone::utc())),
             "2026-12-22T09:05:07+00:00");
    // The offset is -12600 seconds. The sign belongs to the whole of it: -03:30, with the minutes
    // not negative themselves.
    QCOMPARE(DetailsLine::AtText(QDateTime(day, QTime(9, 5, 7), QTimeZone(-(3 * 3600 + 1800)))),
             "2026-12-22T09:05:07-03:30");
}

// The digest names what the test was given: a file changed after the load does not
// change it.
void DetailsLineTest::digestIsOfTheBytesLoaded() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.qva");
    const QByteArray bytes =
        "[Q1]\r\n0=a\r\n1=b\r\n2=c\r\n3=d\r\nRa=" + Encryption::Encrypt("1") + "\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closing flushes the bytes to the disk, so that the load reads the whole question.
    file.close();
    const Tester::LoadedTest loaded = Tester::LoadQuestions(path);
    QCOMPARE(loaded.result, Tester::LoadResult::Accepted);
    // From here on the file differs from what was loaded; a digest taken by reading the path again
    // would cover "[Q2]" too.
    QVERIFY(file.open(QIODevice::Append) && file.write("[Q2]\r\n") > 0);
    file.close();
    QCOMPARE(
        loaded.test.digest,
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

void DetailsLineTest::failedDetailsLineLeavesTheResultsLine() {
    QTemporaryDir dir;
    const QString results = dir.filePath("pc01.txt");
    const QString details = DetailsLine::PathFor(results);
    // The name must be the one PathFor() gives for pc01.txt. A folder cannot be opened for writing
    // even by root, whom file permissions would not stop.
    QVERIFY(QDir(dir.path()).mkdir("pc01.answers.jsonl")); // a folder: no line goes there
    Tester::LogWriter writer;
    // Connected before start(), so that no signal is missed.
    QSignalSpy ended(&writer, &Tester::LogWriter::ended);
    using Kind = Tester::LogWriter::Kind;
    writer.start(DetailsLine::NewId(),
                 {{Kind::Results, results, "line\r\n"}, {Kind::Details, details, "{}\n"}}, {});
    // wait() counts only a signal that arrives after it is called, so the end has to be reported
    // through the event loop, not from inside start().
    QVERIFY(ended.wait(5000));
    const auto outcomes = ended.at(0).at(0).value<QList<Tester::LogWriter::Outcome>>();
    // Checked before indexing. The outcomes come in the order the lines were given: results first,
    // then details.
    QCOMPARE(outcomes.size(), 2);
    QVERIFY(outcomes[0].result.written());
    QVERIFY(!outcomes[1].result.written());
    QCOMPARE(outcomes[1].path, details);
    QFile file(results);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exact bytes, with the line's own CRLF and nothing added by the failure of the other
    // line.
    QCOMPARE(file.readAll(), QByteArray("line\r\n"));
    QVERIFY(!Tester::Logs::DetailsFailureMessage(details, outcomes[1].result).isEmpty());
}

// The school's scale is in the line as its three least percentages, and gave the grade.
void DetailsLineTest::gradeScaleInForceIsWrittenAndGrades() {
    FourAnswerColumns set;
    for (int i = 0; i < 4; ++i) {
        set.QuestionNames << QStringLiteral("Вопрос %1").arg(i);
        for (int k = 0; k < 4; ++k)
            set.answers(k) << QStringLiteral("Ответ %1").arg(k);
        set.RightAnswers << QStringLiteral("0");
    }
    QRandomGenerator random(3);
    Settings::TestOptions options;
    // The least percentages for the grades 3, 4 and 5.
    options.gradeScale = Grades::Scale{{50, 70, 85}};
    TestSession session(set, Tester::PlanTest(set, options, random), Student{"А", "Б", "В"},
                        options, [] { return std::chrono::milliseconds(0); });
    // Two right of four: 50 % is a 3 by the scale, 2.5 (to even) a 2 by the rule.
    for (int i = 0; i < 4; ++i) {
        // Slot 0 is right for every question and nothing is shuffled, so the first two count and
        // the last two do not. That is exactly 50 %, which also shows that a bound belongs to the
        // grade it opens.
        session.choose(i < 2 ? 0 : 1);
        session.next();
    }
    QCOMPARE(session.RightCount(), 2);
    QCOMPARE(session.grade(), 3);
    const QJsonObject object = parsed(DetailsLine::FormatLine(
        Tester::Logs::DetailsFor(session, Id, QDateTime::currentDateTime(), "t.qva", "")));
    QCOMPARE(object.value("gradeScale").toArray(), QJsonArray({50, 70, 85}));
    QCOMPARE(object.value("grade").toInt(), 3);
}

// No display is needed, but there is still an application object with an event loop, which the
// wait for the log writer depends on.
QTEST_GUILESS_MAIN(DetailsLineTest)
#include "tst_detailsline.moc"
