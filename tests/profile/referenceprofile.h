#pragma once
// The file rules of the profile document, written a second time as plainly as they can
// be and without any of its parts: the file is a list of lines, and every query reads
// that list again from the start. It is slow on purpose; it exists so that the document
// can be compared with it after every step of any sequence of edits.

#include <QByteArray>
#include <QList>
#include <optional>

class ReferenceProfile {
public:
    explicit ReferenceProfile(const QByteArray& bytes);

    QList<QByteArray> sectionNames() const;
    bool hasSection(const QByteArray& section) const;
    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const;
    QList<QByteArray> keyNames(const QByteArray& section) const;
    // Every key line of the section reads reach, as (key, value) in file order.
    QList<std::pair<QByteArray, QByteArray>> keyLines(const QByteArray& section) const;
    QList<QByteArray> sectionLines(const QByteArray& section) const;

    bool setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    bool removeKey(const QByteArray& section, const QByteArray& key);
    bool removeSection(const QByteArray& section);
    bool replaceSection(const QByteArray& section, const QList<QByteArray>& lines);

    QByteArray serialize() const;

private:
    struct Line {
        QByteArray text;      // without its line break
        QByteArray lineBreak; // "\r\n", "\n", "\r", or empty for a last line without one
    };
    // Where the section reads reach lies: the index of its header in m_lines, or -1.
    int headerOf(const QByteArray& section) const;
    // The index after the last line of the section whose header is at header.
    int endOf(int header) const;
    int firstKeyLine(int header, const QByteArray& key) const;
    int afterLastEntry(int header) const;
    void insertLine(int at, const QByteArray& text);

    QByteArray m_mark; // a UTF-8 byte-order mark the file starts with, or empty
    QList<Line> m_lines;
};
