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
// Names are short and looked up thousands of times: a plain loop beats two memchr
// calls there; long values still get memchr.
bool hasLineBreak(QByteArrayView text) {
    if (text.size() <= 64)
        return std::any_of(text.begin(), text.end(), isLineBreak);
    return std::memchr(text.data(), '\r', size_t(text.size())) ||
           std::memchr(text.data(), '\n', size_t(text.size()));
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
// written wrapped in double quotes; the single-value read strips exactly that pair.
struct EncodedValue {
    QByteArray text; // line breaks folded; the caller's bytes when there were none
    bool quoted = false;
};

EncodedValue encodedValue(QByteArrayView value) {
    EncodedValue encoded;
    encoded.text = hasLineBreak(value) ? foldLineBreaks(value)
                                       : QByteArray::fromRawData(value.data(), value.size());
    const QByteArrayView text(encoded.text);
    const bool wrapped = text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
    encoded.quoted = !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()) || wrapped);
    return encoded;
}

bool storedAs(QByteArrayView stored, const EncodedValue& encoded) {
    if (!encoded.quoted)
        return stored == encoded.text;
    return stored.size() == encoded.text.size() + 2 && stored.front() == '"' &&
           stored.back() == '"' && stored.sliced(1, encoded.text.size()) == encoded.text;
}

QByteArrayView quote(const EncodedValue& encoded) {
    return encoded.quoted ? QByteArrayView("\"") : QByteArrayView();
}

qsizetype countOf(QByteArrayView text, char byte) {
    qsizetype count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && (at = static_cast<const char*>(std::memchr(at, byte, size_t(end - at))))) {
        ++count;
        ++at;
    }
    return count;
}

// The position of the next occurrence of one byte at or after a given position, or the
// end of the text; searched again only when the position has passed it.
class NextByte {
public:
    NextByte(QByteArrayView text, char byte) : m_text(text), m_byte(byte) {}
    qsizetype from(qsizetype pos) {
        if (m_next < pos) {
            const void* found =
                std::memchr(m_text.data() + pos, m_byte, size_t(m_text.size() - pos));
            m_next = found ? static_cast<const char*>(found) - m_text.data() : m_text.size();
        }
        return m_next;
    }

private:
    QByteArrayView m_text;
    char m_byte;
    qsizetype m_next = -1;
};

bool isHeaderText(QByteArrayView trimmed) {
    return trimmed.startsWith('[') && trimmed.sliced(1).contains(']');
}

} // namespace

