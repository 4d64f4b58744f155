#include "detailsformat.h"

#include <array>
#include <utility>

namespace DetailsLine {

namespace {

constexpr std::array<std::pair<End, QLatin1StringView>, 3> EndWords{{
    {End::Finished, QLatin1StringView("finished")},
    {End::Interrupted, QLatin1StringView("interrupted")},
    {End::TimedOut, QLatin1StringView("timeout")},
}};

} // namespace

QLatin1StringView EndWord(End end) {
    for (const auto& [value, word] : EndWords) {
        if (value == end)
            return word;
    }
    return {};
}

std::optional<End> EndOfWord(QStringView word) {
    for (const auto& [value, known] : EndWords) {
        if (word == known)
            return value;
    }
    return std::nullopt;
}

} // namespace DetailsLine
