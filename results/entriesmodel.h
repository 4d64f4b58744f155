#pragma once
// The entries of all open logs as a table: date and time, student, group, right
// answers, grade, file. SortRole gives values that sort as they mean (dates as dates,
// grades as numbers, an interrupted test below a 2).

#include "logfile.h"

#include <QAbstractTableModel>

namespace Results {

class EntriesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { When, Student, Group, RightCount, Grade, File, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const Entry& entry(int row) const { return m_entries[row]; }
    const QList<Entry>& entries() const { return m_entries; }

    void setEntries(QList<Entry> entries);
    void appendEntries(const QList<Entry>& entries);

    static QString gradeText(const Entry& entry);

private:
    QList<Entry> m_entries;
};

} // namespace Results
