#pragma once
// A strict reader of one JSON text held in bytes, value by value, without building a
// document: the details log has a line per ended test, a lab's log hundreds of
// thousands, and each is read straight into its fields. Only what RFC 8259 allows is
// taken; every method says false at the first byte that is not.

#include <QByteArrayView>
#include <QString>

class JsonScanner {
public:
    explicit JsonScanner(QByteArrayView text) : m_text(text) {}

    enum class Kind { Object, Array, String, Number, True, False, Null, Bad };

    // The kind of the value that starts here (after blanks), without taking it.
    Kind peek();
    bool string(QString& to);
    bool number(double& to);
    bool literal(Kind kind); // true, false or null
    bool skipValue(int depth = 0);

    // An object or array, member by member: begin, then next() until it says there is
    // none (false with ok() set), reading each member's value in between.
    bool beginObject() { return take('{'); }
    bool beginArray() { return take('['); }
    // The next member's key (objects) or whether a next element follows (arrays).
    // The key's bytes stay valid until the next call.
    bool nextKey(QByteArrayView& key, bool& first);
    bool nextElement(bool& first);
    bool ok() const { return !m_bad; }
    // Only blanks are left.
    bool atEnd();

private:
    // Inline: called around every key and value, and most often there is no blank.
    void skipBlanks() {
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
    }
    bool take(char c) {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    static bool isBlank(char c) {
        return static_cast<unsigned char>(c) <= ' ' &&
               (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    }
    bool fail() {
        m_bad = true;
        return false;
    }

    QByteArrayView m_text;
    QByteArray m_key; // a key that held escapes, decoded
    qsizetype m_at = 0;
    bool m_bad = false;
};
