/*
 * Reads and writes the text of single profile lines, and walks a file's bytes line by line. The
 * scanner finds where each line ends, has it classified into a kind with name and value, and
 * numbers the sections as headers go by. The encoding functions work the other way: they change or
 * quote a value only where reading it back through classification and unquoting would otherwise
 * alter it. Parts and events hold views into the caller's bytes, so those bytes must outlive them.
 */
#include "profilelines.h"

#include <algorithm>
#include <cstring>

namespace ProfileLines {

namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// A whole run of breaks becomes one space, so "a\r\n\r\nb" gives "a b".
QByteArray foldLineBreaks(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            out += text[i];
            continue;
        }
        out += ' ';
        while (i + 1 < text.size() && isLineBreak(text[i + 1]))
            ++i;
    }
    return out;
}

} // namespace

Parts classify(QByteArrayView line) {
    Parts parts;
    const QByteArrayView whole = trimmed(line);
    if (whole.startsWith('[')) {
        // The last bracket closes the header, so "[a]b] x" is named "a]b". Without any closing
        // bracket the line falls through, and "[a=b" is a key named "[a".
        const qsizetype close = whole.lastIndexOf(']');
        if (close > 0) {
            parts.kind = Kind::Header;
            parts.text = whole;
            parts.name = trimmed(whole.sliced(1, close - 1));
            return parts;
        }
    }
    // Only lines that are not headers end at a NUL; a header's name keeps its NULs, which
    // listedNames splits at.
    const QByteArrayView text = trimmed(beforeNul(whole));
    parts.text = text;
    if (text.isEmpty()) {
        parts.kind = Kind::Blank;
        return parts;
    }
    if (text.front() == ';') {
        parts.kind = Kind::Comment;
        return parts;
    }
    // The first '=' divides the line: "a=b=c" has the value "b=c", and "=x" is a key line with an
    // empty name.
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) {
        parts.kind = Kind::Other;
        return parts;
    }
    parts.kind = Kind::Key;
    parts.name = trimmed(text.first(equals));
    parts.value = trimmed(text.sliced(equals + 1));
    return parts;
}

