#pragma once
// The test that the share checks save on one machine and read on another: n numbered
// questions, each with Cyrillic texts and a right answer that differs from its
// neighbours', so that a short, stale or mixed read shows up as a wrong question.

#include "question.h"

#include <QString>

namespace ShareQuestions {

inline QList<Question> Numbered(int count) {
    QList<Question> questions;
    for (int i = 1; i <= count; ++i) {
        Question& question = questions.emplace_back();
        question.text = QStringLiteral("Вопрос %1 из %2").arg(i).arg(count);
        for (int slot = 0; slot < 4; ++slot)
            question.answers.append(QStringLiteral("Ответ %1.%2").arg(i).arg(slot + 1));
        question.rightAnswers = AnswerIndexes::of((i - 1) % 4);
    }
    return questions;
}

} // namespace ShareQuestions
