// A test of questions of any shape, without a window: two to ten answers, several right
// answers graded all or nothing, answers shuffled for any count and kept in place when
// fixed, and the details line's answers and chosen slots of each question.

#include "logs.h"
#include "questionshape.h"
#include "testplan.h"
#include "testsession.h"

#include <QTest>
#include <algorithm>

using Tester::PlanTest;
using Tester::TestSession;

using TestQuestions::questionOf;

namespace {

// Shared by every session here; the checks look at answers, counts and slots, not at the name or
// class.
const Tester::Student anna{"Анна", "Петрова", "9Б"};

// The screen slots showing these answers of the file.
QList<int> screenSlotsOf(const TestSession& session, const QList<int>& inFile) {
    // Walks the screen slots in ascending order and asks fileSlot which file answer each one
    // shows. If slots 0, 1, 2 show answers 2, 0, 1, looking for answer 2 gives slot 0.
    QList<int> shown;
    for (int k = 0; k < session.answerCount(); ++k) {
        if (inFile.contains(session.fileSlot(session.CurQuestion(), k)))
            shown << k;
    }
    return shown;
}

} // namespace

// Qt Test runs a function once per row of its matching _data function, and each run builds its own
// TestSession. Answers are entered with toggle or choose, confirmed with next, and only then are
// the counts or the details record read.
class SessionShapesTest : public QObject {
    Q_OBJECT

private slots:
    void gradingIsAllOrNothing_data();
    void gradingIsAllOrNothing();
    void shuffledAnswersOfAnyCount_data();
    void shuffledAnswersOfAnyCount();
    void detailsNameEveryAnswerChosen();
};

// A table of choices: the screen slots toggled one by one, then one chosen alone.
void SessionShapesTest::gradingIsAllOrNothing_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QList<int>>("toggled"); // toggle calls in order; empty: none
    QTest::addColumn<int>("chosen");         // a choose call after them, -1 for none
    QTest::addColumn<bool>("right");
    const Question twoOfFour = questionOf(4, {0, 2});
    QTest::newRow("several: exactly the right ones") << twoOfFour << QList<int>{2, 0} << -1 << true;
    QTest::newRow("several: one of them") << twoOfFour << QList<int>{0} << -1 << false;
    QTest::newRow("several: and one more") << twoOfFour << QList<int>{0, 1, 2} << -1 << false;
    // Toggling a slot twice clears it: 0, 2, 1, 1 leaves 0 and 2, exactly the right set.
    QTest::newRow("several: one chosen then cleared")
        << twoOfFour << QList<int>{0, 2, 1, 1} << -1 << true;
    QTest::newRow("several: the wrong ones") << twoOfFour << QList<int>{1, 3} << -1 << false;
    QTest::newRow("several: all four") << twoOfFour << QList<int>{0, 1, 2, 3} << -1 << false;
    const Question threeOfTen = questionOf(10, {1, 5, 9});
    QTest::newRow("three of ten: exactly") << threeOfTen << QList<int>{9, 1, 5} << -1 << true;
    QTest::newRow("three of ten: two of them") << threeOfTen << QList<int>{1, 9} << -1 << false;
    QTest::newRow("three of ten: all ten")
        << threeOfTen << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << -1 << false;
    QTest::newRow("several: nothing chosen") << twoOfFour << QList<int>{} << -1 << false;
    // The final choose leaves slot 2 alone. It is one of the right answers, but not the whole set
    // of 0 and 2, so it earns nothing.
    QTest::newRow("several: choose takes one alone")
        << twoOfFour << QList<int>{0, 1, 2} << 2 << false;
    QTest::newRow("ten, all right, all chosen")
        << questionOf(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << -1 << true;
    QTest::newRow("true/false: the second") << questionOf(2, {1}) << QList<int>{} << 1 << true;
    QTest::newRow("five: the last") << questionOf(5, {4}) << QList<int>{} << 4 << true;
    // Slots run from 0 to 4, so 5 names no answer; it must not be taken as the last one, which is
    // right here.
    QTest::newRow("five: past the answers") << questionOf(5, {4}) << QList<int>{} << 5 << false;
    // With a single right answer, next confirms the first slot when nothing was chosen, and here
    // that slot is right.
    QTest::newRow("three: nothing chosen is the first")
        << questionOf(3, {0}) << QList<int>{} << -1 << true;
}

