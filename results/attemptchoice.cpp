/*
 * Picks the attempts that count under a choice and lists the tests that attempts belong to.
 * ChooseAttempts passes finished and interrupted attempts through two separate PerStudent objects,
 * which settle by time or by share of right answers which attempt a student keeps. It then reports
 * an interrupted attempt just for students without a finished one. What it returns are pointers
 * into the blocks given, so the blocks must outlive the result.
 */
#include "attemptchoice.h"

#include "resultstexts.h"

#include <QHash>
#include <algorithm>

namespace Results {

namespace {

// With nothing asked the share is 0, which avoids a division by zero.
double shareRight(const Attempt& attempt) {
    return attempt.asked > 0 ? double(attempt.right) / attempt.asked : 0;
}

// Whether a comes before b in time; one without a date comes first. Of equal times the
// one read first is the earlier, which the callers get by keeping the first one seen.
bool earlier(const Attempt* a, const Attempt* b) {
    if (a->hasWhen() != b->hasWhen())
        return !a->hasWhen();
    // Strictly less, so equal times give false: First then keeps the attempt it has, while Last,
    // which negates this, takes the one just read.
    return a->whenMsecs < b->whenMsecs;
}

// Whether a later-read attempt replaces the one kept for its student.
bool replaces(const Attempt& read, const Attempt& kept, AttemptChoice choice) {
    switch (choice) {
    case AttemptChoice::First:
        return earlier(&read, &kept);
    case AttemptChoice::Last:
        return !earlier(&read, &kept);
    // The shares can be compared with ==, since equal fractions round to the same double: 8 of 10
    // and 4 of 5 tie, and time decides.
    case AttemptChoice::Best:
        // Of equal ones the later wins, as the last one would.
        return shareRight(read) > shareRight(kept) ||
               (shareRight(read) == shareRight(kept) && !earlier(&read, &kept));
    // Interrupted attempts are offered under All too; the first of each student stays, and
    // ChooseAttempts returns without using them.
    case AttemptChoice::All:
        break;
    }
    return false;
}

// One attempt per student under a choice, in the order the students were first read.
class PerStudent {
public:
    explicit PerStudent(AttemptChoice choice) : m_choice(choice) {}

    // A student's first attempt opens a place at the end of m_kept. Later ones can just overwrite
    // that place, so a replacement does not change the order of the students.
    void offer(const Attempt& attempt) {
        const QString& student = attempt.studentKey();
        const auto found = m_place.constFind(student);
        if (found == m_place.cend()) {
            // The size before the append is the index the attempt is about to get.
            m_place.insert(student, m_kept.size());
            m_kept.append(&attempt);
        } else if (replaces(attempt, *m_kept[found.value()], m_choice)) {
            m_kept[found.value()] = &attempt;
        }
    }
    bool has(const QString& student) const { return m_place.contains(student); }
    const QList<const Attempt*>& kept() const { return m_kept; }

private:
    AttemptChoice m_choice;
    // Student key to index into m_kept.
    QHash<QString, qsizetype> m_place;
    QList<const Attempt*> m_kept;
};

} // namespace

namespace {

// Each choice's words, in the order of AttemptChoice.
struct ChoiceWords {
    const char* word; // on the command line
    const char* entry;
    const char* text;
};
// The macro just marks the texts for translation; Texts::tr looks them up at each call. Rows are
// found by the enum's value, so the two orders must change together.
constexpr std::array<ChoiceWords, 4> Words{{
    {"first", QT_TRANSLATE_NOOP("Results", "первая"),
     QT_TRANSLATE_NOOP("Results", "Первая попытка")},
    {"last", QT_TRANSLATE_NOOP("Results", "последняя"),
     QT_TRANSLATE_NOOP("Results", "Последняя попытка")},
    {"best", QT_TRANSLATE_NOOP("Results", "лучшая"),
     QT_TRANSLATE_NOOP("Results", "Лучшая попытка")},
    {"all", QT_TRANSLATE_NOOP("Results", "все"), QT_TRANSLATE_NOOP("Results", "Все попытки")},
}};

} // namespace

QString AttemptChoiceEntry(AttemptChoice choice) {
    return Texts::tr(Words[size_t(choice)].entry);
}

QString AttemptChoiceText(AttemptChoice choice) {
    return Texts::tr(Words[size_t(choice)].text);
}

// The comparison is exact, letter case included: "best" is found, "Best" gives nullopt.
std::optional<AttemptChoice> AttemptChoiceOfWord(QStringView word) {
    for (const AttemptChoice choice : AttemptChoices) {
        if (word == QLatin1StringView(Words[size_t(choice)].word))
            return choice;
    }
    return std::nullopt;
}

QList<TestSeen> TestsSeen(const QList<AttemptBlock>& blocks) {
    QHash<QString, qsizetype> numbers;
    QList<TestSeen> tests;
    for (const AttemptBlock& block : blocks) {
        for (const Attempt& attempt : *block) {
            const QString& key = attempt.testKey();
            auto found = numbers.constFind(key);
            if (found == numbers.cend()) {
                // The test is entered with no attempts; the lines after this block count its first
                // attempt like any other.
                found = numbers.insert(key, tests.size());
                tests.append({attempt.test->name, attempt.test->sha256, 0});
            }
            // Taken after the append, which may move the list's elements.
            TestSeen& test = tests[found.value()];
            ++test.attempts;
            // Attempts may differ in what they know: 0, then 40, gives 40, so one attempt without
            // the number does not hide it.
            test.fileQuestions = qMax(test.fileQuestions, attempt.fileQuestions);
        }
    }
    // Sorting has to wait until the counting is over, because it makes the indexes in numbers
    // wrong.
    std::sort(tests.begin(), tests.end(), [](const TestSeen& a, const TestSeen& b) {
        return std::pair(a.test, a.sha256) < std::pair(b.test, b.sha256);
    });
    return tests;
}

ChosenAttempts ChooseAttempts(const QList<AttemptBlock>& blocks, const QString& testKey,
                              AttemptChoice choice) {
    ChosenAttempts chosen;
    PerStudent finished(choice);
    PerStudent interrupted(choice);
    for (const AttemptBlock& block : blocks) {
        for (const Attempt& attempt : *block) {
            if (!testKey.isEmpty() && attempt.testKey() != testKey)
                continue;
            if (attempt.interrupted()) {
                // Counts each interrupted attempt of the test, also those of students who have a
                // finished one as well.
                ++chosen.interrupted;
                interrupted.offer(attempt);
            } else if (choice == AttemptChoice::All) {
                chosen.counted.append(&attempt);
            } else {
                finished.offer(attempt);
            }
        }
    }
    if (choice == AttemptChoice::All)
        return chosen;
    // Students stand in the order of their first finished attempt, even where a later attempt took
    // its place.
    chosen.counted = finished.kept();
    for (const Attempt* attempt : interrupted.kept()) {
        // Can be asked only after the whole loop, since a student's finished attempt may be read
        // after the interrupted one.
        if (!finished.has(attempt->studentKey()))
            chosen.onlyInterrupted.append(attempt);
    }
    return chosen;
}

} // namespace Results
