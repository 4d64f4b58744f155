#include "profiledocument.h"

#include <algorithm>
#include <stdexcept>

using ProfileLines::Kind;

namespace {

// Sections with more lines than this get a key index at their first lookup, so that
// many lookups in one long section stay cheap.
constexpr std::size_t indexedSectionLength = 32;

bool isHeaderText(QByteArrayView text) {
    return ProfileLines::classify(text).kind == Kind::Header;
}

// A name as lookups take it, borrowing the caller's bytes when they are in that form
// already, as nearly every name is.
QByteArray lookupName(QByteArrayView name) {
    if (!ProfileLines::hasLineBreak(name) && ProfileLines::trimmed(name).size() == name.size())
        return QByteArray::fromRawData(name.data(), name.size());
    return ProfileLines::normalized(name);
}

// A line given to replaceSection as the file will hold it: normalized, and ending at a
// NUL as every entry line does when read.
QByteArray normalizedLine(QByteArrayView line) {
    const QByteArray text = ProfileLines::normalized(line);
    return ProfileLines::trimmed(ProfileLines::beforeNul(text)).toByteArray();
}

bool isWritableName(QByteArrayView name) {
    return !name.contains('=') && !name.contains('\0') && !name.startsWith('[') &&
           !name.startsWith(';');
}

} // namespace

ProfileDocument::ProfileDocument(QByteArray bytes) : m_source(std::move(bytes)) {
    // Lines and names refer to m_source: it must own its bytes, not borrow or share them.
    if (!m_source.isDetached())
        m_source = QByteArray(m_source.constData(), m_source.size());
    ProfileLines::Scanner scanner(m_source);
    m_textBegin = scanner.textStart();

    std::vector<Line> lines; // the current section's, moved into it at an exact size
    const auto endSection = [&] {
        if (m_sections.empty())
            m_preamble.assign(lines.begin(), lines.end());
        else
            m_sections.back().lines.assign(lines.begin(), lines.end());
        lines.clear();
    };
    ProfileLines::Scanner::Event at;
    while (scanner.next(at)) {
        const Kind kind = at.kind;
        const bool filler = kind == Kind::Blank || kind == Kind::Comment;
        // A run of blank and comment lines is one record, as long as a record can be.
        if (filler && !lines.empty() && lines.back().kind == Kind::Blank &&
            at.end - lines.back().begin <= maxLineLength) {
            lines.back().length = quint32(at.end - lines.back().begin);
            lines.back().breakLength = quint8(at.breakLength);
            continue;
        }
        const Line line =
            makeLine(at.begin, at.end, at.breakLength, filler ? Kind::Blank : kind, false);
        if (kind != Kind::Header) {
            lines.push_back(line);
            continue;
        }
        endSection();
        m_sections.push_back(Section{line, {}, {}, false});
        const QByteArrayView name = at.parts.name;
        NameEntry& entry = m_names[QByteArray::fromRawData(name.data(), name.size())];
        entry.first = at.reachedSection;
        ++entry.count;
    }
    endSection();
    m_sections.shrink_to_fit();
}

ProfileDocument::Line ProfileDocument::makeLine(qsizetype begin, qsizetype end,
                                                qsizetype breakLength, Kind kind, bool added) {
    if (end - begin > maxLineLength)
        throw std::length_error("a profile line longer than 4 GiB");
    return Line{begin, quint32(end - begin), quint8(breakLength), kind, added};
}

QByteArrayView ProfileDocument::textOf(const Line& line) const {
    const QByteArray& store = line.added ? m_added : m_source;
    return QByteArrayView(store).sliced(line.begin, qsizetype(line.length));
}

ProfileDocument::Line ProfileDocument::addLine(QByteArrayView text) {
    if (text.size() > maxLineLength)
        throw std::length_error("a profile line longer than 4 GiB");
    const qsizetype begin = m_added.size();
    m_added.append(text);
    m_added.append("\r\n");
    Kind kind = ProfileLines::classify(text).kind;
    if (kind == Kind::Comment)
        kind = Kind::Blank; // a comment a section write was given is filler, as one parsed
    return makeLine(begin, begin + text.size(), 2, kind, true);
}

void ProfileDocument::indexSection(qsizetype index, QByteArray name) {
    NameEntry& entry = m_names[name];
    if (entry.count == 0)
        entry.first = index;
    ++entry.count;
}

