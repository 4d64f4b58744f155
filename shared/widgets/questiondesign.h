#pragma once
// The question frame of QVA's test window as it was designed, in twips: QVA places its
// frame and answers by these measures, and the Editor's preview shows a question by the
// same ones, so that the teacher sees it as the student will.

#include "questionlayout.h"
#include "twips.h"

namespace QuestionDesign {

constexpr int AnswerTops[4] = {870, 1620, 2370, 3120};
constexpr int AnswerHeight = 750;
constexpr int AnswerLeft = 150;
constexpr int AnswerWidth = 5955;
// The question frame as enlarged at the test window's load.
constexpr int FrameLeft = 60;
constexpr int FrameTop = 600;
constexpr int FrameWidth = 6165;
constexpr int FrameHeight = 3400;
// Around a question too long for the frame's caption line, shown at the frame's top.
constexpr int QuestionMargin = 90;

// The answers' places in the frame, in pixels.
inline QuestionLayout::Measures measures() {
    QuestionLayout::Measures m;
    m.optionLeft = Twips::toPixels(AnswerLeft) - Twips::toPixels(FrameLeft);
    m.optionWidth = Twips::toPixels(AnswerWidth);
    m.designFirstTop = Twips::toPixels(AnswerTops[0]) - Twips::toPixels(FrameTop);
    const int lastBottom =
        Twips::toPixels(AnswerTops[3] + AnswerHeight) - Twips::toPixels(FrameTop);
    m.bottom = Twips::toPixels(FrameHeight) - lastBottom;
    m.questionTop = Twips::toPixels(QuestionMargin);
    m.questionGap = Twips::toPixels(QuestionMargin);
    return m;
}

} // namespace QuestionDesign
