/*
 * Keeps a profile file as a list of lines and answers each query by classifying those lines again.
 * classify decides what a line is; headerOf, endOf, firstKeyLine and afterLastEntry turn that into
 * indexes, and the reads and edits work on the ranges between them. Edits change nothing but
 * m_lines, so no other state has to be kept in step, but an index found before a line is inserted
 * or removed may be stale afterwards. Untouched lines keep their text and line break for
 * serialize.
 */
#include "referenceprofile.h"

namespace {

// CR, LF and NUL are not blanks: fold deals with line breaks and beforeNul with NUL.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\x0B' || c == '\x0C' || c == '\x1A';
}

QByteArray trim(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QByteArray beforeNul(const QByteArray& text) {
    return text.contains('\0') ? text.left(text.indexOf('\0')) : text;
}

// Only A to Z change. Letters outside ASCII keep their case, so keys that differ in it are
// different keys.
QByteArray lower(const QByteArray& text) {
    QByteArray out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    return out;
}

// Every run of CR and LF becomes one space.
QByteArray fold(const QByteArray& text) {
    // inBreak remembers that the run already gave its space: a, CR, LF, LF, b becomes a, one
    // space, b.
    QByteArray out;
    bool inBreak = false;
    for (const char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        if (lineBreak && !inBreak)
            out += ' ';
        else if (!lineBreak)
            out += c;
        inBreak = lineBreak;
    }
    return out;
}

// Folding comes first because trim does not remove CR or LF: a, CR, LF folds to a and a space, and
// trimming leaves a.
QByteArray asStored(const QByteArray& name) {
    return trim(fold(name));
}

enum class Kind { Blank, Comment, Header, Key, Other };

struct Classified {
    Kind kind = Kind::Blank;
    QByteArray text; // trimmed, cut at a NUL unless a header
    QByteArray name; // header name or key
    QByteArray value;
};

// The header test comes first and sees the line uncut, so a NUL inside a header's name stays in
// it. The name runs to the last bracket: [a]b] is named a]b, and text after that bracket is
// ignored. A line like [a without a closing bracket falls through to the other kinds.
Classified classify(const QByteArray& line) {
    Classified c;
    const QByteArray whole = trim(line);
    if (whole.startsWith('[') && whole.lastIndexOf(']') > 0) {
        c.kind = Kind::Header;
        c.text = whole;
        c.name = trim(whole.mid(1, whole.lastIndexOf(']') - 1));
        return c;
    }
    // The cut at the NUL can leave new blanks at the end, hence the second trim.
    c.text = trim(beforeNul(whole));
    if (c.text.isEmpty())
        c.kind = Kind::Blank;
    else if (c.text.startsWith(';'))
        c.kind = Kind::Comment;
    else if (!c.text.contains('='))
        c.kind = Kind::Other;
    else {
        // The first equals sign splits the line: a=b=c has the key a and the value b=c, and =x is
        // a key line with an empty name.
        c.kind = Kind::Key;
        c.name = trim(c.text.left(c.text.indexOf('=')));
        c.value = trim(c.text.mid(c.text.indexOf('=') + 1));
    }
    return c;
}

bool isEntry(Kind kind) {
    return kind == Kind::Key || kind == Kind::Other;
}

// Takes off one matching pair. A lone quote is too short to be a pair and stays.
QByteArray unquote(const QByteArray& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Adds quotes exactly where reading the value back would lose something. 'q' is stored as "'q'",
// from which unquote takes only the outer pair; a value ending in a line break folds to one ending
// in a space, and the quotes keep that space.
QByteArray encode(const QByteArray& value) {
    QByteArray text = fold(beforeNul(value));
    if (text.isEmpty())
        return text;
    if (blank(text.front()) || blank(text.back()) || unquote(text).size() != text.size())
        return '"' + text + '"';
    return text;
}

// Refuses names that might not read back as this key: an equals sign would end the name early, a
// semicolon would make a comment, and a bracket could make a header. An empty name passes.
bool writableKey(const QByteArray& key) {
    return !key.contains('=') && !key.contains('\0') && !key.startsWith('[') &&
           !key.startsWith(';');
}

} // namespace

ReferenceProfile::ReferenceProfile(const QByteArray& bytes) {
    QByteArray rest = bytes;
    // The mark is set aside so that a header on the first line still starts with its bracket.
    if (rest.startsWith("\xEF\xBB\xBF")) {
        m_mark = rest.left(3);
        rest = rest.mid(3);
    }
    Line line;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c != '\r' && c != '\n') {
            line.text += c;
            continue;
        }
        // CR LF is one line break, a lone CR or LF is one too, and each is kept as found so that
        // serialize can give it back.
        line.lineBreak =
            (c == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') ? "\r\n" : QByteArray(1, c);
        // Steps over the LF of a pair; the loop's own increment covers the first character.
        i += line.lineBreak.size() - 1;
        m_lines.append(line);
        line = {};
    }
    // A file that ends in a line break gets no empty line after it.
    if (!line.text.isEmpty())
        m_lines.append(line);
}

