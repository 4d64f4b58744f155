#include "savecheck.h"

#include "questionfile.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace Editor {

namespace {

// Indexes by key, groups in the order their first member comes in the list.
class Groups {
public:
    void add(const QString& key, int index) {
        auto found = m_groupOf.find(key);
        if (found == m_groupOf.end()) {
            found = m_groupOf.insert(key, int(m_groups.size()));
            m_groups.append(QList<int>());
        }
        m_groups[found.value()].append(index);
    }
    QList<QList<int>> withMoreThanOne() const {
        QList<QList<int>> result;
        std::copy_if(m_groups.cbegin(), m_groups.cend(), std::back_inserter(result),
                     [](const QList<int>& group) { return group.size() > 1; });
        return result;
    }

private:
    QHash<QString, int> m_groupOf;
    QList<QList<int>> m_groups;
};

bool isCyrillic(QChar c) {
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04ff;
}

} // namespace

bool SaveCheck::clean() const {
    return withoutText.isEmpty() && sameText.isEmpty() && caseTwins.isEmpty() &&
           unmarked.isEmpty() && deletedWith.isEmpty();
}

int SaveCheck::firstConcerned() const {
    int first = -1;
    const auto consider = [&first](int index) {
        if (first < 0 || index < first)
            first = index;
    };
    for (const QList<int>* indexes : {&withoutText, &unmarked, &deletedWith}) {
        if (!indexes->isEmpty())
            consider(indexes->first());
    }
    for (const QList<QList<int>>* groups : {&sameText, &caseTwins}) {
        for (const QList<int>& group : *groups)
            consider(group.value(1));
    }
    return first;
}

QString WindowsFoldedName(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        if (c.unicode() < 0x80 || isCyrillic(c))
            c = c.toLower();
    }
    return folded;
}

SaveCheck CheckSave(const QStringList& texts, const QList<bool>& unmarked) {
    SaveCheck check;
    Groups byName;
    Groups byFoldedName; // one entry per spelling
    QSet<QString> spellings;
    for (int i = 0; i < texts.size(); ++i) {
        if (unmarked.value(i))
            check.unmarked.append(i);
        const QString name = QuestionSectionName(texts[i]);
        if (name.isEmpty()) {
            check.withoutText.append(i);
            continue;
        }
        byName.add(name, i);
        if (!spellings.contains(name)) {
            spellings.insert(name);
            byFoldedName.add(WindowsFoldedName(name), i);
        }
    }
    check.sameText = byName.withMoreThanOne();
    check.caseTwins = byFoldedName.withMoreThanOne();
    return check;
}

SaveCheck CheckDelete(const QStringList& texts, int deleted) {
    SaveCheck check;
    const QString deletedName =
        deleted >= 0 && deleted < texts.size() ? QuestionSectionName(texts[deleted]) : QString();
    Groups byName;
    for (int i = 0; i < texts.size(); ++i) {
        if (i == deleted)
            continue;
        const QString name = QuestionSectionName(texts[i]);
        if (name.isEmpty())
            check.withoutText.append(i);
        else if (name == deletedName)
            check.deletedWith.append(i);
        else
            byName.add(name, i);
    }
    check.sameText = byName.withMoreThanOne();
    return check;
}

} // namespace Editor
