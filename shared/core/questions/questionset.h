#pragma once
// A loaded test: six parallel lists, entry i of each describing question i.

#include <QString>
#include <QStringList>

struct QuestionSet {
    QStringList QuestionNames;
    QStringList Answers0;
    QStringList Answers1;
    QStringList Answers2;
    QStringList Answers3;
    QStringList RightAnswers; // unscrambled, normally "0" to "3"

    qsizetype size() const { return QuestionNames.size(); }
    QStringList& answers(int slot);
    const QStringList& answers(int slot) const;
    void clear();
};
