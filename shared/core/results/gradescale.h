#pragma once
// The grade of a test, 2 to 5, by the one rule that QVA gives it and QVA Results checks
// it by: a school's scale of least percentages right for 3, 4 and 5 (the lab-only key
// GradeScale, "50,70,85"), or without one the five-point rule (5 / asked × right,
// halves to even, below 3 a 2).

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace Grades {

// The least percentage right for the grades 3, 4 and 5: rising, each 0 to 100.
struct Scale {
    std::array<int, 3> least{};
    bool operator==(const Scale&) const = default;
};

// "50,70,85" (blanks around the numbers allowed); nullopt for anything else: three
// whole numbers not rising, or beyond 0 to 100.
std::optional<Scale> ParseScale(QStringView text);
// The scale as the key and the details line write it: "50,70,85".
QString ScaleText(const Scale& scale);

// The grade for right answers of asked: by the scale (right × 100 ≥ p × asked, in
// whole numbers, so that 7 of 10 is 70 % exactly), or the five-point rule.
int Grade(qsizetype asked, int right, const std::optional<Scale>& scale);

} // namespace Grades
