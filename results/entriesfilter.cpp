#include "entriesfilter.h"

#include "comparisonrules.h"

namespace Results {

EntriesFilter::EntriesFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(EntriesModel::SortRole);
    setSortLocaleAware(true);
    setDynamicSortFilter(true);
}

const EntriesModel* EntriesFilter::entries() const {
    return static_cast<const EntriesModel*>(sourceModel());
}

void EntriesFilter::setSourceModel(QAbstractItemModel* model) {
    for (const QMetaObject::Connection& connection : std::as_const(m_keyConnections))
        disconnect(connection);
    m_keyConnections.clear();
    forgetKeysFrom(0);
    // Told before the proxy takes a change in, so that no key of a row gone is used.
    if (model) {
        const auto fromRow = [this](const QModelIndex&, int first) { forgetKeysFrom(first); };
        m_keyConnections = {
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                    [this] { forgetKeysFrom(0); }),
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, fromRow),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, fromRow),
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& first) { forgetKeysFrom(first.row()); }),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void EntriesFilter::forgetKeysFrom(int sourceRow) {
    if (sourceRow <= 0) {
        m_studentKeys.clear();
        m_groupKeys.clear();
    } else if (sourceRow < m_studentKeys.size()) {
        m_studentKeys.resize(sourceRow);
    }
}

const QString& EntriesFilter::studentKey(int sourceRow) const {
    // Made in row order up to the row asked for: rows are filtered from the first on.
    while (m_studentKeys.size() <= sourceRow)
        m_studentKeys.append(searchKey(entries()->entry(int(m_studentKeys.size())).student));
    return m_studentKeys[sourceRow];
}

const QString& EntriesFilter::groupKeyOf(const QString& group) const {
    auto found = m_groupKeys.find(group);
    if (found == m_groupKeys.end())
        found = m_groupKeys.insert(group, groupKey(group));
    return found.value();
}

void EntriesFilter::setStudentText(const QString& text) {
    m_student = searchKey(text.trimmed());
    invalidateFilter();
}

void EntriesFilter::setGroup(const QString& group) {
    m_group = groupKey(group);
    m_anyGroup = false;
    invalidateFilter();
}

void EntriesFilter::setAllGroups() {
    m_anyGroup = true;
    invalidateFilter();
}

void EntriesFilter::setDateRange(const QDate& from, const QDate& to) {
    m_from = from;
    m_to = to;
    invalidateFilter();
}

void EntriesFilter::setOutcome(Outcome outcome) {
    m_outcome = outcome;
    invalidateFilter();
}

bool EntriesFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid())
        return false;
    const Entry& e = entries()->entry(sourceRow);
    if (!m_anyGroup && groupKeyOf(e.group) != m_group)
        return false;
    if (m_outcome == Outcome::Finished && e.interrupted())
        return false;
    if (m_outcome == Outcome::Interrupted && !e.interrupted())
        return false;
    const QDate date = e.when.date();
    if ((m_from.isValid() && date < m_from) || (m_to.isValid() && date > m_to))
        return false;
    return m_student.isEmpty() || nameMatches(studentKey(sourceRow), m_student);
}

const Entry& EntriesFilter::entry(int row) const {
    return entries()->entry(mapToSource(index(row, 0)).row());
}

QList<Entry> EntriesFilter::shownEntries() const {
    QList<Entry> shown;
    shown.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        shown.append(entry(row));
    return shown;
}

} // namespace Results
