#pragma once
// Which entries the table shows: a part of the student's name, one group (or all),
// a range of dates (either end may be open), and finished, interrupted or all tests.
// Names and groups are compared by the rules of comparisonrules.h. Sorting goes by
// EntriesModel::SortRole.

#include "entriesmodel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>

namespace Results {

class EntriesFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    enum class Outcome { All, Finished, Interrupted };

    explicit EntriesFilter(QObject* parent = nullptr);

    void setStudentText(const QString& text);
    void setGroup(const QString& group); // any of its spellings
    void setAllGroups();
    void setDateRange(const QDate& from, const QDate& to); // invalid: open end
    void setOutcome(Outcome outcome);

    const Entry& entry(int row) const; // of a row shown
    QList<Entry> shownEntries() const; // in the order shown

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const EntriesModel* entries() const;
    // The folded forms, made once per row or spelling and kept while the rows stay.
    const QString& studentKey(int sourceRow) const;
    const QString& groupKeyOf(const QString& group) const;
    void forgetKeysFrom(int sourceRow);

    QString m_student; // as searchKey
    QString m_group;   // as groupKey
    bool m_anyGroup = true;
    QDate m_from;
    QDate m_to;
    Outcome m_outcome = Outcome::All;
    mutable QList<QString> m_studentKeys;        // of the source rows from 0 on
    mutable QHash<QString, QString> m_groupKeys; // spelling → groupKey
    QList<QMetaObject::Connection> m_keyConnections;
};

} // namespace Results
