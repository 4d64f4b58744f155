#pragma once
// A question as every part of the kit holds it: its text, its answers, which of them
// are right, whether its answers keep their places in a shuffled test; a test is the
// list of its questions and the digest of the bytes it was read from. The readers of
// every format build these values and the writers take them.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The number of answers a question has, least and greatest: the one place that says it.
inline constexpr int LeastAnswers = 2;
inline constexpr int GreatestAnswers = 10;
// Whether a question of that many answers is one the kit gives.
constexpr bool IsAnswerCount(qsizetype count) {
    return count >= LeastAnswers && count <= GreatestAnswers;
}
// The shape the original Windows tools hold, and every file held before other shapes:
// four answers, one of them right.
inline constexpr int WindowsToolsAnswers = 4;

// A set of answer indexes, 0 to GreatestAnswers - 1.
class AnswerIndexes {
public:
    AnswerIndexes() = default;
    static AnswerIndexes of(int index) {
        AnswerIndexes set;
        set.insert(index);
        return set;
    }

    bool contains(int index) const { return isIndex(index) && (m_bits & bit(index)) != 0; }
    void insert(int index) {
        if (isIndex(index))
            m_bits |= bit(index);
    }
    void remove(int index) {
        if (isIndex(index))
            m_bits &= ~bit(index);
    }
    void clear() { m_bits = 0; }
    bool isEmpty() const { return m_bits == 0; }
    int size() const;
    // The indexes in ascending order.
    QList<int> indexes() const;
    // The lowest index, -1 when empty.
    int first() const;

    friend bool operator==(AnswerIndexes a, AnswerIndexes b) { return a.m_bits == b.m_bits; }

private:
    static bool isIndex(int index) { return index >= 0 && index < GreatestAnswers; }
    static unsigned bit(int index) { return 1U << unsigned(index); }

    unsigned m_bits = 0;
    static_assert(GreatestAnswers <= 32, "the indexes are bits of one word");
};

struct Question {
    QString text;
    QStringList answers; // LeastAnswers to GreatestAnswers of them in a test QVA gives
    AnswerIndexes rightAnswers;
    // Ra's plain text when it names no right answers this build reads (empty, "7", "10",
    // " 2"): rightAnswers is then empty. It is kept so that a file is written back as
    // it was read, and so that the test program refuses the file as the original does.
    std::optional<QString> unreadRightAnswer;
    bool fixed = false; // the answers stay in their places when a test shuffles them

    // The text of answer i, empty past the answers the question has.
    QString answer(int i) const { return answers.value(i); }
    bool isRight(int index) const { return rightAnswers.contains(index); }
    // Several right answers: each answer is then chosen on its own (check boxes), and the
    // question counts only when exactly the right ones are chosen.
    bool severalRight() const { return rightAnswers.size() > 1; }

    // Whether the original Windows tools hold the question as it is: four answers, and
    // one right answer or a Ra they refuse as they always did.
    bool windowsToolsShape() const {
        return answers.size() == WindowsToolsAnswers &&
               (unreadRightAnswer || rightAnswers.size() == 1);
    }

    friend bool operator==(const Question&, const Question&) = default;
};

struct Test {
    QList<Question> questions;
    QString digest; // SHA-256 of the bytes read, in hexadecimal; empty when none were

    qsizetype size() const { return questions.size(); }
};

// Ra's plain text for a question's right answers: the right slots' digits in ascending
// order ("1", "02"; ten answers need no more than the digits 0-9), or the text the file
// held when that named none.
QString StoredRightAnswer(const Question& question);
// The same in a buffer of the caller's, with no string of its own: a save writes one for
// every question. Valid while both the buffer and the question are.
using RightAnswerDigits = std::array<char16_t, GreatestAnswers>;
QStringView StoredRightAnswer(const Question& question, RightAnswerDigits& digits);
// The right answers Ra's plain text names among a question's answerCount answers: one
// or more slot digits, each below answerCount, in ascending order; nullopt for anything
// else.
std::optional<AnswerIndexes> RightAnswersStored(QStringView plain, int answerCount);
// Sets both the right answers and the unread text from Ra's plain text, among the
// question's answers.
void SetStoredRightAnswer(Question& question, const QString& plain);
