#include "profiledocument.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
constexpr qsizetype byteOrderMarkLength = 3;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}
bool isQuote(char c) {
    return c == '"' || c == '\'';
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Key names ignore ASCII letter case only: the bytes of other letters belong to a code
// page we do not know here, and folding them would merge different Cyrillic words.
bool equalsIgnoringAsciiCase(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

QByteArrayView trimBlanks(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Every run of CR/LF becomes one blank: a line break inside a name or value must never
// reach the file as a line break.
bool hasLineBreak(QByteArrayView text) {
    return !text.isEmpty() && (std::memchr(text.data(), '\r', size_t(text.size())) ||
                               std::memchr(text.data(), '\n', size_t(text.size())));
}

QByteArray foldLineBreaks(QByteArrayView text) {
    if (!hasLineBreak(text))
        return text.toByteArray();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            out += ' ';
            while (i + 1 < text.size() && isLineBreak(text[i + 1]))
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A name as the file will hold it after writing and reading back. Lookups use the same
// form, so a name reaches the same section before and after the file is written.
QByteArray normalizedName(QByteArrayView name) {
    if (!hasLineBreak(name)) {
        const QByteArrayView trimmed = trimBlanks(name);
        return QByteArray::fromRawData(trimmed.data(), trimmed.size());
    }
    const QByteArray folded = foldLineBreaks(name);
    return trimBlanks(folded).toByteArray();
}

QByteArrayView unquoted(QByteArrayView value) {
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// A value that would not read back as written (trimmed, or losing its own quotes) is
// wrapped in double quotes; the single-value read strips exactly that pair again.
QByteArray encodedValue(QByteArrayView value) {
    QByteArray out = foldLineBreaks(value);
    const bool wrapped = out.size() >= 2 && isQuote(out.front()) && out.back() == out.front();
    if (!out.isEmpty() && (isBlank(out.front()) || isBlank(out.back()) || wrapped))
        out = '"' + out + '"';
    return out;
}

bool isHeaderText(QByteArrayView trimmed) {
    return trimmed.startsWith('[') && trimmed.sliced(1).contains(']');
}

} // namespace

ProfileDocument::ProfileDocument(QByteArray bytes) : m_source(std::move(bytes)) {
    const QByteArrayView text(m_source);
    const qsizetype size = text.size();
    qsizetype pos = text.startsWith(QByteArrayView(byteOrderMark, byteOrderMarkLength))
                        ? byteOrderMarkLength
                        : 0;
    m_textBegin = pos;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && !isLineBreak(text[end]))
            ++end;
        quint8 breakLength = 0;
        if (end < size)
            breakLength = (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1;

        Line line = classify(text, pos, end);
        line.breakLength = breakLength;
        if (line.kind == Kind::Header) {
            const QByteArrayView name =
                trimBlanks(text.sliced(line.trimBegin + 1, line.keyEnd - line.trimBegin - 1));
            appendSection(name.toByteArray(), line);
        } else if (m_sections.empty()) {
            m_preamble.push_back(line);
        } else {
            m_sections.back().body.push_back(line);
        }
        pos = end + breakLength;
    }
}

ProfileDocument::Line ProfileDocument::classify(QByteArrayView text, qsizetype begin,
                                                qsizetype end) {
    Line line;
    line.begin = begin;
    line.end = end;
    qsizetype trimBegin = begin;
    qsizetype trimEnd = end;
    while (trimBegin < trimEnd && isBlank(text[trimBegin]))
        ++trimBegin;
    while (trimEnd > trimBegin && isBlank(text[trimEnd - 1]))
        --trimEnd;
    line.trimBegin = trimBegin;
    line.trimEnd = trimEnd;
    if (trimBegin == trimEnd) {
        line.kind = Kind::Blank;
        return line;
    }
    if (text[trimBegin] == ';') {
        line.kind = Kind::Comment;
        return line;
    }
    if (text[trimBegin] == '[') {
        // A header's name runs to the last ']' (kept in keyEnd), so "[a[1]]" is "a[1]".
        for (qsizetype p = trimEnd - 1; p > trimBegin; --p) {
            if (text[p] == ']') {
                line.kind = Kind::Header;
                line.keyEnd = p;
                return line;
            }
        }
    }
    const auto lineView = text.sliced(trimBegin, trimEnd - trimBegin);
    const qsizetype equals = lineView.indexOf('=');
    if (equals < 0) {
        line.kind = Kind::Other;
        return line;
    }
    qsizetype keyEnd = trimBegin + equals;
    while (keyEnd > trimBegin && isBlank(text[keyEnd - 1]))
        --keyEnd;
    qsizetype valueBegin = trimBegin + equals + 1;
    while (valueBegin < trimEnd && isBlank(text[valueBegin]))
        ++valueBegin;
    line.kind = Kind::Key;
    line.keyEnd = keyEnd;
    line.valueBegin = valueBegin;
    return line;
}

QByteArrayView ProfileDocument::storage(Store store) const {
    return store == Store::Source ? QByteArrayView(m_source) : QByteArrayView(m_added);
}

QByteArrayView ProfileDocument::lineText(const Line& line) const {
    return storage(line.store).sliced(line.begin, line.end - line.begin);
}

QByteArrayView ProfileDocument::trimmed(const Line& line) const {
    return storage(line.store).sliced(line.trimBegin, line.trimEnd - line.trimBegin);
}

QByteArrayView ProfileDocument::keyOf(const Line& line) const {
    return storage(line.store).sliced(line.trimBegin, line.keyEnd - line.trimBegin);
}

QByteArrayView ProfileDocument::valueOf(const Line& line) const {
    return storage(line.store).sliced(line.valueBegin, line.trimEnd - line.valueBegin);
}

// Lines written by edits live in m_added; offsets stay valid when it grows.
ProfileDocument::Line ProfileDocument::addLine(QByteArrayView text) {
    const qsizetype begin = m_added.size();
    m_added.append(text);
    Line line = classify(m_added, begin, m_added.size());
    line.store = Store::Added;
    line.breakLength = 2;
    return line;
}

void ProfileDocument::appendSection(QByteArray name, Line header) {
    const auto index = qsizetype(m_sections.size());
    auto chain = m_index.find(name);
    if (chain == m_index.end()) {
        m_index.insert(name, NameChain{index, index});
    } else {
        m_sections[size_t(chain->last)].nextSameName = index;
        chain->last = index;
    }
    m_sections.push_back(Section{std::move(name), header, {}, -1, false});
}

void ProfileDocument::addSection(const QByteArray& name, std::vector<Line> body) {
    appendSection(QByteArray(name.constData(), name.size()), addLine('[' + name + ']'));
    m_sections.back().body = std::move(body);
}

const ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) const {
    const auto chain = m_index.constFind(normalizedName(section));
    return chain == m_index.cend() ? nullptr : &m_sections[size_t(chain->first)];
}

ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) {
    return const_cast<Section*>(std::as_const(*this).findSection(section));
}

qsizetype ProfileDocument::afterLastEntry(const std::vector<Line>& body) {
    for (auto i = qsizetype(body.size()); i > 0; --i) {
        const Kind kind = body[size_t(i - 1)].kind;
        if (kind == Kind::Key || kind == Kind::Other)
            return i;
    }
    return 0;
}

QList<QByteArray> ProfileDocument::sectionNames() const {
    QList<QByteArray> names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section& section : m_sections) {
        if (!section.removed)
            names.append(section.name);
    }
    return names;
}

