/*
 * Carries one test from its first question to its end. A constructor given a usable order sets the
 * state to Running; next and endIfTimeIsUp lead to Finished, interrupt to Interrupted, and the
 * public methods that change a session do nothing in another state. m_chosen, m_right and m_spent
 * run parallel to m_order and are indexed by place, with m_current the place on screen. Choices
 * are kept as screen slots and turned into the file's slots by fileSlot when they are scored or
 * reported.
 */
#include "testsession.h"

#include "gradescale.h"
#include "testfile.h"

#include <algorithm>
#include <numeric>

namespace Tester {

std::optional<Detail> Student::firstMissing() const {
    if (firstName.isEmpty())
        return Detail::FirstName;
    if (secondName.isEmpty())
        return Detail::Surname;
    if (group.isEmpty())
        return Detail::Group;
    return std::nullopt;
}

namespace {

QList<qsizetype> inTheTestsOrder(const Test& test) {
    QList<qsizetype> order(test.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

} // namespace

std::chrono::milliseconds TestSession::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// test is copied, not moved: the arguments are evaluated in no fixed order, and inTheTestsOrder
// still has to read it.
TestSession::TestSession(Test test, Student student)
    : TestSession(test, inTheTestsOrder(test), std::move(student)) {}

TestSession::TestSession(Test test, QList<qsizetype> order, Student student)
    : TestSession(std::move(test), TestPlan{std::move(order), {}}, std::move(student), {}) {}

TestSession::TestSession(Test test, TestPlan plan, Student student, Settings::TestOptions options,
                         Clock clock)
    : m_test(std::move(test)), m_order(std::move(plan.order)),
      m_answerOrders(std::move(plan.answerOrders)), m_student(std::move(student)),
      m_options(options), m_clock(std::move(clock)) {
    const qsizetype size = m_test.size();
    // all_of is true of an empty list, hence the separate isEmpty check below.
    const bool valid = std::all_of(m_order.cbegin(), m_order.cend(),
                                   [size](qsizetype index) { return index >= 0 && index < size; });
    if (m_order.isEmpty() || !valid) {
        m_order.clear();
        return;
    }
    // Answer orders that do not match the places in number are dropped, and fileSlot then falls
    // back to the file's order.
    if (m_answerOrders.size() != m_order.size())
        m_answerOrders.clear();
    m_chosen = QList<AnswerIndexes>(m_order.size());
    m_right = QList<bool>(m_order.size(), false);
    m_spent = QList<std::chrono::milliseconds>(m_order.size(), std::chrono::milliseconds(0));
    m_shownAt = m_clock();
    if (m_options.timeLimit > 0)
        m_deadline = m_shownAt + std::chrono::minutes(m_options.timeLimit);
    m_state = State::Running;
}

// Gives -1 when there is no such place; value() then yields a default Question for the callers
// instead of reading out of range.
qsizetype TestSession::currentIndex() const {
    return m_order.value(m_current, -1);
}

QString TestSession::questionText() const {
    return m_test.questions.value(currentIndex()).text;
}

int TestSession::fileSlot(qsizetype place, int screenSlot) const {
    const qsizetype count = m_test.questions.value(m_order.value(place, -1)).answers.size();
    if (screenSlot < 0 || screenSlot >= count)
        return -1;
    if (place < 0 || place >= m_answerOrders.size())
        return screenSlot;
    // With the answer order 2, 0, 1 screen slot 0 shows the file's slot 2.
    return m_answerOrders[place].value(screenSlot, -1);
}

int TestSession::answerCount() const {
    return int(m_test.questions.value(currentIndex()).answers.size());
}

bool TestSession::severalRight(qsizetype place) const {
    return m_test.questions.value(m_order.value(place, -1)).severalRight();
}

QString TestSession::answerText(int slot) const {
    const int inFile = fileSlot(m_current, slot);
    if (inFile < 0)
        return {};
    return m_test.questions.value(currentIndex()).answer(inFile);
}

void TestSession::choose(int slot) {
    if (!running())
        return;
    m_chosen[m_current].clear();
    if (slot >= 0 && slot < answerCount())
        m_chosen[m_current].insert(slot);
}

void TestSession::toggle(int slot) {
    if (!running() || slot < 0 || slot >= answerCount())
        return;
    AnswerIndexes& chosen = m_chosen[m_current];
    if (chosen.contains(slot))
        chosen.remove(slot);
    else
        chosen.insert(slot);
}

void TestSession::setChosen(int slot, bool chosen) {
    if (!running() || slot < 0 || slot >= answerCount())
        return;
    // A click in an exclusive group reports two changes. Going from 0 to 2, choose(2) replaces 0
    // and a later unchecking of 0 finds nothing to clear; with the unchecking first the result is
    // the same.
    if (chosen && !severalRight(m_current))
        choose(slot);
    else if (chosen != m_chosen[m_current].contains(slot))
        toggle(slot);
}

int TestSession::chosen(qsizetype place) const {
    return m_chosen.value(place).first();
}

int TestSession::givenInFile(qsizetype place) const {
    return givenSlotsInFile(place).first();
}

AnswerIndexes TestSession::givenSlotsInFile(qsizetype place) const {
    // next leaves m_current on the last place when it finishes, so the current place counts as
    // given only in that state.
    const bool given = place < m_current || (place == m_current && m_state == State::Finished);
    AnswerIndexes inFile;
    if (!given)
        return inFile;
    for (const int slot : chosenSlots(place).indexes())
        inFile.insert(fileSlot(place, slot));
    return inFile;
}

// Must run before m_current moves on, as the time goes to the current place. Shown at 1000 ms and
// left at 4500, it gains 3500.
void TestSession::stopTheClock() {
    const std::chrono::milliseconds now = m_clock();
    m_spent[m_current] += now - m_shownAt;
    m_shownAt = now;
}

// Compared by the answers' indexes, all or nothing: right only when exactly the right
// answers are chosen. A question whose file names no right answer never counts.
void TestSession::score(AnswerIndexes screenSlots) {
    AnswerIndexes inFile;
    for (const int slot : screenSlots.indexes())
        inFile.insert(fileSlot(m_current, slot));
    const AnswerIndexes right = m_test.questions.value(currentIndex()).rightAnswers;
    m_right[m_current] = !right.isEmpty() && inFile == right;
    // A place must be scored once at most, or a right answer would be counted twice.
    if (m_right[m_current])
        ++m_rightCount;
}

bool TestSession::next() {
    if (!running())
        return false;
    stopTheClock();
    // A copy: the slot put in below is scored but not stored in m_chosen.
    AnswerIndexes given = m_chosen[m_current];
    if (given.isEmpty() && !severalRight(m_current))
        given.insert(0); // as the original: no choice is the first answer
    score(given);
    if (m_current < m_order.size() - 1) {
        ++m_current;
        return true;
    }
    m_state = State::Finished;
    return false;
}

void TestSession::interrupt() {
    if (!running())
        return;
    stopTheClock();
    m_state = State::Interrupted;
}

std::optional<std::chrono::milliseconds> TestSession::timeLeft() const {
    if (!running() || !m_deadline)
        return std::nullopt;
    // The deadline may have passed before endIfTimeIsUp is called, hence the floor of zero.
    return std::max(*m_deadline - m_clock(), std::chrono::milliseconds(0));
}

bool TestSession::endIfTimeIsUp() {
    if (!running() || !m_deadline || m_clock() < *m_deadline)
        return false;
    stopTheClock();
    // Unlike in next, an empty choice is not turned into the first answer here.
    if (!m_chosen[m_current].isEmpty())
        score(m_chosen[m_current]); // chosen, though not confirmed with "Далее"
    m_timedOut = true;
    m_state = State::Finished;
    return true;
}

std::optional<int> TestSession::grade() const {
    if (m_state != State::Finished)
        return std::nullopt;
    // questionCount() includes the places not reached, so they lower the share of right answers.
    return Grades::Grade(questionCount(), m_rightCount, m_options.gradeScale);
}

} // namespace Tester
