#pragma once
// A loaded test: six parallel lists, entry i of each describing question i, and the
// questions whose answers keep their places when a test shows answers in an order
// of its own (the key Fixed=1 of their sections).

#include <QString>
#include <QStringList>

struct QuestionSet {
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
    QStringList& answers(int slot);
    const QStringList& answers(int slot) const;
    void clear();
};
