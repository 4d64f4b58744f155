#include "profiledocument.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>
#include <cstdint>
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

// Line breaks are looked for eight bytes at a time: a file is scanned once for them,
// and every name and value an edit or lookup is given is checked for them.
constexpr std::uint64_t everyByte(unsigned char byte) {
    return 0x0101010101010101ull * byte;
}

// The high bit of every byte of word that is zero, and no other bit.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
    constexpr std::uint64_t low7 = everyByte(0x7F);
    return ~(((word & low7) + low7) | word | low7);
}

std::uint64_t load64(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The first CR or LF in [at, end), or end.
const char* findLineBreak(const char* at, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - at >= 8) {
            const std::uint64_t word = load64(at);
            const std::uint64_t found =
                zeroBytes(word ^ everyByte('\n')) | zeroBytes(word ^ everyByte('\r'));
            if (found)
                return at + std::countr_zero(found) / 8;
            at += 8;
        }
    }
    while (at != end && !isLineBreak(*at))
        ++at;
    return at;
}

// Every run of CR/LF becomes one blank: a line break inside a name or value must never
// reach the file as a line break.
bool hasLineBreak(QByteArrayView text) {
    return findLineBreak(text.data(), text.data() + text.size()) != text.data() + text.size();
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
    if (name.isEmpty())
        return {};
    if (!isBlank(name.front()) && !isBlank(name.back()) && !hasLineBreak(name))
        return QByteArray::fromRawData(name.data(), name.size());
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

// Multiplies into 128 bits and folds the halves: the step of the name hash.
std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    __extension__ typedef unsigned __int128 Wide;
    const Wide product = static_cast<Wide>(a) * b;
    return std::uint64_t(product) ^ std::uint64_t(product >> 64);
#else
    const std::uint64_t product = (a ^ (a >> 31)) * b;
    return product ^ (product >> 32);
#endif
}

std::uint64_t hashSeed() {
    static const std::uint64_t seed =
        std::uint64_t(QHashSeed::globalSeed()) ^ 0x9E3779B97F4A7C15ull;
    return seed;
}

bool isHeaderText(QByteArrayView trimmed) {
    return trimmed.startsWith('[') && trimmed.sliced(1).contains(']');
}

} // namespace

ProfileDocument::ProfileDocument(QByteArray bytes) : m_source(std::move(bytes)) {
    // Names and lines point into m_source: it must own its bytes, not borrow them.
    if (!m_source.data_ptr().isMutable() && !m_source.isEmpty())
        m_source = QByteArray(m_source.constData(), m_source.size());
    const QByteArrayView text(m_source);
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype pos = text.startsWith(QByteArrayView(byteOrderMark, byteOrderMarkLength))
                        ? byteOrderMarkLength
                        : 0;
    m_textBegin = pos;
    // One allocation for the line table; a file with CR alone as line break counts
    // those instead.
    qsizetype breaks = std::count(data + pos, data + size, '\n');
    if (breaks == 0)
        breaks = std::count(data + pos, data + size, '\r');
    m_lines.reserve(size_t(breaks + 1));
    qsizetype headers = 0;
    while (pos < size) {
        const qsizetype end = findLineBreak(data + pos, data + size) - data;
        quint8 breakLength = 0;
        if (end < size)
            breakLength = (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        Line& line = m_lines.emplace_back();
        classify(line, text, pos, end);
        line.breakLength = breakLength;
        headers += line.kind == Kind::Header;
        pos = end + breakLength;
    }

    m_sections.reserve(size_t(headers));
    if (headers > 0)
        rehash(headers);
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
        appendSection(line, i + 1);
    }
    if (!m_sections.empty())
        m_sections.back().count = lineCount - m_sections.back().first;
}

void ProfileDocument::setOffsets(Line& line, const Offsets& offsets) {
    static_assert(sizeof(Line) <= 32, "a line record fits in 32 bytes");
    line.begin = offsets.begin;
    constexpr qsizetype narrowLength = qsizetype(0xFFFFFFFFu);
    if (offsets.end - offsets.begin > narrowLength) {
        line.wide = true;
        line.length = quint32(m_wideLines.size());
        m_wideLines.push_back(offsets);
        return;
    }
    line.wide = false;
    line.length = quint32(offsets.end - offsets.begin);
    line.trimBegin = quint32(offsets.trimBegin - offsets.begin);
    line.trimEnd = quint32(offsets.trimEnd - offsets.begin);
    line.keyEnd = quint32(offsets.keyEnd - offsets.begin);
    line.valueBegin = quint32(offsets.valueBegin - offsets.begin);
}