// The first header of the name wins, and case counts: [a] and [A] are two sections, although keys
// ignore case.
int ReferenceProfile::headerOf(const QByteArray& section) const {
    const QByteArray name = asStored(section);
    for (int i = 0; i < m_lines.size(); ++i) {
        const Classified c = classify(m_lines[i].text);
        if (c.kind == Kind::Header && c.name == name)
            return i;
    }
    return -1;
}

int ReferenceProfile::endOf(int header) const {
    int i = header + 1;
    while (i < m_lines.size() && classify(m_lines[i].text).kind != Kind::Header)
        ++i;
    return i;
}

int ReferenceProfile::firstKeyLine(int header, const QByteArray& key) const {
    const int end = endOf(header);
    const QByteArray wanted = lower(asStored(key));
    for (int i = header + 1; i < end; ++i) {
        const Classified c = classify(m_lines[i].text);
        if (c.kind == Kind::Key && lower(c.name) == wanted)
            return i;
    }
    return -1;
}

// With a header at 0, a key at 1, a blank line at 2 and the next header at 3 the result is 2, so a
// new key lands before trailing blanks and comments. Without entries it is the line right after
// the header.
int ReferenceProfile::afterLastEntry(int header) const {
    int after = header + 1;
    const int end = endOf(header);
    for (int i = header + 1; i < end; ++i) {
        if (isEntry(classify(m_lines[i].text).kind))
            after = i + 1;
    }
    return after;
}

// New lines end in CR LF whatever the rest of the file uses.
void ReferenceProfile::insertLine(int at, const QByteArray& text) {
    m_lines.insert(at, Line{text, "\r\n"});
}

QList<QByteArray> ReferenceProfile::sectionNames() const {
    QList<QByteArray> names;
    for (const Line& line : m_lines) {
        const Classified c = classify(line.text);
        if (c.kind == Kind::Header)
            names.append(c.name);
    }
    return names;
}

bool ReferenceProfile::hasSection(const QByteArray& section) const {
    return headerOf(section) >= 0;
}

// A missing key gives nullopt, while a key with nothing after its equals sign gives an empty
// value.
std::optional<QByteArray> ReferenceProfile::value(const QByteArray& section,
                                                  const QByteArray& key) const {
    const int header = headerOf(section);
    const int line = header < 0 ? -1 : firstKeyLine(header, key);
    if (line < 0)
        return std::nullopt;
    return unquote(classify(m_lines[line].text).value);
}

QList<std::pair<QByteArray, QByteArray>>
ReferenceProfile::keyLines(const QByteArray& section) const {
    QList<std::pair<QByteArray, QByteArray>> lines;
    const int header = headerOf(section);
    if (header < 0)
        return lines;
    const int end = endOf(header);
    for (int i = header + 1; i < end; ++i) {
        const Classified c = classify(m_lines[i].text);
        if (c.kind == Kind::Key)
            lines.append({c.name, unquote(c.value)});
    }
    return lines;
}

QList<QByteArray> ReferenceProfile::keyNames(const QByteArray& section) const {
    QList<QByteArray> keys;
    for (const auto& [key, value] : keyLines(section))
        keys.append(key);
    return keys;
}

// Gives the trimmed lines with their quotes still on, unlike keyLines.
QList<QByteArray> ReferenceProfile::sectionLines(const QByteArray& section) const {
    QList<QByteArray> lines;
    const int header = headerOf(section);
    if (header < 0)
        return lines;
    const int end = endOf(header);
    for (int i = header + 1; i < end; ++i) {
        const Classified c = classify(m_lines[i].text);
        if (isEntry(c.kind))
            lines.append(c.text);
    }
    return lines;
}

