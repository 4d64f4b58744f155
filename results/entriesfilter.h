#pragma once
// The table the window shows: the entries that pass the filter (EntryRules), sorted by
// the column chosen (EntriesModel::SortRole's meaning), with their summary. A view of
// many rows is made in a worker thread (see EntriesView) while the table goes on
// showing the previous one, so that sorting or filtering a million rows never blocks
// the window; a small one is made at once.

#include "entriesmodel.h"
#include "entriesview.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <memory>

namespace Results {

class Mailbox;

class EntriesFilter : public QAbstractTableModel {
    Q_OBJECT

public:
    using Outcome = Results::Outcome;

    explicit EntriesFilter(QObject* parent = nullptr);
    ~EntriesFilter() override;

    void setSourceModel(EntriesModel* model);

    void setStudentText(const QString& text);
    void setGroup(const QString& group); // any of its spellings
    void setAllGroups();
    void setDateRange(const QDate& from, const QDate& to); // invalid: open end
    void setOutcome(Outcome outcome);
    void setRemovedShown(bool shown);
    // Only these results lines, or every line when null.
    void setLines(std::shared_ptr<const QSet<std::pair<QString, qint64>>> lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const Entry& entry(int row) const; // of a row shown
    QList<Entry> shownEntries() const; // in the order shown
    const EntriesView& view() const { return *m_view; }

    // A view is being made for what was last asked.
    bool busy() const { return m_busy; }
    // Views of more rows than this are made in a worker thread.
    void setRowsMadeAtOnce(qsizetype rows) { m_rowsMadeAtOnce = rows; }

signals:
    void busyChanged(bool busy);

private:
    void refresh();
    void startWorker();
    void show(std::shared_ptr<const EntriesView> view);

    EntriesModel* m_source = nullptr;
    EntryRules m_rules;
    EntryOrder m_order;
    std::shared_ptr<const EntriesView> m_view;
    qsizetype m_rowsMadeAtOnce = 20'000;
    bool m_busy = false;
    quint64 m_asked = 0; // views asked for; only the last one is shown
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<Mailbox> m_mailbox;
    QTimer m_soon; // gathers the changes of one moment into one view
};

} // namespace Results
