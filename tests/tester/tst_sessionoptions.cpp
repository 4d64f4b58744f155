// A test under the lab's options, without a window: the questions drawn and their
// order, each question's answers in an order of their own, grading that follows the
// answer and not its slot, the grade on the questions asked, and the time limit on a
// clock the test moves itself. The random source is seeded here, so every case is the
// same on every run.

#include "questionsets.h"
#include "testplan.h"
#include "testsession.h"

#include <QSet>
#include <QTest>
#include <algorithm>

using Settings::TestOptions;
using Tester::AnswerOrder;
using Tester::PlanTest;
using Tester::Student;
using Tester::TestPlan;
using Tester::TestSession;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(TestOptions)

namespace {

const Student anna{"Анна", "Петрова", "9Б"};

// n questions; question i has the right answer i mod 4; every third one keeps its answers.
FourAnswerColumns setOf(int n) {
    FourAnswerColumns set = TesterTest::setOf(n);
    for (int i = 0; i < n; ++i)
        set.FixedAnswers << (i % 3 == 2);
    return set;
}

// The screen slot showing the right answer of the question on screen.
int rightScreenSlot(const TestSession& session) {
    const int right = session.test().questions.at(session.currentIndex()).rightAnswers.first();
    for (int k = 0; k < 4; ++k) {
        if (session.fileSlot(session.CurQuestion(), k) == right)
            return k;
    }
    return -1;
}

// A clock the test sets.
struct FakeClock {
    std::chrono::milliseconds now{1'000'000};
    TestSession::Clock clock() {
        return [this] { return now; };
    }
};

} // namespace

class SessionOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void planIsADrawInTheRightOrder_data();
    void planIsADrawInTheRightOrder();
    void shufflingChangesTheOrderSomewhere();
    void gradingFollowsTheAnswerNotTheSlot();
    void gradeIsOnTheQuestionsAsked();
    void timeLimitEndsTheTest();
    void timeLimitWithNothingChosen();
    void secondsPerQuestion();
};

void SessionOptionsTest::planIsADrawInTheRightOrder_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<TestOptions>("options");
    QTest::addColumn<int>("asked");
    QTest::newRow("none: all, the file's order") << 7 << TestOptions{} << 7;
    QTest::newRow("shuffled questions") << 7 << TestOptions{true, false, 0, 0, {}} << 7;
    QTest::newRow("shuffled answers") << 7 << TestOptions{false, true, 0, 0, {}} << 7;
    QTest::newRow("3 drawn of 20, the file's order")
        << 20 << TestOptions{false, false, 3, 0, {}} << 3;
    QTest::newRow("3 drawn of 20, shuffled, both") << 20 << TestOptions{true, true, 3, 0, {}} << 3;
    QTest::newRow("as many as the file holds") << 5 << TestOptions{false, false, 5, 0, {}} << 5;
    QTest::newRow("more than the file holds") << 5 << TestOptions{true, false, 50, 0, {}} << 5;
    QTest::newRow("one question") << 1 << TestOptions{true, true, 1, 0, {}} << 1;
}

void SessionOptionsTest::planIsADrawInTheRightOrder() {
    QFETCH(int, questions);
    QFETCH(TestOptions, options);
    QFETCH(int, asked);
    const FourAnswerColumns set = setOf(questions);
    for (quint32 seed = 1; seed <= 50; ++seed) {
        QRandomGenerator random(seed);
        const TestPlan plan = PlanTest(set, options, random);
        QCOMPARE(plan.order.size(), asked);
        const QSet<qsizetype> distinct(plan.order.cbegin(), plan.order.cend());
        QCOMPARE(distinct.size(), asked);
        QVERIFY(std::all_of(plan.order.cbegin(), plan.order.cend(),
                            [&](qsizetype i) { return i >= 0 && i < questions; }));
        if (!options.shuffleQuestions)
            QVERIFY(std::is_sorted(plan.order.cbegin(), plan.order.cend()));
        if (!options.shuffleAnswers) {
            QVERIFY(plan.answerOrders.isEmpty());
            continue;
        }
        QCOMPARE(plan.answerOrders.size(), asked);
        for (qsizetype place = 0; place < asked; ++place) {
            AnswerOrder sorted = plan.answerOrders[place];
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, Tester::FileAnswerOrder(4));
            if (set.answersFixed(plan.order[place]))
                QCOMPARE(plan.answerOrders[place], Tester::FileAnswerOrder(4));
        }
    }
}

// An option that silently did nothing would pass the table above.
void SessionOptionsTest::shufflingChangesTheOrderSomewhere() {
    const FourAnswerColumns set = setOf(10);
    QSet<QList<qsizetype>> orders;
    QSet<QList<qsizetype>> draws;
    int answersMoved = 0;
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QRandomGenerator random(seed);
        const TestPlan plan = PlanTest(set, {true, true, 0, 0, {}}, random);
        orders.insert(plan.order);
        for (qsizetype place = 0; place < plan.order.size(); ++place)
            answersMoved += plan.answerOrders[place] != Tester::FileAnswerOrder(4);
        QRandomGenerator drawing(seed);
        draws.insert(PlanTest(set, {false, false, 4, 0, {}}, drawing).order);
    }
    QVERIFY(orders.size() > 10);
    QVERIFY(draws.size() > 10);
    QVERIFY(answersMoved > 100); // of the 140 questions not fixed
}

