#pragma once
// A profile (INI) file held in memory: parsed once into lines, sections found by hash,
// edited line by line, and written back with every untouched line byte for byte.
//
// File rules: lines end at CR LF, LF or CR; a UTF-8 byte-order mark at the start is
// skipped (and kept); lines are trimmed of blanks (space, tab). A line starting with
// '[' that holds a ']' is a section header, its name running to the last ']', trimmed.
// A line starting with ';' is a comment. "key=value" splits at the first '=', both
// parts trimmed; a line without '=' is no key, but the section's lines include it.
// Lines before the first header belong to no section. Section names match byte for
// byte, key names without regard to ASCII letter case; the first of repeated sections
// or keys wins. Names and values given to the edits have every run of CR/LF turned
// into one blank and are trimmed, so user text can never break the structure.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class ProfileDocument {
public:
    ProfileDocument() = default;
    explicit ProfileDocument(QByteArray bytes);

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
    QList<QByteArrayView> sectionNameViews() const;
    QList<QByteArrayView> keyNameViews(QByteArrayView section) const;
    QList<QByteArrayView> sectionLineViews(QByteArrayView section) const;
    // Calls visit(QByteArrayView) for every section header in file order, as
    // sectionNameViews() lists them, without building the list, until visit returns
    // false.
    template <typename Visit> void forEachSectionName(Visit visit) const;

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
    // blank and comment lines after the last entry stay) with the given lines.
    bool replaceSection(QByteArrayView section, const QList<QByteArray>& lines);

    // Whether a key could be written so that it reads back as itself: after folding and
    // trimming it must not hold '=' nor start with '[' or ';'.
    static bool isWritableKey(QByteArrayView key);
    // Whether a line given to replaceSection would read back as a line of the section
    // (a header would start a new section instead).
    static bool isWritableSectionLine(QByteArrayView line);

    // The lines the edits write, for writers that build a whole file in one buffer and
    // must give the bytes a document built by setValue would: the form a section or key
    // name takes in the file (line breaks folded, blanks trimmed), a header line for a
    // name in that form, and a key line, its value quoted where it would not read back
    // as itself. Each line ends in CR LF.
    static QByteArray storedName(QByteArrayView name);
    static void appendHeaderLine(QByteArray& out, QByteArrayView storedName);
    static void appendKeyLine(QByteArray& out, QByteArrayView key, QByteArrayView value);

    // The hash the name index uses (seeded per process, as QHash is): cheap on the short
    // names of a question file, for callers that index the same names.
    static size_t nameHash(QByteArrayView name);

    QByteArray serialize() const;
    bool isEmpty() const; // no line at all, not even a blank one
    // The bytes the document was parsed from, after the byte-order mark.
    QByteArrayView sourceText() const;

