/*
 * Collects the indexes of questions that a save or a deletion would affect, by kind of problem.
 * CheckSave and CheckDelete each start a fresh SaveCheck from the texts, grouping them by the
 * section name QuestionSectionName gives; CheckShapes adds to a check it is handed what the
 * questions' answers show. The loops run from index 0 up, which keeps the lists ascending, and
 * clean and firstConcerned then only read the result.
 */
#include "savecheck.h"

#include "questionfile.h"
#include "questionfilewriter.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace Editor {

namespace {

// Indexes by key. Only a key met again gets a list of its own, so a test without
// problems costs one hash of its names.
class Groups {
public:
    explicit Groups(qsizetype expected) { m_first.reserve(expected); }
    // Whether the key is new.
    bool add(const QString& key, int index) {
        const auto found = m_first.constFind(key);
        if (found == m_first.cend()) {
            m_first.insert(key, index);
            return true;
        }
        // Filed under the group's first index: a key added at 2, 5 and 7 leaves 2 in m_first and
        // {5, 7} under 2 here, which withMoreThanOne joins to {2, 5, 7}.
        m_later[found.value()].append(index);
        return false;
    }
    // Each group of more than one, in the order of its first member.
    QList<QList<int>> withMoreThanOne() const {
        QList<QList<int>> groups;
        for (const auto& [first, later] : m_later)
            groups.append(QList<int>{first} + later);
        return groups;
    }

private:
    QHash<QString, int> m_first;
    std::map<int, QList<int>> m_later; // by the first member's index
};

bool isCyrillic(QChar c) {
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04ff;
}

} // namespace

bool SaveCheck::clean() const {
    return withoutText.isEmpty() && sameText.isEmpty() && caseTwins.isEmpty() &&
           unmarked.isEmpty() && deletedWith.isEmpty() && namedAsMarker.isEmpty() &&
           fewAnswers.isEmpty() && emptyAnswers.isEmpty() && noRightAnswer.isEmpty() &&
           beyondWindowsTools.isEmpty();
}

int SaveCheck::firstConcerned() const {
    int first = -1;
    const auto consider = [&first](int index) {
        if (first < 0 || index < first)
            first = index;
    };
    for (const QList<int>* indexes :
         {&withoutText, &unmarked, &deletedWith, &namedAsMarker, &fewAnswers, &emptyAnswers,
          &noRightAnswer, &beyondWindowsTools}) {
        if (!indexes->isEmpty())
            consider(indexes->first());
    }
    for (const QList<QList<int>>* groups : {&sameText, &caseTwins}) {
        // No group can be skipped, as they are ordered by their first member, not their second:
        // {1, 9} and {2, 3} give 3. value(1) is there because a group has at least two members.
        for (const QList<int>& group : *groups)
            consider(group.value(1));
    }
    return first;
}

void CheckShapes(SaveCheck& check, const QList<Question>& questions, bool fileBeyondWindowsTools) {
    QList<int> beyond;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const Question& q = questions[i];
        if (QuestionFileWriter::NamedAsMarker(q.text))
            check.namedAsMarker << int(i);
        if (q.answers.size() < LeastAnswers)
            check.fewAnswers << int(i);
        // any_of is false for an empty list, so a question with no answers at all is not listed
        // here.
        if (std::any_of(q.answers.cbegin(), q.answers.cend(),
                        [](const QString& answer) { return answer.trimmed().isEmpty(); }))
            check.emptyAnswers << int(i);
        if (q.rightAnswers.isEmpty())
            check.noRightAnswer << int(i);
        if (!q.windowsToolsShape())
            beyond << int(i);
    }
    if (!fileBeyondWindowsTools)
        check.beyondWindowsTools = beyond;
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
    Groups byName(texts.size());
    Groups byFoldedName(texts.size()); // one entry per spelling
    for (int i = 0; i < texts.size(); ++i) {
        if (unmarked.value(i))
            check.unmarked.append(i);
        const QString name = QuestionSectionName(texts[i]);
        // Only a spelling not met before goes on to the folded groups, so exact repeats do not
        // count as case twins: the names "Cat", "cat", "Cat" give sameText {0, 2} and caseTwins
        // {0, 1}.
        if (name.isEmpty())
            check.withoutText.append(i);
        else if (byName.add(name, i))
            byFoldedName.add(WindowsFoldedName(name), i);
    }
    check.sameText = byName.withMoreThanOne();
    check.caseTwins = byFoldedName.withMoreThanOne();
    return check;
}

SaveCheck CheckDelete(const QStringList& texts, int deleted) {
    SaveCheck check;
    // Empty when deleted is out of range or its text gives no section name. The loop files empty
    // names under withoutText before it compares, so an empty deletedName matches nothing.
    const QString deletedName =
        deleted >= 0 && deleted < texts.size() ? QuestionSectionName(texts[deleted]) : QString();
    Groups byName(texts.size());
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
