/*
 * Shortens text by characters, counting a surrogate pair once so that no cut splits it.
 */
#include "detaillimit.h"

namespace Tester {

QString WithinDetailLimit(const QString& text) {
    qsizetype characters = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (characters == MaxDetailCharacters)
            return text.first(at);
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        ++characters;
    }
    return text;
}

QString RegisteredDetail(const QString& typed) {
    // The cut may end on a blank, so trimming runs again.
    return WithinDetailLimit(typed.trimmed()).trimmed();
}

} // namespace Tester
