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

// The reading both programs share: the section names in file order, keys 0-3 of each
// and the unscrambled Ra, all within one profile scope; text decoded per file
// (UTF-8 when the file is valid UTF-8, otherwise Windows-1251). A missing or
// unreadable file gives an empty set.
QuestionSet ReadQuestionFile(const QString& path);
