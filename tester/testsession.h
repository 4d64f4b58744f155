#pragma once
// One test as data and rules, without a window: the questions it asks from, the order
// of the questions asked (indices into the test), the answer chosen for each asked question,
// the question on screen, the right count, how the test ended and its grade. The
// window shows a session and feeds it the student's choices; the results log's line
// is made from it.

#include "question.h"
#include "testoptions.h"
#include "testplan.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace Tester {

enum class Detail { FirstName, Surname, Group };

// The student's details as given at registration.
struct Student {
    QString firstName;
    QString secondName;
    QString group;

    // The first detail left empty, in the screen's order; none when every one is given.
    std::optional<Detail> firstMissing() const;
    bool complete() const { return !firstMissing(); }
};

class TestSession {
public:
    enum class State {
        NotStarted,  // no test yet
        Running,     // a question is on screen
        Finished,    // the last question was answered: a grade
        Interrupted, // stopped before the end: no grade
    };

    TestSession() = default;
    // Starts a test of every question of the test, in its order.
    TestSession(Test test, Student student);
    // Starts a test of the questions at these indices into the test, in this order. An
    // empty order, or one with an index outside the test, starts nothing (NotStarted).
    TestSession(Test test, QList<qsizetype> order, Student student);

    // A steady clock: the time each question is on screen, and the time limit.
    using Clock = std::function<std::chrono::milliseconds()>;
    static std::chrono::milliseconds SteadyNow();

    // Starts a test as planned under these options: the plan's order and answer
    // orders, the time limit counted from now on the clock.
    TestSession(Test test, TestPlan plan, Student student, Settings::TestOptions options,
                Clock clock = SteadyNow);

    State state() const { return m_state; }
    bool running() const { return m_state == State::Running; }
    const Student& student() const { return m_student; }
    const Test& test() const { return m_test; }
    const QList<qsizetype>& order() const { return m_order; }

    // N: the number of questions asked.
    qsizetype questionCount() const { return m_order.size(); }
    // The place in the order of the question on screen (0 for the first asked); after
    // the end, of the last one reached.
    qsizetype CurQuestion() const { return m_current; }
    // Its index into the test, and its texts.
    qsizetype currentIndex() const;
    QString questionText() const;
    // The answer shown in a screen slot, which is the file's slot of that number unless
    // the answers are shuffled.
    QString answerText(int slot) const;
    // The file's slot of the answer a screen slot shows at that place in the order.
    int fileSlot(qsizetype place, int screenSlot) const;

    // How many answers the question on screen has.
    int answerCount() const;
    // Whether the question at that place has several right answers: its answers are
    // then chosen each on its own (toggle), not one instead of another.
    bool severalRight(qsizetype place) const;

    // The slot chosen on screen for the question on screen, alone; -1 for none (the
    // choice cleared).
    void choose(int slot);
    // A screen slot of the question on screen chosen if it was not, cleared if it was.
    void toggle(int slot);
    // A screen slot of the question on screen chosen (alone, unless several answers of
    // it are right) or cleared, as its option on screen was just checked or unchecked.
    void setChosen(int slot, bool chosen);
    // The lowest screen slot chosen for the question at that place in the order; -1 for
    // none.
    int chosen(qsizetype place) const;
    // Every screen slot chosen for the question at that place.
    AnswerIndexes chosenSlots(qsizetype place) const { return m_chosen.value(place); }
    // The answer given at that place, as the file's slot: the one confirmed, or at a
    // time-out the one chosen on screen; -1 for none (not reached, or interrupted there).
    // With several chosen, the lowest.
    int givenInFile(qsizetype place) const;
    // Every answer given at that place, as the file's slots.
    AnswerIndexes givenSlotsInFile(qsizetype place) const;
    // Whether the answer given at that place was right.
    bool answeredRight(qsizetype place) const { return m_right.value(place); }
    // How long the question at that place was on screen.
    std::chrono::milliseconds timeSpent(qsizetype place) const { return m_spent.value(place); }

    // "Далее": the chosen answer (the one in screen slot 0 when none is chosen of a
    // question with one right answer) is compared with the question's right answer and
    // counted when it matches; a question with several right answers counts only when
    // exactly those are chosen (all or nothing); then the
    // next question comes on screen, or, after the last one, the test is finished. True
    // while questions follow.
    bool next();
    // A stop: the test ends without a grade.
    void interrupt();

    const Settings::TestOptions& options() const { return m_options; }
    // The time left of a running test with a limit, never below zero; none otherwise.
    std::optional<std::chrono::milliseconds> timeLeft() const;
    // Ends the test when its time is up: an answer chosen for the question on screen
    // counts as given, the questions not reached as wrong, and the test is finished
    // with its grade. True when it ended now.
    bool endIfTimeIsUp();
    bool timedOut() const { return m_timedOut; }

    int RightCount() const { return m_rightCount; }
    // The grade, 2 to 5, of a finished test; none otherwise.
    std::optional<int> grade() const;

private:
    // The time the question on screen was shown is added to its place.
    void stopTheClock();
    void score(AnswerIndexes screenSlots);

    Test m_test;
    QList<qsizetype> m_order;
    QList<AnswerOrder> m_answerOrders; // per place in the order; empty: the file's
    Student m_student;
    QList<AnswerIndexes> m_chosen; // per place in the order, screen slots
    QList<bool> m_right;
    QList<std::chrono::milliseconds> m_spent;
    Settings::TestOptions m_options;
    Clock m_clock = SteadyNow;
    std::chrono::milliseconds m_shownAt{0};
    std::optional<std::chrono::milliseconds> m_deadline;
    bool m_timedOut = false;
    qsizetype m_current = 0;
    int m_rightCount = 0;
    State m_state = State::NotStarted;
};

} // namespace Tester
