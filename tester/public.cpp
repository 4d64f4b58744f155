#include "public.h"

#include <cmath>

namespace Tester::Public {

QuestionSet Questions;

LoadResult Validate(const QuestionSet& set) {
    static const QStringList validSlots = {QStringLiteral("0"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("3")};
    for (const QString& right : set.RightAnswers) {
        if (!validSlots.contains(right))
            return LoadResult::InvalidRightAnswer;
    }
    return set.size() > 0 ? LoadResult::Accepted : LoadResult::NoQuestions;
}

LoadResult LoadQuestions(const QString& path) {
    Questions = ReadQuestionFile(path).set;
    return Validate(Questions);
}

int GradeValue(qsizetype questionCount, int rightCount) {
    if (questionCount <= 0)
        return 0;
    return int(std::nearbyint(5.0 / double(questionCount) * double(rightCount)));
}

QString GradeText(qsizetype questionCount, int rightCount) {
    const int grade = GradeValue(questionCount, rightCount);
    return QString::number(grade < 3 ? 2 : grade);
}

} // namespace Tester::Public