QByteArrayView unquoted(QByteArrayView value) {
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

bool keysEqual(QByteArrayView a, QByteArrayView b) {
    // The sizes must be compared first, because this form of std::equal reads as many bytes from b
    // as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

QByteArray asciiLowered(QByteArrayView text) {
    QByteArray lowered(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), lowered.begin(), asciiLower);
    return lowered;
}

bool hasLineBreak(QByteArrayView text) {
    return text.indexOf('\n') >= 0 || text.indexOf('\r') >= 0;
}

bool isNormalized(QByteArrayView text) {
    return !hasLineBreak(text) && trimmed(text).size() == text.size();
}

QByteArray normalized(QByteArrayView text) {
    if (!hasLineBreak(text))
        return trimmed(text).toByteArray();
    // Folding comes before trimming, so that spaces made from breaks at either end are trimmed
    // too.
    return trimmed(foldLineBreaks(text)).toByteArray();
}

namespace {
// Whether a value reads back as itself when written as it is: checked in one look at its
// bytes.
bool readsBackAsItself(QByteArrayView value) {
    const bool plain = std::none_of(value.begin(), value.end(),
                                    [](char c) { return c == '\0' || isLineBreak(c); });
    // This may say no to a value that needs no change, such as one with a lone leading quote;
    // appendEncodedValue then decides.
    return plain && !value.isEmpty() && !isBlank(value.front()) && !isBlank(value.back()) &&
           !isQuote(value.front());
}
} // namespace

void encodeValueInPlace(QByteArray& out, qsizetype valueStart) {
    if (valueStart == out.size() || readsBackAsItself(QByteArrayView(out).sliced(valueStart)))
        return;
    // The value needs its own copy, since truncating and appending overwrite the bytes it stands
    // in.
    const QByteArray value = out.sliced(valueStart);
    out.truncate(valueStart);
    appendEncodedValue(out, value);
}

void appendEncodedValue(QByteArray& out, QByteArrayView value) {
    if (readsBackAsItself(value)) {
        out.append(value);
        return;
    }
    const QByteArrayView cut = beforeNul(value);
    if (hasLineBreak(cut)) {
        appendEncodedValue(out, foldLineBreaks(cut)); // which holds neither NUL nor break
        return;
    }
    // Reading strips one matching pair, so a value that has its own needs another around it: 'x'
    // is written as "'x'" and reads back as 'x'.
    const bool wrapped = cut.size() >= 2 && isQuote(cut.front()) && cut.back() == cut.front();
    const bool quoted = !cut.isEmpty() && (isBlank(cut.front()) || isBlank(cut.back()) || wrapped);
    if (quoted)
        out.append('"');
    out.append(cut);
    if (quoted)
        out.append('"');
}

QByteArray encodedValue(QByteArrayView value) {
    QByteArray out;
    appendEncodedValue(out, value);
    return out;
}

Scanner::Scanner(QByteArrayView bytes) : m_bytes(bytes) {
    constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    m_textStart = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    m_pos = m_textStart;
}

// The next c at or after m_pos, reusing the last search while it lies ahead.
qsizetype Scanner::find(char c, qsizetype& cached) const {
    // A cached position equal to the size means no such byte is left. Without the cache, a file
    // with only LF breaks would be searched to its end for a CR on every line.
    if (cached >= m_pos)
        return cached;
    const void* found = std::memchr(m_bytes.data() + m_pos, c, size_t(m_bytes.size() - m_pos));
    cached = found ? static_cast<const char*>(found) - m_bytes.data() : m_bytes.size();
    return cached;
}

bool Scanner::next(Event& event) {
    if (m_pos >= m_bytes.size())
        return false;
    const qsizetype begin = m_pos;
    const qsizetype end =
        isLineBreak(m_bytes[begin]) ? begin : std::min(find('\r', m_nextCr), find('\n', m_nextLf));
    qsizetype breakLength = 0;
    // For "a\r\nb" the first line ends at 1 with a break of 2, and the second ends at 4 with a
    // break of 0.
    if (end < m_bytes.size())
        breakLength =
            (m_bytes[end] == '\r' && end + 1 < m_bytes.size() && m_bytes[end + 1] == '\n') ? 2 : 1;
    m_pos = end + breakLength;

    event.parts = begin == end ? Parts{} : classify(m_bytes.sliced(begin, end - begin));
    event.kind = event.parts.kind;
    event.number = ++m_lines;
    event.begin = begin;
    event.end = end;
    event.breakLength = breakLength;
    // The section is entered before the indexes are stored, so a header's event already carries
    // its own section.
    if (event.kind == Kind::Header)
        enterSection(event.parts.name);
    event.section = m_headers - 1;
    event.reachedSection = m_reachedSection;
    return true;
}

void Scanner::enterSection(QByteArrayView name) {
    const qsizetype section = m_headers++;
    // A second header clears this again, whatever its name.
    m_onlyHeaderIsEmpty = m_headers == 1 && name.isEmpty();
    const auto first = m_firstOfName.constFind(name);
    if (first != m_firstOfName.cend()) {
        // For headers a, b, a the sections are 0, 1, 2 and the reached ones 0, 1, 0.
        m_reachedSection = first.value();
        return;
    }
    m_firstOfName.insert(name, section);
    m_reachedSection = section;
}

qsizetype Scanner::sectionNamed(QByteArrayView name) const {
    // Knows only the headers scanned so far; -1 means none has that name.
    return m_firstOfName.value(normalized(name), -1);
}

bool Scanner::listsNoSection() const {
    return m_headers == 0 || m_onlyHeaderIsEmpty;
}

QList<QByteArrayView> Scanner::listedNames(QByteArrayView headerName) {
    QList<QByteArrayView> names;
    for (qsizetype nul; (nul = headerName.indexOf('\0')) >= 0;
         headerName = headerName.sliced(nul + 1))
        names.append(headerName.first(nul));
    // The rest is added even when empty, so the list always has at least one name.
    names.append(headerName);
    return names;
}

} // namespace ProfileLines
