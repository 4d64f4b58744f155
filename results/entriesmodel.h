#pragma once
// The entries of all open logs as a table: date and time, student, group, right
// answers, grade, file, whether a test never ended, and whether its line is gone from
// the log since it was read here. SortRole gives values that sort as they
// mean (dates as dates, grades as numbers, an interrupted test below a 2). The rows are the entries
// of the blocks in order; blocks are shared, never copied (see LogFile).

#include "logfile.h"

#include <QAbstractTableModel>
#include <vector>

namespace Results {

// Rows over a list of blocks: row i is the i-th entry of all the blocks together.
class EntryRows {
public:
    EntryRows() = default;
    explicit EntryRows(QList<EntryBlock> blocks);

    qsizetype size() const { return m_ends.empty() ? 0 : m_ends.back(); }
    const Entry& operator[](qsizetype row) const;
    const QList<EntryBlock>& blocks() const { return m_blocks; }
    void append(const EntryBlock& block);

    // Calls f(entry, row) for every entry, in row order.
    template <typename F> void forEach(F&& f) const {
        qsizetype row = 0;
        for (const EntryBlock& block : m_blocks) {
            for (const Entry& entry : *block)
                f(entry, row++);
        }
    }

private:
    QList<EntryBlock> m_blocks;
    std::vector<qsizetype> m_ends; // of each block, in rows
};

class EntriesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { When, Student, Group, RightCount, Grade, File, State, Removed, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // What a cell of an entry shows, for this model and the views over it.
    static QVariant cellData(const Entry& entry, int column, int role);

    const Entry& entry(int row) const { return m_rows[row]; }
    const EntryRows& rows() const { return m_rows; }
    QList<Entry> entries() const; // every row's, in row order

    void setBlocks(QList<EntryBlock> blocks);
    void appendBlocks(const QList<EntryBlock>& blocks);
    // One block of these.
    void setEntries(QList<Entry> entries);
    void appendEntries(QList<Entry> entries);

    // The date and time as the table shows them: under this locale, or as the log wrote
    // them and marked when the date is unsure.
    static QString whenText(const Entry& entry);
    // An entry's cells as text, for the CSV and the print: a test that never ended has
    // no right count, and "не завершён" in place of a grade, and a removed result's
    // grade is marked "(удалена из журнала)" (the table shows both in columns of their
    // own, and its grade cell is gradeCellText).
    static QString rightCountText(const Entry& entry);
    static QString gradeText(const Entry& entry);
    static QString gradeCellText(const Entry& entry);
    // "не завершён" for a test that never ended, else nothing.
    static QString stateText(const Entry& entry);
    // "удалена из журнала" for a result whose line vanished or changed since it was
    // read here, else nothing.
    static QString removedText(const Entry& entry);

private:
    EntryRows m_rows;
};

} // namespace Results
