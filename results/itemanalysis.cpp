#include "itemanalysis.h"

#include <QHash>
#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <vector>

namespace Results {

namespace {

constexpr double GroupShare = 0.27;

double shareRight(const Attempt& attempt) {
    return attempt.asked > 0 ? double(attempt.right) / attempt.asked : 0;
}

// Each attempt's weight in the group of the `size` best by `score` (higher first): all
// of it inside, an equal share of the group's last places for those tied at its edge,
// none outside. Weights are whole numbers scaled by the number tied at the edge (those
// inside weigh that number), so that sums of them are exact.
std::vector<qint64> groupWeights(const std::vector<double>& scores, qsizetype size) {
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const double edge = sorted[size_t(size - 1)];
    const auto above =
        std::count_if(sorted.begin(), sorted.end(), [edge](double s) { return s > edge; });
    const auto tied = std::count(sorted.begin(), sorted.end(), edge);
    std::vector<qint64> weights(scores.size());
    for (size_t i = 0; i < scores.size(); ++i)
        weights[i] = scores[i] > edge ? tied : scores[i] == edge ? size - above : 0;
    return weights;
}

// Each answer chosen, as indexes into a question's answers.
template <typename Each> void forEachChosen(const AnsweredItem& item, Each each) {
    constexpr unsigned Answers = (1U << GreatestAnswers) - 1;
    for (unsigned bits = item.chosen & Answers; bits != 0; bits &= bits - 1)
        each(size_t(std::countr_zero(bits)));
}

// A group's part of a question: the weights of its attempts that reached it, got it
// right, and chose each answer.
struct GroupTally {
    qint64 reached = 0;
    qint64 right = 0;
    std::array<qint64, GreatestAnswers> chosen{};

    void add(const AnsweredItem& item, qint64 weight) {
        if (weight == 0)
            return;
        reached += weight;
        right += item.right ? weight : 0;
        forEachChosen(item, [&](size_t slot) { chosen[slot] += weight; });
    }
    std::optional<double> share(qint64 part) const {
        return reached > 0 ? std::optional(double(part) / double(reached)) : std::nullopt;
    }
};

// Sums for the correlation of right (x, 0 or 1) with the rest score (y), whole numbers.
struct CorrelationSums {
    qint64 n = 0, x = 0, y = 0, xy = 0, yy = 0;

    void add(bool right, qint64 rest) {
        ++n;
        x += right ? 1 : 0;
        y += rest;
        xy += right ? rest : 0;
        yy += rest * rest;
    }
    std::optional<double> correlation() const {
        // n times the sums of products about the means, from whole numbers: exact below
        // 2^53, so that a covariance of zero is zero.
        const double covariance = double(n) * double(xy) - double(x) * double(y);
        const double xVariance = double(n) * double(x) - double(x) * double(x);
        const double yVariance = double(n) * double(yy) - double(y) * double(y);
        if (xVariance <= 0 || yVariance <= 0)
            return std::nullopt;
        return covariance / std::sqrt(xVariance * yVariance);
    }
};

// Per set of answers chosen: how many chose it, and of those how many were right. None
// or one answer (the sets of nearly every question) are counted in place, sets of more
// in a map.
class SetCounts {
public:
    using Counts = std::pair<qint64, qint64>;

