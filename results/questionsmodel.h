#pragma once
// The question view's table: one row per question of a test's item analysis, the
// columns of itemstable.h; SortRole gives numbers that sort as numbers (a missing
// figure below every other), the question's answers are its text's
// tooltip once the question file is open.

#include "itemstable.h"

#include <QAbstractTableModel>

namespace Results {

class QuestionsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int FlaggedRole = Qt::UserRole + 1; // true for a flagged question

    using QAbstractTableModel::QAbstractTableModel;

    void setItems(TestItems items);
    const TestItems& items() const { return m_items; }
    ItemColumns columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TestItems m_items;
    ItemColumns m_columns;
};

} // namespace Results
