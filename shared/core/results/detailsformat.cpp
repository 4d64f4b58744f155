/*
 * Translates End and Event values into the words a details line holds, and back. Both directions
 * search the same constexpr table, so writing and reading cannot disagree on a word. A search that
 * finds nothing gives an empty view or nullopt, not a default value.
 */
#include "detailsformat.h"

#include <array>
#include <utility>

namespace DetailsLine {

namespace {

template <typename Value, std::size_t N>
using Words = std::array<std::pair<Value, QLatin1StringView>, N>;

// A new enumerator needs a row here and a larger count; without the row wordOf gives it an empty
// word.
constexpr Words<End, 3> EndWords{{
    {End::Finished, QLatin1StringView("finished")},
    {End::Interrupted, QLatin1StringView("interrupted")},
    {End::TimedOut, QLatin1StringView("timeout")},
}};

constexpr Words<Event, 2> EventWords{{
    {Event::Start, QLatin1StringView("start")},
    {Event::End, QLatin1StringView("end")},
}};

template <typename Value, std::size_t N>
QLatin1StringView wordOf(const Words<Value, N>& words, Value value) {
    for (const auto& [known, word] : words) {
        if (known == value)
            return word;
    }
    return {};
}

template <typename Value, std::size_t N>
std::optional<Value> valueOf(const Words<Value, N>& words, QStringView word) {
    for (const auto& [value, known] : words) {
        // The match is exact, case included: "timeout" gives TimedOut, "Timeout" gives nullopt.
        if (word == known)
            return value;
    }
    return std::nullopt;
}

} // namespace

QLatin1StringView EndWord(End end) {
    return wordOf(EndWords, end);
}

std::optional<End> EndOfWord(QStringView word) {
    return valueOf(EndWords, word);
}

QLatin1StringView EventWord(Event event) {
    return wordOf(EventWords, event);
}

std::optional<Event> EventOfWord(QStringView word) {
    return valueOf(EventWords, word);
}

} // namespace DetailsLine