// Fills the line where it stands in the table: a parse classifies every line once.
inline void ProfileDocument::classify(Line& line, QByteArrayView text, qsizetype begin,
                                      qsizetype end) {
    const char* const data = text.data();
    Offsets at;
    at.begin = begin;
    at.end = end;
    qsizetype trimBegin = begin;
    qsizetype trimEnd = end;
    while (trimBegin < trimEnd && isBlank(data[trimBegin]))
        ++trimBegin;
    while (trimEnd > trimBegin && isBlank(data[trimEnd - 1]))
        --trimEnd;
    at.trimBegin = trimBegin;
    at.trimEnd = trimEnd;
    // Offsets a kind does not use stay at begin.
    at.keyEnd = begin;
    at.valueBegin = begin;
    line.kind = classified(at, data);
    setOffsets(line, at);
}

// The kind of the line at (trimmed already), filling in keyEnd and valueBegin.
ProfileDocument::Kind ProfileDocument::classified(Offsets& at, const char* data) {
    const qsizetype trimBegin = at.trimBegin;
    const qsizetype trimEnd = at.trimEnd;
    if (trimBegin == trimEnd)
        return Kind::Blank;
    if (data[trimBegin] == ';')
        return Kind::Comment;
    if (data[trimBegin] == '[') {
        // A header's name runs to the last ']' (kept in keyEnd), so "[a[1]]" is "a[1]".
        for (qsizetype p = trimEnd - 1; p > trimBegin; --p) {
            if (data[p] == ']') {
                at.keyEnd = p;
                return Kind::Header;
            }
        }
    }
    // Keys are short: a plain loop finds their '=' sooner than a call would.
    qsizetype equals = trimBegin;
    const qsizetype shortEnd = std::min(trimEnd, trimBegin + 16);
    while (equals < shortEnd && data[equals] != '=')
        ++equals;
    if (equals == shortEnd && shortEnd < trimEnd) {
        const void* found = std::memchr(data + shortEnd, '=', size_t(trimEnd - shortEnd));
        equals = found ? static_cast<const char*>(found) - data : trimEnd;
    }
    if (equals == trimEnd)
        return Kind::Other;
    qsizetype keyEnd = equals;
    while (keyEnd > trimBegin && isBlank(data[keyEnd - 1]))
        --keyEnd;
    qsizetype valueBegin = equals + 1;
    while (valueBegin < trimEnd && isBlank(data[valueBegin]))
        ++valueBegin;
    at.keyEnd = keyEnd;
    at.valueBegin = valueBegin;
    return Kind::Key;
}

QByteArrayView ProfileDocument::lineText(const Line& line) const {
    const Offsets at = offsets(line);
    return storage(line.store).sliced(at.begin, at.end - at.begin);
}

QByteArrayView ProfileDocument::trimmed(const Line& line) const {
    const Offsets at = offsets(line);
    return storage(line.store).sliced(at.trimBegin, at.trimEnd - at.trimBegin);
}

QByteArrayView ProfileDocument::keyOf(const Line& line) const {
    const Offsets at = offsets(line);
    return storage(line.store).sliced(at.trimBegin, at.keyEnd - at.trimBegin);
}

QByteArrayView ProfileDocument::valueOf(const Line& line) const {
    const Offsets at = offsets(line);
    return storage(line.store).sliced(at.valueBegin, at.trimEnd - at.valueBegin);
}

size_t ProfileDocument::nameHash(QByteArrayView name) {
    constexpr std::uint64_t multiplier = 0xA0761D6478BD642Full;
    const char* at = name.data();
    qsizetype left = name.size();
    std::uint64_t hash = hashSeed() ^ std::uint64_t(left);
    for (; left >= 8; left -= 8, at += 8)
        hash = fold(hash ^ load64(at), multiplier);
    std::uint64_t tail = 0;
    if (left > 0)
        std::memcpy(&tail, at, size_t(left));
    return size_t(fold(hash ^ tail, multiplier ^ 0xE7037ED1A0B428DBull));
}