void SessionOptionsTest::gradingFollowsTheAnswerNotTheSlot() {
    const FourAnswerColumns set = setOf(12);
    QRandomGenerator random(7);
    TestSession byAnswer(set, PlanTest(set, {true, true, 0, 0, {}}, random), anna,
                         {true, true, 0, 0, {}});
    random.seed(7);
    TestSession bySlot(set, PlanTest(set, {true, true, 0, 0, {}}, random), anna,
                       {true, true, 0, 0, {}});
    do {
        QCOMPARE(byAnswer.answerText(rightScreenSlot(byAnswer)),
                 set.answers(set.RightAnswers[byAnswer.currentIndex()].toInt())
                     .at(byAnswer.currentIndex()));
        byAnswer.choose(rightScreenSlot(byAnswer));
        // The slot the file holds the right answer in, whatever it shows now.
        bySlot.choose(set.RightAnswers[bySlot.currentIndex()].toInt());
        bySlot.next();
    } while (byAnswer.next());
    QCOMPARE(byAnswer.RightCount(), 12);
    QCOMPARE(byAnswer.grade(), 5);
    QVERIFY(bySlot.RightCount() < 12);
    for (qsizetype place = 0; place < 12; ++place) {
        QCOMPARE(byAnswer.givenInFile(place), set.RightAnswers[byAnswer.order()[place]].toInt());
        QVERIFY(byAnswer.answeredRight(place));
    }
}

void SessionOptionsTest::gradeIsOnTheQuestionsAsked() {
    const FourAnswerColumns set = setOf(40);
    QRandomGenerator random(3);
    const TestOptions options{false, false, 4, 0, {}};
    TestSession session(set, PlanTest(set, options, random), anna, options);
    QCOMPARE(session.questionCount(), 4);
    int place = 0;
    do { // 3 right of 4: 3.75, a 4; on the file's 40 it would be a 2
        session.choose(place++ == 0 ? (rightScreenSlot(session) + 1) % 4
                                    : rightScreenSlot(session));
    } while (session.next());
    QCOMPARE(session.RightCount(), 3);
    QCOMPARE(session.grade(), 4);
}

// At time-out the answer chosen on screen counts, though not confirmed; the questions
// not reached count as wrong; the test is finished, once.
void SessionOptionsTest::timeLimitEndsTheTest() {
    const FourAnswerColumns set = setOf(4);
    FakeClock fake;
    const TestOptions options{false, false, 0, 2, {}};
    TestSession session(set, TestPlan{{0, 1, 2, 3}, {}}, anna, options, fake.clock());
    QCOMPARE(session.timeLeft(), std::chrono::milliseconds(2min));
    session.choose(0); // right
    session.next();
    fake.now += 119s;
    QVERIFY(!session.endIfTimeIsUp());
    QCOMPARE(session.timeLeft(), std::chrono::milliseconds(1s));
    session.choose(1); // right, not confirmed
    fake.now += 1s;
    QVERIFY(session.endIfTimeIsUp());
    QVERIFY(!session.endIfTimeIsUp());
    QVERIFY(session.timedOut());
    QCOMPARE(session.state(), TestSession::State::Finished);
    QCOMPARE(session.RightCount(), 2);
    QCOMPARE(session.grade(), 2); // 2 of 4: 2.5, to even
    QCOMPARE(session.timeLeft(), std::nullopt);
    QCOMPARE(session.givenInFile(1), 1);
    QCOMPARE(session.givenInFile(2), -1);
    QVERIFY(!session.answeredRight(2) && !session.answeredRight(3));
    QVERIFY(!session.next()); // nothing moves after the end
    QCOMPARE(session.RightCount(), 2);
}

// Nothing chosen at the time-out: not the first slot, as "Далее" would take, but wrong.
void SessionOptionsTest::timeLimitWithNothingChosen() {
    const FourAnswerColumns set = setOf(1); // the right answer is slot 0
    FakeClock fake;
    TestSession session(set, TestPlan{{0}, {}}, anna, {false, false, 0, 1, {}}, fake.clock());
    fake.now += 5min;
    QVERIFY(session.endIfTimeIsUp());
    QCOMPARE(session.RightCount(), 0);
    QCOMPARE(session.grade(), 2);
    QCOMPARE(session.givenInFile(0), -1);
}

void SessionOptionsTest::secondsPerQuestion() {
    const FourAnswerColumns set = setOf(3);
    FakeClock fake;
    TestSession session(set, TestPlan{{2, 0, 1}, {}}, anna, {}, fake.clock());
    QCOMPARE(session.timeLeft(), std::nullopt); // no limit
    fake.now += 12400ms;
    session.choose(2);
    session.next();
    fake.now += 3s;
    session.interrupt();
    QCOMPARE(session.timeSpent(0), 12400ms);
    QCOMPARE(session.timeSpent(1), 3000ms);
    QCOMPARE(session.timeSpent(2), 0ms);
    QCOMPARE(session.givenInFile(0), 2);
    QCOMPARE(session.givenInFile(1), -1); // on screen when it was stopped: not given
}

QTEST_GUILESS_MAIN(SessionOptionsTest)
#include "tst_sessionoptions.moc"
