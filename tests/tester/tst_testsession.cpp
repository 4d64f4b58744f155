// A test as data, without a window: the grade of a finished test, an interrupted one,
// the answer chosen for each asked question, and the order as indices into the set;
// the log line's fields come from the session.

#include "logs.h"
#include "questionsets.h"
#include "testsession.h"

#include <QTest>

using Tester::Student;
using Tester::TestSession;
using State = Tester::TestSession::State;

namespace {

const Student anna{"Анна", "Петрова", "9Б"};

using TesterTest::setOf;

int rightSlot(const TestSession& session) {
    return session.test().questions.at(session.currentIndex()).rightAnswers.first();
}

} // namespace

class TestSessionTest : public QObject {
    Q_OBJECT

private slots:
    void finishedTestIsGraded_data();
    void finishedTestIsGraded();
    void interruptedTestHasNoGrade();
    void chosenSlotIsCountedOnNext_data();
    void chosenSlotIsCountedOnNext();
    void orderIsAListOfIndicesIntoTheSet();
    void orderOutsideTheSetStartsNothing_data();
    void orderOutsideTheSetStartsNothing();
};

void TestSessionTest::finishedTestIsGraded_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("grade");
    QTest::newRow("1 question, right") << 1 << 1 << 5;
    QTest::newRow("1 question, wrong") << 1 << 0 << 2;
    QTest::newRow("4 questions, 2 right: 2.5 to even") << 4 << 2 << 2;
    QTest::newRow("4 questions, 3 right") << 4 << 3 << 4;
    QTest::newRow("10 questions, 6 right") << 10 << 6 << 3;
    QTest::newRow("10 questions, 7 right: 3.5 to even") << 10 << 7 << 4;
    QTest::newRow("10 questions, 9 right: 4.5 to even") << 10 << 9 << 4;
    // Divided first, then multiplied: just above 2.5, and just below 3.5.
    QTest::newRow("294 questions, 147 right") << 294 << 147 << 3;
    QTest::newRow("490 questions, 343 right") << 490 << 343 << 3;
}

// The first `right` questions answered right, the others wrong.
void TestSessionTest::finishedTestIsGraded() {
    QFETCH(int, questions);
    QFETCH(int, right);
    QFETCH(int, grade);
    TestSession session(setOf(questions), anna);
    QCOMPARE(session.state(), State::Running);
    QCOMPARE(session.questionCount(), questions);
    for (int asked = 0; asked < questions; ++asked) {
        QCOMPARE(session.CurQuestion(), asked);
        QVERIFY(!session.grade());
        session.choose(asked < right ? rightSlot(session) : (rightSlot(session) + 1) % 4);
        QCOMPARE(session.next(), asked < questions - 1);
    }
    QCOMPARE(session.state(), State::Finished);
    QCOMPARE(session.RightCount(), right);
    QCOMPARE(session.grade(), std::optional<int>(grade));
    QCOMPARE(session.CurQuestion(), questions - 1);

    const ResultsLog::Entry entry = Tester::Logs::EntryFor(session);
    QCOMPARE(entry.rightCount, right);
    QCOMPARE(entry.grade, QString::number(grade));
    QCOMPARE(entry.firstName + " " + entry.secondName + ", " + entry.group,
             QString("Анна Петрова, 9Б"));

    // Over: nothing changes it any more.
    QVERIFY(!session.next());
    session.interrupt();
    QCOMPARE(session.state(), State::Finished);
    QCOMPARE(session.RightCount(), right);
}

void TestSessionTest::interruptedTestHasNoGrade() {
    TestSession session(setOf(4), anna);
    for (int asked = 0; asked < 2; ++asked) {
        session.choose(rightSlot(session));
        QVERIFY(session.next());
    }
    session.choose(rightSlot(session)); // chosen, not yet confirmed: not counted
    session.interrupt();
    QCOMPARE(session.state(), State::Interrupted);
    QVERIFY(!session.running());
    QVERIFY(!session.grade());
    QCOMPARE(session.RightCount(), 2);
    QVERIFY(!session.next());
    QCOMPARE(session.RightCount(), 2);

    const ResultsLog::Entry entry = Tester::Logs::EntryFor(session);
    QCOMPARE(entry.rightCount, 2);
    QCOMPARE(entry.grade, QString("Тест прерван!"));
}

