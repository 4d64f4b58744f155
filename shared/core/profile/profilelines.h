#pragma once
// The rules for one line of a profile (INI) file, and the scanner that finds the lines.
// Everything the document knows about the text of a line is decided here, once:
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

enum class Kind : quint8 { Blank, Comment, Header, Key, Other };

struct Parts {
    Kind kind = Kind::Blank;
    QByteArrayView text;  // the line as its kind reads it: trimmed, cut at a NUL
    QByteArrayView name;  // a header's section name, a key line's key
    QByteArrayView value; // a key line's value, trimmed, quotes still on
};

// Where a file's text begins: after a UTF-8 byte-order mark, which is no part of it.
qsizetype textStart(QByteArrayView bytes);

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

// A value as it is written: line breaks folded, cut at a NUL (the line would end
// there), and wrapped in double quotes when reading it back would otherwise lose
// something (blanks at its edges, or its own pair of quotes).
QByteArray encodedValue(QByteArrayView value);
// The same, appended to out.
void appendEncodedValue(QByteArray& out, QByteArrayView value);

// Whether text holds a CR or LF.
bool hasLineBreak(QByteArrayView text);

// Walks the lines of a text: each next() gives the line [begin, end) without its break
// and the break's length (0 for a last line without one). Line breaks are found with
// memchr; each of CR and LF is searched for only once per occurrence, so a file with
// either line end alone is still scanned in one pass.
class Scanner {
public:
    explicit Scanner(QByteArrayView text, qsizetype from = 0);
    struct Line {
        qsizetype begin = 0;
        qsizetype end = 0;
        qsizetype breakLength = 0;
    };
    bool next(Line& line);

private:
    qsizetype find(char c, qsizetype& cached) const;

    QByteArrayView m_text;
    qsizetype m_pos = 0;
    qsizetype m_nextCr = -1; // the next CR at or after m_pos, size() when none; -1 unknown
    qsizetype m_nextLf = -1;
};

} // namespace ProfileLines
