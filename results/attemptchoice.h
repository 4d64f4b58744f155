#pragma once
// Which attempts of a test count, for every view of the viewer alike (the main table's
// "Попытки" and the question view): each student's first, last or best finished
// attempt, or all finished ones. A time-out is finished; an interrupted attempt is never
// counted, only told: how many there were, and the students who have nothing else.
// A student is a name and a group, compared without regard to letter case and blanks.

#include "attempt.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace Results {

enum class AttemptChoice { First, Last, Best, All };
// In the order the views offer them; the question view starts with the first attempt
// (a later one is practice), the main table with all of them.
inline constexpr std::array<AttemptChoice, 4> AttemptChoices{
    AttemptChoice::First, AttemptChoice::Last, AttemptChoice::Best, AttemptChoice::All};

// The choice in words: as a filter's entry ("первая"), and on its own ("Первая попытка").
QString AttemptChoiceEntry(AttemptChoice choice);
QString AttemptChoiceText(AttemptChoice choice);

// The choice by its command-line word (first, last, best, all), or none.
std::optional<AttemptChoice> AttemptChoiceOfWord(QStringView word);

// A test as told apart: its base name and digest, with how many attempts it has.
struct TestSeen {
    QString test;
    QString sha256;
    qint64 attempts = 0;
    int fileQuestions = 0; // the questions its file holds as its details lines tell, 0 unknown

    QString key() const { return test + u'/' + sha256; }
};

// Every test of the attempts, by name, then digest.
QList<TestSeen> TestsSeen(const QList<AttemptBlock>& blocks);

struct ChosenAttempts {
    QList<const Attempt*> counted; // in the order read
    qint64 interrupted = 0;        // the test's interrupted attempts, never counted
    // Of the students with no finished attempt, the attempt the choice would take
    // (none with all attempts, where the views take every interrupted one).
    QList<const Attempt*> onlyInterrupted;
};
// An empty testKey takes every test.
ChosenAttempts ChooseAttempts(const QList<AttemptBlock>& blocks, const QString& testKey,
                              AttemptChoice choice);

} // namespace Results
