/*
 * Builds the table's view from a snapshot of the entries. One pass filters the rows, adds up the
 * summary of those that pass, and gathers the groups and dates of all rows before any filter is
 * applied. A sort on whole-number keys then reorders the row numbers, never the entries
 * themselves. The cancel flag is only polled, so a caller that sets it must expect a view that is
 * partial or still unsorted.
 */
#include "entriesview.h"

#include "comparisonrules.h"

#include <QHash>
#include <algorithm>

namespace Results {

namespace {

// How often a long pass looks whether it is still wanted.
constexpr qsizetype CancelCheckRows = 1 << 16;

bool localeLess(const QString& a, const QString& b) {
    return QString::localeAwareCompare(a, b) < 0;
}

// The texts in the locale's order, each with its rank: texts repeat (a lab has few
// groups, a class few students), so each is compared with the others once instead of
// in every comparison of the sort.
QHash<QString, int> ranks(const QList<QString>& distinct) {
    // The texts must be distinct, as a repeated one would keep only its last index. Two texts the
    // locale holds equal still get different ranks.
    QList<QString> sorted = distinct;
    std::sort(sorted.begin(), sorted.end(), localeLess);
    QHash<QString, int> rank;
    rank.reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i)
        rank.insert(sorted[i], int(i));
    return rank;
}

// A key for each row shown by which it sorts.
std::vector<qint64> sortKeys(const EntryRows& rows, const std::vector<int>& shown, int column) {
    std::vector<qint64> keys(shown.size());
    const auto text = [column](const Entry& e) -> const QString& {
        return column == EntriesModel::Student ? e.student
               : column == EntriesModel::Group ? e.group
                                               : e.file;
    };
    if (column == EntriesModel::Student || column == EntriesModel::Group ||
        column == EntriesModel::File) {
        // Used as a set of the texts that occur in the shown rows; the zeros are never read. Every
        // lookup below therefore finds a rank.
        QHash<QString, int> seen;
        for (int row : shown)
            seen.insert(text(rows[row]), 0);
        const QHash<QString, int> rank = ranks(seen.keys());
        for (size_t i = 0; i < shown.size(); ++i)
            keys[i] = rank.value(text(rows[shown[i]]));
        return keys;
    }
    // Any column other than the texts, the date and the right count sorts by grade, State and
    // Removed included.
    for (size_t i = 0; i < shown.size(); ++i) {
        const Entry& e = rows[shown[i]];
        keys[i] = column == EntriesModel::When         ? e.when.toMSecsSinceEpoch()
                  : column == EntriesModel::RightCount ? e.rightCount
                                                       : e.grade;
    }
    return keys;
}

} // namespace

bool EntryRules::acceptsGroup(const QString& groupKey) const {
    return anyGroup || groupKey == group;
}

bool EntryRules::acceptsStudent(const QString& studentKey) const {
    return student.isEmpty() || nameMatches(studentKey, student);
}

bool EntryRules::acceptsTest(const Entry& e) const {
    // An entry that is unfinished but not interrupted() fails here and at the next test too, so it
    // shows only under Outcome::All.
    if (outcome == Outcome::Finished && (e.interrupted() || e.unfinished))
        return false;
    if (outcome == Outcome::Interrupted && !e.interrupted())
        return false;
    if (lines && !lines->contains({e.file, e.line}))
        return false;
    if (!removed && e.removed)
        return false;
    const QDate date = e.when.date();
    // Both ends belong to the range, and an invalid date leaves its end open: with from and to on
    // the same day, just that day passes.
    return !(from.isValid() && date < from) && !(to.isValid() && date > to);
}

EntriesView MakeView(EntryRows rows, const EntryRules& rules, EntryOrder order,
                     const std::atomic<bool>& cancelled) {
    EntriesView view;
    view.rows = std::move(rows);
    view.shown.reserve(size_t(view.rows.size()));
    // Starting at the opposite extremes lets the first row replace both; without rows they are not
    // read.
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    // Folding costs more than looking up: once per spelling and per name.
    GroupSpellings spellings;          // of all rows, for the group selector
    std::vector<char> spellingShown;   // by spelling number
    QHash<QString, bool> studentShown; // by name as written
    GroupSpellings shownSpellings;     // of the rows shown, for their summary
    QList<GradeCounts> bySpelling;
    bool stop = false;
    view.rows.forEach([&](const Entry& e, qsizetype row) {
        // The return leaves only the lambda, so after a stop the remaining rows still pass through
        // here and do nothing. The flag is read at rows 0, 65536, 131072 and so on.
        if (stop || (row % CancelCheckRows == 0 && (stop = cancelled.load())))
            return;
        const qint64 when = e.when.toMSecsSinceEpoch();
        first = qMin(first, when);
        last = qMax(last, when);
        const int spelling = spellings.add(e.group);
        // A number equal to the size marks a spelling met for the first time. This relies on add()
        // numbering spellings from 0 without gaps.
        if (size_t(spelling) == spellingShown.size())
            spellingShown.push_back(rules.acceptsGroup(groupKey(e.group)));
        if (!spellingShown[size_t(spelling)] || !rules.acceptsTest(e))
            return;
        if (!rules.student.isEmpty()) {
            auto known = studentShown.constFind(e.student);
            if (known == studentShown.cend())
                known = studentShown.insert(e.student, rules.acceptsStudent(searchKey(e.student)));
            if (!*known)
                return;
        }
        view.shown.push_back(int(row));
        view.summary.all.add(e);
        const int shownSpelling = shownSpellings.add(e.group);
        if (shownSpelling == bySpelling.size())
            bySpelling.append(GradeCounts());
        bySpelling[shownSpelling].add(e);
    });
    if (stop)
        return view;
    // Which spelling stands for a group is settled only after the last row, so counts are kept by
    // spelling until now, and spellings of one group are added together.
    for (int spelling = 0; spelling < bySpelling.size(); ++spelling)
        view.summary.groups[shownSpellings.shownForSpelling(spelling)] += bySpelling[spelling];
    // Each group once, as it is spelled most often.
    for (const QString& key : spellings.keys())
        view.groups << spellings.shown(key);
    std::sort(view.groups.begin(), view.groups.end(), localeLess);
    if (view.rows.size() > 0) {
        view.firstDate = QDateTime::fromMSecsSinceEpoch(first, Qt::UTC).date();
        view.lastDate = QDateTime::fromMSecsSinceEpoch(last, Qt::UTC).date();
    }
    if (order.column < 0 || cancelled.load())
        return view;

    const std::vector<qint64> keys = sortKeys(view.rows, view.shown, order.column);
    // Positions in shown are sorted rather than row numbers, because keys are indexed by position.
    // With shown {4, 7, 9} and keys {2, 1, 2}, ascending gives positions {1, 0, 2} and rows {7, 4,
    // 9}; descending gives rows {4, 9, 7}.
    std::vector<int> positions(view.shown.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = int(i);
    const bool descending = order.order == Qt::DescendingOrder;
    std::sort(positions.begin(), positions.end(), [&keys, descending](int a, int b) {
        if (keys[size_t(a)] != keys[size_t(b)])
            return descending ? keys[size_t(a)] > keys[size_t(b)]
                              : keys[size_t(a)] < keys[size_t(b)];
        // std::sort does not keep the order of equal elements, so ties are settled by position, in
        // both directions.
        return a < b;
    });
    std::vector<int> sorted(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        sorted[i] = view.shown[size_t(positions[i])];
    view.shown = std::move(sorted);
    return view;
}

} // namespace Results
