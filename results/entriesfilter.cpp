#include "entriesfilter.h"

namespace Results {

EntriesFilter::EntriesFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(EntriesModel::SortRole);
    setSortLocaleAware(true);
    setDynamicSortFilter(true);
}

const EntriesModel* EntriesFilter::entries() const {
    return static_cast<const EntriesModel*>(sourceModel());
}

void EntriesFilter::setStudentText(const QString& text) {
    m_student = text.trimmed();
    invalidateFilter();
}

void EntriesFilter::setGroup(const QString& group) {
    m_group = group;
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
    if (!m_anyGroup && e.group != m_group)
        return false;
    if (m_outcome == Outcome::Finished && e.interrupted())
        return false;
    if (m_outcome == Outcome::Interrupted && !e.interrupted())
        return false;
    const QDate date = e.when.date();
    if ((m_from.isValid() && date < m_from) || (m_to.isValid() && date > m_to))
        return false;
    return m_student.isEmpty() || e.student.contains(m_student, Qt::CaseInsensitive);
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
