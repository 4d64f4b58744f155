#pragma once
// Which questions a test asks, in which order, and where each shows its answers: the
// test options applied to a test with a random source (QRandomGenerator::global() in
// QVA, a seeded one in tests).

#include "question.h"
#include "testoptions.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace Tester {

// Screen slot k shows the answer of the file's slot order[k].
using AnswerOrder = QList<int>;
// The file's own order of a question's answers: 0 to count - 1.
AnswerOrder FileAnswerOrder(qsizetype count);

struct TestPlan {
    QList<qsizetype> order;          // indices into the test, in the order asked
    QList<AnswerOrder> answerOrders; // per place in the order; empty: the file's order
};

// The questions asked: all of them, or QuestionCount drawn at random when it is fewer
// than the test holds; in the test's order, or in an order of this test's own with
// ShuffleQuestions. With ShuffleAnswers each question's answers, however many, get an order of
// their own, except those of a question whose answers are fixed.
// The number of questions a test of these questions asks under these options.
qsizetype QuestionsAsked(qsizetype setSize, const Settings::TestOptions& options);

// The options in force, the school's grade scale among them, in words for the
// registration screen; empty when none is.
QString OptionsInForce(qsizetype setSize, const Settings::TestOptions& options);

TestPlan PlanTest(const Test& test, const Settings::TestOptions& options, QRandomGenerator& random);

} // namespace Tester