// Lines written by edits live in m_added, each followed by CR LF as the file will hold
// it, so that a file built by edits is written as one run; offsets stay valid when it
// grows. No part may point into m_added itself.
ProfileDocument::Line ProfileDocument::addLine(std::initializer_list<QByteArrayView> parts) {
    const qsizetype begin = m_added.size();
    qsizetype length = 2;
    for (const QByteArrayView part : parts)
        length += part.size();
    if (m_added.capacity() < begin + length)
        m_added.reserve(std::max(begin + length, 2 * m_added.capacity()));
    m_added.resize(begin + length);
    char* out = m_added.data() + begin;
    for (const QByteArrayView part : parts) {
        if (!part.isEmpty())
            std::memcpy(out, part.data(), size_t(part.size()));
        out += part.size();
    }
    out[0] = '\r';
    out[1] = '\n';
    Line line;
    classify(line, m_added, begin, begin + length - 2);
    line.store = Store::Added;
    line.breakLength = 2;
    return line;
}

qsizetype ProfileDocument::findSlot(QByteArrayView name, size_t hash) const {
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.section == freeSlot)
            return -1;
        if (slot.section >= 0 && slot.hash == hash &&
            nameOf(m_sections[size_t(slot.section)]) == name)
            return qsizetype(at);
    }
}

// At most half the slots are ever in use, live or deleted, so every probe ends.
void ProfileDocument::rehash(qsizetype names) {
    size_t capacity = 16;
    while (capacity < size_t(2 * names + 2))
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_slotsUsed = 0;
    const size_t mask = capacity - 1;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (!m_sections[i].firstOfName)
            continue;
        size_t at = m_sections[i].hash & mask;
        while (m_slots[at].section != freeSlot)
            at = (at + 1) & mask;
        m_slots[at] = Slot{qsizetype(i), m_sections[i].hash};
        ++m_slotsUsed;
    }
}

// The section must be the first live one of a name the index does not hold.
void ProfileDocument::insertSlot(qsizetype sectionIndex) {
    if (2 * (m_slotsUsed + 1) > qsizetype(m_slots.size()))
        rehash(std::max(m_liveNames + 1, 2 * m_liveNames));
    const size_t mask = m_slots.size() - 1;
    const size_t hash = m_sections[size_t(sectionIndex)].hash;
    size_t at = hash & mask;
    while (m_slots[at].section >= 0)
        at = (at + 1) & mask;
    if (m_slots[at].section == freeSlot)
        ++m_slotsUsed;
    m_slots[at] = Slot{sectionIndex, hash};
    ++m_liveNames;
}

// Names of parsed sections point into m_source, which never changes while the document
// lives; names the edits add into m_added.
// A name just looked up and found missing needs neither hashing nor looking up again.
void ProfileDocument::appendSection(const Line& header, qsizetype first,
                                    const MissingName* missing) {
    const auto index = qsizetype(m_sections.size());
    Section section;
    section.header = header;
    section.first = first;
    const Offsets at = offsets(header);
    const QByteArrayView name =
        trimBlanks(storage(header.store).sliced(at.trimBegin + 1, at.keyEnd - at.trimBegin - 1));
    section.nameBegin = name.data() - storage(header.store).data();
    section.nameSize = name.size();
    const bool known = missing && QByteArrayView(missing->name) == name;
    section.hash = known ? missing->hash : nameHash(name);
    const qsizetype slot = known ? -1 : findSlot(name, section.hash);
    if (slot >= 0) {
        Section& head = m_sections[size_t(m_slots[size_t(slot)].section)];
        m_sections[size_t(head.lastSameName)].nextSameName = index;
        head.lastSameName = index;
        m_sections.push_back(std::move(section));
        return;
    }
    section.firstOfName = true;
    section.lastSameName = index;
    m_sections.push_back(std::move(section));
    insertSlot(index);
}

