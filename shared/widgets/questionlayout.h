#pragma once
// Where the question and its four answer options go inside the question frame: pure
// arithmetic on pixel measures, so the rules are tested without a window.
//
// A question that fits the caption line leaves the options at their design places.
// A longer one is shown wrapped at the top of the frame, and the options take the
// height under it. Either way the options share the height between the first one's
// top and the bottom margin: each gets at least what it needs to show its caption
// whole, and those that need less share what is left equally. The content may then be
// taller than the frame: the frame grows, or scrolls.

#include <array>

namespace QuestionLayout {

struct Measures {
    int optionLeft = 0;     // in the frame, as the design places the options
    int optionWidth = 0;    // the design width, the most an option takes
    int designFirstTop = 0; // the first option's top under a one-line caption
    int bottom = 0;         // under the last option, down to the frame's bottom
    int questionTop = 0;    // a wrapped question's top
    int questionGap = 0;    // between a wrapped question and the first option
};

struct Plan {
    int questionHeight = 0; // 0 when the caption shows the question
    int firstTop = 0;
    std::array<int, 4> optionTops{};
    std::array<int, 4> optionHeights{};
    int contentHeight = 0; // down to the frame's bottom, margin included
};

// Heights for options needing `needed` in `available` pixels: each at least its need,
// the others an equal share of the rest (never below their need, never negative).
std::array<int, 4> share(int available, const std::array<int, 4>& needed);

// The plan for a frame of frameHeight; questionHeight 0 puts the question in the
// caption line.
Plan plan(const Measures& measures, int frameHeight, int questionHeight,
          const std::array<int, 4>& needed);

} // namespace QuestionLayout
