#pragma once
// Item analysis of one test from the attempts counted (attemptchoice.h): for each
// question of the test (by its index in the question file) how many attempts drew it
// and reached it, its facility, its upper-lower discrimination, its item-rest
// correlation, each answer's share overall and in the upper and lower groups, and the
// median time; for the test, its scores' statistics (teststatistics.h).
//
// A question drawn for an attempt but never shown (a time-out's unreached questions; the
// details line tells it, or in format 1 lets it be guessed) is not reached: it counts in
// none of the question's figures but its own column. One shown and left without an
// answer is omitted and wrong.
//
// Discrimination: the attempts counted are ranked by their share right over the
// questions they were asked; the upper group is the top 27% of them (rounded, at least
// one), the lower the bottom 27%. Attempts tied at a group's edge share its last places
// equally, so that the figure never depends on the order of ties. A question's
// discrimination is its share right in the upper group minus that in the lower, each
// among those of the group who reached it. With fewer than two attempts, or nobody of a
// group reaching the question, it has none. The group weights are kept as whole numbers
// (scaled by the number tied), so that equal shares give a difference of exactly zero.
//
// A question with several right answers is right only when exactly its right answers
// are chosen, as the grade has it; each answer chosen counts for that answer. The
// details never hold the key: the right answers are taken as those the attempts marked
// right chose (of sets that differ, the one most of them chose), and the exact-set rate
// is the share of those who reached the question that chose exactly that set.
//
// Correlation: the point-biserial correlation of the question's right (1) or wrong (0)
// with the rest score (the attempt's right answers on its other questions), over the
// attempts that reached it; none when either does not vary.

#include "attemptchoice.h"
#include "itemthresholds.h"
#include "question.h"
#include "teststatistics.h"

#include <QList>
#include <array>
#include <optional>

namespace Results {

struct AnswerFigures {
    qint64 chosen = 0;
    std::optional<double> share;      // of those who reached the question
    std::optional<double> upperShare; // of the upper group's who reached it
    std::optional<double> lowerShare;
};

struct QuestionFigures {
    int question = 0;      // index in the file
    qint64 asked = 0;      // attempts it was drawn for
    qint64 notReached = 0; // of those, never shown
    qint64 right = 0;
    std::optional<double> facility; // right / reached
    std::optional<double> discrimination;
    std::optional<double> correlation;
    std::array<AnswerFigures, GreatestAnswers> answers{}; // in the file's order
    qint64 unanswered = 0;                                // shown and left
    std::optional<double> medianSeconds;
    int answerCount = 0;  // as the details give it; 0 for a question never asked
    bool several = false; // it has several right answers
    AnswerIndexes key;    // the answers the right attempts chose; empty when none was right
    std::optional<double> exactSet; // of several right answers: the exact-set rate

    qint64 reached() const { return asked - notReached; }
    bool neverAsked() const { return asked == 0; }
    bool tooEasy() const { return facility && *facility > ItemThresholds::TooEasy; }
    bool tooHard() const { return facility && *facility < ItemThresholds::TooHard; }
    bool poorDiscrimination() const {
        return discrimination && *discrimination < ItemThresholds::PoorDiscrimination;
    }
    bool reviewKey() const { return discrimination && *discrimination < ItemThresholds::ReviewKey; }
    // An answer nobody chose, of a question some reached.
    bool nobodyChose(int slot) const {
        return reached() > 0 && slot < answerCount && answers[size_t(slot)].chosen == 0;
    }
    // A wrong answer the upper group chose more often than a right one.
    bool upperPrefers(int slot) const;
};

struct ItemAnalysis {
    QList<QuestionFigures> questions; // every question of the test, by index
    qint64 counted = 0;               // attempts in the figures
    qint64 interrupted = 0;           // left out
    qint64 onlyInterrupted = 0;       // students with no finished attempt
    TestStatistics test;
};

// questionCount: the questions the test's file holds when known (else 0): each of them
// has a row, also one that no attempt drew; any other question has one when drawn.
ItemAnalysis AnalyseItems(const ChosenAttempts& chosen, int questionCount = 0);
ItemAnalysis AnalyseItems(const QList<AttemptBlock>& blocks, const QString& testKey,
                          AttemptChoice choice, int questionCount = 0);

} // namespace Results