void SessionShapesTest::gradingIsAllOrNothing() {
    QFETCH(Question, question);
    QFETCH(QList<int>, toggled);
    QFETCH(int, chosen);
    QFETCH(bool, right);
    // No plan is passed, so answers stand in file order and the slot numbers in the rows can be
    // compared directly with the file's right answers.
    TestSession session(Test{{question}, {}}, anna);
    QCOMPARE(session.answerCount(), question.answers.size());
    QCOMPARE(session.severalRight(0), question.rightAnswers.size() > 1);
    for (const int slot : toggled)
        session.toggle(slot);
    // Has to follow the toggles, since the row that uses both expects choose to replace them.
    if (chosen >= 0)
        session.choose(chosen);
    // This confirms the only question, so it returns false; the count below depends on it having
    // run.
    QVERIFY(!session.next());
    QCOMPARE(session.RightCount(), right ? 1 : 0);
}

void SessionShapesTest::shuffledAnswersOfAnyCount_data() {
    QTest::addColumn<Question>("question");
    QTest::newRow("two") << questionOf(2, {1});
    QTest::newRow("three") << questionOf(3, {2});
    QTest::newRow("five") << questionOf(5, {4});
    QTest::newRow("ten, several right") << questionOf(10, {1, 5, 9});
    QTest::newRow("ten, fixed") << questionOf(10, {3}, true);
}

void SessionShapesTest::shuffledAnswersOfAnyCount() {
    QFETCH(Question, question);
    // The same question twice, so the loop below runs two times per seed and a full score is 2.
    const Test test{{question, question}, {}};
    Settings::TestOptions options;
    options.shuffleAnswers = true;
    bool moved = false;
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QRandomGenerator random(seed);
        TestSession session(test, PlanTest(test, options, random), anna, options);
        do {
            Tester::AnswerOrder order;
            for (int k = 0; k < session.answerCount(); ++k)
                order << session.fileSlot(session.CurQuestion(), k);
            // One draw may well leave the file's order, above all with two answers, so movement is
            // gathered over all seeds and both places. This and the fixed check must come before
            // the sort, which destroys the order shown.
            moved = moved || order != Tester::FileAnswerOrder(order.size());
            if (question.fixed)
                QCOMPARE(order, Tester::FileAnswerOrder(question.answers.size()));
            // Once sorted, a proper shuffle is 0 to n-1 with no gap or repeat: 2, 0, 1 becomes 0,
            // 1, 2.
            std::sort(order.begin(), order.end());
            QCOMPARE(order, Tester::FileAnswerOrder(question.answers.size()));
            // Looked up afresh for each question, as the two copies can be shuffled differently.
            // Toggling also serves questions with one right answer.
            for (const int slot : screenSlotsOf(session, question.rightAnswers.indexes()))
                session.toggle(slot);
        } while (session.next());
        QCOMPARE(session.RightCount(), 2); // the right answers followed wherever shown
    }
    // A fixed question must not have moved under any seed; the others must have moved at least
    // once.
    QCOMPARE(moved, !question.fixed);
}

void SessionShapesTest::detailsNameEveryAnswerChosen() {
    const Test test{{questionOf(5, {4}), questionOf(10, {1, 5, 9}), questionOf(2, {0})}, {}};
    TestSession session(test, anna);
    session.choose(4);
    session.next();
    // Toggled out of order on purpose: the record is expected to list them ascending, as 1, 5, 9.
    for (const int slot : {9, 1, 5})
        session.toggle(slot);
    session.next();
    // The right answer is 0, so this last question is answered wrong.
    session.choose(1);
    session.next();
    const DetailsLine::Record record =
        Tester::Logs::DetailsFor(session, QStringLiteral("id"), QDateTime::currentDateTime(),
                                 QStringLiteral("test.qva"), QString());
    QCOMPARE(record.items.size(), 3);
    QCOMPARE(record.items[0].answers, 5);
    QCOMPARE(record.items[0].slot, 4);
    // A question with one right answer fills slot and leaves slotList empty; one with several
    // fills slotList.
    QVERIFY(!record.items[0].slotList);
    QCOMPARE(record.items[1].answers, 10);
    QCOMPARE(record.items[1].slotList, (QList<int>{1, 5, 9}));
    QVERIFY(record.items[1].right);
    QCOMPARE(record.items[2].answers, 2);
    QVERIFY(!record.items[2].right);
    // The first two questions are right and the third is wrong.
    QCOMPARE(record.right, 2);
}

QTEST_GUILESS_MAIN(SessionShapesTest)
#include "tst_sessionshapes.moc"
