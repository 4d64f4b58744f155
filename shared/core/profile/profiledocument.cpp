/*
 * Keeps a profile text as editable line records, so that a change touches only the lines it
 * concerns and the rest is written back as it was read. The constructor scans the bytes into a
 * preamble and a list of sections, and m_firstOfName maps a normalized name to the index of the
 * section that lookups reach. Reads and edits go through that index, so a removed section keeps
 * its slot and is only marked, which leaves the other indexes valid. Views point into the stored
 * lines and last only until those change; serialize joins the records again.
 */
#include "profiledocument.h"

#include <algorithm>

using ProfileLines::Kind;

namespace {

bool isHeaderText(QByteArrayView text) {
    return ProfileLines::classify(text).kind == Kind::Header;
}

// A line given to replaceSection as the file will hold it: normalized, and ending at a
// NUL as every entry line does when read.
QByteArray normalizedLine(QByteArrayView line) {
    // The result is copied before returning because the trimmed view points into the local text.
    const QByteArray text = ProfileLines::normalized(line);
    return ProfileLines::trimmed(ProfileLines::beforeNul(text)).toByteArray();
}

// A name or key as lookups take it (the form the file holds it in), borrowing the
// caller's bytes for the lookup when they are in that form already, as nearly every
// name is.
QByteArray lookupForm(QByteArrayView name) {
    // The borrowed form owns nothing, so it may serve a lookup but must not be stored or outlive
    // the caller's bytes.
    if (ProfileLines::isNormalized(name))
        return QByteArray::fromRawData(name.data(), name.size());
    return ProfileLines::normalized(name);
}

// Expects a normalized name. A key a=b with value 1 would give the line a=b=1, where the key's end
// is lost; a leading [ or ; would make the line look like a header or a comment.
bool isWritableName(QByteArrayView name) {
    return !name.contains('=') && !name.contains('\0') && !name.startsWith('[') &&
           !name.startsWith(';');
}

} // namespace

ProfileDocument::ProfileDocument(QByteArrayView bytes) {
    ProfileLines::Scanner scanner(bytes);
    // Whatever precedes the text is kept apart, so that serialize can put it back first.
    m_mark = bytes.first(scanner.textStart()).toByteArray();

    // A break of length one is told apart by its byte, which stands at the line's end offset.
    const auto lineBreakAt = [bytes](qsizetype end, qsizetype length) {
        if (length == 0)
            return LineBreak::None;
        if (length == 2)
            return LineBreak::CrLf;
        return bytes[end] == '\r' ? LineBreak::Cr : LineBreak::Lf;
    };
    const auto lineOf = [&](Kind kind, qsizetype begin, qsizetype end, qsizetype breakLength) {
        return Line{kind, lineBreakAt(end, breakLength),
                    bytes.sliced(begin, end - begin).toByteArray()};
    };
    // Points into the last element of m_sections once a header was seen. Adding a section may move
    // the elements, so the pointer is taken anew after each push_back.
    std::vector<Line>* lines = &m_preamble; // the current section's
    // A run of blank and comment lines becomes one record when it ends.
    ProfileLines::Scanner::Event runStart;
    ProfileLines::Scanner::Event runEnd;
    bool inRun = false;
    // The record spans from the first line's begin to the last line's end, so the breaks inside
    // the run stay in its text and only the last one is held as its line break.
    const auto endRun = [&] {
        if (inRun)
            lines->push_back(lineOf(Kind::Blank, runStart.begin, runEnd.end, runEnd.breakLength));
        inRun = false;
    };
    ProfileLines::Scanner::Event at;
    while (scanner.next(at)) {
        if (at.kind == Kind::Blank || at.kind == Kind::Comment) {
            if (!inRun)
                runStart = at;
            runEnd = at;
            inRun = true;
            continue;
        }
        // Must come before lines moves to a new section: filler above a header belongs to the
        // section before it.
        endRun();
        Line line = lineOf(at.kind, at.begin, at.end, at.breakLength);
        if (at.kind != Kind::Header) {
            lines->push_back(std::move(line));
            continue;
        }
        m_sections.push_back(Section{std::move(line), {}, false});
        lines = &m_sections.back().lines;
        // Only a reached section enters the index. Its number is later used to subscript
        // m_sections, so the scanner's count has to match the order of the headers pushed here.
        if (at.isReached())
            m_firstOfName.insert(at.parts.name.toByteArray(), at.section);
    }
    endRun();
}

