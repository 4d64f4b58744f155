#include "benchmark.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Bench {

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), or -1.
double statusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    return -1;
}

// Linux resets the peak resident set to the current one on "5" in clear_refs.
bool resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// One run: the time it takes, or the figure a phase measures of its own.
double runOnce(const Phase& phase, const Fixture& fixture) {
    if (phase.figure)
        return phase.figure(fixture);
    const auto start = std::chrono::steady_clock::now();
    phase.run(fixture);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

Measurement runInThisProcess(const Phase& phase, const Fixture& fixture, int repetitions) {
    // One run untimed first: a forked child maps the pages of the libraries' code and
    // data afresh as it touches them, which belongs to no run.
    runOnce(phase, fixture);
    if (phase.cleanup)
        phase.cleanup();
    // Every timed run starts from a heap handed back to the system, as the first load
    // or save of a program does: each pays for the fresh memory it touches (dear on a
    // virtual machine), phases and floors alike, whatever the allocator kept from the
    // run before. What the runs allocate then raises the resident set.
    malloc_trim(0);
    const bool peakReset = resetPeakMemory();
    const double before = statusBytes(peakReset ? "VmHWM" : "VmRSS");
    const double filesBefore = statusBytes("RssFile");
    std::vector<double> seconds;
    for (int i = 0; i < repetitions; ++i) {
        malloc_trim(0);
        seconds.push_back(runOnce(phase, fixture));
        if (phase.cleanup)
            phase.cleanup();
    }
    Measurement result;
    std::sort(seconds.begin(), seconds.end());
    result.seconds = seconds[seconds.size() / 2];
    // Pages of mapped files (the libraries' code and data, which a busy machine takes
    // back and maps again when touched) are no memory of the phase's.
    result.peakBytes = statusBytes("VmHWM") - before - (statusBytes("RssFile") - filesBefore);
    return result;
}

} // namespace

void ensureApplication() {
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qva-bench";
    static char* argv[] = {name, nullptr};
    // The application lives as long as the process.
    static QApplication* const application = new QApplication(argc, argv);
    // Nobody answers a window that asks: a phase that brings one up stops with what it
    // asked instead of waiting for ever (a modal window runs the timers in its own loop).
    auto* watch = new QTimer(application);
    QObject::connect(watch, &QTimer::timeout, [] {
        QWidget* asking = QApplication::activeModalWidget();
        if (!asking)
            return;
        const auto* box = qobject_cast<const QMessageBox*>(asking);
        fail(QStringLiteral("a phase stopped at a window that asks: %1")
                 .arg(box ? box->text() : asking->windowTitle()));
    });
    watch->start(1000);
}

void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

Measurement measure(const Phase& phase, const Fixture& fixture, int repetitions) {
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        close(channel[0]);
        const Measurement result = runInThisProcess(phase, fixture, repetitions);
        const bool sent = write(channel[1], &result, sizeof result) == sizeof result;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Measurement result;
    const bool received = read(channel[0], &result, sizeof result) == sizeof result;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(QStringLiteral("phase %1 failed").arg(phase.name));
    }
    return result;
}

} // namespace Bench