// A new section starts with an empty body at the end of m_lines, where the lines
// written into it next can follow it without a vector of its own.
ProfileDocument::Section& ProfileDocument::addSection(QByteArrayView name,
                                                      const MissingName* missing) {
    const Line header = addLine({"[", name, "]"});
    appendSection(header, qsizetype(m_lines.size()), missing);
    return m_sections.back();
}

void ProfileDocument::insertLine(Section& section, qsizetype at, const Line& line) {
    if (!section.detached && at == section.count &&
        section.first + section.count == qsizetype(m_lines.size())) {
        m_lines.push_back(line);
        ++section.count;
        return;
    }
    std::vector<Line>& lines = detachedBody(section);
    lines.insert(lines.begin() + at, line);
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

// A short section is searched by the key as given first: a stored key holds no line
// break and no outer blank, so a key equal to it but for letter case is already in the
// form lookups use, and the first such line is the one the normalized key finds too.
const ProfileDocument::Line* ProfileDocument::findKey(const Section& section,
                                                      QByteArrayView key) const {
    const Body lines = body(section);
    if (lines.end - lines.begin > indexedSectionLength) {
        const QHash<QByteArray, qsizetype>& index = keyIndex(section);
        const auto at = index.constFind(asciiLowered(normalizedName(key)));
        return at == index.cend() ? nullptr : lines.begin + *at;
    }
    const auto search = [&](QByteArrayView wanted) -> const Line* {
        for (const Line* line = lines.begin; line != lines.end; ++line) {
            if (line->kind == Kind::Key && keyLength(*line) == wanted.size() &&
                equalsIgnoringAsciiCase(keyOf(*line), wanted))
                return line;
        }
        return nullptr;
    };
    if (const Line* found = search(key))
        return found;
    const QByteArray wanted = normalizedName(key);
    if (QByteArrayView(wanted) == key)
        return nullptr; // nothing to normalize: the search above was the search
    return search(wanted);
}

// Callers read or write a file's sections one after another, so the section found last
// and the one after it are tried first, by the name as given: a stored name holds no
// line break and no outer blank, so a name equal to it is already in the form lookups
// use. Only the first live section of a name is ever found.
// A caller that adds the section when it is missing passes missing, to receive the name
// looked up and its hash.
const ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section,
                                                             MissingName* missing) const {
    const auto count = qsizetype(m_sections.size());
    for (qsizetype at = std::max<qsizetype>(m_lastFound, 0); at < count && at <= m_lastFound + 1;
         ++at) {
        const Section& candidate = m_sections[size_t(at)];
        if (candidate.firstOfName && nameOf(candidate) == section) {
            m_lastFound = at;
            return &candidate;
        }
    }
    const QByteArray name = normalizedName(section);
    const size_t hash = nameHash(name);
    const qsizetype slot = findSlot(name, hash);
    if (slot < 0) {
        if (missing)
            *missing = MissingName{name, hash};
        return nullptr;
    }
    m_lastFound = m_slots[size_t(slot)].section;
    return &m_sections[size_t(m_lastFound)];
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
    forEachSectionName([&](QByteArrayView name) {
        names.append(name);
        return true;
    });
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

namespace {
// Key names are a byte or two: a plain loop, not a search call.
bool isWritableName(QByteArrayView name) {
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '='; }) &&
           !name.startsWith('[') && !name.startsWith(';');
}
} // namespace

bool ProfileDocument::isWritableKey(QByteArrayView key) {
    return isWritableName(normalizedName(key));
}

bool ProfileDocument::isWritableSectionLine(QByteArrayView line) {
    return !isHeaderText(normalizedName(line));
}

QByteArray ProfileDocument::storedName(QByteArrayView name) {
    QByteArray stored = normalizedName(name);
    stored.detach(); // may borrow the caller's bytes
    return stored;
}

void ProfileDocument::appendHeaderLine(QByteArray& out, QByteArrayView storedName) {
    out.append('[').append(storedName).append("]\r\n");
}

void ProfileDocument::appendKeyLine(QByteArray& out, QByteArrayView key, QByteArrayView value) {
    const EncodedValue encoded = encodedValue(value);
    out.append(normalizedName(key)).append('=').append(quote(encoded));
    out.append(encoded.text).append(quote(encoded)).append("\r\n");
}

