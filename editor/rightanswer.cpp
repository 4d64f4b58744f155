/*
 * Turns the text of a stored right answer into a slot number. LeadingNumber copies the characters
 * that form a number into a plain ASCII string, leaving the blanks out, and converts that copy;
 * RightAnswerSlot rounds the result and accepts it only inside the slot range. Text without a
 * leading number counts as 0, so it selects slot 0 instead of failing.
 */
#include "rightanswer.h"

#include "question.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Editor {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// Scans [sign] digits [. digits] [e|d [sign] digits], skipping blanks anywhere in it,
// and stops at the first character that cannot continue the number.
double LeadingNumber(const QString& text) {
    std::string number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    const auto takeDigits = [&] {
        bool any = false;
        for (skipBlanks(); i < n && isDigit(text[i]); skipBlanks()) {
            number += char(text[i++].unicode());
            any = true;
        }
        return any;
    };

    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++].unicode());
    bool mantissa = takeDigits();
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        // The call comes first: with mantissa on the left, "2.5" would short-circuit and leave the
        // 5 unread.
        mantissa = takeDigits() || mantissa;
    }
    if (!mantissa)
        return 0;
    bool negativeExponent = false;
    if (i < n && (text[i].toLower() == u'e' || text[i].toLower() == u'd')) {
        const std::string beforeExponent = number;
        number += 'e';
        ++i;
        skipBlanks();
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            number += char(text[i++].unicode());
        }
        if (!takeDigits()) {
            number = beforeExponent; // "2e" is 2
            negativeExponent = false;
        }
    }

    // from_chars reads the C form whatever the user's locale, and rejects a leading '+'.
    const char* first = number.data();
    const char* const last = first + number.size();
    const bool negative = *first == '-';
    if (*first == '+' || negative)
        ++first;
    double value = 0;
    // On a range error from_chars leaves value untouched, so the exponent's sign decides: "1e-999"
    // gives 0, "1e999" infinity, which RightAnswerSlot rejects.
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

std::optional<int> RightAnswerSlot(const QString& rightAnswer) {
    const double rounded = std::nearbyint(LeadingNumber(rightAnswer)); // halves to even
    // Checked before the cast, since converting a double outside int's range is undefined. -0.4
    // rounds to -0, which passes as slot 0.
    if (!(rounded >= 0 && rounded < WindowsToolsAnswers))
        return std::nullopt;
    return int(rounded);
}

} // namespace Editor
