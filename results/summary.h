#pragma once
// The figures of the entries shown: how many tests, the mean grade of the finished
// ones, and how many of each grade and interrupted, per group and in all; beside
// them, how many tests started and never ended, which are no tests of the figures.

#include "logfile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace Results {

struct GradeCounts {
    int tests = 0;
    std::array<int, 4> grades{}; // of 2, 3, 4, 5
    int interrupted = 0;
    int unfinished = 0; // not among the tests
    int gradeSum = 0;

    int finished() const { return tests - interrupted; }
    int count(int grade) const { return grades[size_t(grade - 2)]; }
    // The mean grade of the finished tests; 0 when there are none.
    double mean() const { return finished() > 0 ? double(gradeSum) / finished() : 0; }
    void add(const Entry& entry);
    GradeCounts& operator+=(const GradeCounts& other);
};

struct Summary {
    GradeCounts all;
    // Per group, as groups are compared (comparisonrules.h), each under its most
    // frequent spelling among the entries.
    QMap<QString, GradeCounts> groups;

    static Summary of(const QList<Entry>& entries);
};

// "4,25" under a Russian locale; "—" without a finished test.
QString meanText(const GradeCounts& counts);

// A row of the summary as shown and printed: the name, tests, mean, 5, 4, 3, 2,
// interrupted and never ended.
QStringList countsRow(const QString& name, const GradeCounts& counts);
// The header of those rows.
QStringList countsHeader();

} // namespace Results
