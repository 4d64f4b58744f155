#include "terminationsignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Tester {

namespace {

constexpr int Watched[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The pipe's ends, made once and kept for the process's life: a handler may run at any
// moment, even while the watcher is being made or taken down.
int readEnd = -1;
volatile sig_atomic_t writeEnd = -1;

extern "C" void writeSignalNumber(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Non-blocking: with the pipe full, signals already wait to be read, and this one
    // adds nothing they do not say.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

void setAction(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the log's writer and the event loop carry on
    for (const int signal : Watched)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals* TerminationSignals::instance() {
    static QPointer<TerminationSignals> watcher;
    if (!watcher && QCoreApplication::instance()) {
        auto* made = new TerminationSignals(QCoreApplication::instance());
        if (made->install())
            watcher = made;
        else
            delete made;
    }
    return watcher;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}

bool TerminationSignals::install() {
    if (readEnd < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        readEnd = ends[0];
        writeEnd = ends[1];
    }
    m_notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    setAction(writeSignalNumber);
    return true;
}

bool TerminationSignals::onlyDuringATest(int signal) {
    return signal == SIGINT || signal == SIGQUIT;
}

void TerminationSignals::takeDefaultAction(int signal) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

TerminationSignals::~TerminationSignals() {
    if (m_notifier)
        setAction(SIG_DFL);
}

void TerminationSignals::readPending() {
    unsigned char numbers[64];
    ssize_t count;
    while ((count = ::read(readEnd, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(numbers[i]);
    }
}

} // namespace Tester