bool ProfileDocument::hasSection(QByteArrayView section) const {
    return findSection(section) != nullptr;
}

std::optional<QByteArray> ProfileDocument::value(QByteArrayView section, QByteArrayView key) const {
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const QByteArray wanted = normalizedName(key);
    for (const Line& line : found->body) {
        if (line.kind == Kind::Key && equalsIgnoringAsciiCase(keyOf(line), wanted))
            return unquoted(valueOf(line)).toByteArray();
    }
    return std::nullopt;
}

QList<QByteArray> ProfileDocument::keyNames(QByteArrayView section) const {
    QList<QByteArray> keys;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->body) {
            if (line.kind == Kind::Key)
                keys.append(keyOf(line).toByteArray());
        }
    }
    return keys;
}

QList<QByteArray> ProfileDocument::sectionLines(QByteArrayView section) const {
    QList<QByteArray> lines;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->body) {
            if (line.kind == Kind::Key || line.kind == Kind::Other)
                lines.append(trimmed(line).toByteArray());
        }
    }
    return lines;
}

bool ProfileDocument::isWritableKey(QByteArrayView key) {
    const QByteArray name = normalizedName(key);
    return !name.contains('=') && !name.startsWith('[') && !name.startsWith(';');
}

bool ProfileDocument::isWritableSectionLine(QByteArrayView line) {
    return !isHeaderText(normalizedName(line));
}

