#pragma once
// The rulebook of a profile (INI) file: the rules for one line, and the one scanner that
// gives a file's lines as events with the rules of sections. The document and the
// one-pass question reading both read files through it, so every rule is decided here,
// once:
//
// - Lines end at CR LF, LF or CR.
// - Blanks are space, tab, vertical tab, form feed and Ctrl-Z (0x1A); lines, names,
//   keys and values are trimmed of them.
// - A trimmed line that starts with '[' and holds a ']' after it is a section header,
//   its name running to the last ']', trimmed. Such a line is taken whole, NUL bytes
//   and all.
// - Any other line ends at its first NUL byte.
// - A line starting with ';' is a comment; an empty one is blank.
// - "key=value" splits at the first '=', both parts trimmed; a line without '=' is no
//   key, but the section's lines include it.
// - A value read loses one pair of matching surrounding quotes (" or ').

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QStringView>

namespace ProfileLines {

inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\x0B' || c == '\x0C' || c == '\x1A';
}

inline QByteArrayView trimmed(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// A text as a C string holds it: up to its first NUL. Names, keys and values are C
// strings wherever the file's rules meet them, for bytes and for text alike.
inline QByteArrayView beforeNul(QByteArrayView text) {
    const qsizetype nul = text.indexOf('\0');
    return nul < 0 ? text : text.first(nul);
}
inline QStringView beforeNul(QStringView text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.first(nul);
}

enum class Kind : quint8 { Blank, Comment, Header, Key, Other };

struct Parts {
    Kind kind = Kind::Blank;
    QByteArrayView text;  // the line as its kind reads it: trimmed, cut at a NUL
    QByteArrayView name;  // a header's section name, a key line's key
    QByteArrayView value; // a key line's value, trimmed, quotes still on
};

// Splits one line (without its line break) by the rules above.
Parts classify(QByteArrayView line);

// A value as a read returns it: one pair of matching surrounding quotes removed.
QByteArrayView unquoted(QByteArrayView value);

// Key names ignore ASCII letter case only: the bytes of other letters belong to a code
// page we do not know here, and folding them would merge different Cyrillic words.
bool keysEqual(QByteArrayView a, QByteArrayView b);
QByteArray asciiLowered(QByteArrayView text);

// A name, key or line as the file will hold it after writing and reading back: every
// run of CR/LF becomes one blank (user text must never break the structure), then
// trimmed. Lookups use the same form, so a name reaches the same section before and
// after the file is written.
QByteArray normalized(QByteArrayView text);
// Whether text is in that form already, as nearly every name is.
bool isNormalized(QByteArrayView text);

// A value as it is written: line breaks folded, cut at a NUL (the line would end
// there), and wrapped in double quotes when reading it back would otherwise lose
// something (blanks at its edges, or its own pair of quotes).
QByteArray encodedValue(QByteArrayView value);
// The same, appended to out.
void appendEncodedValue(QByteArray& out, QByteArrayView value);
// The same for a value already appended to out from valueStart, for writers that put
// its bytes there straight: left as it is where it reads back as itself (nearly every
// value), else replaced by its encoded form.
void encodeValueInPlace(QByteArray& out, qsizetype valueStart);

// Whether text holds a CR or LF.
bool hasLineBreak(QByteArrayView text);

// One pass over a file's lines, each given once as an event: its kind and parts by the
// rules above, its number, where it lies, and the section it belongs to. The scanner
// also holds the rules of sections that every reader of the file follows:
//
// - Reads reach the first header of a name (its lines are the section); a later header
//   of that name reads as that first one. Names match byte for byte.
// - The list of section names the profile functions give holds each name followed by a
//   NUL, so a header whose name holds a NUL stands there for the names on either side of
//   its NULs (listedNames), and a list that is one empty name is no list at all
//   (listsNoSection).
//
// Line breaks are found with memchr; each of CR and LF is searched for only once per
// occurrence, so a file with either line end alone is still scanned in one pass, and an
// empty line needs no search nor any rule.
class Scanner {
public:
    // The whole file: a UTF-8 byte-order mark at its start is no part of its text.
    explicit Scanner(QByteArrayView bytes);

    struct Event {
        Kind kind = Kind::Blank;
        Parts parts;
        qsizetype number = 0;      // the line's number, from 1
        qsizetype begin = 0;       // where the line lies in the bytes, without its break
        qsizetype end = 0;         //
        qsizetype breakLength = 0; // 0 for a last line without one
        // The number from 0 of the header the line is or belongs to; -1 before the first.
        qsizetype section = -1;
        // The header that reads of that header's name reach.
        qsizetype reachedSection = -1;

        // Whether reads reach this header, or the section of this line.
        bool isReached() const { return section >= 0 && reachedSection == section; }
        // A key line's value as a read returns it.
        QByteArrayView value() const { return unquoted(parts.value); }
    };
    bool next(Event& event);

    QByteArrayView bytes() const { return m_bytes; }
    qsizetype textStart() const { return m_textStart; }
    // The file's text, after the byte-order mark: what its encoding is judged by.
    QByteArrayView text() const { return m_bytes.sliced(m_textStart); }

    // The header a read of name reaches among those scanned so far (the name taken as
    // reads take it, normalized), or -1.
    qsizetype sectionNamed(QByteArrayView name) const;
    // Whether the list of section names of what was scanned is empty.
    bool listsNoSection() const;
    // The names one header gives the list of section names.
    static QList<QByteArrayView> listedNames(QByteArrayView headerName);

private:
    qsizetype find(char c, qsizetype& cached) const;
    void enterSection(QByteArrayView name);

    QByteArrayView m_bytes;
    qsizetype m_textStart = 0;
    qsizetype m_pos = 0;
    qsizetype m_nextCr = -1; // the next CR at or after m_pos, size() when none; -1 unknown
    qsizetype m_nextLf = -1;
    qsizetype m_lines = 0;
    qsizetype m_headers = 0;
    bool m_onlyHeaderIsEmpty = false;
    qsizetype m_reachedSection = -1; // the current section's
    // A reachable name's first header; the views are of the bytes scanned.
    QHash<QByteArrayView, qsizetype> m_firstOfName;
};

} // namespace ProfileLines
