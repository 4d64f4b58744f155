#include "itemanalysis.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Results {

namespace {

constexpr double GroupShare = 0.27;

double shareRight(const Attempt& attempt) {
    const AnswerDetails& d = attempt.details;
    return d.asked > 0 ? double(d.right) / d.asked : 0;
}

// Whether a comes before b in time; one without a date comes first, and of equal
// times the one read first.
bool earlier(const Attempt* a, const Attempt* b) {
    if (a->when.isValid() != b->when.isValid())
        return !a->when.isValid();
    return a->when < b->when;
}

// Each attempt's weight in the group of the `size` best by `score` (higher first):
// 1 inside it, an equal share of its last places for those tied at its edge, else 0.
std::vector<double> groupWeights(const std::vector<double>& scores, qsizetype size) {
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const double edge = sorted[size_t(size - 1)];
    const auto above =
        std::count_if(sorted.begin(), sorted.end(), [edge](double s) { return s > edge; });
    const auto tied = std::count(sorted.begin(), sorted.end(), edge);
    const double tiedWeight = double(size - above) / double(tied);
    std::vector<double> weights(scores.size());
    for (size_t i = 0; i < scores.size(); ++i)
        weights[i] = scores[i] > edge ? 1 : scores[i] == edge ? tiedWeight : 0;
    return weights;
}

struct Tally {
    QuestionFigures figures;
    std::vector<float> seconds;
    double upperAsked = 0, upperRight = 0, lowerAsked = 0, lowerRight = 0;
};

double median(std::vector<float>& values) {
    if (values.empty())
        return 0;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + qsizetype(middle), values.end());
    const double high = values[middle];
    if (values.size() % 2 == 1)
        return high;
    const double low = *std::max_element(values.begin(), values.begin() + qsizetype(middle));
    return (low + high) / 2;
}

} // namespace

QList<TestSeen> TestsSeen(const QList<AttemptBlock>& blocks) {
    QHash<QString, qsizetype> numbers;
    QList<TestSeen> tests;
    for (const AttemptBlock& block : blocks) {
        for (const Attempt& attempt : *block) {
            const QString key = attempt.testKey();
            auto found = numbers.constFind(key);
            if (found == numbers.cend()) {
                found = numbers.insert(key, tests.size());
                tests.append({attempt.details.test, attempt.details.sha256, 0});
            }
            ++tests[found.value()].attempts;
        }
    }
    std::sort(tests.begin(), tests.end(), [](const TestSeen& a, const TestSeen& b) {
        return std::pair(a.test, a.sha256) < std::pair(b.test, b.sha256);
    });
    return tests;
}

ChosenAttempts ChooseAttempts(const QList<AttemptBlock>& blocks, const QString& testKey,
                              AttemptChoice choice) {
    ChosenAttempts chosen;
    QHash<QString, qsizetype> byStudent; // student → index into counted
    for (const AttemptBlock& block : blocks) {
        for (const Attempt& attempt : *block) {
            if (!testKey.isEmpty() && attempt.testKey() != testKey)
                continue;
            if (attempt.details.interrupted()) {
                ++chosen.interrupted;
                continue;
            }
            if (choice == AttemptChoice::All) {
                chosen.counted.append(&attempt);
                continue;
            }
            const QString student = attempt.studentKey();
            const auto found = byStudent.constFind(student);
            if (found == byStudent.cend()) {
                byStudent.insert(student, chosen.counted.size());
                chosen.counted.append(&attempt);
                continue;
            }
            const Attempt*& kept = chosen.counted[found.value()];
            // Of equal ones the later wins, as the last one would.
            const bool later = !earlier(&attempt, kept);
            const bool better = choice == AttemptChoice::Last
                                    ? later
                                    : shareRight(attempt) > shareRight(*kept) ||
                                          (shareRight(attempt) == shareRight(*kept) && later);
            if (better)
                kept = &attempt;
        }
    }
    return chosen;
}

ItemAnalysis AnalyseItems(const QList<AttemptBlock>& blocks, const QString& testKey,
                          AttemptChoice choice) {
    return AnalyseItems(ChooseAttempts(blocks, testKey, choice));
}

ItemAnalysis AnalyseItems(const ChosenAttempts& chosen) {
    ItemAnalysis analysis;
    analysis.counted = chosen.counted.size();
    analysis.interrupted = chosen.interrupted;
    const qsizetype n = chosen.counted.size();
    std::vector<double> upper(size_t(n), 0.0);
    std::vector<double> lower(size_t(n), 0.0);
    if (n >= 2) {
        const auto size = qMax<qsizetype>(1, qsizetype(std::floor(GroupShare * double(n) + 0.5)));
        std::vector<double> scores(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i)
            scores[size_t(i)] = shareRight(*chosen.counted[i]);
        upper = groupWeights(scores, size);
        for (double& score : scores)
            score = -score;
        lower = groupWeights(scores, size);
    }

    QHash<int, qsizetype> tallyOf; // question → index into tallies
    std::vector<Tally> tallies;
    for (qsizetype i = 0; i < n; ++i) {
        const double up = upper[size_t(i)];
        const double low = lower[size_t(i)];
        for (const AnsweredItem& item : chosen.counted[i]->details.items) {
            auto found = tallyOf.constFind(item.question);
            if (found == tallyOf.cend()) {
                found = tallyOf.insert(item.question, qsizetype(tallies.size()));
                tallies.emplace_back();
                tallies.back().figures.question = item.question;
            }
            Tally& tally = tallies[size_t(found.value())];
            QuestionFigures& f = tally.figures;
            ++f.asked;
            f.right += item.right ? 1 : 0;
            if (item.slot == AnsweredItem::NoSlot)
                ++f.unanswered;
            else
                ++f.chosen[size_t(quint8(item.slot))];
            tally.seconds.push_back(item.seconds);
            tally.upperAsked += up;
            tally.lowerAsked += low;
            if (item.right) {
                tally.upperRight += up;
                tally.lowerRight += low;
            }
        }
    }
    analysis.questions.reserve(qsizetype(tallies.size()));
    for (Tally& tally : tallies) {
        QuestionFigures& f = tally.figures;
        f.facility = double(f.right) / double(f.asked);
        if (tally.upperAsked > 0 && tally.lowerAsked > 0)
            f.discrimination =
                tally.upperRight / tally.upperAsked - tally.lowerRight / tally.lowerAsked;
        f.medianSeconds = median(tally.seconds);
        analysis.questions.append(f);
    }
    std::sort(
        analysis.questions.begin(), analysis.questions.end(),
        [](const QuestionFigures& a, const QuestionFigures& b) { return a.question < b.question; });
    return analysis;
}

} // namespace Results
