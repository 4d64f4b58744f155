#pragma once
// Which entries the table shows: a part of the student's name, one group (or all),
// a range of dates (either end may be open), and finished, interrupted or all tests.
// Sorting goes by EntriesModel::SortRole.

#include "entriesmodel.h"

#include <QDate>
#include <QSortFilterProxyModel>

namespace Results {

class EntriesFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    enum class Outcome { All, Finished, Interrupted };

    explicit EntriesFilter(QObject* parent = nullptr);

    void setStudentText(const QString& text);
    void setGroup(const QString& group); // empty: every group
    void setAllGroups();
    void setDateRange(const QDate& from, const QDate& to); // invalid: open end
    void setOutcome(Outcome outcome);

    const Entry& entry(int row) const; // of a row shown
    QList<Entry> shownEntries() const; // in the order shown

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const EntriesModel* entries() const;

    QString m_student;
    QString m_group;
    bool m_anyGroup = true;
    QDate m_from;
    QDate m_to;
    Outcome m_outcome = Outcome::All;
};

} // namespace Results