ProfileDocument::Section& ProfileDocument::addSection(const QByteArray& name) {
    m_sections.push_back(Section{addLine("[" + name + "]"), {}, {}, false});
    indexSection(qsizetype(m_sections.size()) - 1, name);
    return m_sections.back();
}

const ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) const {
    const auto found = m_names.constFind(lookupName(section));
    return found == m_names.cend() ? nullptr : &m_sections[std::size_t(found->first)];
}

ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) {
    return const_cast<Section*>(std::as_const(*this).findSection(section));
}

qsizetype ProfileDocument::findKey(const Section& section, QByteArrayView key) const {
    const std::vector<Line>& lines = section.lines;
    if (lines.size() <= indexedSectionLength) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == Kind::Key && ProfileLines::keysEqual(partsOf(lines[i]).name, key))
                return qsizetype(i);
        }
        return -1;
    }
    if (section.keyIndex.isEmpty()) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind != Kind::Key)
                continue;
            const QByteArray key = ProfileLines::asciiLowered(partsOf(lines[i]).name);
            if (!section.keyIndex.contains(key)) // the first one wins
                section.keyIndex.insert(key, qsizetype(i));
        }
    }
    return section.keyIndex.value(ProfileLines::asciiLowered(key), -1);
}

qsizetype ProfileDocument::afterLastEntry(const std::vector<Line>& lines) {
    for (auto i = qsizetype(lines.size()); i > 0; --i) {
        if (isEntry(lines[std::size_t(i - 1)]))
            return i;
    }
    return 0;
}

QList<QByteArrayView> ProfileDocument::sectionNameViews() const {
    QList<QByteArrayView> names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section& section : m_sections) {
        if (!section.removed)
            names.append(nameOf(section));
    }
    return names;
}

QList<QByteArrayView> ProfileDocument::keyNameViews(QByteArrayView section) const {
    QList<QByteArrayView> keys;
    forEachKeyLine(section, [&](QByteArrayView key, QByteArrayView) { keys.append(key); });
    return keys;
}

QList<QByteArrayView> ProfileDocument::sectionLineViews(QByteArrayView section) const {
    QList<QByteArrayView> result;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->lines) {
            if (isEntry(line))
                result.append(partsOf(line).text);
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
    const qsizetype at = found ? findKey(*found, lookupName(key)) : -1;
    if (at < 0)
        return std::nullopt;
    return ProfileLines::unquoted(partsOf(found->lines[std::size_t(at)]).value);
}

std::optional<QByteArray> ProfileDocument::value(QByteArrayView section, QByteArrayView key) const {
    const auto view = valueView(section, key);
    return view ? std::optional(view->toByteArray()) : std::nullopt;
}

bool ProfileDocument::isWritableKey(QByteArrayView key) {
    return isWritableName(ProfileLines::normalized(key));
}

bool ProfileDocument::isWritableSectionLine(QByteArrayView line) {
    return !isHeaderText(ProfileLines::normalized(line));
}

QByteArray ProfileDocument::storedName(QByteArrayView name) {
    return ProfileLines::normalized(name);
}

void ProfileDocument::appendHeaderLine(QByteArray& out, QByteArrayView storedName) {
    out.append('[').append(storedName).append("]\r\n");
}

void ProfileDocument::appendKeyLine(QByteArray& out, QByteArrayView storedKey,
                                    QByteArrayView value) {
    out.append(storedKey).append('=');
    ProfileLines::appendEncodedValue(out, value);
    out.append("\r\n");
}

bool ProfileDocument::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    const QByteArray keyName = ProfileLines::normalized(key);
    if (!isWritableName(keyName))
        return false;
    const QByteArray encoded = ProfileLines::encodedValue(value);
    Section* found = findSection(section);
    if (!found) {
        Section& added = addSection(ProfileLines::normalized(section));
        added.lines.push_back(addLine(keyName + '=' + encoded));
        return true;
    }
    const qsizetype at = findKey(*found, keyName);
    if (at >= 0) {
        Line& line = found->lines[std::size_t(at)];
        const ProfileLines::Parts parts = partsOf(line);
        if (parts.value == encoded)
            return false; // the line already says this; leave it as the user wrote it
        // The key keeps the spelling the file gave it.
        line = addLine(parts.name.toByteArray() + '=' + encoded);
        return true;
    }
    const qsizetype end = afterLastEntry(found->lines);
    found->lines.insert(found->lines.begin() + end, addLine(keyName + '=' + encoded));
    // Every key line lies before the new one, so the index only gains this key.
    if (!found->keyIndex.isEmpty())
        found->keyIndex.insert(ProfileLines::asciiLowered(keyName), end);
    return true;
}