bool ProfileDocument::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    const QByteArray keyName = normalizedName(key);
    if (!isWritableName(keyName))
        return false;
    const EncodedValue encoded = encodedValue(value);
    MissingName missing;
    auto* found = const_cast<Section*>(std::as_const(*this).findSection(section, &missing));
    if (!found) {
        Section& added = addSection(missing.name, &missing);
        insertLine(added, 0, addLine({keyName, "=", quote(encoded), encoded.text, quote(encoded)}));
        return true;
    }
    if (const Line* existing = findKey(*found, keyName)) {
        if (storedAs(valueOf(*existing), encoded))
            return false; // the line already says this; leave it as the user wrote it
        // The key keeps the spelling the file gave it.
        const QByteArray fileKey = keyOf(*existing).toByteArray();
        const qsizetype at = existing - body(*found).begin;
        const Line line = addLine({fileKey, "=", quote(encoded), encoded.text, quote(encoded)});
        if (found->detached)
            found->own[size_t(at)] = line;
        else
            m_lines[size_t(found->first + at)] = line;
        return true;
    }
    const qsizetype at = afterLastEntry(body(*found));
    insertLine(*found, at, addLine({keyName, "=", quote(encoded), encoded.text, quote(encoded)}));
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
    const QByteArray name = normalizedName(section);
    const qsizetype slot = findSlot(name, nameHash(name));
    if (slot < 0)
        return false;
    const qsizetype index = m_slots[size_t(slot)].section;
    Section& removed = m_sections[size_t(index)];
    removed.removed = true;
    removed.firstOfName = false;
    removed.own = {};
    removed.keyIndex.reset();
    if (removed.nextSameName < 0) {
        m_slots[size_t(slot)].section = deletedSlot;
        --m_liveNames;
    } else {
        Section& next = m_sections[size_t(removed.nextSameName)];
        next.firstOfName = true;
        next.lastSameName = removed.lastSameName;
        m_slots[size_t(slot)].section = removed.nextSameName;
    }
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
    Section* found = findSection(section);
    if (!found) {
        Section& added = addSection(normalizedName(section));
        for (const QByteArray& text : texts)
            insertLine(added, added.count, addLine({text}));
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

// Lines that follow one another in the same text, breaks included, are copied as one
// run: an untouched file is a single run of its source, a file built by edits a single
// run of the edits' text, and either is then handed out without a copy.
QByteArray ProfileDocument::serialize() const {
    QByteArray out;
    Store runStore = Store::Source;
    qsizetype runBegin = 0;
    qsizetype runEnd = 0;
    bool haveRun = false;
    bool written = false;
    const auto start = [&] {
        if (!written) {
            out.reserve(m_source.size() + m_added.size() + 2 * qsizetype(m_sections.size()));
            out.append(QByteArrayView(m_source).first(m_textBegin));
            written = true;
        }
    };
    const auto flush = [&] {
        start();
        if (haveRun)
            out.append(storage(runStore).sliced(runBegin, runEnd - runBegin));
        haveRun = false;
    };
    // A line read without a final line break gets one only when something follows it.
    bool breakPending = false;
    const auto put = [&](const Line& line) {
        if (breakPending) {
            flush();
            out.append("\r\n");
        }
        const qsizetype end = offsets(line).end;
        if (haveRun && runStore == line.store && runEnd == line.begin) {
            runEnd = end + line.breakLength;
        } else {
            if (haveRun)
                flush();
            runStore = line.store;
            runBegin = line.begin;
            runEnd = end + line.breakLength;
            haveRun = true;
        }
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
    if (!written && haveRun) {
        if (runStore == Store::Source && runBegin == m_textBegin && runEnd == m_source.size())
            return m_source;
        if (runStore == Store::Added && m_textBegin == 0 && runBegin == 0 &&
            runEnd == m_added.size())
            return m_added;
    }
    flush();
    return out;
}

bool ProfileDocument::isEmpty() const {
    return m_preambleCount == 0 && m_liveNames == 0;
}

QByteArrayView ProfileDocument::sourceText() const {
    return QByteArrayView(m_source).sliced(m_textBegin);
}
