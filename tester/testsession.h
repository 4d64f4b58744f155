#pragma once
// One test as data and rules, without a window: the set it asks from, the order of the
// questions asked (indices into the set), the answer chosen for each asked question,
// the question on screen, the right count, how the test ended and its grade. The
// window shows a session and feeds it the student's choices; the results log's line
// is made from it.

#include "questionset.h"

#include <QList>
#include <QString>
#include <optional>

namespace Tester {

// The student's details as given at registration.
struct Student {
    QString firstName;
    QString secondName;
    QString group;

    // Every detail is given; blanks count as text.
    bool complete() const;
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
    // Starts a test of every question of the set, in the set's order.
    TestSession(QuestionSet set, Student student);
    // Starts a test of the questions at these indices into the set, in this order. An
    // empty order, or one with an index outside the set, starts nothing (NotStarted).
    TestSession(QuestionSet set, QList<qsizetype> order, Student student);

    State state() const { return m_state; }
    bool running() const { return m_state == State::Running; }
    const Student& student() const { return m_student; }
    const QuestionSet& set() const { return m_set; }
    const QList<qsizetype>& order() const { return m_order; }

    // N: the number of questions asked.
    qsizetype questionCount() const { return m_order.size(); }
    // The place in the order of the question on screen (0 for the first asked); after
    // the end, of the last one reached.
    qsizetype CurQuestion() const { return m_current; }
    // Its index into the set, and its texts.
    qsizetype currentIndex() const;
    QString questionText() const;
    QString answerText(int slot) const;

    // The slot chosen for the question on screen, -1 for none (the choice cleared).
    void choose(int slot);
    // The slot chosen for the question at that place in the order; -1 for none.
    int chosen(qsizetype place) const;

    // "Далее": the chosen slot (0 when none is chosen) is compared with the question's
    // right answer and counted when it matches; then the next question comes on screen,
    // or, after the last one, the test is finished. True while questions follow.
    bool next();
    // A stop: the test ends without a grade.
    void interrupt();

    int RightCount() const { return m_rightCount; }
    // The grade, 2 to 5, of a finished test; none otherwise.
    std::optional<int> grade() const;

private:
    QuestionSet m_set;
    QList<qsizetype> m_order;
    QList<int> m_chosen; // per place in the order
    Student m_student;
    qsizetype m_current = 0;
    int m_rightCount = 0;
    State m_state = State::NotStarted;
};

} // namespace Tester
