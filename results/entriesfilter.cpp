/*
 * Shows a filtered and sorted view of a source model's entries. The setters store a rule or order
 * and call refresh, which cancels the view being made and asks for a new one: built on the spot
 * for few rows, else by a worker started from a timer. The worker's view comes back through the
 * mailbox, and show swaps it in under a model reset. Each request has a number in m_asked, by
 * which a late view is recognised and dropped.
 */
#include "entriesfilter.h"

#include "comparisonrules.h"
#include "mailbox.h"

#include <system_error>
#include <thread>

namespace Results {

// Starts with an empty view, so m_view can be read before a source is set.
EntriesFilter::EntriesFilter(QObject* parent)
    : QAbstractTableModel(parent), m_view(std::make_shared<EntriesView>()),
      m_mailbox(Mailbox::create(this)) {
    m_soon.setSingleShot(true);
    // Fires when control is back in the event loop. Each refresh until then restarts it, so
    // several setters called in a row start one worker.
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &EntriesFilter::startWorker);
}

// The worker is detached and not waited for; the flag tells it to give up.
EntriesFilter::~EntriesFilter() {
    if (m_cancel)
        *m_cancel = true;
}

void EntriesFilter::setSourceModel(EntriesModel* model) {
    // Otherwise changes of the former source would go on causing refreshes.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    connect(m_source, &QAbstractItemModel::modelReset, this, &EntriesFilter::refresh);
    connect(m_source, &QAbstractItemModel::rowsInserted, this, &EntriesFilter::refresh);
    refresh();
}

void EntriesFilter::setStudentText(const QString& text) {
    m_rules.student = searchKey(text.trimmed());
    refresh();
}

void EntriesFilter::setGroup(const QString& group) {
    m_rules.group = groupKey(group);
    // A separate flag, because an empty group is a value to filter by and cannot also mean all
    // groups.
    m_rules.anyGroup = false;
    refresh();
}

void EntriesFilter::setAllGroups() {
    m_rules.anyGroup = true;
    refresh();
}

void EntriesFilter::setDateRange(const QDate& from, const QDate& to) {
    m_rules.from = from;
    m_rules.to = to;
    refresh();
}

void EntriesFilter::setOutcome(Outcome outcome) {
    m_rules.outcome = outcome;
    refresh();
}

void EntriesFilter::setRemovedShown(bool shown) {
    m_rules.removed = shown;
    refresh();
}

void EntriesFilter::setLines(std::shared_ptr<const QSet<std::pair<QString, qint64>>> lines) {
    m_rules.lines = std::move(lines);
    refresh();
}

void EntriesFilter::sort(int column, Qt::SortOrder order) {
    m_order = {column, order};
    refresh();
}

void EntriesFilter::refresh() {
    if (!m_source)
        return;
    // Raised for views made at once too, so that a worker's earlier view cannot replace them.
    ++m_asked;
    if (m_cancel)
        *m_cancel = true; // the view being made is not wanted any more
    // A new flag instead of resetting the old one: the cancelled worker still holds that, and
    // would take false as leave to go on.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    if (m_source->rows().size() <= m_rowsMadeAtOnce) {
        show(
            std::make_shared<EntriesView>(MakeView(m_source->rows(), m_rules, m_order, *m_cancel)));
        return;
    }
    // Told once for a run of requests; show tells the end.
    if (!m_busy) {
        m_busy = true;
        emit busyChanged(true);
    }
    m_soon.start();
}

void EntriesFilter::startWorker() {
    // The worker gets its own copies, since the members may change while it runs. It uses this
    // just inside the function it posts, not in its own thread's work.
    auto work = [rows = m_source->rows(), rules = m_rules, order = m_order, cancel = m_cancel,
                 box = m_mailbox, asked = m_asked, this] {
        auto view = std::make_shared<const EntriesView>(MakeView(rows, rules, order, *cancel));
        if (*cancel)
            return;
        box->post([this, view = std::move(view), asked] {
            // A refresh may come between the post and this call: a view asked for as number 5 is
            // dropped once m_asked is 6.
            if (asked == m_asked)
                show(view);
        });
    };
    try {
        // Detached: a view nobody waits for any more must not hold up the end.
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        // No thread could be started, so the view is made here, at the cost of blocking. It reads
        // the members again because work has been moved from.
        show(
            std::make_shared<EntriesView>(MakeView(m_source->rows(), m_rules, m_order, *m_cancel)));
    }
}

void EntriesFilter::show(std::shared_ptr<const EntriesView> view) {
    beginResetModel();
    m_view = std::move(view);
    endResetModel();
    // After the reset, so that whoever hears busyChanged finds the new view in place.
    if (m_busy) {
        m_busy = false;
        emit busyChanged(false);
    }
}

int EntriesFilter::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_view->shown.size());
}

int EntriesFilter::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : EntriesModel::ColumnCount;
}

QVariant EntriesFilter::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    return EntriesModel::cellData(entry(index.row()), index.column(), role);
}

QVariant EntriesFilter::headerData(int section, Qt::Orientation orientation, int role) const {
    return m_source ? m_source->headerData(section, orientation, role)
                    : QAbstractTableModel::headerData(section, orientation, role);
}

const Entry& EntriesFilter::entry(int row) const {
    // The view's shown list holds indexes into the view's own rows, not the source's present ones,
    // so a view stays consistent while a new one is made. The row is not checked; the reference
    // lasts as long as the view.
    return m_view->rows[m_view->shown[size_t(row)]];
}

QList<Entry> EntriesFilter::shownEntries() const {
    QList<Entry> shown;
    shown.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        shown.append(entry(row));
    return shown;
}

} // namespace Results
