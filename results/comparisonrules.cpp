/*
 * Makes the keys under which groups and names are compared, and tallies how each group is spelled.
 * GroupSpellings finds a known spelling by its exact text and folds just new ones; add keeps the
 * group's shown spelling up to date, so reading it needs no search. Numbers are list indexes and
 * stay valid, as nothing is removed.
 */
#include "comparisonrules.h"

namespace Results {

QString groupKey(const QString& group) {
    QString key = group.toCaseFolded();
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

QString searchKey(const QString& text) {
    // Case folding makes Ё into ё first.
    return text.toCaseFolded().replace(u'ё', u'е');
}

int GroupSpellings::add(const QString& group) {
    auto found = m_spellingNumbers.constFind(group);
    if (found == m_spellingNumbers.cend()) {
        const QString key = groupKey(group);
        auto known = m_groupNumbers.constFind(key);
        if (known == m_groupNumbers.cend()) {
            // The group's first shown spelling is the index that the append below is about to
            // fill, so both sizes must be read before it.
            known = m_groupNumbers.insert(key, int(m_groups.size()));
            m_groups.append({key, int(m_spellings.size())});
        }
        found = m_spellingNumbers.insert(group, int(m_spellings.size()));
        m_spellings.append({group, 0, known.value()});
    }
    const int number = found.value();
    Spelling& spelling = m_spellings[number];
    ++spelling.count;
    // Spellings are numbered as first counted: the earlier one wins a tie.
    int& shown = m_groups[spelling.group].shown;
    // Only the spelling just counted can overtake. With "7Б" (0) and "7б" (1) at two each, 0 is
    // shown; a third "7б" shows 1; a third "7Б" ties and, being earlier, shows 0 again.
    const Spelling& current = m_spellings[shown];
    if (spelling.count > current.count || (spelling.count == current.count && number < shown))
        shown = number;
    return number;
}

QList<QString> GroupSpellings::keys() const {
    QList<QString> keys;
    keys.reserve(m_groups.size());
    for (const Group& group : m_groups)
        keys.append(group.key);
    return keys;
}

QString GroupSpellings::shown(const QString& key) const {
    const auto found = m_groupNumbers.constFind(key);
    return found == m_groupNumbers.cend() ? QString()
                                          : m_spellings[m_groups[found.value()].shown].text;
}

// The number must come from add, as it is not checked. The reference holds until the next add,
// which may move the spellings.
const QString& GroupSpellings::shownForSpelling(int spelling) const {
    return m_spellings[m_groups[m_spellings[spelling].group].shown].text;
}

} // namespace Results
