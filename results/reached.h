#pragma once
// Whether a question drawn for an attempt was shown at all. A details line tells it by
// the answer and the time: a question a time-out never reached has no answer and no
// time, while one on screen takes a tenth of a second or more as written (so under
// 0.05 s without an answer is taken as never shown: a guess for a question skipped past
// at once).

#include "answerdetails.h"

namespace Results {

inline constexpr float LeastSecondsShown = 0.05F;

inline bool Reached(const AnsweredItem& item) {
    return item.slot != AnsweredItem::NoSlot || item.seconds >= LeastSecondsShown;
}

} // namespace Results
