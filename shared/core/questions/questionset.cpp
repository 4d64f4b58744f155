/*
 * Picks one of a test's four parallel answer lists by slot number, for reading or changing, and
 * empties a whole set.
 */
#include "questionset.h"

QStringList& QuestionSet::answers(int slot) {
    switch (slot) {
    case 0:
        return Answers0;
    case 1:
        return Answers1;
    case 2:
        return Answers2;
    default:
        Q_ASSERT(slot == 3);
        return Answers3;
    }
}

const QStringList& QuestionSet::answers(int slot) const {
    // Casting const away is sound here: the other overload only picks a list and changes nothing.
    return const_cast<QuestionSet*>(this)->answers(slot);
}

void QuestionSet::clear() {
    *this = QuestionSet();
}
