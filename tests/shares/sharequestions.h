#pragma once
// The test that the share checks save on one machine and read on another: n numbered
// questions, each with Cyrillic texts and a right answer that differs from its
// neighbours', so that a short, stale or mixed read shows up as a wrong question.

#include "questionset.h"

#include <QString>

namespace ShareQuestions {

inline QuestionSet Numbered(int count) {
    QuestionSet set;
    for (int i = 1; i <= count; ++i) {
        set.QuestionNames.append(QStringLiteral("Вопрос %1 из %2").arg(i).arg(count));
        for (int slot = 0; slot < 4; ++slot)
            set.answers(slot).append(QStringLiteral("Ответ %1.%2").arg(i).arg(slot + 1));
        set.RightAnswers.append(QString::number((i - 1) % 4));
    }
    return set;
}

} // namespace ShareQuestions
