#include "teststatistics.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Results {

namespace {

// The questions an attempt was drawn, in index order, as one key; empty when it did not
// reach them all.
QList<qint32> completeQuestions(const Attempt& details) {
    QList<qint32> questions;
    questions.reserve(details.items.size());
    for (const AnsweredItem& item : details.items) {
        if (!item.shown)
            return {};
        questions.append(item.question);
    }
    std::sort(questions.begin(), questions.end());
    return questions;
}

double medianOf(std::vector<double> values) {
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + qsizetype(middle), values.end());
    const double high = values[middle];
    if (values.size() % 2 == 1)
        return high;
    return (*std::max_element(values.begin(), values.begin() + qsizetype(middle)) + high) / 2;
}

// The sum of squared differences from the mean of whole numbers, from their sums: exact
// while n * sum of squares stays below 2^53.
double squaredDeviations(double n, double sum, double sumOfSquares) {
    return (n * sumOfSquares - sum * sum) / n;
}

void addReliability(TestStatistics& statistics, const QList<const Attempt*>& attempts) {
    QHash<QList<qint32>, QList<const Attempt*>> groups;
    QList<QList<qint32>> order; // the groups as first read
    for (const Attempt* attempt : attempts) {
        QList<qint32> questions = completeQuestions(*attempt);
        if (questions.isEmpty())
            continue;
        auto found = groups.find(questions);
        if (found == groups.end()) {
            order.append(questions);
            found = groups.insert(questions, {});
        }
        found->append(attempt);
    }
    const QList<const Attempt*>* largest = nullptr;
    for (const QList<qint32>& questions : order) {
        const QList<const Attempt*>& group = groups[questions];
        if (!largest || group.size() > largest->size())
            largest = &group;
    }
    if (!largest) {
        statistics.noReliability = TestStatistics::NoReliability::TooFewAttempts;
        return;
    }
    const QList<const Attempt*>& group = *largest;
    const auto n = double(group.size());
    const qsizetype k = group.first()->items.size();
    statistics.reliabilityAttempts = group.size();
    statistics.reliabilityQuestions = int(k);
    if (group.size() < FewestAttemptsForReliability) {
        statistics.noReliability = TestStatistics::NoReliability::TooFewAttempts;
        return;
    }
    if (k < 2) {
        statistics.noReliability = TestStatistics::NoReliability::TooFewQuestions;
        return;
    }
    QHash<qint32, qint64> rightOf;
    double sum = 0, sumOfSquares = 0;
    for (const Attempt* attempt : group) {
        for (const AnsweredItem& item : attempt->items)
            rightOf[item.question] += item.right ? 1 : 0;
        sum += attempt->right;
        sumOfSquares += double(attempt->right) * attempt->right;
    }
    const double deviations = squaredDeviations(n, sum, sumOfSquares);
    if (deviations <= 0) {
        statistics.noReliability = TestStatistics::NoReliability::NoSpread;
        return;
    }
    double itemVariances = 0;
    for (const qint64 right : std::as_const(rightOf)) {
        const double p = double(right) / n;
        itemVariances += p * (1 - p);
    }
    const double reliability = double(k) / double(k - 1) * (1 - itemVariances / (deviations / n));
    statistics.reliability = reliability;
    statistics.standardError =
        std::sqrt(deviations / (n - 1)) * std::sqrt(qMax(0.0, 1 - reliability));
    statistics.noReliability = TestStatistics::NoReliability::None;
}

} // namespace

TestStatistics AnalyseTest(const QList<const Attempt*>& attempts) {
    TestStatistics statistics;
    std::vector<double> scores;
    scores.reserve(size_t(attempts.size()));
    double sum = 0, sumOfSquares = 0;
    for (const Attempt* attempt : attempts) {
        const Attempt& details = *attempt;
        if (std::any_of(details.items.cbegin(), details.items.cend(),
                        [](const AnsweredItem& item) { return !item.shown; }))
            ++statistics.notReached;
        scores.push_back(details.right);
        sum += details.right;
        sumOfSquares += double(details.right) * details.right;
    }
    if (scores.empty())
        return statistics;
    const auto n = double(scores.size());
    statistics.mean = sum / n;
    statistics.median = medianOf(scores);
    if (scores.size() >= 2)
        statistics.standardDeviation =
            std::sqrt(qMax(0.0, squaredDeviations(n, sum, sumOfSquares)) / (n - 1));
    addReliability(statistics, attempts);
    return statistics;
}

} // namespace Results