private:
    enum class Kind : quint8 { Blank, Comment, Header, Key, Other };
    enum class Store : quint8 { Source, Added };

    // Offsets are into m_source or m_added (see store). [begin, end) is the line as
    // read, without its line break; [trimBegin, trimEnd) the line trimmed; for a key
    // line [trimBegin, keyEnd) is the key and [valueBegin, trimEnd) the value.
    struct Offsets {
        qsizetype begin = 0;
        qsizetype end = 0;
        qsizetype trimBegin = 0;
        qsizetype trimEnd = 0;
        qsizetype keyEnd = 0;
        qsizetype valueBegin = 0;
    };
    // A line as the table holds it, in 32 bytes so that the table of a large file stays
    // small: the offsets other than begin count from begin. A line too long for that
    // (wide) keeps its offsets in m_wideLines, at index length.
    struct Line {
        qsizetype begin = 0;
        quint32 length = 0;
        quint32 trimBegin = 0;
        quint32 trimEnd = 0;
        quint32 keyEnd = 0;
        quint32 valueBegin = 0;
        quint8 breakLength = 0; // 0 (last line of a file without final break), 1 or 2
        Kind kind = Kind::Blank;
        Store store = Store::Source;
        bool wide = false;
    };
    // A section's body is a run of m_lines until an edit inserts or removes one of its
    // lines other than at the end of m_lines; it then gets a vector of its own. Parsing
    // and building a file section by section thus allocate little more than the line
    // table, and names are read from the header line's text.
    struct Section {
        Line header;
        qsizetype nameBegin = 0; // the name, in the header's store
        qsizetype nameSize = 0;
        qsizetype first = 0; // body in m_lines while not detached
        qsizetype count = 0;
        std::vector<Line> own; // body once detached
        // For a long section, the first line of each key (ASCII lower case), built at
        // the first lookup, so that many lookups in one long section stay cheap.
        // Copies of the document share it until one of them changes the section.
        mutable std::shared_ptr<QHash<QByteArray, qsizetype>> keyIndex;
        size_t hash = 0;             // of the name
        qsizetype nextSameName = -1; // the next section with this name, or -1
        qsizetype lastSameName = -1; // in the first live one of a name: the last one
        bool firstOfName = false;    // the live section that reads and writes reach
        bool detached = false;
        bool removed = false;
    };
    struct Body {
        const Line* begin;
        const Line* end;
    };

    void classify(Line& line, QByteArrayView text, qsizetype begin, qsizetype end);
    void setOffsets(Line& line, const Offsets& offsets);
    static Kind classified(Offsets& at, const char* data);
    qsizetype keyLength(const Line& line) const {
        if (line.wide) {
            const Offsets& at = m_wideLines[line.length];
            return at.keyEnd - at.trimBegin;
        }
        return qsizetype(line.keyEnd) - qsizetype(line.trimBegin);
    }
    Offsets offsets(const Line& line) const {
        if (line.wide)
            return m_wideLines[line.length];
        const qsizetype b = line.begin;
        return {b,
                b + line.length,
                b + line.trimBegin,
                b + line.trimEnd,
                b + line.keyEnd,
                b + line.valueBegin};
    }
    QByteArrayView storage(Store store) const {
        return store == Store::Source ? QByteArrayView(m_source) : QByteArrayView(m_added);
    }
    QByteArrayView lineText(const Line& line) const;
    QByteArrayView trimmed(const Line& line) const;
    QByteArrayView keyOf(const Line& line) const;
    QByteArrayView valueOf(const Line& line) const;
    QByteArrayView nameOf(const Section& section) const {
        return storage(section.header.store).sliced(section.nameBegin, section.nameSize);
    }
    Line addLine(std::initializer_list<QByteArrayView> parts);
    // A name already looked up and missing from the index, with its hash.
    struct MissingName {
        QByteArray name;
        size_t hash = 0;
    };
    void appendSection(const Line& header, qsizetype first, const MissingName* missing = nullptr);
    Section& addSection(QByteArrayView name, const MissingName* missing = nullptr);
    void insertLine(Section& section, qsizetype at, const Line& line);

    // The name index: open addressing over m_slots, each slot holding the first live
    // section of one name, or one of the two markers below.
    static constexpr qsizetype freeSlot = -1;
    static constexpr qsizetype deletedSlot = -2;
    qsizetype findSlot(QByteArrayView name, size_t hash) const;
    void insertSlot(qsizetype sectionIndex);
    void rehash(qsizetype capacity);

    Body body(const Section& section) const;
    std::vector<Line>& detachedBody(Section& section);
    const Line* findKey(const Section& section, QByteArrayView key) const;
    const QHash<QByteArray, qsizetype>& keyIndex(const Section& section) const;
    const Section* findSection(QByteArrayView section, MissingName* missing = nullptr) const;
    Section* findSection(QByteArrayView section);
    static qsizetype afterLastEntry(const Body& body);

    QByteArray m_source;
    QByteArray m_added;        // text of the lines the edits wrote, each with CR LF
    qsizetype m_textBegin = 0; // after the byte-order mark
    std::vector<Line> m_lines; // every parsed line, headers included
    std::vector<Offsets> m_wideLines;
    qsizetype m_preambleCount = 0; // lines before the first header
    std::vector<Section> m_sections;
    // A slot keeps its section's hash, so that probing past other names reads no section.
    struct Slot {
        qsizetype section = freeSlot;
        size_t hash = 0;
    };
    std::vector<Slot> m_slots; // a power of two in size, at most half in use
    qsizetype m_slotsUsed = 0; // live and deleted
    qsizetype m_liveNames = 0;
    mutable qsizetype m_lastFound = -1; // the section findSection found last
};

template <typename Visit> void ProfileDocument::forEachSectionName(Visit visit) const {
    for (const Section& section : m_sections) {
        if (!section.removed && !visit(nameOf(section)))
            return;
    }
}
