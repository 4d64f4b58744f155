#pragma once
// What an answer-details line is made of: its version, its keys and the words of its
// "event" and "end", named once for QVA, which writes the line, and for the viewer,
// which reads it.
// A key that is renamed here is renamed for both, so that the two never drift apart.

#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace DetailsLine {

// The format this build writes; it reads this one and every earlier one.
inline constexpr int FormatVersion = 2;

enum class End : quint8 { Finished, Interrupted, TimedOut };
enum class Event : quint8 { Start, End };

// "start", "end".
QLatin1StringView EventWord(Event event);
std::optional<Event> EventOfWord(QStringView word);

// "finished", "interrupted", "timeout".
QLatin1StringView EndWord(End end);
std::optional<End> EndOfWord(QStringView word);

namespace Key {
// The line's own keys.
inline constexpr QLatin1StringView Version{"v"};
inline constexpr QLatin1StringView Id{"id"};
inline constexpr QLatin1StringView EventKey{"event"};
inline constexpr QLatin1StringView At{"at"};
inline constexpr QLatin1StringView When{"when"};
inline constexpr QLatin1StringView FirstName{"firstName"};
inline constexpr QLatin1StringView Surname{"surname"};
inline constexpr QLatin1StringView Group{"group"};
inline constexpr QLatin1StringView Machine{"machine"};
inline constexpr QLatin1StringView Test{"test"};
inline constexpr QLatin1StringView Sha256{"sha256"};
inline constexpr QLatin1StringView FileQuestions{"questions"};
inline constexpr QLatin1StringView Options{"options"};
inline constexpr QLatin1StringView GradeScale{"gradeScale"};
inline constexpr QLatin1StringView Asked{"asked"};
inline constexpr QLatin1StringView Right{"right"}; // also an item's: was its answer right
inline constexpr QLatin1StringView Ending{"end"};
inline constexpr QLatin1StringView Grade{"grade"};
inline constexpr QLatin1StringView Items{"items"};

// The keys of "options".
inline constexpr QLatin1StringView ShuffleQuestions{"shuffleQuestions"};
inline constexpr QLatin1StringView ShuffleAnswers{"shuffleAnswers"};
inline constexpr QLatin1StringView QuestionCount{"questionCount"};
inline constexpr QLatin1StringView TimeLimit{"timeLimit"};

// The keys of each item.
inline constexpr QLatin1StringView Question{"q"};
inline constexpr QLatin1StringView Answers{"answers"};
inline constexpr QLatin1StringView Shown{"shown"};
inline constexpr QLatin1StringView Slot{"slot"};
inline constexpr QLatin1StringView Slots{"slots"};
inline constexpr QLatin1StringView Seconds{"seconds"};
} // namespace Key

} // namespace DetailsLine
