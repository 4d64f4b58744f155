#include "summary.h"

#include "comparisonrules.h"
#include "resultstexts.h"

#include <QLocale>

namespace Results {

void GradeCounts::add(const Entry& entry) {
    if (entry.unfinished) {
        ++unfinished;
        return;
    }
    ++tests;
    if (entry.interrupted()) {
        ++interrupted;
        return;
    }
    ++grades[size_t(entry.grade - 2)];
    gradeSum += entry.grade;
}

GradeCounts& GradeCounts::operator+=(const GradeCounts& other) {
    tests += other.tests;
    for (size_t i = 0; i < grades.size(); ++i)
        grades[i] += other.grades[i];
    interrupted += other.interrupted;
    unfinished += other.unfinished;
    gradeSum += other.gradeSum;
    return *this;
}

Summary Summary::of(const QList<Entry>& entries) {
    Summary summary;
    // Counted per spelling first, so that each spelling is looked up once an entry.
    QList<GradeCounts> bySpelling;
    GroupSpellings spellings;
    for (const Entry& entry : entries) {
        summary.all.add(entry);
        const int spelling = spellings.add(entry.group);
        if (spelling == bySpelling.size())
            bySpelling.append(GradeCounts());
        bySpelling[spelling].add(entry);
    }
    for (int spelling = 0; spelling < bySpelling.size(); ++spelling)
        summary.groups[spellings.shownForSpelling(spelling)] += bySpelling[spelling];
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
            QString::number(counts.interrupted),
            QString::number(counts.unfinished)};
}

QStringList countsHeader() {
    return {Texts::tr("Группа"), Texts::tr("Тестов"),  Texts::tr("Средняя"),
            QStringLiteral("5"), QStringLiteral("4"),  QStringLiteral("3"),
            QStringLiteral("2"), Texts::tr("Прерван"), Texts::tr("Не завершён")};
}

} // namespace Results
