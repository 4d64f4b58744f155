#pragma once
// What the table shows of the entries: the rows that pass the filter, in the order
// chosen, with the summary of those rows, and the groups and the range of dates of all
// the entries (for the group selector and the date boxes). Made in one pass over a
// snapshot of the rows, so that it can be made in a worker thread while the window
// goes on showing the previous one.

#include "entriesmodel.h"
#include "summary.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

namespace Results {

enum class Outcome { All, Finished, Interrupted };

// A part of the student's name, one group (or all), a range of dates (either end may
// be open), finished, interrupted or all tests, and with or without the removed ones. Names and
// groups are compared by the rules of comparisonrules.h.
struct EntryRules {
    QString student; // as searchKey; empty: any
    QString group;   // as groupKey
    bool anyGroup = true;
    QDate from;
    QDate to;
    Outcome outcome = Outcome::All;
    bool removed = true; // the results kept after their lines left the log, too
    // When set, only these results lines (log, line number): a test's attempts chosen.
    std::shared_ptr<const QSet<std::pair<QString, qint64>>> lines;

    bool acceptsGroup(const QString& groupKey) const;
    bool acceptsStudent(const QString& studentKey) const;
    bool acceptsTest(const Entry& e) const; // its outcome and date
};

struct EntryOrder {
    int column = -1; // an EntriesModel::Column; -1: the rows' own order
    Qt::SortOrder order = Qt::AscendingOrder;
};

struct EntriesView {
    EntryRows rows;         // the snapshot this view is of
    std::vector<int> shown; // of its rows, in the order shown
    Summary summary;        // of the rows shown
    QStringList groups;     // of all rows, in the locale's order
    QDate firstDate;        // of all rows; invalid without rows
    QDate lastDate;
};

// The view of these rows; stops early, with an incomplete view, once cancelled is set.
// Rows that sort alike keep their own order.
EntriesView MakeView(EntryRows rows, const EntryRules& rules, EntryOrder order,
                     const std::atomic<bool>& cancelled);

} // namespace Results