ProfileDocument::ProfileDocument(QByteArray bytes) : m_source(std::move(bytes)) {
    // Names and lines point into m_source: it must own its bytes, not borrow them.
    if (!m_source.data_ptr().isMutable() && !m_source.isEmpty())
        m_source = QByteArray(m_source.constData(), m_source.size());
    const QByteArrayView text(m_source);
    const qsizetype size = text.size();
    qsizetype pos = text.startsWith(QByteArrayView(byteOrderMark, byteOrderMarkLength))
                        ? byteOrderMarkLength
                        : 0;
    m_textBegin = pos;
    // One allocation for the line table (a file with CR alone as line break grows it).
    m_lines.reserve(size_t(countOf(text.sliced(pos), '\n') + 1));
    // The next LF and the next CR are each searched for only once the line start has
    // passed the last one found, so a file that holds only one kind is still read in
    // one pass.
    NextByte nextLf(text, '\n');
    NextByte nextCr(text, '\r');
    qsizetype headers = 0;
    while (pos < size) {
        const qsizetype end = std::min(nextLf.from(pos), nextCr.from(pos));
        quint8 breakLength = 0;
        if (end < size)
            breakLength = (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1;
        Line line = classify(text, pos, end);
        line.breakLength = breakLength;
        headers += line.kind == Kind::Header;
        m_lines.push_back(line);
        pos = end + breakLength;
    }

    m_sections.reserve(size_t(headers));
    m_index.reserve(headers);
    const auto lineCount = qsizetype(m_lines.size());
    m_preambleCount = lineCount;
    for (qsizetype i = 0; i < lineCount; ++i) {
        const Line& line = m_lines[size_t(i)];
        if (line.kind != Kind::Header)
            continue;
        if (m_sections.empty())
            m_preambleCount = i;
        else
            m_sections.back().count = i - m_sections.back().first;
        const QByteArrayView name =
            trimBlanks(text.sliced(line.trimBegin + 1, line.keyEnd - line.trimBegin - 1));
        appendSection(QByteArray::fromRawData(name.data(), name.size()), line, i + 1);
    }
    if (!m_sections.empty())
        m_sections.back().count = lineCount - m_sections.back().first;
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

// Lines written by edits live in m_added; offsets stay valid when it grows. No part
// may point into m_added itself.
ProfileDocument::Line ProfileDocument::addLine(std::initializer_list<QByteArrayView> parts) {
    const qsizetype begin = m_added.size();
    for (const QByteArrayView part : parts)
        m_added.append(part);
    Line line = classify(m_added, begin, m_added.size());
    line.store = Store::Added;
    line.breakLength = 2;
    return line;
}

// Names of parsed sections point into m_source, which never changes while the document
// lives; names the edits add are copies.
void ProfileDocument::appendSection(const QByteArray& name, const Line& header, qsizetype first) {
    const auto index = qsizetype(m_sections.size());
    auto chain = m_index.find(name);
    if (chain == m_index.end()) {
        m_index.insert(name, NameChain{index, index});
    } else {
        m_sections[size_t(chain->last)].nextSameName = index;
        chain->last = index;
    }
    Section section;
    section.name = name;
    section.header = header;
    section.first = first;
    m_sections.push_back(std::move(section));
}

void ProfileDocument::addSection(QByteArrayView name, std::vector<Line> body) {
    const Line header = addLine({"[", name, "]"});
    appendSection(name.toByteArray(), header, 0);
    m_sections.back().own = std::move(body);
    m_sections.back().detached = true;
}

ProfileDocument::Body ProfileDocument::body(const Section& section) const {
    if (section.detached)
        return {section.own.data(), section.own.data() + section.own.size()};
    const Line* first = m_lines.data() + section.first;
    return {first, first + section.count};
}

std::vector<ProfileDocument::Line>& ProfileDocument::detachedBody(Section& section) {
    if (!section.detached) {
        const Body lines = body(section);
        section.own.assign(lines.begin, lines.end);
        section.detached = true;
    }
    return section.own;
}

namespace {

// Sections longer than this get a key index at their first lookup.
constexpr qsizetype indexedSectionLength = 32;

QByteArray asciiLowered(QByteArrayView text) {
    QByteArray lowered(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), lowered.begin(), asciiLower);
    return lowered;
}

} // namespace

const QHash<QByteArray, qsizetype>& ProfileDocument::keyIndex(const Section& section) const {
    if (!section.keyIndex) {
        auto index = std::make_shared<QHash<QByteArray, qsizetype>>();
        const Body lines = body(section);
        for (const Line* line = lines.begin; line != lines.end; ++line) {
            if (line->kind != Kind::Key)
                continue;
            const QByteArray key = asciiLowered(keyOf(*line));
            if (!index->contains(key)) // the first one wins
                index->insert(key, line - lines.begin);
        }
        section.keyIndex = std::move(index);
    }
    return *section.keyIndex;
}

const ProfileDocument::Line* ProfileDocument::findKey(const Section& section,
                                                      QByteArrayView key) const {
    const QByteArray wanted = normalizedName(key);
    const Body lines = body(section);
    if (lines.end - lines.begin > indexedSectionLength) {
        const QHash<QByteArray, qsizetype>& index = keyIndex(section);
        const auto at = index.constFind(asciiLowered(wanted));
        return at == index.cend() ? nullptr : lines.begin + *at;
    }
    for (const Line* line = lines.begin; line != lines.end; ++line) {
        if (line->kind == Kind::Key && equalsIgnoringAsciiCase(keyOf(*line), wanted))
            return line;
    }
    return nullptr;
}

// Callers read or write a section's keys one after another, so the section found last
// is tried first. It stays the first live one of its name until it is removed: a new
// section of that name is only ever added when none is left.
const ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) const {
    const QByteArray name = normalizedName(section);
    if (m_lastFound >= 0) {
        const Section& last = m_sections[size_t(m_lastFound)];
        if (!last.removed && last.name == name)
            return &last;
    }
    const auto chain = m_index.constFind(name);
    if (chain == m_index.cend())
        return nullptr;
    m_lastFound = chain->first;
    return &m_sections[size_t(chain->first)];
}

ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) {
    return const_cast<Section*>(std::as_const(*this).findSection(section));
}

qsizetype ProfileDocument::afterLastEntry(const Body& body) {
    for (const Line* line = body.end; line != body.begin; --line) {
        const Kind kind = (line - 1)->kind;
        if (kind == Kind::Key || kind == Kind::Other)
            return line - body.begin;
    }
    return 0;
}

QList<QByteArrayView> ProfileDocument::sectionNameViews() const {
    QList<QByteArrayView> names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section& section : m_sections) {
        if (!section.removed)
            names.append(section.name);
    }
    return names;
}

QList<QByteArrayView> ProfileDocument::keyNameViews(QByteArrayView section) const {
    QList<QByteArrayView> keys;
    if (const Section* found = findSection(section)) {
        const Body lines = body(*found);
        for (const Line* line = lines.begin; line != lines.end; ++line) {
            if (line->kind == Kind::Key)
                keys.append(keyOf(*line));
        }
    }
    return keys;
}

QList<QByteArrayView> ProfileDocument::sectionLineViews(QByteArrayView section) const {
    QList<QByteArrayView> result;
    if (const Section* found = findSection(section)) {
        const Body lines = body(*found);
        for (const Line* line = lines.begin; line != lines.end; ++line) {
            if (line->kind == Kind::Key || line->kind == Kind::Other)
                result.append(trimmed(*line));
        }
    }
    return result;
}