bool ReferenceProfile::setValue(const QByteArray& section, const QByteArray& key,
                                const QByteArray& value) {
    const QByteArray keyName = asStored(key);
    // Refused before the section is looked up, so a bad key does not leave a new empty section
    // behind.
    if (!writableKey(keyName))
        return false;
    const QByteArray encoded = encode(value);
    const int header = headerOf(section);
    if (header < 0) {
        insertLine(int(m_lines.size()), '[' + asStored(section) + ']');
        insertLine(int(m_lines.size()), keyName + '=' + encoded);
        return true;
    }
    const int line = firstKeyLine(header, keyName);
    if (line >= 0) {
        const Classified c = classify(m_lines[line].text);
        // Compares the stored form, quotes included: writing 1 over k="1" counts as a change,
        // while writing 1 over k = 1 does not and keeps the spacing.
        if (c.value == encoded)
            return false;
        // The file's spelling of the key stays: writing ra over Ra=1 still gives a line that
        // starts with Ra.
        m_lines[line].text = c.name + '=' + encoded;
        m_lines[line].lineBreak = "\r\n";
        return true;
    }
    insertLine(afterLastEntry(header), keyName + '=' + encoded);
    return true;
}

bool ReferenceProfile::removeKey(const QByteArray& section, const QByteArray& key) {
    const int header = headerOf(section);
    const int line = header < 0 ? -1 : firstKeyLine(header, key);
    if (line < 0)
        return false;
    // Only the first key line goes; a later one with the same name is what reads find next.
    m_lines.removeAt(line);
    return true;
}

bool ReferenceProfile::removeSection(const QByteArray& section) {
    const int header = headerOf(section);
    if (header < 0)
        return false;
    // Takes the comments and blank lines up to the next header too. A second section of the same
    // name then comes within reach.
    m_lines.remove(header, endOf(header) - header);
    return true;
}

bool ReferenceProfile::replaceSection(const QByteArray& section, const QList<QByteArray>& lines) {
    QList<QByteArray> texts;
    for (const QByteArray& line : lines) {
        // Checked for each line before m_lines is touched, so one header among them refuses the
        // whole edit and leaves the file as it was.
        if (classify(asStored(line)).kind == Kind::Header)
            return false;
        const QByteArray text = trim(beforeNul(asStored(line)));
        if (!text.isEmpty())
            texts.append(text);
    }
    const int first = headerOf(section);
    if (first < 0) {
        insertLine(int(m_lines.size()), '[' + asStored(section) + ']');
        for (const QByteArray& text : texts)
            insertLine(int(m_lines.size()), text);
        return true;
    }
    bool changed = false;
    // Later headers of the name lose their entries, from last to first so that the
    // indexes before them stay.
    for (int i = int(m_lines.size()) - 1; i > first; --i) {
        const Classified c = classify(m_lines[i].text);
        if (c.kind != Kind::Header || c.name != classify(m_lines[first].text).name)
            continue;
        // Counts the lines up to the last entry, comments between entries included. The header and
        // what trails the entries stay.
        const int entries = afterLastEntry(i) - (i + 1);
        m_lines.remove(i + 1, entries);
        changed = changed || entries > 0;
    }
    // A comment or blank line between entries is entered as a lone LF, which no folded text can
    // equal, so such a section is rewritten even when its entries already match.
    QList<QByteArray> old;
    for (int i = first + 1; i < afterLastEntry(first); ++i)
        old.append(isEntry(classify(m_lines[i].text).kind) ? classify(m_lines[i].text).text
                                                           : QByteArray("\n")); // never a text
    // The first section needs no rewrite, but later ones of the name may have lost entries above.
    if (old == texts)
        return changed;
    m_lines.remove(first + 1, afterLastEntry(first) - (first + 1));
    for (int i = 0; i < texts.size(); ++i)
        insertLine(first + 1 + i, texts[i]);
    return true;
}

QByteArray ReferenceProfile::serialize() const {
    QByteArray out = m_mark;
    for (int i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].text;
        // A last line without a line break gets one while something follows it.
        const bool followed = i + 1 < m_lines.size();
        // The added line break is only written out, not stored: if the lines after it are removed
        // again, the last line ends without one as before.
        out +=
            m_lines[i].lineBreak.isEmpty() && followed ? QByteArray("\r\n") : m_lines[i].lineBreak;
    }
    return out;
}
