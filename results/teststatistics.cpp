#include "teststatistics.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Results {

namespace {

// The questions an attempt was drawn, in index order; false (and empty) when it did not
// reach them all.
bool completeQuestions(const Attempt& attempt, std::vector<qint32>& to) {
    to.clear();
    for (const AnsweredItem& item : attempt.items) {
        if (!item.shown) {
            to.clear();
            return false;
        }
        to.push_back(item.question);
    }
    std::sort(to.begin(), to.end());
    return !to.empty();
}

// The attempts asked the same questions and reaching them all, as groups told apart by
// a digest of the questions and, where digests meet, by the questions themselves: with a
// pool nearly every attempt is a group of its own, and no group keeps its questions.
class SetGroups {
public:
    void add(const Attempt& attempt) {
        m_digests.push_back(0);
        if (!completeQuestions(attempt, m_questions))
            return;
        const size_t digest = qHashRange(m_questions.cbegin(), m_questions.cend());
        m_digests.back() = digest;
        QList<qsizetype>& candidates = m_byDigest[digest];
        for (const qsizetype g : std::as_const(candidates)) {
            // The group compared last keeps its questions: without a pool every attempt
            // is of the same group, and its questions are sorted once.
            if (m_compared != g) {
                completeQuestions(*m_groups[size_t(g)].first, m_comparedQuestions);
                m_compared = g;
            }
            if (m_comparedQuestions == m_questions) {
                ++m_groups[size_t(g)].size;
                return;
            }
        }
        candidates.append(qsizetype(m_groups.size()));
        m_groups.push_back({&attempt, 1});
    }
    // The attempts of the first of the largest groups, as read, of those added in the
    // same order; none when no attempt reached all its questions.
    QList<const Attempt*> largest(const QList<const Attempt*>& added) {
        const Group* best = nullptr;
        for (const Group& group : m_groups) {
            if (!best || group.size > best->size)
                best = &group;
        }
        QList<const Attempt*> attempts;
        if (!best)
            return attempts;
        completeQuestions(*best->first, m_questions);
        const size_t digest = qHashRange(m_questions.cbegin(), m_questions.cend());
        attempts.reserve(best->size);
        for (qsizetype i = 0; i < added.size(); ++i) {
            if (m_digests[size_t(i)] == digest && sameQuestions(*added[i]))
                attempts.append(added[i]);
        }
        return attempts;
    }

private:
    struct Group {
        const Attempt* first;
        qsizetype size;
    };
    std::vector<Group> m_groups; // in the order first read
    QHash<size_t, QList<qsizetype>> m_byDigest;
    std::vector<size_t> m_digests; // of each attempt added, 0 for one not counted
    std::vector<qint32> m_questions, m_other;
    qsizetype m_compared = -1; // the group whose questions m_comparedQuestions holds
    std::vector<qint32> m_comparedQuestions;

    // Whether an attempt was asked the questions read last and reached them all.
    bool sameQuestions(const Attempt& attempt) {
        return completeQuestions(attempt, m_other) && m_other == m_questions;
    }
};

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
    SetGroups sets;
    for (const Attempt* attempt : attempts)
        sets.add(*attempt);
    const QList<const Attempt*> group = sets.largest(attempts);
    if (group.isEmpty()) {
        statistics.noReliability = TestStatistics::NoReliability::TooFewAttempts;
        return;
    }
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
