#pragma once
// The benchmark's parts: a generated question file (the fixture), named phases that
// each do one operation on it, and the measuring of a phase in a child process so
// that its peak memory is its own.

#include "questionfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace Bench {

struct Fixture {
    int questions = 0;
    QString path;            // the generated file; phases must not change it
    QString scratchPath;     // where phases that write put their output
    QByteArray bytes;        // the generated file's content
    QList<Question> written; // what the file holds, as a loaded test
    QStringList texts;       // its questions and answers, the texts a save encodes
    // The same number of questions with ten answers each, in a file of its own.
    std::shared_ptr<const Fixture> tenAnswers;
};

struct Phase {
    QString name;
    QString floorName; // the phase this one is compared with; empty for a floor itself
    std::function<void(const Fixture&)> run;
    double floorGoal = 0;   // time allowed at the goal size, in times the floor; 0: none
    double memoryGoal = 0;  // peak memory allowed, in times the file's size; 0: none
    double secondsGoal = 0; // longest time allowed at the goal size; 0: none
    // Runs after each timed run, untimed: what the operation leaves behind for later.
    std::function<void()> cleanup = {};
    double largestSecondsGoal = 0; // longest time allowed at the largest size; 0: none
    // What memoryGoal is measured against, in bytes; by default the question file.
    std::function<double(const Fixture&)> memoryBase = nullptr;
    // A phase that measures something of its own returns it, in seconds, in place of
    // the time run() takes (which it then leaves empty).
    std::function<double(const Fixture&)> figure = nullptr;
    int onlyAtSize = 0; // measured at this size alone; 0: at every size
    // A second floor the ratio is also printed against, without a goal: an earlier
    // floor, so that a change of the floor shows beside what was measured before.
    QString earlierFloorName = {};
};
using PhaseList = QList<Phase>;

// Every source of phases adds its own; main.cpp lists the sources.
void addQuestionFilePhases(PhaseList& phases);
void addEditorPhases(PhaseList& phases);
void addResultsPhases(PhaseList& phases);
void addItemPhases(PhaseList& phases);
void addTesterPhases(PhaseList& phases);
void addLabPhases(PhaseList& phases);

// Results lines as QVA writes them, a test every secondsApart seconds, of a few
// students and groups; carriedOver: every tenth in Windows-1251, as carried over from
// the Windows tools.
QByteArray ResultsLines(int lines, int secondsApart, bool carriedOver);

// The size the goals are set at: 10,000 questions.
inline constexpr int GoalSize = 10'000;

// A file of four-answer questions, and beside it one of ten-answer questions.
Fixture makeFixture(const QString& folder, int questions);
void removeFixture(const Fixture& fixture);
// A phase's run on the fixture's file of ten-answer questions.
std::function<void(const Fixture&)> onTenAnswers(void (*run)(const Fixture&));

// Measures and prints the load of a file of 50 MB of empty lines, made in folder.
void printBlankLinesLoad(const QString& folder);

// The offscreen application the window phases need, made once per process.
void ensureApplication();

// Ends the benchmark with what went wrong: a phase that did not do its work has no figure.
[[noreturn]] void fail(const QString& what);

struct Measurement {
    double seconds = 0;   // the median of the repetitions
    double peakBytes = 0; // memory the phase added at its peak (resident set)
};

// Runs the phase once untimed and then `repetitions` times in a forked child, and
// reports the result: the median run, as the goals are stated (on a shared machine one
// lucky or unlucky run says little).
Measurement measure(const Phase& phase, const Fixture& fixture, int repetitions);

} // namespace Bench
