#include "jsonscanner.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int DeepestNesting = 64;

// The bytes a key holds as they stand: not a quote, a backslash or a control character.
constexpr auto PlainKeyByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 256; ++c)
        plain[size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A number without an exponent and of at most 15 digits, or nothing.
std::optional<double> plainNumber(QByteArrayView text) {
    constexpr double powers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 digits = 0;
    int count = 0;
    int decimals = -1; // digits after the point, once it is seen
    const bool negative = text.startsWith('-');
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    const double value = double(digits) / powers[qMax(decimals, 0)];
    return negative ? -value : value;
}

} // namespace

bool JsonScanner::atEnd() {
    skipBlanks();
    return m_at == m_text.size();
}

JsonScanner::Kind JsonScanner::peek() {
    skipBlanks();
    if (m_at >= m_text.size())
        return Kind::Bad;
    switch (m_text[m_at]) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
        return Kind::True;
    case 'f':
        return Kind::False;
    case 'n':
        return Kind::Null;
    default: {
        const char c = m_text[m_at];
        return c == '-' || (c >= '0' && c <= '9') ? Kind::Number : Kind::Bad;
    }
    }
}

bool JsonScanner::string(QString& to) {
    if (!take('"'))
        return fail();
    to.clear();
    qsizetype run = m_at; // start of the bytes taken as they are
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c == '"') {
            to += QString::fromUtf8(m_text.sliced(run, m_at - run));
            ++m_at;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            return fail(); // a control character must be escaped
        if (c != '\\') {
            ++m_at;
            continue;
        }
        to += QString::fromUtf8(m_text.sliced(run, m_at - run));
        if (m_at + 1 >= m_text.size())
            return fail();
        const char escaped = m_text[m_at + 1];
        m_at += 2;
        switch (escaped) {
        case '"':
        case '\\':
        case '/':
            to += QLatin1Char(escaped);
            break;
        case 'b':
            to += u'\b';
            break;
        case 'f':
            to += u'\f';
            break;
        case 'n':
            to += u'\n';
            break;
        case 'r':
            to += u'\r';
            break;
        case 't':
            to += u'\t';
            break;
        case 'u': {
            if (m_at + 4 > m_text.size())
                return fail();
            int code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(m_text[m_at + i]);
                if (digit < 0)
                    return fail();
                code = code * 16 + digit;
            }
            m_at += 4;
            to += QChar(char16_t(code)); // surrogates pair up in the QString as in JSON
            break;
        }
        default:
            return fail();
        }
        run = m_at;
    }
    return fail();
}

bool JsonScanner::number(double& to) {
    skipBlanks();
    // The grammar first (std::from_chars takes forms JSON does not: "01", ".5", "1.").
    qsizetype at = m_at;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < m_text.size() && m_text[at] >= '0' && m_text[at] <= '9')
            ++at;
        return at - from;
    };
    if (at < m_text.size() && m_text[at] == '-')
        ++at;
    const qsizetype intStart = at;
    const qsizetype intDigits = digits();
    if (intDigits == 0 || (intDigits > 1 && m_text[intStart] == '0'))
        return fail();
    const bool whole =
        at == m_text.size() || (m_text[at] != '.' && m_text[at] != 'e' && m_text[at] != 'E');
    constexpr qsizetype ExactDigits = 15;
    if (whole && intDigits <= ExactDigits && intStart == m_at) {
        // The most common number of a details line: a small count, read as it is scanned.
        qint64 value = 0;
        for (qsizetype i = intStart; i < at; ++i)
            value = value * 10 + (m_text[i] - '0');
        to = double(value);
        m_at = at;
        return true;
    }
    if (at < m_text.size() && m_text[at] == '.') {
        ++at;
        if (digits() == 0)
            return fail();
    }
    if (at < m_text.size() && (m_text[at] == 'e' || m_text[at] == 'E')) {
        ++at;
        if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-'))
            ++at;
        if (digits() == 0)
            return fail();
    }
    // Most numbers of a details line are small: an integer, or a few decimals, read at
    // once (both parts and the power of ten exact in a double, so the one division
    // rounds correctly); the rest through the library.
    if (const std::optional<double> plain = plainNumber(m_text.sliced(m_at, at - m_at))) {
        to = *plain;
        m_at = at;
        return true;
    }
    const char* begin = m_text.data() + m_at;
    const auto [end, error] = std::from_chars(begin, m_text.data() + at, to);
    // JSON has no infinity or NaN: a number too large for a double is no number here.
    if (error != std::errc() || end != m_text.data() + at || !std::isfinite(to))
        return fail();
    m_at = at;
    return true;
}

bool JsonScanner::literal(Kind kind) {
    const QByteArrayView word = kind == Kind::True    ? QByteArrayView("true")
                                : kind == Kind::False ? QByteArrayView("false")
                                                      : QByteArrayView("null");
    skipBlanks();
    if (m_text.size() - m_at >= word.size() &&
        std::memcmp(m_text.data() + m_at, word.data(), size_t(word.size())) == 0) {
        m_at += word.size();
        return true;
    }
    return fail();
}

bool JsonScanner::nextKey(QByteArrayView& key, bool& first) {
    if (take('}'))
        return false;
    if (!first && !take(','))
        return fail();
    first = false;
    skipBlanks();
    // Keys are plain ASCII words as a rule: taken as they stand, without a copy.
    const qsizetype start = m_at + 1;
    qsizetype end = start;
    while (end < m_text.size() && PlainKeyByte[static_cast<unsigned char>(m_text[end])])
        ++end;
    if (m_at < m_text.size() && m_text[m_at] == '"' && end < m_text.size() && m_text[end] == '"') {
        key = m_text.sliced(start, end - start);
        m_at = end + 1;
    } else {
        QString decoded;
        if (!string(decoded))
            return false;
        m_key = decoded.toUtf8();
        key = m_key;
    }
    return take(':') ? true : fail();
}

bool JsonScanner::nextElement(bool& first) {
    if (take(']'))
        return false;
    if (!first && !take(','))
        return fail();
    first = false;
    return true;
}

bool JsonScanner::skipValue(int depth) {
    if (depth > DeepestNesting)
        return fail();
    QString text;
    QByteArrayView key;
    double value = 0;
    bool first = true;
    switch (peek()) {
    case Kind::Object:
        beginObject();
        while (nextKey(key, first)) {
            if (!skipValue(depth + 1))
                return false;
        }
        return ok();
    case Kind::Array:
        beginArray();
        while (nextElement(first)) {
            if (!skipValue(depth + 1))
                return false;
        }
        return ok();
    case Kind::String:
        return string(text);
    case Kind::Number:
        return number(value);
    case Kind::True:
    case Kind::False:
    case Kind::Null:
        return literal(peek());
    case Kind::Bad:
        break;
    }
    return fail();
}
