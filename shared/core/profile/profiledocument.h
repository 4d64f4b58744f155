#pragma once
// A profile (INI) file held in memory: its lines, read once from the bytes; its sections,
// found by name; edits line by line; and the bytes written back, every untouched line
// byte for byte. The rules for the text of one line live in ProfileLines.
//
// Lines before the first header belong to no section. Section names match byte for
// byte, key names without regard to ASCII letter case; the first of repeated sections
// or keys wins. A UTF-8 byte-order mark at the start is skipped (and kept). Names, keys
// and lines given to the edits and lookups are taken in the form the file will hold
// them (ProfileLines::normalized), so user text can never break the structure.
//
// Memory: one record per header or entry line, holding its own bytes, and one record
// for each run of blank and comment lines, however long the run.

#include "profilelines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <optional>
#include <vector>

class ProfileDocument {
public:
    ProfileDocument() = default;
    // The document keeps its own copy of every line: the bytes may go away after.
    explicit ProfileDocument(QByteArrayView bytes);

    // Every section header in file order, repeated names included.
    QList<QByteArray> sectionNames() const;
    bool hasSection(QByteArrayView section) const;
    // The first matching key's value, trimmed, with one pair of matching surrounding
    // quotes (" or ') removed; nullopt when the section or key is missing.
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;
    // Every key line's key in file order (empty for a missing section).
    QList<QByteArray> keyNames(QByteArrayView section) const;
    // The section's lines as stored (trimmed), blank lines and comments left out.
    QList<QByteArray> sectionLines(QByteArrayView section) const;

    // The same without copies, valid until the document changes or goes away.
    std::optional<QByteArrayView> valueView(QByteArrayView section, QByteArrayView key) const;
    // Every section header's name in file order, repeats included, as the file holds
    // them; one pass over the sections, no lookups.
    QList<QByteArrayView> sectionNameViews() const;
    QList<QByteArrayView> keyNameViews(QByteArrayView section) const;
    QList<QByteArrayView> sectionLineViews(QByteArrayView section) const;
    // Calls visit(QByteArrayView key, QByteArrayView value) for every key line of the
    // section that reads reach (the first of that name), in file order, repeated keys
    // included, with key and value exactly as value() would give them for that line.
    // A caller that wants the first of repeated keys, as a read gets, keeps the first
    // (ProfileLines::keysEqual compares keys). The views are valid until the document
    // changes.
    template <typename Visit> void forEachKeyLine(QByteArrayView section, Visit visit) const;

    // Edits return whether the document changed. A missing section is appended after
    // all others; a new key goes after the last entry of its section; an existing
    // key's line is replaced where it stands.
    bool setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    bool removeKey(QByteArrayView section, QByteArrayView key);
    // Removes the section that reads and writes reach: the first header of that name,
    // with every line up to the next header. A later header of the same name then
    // becomes the section, as it would when the written file is read again.
    bool removeSection(QByteArrayView section);
    // Replaces the section's entries (everything from its header to its last entry;
    // blank and comment lines after the last entry stay) with the given lines. Every
    // later header of the same name keeps its header and loses its entries, so the
    // file then reads as the given lines whatever reads it.
    bool replaceSection(QByteArrayView section, const QList<QByteArray>& lines);

    // Whether a key could be written so that it reads back as itself: in the form the
    // file holds it, it must not hold '=' or NUL nor start with '[' or ';'.
    static bool isWritableKey(QByteArrayView key);
    // Whether a line given to replaceSection would read back as a line of the section
    // (a header would start a new section instead).
    static bool isWritableSectionLine(QByteArrayView line);

    // The lines the edits write, for writers that build a whole file in one buffer and
    // must give the bytes a document built by setValue would: the form a section or key
    // name takes in the file (line breaks folded, blanks trimmed), a header line for a
    // name in that form, and a key line for a key in that form, its value quoted where
    // it would not read back as itself. Each line ends in CR LF.
    static QByteArray storedName(QByteArrayView name);
    // The same for a name appended to out from start, turned into that form where it
    // stands.
    static void storeNameInPlace(QByteArray& out, qsizetype start);
    static void appendHeaderLine(QByteArray& out, QByteArrayView storedName);
    static void appendKeyLine(QByteArray& out, QByteArrayView storedKey, QByteArrayView value);
    // The same for a value that appendValue(out) appends to out itself, as a writer
    // encoding texts straight into the file's buffer does; false, with the line left
    // unfinished, when appendValue gives up (returns false).
    template <typename AppendValue>
    static bool appendKeyLineWith(QByteArray& out, QByteArrayView storedKey,
                                  AppendValue appendValue);

    QByteArray serialize() const;
    bool isEmpty() const; // no line at all, not even a blank one

private:
    using Kind = ProfileLines::Kind;

    enum class LineBreak : quint8 { None, Lf, Cr, CrLf }; // None: the file's last line
    // A line, or a run of blank and comment lines (kind Blank), with its own bytes: the
    // text as the file holds it without the final line break (a run's inner breaks
    // included).
    struct Line {
        Kind kind = Kind::Blank;
        LineBreak lineBreak = LineBreak::CrLf;
        QByteArray text;
    };
    struct Section {
        Line header;
        std::vector<Line> lines; // up to the next header
        bool removed = false;
    };

    static bool isEntry(const Line& line) {
        return line.kind == Kind::Key || line.kind == Kind::Other;
    }
    static ProfileLines::Parts partsOf(const Line& line) {
        return ProfileLines::classify(line.text);
    }
    static QByteArrayView nameOf(const Section& section) { return partsOf(section.header).name; }
    // A line of text as an edit writes it, ending in CR LF.
    static Line addedLine(QByteArrayView text);
    Section& addSection(const QByteArray& name);

    const Section* findSection(QByteArrayView section) const;
    Section* findSection(QByteArrayView section);
    // The position in section.lines of the first line of key (in the form the file
    // holds it), or -1.
    static qsizetype findKey(const Section& section, QByteArrayView key);
    static qsizetype afterLastEntry(const std::vector<Line>& lines);
    // Removes the section's entries up to its last one; true when there were any.
    static bool clearEntries(Section& section);

    QByteArray m_mark; // a UTF-8 byte-order mark the file starts with, or nothing
    std::vector<Line> m_preamble;
    std::vector<Section> m_sections; // in file order; removed ones stay, marked
    // Every name of a live section, and the first live section of that name, which
    // reads and writes reach.
    QHash<QByteArray, qsizetype> m_firstOfName;
};

template <typename Visit>
void ProfileDocument::forEachKeyLine(QByteArrayView section, Visit visit) const {
    const Section* found = findSection(section);
    if (!found)
        return;
    for (const Line& line : found->lines) {
        if (line.kind != Kind::Key)
            continue;
        const ProfileLines::Parts parts = partsOf(line);
        visit(parts.name, ProfileLines::unquoted(parts.value));
    }
}

template <typename AppendValue>
bool ProfileDocument::appendKeyLineWith(QByteArray& out, QByteArrayView storedKey,
                                        AppendValue appendValue) {
    out.append(storedKey).append('=');
    const qsizetype valueStart = out.size();
    if (!appendValue(out))
        return false;
    ProfileLines::encodeValueInPlace(out, valueStart);
    out.append("\r\n");
    return true;
}