ProfileDocument::Line ProfileDocument::addedLine(QByteArrayView text) {
    Kind kind = ProfileLines::classify(text).kind;
    if (kind == Kind::Comment)
        kind = Kind::Blank; // a comment a section write was given is filler, as one parsed
    return Line{kind, LineBreak::CrLf, text.toByteArray()};
}

// Takes a normalized name that the index does not hold. The reference returned is good until the
// next section is added.
ProfileDocument::Section& ProfileDocument::addSection(const QByteArray& name) {
    m_sections.push_back(Section{addedLine("[" + name + "]"), {}, false});
    m_firstOfName.insert(name, qsizetype(m_sections.size()) - 1);
    return m_sections.back();
}

const ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) const {
    const auto found = m_firstOfName.constFind(lookupForm(section));
    return found == m_firstOfName.cend() ? nullptr : &m_sections[std::size_t(found.value())];
}

ProfileDocument::Section* ProfileDocument::findSection(QByteArrayView section) {
    return const_cast<Section*>(std::as_const(*this).findSection(section));
}

// The first matching key line wins, so later duplicates stay unseen. The result counts filler
// records too and can index section.lines directly; -1 means not found.
qsizetype ProfileDocument::findKey(const Section& section, QByteArrayView key) {
    const std::vector<Line>& lines = section.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Kind::Key && ProfileLines::keysEqual(partsOf(lines[i]).name, key))
            return qsizetype(i);
    }
    return -1;
}

// For the records a=1, blank, b=2, blank this gives 3: the place just after b=2 and before the
// trailing filler.
qsizetype ProfileDocument::afterLastEntry(const std::vector<Line>& lines) {
    for (auto i = qsizetype(lines.size()); i > 0; --i) {
        if (isEntry(lines[std::size_t(i - 1)]))
            return i;
    }
    return 0;
}

// Goes by the section list and not by the index, so a name that occurs in two live sections is
// listed twice.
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

