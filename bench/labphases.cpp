// The phases of a lab's folder: the logs of 30 machines of 30,000 lines each, one per
// machine as ResultsLog=…/%h.txt makes them, written once ("lab write"), read as bytes
// ("lab read", the floor), and opened by the viewer as it opens the folder the setting
// names: read by its worker and shown sorted by date ("lab open"); and the longest
// time the window's event loop is blocked while it opens them and then sorts the
// whole table by student ("lab blocked", goal under 0.1 s). Measured at the goal size
// alone: the folder does not grow with the question file.

#include "benchmark.h"
#include "entriesfilter.h"
#include "logset.h"
#include "resultswindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>
#include <cstring>

namespace Bench {

namespace {

constexpr int machines = 30;
constexpr int linesPerMachine = 30'000;
constexpr int allLines = machines * linesPerMachine;

volatile qsizetype sink;

QString labFolder(const Fixture& fixture) {
    return fixture.path + QStringLiteral(".lab");
}

QString machineLog(const Fixture& fixture, int machine) {
    return labFolder(fixture) + QStringLiteral("/pc%1.txt").arg(machine + 1, 2, 10, QChar(u'0'));
}

Results::LogPattern labSetting(const Fixture& fixture) {
    return Results::LogPattern::fromSetting(labFolder(fixture) + QStringLiteral("/%h.txt"),
                                            QStringLiteral("teacher"));
}

void labWrite(const Fixture& fixture) {
    // A school year of one machine: a test every few minutes of the school day.
    static const QByteArray bytes = ResultsLines(linesPerMachine, 397, false);
    QDir().mkpath(labFolder(fixture));
    for (int machine = 0; machine < machines; ++machine) {
        QFile file(machineLog(fixture, machine));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }
}

void labRead(const Fixture& fixture) {
    qsizetype lines = 0;
    for (int machine = 0; machine < machines; ++machine) {
        QFile file(machineLog(fixture, machine));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        const QByteArray bytes = file.readAll();
        for (const char* p = bytes.constData();
             (p = static_cast<const char*>(std::memchr(p, '\n', size_t(bytes.constEnd() - p))));
             ++p)
            ++lines;
    }
    sink = lines;
}

template <typename Busy> void waitWhile(Busy busy) {
    while (busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void checkShown(int rows) {
    if (rows != allLines)
        fail(QStringLiteral("the viewer shows %1 of %2 lines of the lab").arg(rows).arg(allLines));
}

void labOpen(const Fixture& fixture) {
    ensureApplication();
    Results::LogSet logs;
    Results::EntriesFilter filter;
    filter.sort(Results::EntriesModel::When);
    filter.setSourceModel(logs.model());
    logs.open(Results::LogSources{{}, {labSetting(fixture)}});
    waitWhile([&] { return logs.reading() || filter.busy(); });
    checkShown(filter.rowCount());
}

// The longest time between two turns of the window's event loop, in seconds.
double labBlocked(const Fixture& fixture) {
    ensureApplication();
    Results::MainWindow window;
    window.show();
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer turn; // a zero timer fires at every turn of the loop
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    turn.start(0);
    window.openSetting(labSetting(fixture));
    waitWhile([&] { return window.logs().reading() || window.filter().busy(); });
    checkShown(window.filter().rowCount());
    window.findChild<QTableView*>(QStringLiteral("EntriesTable"))
        ->sortByColumn(Results::EntriesModel::Student, Qt::AscendingOrder);
    waitWhile([&] { return window.filter().busy(); });
    // What follows a new view (the columns fitted, the summary) is the window's too.
    const qint64 settled = clock.elapsed() + 200;
    waitWhile([&] { return clock.elapsed() < settled; });
    checkShown(window.filter().rowCount());
    return double(longest) / 1e9;
}

} // namespace

void addLabPhases(PhaseList& phases) {
    Phase write{QStringLiteral("lab write"), QString(), labWrite};
    Phase read{QStringLiteral("lab read"), QString(), labRead};
    Phase open{QStringLiteral("lab open"), QStringLiteral("lab read"), labOpen};
    open.secondsGoal = 1.0;
    Phase blocked{QStringLiteral("lab blocked"), QString(), nullptr};
    blocked.figure = labBlocked;
    blocked.secondsGoal = 0.1;
    for (Phase* phase : {&write, &read, &open, &blocked}) {
        phase->onlyAtSize = GoalSize;
        phases << *phase;
    }
}

} // namespace Bench
