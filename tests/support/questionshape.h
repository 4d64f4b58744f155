#pragma once
// A question of a given shape for the tests: its text and answers, which are right,
// and whether its answers keep their places.

#include "question.h"

namespace TestQuestions {

inline Question shaped(const QString& text, const QStringList& answers, const QList<int>& right,
                       bool fixed = false) {
    Question question;
    question.text = text;
    question.answers = answers;
    for (const int slot : right)
        question.rightAnswers.insert(slot);
    question.fixed = fixed;
    return question;
}

// Of that many answers, numbered.
inline Question questionOf(int answers, const QList<int>& right, bool fixed = false) {
    QStringList texts;
    for (int i = 0; i < answers; ++i)
        texts << QStringLiteral("Ответ %1").arg(i + 1);
    return shaped(QStringLiteral("Вопрос с %1 ответами").arg(answers), texts, right, fixed);
}

} // namespace TestQuestions
