#pragma once
// How the viewer compares what students typed: a group is the same group whatever its
// letter case and blanks ("7Б", "7б", "7 Б"), and the name search ignores letter case
// and reads ё as е, as most people type it. Folding costs more than comparing, so the
// callers fold once per row or once per distinct spelling, never per comparison.

#include <QHash>
#include <QList>
#include <QString>

namespace Results {

// The form under which two groups are one: case folded, without blanks.
QString groupKey(const QString& group);

// The form in which names are searched: case folded, ё as е.
QString searchKey(const QString& text);

// Whether a name, given by its searchKey, holds the searched text, given by its own.
inline bool nameMatches(const QString& nameKey, const QString& searchedKey) {
    return nameKey.contains(searchedKey);
}

// The spellings of each group among the entries counted, to show a group as it is
// written most often (of equally frequent spellings, the first counted). A spelling is
// folded when it is first counted; each further one costs one lookup.
class GroupSpellings {
public:
    // Counts one entry's group; returns the spelling's number (0, 1, ... as first counted).
    int add(const QString& group);

    // Every group's key, in the order the groups were first counted.
    QList<QString> keys() const;
    // The spelling a group is shown in, given by its key; "" for a group not counted.
    QString shown(const QString& key) const;
    // The same for the group of the spelling numbered so.
    const QString& shownForSpelling(int spelling) const;

private:
    struct Spelling {
        QString text;
        int count = 0;
        int group = 0;
    };
    struct Group {
        QString key;
        int shown = 0; // the spelling shown
    };
    QHash<QString, int> m_spellingNumbers;
    QList<Spelling> m_spellings;
    QHash<QString, int> m_groupNumbers; // key → index into m_groups
    QList<Group> m_groups;
};

} // namespace Results
