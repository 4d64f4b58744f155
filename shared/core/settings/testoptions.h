#pragma once
// The options of a test a lab gives: the questions and the answers in an order of
// each test's own, some of the file's questions drawn at random, and a time limit.
// Each is a key of [General] in the lab's settings file and a command-line option of
// qva for one start, which applies only where the lab's file sets nothing (the rule of
// LabThenCommandLine in labsettings.h); the user's own file never counts.

#include "gradescale.h"
#include "labsettings.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace Settings {

struct TestOptions {
    bool shuffleQuestions = false;
    bool shuffleAnswers = false;
    int questionCount = 0; // questions drawn; 0: all of them
    int timeLimit = 0;     // minutes; 0: no limit
    // The lab's alone, never the command line's: the school's grade scale (none: the
    // five-point rule).
    std::optional<Grades::Scale> gradeScale;

    // Whether any option changes the test from the file's order and no limit.
    bool any() const { return shuffleQuestions || shuffleAnswers || questionCount || timeLimit; }
    bool operator==(const TestOptions&) const = default;
};

// The keys, as in [General].
inline const QString ShuffleQuestionsKey = QStringLiteral("ShuffleQuestions");
inline const QString ShuffleAnswersKey = QStringLiteral("ShuffleAnswers");
inline const QString QuestionCountKey = QStringLiteral("QuestionCount");
inline const QString TimeLimitKey = QStringLiteral("TimeLimit");
QStringList TestOptionKeys();

// The longest time limit, a day, and the most questions a test may draw.
inline constexpr int MaxTimeLimit = 24 * 60;
inline constexpr int MaxQuestionCount = 1'000'000;

// Whether the text is a value of the key: for the two shuffles 1, 0, true or false
// (any letter case), for the counts a whole number from 0 to its maximum; blanks
// around it do not count.
bool ValidOptionText(const QString& key, const QString& text);

// The options from the lab's file and the command line, by the table's rules.
TestOptions ResolveTestOptions(const LabFile& lab, const OptionTexts& commandLine);

// The options in force for a test started now: the lab's file read afresh.
TestOptions CurrentTestOptions(const OptionTexts& commandLine, const LabFile& lab = ReadLabFile());

} // namespace Settings