    Counts& operator[](quint16 set) {
        if (std::popcount(unsigned(set)) <= 1)
            return m_single[set == 0 ? 0 : size_t(std::countr_zero(unsigned(set))) + 1];
        return m_several[set];
    }
    // Every set chosen, in the order of its bits as a number.
    std::vector<std::pair<quint16, Counts>> all() const {
        std::vector<std::pair<quint16, Counts>> sets(m_several.cbegin(), m_several.cend());
        for (size_t i = 0; i < m_single.size(); ++i) {
            if (m_single[i].first > 0)
                sets.emplace_back(i == 0 ? 0 : quint16(1U << (i - 1)), m_single[i]);
        }
        std::sort(sets.begin(), sets.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return sets;
    }

private:
    std::array<Counts, 17> m_single{}; // none, then each of the 16 bits of a set
    std::map<quint16, Counts> m_several;
};

struct Tally {
    QuestionFigures figures;
    std::vector<float> seconds;
    // How many reached it with each set of answers chosen, and of those how many right.
    SetCounts sets;
    GroupTally upper, lower;
    CorrelationSums sums;
};

std::optional<double> median(std::vector<float>& values) {
    if (values.empty())
        return std::nullopt;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + qsizetype(middle), values.end());
    const double high = values[middle];
    if (values.size() % 2 == 1)
        return high;
    const double low = *std::max_element(values.begin(), values.begin() + qsizetype(middle));
    return (low + high) / 2;
}

void finish(Tally& tally) {
    QuestionFigures& f = tally.figures;
    const qint64 reached = f.reached();
    if (reached > 0)
        f.facility = double(f.right) / double(reached);
    if (tally.upper.reached > 0 && tally.lower.reached > 0)
        f.discrimination =
            *tally.upper.share(tally.upper.right) - *tally.lower.share(tally.lower.right);
    f.correlation = tally.sums.correlation();
    // The key: the set most of the right attempts chose (of equal counts, the first).
    qint64 mostRight = 0;
    quint16 key = 0;
    for (const auto& [set, counts] : tally.sets.all()) {
        if (counts.second > mostRight) {
            mostRight = counts.second;
            key = set;
        }
    }
    for (int slot = 0; slot < GreatestAnswers; ++slot) {
        if (key & (1U << slot))
            f.key.insert(slot);
    }
    if (f.several && mostRight > 0)
        f.exactSet = double(tally.sets[key].first) / double(reached);
    for (size_t slot = 0; slot < size_t(f.answerCount); ++slot) {
        AnswerFigures& a = f.answers[slot];
        if (reached > 0)
            a.share = double(a.chosen) / double(reached);
        a.upperShare = tally.upper.share(tally.upper.chosen[slot]);
        a.lowerShare = tally.lower.share(tally.lower.chosen[slot]);
    }
    f.medianSeconds = median(tally.seconds);
}

} // namespace

bool QuestionFigures::upperPrefers(int slot) const {
    if (key.isEmpty() || key.contains(slot) || slot >= answerCount)
        return false;
    const std::optional<double> wrong = answers[size_t(slot)].upperShare;
    if (!wrong)
        return false;
    const QList<int> right = key.indexes();
    return std::any_of(right.cbegin(), right.cend(), [&](int r) {
        const std::optional<double> share = answers[size_t(r)].upperShare;
        return share && *wrong > *share;
    });
}

ItemAnalysis AnalyseItems(const QList<AttemptBlock>& blocks, const QString& testKey,
                          AttemptChoice choice, int questionCount) {
    return AnalyseItems(ChooseAttempts(blocks, testKey, choice), questionCount);
}

ItemAnalysis AnalyseItems(const ChosenAttempts& chosen, int questionCount) {
    ItemAnalysis analysis;
    analysis.counted = chosen.counted.size();
    analysis.interrupted = chosen.interrupted;
    analysis.onlyInterrupted = chosen.onlyInterrupted.size();
    analysis.test = AnalyseTest(chosen.counted);
    const qsizetype n = chosen.counted.size();
    std::vector<qint64> upper(size_t(n), 0);
    std::vector<qint64> lower(size_t(n), 0);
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

    // Each question's tally, found by its index: a list of places for the indexes of any
    // file a lab gives, a map for those beyond (a forged line's), so that a large index
    // costs no memory.
    constexpr int DirectPlaces = 1 << 20;
    std::vector<Tally> tallies;
    std::vector<qint32> place; // of each question's tally, by index; -1 for none
    std::map<int, qint32> farPlace;
    const auto tallyOf = [&](int question) -> Tally& {
        qint32* at = nullptr;
        if (question < DirectPlaces) {
            if (size_t(question) >= place.size())
                place.resize(size_t(question) + 1, -1);
            at = &place[size_t(question)];
        } else {
            at = &farPlace.try_emplace(question, -1).first->second;
        }
        if (*at < 0) {
            *at = qint32(tallies.size());
            tallies.emplace_back().figures.question = question;
        }
        return tallies[size_t(*at)];
    };
    for (int question = 0; question < questionCount; ++question)
        tallyOf(question);
    for (qsizetype i = 0; i < n; ++i) {
        const Attempt& details = *chosen.counted[i];
        for (const AnsweredItem& item : details.items) {
            Tally& tally = tallyOf(item.question);
            QuestionFigures& f = tally.figures;
            f.question = item.question;
            f.answerCount = qMax(f.answerCount, int(item.answers));
            f.several |= item.several;
            ++f.asked;
            if (!item.shown) {
                ++f.notReached;
                continue;
            }
            f.right += item.right ? 1 : 0;
            if (item.chosen == 0)
                ++f.unanswered;
            forEachChosen(item, [&](size_t slot) { ++f.answers[slot].chosen; });
            auto& [withSet, rightWithSet] = tally.sets[item.chosen];
            ++withSet;
            rightWithSet += item.right ? 1 : 0;
            tally.seconds.push_back(item.seconds);
            tally.upper.add(item, upper[size_t(i)]);
            tally.lower.add(item, lower[size_t(i)]);
            tally.sums.add(item.right, details.right - (item.right ? 1 : 0));
        }
    }
    std::sort(tallies.begin(), tallies.end(), [](const Tally& a, const Tally& b) {
        return a.figures.question < b.figures.question;
    });
    analysis.questions.reserve(qsizetype(tallies.size()));
    for (Tally& tally : tallies) {
        finish(tally);
        analysis.questions.append(tally.figures);
    }
    return analysis;
}

} // namespace Results