namespace {
QList<QByteArray> copies(const QList<QByteArrayView>& views) {
    QList<QByteArray> result;
    result.reserve(views.size());
    for (const QByteArrayView view : views)
        result.append(view.toByteArray());
    return result;
}
} // namespace

QList<QByteArray> ProfileDocument::sectionNames() const {
    return copies(sectionNameViews());
}

QList<QByteArray> ProfileDocument::keyNames(QByteArrayView section) const {
    return copies(keyNameViews(section));
}

QList<QByteArray> ProfileDocument::sectionLines(QByteArrayView section) const {
    return copies(sectionLineViews(section));
}

bool ProfileDocument::hasSection(QByteArrayView section) const {
    return findSection(section) != nullptr;
}

std::optional<QByteArrayView> ProfileDocument::valueView(QByteArrayView section,
                                                         QByteArrayView key) const {
    const Section* found = findSection(section);
    const Line* line = found ? findKey(*found, key) : nullptr;
    if (!line)
        return std::nullopt;
    return unquoted(valueOf(*line));
}

std::optional<QByteArray> ProfileDocument::value(QByteArrayView section, QByteArrayView key) const {
    const auto view = valueView(section, key);
    return view ? std::optional(view->toByteArray()) : std::nullopt;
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
    const EncodedValue encoded = encodedValue(value);
    Section* found = findSection(name);
    if (!found) {
        // A question's section holds five keys: room for them from the start.
        std::vector<Line> lines;
        lines.reserve(5);
        lines.push_back(addLine({keyName, "=", quote(encoded), encoded.text, quote(encoded)}));
        addSection(name, std::move(lines));
        return true;
    }
    if (const Line* existing = findKey(*found, keyName)) {
        if (storedAs(valueOf(*existing), encoded))
            return false; // the line already says this; leave it as the user wrote it
        // The key keeps the spelling the file gave it.
        const QByteArray fileKey = keyOf(*existing).toByteArray();
        const Line line = addLine({fileKey, "=", quote(encoded), encoded.text, quote(encoded)});
        const qsizetype at = existing - body(*found).begin;
        if (found->detached)
            found->own[size_t(at)] = line;
        else
            m_lines[size_t(found->first + at)] = line;
        return true;
    }
    const qsizetype at = afterLastEntry(body(*found));
    const Line line = addLine({keyName, "=", quote(encoded), encoded.text, quote(encoded)});
    std::vector<Line>& lines = detachedBody(*found);
    lines.insert(lines.begin() + at, line);
    // Every key line lies before the new one, so the index only gains this key; an
    // index another copy of the document shares is left to that copy.
    if (found->keyIndex.use_count() == 1)
        found->keyIndex->insert(asciiLowered(keyName), at);
    else
        found->keyIndex.reset();
    return true;
}

bool ProfileDocument::removeKey(QByteArrayView section, QByteArrayView key) {
    Section* found = findSection(section);
    const Line* line = found ? findKey(*found, key) : nullptr;
    if (!line)
        return false;
    const qsizetype at = line - body(*found).begin;
    std::vector<Line>& lines = detachedBody(*found);
    lines.erase(lines.begin() + at);
    found->keyIndex.reset(); // the lines after it moved
    return true;
}

bool ProfileDocument::removeSection(QByteArrayView section) {
    const auto chain = m_index.find(normalizedName(section));
    if (chain == m_index.end())
        return false;
    Section& removed = m_sections[size_t(chain->first)];
    removed.removed = true;
    removed.own = {};
    removed.keyIndex.reset();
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
            body.push_back(addLine({text}));
        addSection(name, std::move(body));
        return true;
    }
    const Body old = body(*found);
    const qsizetype entries = afterLastEntry(old);
    if (entries == texts.size() &&
        std::equal(texts.begin(), texts.end(), old.begin,
                   [&](const QByteArray& text, const Line& line) { return trimmed(line) == text; }))
        return false;
    std::vector<Line> replaced;
    replaced.reserve(size_t(texts.size() + (old.end - old.begin) - entries));
    for (const QByteArray& text : texts)
        replaced.push_back(addLine({text}));
    replaced.insert(replaced.end(), old.begin + entries, old.end);
    found->own = std::move(replaced);
    found->keyIndex.reset();
    found->detached = true;
    return true;
}

QByteArray ProfileDocument::serialize() const {
    QByteArray out;
    out.reserve(m_source.size() + m_added.size() + 2 * qsizetype(m_sections.size()));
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
    for (qsizetype i = 0; i < m_preambleCount; ++i)
        put(m_lines[size_t(i)]);
    for (const Section& section : m_sections) {
        if (section.removed)
            continue;
        put(section.header);
        const Body lines = body(section);
        for (const Line* line = lines.begin; line != lines.end; ++line)
            put(*line);
    }
    return out;
}

bool ProfileDocument::isEmpty() const {
    return m_preambleCount == 0 && m_index.isEmpty();
}

QByteArrayView ProfileDocument::sourceText() const {
    return QByteArrayView(m_source).sliced(m_textBegin);
}
