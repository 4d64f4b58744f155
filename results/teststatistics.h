#pragma once
// A test's figures over the attempts counted: each attempt's score is its number of
// right answers. The mean, the median (of an even count, the mean of the two middle
// ones) and the standard deviation (with n - 1) are over every attempt counted.
//
// The reliability (KR-20, which is Cronbach's alpha for right/wrong questions) and the
// standard error of measurement need attempts that answered one set of questions: they
// are computed over the largest group of attempts drawn the same questions that reached
// them all (of equal groups, the one read first), and left out, with the reason, when
// that group has fewer than ten attempts, fewer than two questions or no spread of
// scores. KR-20 = k / (k - 1) * (1 - sum of p(1 - p) / variance), k the questions, p
// each question's facility in the group, the variance of the group's scores (both with
// n); the standard error is the group's standard deviation * sqrt(1 - KR-20).

#include "attempt.h"

#include <QList>
#include <optional>

namespace Results {

inline constexpr qint64 FewestAttemptsForReliability = 10;

struct TestStatistics {
    enum class NoReliability { None, TooFewAttempts, TooFewQuestions, NoSpread };

    qint64 notReached = 0; // attempts counted that did not reach every question drawn
    std::optional<double> mean;
    std::optional<double> median;
    std::optional<double> standardDeviation;
    qint64 reliabilityAttempts = 0; // the group the reliability is computed over
    int reliabilityQuestions = 0;
    std::optional<double> reliability; // KR-20
    std::optional<double> standardError;
    NoReliability noReliability = NoReliability::TooFewAttempts;
};

TestStatistics AnalyseTest(const QList<const Attempt*>& attempts);

} // namespace Results