bool ProfileDocument::removeKey(QByteArrayView section, QByteArrayView key) {
    Section* found = findSection(section);
    const qsizetype at = found ? findKey(*found, lookupName(key)) : -1;
    if (at < 0)
        return false;
    found->lines.erase(found->lines.begin() + at);
    found->keyIndex.clear(); // the lines after it moved
    return true;
}

bool ProfileDocument::removeSection(QByteArrayView section) {
    const auto found = m_names.find(lookupName(section));
    if (found == m_names.end())
        return false;
    Section& removed = m_sections[std::size_t(found->first)];
    const QByteArrayView name = nameOf(removed);
    removed.removed = true;
    if (--found->count == 0) {
        m_names.erase(found);
    } else {
        // Another live section of this name lies further on: it becomes the one reached.
        qsizetype next = found->first + 1;
        while (m_sections[std::size_t(next)].removed ||
               nameOf(m_sections[std::size_t(next)]) != name)
            ++next;
        found->first = next;
    }
    removed.lines = {};
    removed.keyIndex.clear();
    return true;
}

bool ProfileDocument::clearEntries(Section& section) {
    const qsizetype entries = afterLastEntry(section.lines);
    section.lines.erase(section.lines.begin(), section.lines.begin() + entries);
    section.keyIndex.clear();
    return entries > 0;
}

bool ProfileDocument::replaceSection(QByteArrayView section, const QList<QByteArray>& lines) {
    if (!std::all_of(lines.begin(), lines.end(), isWritableSectionLine))
        return false;
    QList<QByteArray> texts;
    for (const QByteArray& line : lines) {
        QByteArray text = normalizedLine(line);
        if (!text.isEmpty())
            texts.append(std::move(text));
    }
    const QByteArray name = lookupName(section);
    const auto entry = m_names.constFind(name);
    if (entry == m_names.cend()) {
        Section& added = addSection(ProfileLines::normalized(section));
        for (const QByteArray& text : texts)
            added.lines.push_back(addLine(text));
        return true;
    }
    const qsizetype first = entry->first;
    const qsizetype copies = entry->count;
    Section& target = m_sections[std::size_t(first)];
    bool changed = false;
    // The later copies keep their headers and lose their entries.
    for (qsizetype i = first + 1, seen = 1; seen < copies; ++i) {
        Section& copy = m_sections[std::size_t(i)];
        if (copy.removed || nameOf(copy) != QByteArrayView(name))
            continue;
        ++seen;
        changed |= clearEntries(copy);
    }
    const qsizetype entries = afterLastEntry(target.lines);
    std::vector<Line> old(target.lines.begin(), target.lines.begin() + entries);
    const bool same = std::equal(texts.begin(), texts.end(), old.begin(), old.end(),
                                 [&](const QByteArray& text, const Line& line) {
                                     return line.kind != Kind::Blank && partsOf(line).text == text;
                                 });
    if (same)
        return changed;
    clearEntries(target);
    std::vector<Line> added;
    added.reserve(std::size_t(texts.size()));
    for (const QByteArray& text : texts)
        added.push_back(addLine(text));
    target.lines.insert(target.lines.begin(), added.begin(), added.end());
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
        const QByteArray& store = line.added ? m_added : m_source;
        out.append(
            QByteArrayView(store).sliced(line.begin, qsizetype(line.length) + line.breakLength));
        breakPending = line.breakLength == 0;
    };
    for (const Line& line : m_preamble)
        put(line);
    for (const Section& section : m_sections) {
        if (section.removed)
            continue;
        put(section.header);
        for (const Line& line : section.lines)
            put(line);
    }
    return out;
}

bool ProfileDocument::isEmpty() const {
    return m_preamble.empty() && m_names.isEmpty();
}

QByteArrayView ProfileDocument::sourceText() const {
    return QByteArrayView(m_source).sliced(m_textBegin);
}
