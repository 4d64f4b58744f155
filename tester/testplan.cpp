#include "testplan.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>

namespace Tester {

namespace {

// The first `count` entries become a uniform draw from the whole list, in random
// order (the first steps of a Fisher-Yates shuffle).
template <typename List> void drawInto(List& list, qsizetype count, QRandomGenerator& random) {
    const qsizetype size = list.size();
    for (qsizetype i = 0; i < count && i < size - 1; ++i) {
        const auto j = i + qsizetype(random.bounded(quint64(size - i)));
        std::swap(list[i], list[j]);
    }
}

// The texts' context, one name for lupdate and for the lookup at run time (a free
// function's tr() in this namespace would be filed under "Tester" alone).
struct PlanTexts {
    Q_DECLARE_TR_FUNCTIONS(Tester::TestPlan)
};

} // namespace

AnswerOrder FileAnswerOrder(qsizetype count) {
    AnswerOrder order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

qsizetype QuestionsAsked(qsizetype setSize, const Settings::TestOptions& options) {
    return options.questionCount > 0 && options.questionCount < setSize ? options.questionCount
                                                                        : setSize;
}

QString OptionsInForce(qsizetype setSize, const Settings::TestOptions& options) {
    QStringList parts;
    if (QuestionsAsked(setSize, options) < setSize)
        parts << PlanTexts::tr("вопросы выбраны случайно из %1").arg(setSize);
    if (options.shuffleQuestions && options.shuffleAnswers)
        parts << PlanTexts::tr("вопросы и ответы в случайном порядке");
    else if (options.shuffleQuestions)
        parts << PlanTexts::tr("вопросы в случайном порядке");
    else if (options.shuffleAnswers)
        parts << PlanTexts::tr("ответы в случайном порядке");
    if (options.timeLimit > 0)
        parts << PlanTexts::tr("время на тест: %1 мин.").arg(options.timeLimit);
    if (const auto& scale = options.gradeScale)
        parts << PlanTexts::tr("оценка 3 от %1 %, 4 от %2 %, 5 от %3 % правильных ответов")
                     .arg(scale->least[0])
                     .arg(scale->least[1])
                     .arg(scale->least[2]);
    return parts.join(QStringLiteral("; "));
}

TestPlan PlanTest(const Test& test, const Settings::TestOptions& options,
                  QRandomGenerator& random) {
    TestPlan plan;
    const qsizetype size = test.size();
    const qsizetype asked = QuestionsAsked(size, options);
    plan.order.resize(size);
    std::iota(plan.order.begin(), plan.order.end(), 0);
    if (asked < size || options.shuffleQuestions) {
        drawInto(plan.order, asked, random);
        plan.order.resize(asked);
        if (!options.shuffleQuestions)
            std::sort(plan.order.begin(), plan.order.end()); // drawn, asked in the file's order
    }
    if (options.shuffleAnswers) {
        plan.answerOrders.reserve(asked);
        for (const qsizetype index : plan.order) {
            AnswerOrder answers = FileAnswerOrder(test.questions[index].answers.size());
            if (!test.questions[index].fixed)
                drawInto(answers, qsizetype(answers.size()), random);
            plan.answerOrders.append(answers);
        }
    }
    return plan;
}

} // namespace Tester
