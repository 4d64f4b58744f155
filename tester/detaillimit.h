#pragma once
// A student's first name, surname and group are each kept to a hundred characters
// (Unicode characters, not bytes or UTF-16 units), so that a results line stays far
// under what the viewer reads and no pasted novel fills the lab's log.

#include <QString>

namespace Tester {

inline constexpr qsizetype MaxDetailCharacters = 100;

// The first MaxDetailCharacters characters of text; a character beyond the BMP is one.
QString WithinDetailLimit(const QString& text);

} // namespace Tester
