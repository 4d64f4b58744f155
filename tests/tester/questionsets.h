#pragma once
// Small question sets for the session's tests, built in memory.

#include "fouranswercolumns.h"

namespace TesterTest {

// n questions; question i has the right answer i mod 4.
inline FourAnswerColumns setOf(int n) {
    FourAnswerColumns set;
    for (int i = 0; i < n; ++i) {
        set.QuestionNames << QStringLiteral("Вопрос %1").arg(i + 1);
        for (int k = 0; k < 4; ++k)
            set.answers(k) << QStringLiteral("Ответ %1.%2").arg(i + 1).arg(k + 1);
        set.RightAnswers << QString::number(i % 4);
    }
    return set;
}

} // namespace TesterTest
