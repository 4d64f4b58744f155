#include "summary.h"

#include <QLocale>

namespace Results {

void GradeCounts::add(const Entry& entry) {
    ++tests;
    if (entry.interrupted()) {
        ++interrupted;
        return;
    }
    ++grades[size_t(entry.grade - 2)];
    gradeSum += entry.grade;
}

Summary Summary::of(const QList<Entry>& entries) {
    Summary summary;
    for (const Entry& entry : entries) {
        summary.all.add(entry);
        summary.groups[entry.group].add(entry);
    }
    return summary;
}

QString meanText(const GradeCounts& counts) {
    return counts.finished() > 0 ? QLocale().toString(counts.mean(), 'f', 2) : QStringLiteral("—");
}

QStringList countsRow(const QString& name, const GradeCounts& counts) {
    return {name,
            QString::number(counts.tests),
            meanText(counts),
            QString::number(counts.count(5)),
            QString::number(counts.count(4)),
            QString::number(counts.count(3)),
            QString::number(counts.count(2)),
            QString::number(counts.interrupted)};
}

} // namespace Results
