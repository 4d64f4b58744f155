#include "questionlayout.h"

#include <algorithm>

namespace QuestionLayout {

std::array<int, 4> share(int available, const std::array<int, 4>& needed) {
    // Options needing more than an equal share keep their need; the share is then
    // recomputed over the others, until no other needs more than it.
    std::array<bool, 4> takesNeed{};
    for (;;) {
        int rest = available;
        int sharing = 0;
        for (std::size_t k = 0; k < needed.size(); ++k) {
            if (takesNeed[k])
                rest -= needed[k];
            else
                ++sharing;
        }
        const int each = sharing == 0 ? 0 : std::max(0, rest) / sharing;
        bool changed = false;
        for (std::size_t k = 0; k < needed.size(); ++k) {
            if (!takesNeed[k] && needed[k] > each) {
                takesNeed[k] = true;
                changed = true;
            }
        }
        if (!changed) {
            std::array<int, 4> heights{};
            for (std::size_t k = 0; k < needed.size(); ++k)
                heights[k] = takesNeed[k] ? needed[k] : each;
            return heights;
        }
    }
}

Plan plan(const Measures& measures, int frameHeight, int questionHeight,
          const std::array<int, 4>& needed) {
    Plan result;
    result.questionHeight = std::max(0, questionHeight);
    result.firstTop = result.questionHeight == 0
                          ? measures.designFirstTop
                          : measures.questionTop + result.questionHeight + measures.questionGap;
    result.optionHeights = share(frameHeight - result.firstTop - measures.bottom, needed);
    int top = result.firstTop;
    for (std::size_t k = 0; k < needed.size(); ++k) {
        result.optionTops[k] = top;
        top += result.optionHeights[k];
    }
    result.contentHeight = top + measures.bottom;
    return result;
}

} // namespace QuestionLayout