bool ProfileDocument::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    if (!isWritableKey(key))
        return false;
    const QByteArray name = normalizedName(section);
    const QByteArray keyName = normalizedName(key);
    const QByteArray encoded = encodedValue(value);
    Section* found = findSection(name);
    if (!found) {
        std::vector<Line> body;
        body.push_back(addLine(keyName + '=' + encoded));
        addSection(name, std::move(body));
        return true;
    }
    for (Line& line : found->body) {
        if (line.kind != Kind::Key || !equalsIgnoringAsciiCase(keyOf(line), keyName))
            continue;
        if (valueOf(line) == encoded)
            return false; // the line already says this; leave it as the user wrote it
        // The key keeps the spelling the file gave it.
        const QByteArray text = keyOf(line).toByteArray() + '=' + encoded;
        line = addLine(text);
        return true;
    }
    const qsizetype at = afterLastEntry(found->body);
    const Line line = addLine(keyName + '=' + encoded);
    found->body.insert(found->body.begin() + at, line);
    return true;
}

bool ProfileDocument::removeKey(QByteArrayView section, QByteArrayView key) {
    Section* found = findSection(section);
    if (!found)
        return false;
    const QByteArray wanted = normalizedName(key);
    const auto line = std::find_if(found->body.begin(), found->body.end(), [&](const Line& l) {
        return l.kind == Kind::Key && equalsIgnoringAsciiCase(keyOf(l), wanted);
    });
    if (line == found->body.end())
        return false;
    found->body.erase(line);
    return true;
}

bool ProfileDocument::removeSection(QByteArrayView section) {
    const auto chain = m_index.find(normalizedName(section));
    if (chain == m_index.end())
        return false;
    Section& removed = m_sections[size_t(chain->first)];
    removed.removed = true;
    removed.body = {};
    if (removed.nextSameName < 0)
        m_index.erase(chain);
    else
        chain->first = removed.nextSameName;
    return true;
}

bool ProfileDocument::replaceSection(QByteArrayView section, const QList<QByteArray>& lines) {
    if (!std::all_of(lines.begin(), lines.end(), isWritableSectionLine))
        return false;
    QList<QByteArray> texts;
    for (const QByteArray& line : lines) {
        const QByteArray text = normalizedName(line);
        if (!text.isEmpty())
            texts.append(QByteArray(text.constData(), text.size()));
    }
    const QByteArray name = normalizedName(section);
    Section* found = findSection(name);
    if (!found) {
        std::vector<Line> body;
        for (const QByteArray& text : texts)
            body.push_back(addLine(text));
        addSection(name, std::move(body));
        return true;
    }
    const qsizetype entries = afterLastEntry(found->body);
    if (entries == texts.size() &&
        std::equal(texts.begin(), texts.end(), found->body.begin(),
                   [&](const QByteArray& text, const Line& line) { return trimmed(line) == text; }))
        return false;
    std::vector<Line> body;
    body.reserve(size_t(texts.size()) + found->body.size() - size_t(entries));
    for (const QByteArray& text : texts)
        body.push_back(addLine(text));
    body.insert(body.end(), found->body.begin() + entries, found->body.end());
    found->body = std::move(body);
    return true;
}

QByteArray ProfileDocument::serialize() const {
    QByteArray out;
    out.reserve(m_source.size() + m_added.size() +
                2 * qsizetype(m_preamble.size() + m_sections.size()));
    out.append(QByteArrayView(m_source).first(m_textBegin));
    // A line read without a final line break gets one only when something follows it.
    bool breakPending = false;
    const auto put = [&](const Line& line) {
        if (breakPending)
            out.append("\r\n");
        out.append(lineText(line));
        if (line.store == Store::Added)
            out.append("\r\n");
        else
            out.append(QByteArrayView(m_source).sliced(line.end, line.breakLength));
        breakPending = line.breakLength == 0;
    };
    for (const Line& line : m_preamble)
        put(line);
    for (const Section& section : m_sections) {
        if (section.removed)
            continue;
        put(section.header);
        for (const Line& line : section.body)
            put(line);
    }
    return out;
}

bool ProfileDocument::isEmpty() const {
    return m_preamble.empty() && m_index.isEmpty();
}

QByteArrayView ProfileDocument::sourceText() const {
    return QByteArrayView(m_source).sliced(m_textBegin);
}
