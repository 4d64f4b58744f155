#pragma once
// Where a question's figures call for a look: the flags of the question view and the
// zones of its chart are drawn from these alone.

namespace Results::ItemThresholds {

inline constexpr double TooEasy = 0.90;            // facility above
inline constexpr double TooHard = 0.20;            // facility below
inline constexpr double PoorDiscrimination = 0.20; // discrimination below
inline constexpr double ReviewKey = 0.0;           // discrimination below: the key may be wrong

} // namespace Results::ItemThresholds
