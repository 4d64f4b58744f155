/*
 * Turns a count of right answers into a grade and converts the scale between text and numbers.
 * Grade uses the five-point rule when it gets no scale, and otherwise climbs one grade from 2 for
 * each percentage reached. ParseScale lets only rising percentages through.
 */
#include "gradescale.h"

#include <QStringList>
#include <cmath>

namespace Grades {

namespace {

constexpr int LowestGrade = 2;

// Halves go to the even number: 1 of 2 is 2.5 and gives 2.
int fivePointGrade(qsizetype asked, int right) {
    if (asked <= 0)
        return LowestGrade;
    // Divided first, as the grade always has been: 147 of 294 gives 3.
    const int grade = int(std::nearbyint(5.0 / double(asked) * double(right)));
    return qMax(LowestGrade, grade);
}

} // namespace

std::optional<Scale> ParseScale(QStringView text) {
    const QList<QStringView> parts = text.split(u',');
    Scale scale;
    if (parts.size() != int(scale.least.size()))
        return std::nullopt;
    // Below any percentage, so that the first may be 0.
    int previous = -1;
    for (std::size_t i = 0; i < scale.least.size(); ++i) {
        bool ok = false;
        const int percent = parts[qsizetype(i)].trimmed().toInt(&ok);
        if (!ok || percent < 0 || percent > 100 || percent <= previous)
            return std::nullopt;
        scale.least[i] = previous = percent;
    }
    return scale;
}

QString ScaleText(const Scale& scale) {
    return QStringLiteral("%1,%2,%3").arg(scale.least[0]).arg(scale.least[1]).arg(scale.least[2]);
}

int Grade(qsizetype asked, int right, const std::optional<Scale>& scale) {
    if (!scale)
        return fivePointGrade(asked, right);
    int grade = LowestGrade;
    for (const int percent : scale->least) {
        if (qint64(right) * 100 >= qint64(percent) * asked)
            ++grade;
    }
    // With nothing asked, every comparison above is 0 ≥ 0 and would give 5.
    return asked > 0 ? grade : LowestGrade;
}

} // namespace Grades
