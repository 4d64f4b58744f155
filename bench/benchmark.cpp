#include "benchmark.h"

#include <QApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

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

Measurement runInThisProcess(const Phase& phase, const Fixture& fixture, int repetitions) {
    // Free heap the parent left resident would be reused without raising the resident
    // set, hiding what the phase allocates: hand it back first.
    malloc_trim(0);
    const bool peakReset = resetPeakMemory();
    const double before = statusBytes(peakReset ? "VmHWM" : "VmRSS");
    Measurement result;
    result.seconds = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        if (phase.figure) {
            seconds = phase.figure(fixture);
        } else {
            phase.run(fixture);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            seconds = took.count();
        }
        result.seconds = std::min(result.seconds, seconds);
        if (phase.cleanup)
            phase.cleanup();
    }
    result.peakBytes = statusBytes("VmHWM") - before;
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
    Q_UNUSED(application);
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
