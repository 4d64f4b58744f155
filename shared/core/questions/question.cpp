/*
 * Converts between a question's right answers, held as bits, and the digit text stored for them.
 * Text that parses becomes bits. Other text is kept as it is beside an empty set, and is what gets
 * written back.
 */
#include "question.h"

#include <algorithm>
#include <bit>

int AnswerIndexes::size() const {
    return std::popcount(m_bits);
}

QList<int> AnswerIndexes::indexes() const {
    QList<int> all;
    for (int i = 0; i < GreatestAnswers; ++i) {
        if (contains(i))
            all.append(i);
    }
    return all;
}

int AnswerIndexes::first() const {
    return m_bits == 0 ? -1 : std::countr_zero(m_bits);
}

std::optional<AnswerIndexes> RightAnswersStored(QStringView plain, int answerCount) {
    if (plain.isEmpty())
        return std::nullopt;
    AnswerIndexes right;
    int previous = -1;
    for (const QChar c : plain) {
        const int digit = c.unicode() - u'0';
        // Comparing with the previous digit refuses repeats and descending order, and, as previous
        // starts at -1, characters below '0': with four answers "02" gives 0 and 2, while "20",
        // "11" and "4" give nullopt.
        if (digit <= previous || digit >= std::min(answerCount, GreatestAnswers))
            return std::nullopt;
        right.insert(digit);
        previous = digit;
    }
    return right;
}

QStringView StoredRightAnswer(const Question& question, RightAnswerDigits& digits) {
    if (question.unreadRightAnswer)
        return *question.unreadRightAnswer;
    qsizetype count = 0;
    for (int index = 0; index < GreatestAnswers; ++index) {
        if (question.rightAnswers.contains(index))
            digits[count++] = char16_t(u'0' + index);
    }
    return QStringView(digits.data(), count);
}

QString StoredRightAnswer(const Question& question) {
    RightAnswerDigits digits;
    return StoredRightAnswer(question, digits).toString();
}

void SetStoredRightAnswer(Question& question, const QString& plain) {
    // The answers must be in place before this call, as their count decides which digits are
    // accepted.
    if (const std::optional<AnswerIndexes> right =
            RightAnswersStored(plain, int(question.answers.size()))) {
        question.rightAnswers = *right;
        question.unreadRightAnswer.reset();
    } else {
        question.rightAnswers.clear();
        question.unreadRightAnswer = plain;
    }
}
