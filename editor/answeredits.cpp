#include "answeredits.h"

#include "questionfileformat.h"

namespace Editor {

namespace {

// The right answers after the answers moved: old index i is now at place(i), or gone
// when place(i) is negative. A question whose right answer nobody marked keeps answer 1
// as the one stored, as it was added.
template <typename Place> void renumberRight(Entry& entry, Place place) {
    Question& q = entry.question;
    if (entry.unmarked || q.unreadRightAnswer)
        return;
    AnswerIndexes moved;
    for (const int i : q.rightAnswers.indexes()) {
        if (const int to = place(i); to >= 0)
            moved.insert(to);
    }
    q.rightAnswers = moved;
}

bool isSlot(const Question& q, int slot) {
    return slot >= 0 && slot < q.answers.size();
}

} // namespace

bool AddAnswer(Entry& entry, int at) {
    QStringList& answers = entry.question.answers;
    if (answers.size() >= GreatestAnswers || at < 0 || at > answers.size())
        return false;
    answers.insert(at, QString());
    renumberRight(entry, [at](int i) { return i < at ? i : i + 1; });
    return true;
}

bool RemoveAnswer(Entry& entry, int slot) {
    QStringList& answers = entry.question.answers;
    if (answers.size() <= LeastAnswers || !isSlot(entry.question, slot))
        return false;
    answers.removeAt(slot);
    renumberRight(entry, [slot](int i) { return i < slot ? i : i == slot ? -1 : i - 1; });
    return true;
}

bool DuplicateAnswer(Entry& entry, int slot) {
    Question& q = entry.question;
    if (q.answers.size() >= GreatestAnswers || !isSlot(q, slot))
        return false;
    const bool copyRight = entry.severalRight && q.isRight(slot);
    AddAnswer(entry, slot + 1);
    q.answers[slot + 1] = q.answers[slot] + QString::fromUtf8(DuplicateSuffix);
    if (copyRight)
        q.rightAnswers.insert(slot + 1);
    return true;
}

bool MoveAnswer(Entry& entry, int slot, int step) {
    Question& q = entry.question;
    const int other = slot + step;
    if (!isSlot(q, slot) || !isSlot(q, other) || slot == other)
        return false;
    q.answers.swapItemsAt(slot, other);
    renumberRight(entry, [slot, other](int i) {
        return i == slot ? other : i == other ? slot : i;
    });
    return true;
}

void MarkRight(Entry& entry, int slot, bool right) {
    Question& q = entry.question;
    if (!isSlot(q, slot))
        return;
    const bool firstMark = entry.unmarked;
    entry.unmarked = false;
    q.unreadRightAnswer.reset();
    if (!entry.severalRight) {
        if (right)
            q.rightAnswers = AnswerIndexes::of(slot);
        return;
    }
    // Answer 1, stored as right while nothing was marked, is no choice of the teacher's.
    if (firstMark)
        q.rightAnswers.clear();
    if (right)
        q.rightAnswers.insert(slot);
    else
        q.rightAnswers.remove(slot);
}

void SetSeveralRight(Entry& entry, bool several) {
    entry.severalRight = several;
    Question& q = entry.question;
    if (!several && q.severalRight())
        q.rightAnswers = AnswerIndexes::of(q.rightAnswers.first());
}

Question TrueFalseQuestion() {
    Question q;
    q.answers = QStringList{QString::fromUtf8(TrueAnswerText), QString::fromUtf8(FalseAnswerText)};
    q.rightAnswers = AnswerIndexes::of(0);
    q.fixed = true; // the true answer stays before the false one in a shuffled test
    return q;
}

} // namespace Editor
