#pragma once
// Question sets written as rows of text|answer 1|answer 2|answer 3|answer 4|right
// answer, so that a test states a whole set, or compares one, on a few lines.

#include "fouranswercolumns.h"

#include <QStringList>

namespace QuestionRows {

inline QStringList rowsOf(const FourAnswerColumns& set) {
    QStringList rows;
    for (qsizetype i = 0; i < set.size(); ++i) {
        rows << QStringList{set.QuestionNames[i], set.Answers0[i], set.Answers1[i],
                            set.Answers2[i],      set.Answers3[i], set.RightAnswers[i]}
                    .join(u'|');
    }
    return rows;
}

inline QStringList rowsOf(const QList<Question>& questions) {
    return rowsOf(FourAnswerColumns::of(questions));
}

inline QStringList rowsOf(const Test& test) {
    return rowsOf(test.questions);
}

inline FourAnswerColumns setOf(const QStringList& rows) {
    FourAnswerColumns set;
    for (const QString& row : rows) {
        const QStringList fields = row.split(u'|');
        set.QuestionNames << fields.value(0);
        for (int slot = 0; slot < 4; ++slot)
            set.answers(slot) << fields.value(slot + 1);
        set.RightAnswers << fields.value(5);
    }
    return set;
}

} // namespace QuestionRows
