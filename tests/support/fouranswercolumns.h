#pragma once
// A table of four-answer questions for the tests, as columns: six parallel lists,
// entry i of each describing question i, and the questions whose answers keep their
// places (Fixed=1), turned into the kit's questions and back, so that a table of cases
// reads as columns. No question type: the kit's question is Question.

#include "question.h"

#include <QString>
#include <QStringList>

struct FourAnswerColumns {
    QStringList QuestionNames;
    QStringList Answers0;
    QStringList Answers1;
    QStringList Answers2;
    QStringList Answers3;
    QStringList RightAnswers; // unscrambled, normally "0" to "3"
    QList<bool> FixedAnswers; // may be shorter than the others: the rest are not fixed

    qsizetype size() const { return QuestionNames.size(); }
    bool answersFixed(qsizetype i) const {
        return i >= 0 && i < FixedAnswers.size() && FixedAnswers[i];
    }
    QStringList& answers(int slot) {
        QStringList* lists[4] = {&Answers0, &Answers1, &Answers2, &Answers3};
        return *lists[slot];
    }
    const QStringList& answers(int slot) const {
        return const_cast<FourAnswerColumns*>(this)->answers(slot);
    }
    void clear() { *this = FourAnswerColumns(); }

    // The kit's questions: right answers as the file would store them.
    QList<Question> questions() const {
        QList<Question> all;
        for (qsizetype i = 0; i < size(); ++i) {
            Question q;
            q.text = QuestionNames[i];
            for (int slot = 0; slot < 4; ++slot)
                q.answers.append(answers(slot).value(i));
            SetStoredRightAnswer(q, RightAnswers.value(i));
            q.fixed = answersFixed(i);
            all.append(q);
        }
        return all;
    }
    Test test() const { return {questions(), {}}; }
    operator QList<Question>() const { return questions(); }
    operator Test() const { return test(); }

    static FourAnswerColumns of(const QList<Question>& questions) {
        FourAnswerColumns set;
        for (const Question& q : questions) {
            set.QuestionNames.append(q.text);
            for (int slot = 0; slot < 4; ++slot)
                set.answers(slot).append(q.answer(slot));
            set.RightAnswers.append(StoredRightAnswer(q));
            set.FixedAnswers.append(q.fixed);
        }
        return set;
    }
    static FourAnswerColumns of(const Test& test) { return of(test.questions); }
};
