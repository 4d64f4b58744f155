/*
 * Writes a text as its basic characters followed by a series of numbers, each saying how far to
 * move through code points and positions before the next character goes in. Encode takes the
 * remaining characters in rising code point order, and Decode replays the same walk, inserting one
 * character per number. Both must start from the same n and bias and call adapt with the same
 * arguments after each number, or the digits that follow are read wrongly. Sums are unsigned
 * 32-bit, so each step that could wrap is checked first and gives nothing.
 */
#include "bootstring.h"

#include "machinename.h"

#include <QList>
#include <limits>

namespace Bootstring {

namespace {

// The parameters of RFC 3492, section 5.
constexpr char32_t Base = 36;
constexpr char32_t TMin = 1;
constexpr char32_t TMax = 26;
constexpr char32_t Skew = 38;
constexpr char32_t Damp = 700;
constexpr char32_t InitialBias = 72;

char32_t initialN(Form form) {
    return form == Form::Punycode ? 128 : 0;
}

// The characters kept in the basic part: in the wide form those of a machine's name
// but '-' (which separates), in Punycode every ASCII character.
bool isBasic(char32_t c, Form form) {
    if (form == Form::Punycode)
        return c < 0x80;
    return MachineName::IsNameCharacter(c) && c != U'-';
}

QChar digitChar(char32_t d) {
    return QChar(char16_t(d < 26 ? U'a' + d : U'0' + (d - 26)));
}

// Upper case is refused, since digitChar writes only lower case.
std::optional<char32_t> digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return u - u'a';
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 26;
    return std::nullopt;
}

// The smallest digit value that does not end a number at position k: with bias 72 it is 1 at k =
// 36 and 72, and 26 at k = 108. Comparing before subtracting keeps k - bias from wrapping.
char32_t threshold(char32_t k, char32_t bias) {
    return k <= bias ? TMin : k >= bias + TMax ? TMax : k - bias;
}

// Sets the bias for the next number from the size of the last one. For a first delta of 2766 and 3
// points: 2766 / 700 = 3, plus 3 / 3 gives 4, and 36 * 4 / 42 gives a bias of 3.
char32_t adapt(char32_t delta, char32_t points, bool first) {
    delta = first ? delta / Damp : delta / 2;
    delta += delta / points;
    char32_t k = 0;
    while (delta > ((Base - TMin) * TMax) / 2) {
        delta /= Base - TMin;
        k += Base;
    }
    return k + (Base - TMin + 1) * delta / (delta + Skew);
}

} // namespace

std::optional<QString> Encode(const QString& text, Form form) {
    const QList<uint> input = text.toUcs4();
    QString output;
    for (const uint c : input) {
        if (isBasic(c, form)) {
            if (form == Form::Punycode && c != U'-' && !isBasic(c, Form::Wide))
                return std::nullopt; // Punycode would copy it out of the alphabet
            output += QChar(char16_t(c));
        }
    }
    // Only basic characters are in the output so far, so its size is their count; it must be taken
    // before the dash is added.
    const auto basicCount = char32_t(output.size());
    if (basicCount > 0)
        output += u'-';
    char32_t n = initialN(form);
    char32_t delta = 0;
    char32_t bias = InitialBias;
    char32_t handled = basicCount;
    constexpr char32_t Most = std::numeric_limits<char32_t>::max();
    while (handled < char32_t(input.size())) {
        char32_t m = Most;
        for (const uint c : input) {
            if (c >= n && !isBasic(c, form) && c < m)
                m = c;
        }
        // Keeps the product and the sum below within 32 bits. A character at or above n is sure to
        // remain here, so m has been found.
        if ((m - n) > (Most - delta) / (handled + 1))
            return std::nullopt;
        delta += (m - n) * (handled + 1);
        n = m;
        for (const uint c : input) {
            // Basic characters count whatever their value, because they are in the output already;
            // in the wide form n starts at 0, so c < n alone would miss them.
            if ((c < n || isBasic(c, form)) && ++delta == 0)
                return std::nullopt;
            if (c != n || isBasic(c, form))
                continue;
            // Writes delta lowest digit first; a digit below its threshold ends the number. "ПК01"
            // first gives "01-", then for К a delta of (1050 - 128) * 3 = 2766, written "bjc", and
            // for П a delta of 19, written "t".
            char32_t q = delta;
            for (char32_t k = Base;; k += Base) {
                const char32_t t = threshold(k, bias);
                if (q < t)
                    break;
                output += digitChar(t + (q - t) % (Base - t));
                q = (q - t) / (Base - t);
            }
            output += digitChar(q);
            bias = adapt(delta, handled + 1, handled == basicCount);
            delta = 0;
            ++handled;
        }
        ++delta;
        ++n;
    }
    return output;
}

std::optional<QString> Decode(const QString& encoded, Form form) {
    QList<char32_t> output;
    // The last dash is the separator, as the digits hold none; earlier ones belong to the basic
    // part.
    const qsizetype dash = encoded.lastIndexOf(u'-');
    for (qsizetype i = 0; i < qMax<qsizetype>(dash, 0); ++i) {
        const char32_t c = encoded[i].unicode();
        if (!isBasic(c, form) || (form == Form::Punycode && !isBasic(c, Form::Wide) && c != U'-'))
            return std::nullopt;
        output.append(c);
    }
    char32_t n = initialN(form);
    char32_t i = 0;
    char32_t bias = InitialBias;
    constexpr char32_t Most = std::numeric_limits<char32_t>::max();
    // A dash at position 0 has no basic part before it, so reading starts at the dash itself and
    // digitValue refuses it.
    for (qsizetype in = dash > 0 ? dash + 1 : 0; in < encoded.size();) {
        const char32_t old = i;
        char32_t w = 1;
        for (char32_t k = Base;; k += Base) {
            if (in >= encoded.size())
                return std::nullopt;
            const std::optional<char32_t> digit = digitValue(encoded[in++]);
            if (!digit || *digit > (Most - i) / w)
                return std::nullopt;
            i += *digit * w;
            const char32_t t = threshold(k, bias);
            if (*digit < t)
                break;
            if (w > Most / (Base - t))
                return std::nullopt;
            w *= Base - t;
        }
        const auto length = char32_t(output.size() + 1);
        // old is 0 only for the first number, since ++i below leaves i at 1 or more; this matches
        // the first flag in Encode.
        bias = adapt(i - old, length, old == 0);
        if (i / length > Most - n)
            return std::nullopt;
        // The quotient is how many code points to advance, the remainder where to insert.
        n += i / length;
        i %= length;
        // A basic character here would be a second spelling of a text that Encode writes
        // otherwise.
        if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF) || isBasic(n, form))
            return std::nullopt;
        output.insert(qsizetype(i), n);
        ++i;
    }
    return QString::fromUcs4(output.constData(), output.size());
}

} // namespace Bootstring
