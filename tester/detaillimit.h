#pragma once
// A student's first name, surname and group are each kept to a hundred characters
// (Unicode characters, not bytes or UTF-16 units), so that a results line stays far
// under what the viewer reads and no pasted novel fills the lab's log.

#include <QString>

namespace Tester {

inline constexpr qsizetype MaxDetailCharacters = 100;

// The first MaxDetailCharacters characters of text; a character beyond the BMP is one.
QString WithinDetailLimit(const QString& text);

// A detail as registered: the blanks at its ends dropped (a detail of blanks alone is
// empty, and "Петрова " is the Петрова of every other test), within the limit.
QString RegisteredDetail(const QString& typed);

} // namespace Tester
