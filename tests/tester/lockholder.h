#pragma once
// Another process holding the results log locked, as a second QVA appending to it
// does, until the test lets it go or kills it.

#include <QProcess>
#include <QString>

namespace TesterTest {

class LockHolder {
public:
    // LOG_APPENDER is the path of the test helper that locks and appends like QVA.
    explicit LockHolder(const QString& log) {
        m_process.start(LOG_APPENDER, {"hold", log});
        m_locked = m_process.waitForReadyRead(10000) && m_process.readLine() == "locked\n";
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return m_locked; }
    void release() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    void kill() {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_locked = false;
};

} // namespace TesterTest
