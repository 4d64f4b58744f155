#pragma once
// Item analysis of one test from its attempts' details: for each question (by its
// index in the question file) its facility, its discrimination, how often each answer
// slot was chosen and the median time. Pure logic, computed anew on every change.
//
// The attempts counted are the test's finished ones (a time-out is finished); the
// interrupted ones are left out of every figure and only counted. Of the finished
// attempts, all are counted, or each student's last, or each student's best.
//
// Discrimination: the attempts counted are ranked by their share right over the
// questions they were asked; the upper group is the top 27% of them (rounded, at
// least one), the lower the bottom 27%. Attempts tied at a group's edge share its last
// places: each takes an equal part, so that the figure never depends on the order of
// ties. A question's discrimination is its share right in the upper group minus that
// in the lower, each among those of the group who were asked it. With fewer than two
// attempts, or nobody of a group asked the question, it has none.

#include "answerdetails.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace Results {

enum class AttemptChoice { All, Last, Best };

// A test as told apart: its base name and digest, with how many attempts it has.
struct TestSeen {
    QString test;
    QString sha256;
    qint64 attempts = 0;

    QString key() const { return test + u'/' + sha256; }
};

// Every test of the attempts, by name, then digest.
QList<TestSeen> TestsSeen(const QList<AttemptBlock>& blocks);

// The attempts of a test that are counted under a choice, in the order read, and how
// many of its attempts were interrupted (never counted).
struct ChosenAttempts {
    QList<const Attempt*> counted;
    qint64 interrupted = 0;
};
// An empty testKey takes every test.
ChosenAttempts ChooseAttempts(const QList<AttemptBlock>& blocks, const QString& testKey,
                              AttemptChoice choice);

struct QuestionFigures {
    int question = 0; // index in the file
    qint64 asked = 0;
    qint64 right = 0;
    double facility = 0; // right / asked
    std::optional<double> discrimination;
    std::array<qint64, 4> chosen{}; // by slot, in the file's order
    qint64 unanswered = 0;
    double medianSeconds = 0;

    bool nobodyRight() const { return right == 0; }
    bool everybodyRight() const { return right == asked; }
    bool negativeDiscrimination() const { return discrimination && *discrimination < 0; }
};

struct ItemAnalysis {
    QList<QuestionFigures> questions; // of those asked, by index
    qint64 counted = 0;               // attempts in the figures
    qint64 interrupted = 0;           // left out
};

ItemAnalysis AnalyseItems(const QList<AttemptBlock>& blocks, const QString& testKey,
                          AttemptChoice choice);
ItemAnalysis AnalyseItems(const ChosenAttempts& chosen);

} // namespace Results
