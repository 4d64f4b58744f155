#pragma once
// A question of a given shape for the tests: its number of answers, which are right,
// and whether its answers keep their places.

#include "question.h"

namespace TestQuestions {

inline Question questionOf(int answers, const QList<int>& right, bool fixed = false) {
    Question q;
    q.text = QStringLiteral("Вопрос с %1 ответами").arg(answers);
    for (int i = 0; i < answers; ++i)
        q.answers << QStringLiteral("Ответ %1").arg(i + 1);
    for (const int index : right)
        q.rightAnswers.insert(index);
    q.fixed = fixed;
    return q;
}

} // namespace TestQuestions
