#pragma once
// SIGTERM and SIGHUP (the system shutting down, an administrator, a closed terminal),
// SIGINT and SIGQUIT (Ctrl+C and Ctrl+\ in the terminal that started the program)
// delivered as a Qt signal in the window's thread, so that the window can log a test
// in progress before the program ends. The handler only writes the signal's number to
// a pipe (a self-pipe: the one thing a signal handler may safely do); a socket notifier
// on the pipe's other end emits received() from the event loop.

#include <QObject>

class QSocketNotifier;

namespace Tester {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // The process's one watcher, made (and the handlers installed) on first use, after
    // the application object exists. Without a pipe the signals keep their default
    // action, ending the program at once, and nullptr is returned.
    static TerminationSignals* instance();
    // Gives the signals their default action back.
    ~TerminationSignals() override;

    // Whether the window ends on the signal only while a test is in progress: outside a
    // test it takes the signal's default action, as a program that does not catch it.
    static bool onlyDuringATest(int signal);
    // That default action, now: the process ends as the signal ends it (SIGINT) or
    // with a core dump (SIGQUIT).
    static void takeDefaultAction(int signal);

signals:
    void received(int signal);

private:
    explicit TerminationSignals(QObject* parent);
    bool install();
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Tester
