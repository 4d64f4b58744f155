// QVA ended from outside (SIGTERM as at shutdown, SIGHUP as when its terminal goes,
// SIGINT and SIGQUIT from the keyboard of its terminal): a test in progress is logged
// as interrupted without asking, and the program ends once the line is written; killed
// (SIGKILL), it leaves the test's start line, which the viewer shows as never ended.
// Each case runs QVA's window in a process of its own.

#include "detailsline.h"
#include "lockholder.h"
#include "testersupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace TesterTest;

namespace {

// Whether the process catches the signal: its handler is installed.
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

const QByteArray interruptedAfterOneRight =
    " - Анна Петрова, 9Б\tПравильных ответов: 1\tОценка: Тест прерван!\r\n";

} // namespace

class EndedFromOutsideTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void signalDuringATestLogsTheInterruption_data();
    void signalDuringATestLogsTheInterruption();
    void endingWaitsForTheLineToBeWritten();
    void killedDuringATestLeavesItsStart();
    void signalOutsideATestEndsTheProgram_data();
    void signalOutsideATestEndsTheProgram();

private:
    // Starts the window in a child and waits until it says it is in the state.
    bool startChild(const QString& state);
    void endChild(int signal);
    QString logPath() const { return m_home->filePath("QVA.txt"); }

    std::unique_ptr<QTemporaryDir> m_home;
    QProcess m_child;
};

void EndedFromOutsideTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    QVERIFY(
        writeBytes(m_home->filePath("test.qva"), questionFileBytes(numberedQuestions({"0", "1"}))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", m_home->path());
    environment.insert("TEMP", m_home->path());
    environment.insert("XDG_CONFIG_HOME", m_home->filePath("config"));
    m_child.setProcessEnvironment(environment);
    m_child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

void EndedFromOutsideTest::cleanup() {
    if (m_child.state() != QProcess::NotRunning) {
        m_child.kill();
        m_child.waitForFinished(10000);
    }
    m_home.reset();
}

bool EndedFromOutsideTest::startChild(const QString& state) {
    m_child.start(TEST_IN_PROGRESS, {m_home->filePath("etc"), m_home->filePath("config"),
                                     m_home->filePath("test.qva"), state});
    return m_child.waitForReadyRead(20000) && m_child.readLine() == (state + "\n").toUtf8();
}

void EndedFromOutsideTest::endChild(int signal) {
    QCOMPARE(::kill(pid_t(m_child.processId()), signal), 0);
}

void EndedFromOutsideTest::signalDuringATestLogsTheInterruption_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("state");
    QTest::newRow("SIGTERM") << SIGTERM << "testing";
    QTest::newRow("SIGHUP") << SIGHUP << "testing";
    QTest::newRow("SIGINT (Ctrl+C)") << SIGINT << "testing";
    QTest::newRow("SIGQUIT") << SIGQUIT << "testing";
    // Nobody answers: the question is left unanswered and the program ends all the same.
    QTest::newRow("SIGTERM while the stop question is open") << SIGTERM << "asking";
}

void EndedFromOutsideTest::signalDuringATestLogsTheInterruption() {
    QFETCH(int, signal);
    QFETCH(QString, state);
    QVERIFY(startChild(state));
    endChild(signal);
    QVERIFY(m_child.waitForFinished(20000));
    QCOMPARE(m_child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_child.exitCode(), 0);
    const QByteArray log = readBytes(logPath());
    QVERIFY2(log.endsWith(interruptedAfterOneRight), log.constData());
    QCOMPARE(log.count('\n'), 1);
}

// Another program holds the log for a moment: the program lives on until the line is in.
void EndedFromOutsideTest::endingWaitsForTheLineToBeWritten() {
    LockHolder holder(logPath());
    QVERIFY(holder.locked());
    QVERIFY(startChild("testing"));
    endChild(SIGTERM);
    QVERIFY(!m_child.waitForFinished(300));
    holder.release();
    QVERIFY(m_child.waitForFinished(20000));
    QCOMPARE(m_child.exitStatus(), QProcess::NormalExit);
    QVERIFY(readBytes(logPath()).endsWith(interruptedAfterOneRight));
}

void EndedFromOutsideTest::killedDuringATestLeavesItsStart() {
    QVERIFY(writeBytes(logPath(), QByteArray())); // a lab's log, made beforehand
    QVERIFY(startChild("testing"));
    const QString details = m_home->filePath("QVA.answers.jsonl");
    // The start line goes out in the background as the first question comes on screen.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(details).endsWith('\n'), 10000);
    endChild(SIGKILL);
    QVERIFY(m_child.waitForFinished(20000));
    QCOMPARE(m_child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(readBytes(logPath()), QByteArray());
    const QByteArray start = readBytes(details);
    QCOMPARE(start.count('\n'), 1);
    QVERIFY2(start.contains(R"("event":"start")"), start.constData());

    // Three hours later: no end line came, and the test has no time limit.
    static const QRegularExpression at(QStringLiteral(R"("at":"[^"]+")"));
    const QDateTime then = QDateTime::currentDateTime().addSecs(qint64(-3) * 3600);
    const QString earlier = QStringLiteral(R"("at":"%1")").arg(DetailsLine::AtText(then));
    QVERIFY(writeBytes(details, QString::fromUtf8(start).replace(at, earlier).toUtf8()));
    QProcess results;
    results.start(QVA_RESULTS, {"--csv", "-", logPath()});
    QVERIFY(results.waitForFinished(20000));
    const QString csv = QString::fromUtf8(results.readAllStandardOutput());
    QCOMPARE(results.exitCode(), 0);
    const QString row =
        QStringLiteral("%1,%2,Анна Петрова,9Б,,не завершён\r\n")
            .arg(then.date().toString(Qt::ISODate), then.time().toString(u"HH:mm:ss"));
    QVERIFY2(csv.endsWith(row), qPrintable(csv));
    QCOMPARE(csv.count(u'\n'), 2); // the header and that row: never a result
}

void EndedFromOutsideTest::signalOutsideATestEndsTheProgram_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("killed"); // by the signal's default action
    QTest::newRow("SIGTERM") << SIGTERM << false;
    QTest::newRow("SIGHUP") << SIGHUP << false;
    QTest::newRow("SIGINT") << SIGINT << true;
    QTest::newRow("SIGQUIT") << SIGQUIT << true;
}

// QVA itself, with the file on its command line: nothing to log. SIGTERM and SIGHUP end
// it as asked; SIGINT and SIGQUIT as they end any program that does not catch them.
void EndedFromOutsideTest::signalOutsideATestEndsTheProgram() {
    QFETCH(int, signal);
    QFETCH(bool, killed);
    m_child.setWorkingDirectory(m_home->path()); // where a core dump would go
    m_child.start(QVA_PROGRAM, {m_home->filePath("test.qva")});
    QVERIFY(m_child.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(catches(m_child.processId(), signal), 20000);
    endChild(signal);
    QVERIFY(m_child.waitForFinished(20000));
    QCOMPARE(m_child.exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);
    if (!killed)
        QCOMPARE(m_child.exitCode(), 0);
    QVERIFY(!QFile::exists(logPath()));
}

QTEST_GUILESS_MAIN(EndedFromOutsideTest)
#include "tst_endedfromoutside.moc"
