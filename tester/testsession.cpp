#include "testsession.h"

#include "public.h"

#include <algorithm>
#include <numeric>

namespace Tester {

bool Student::complete() const {
    return !firstName.isEmpty() && !secondName.isEmpty() && !group.isEmpty();
}

namespace {

QList<qsizetype> inTheSetsOrder(const QuestionSet& set) {
    QList<qsizetype> order(set.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

} // namespace

TestSession::TestSession(QuestionSet set, Student student)
    : TestSession(set, inTheSetsOrder(set), std::move(student)) {}

TestSession::TestSession(QuestionSet set, QList<qsizetype> order, Student student)
    : m_set(std::move(set)), m_order(std::move(order)), m_student(std::move(student)) {
    const qsizetype size = m_set.size();
    const bool valid = std::all_of(m_order.cbegin(), m_order.cend(),
                                   [size](qsizetype index) { return index >= 0 && index < size; });
    if (m_order.isEmpty() || !valid) {
        m_order.clear();
        return;
    }
    m_chosen = QList<int>(m_order.size(), -1);
    m_state = State::Running;
}

qsizetype TestSession::currentIndex() const {
    return m_order.value(m_current, -1);
}

QString TestSession::questionText() const {
    return m_set.QuestionNames.value(currentIndex());
}

QString TestSession::answerText(int slot) const {
    if (slot < 0 || slot > 3)
        return {};
    return m_set.answers(slot).value(currentIndex());
}

void TestSession::choose(int slot) {
    if (running())
        m_chosen[m_current] = slot >= 0 && slot <= 3 ? slot : -1;
}

int TestSession::chosen(qsizetype place) const {
    return m_chosen.value(place, -1);
}

bool TestSession::next() {
    if (!running())
        return false;
    // Compared as the digit the file holds: a right answer that is no slot never counts.
    const int slot = qMax(0, m_chosen[m_current]);
    if (m_set.RightAnswers.value(currentIndex()) == QString::number(slot))
        ++m_rightCount;
    if (m_current < m_order.size() - 1) {
        ++m_current;
        return true;
    }
    m_state = State::Finished;
    return false;
}

void TestSession::interrupt() {
    if (running())
        m_state = State::Interrupted;
}

std::optional<int> TestSession::grade() const {
    if (m_state != State::Finished)
        return std::nullopt;
    return Public::Grade(questionCount(), m_rightCount);
}

} // namespace Tester
