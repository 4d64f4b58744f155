// Times the question-file phases on generated files of several sizes and prints, per
// size, each phase's time, its ratio to its floor and its peak memory, then the goals.
// Usage: qva-bench [--quick] [--dir FOLDER] [--only PHASE,...]   (files go to a
// temporary folder in FOLDER, by default the current one: put it on the disk whose
// speed you want; --only measures the phases named and their floors alone)

#include "benchmark.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {

// Each source of phases registers its own here.
constexpr void (*phaseSources[])(PhaseList&) = {
    addQuestionFilePhases, addEditorPhases, addResultsPhases,
    addTesterPhases,       addLabPhases,    addItemPhases,
};

constexpr int goalSize = GoalSize;
// From 10,000 questions to 100,000 the work grows tenfold, so 12 leaves a fifth on top of a time
// that grows in step with the size.
constexpr double scalingGoal = 12; // largest size against goalSize
constexpr int floorGoalSizes[] = {10'000, 100'000};

// The sizes must stand in ascending order: main takes the last one as the largest.
struct Options {
    QList<int> sizes{1'000, 10'000, 100'000};
    QString folder = QDir::currentPath();
    QStringList only; // empty: every phase
};

// The program's own name at index 0 is skipped. An unknown argument, or a --dir or --only with no
// value after it, ends in the usage line and exit status 2.
Options parseOptions(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--quick") {
            options.sizes = {1'000, 10'000};
        } else if (arguments[i] == u"--dir" && i + 1 < arguments.size()) {
            options.folder = arguments[++i];
        } else if (arguments[i] == u"--only" && i + 1 < arguments.size()) {
            // Names are split at commas alone and not trimmed, so one with spaces needs the
            // shell's quotes: --only "editor open,editor save".
            options.only = arguments[++i].split(u',');
        } else {
            std::fprintf(stderr, "usage: qva-bench [--quick] [--dir FOLDER] [--only PHASE,...]\n");
            std::exit(2);
        }
    }
    return options;
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace

// Phases run once in this process to warm it up, then at each size in children forked by
// measure(); the goals are judged last, from the figures kept in the maps.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(arguments);

    QTemporaryDir folder(options.folder + QStringLiteral("/qva-bench-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(options.folder));
        return 1;
    }
    PhaseList phases;
    for (auto addPhases : phaseSources)
        addPhases(phases);
    if (!options.only.isEmpty()) {
        // Only the floors named directly by a chosen phase are added. A floor's own empty
        // floorName and duplicates do no harm, as the list is only searched.
        QStringList kept = options.only;
        for (const Phase& phase : phases) {
            if (options.only.contains(phase.name))
                kept << phase.floorName << phase.earlierFloorName;
        }
        phases.removeIf([&kept](const Phase& phase) { return !kept.contains(phase.name); });
    }

    // One run of everything on a small file first, so that no phase is charged with
    // loading code, converters or locale data.
    const Fixture warmUp = makeFixture(folder.path(), 20);
    // The children inherit what this run has loaded. Phases bound to one size stay out: their work
    // does not shrink with the fixture, and the lab's would write 900,000 lines here.
    for (const Phase& phase : phases) {
        // A phase with a figure may have an empty run, and calling that would throw. The cast
        // gives both branches the type void.
        if (phase.onlyAtSize == 0)
            phase.figure ? void(phase.figure(warmUp)) : phase.run(warmUp);
    }

    std::printf("%10s %10s  %-14s %10s %10s %7s %9s %9s\n", "questions", "file KB", "phase",
                "time ms", "floor ms", "ratio", "peak MB", "peak/file");
    // Keyed by size and phase name, so two phases of one name would overwrite each other's result.
    QMap<QPair<int, QString>, Measurement> results;
    QMap<int, double> fileBytes;
    QMap<QPair<int, QString>, double> memoryBases; // of the phases that name their own
    for (int size : options.sizes) {
        const Fixture fixture = makeFixture(folder.path(), size);
        fileBytes[size] = fixture.bytes.size();
        // Both counts are odd, so the median is a run that took place: the third of five or the
        // fourth of seven once sorted.
        const int repetitions = size >= 100'000 ? 5 : 7;
        for (const Phase& phase : phases) {
            if (phase.onlyAtSize != 0 && phase.onlyAtSize != size)
                continue;
            // The child's memory is gone when it ends but the files it wrote stay, so a phase that
            // writes a log has to be listed before those that read it.
            const Measurement m = measure(phase, fixture, repetitions);
            results[{size, phase.name}] = m;
            // Kept now, while the files it is taken from are there: the goals are judged after
            // removeFixture.
            if (phase.memoryBase)
                memoryBases[{size, phase.name}] = phase.memoryBase(fixture);
            std::printf("%10d %10.0f  %-14s %10.2f", size, fileBytes[size] / 1024,
                        qPrintable(phase.name), m.seconds * 1e3);
            if (phase.floorName.isEmpty()) {
                std::printf(" %10s %7s", "", "");
            } else {
                // A floor has to come earlier in the list and be measured at this size too: for a
                // missing key, operator[] puts in a Measurement of zero seconds, and the ratio
                // divides by it.
                const double floor = results[{size, phase.floorName}].seconds;
                std::printf(" %10.2f %6.1fx", floor * 1e3, m.seconds / floor);
            }
            const double memoryBase =
                phase.memoryBase ? phase.memoryBase(fixture) : fileBytes[size];
            std::printf(" %9.1f %8.1fx\n", m.peakBytes / (1 << 20), m.peakBytes / memoryBase);
            if (!phase.earlierFloorName.isEmpty()) {
                const double earlier = results[{size, phase.earlierFloorName}].seconds;
                std::printf("%10s %10s  %-14s %10s %10.2f %6.1fx  (beside %s)\n", "", "", "", "",
                            earlier * 1e3, m.seconds / earlier, qPrintable(phase.earlierFloorName));
            }
        }
        removeFixture(fixture);
    }

    std::printf("\nGoals:\n");
    // With --quick this equals goalSize, which turns off the scaling goal and the one for the
    // largest size.
    const int largest = options.sizes.last();
    for (const Phase& phase : phases) {
        // Phases such as "items analyse" have no floor but a time limit of their own, and are
        // still judged.
        if (phase.floorName.isEmpty() && phase.secondsGoal <= 0)
            continue; // a floor
        const QByteArray name = phase.name.toUtf8();
        for (int size : floorGoalSizes) {
            if (phase.floorGoal <= 0 || !results.contains({size, phase.name}))
                continue;
            // The verdict uses the unrounded ratio: against a goal of 8, a ratio of 8.04 prints as
            // 8.0x and is MISSED.
            const double ratio =
                results[{size, phase.name}].seconds / results[{size, phase.floorName}].seconds;
            std::printf("  %-12s at %d within %.0fx its floor: %.1fx  %s\n", name.constData(), size,
                        phase.floorGoal, ratio, verdict(ratio <= phase.floorGoal));
            if (!phase.earlierFloorName.isEmpty() &&
                results.contains({size, phase.earlierFloorName}))
                std::printf("  %-12s at %d beside its earlier floor (%s): %.1fx, no goal\n",
                            name.constData(), size, qPrintable(phase.earlierFloorName),
                            results[{size, phase.name}].seconds /
                                results[{size, phase.earlierFloorName}].seconds);
        }
        if (largest > goalSize && results.contains({goalSize, phase.name}) &&
            results.contains({largest, phase.name})) {
            // For example, 0.02 s at 10,000 and 0.23 s at 100,000 make 11.5x, which is met; 0.25 s
            // would make 12.5x and miss.
            const double scaling =
                results[{largest, phase.name}].seconds / results[{goalSize, phase.name}].seconds;
            std::printf("  %-12s at %d at most %.0fx the time at %d: %.1fx  %s\n", name.constData(),
                        largest, scalingGoal, goalSize, scaling, verdict(scaling <= scalingGoal));
        }
        if (phase.secondsGoal > 0 && results.contains({goalSize, phase.name})) {
            const double seconds = results[{goalSize, phase.name}].seconds;
            std::printf("  %-12s at %d within %.2f s: %.3f s  %s\n", name.constData(), goalSize,
                        phase.secondsGoal, seconds, verdict(seconds <= phase.secondsGoal));
        }
        if (phase.largestSecondsGoal > 0 && largest > goalSize &&
            results.contains({largest, phase.name})) {
            const double seconds = results[{largest, phase.name}].seconds;
            std::printf("  %-12s at %d within %.2f s: %.3f s  %s\n", name.constData(), largest,
                        phase.largestSecondsGoal, seconds,
                        verdict(seconds <= phase.largestSecondsGoal));
        }
        for (int size : options.sizes) {
            // The goal is the same at every size, so without one there is nothing to look for at
            // the others.
            if (phase.memoryGoal <= 0)
                break;
            // A log's own goal is set for the largest: at smaller ones the program's
            // fixed memory weighs more.
            if (!results.contains({size, phase.name}) || (phase.memoryBase && size != largest))
                continue;
            // With a goal of 0.5, a log of 300 MB allows a peak of 150 MB.
            const double base =
                phase.memoryBase ? memoryBases[{size, phase.name}] : fileBytes[size];
            const double memory = results[{size, phase.name}].peakBytes / base;
            std::printf("  %-12s at %d peak memory within %gx %s: %.1fx  %s\n", name.constData(),
                        size, phase.memoryGoal, phase.memoryBase ? "what it reads" : "the file",
                        memory, verdict(memory <= phase.memoryGoal));
        }
    }
    printBlankLinesLoad(folder.path());
    // A missed goal does not change the exit status; a script has to look for MISSED in the
    // output.
    return 0;
}