// Nullopt means that the section or key was not found, which keeps a missing key distinct from an
// empty value.
std::optional<QByteArrayView> ProfileDocument::valueView(QByteArrayView section,
                                                         QByteArrayView key) const {
    const Section* found = findSection(section);
    const qsizetype at = found ? findKey(*found, lookupForm(key)) : -1;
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

void ProfileDocument::storeNameInPlace(QByteArray& out, qsizetype start) {
    const QByteArrayView name = QByteArrayView(out).sliced(start);
    if (ProfileLines::isNormalized(name))
        return;
    // Built as a separate array before the truncate, since name points into the very bytes being
    // cut.
    const QByteArray stored = ProfileLines::normalized(name);
    out.truncate(start);
    out.append(stored);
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

// True means the document changed. False covers both a refused key and a value already stored.
bool ProfileDocument::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    const QByteArray keyName = ProfileLines::normalized(key);
    if (!isWritableName(keyName))
        return false;
    const QByteArray encoded = ProfileLines::encodedValue(value);
    Section* found = findSection(section);
    if (!found) {
        Section& added = addSection(ProfileLines::normalized(section));
        added.lines.push_back(addedLine(keyName + '=' + encoded));
        return true;
    }
    // The encoded form is compared with the value as it stands in the line, before any unquoting.
    const qsizetype at = findKey(*found, keyName);
    if (at >= 0) {
        Line& line = found->lines[std::size_t(at)];
        const ProfileLines::Parts parts = partsOf(line);
        if (parts.value == encoded)
            return false; // the line already says this; leave it as the user wrote it
        // The key keeps the spelling the file gave it.
        line = addedLine(parts.name.toByteArray() + '=' + encoded);
        return true;
    }
    // A new key goes before trailing blanks and comments, so the gap above the next header stays
    // where it was.
    const qsizetype end = afterLastEntry(found->lines);
    found->lines.insert(found->lines.begin() + end, addedLine(keyName + '=' + encoded));
    return true;
}

// Removes the first match only: with k=1 followed by k=2, a lookup of k gives 2 afterwards.
bool ProfileDocument::removeKey(QByteArrayView section, QByteArrayView key) {
    Section* found = findSection(section);
    const qsizetype at = found ? findKey(*found, lookupForm(key)) : -1;
    if (at < 0)
        return false;
    found->lines.erase(found->lines.begin() + at);
    return true;
}

bool ProfileDocument::removeSection(QByteArrayView section) {
    const auto found = m_firstOfName.find(lookupForm(section));
    if (found == m_firstOfName.end())
        return false;
    Section& removed = m_sections[std::size_t(found.value())];
    removed.removed = true;
    // The header is kept, because the name is still needed to look for a later copy.
    removed.lines = {};
    // A later live section of this name becomes the one reached, if there is one.
    const QByteArrayView name = nameOf(removed);
    // With sections A, B, A, removing A moves its index entry from 0 to 2; removing it again drops
    // the entry.
    for (auto next = std::size_t(found.value()) + 1; next < m_sections.size(); ++next) {
        if (!m_sections[next].removed && nameOf(m_sections[next]) == name) {
            found.value() = qsizetype(next);
            return true;
        }
    }
    m_firstOfName.erase(found);
    return true;
}

// Filler between entries goes with them, while filler after the last entry stays.
bool ProfileDocument::clearEntries(Section& section) {
    const qsizetype entries = afterLastEntry(section.lines);
    section.lines.erase(section.lines.begin(), section.lines.begin() + entries);
    return entries > 0;
}

bool ProfileDocument::replaceSection(QByteArrayView section, const QList<QByteArray>& lines) {
    // Every line is checked before anything is altered, so a refusal leaves the document as it
    // was. A header among the lines would start another section when read back.
    if (!std::all_of(lines.begin(), lines.end(), isWritableSectionLine))
        return false;
    QList<QByteArray> texts;
    for (const QByteArray& line : lines) {
        QByteArray text = normalizedLine(line);
        if (!text.isEmpty())
            texts.append(std::move(text));
    }
    const QByteArray name = ProfileLines::normalized(section);
    const auto entry = m_firstOfName.constFind(name);
    // A missing section is created even when no lines remain to put in it.
    if (entry == m_firstOfName.cend()) {
        Section& added = addSection(name);
        for (const QByteArray& text : texts)
            added.lines.push_back(addedLine(text));
        return true;
    }
    const auto first = std::size_t(entry.value());
    Section& target = m_sections[first];
    bool changed = false;
    // The later copies keep their headers and lose their entries.
    for (std::size_t i = first + 1; i < m_sections.size(); ++i) {
        Section& copy = m_sections[i];
        if (!copy.removed && nameOf(copy) == QByteArrayView(name))
            changed |= clearEntries(copy);
    }
    const qsizetype entries = afterLastEntry(target.lines);
    std::vector<Line> old(target.lines.begin(), target.lines.begin() + entries);
    // Lengths must match too, so a comment between two entries makes the lists differ and is
    // dropped by the rewrite. Equal lists keep their original line breaks.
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
        added.push_back(addedLine(text));
    // Only trailing filler is left in the target by now, so inserting at the front puts the
    // entries above it.
    target.lines.insert(target.lines.begin(), added.begin(), added.end());
    return true;
}

QByteArray ProfileDocument::serialize() const {
    QByteArray out = m_mark;
    // A line read without a final line break gets one only when something follows it.
    bool breakPending = false;
    // A file ending in k=1 without a break, then given j=2, comes out as k=1, CRLF, j=2, CRLF;
    // left unedited, it still ends without one.
    const auto put = [&](const Line& line) {
        if (breakPending)
            out.append("\r\n");
        out.append(line.text);
        switch (line.lineBreak) {
        case LineBreak::None:
            break;
        case LineBreak::Lf:
            out.append('\n');
            break;
        case LineBreak::Cr:
            out.append('\r');
            break;
        case LineBreak::CrLf:
            out.append("\r\n");
            break;
        }
        breakPending = line.lineBreak == LineBreak::None;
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
    // Asks the index because removed sections remain in m_sections. A preamble of nothing but
    // comments still counts as content.
    return m_preamble.empty() && m_firstOfName.isEmpty();
}