void TestSessionTest::chosenSlotIsCountedOnNext_data() {
    QTest::addColumn<QString>("right"); // the question's right answer
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<int>("chosen"); // what the session keeps for the question
    QTest::addColumn<bool>("counted");
    using L = QList<int>;
    QTest::newRow("the right slot") << "2" << L{2} << 2 << true;
    QTest::newRow("a wrong slot") << "2" << L{1} << 1 << false;
    QTest::newRow("the last choice counts") << "3" << L{3, 0} << 0 << false;
    QTest::newRow("changed to the right one") << "3" << L{0, 3} << 3 << true;
    // With none chosen the slot is 0, as the options are scanned from the first.
    QTest::newRow("none chosen: slot 0") << "0" << L{} << -1 << true;
    QTest::newRow("a choice cleared is none") << "1" << L{1, -1} << -1 << false;
    QTest::newRow("no slot: none") << "0" << L{7} << -1 << true;
    // A right answer that is no slot digit never counts (a set the load did not check).
    QTest::newRow("right answer no slot") << "" << L{0} << 0 << false;
}

void TestSessionTest::chosenSlotIsCountedOnNext() {
    QFETCH(QString, right);
    QFETCH(QList<int>, choices);
    QFETCH(int, chosen);
    QFETCH(bool, counted);
    FourAnswerColumns set = setOf(2);
    set.RightAnswers[0] = right;
    TestSession session(set, anna);
    for (const int slot : choices)
        session.choose(slot);
    QCOMPARE(session.chosen(0), chosen);
    QVERIFY(session.next());
    QCOMPARE(session.RightCount(), counted ? 1 : 0);
    // Each asked question keeps its own choice.
    QCOMPARE(session.chosen(1), -1);
    session.choose(3);
    QCOMPARE(session.chosen(0), chosen);
    QCOMPARE(session.chosen(1), 3);
}

void TestSessionTest::orderIsAListOfIndicesIntoTheSet() {
    const FourAnswerColumns set = setOf(4); // right answers 0, 1, 2, 3
    TestSession session(set, {2, 0}, anna);
    QCOMPARE(session.questionCount(), 2);
    QCOMPARE(session.order(), QList<qsizetype>({2, 0}));
    QCOMPARE(session.currentIndex(), 2);
    QCOMPARE(session.questionText(), QString("Вопрос 3"));
    QCOMPARE(session.answerText(1), QString("Ответ 3.2"));
    QCOMPARE(session.answerText(4), QString());
    session.choose(2); // right for the set's third question
    QVERIFY(session.next());
    QCOMPARE(session.CurQuestion(), 1);
    QCOMPARE(session.currentIndex(), 0);
    session.choose(1); // wrong for the set's first
    QVERIFY(!session.next());
    QCOMPARE(session.RightCount(), 1);
    QCOMPARE(session.grade(), std::optional<int>(2)); // 2.5 to even

    // Without an order of its own, the set's.
    QCOMPARE(TestSession(set, anna).order(), QList<qsizetype>({0, 1, 2, 3}));
}

void TestSessionTest::orderOutsideTheSetStartsNothing_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<QList<qsizetype>>("order");
    QTest::newRow("no questions") << 0 << QList<qsizetype>{};
    QTest::newRow("an empty order") << 3 << QList<qsizetype>{};
    QTest::newRow("an index past the end") << 3 << QList<qsizetype>{0, 3};
    QTest::newRow("a negative index") << 3 << QList<qsizetype>{-1};
}

void TestSessionTest::orderOutsideTheSetStartsNothing() {
    QFETCH(int, questions);
    QFETCH(QList<qsizetype>, order);
    TestSession session(setOf(questions), order, anna);
    QCOMPARE(session.state(), State::NotStarted);
    QVERIFY(!session.running());
    session.choose(0);
    QVERIFY(!session.next());
    QCOMPARE(session.RightCount(), 0);
    QVERIFY(!session.grade());
    QCOMPARE(session.questionText(), QString());
}

QTEST_GUILESS_MAIN(TestSessionTest)
#include "tst_testsession.moc"
