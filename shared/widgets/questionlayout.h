#pragma once
// Where the question, the line saying that several answers may be right, and the answer
// options go inside the question frame: pure arithmetic on pixel measures, so the rules
// are tested without a window.
//
// A question that fits the caption line leaves the options at their design places.
// A longer one is shown wrapped at the top of the frame, and the options take the
// height under it; the line about several right answers comes between the question and
// the first option. Either way the options share the height between the first one's
// top and the bottom margin: each gets at least what it needs to show its caption
// whole, and those that need less share what is left equally. The content may then be
// taller than the frame: the frame grows, or scrolls.

#include <QList>

namespace QuestionLayout {

struct Measures {
    int optionLeft = 0;     // in the frame, as the design places the options
    int optionWidth = 0;    // the design width, the most an option takes
    int designFirstTop = 0; // the first option's top under a one-line caption
    int bottom = 0;         // under the last option, down to the frame's bottom
    int questionTop = 0;    // a wrapped question's top
    int questionGap = 0;    // between a wrapped question (or the hint) and the first option
};

// What comes above the options, in pixels: 0 for what is not shown.
struct Head {
    int questionHeight = 0; // 0 when the caption shows the question
    int hintHeight = 0;     // the line saying that several answers may be right
};

struct Plan {
    int questionHeight = 0; // 0 when the caption shows the question
    int hintTop = 0;
    int hintHeight = 0;
    int firstTop = 0;
    QList<int> optionTops;
    QList<int> optionHeights;
    int contentHeight = 0; // down to the frame's bottom, margin included
};

// Heights for options needing `needed` in `available` pixels: each at least its need,
// the others an equal share of the rest (never below their need, never negative).
QList<int> share(int available, const QList<int>& needed);

// The plan for a frame of frameHeight, one option a need.
Plan plan(const Measures& measures, int frameHeight, Head head, const QList<int>& needed);

} // namespace QuestionLayout
