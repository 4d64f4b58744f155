#include "questionlayout.h"

#include <algorithm>

namespace QuestionLayout {

QList<int> share(int available, const QList<int>& needed) {
    // Options needing more than an equal share keep their need; the share is then
    // recomputed over the others, until no other needs more than it.
    QList<bool> takesNeed(needed.size(), false);
    for (;;) {
        int rest = available;
        int sharing = 0;
        for (qsizetype k = 0; k < needed.size(); ++k) {
            if (takesNeed[k])
                rest -= needed[k];
            else
                ++sharing;
        }
        const int each = sharing == 0 ? 0 : std::max(0, rest) / sharing;
        bool changed = false;
        for (qsizetype k = 0; k < needed.size(); ++k) {
            if (!takesNeed[k] && needed[k] > each) {
                takesNeed[k] = true;
                changed = true;
            }
        }
        if (!changed) {
            QList<int> heights(needed.size());
            for (qsizetype k = 0; k < needed.size(); ++k)
                heights[k] = takesNeed[k] ? needed[k] : each;
            return heights;
        }
    }
}

Plan plan(const Measures& measures, int frameHeight, Head head, const QList<int>& needed) {
    Plan result;
    result.questionHeight = std::max(0, head.questionHeight);
    result.hintHeight = std::max(0, head.hintHeight);
    // Under a caption line the hint takes the first option's design place.
    result.hintTop = result.questionHeight == 0 ? measures.designFirstTop
                                                : measures.questionTop + result.questionHeight;
    result.firstTop = result.questionHeight == 0 && result.hintHeight == 0
                          ? measures.designFirstTop
                          : result.hintTop + result.hintHeight + measures.questionGap;
    result.optionHeights = share(frameHeight - result.firstTop - measures.bottom, needed);
    int top = result.firstTop;
    for (const int height : std::as_const(result.optionHeights)) {
        result.optionTops.append(top);
        top += height;
    }
    result.contentHeight = top + measures.bottom;
    return result;
}

} // namespace QuestionLayout
