#pragma once
// How the window reads a stored right answer when it shows a question: the number the
// text begins with, rounded to an integer with halves to even, picks the option. Files
// from elsewhere may hold "", " 2", "2x" or "2.5"; all of them must show something
// sensible, and showing stores the slot back as one digit.

#include <QString>
#include <optional>

namespace Editor {

// The number a text begins with, blanks skipped (0 when it begins with none):
// "2x" is 2, "2.5" is 2.5, " -1e1" is -10, "x2" is 0.
double LeadingNumber(const QString& text);

// The slot the right answer selects among the Windows tools' four (0 to
// WindowsToolsAnswers - 1), or nullopt when the number lies outside.
std::optional<int> RightAnswerSlot(const QString& rightAnswer);

} // namespace Editor
